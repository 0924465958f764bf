#include "unifiedprotocol/RoomDockModuleClient.h"

#include "Origin.h"
#include "ProtocolLog.h"
#include "unifiedprotocol/Exceptions.h"
#include "unifiedprotocol/JsonRpcMessage.h"
#include "unifiedprotocol/JsonUtils.h"
#include "unifiedprotocol/ModuleType.h"
#include "unifiedprotocol/Platform.h"
#include "unifiedprotocol/RoomDockLimits.h"
#include "unifiedprotocol/RoomDockNames.h"

#include <json/value.h>

namespace unifiedprotocol {

namespace rd = roomdocknames;

namespace {
constexpr int MODULE = MT_ROOMDOCK;

// Present keys are read with the mandatory reader's type check; absent ones keep the default.
void readOptional(const Json::Value& object, const char* key, std::string& out)
{
    if (object.isMember(key))
        out = getStringFromJson(object, key);
}

void readOptional(const Json::Value& object, const char* key, bool& out)
{
    if (object.isMember(key))
        out = getBoolFromJson(object, key);
}

void readPeripherals(const Json::Value& object, roomdock::PeripheralInfo& out, PeerCutLog& cuts, Platform* platform)
{
    out.cameraConnected = out.speakerConnected = out.microphoneConnected = true;
    readOptional(object, rd::CAMERA_NAME, out.cameraName);
    readOptional(object, rd::SPEAKER_NAME, out.speakerName);
    readOptional(object, rd::MICROPHONE_NAME, out.microphoneName);
    for (std::string* name : {&out.cameraName, &out.speakerName, &out.microphoneName})
        *name = takePeerText(*name, roomdocklimits::kPeripheralNameCharacters, cuts, platform, "peripheralName");
    readOptional(object, rd::CAMERA_CONNECTED, out.cameraConnected);
    readOptional(object, rd::SPEAKER_CONNECTED, out.speakerConnected);
    readOptional(object, rd::MICROPHONE_CONNECTED, out.microphoneConnected);
}

// A non-object raises the JSON library's logic error like any member read.
void requireObject(const Json::Value& value)
{
    if (!value.isNull() && !value.isObject())
        (void)value[rd::REASON];
}
} // namespace

RoomDockModuleClient::~RoomDockModuleClient()
{
    try {
        _listener.get(MODULE, "unifiedprotocol::RoomDockModuleClient::~RoomDockModuleClient")->moduleDeletedEvent();
    } catch (const std::exception& e) {
        UP_LOG(_platform, LOG_ERROR, "Error received in RoomDockModuleClient deletion: %s",
               dynamic_cast<const Exception*>(&e) ? static_cast<const Exception&>(e).getMessage().c_str() : e.what());
    } catch (...) {
        UP_LOG(_platform, LOG_ERROR, "Error received in RoomDockModuleClient deletion");
    }
}

void RoomDockModuleClient::setEventListener(const std::shared_ptr<RoomDockModuleClientEventListener>& listener)
{
    _listener.set(listener);
    UP_LOG(_platform, LOG_DEBUG, "[RoomDockModuleClient::setEventListener]: RoomDockModuleClient EventListener has set");
}

std::shared_ptr<RoomDockModuleClient::RoomDockModuleClientEventListener> RoomDockModuleClient::getEventListener() const
{
    return _listener.get(MODULE, "unifiedprotocol::RoomDockModuleClient::getEventListener");
}

void RoomDockModuleClient::startRoomDock(const std::string& csrRequest, UserData userData)
{
    Json::Value params(Json::objectValue);
    params[rd::CSR_REQUEST] = csrRequest;
    JsonRpcMessage message = makeRequest(rd::METHOD_START_ROOM_DOCK, params);
    try {
        sendRequest(message, this, userData);
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[startRoomDock] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN("unifiedprotocol::RoomDockModuleClient::startRoomDock"));
    }
    UP_LOG(_platform, LOG_DEBUG, "[startRoomDock]: new startRoomDock request sent");
}

void RoomDockModuleClient::stopRoomDockNotification()
{
    UP_LOG(_platform, LOG_DEBUG, "[RoomDockModuleClient::stopRoomDockNotification]: In function");
    JsonRpcMessage message = makeNotification(rd::METHOD_STOP_ROOM_DOCK_NOTIFICATION, Json::Value());
    try {
        sendMessage(message);
        UP_LOG(_platform, LOG_DEBUG, "[RoomDockModuleClient::stopRoomDockNotification]: stopRoomDockNotification sent");
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[RoomDockModuleClient::stopRoomDockNotification] %s",
               e.getDetailedMessage().c_str());
    }
}

void RoomDockModuleClient::handleResponse(const std::string& method, const JsonRpcMessage& reply, UserData userData)
{
    UP_LOG(_platform, LOG_DEBUG, "[RoomDockModuleClient: handleResponse]:  Response received");
    try {
        if (method == rd::METHOD_START_ROOM_DOCK) {
            UP_LOG(_platform, LOG_DEBUG, "[RoomDockModuleClient: handleResponse]: startRoomDock response received");
            handleStartRoomDockReply(reply, userData);
        }
    } catch (const Json::LogicError& e) {
        UP_LOG(_platform, LOG_ERROR, "[RoomDockModuleClient: handleResponse]: error in response parsing = %s", e.what());
    }
}

void RoomDockModuleClient::handleStartRoomDockReply(const JsonRpcMessage& message, UserData userData)
{
    UP_LOG(_platform, LOG_DEBUG, "[handleStartRoomDockReply]: In function");
    roomdock::StartRoomDockReply reply;
    if (message.getType() == RPC_ERROR) {
        UP_LOG(_platform, LOG_INFO, "[handleStartRoomDockReply]: error reply received");
        readReplyError(message, reply);
    } else {
        const Json::Value& result = message.result();
        requireObject(result);
        try {
            reply.rootCaCertificate = getStringFromJson(result, rd::ROOT_CA_CERTIFICATE);
            reply.certificate = getStringFromJson(result, rd::CERTIFICATE);
            readPeripherals(result, reply.peripherals, _cuts, _platform);
            roomdock::RoomDockStatus& status = reply.status;
            readOptional(result, rd::ROOM_DOCK_IN_USE, status.roomDockInUse);
            readOptional(result, rd::HAS_DETAILED_INFORMATION, status.hasDetailedInformation);
            readOptional(result, rd::ROOM_DOCK_CAMERA_IN_USE, status.roomDockCameraInUse);
            readOptional(result, rd::ROOM_DOCK_MICROPHONE_IN_USE, status.roomDockMicrophoneInUse);
            readOptional(result, rd::ROOM_DOCK_SPEAKER_IN_USE, status.roomDockSpeakerInUse);
            readOptional(result, rd::ROOM_DOCK_MICROPHONE_MUTED, status.roomDockMicrophoneMuted);
            readOptional(result, rd::ROOM_DOCK_SPEAKER_MUTED, status.roomDockSpeakerMuted);
        } catch (const ParameterNotConfiguredError& e) {
            UP_LOG(_platform, LOG_WARNING, "[handleStartRoomDockReply]: Invalid parameters received = %s",
                   e.getDetailedMessage().c_str());
            reply.isError = true;
            reply.message = e.getDetailedMessage();
        }
    }
    getEventListener()->startRoomDockReplyEvent(reply, userData);
}

void RoomDockModuleClient::handleMessage(const JsonRpcMessage& message, const std::vector<char>&)
{
    if (message.getType() != RPC_NOTIFICATION) {
        UP_LOG(_platform, LOG_DEBUG, "[RoomDockModuleClient: handleMessage]: Invalid MessageType Received");
        return;
    }
    handleNotification(message);
}

void RoomDockModuleClient::handleNotification(const JsonRpcMessage& message)
{
    UP_LOG(_platform, LOG_DEBUG, "[RoomDockModuleClient: handleNotification] : New Notification");
    const Json::Value& params = message.params();
    try {
        if (message.method() == rd::METHOD_ROOM_DOCK_STOPPED_NOTIFICATION) {
            UP_LOG(_platform, LOG_DEBUG, "[RoomDockModuleClient: handleNotification] : RoomDockNotification Received");
            requireObject(params);
            std::string reason;
            readOptional(params, rd::REASON, reason);
            getEventListener()->roomDockStoppedEvent(reason);
        } else if (message.method() == rd::METHOD_UPDATE_PERIPHERALS_NOTIFICATION && _features.flag1) {
            UP_LOG(_platform, LOG_DEBUG,
                   "[RoomDockModuleClient: handleNotification] : Update Peripherals Notification Received");
            requireObject(params);
            roomdock::PeripheralInfo peripherals;
            readPeripherals(params, peripherals, _cuts, _platform);
            getEventListener()->roomDockUpdatePeripheralsEvent(peripherals);
        } else if (message.method() == rd::METHOD_UPDATE_STATUS_NOTIFICATION && _features.flag2) {
            UP_LOG(_platform, LOG_DEBUG,
                   "[RoomDockModuleClient: handleNotification] : Update RoomDock status Notification Received");
            requireObject(params);
            roomdock::RoomDockStatus status;
            bool detailed = false;
            if (_features.flag3)
                readOptional(params, rd::HAS_DETAILED_INFORMATION, detailed);
            if (detailed) {
                status.hasDetailedInformation = getBoolFromJson(params, rd::HAS_DETAILED_INFORMATION);
                status.roomDockCameraInUse = getBoolFromJson(params, rd::ROOM_DOCK_CAMERA_IN_USE);
                status.roomDockMicrophoneInUse = getBoolFromJson(params, rd::ROOM_DOCK_MICROPHONE_IN_USE);
                status.roomDockSpeakerInUse = getBoolFromJson(params, rd::ROOM_DOCK_SPEAKER_IN_USE);
                status.roomDockInUse =
                    status.roomDockCameraInUse || status.roomDockMicrophoneInUse || status.roomDockSpeakerInUse;
            } else {
                status.roomDockInUse = getBoolFromJson(params, rd::ROOM_DOCK_IN_USE);
            }
            if (_features.flag4) {
                status.roomDockMicrophoneMuted = getBoolFromJson(params, rd::ROOM_DOCK_MICROPHONE_MUTED);
                status.roomDockSpeakerMuted = getBoolFromJson(params, rd::ROOM_DOCK_SPEAKER_MUTED);
            }
            getEventListener()->roomDockStatusUpdateEvent(status);
        }
    } catch (const Json::LogicError& e) {
        UP_LOG(_platform, LOG_ERROR, "[RoomDockModuleClient: handleNotification]: error in notification parsing = %s",
               e.what());
    }
}

} // namespace unifiedprotocol
