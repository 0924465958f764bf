#include "unifiedprotocol/RoomDockModuleServer.h"

#include "Origin.h"
#include "ProtocolLog.h"
#include "unifiedprotocol/ErrorCodes.h"
#include "unifiedprotocol/Exceptions.h"
#include "unifiedprotocol/JsonRpcMessage.h"
#include "unifiedprotocol/JsonUtils.h"
#include "unifiedprotocol/ModuleType.h"
#include "unifiedprotocol/Platform.h"
#include "unifiedprotocol/Protocol.h"
#include "unifiedprotocol/RoomDockNames.h"

#include <json/value.h>

namespace unifiedprotocol {

namespace rd = roomdocknames;

namespace {
constexpr int MODULE = MT_ROOMDOCK;

// The status keys as the flags allow: per-device detail from 1.9 (roomDockInUse then derived from the
// devices), mute from 1.12.
void writeStatus(const RoomDockFeatures& features, const roomdock::RoomDockStatus& status, Json::Value& out)
{
    if (features.flag3 && status.hasDetailedInformation) {
        out[rd::HAS_DETAILED_INFORMATION] = true;
        out[rd::ROOM_DOCK_IN_USE] =
            status.roomDockCameraInUse || status.roomDockMicrophoneInUse || status.roomDockSpeakerInUse;
        out[rd::ROOM_DOCK_CAMERA_IN_USE] = status.roomDockCameraInUse;
        out[rd::ROOM_DOCK_MICROPHONE_IN_USE] = status.roomDockMicrophoneInUse;
        out[rd::ROOM_DOCK_SPEAKER_IN_USE] = status.roomDockSpeakerInUse;
    } else {
        out[rd::ROOM_DOCK_IN_USE] = status.roomDockInUse;
    }
    if (features.flag4) {
        out[rd::ROOM_DOCK_MICROPHONE_MUTED] = status.roomDockMicrophoneMuted;
        out[rd::ROOM_DOCK_SPEAKER_MUTED] = status.roomDockSpeakerMuted;
    }
}

void writePeripherals(const roomdock::PeripheralInfo& peripherals, Json::Value& out)
{
    out[rd::CAMERA_NAME] = peripherals.cameraName;
    out[rd::CAMERA_CONNECTED] = peripherals.cameraConnected;
    out[rd::SPEAKER_NAME] = peripherals.speakerName;
    out[rd::SPEAKER_CONNECTED] = peripherals.speakerConnected;
    out[rd::MICROPHONE_NAME] = peripherals.microphoneName;
    out[rd::MICROPHONE_CONNECTED] = peripherals.microphoneConnected;
}
} // namespace

RoomDockModuleServer::~RoomDockModuleServer()
{
    try {
        _listener.get(MODULE, "unifiedprotocol::RoomDockModuleServer::~RoomDockModuleServer")->moduleDeletedEvent();
    } catch (const std::exception& e) {
        UP_LOG(_platform, LOG_ERROR, "Error received in RoomDockModuleServer deletion: %s",
               dynamic_cast<const Exception*>(&e) ? static_cast<const Exception&>(e).getMessage().c_str() : e.what());
    } catch (...) {
        UP_LOG(_platform, LOG_ERROR, "Error received in RoomDockModuleServer deletion");
    }
}

void RoomDockModuleServer::setEventListener(const std::shared_ptr<RoomDockModuleServerEventListener>& listener)
{
    _listener.set(listener);
    UP_LOG(_platform, LOG_DEBUG, "[RoomDockModuleServer::setEventListener]: RoomDockModule EventListener has set");
}

std::shared_ptr<RoomDockModuleServer::RoomDockModuleServerEventListener> RoomDockModuleServer::getEventListener() const
{
    return _listener.get(MODULE, "unifiedprotocol::RoomDockModuleServer::getEventListener");
}

void RoomDockModuleServer::handleMessage(const JsonRpcMessage& message, const std::vector<char>&)
{
    UP_LOG(_platform, LOG_DEBUG, "[RoomDockModuleServer: handleMessage]: New Message");
    if (message.getType() == RPC_REQUEST)
        handleRequest(message);
    else if (message.getType() == RPC_NOTIFICATION)
        handleNotification(message);
    else
        UP_LOG(_platform, LOG_DEBUG, "[RoomDockModuleServer: handleMessage]: Invalid MessageType Received");
}

void RoomDockModuleServer::handleRequest(const JsonRpcMessage& message)
{
    try {
        if (message.method() == rd::METHOD_START_ROOM_DOCK)
            handleStartRoomDockRequest(message);
    } catch (const Json::LogicError& e) {
        UP_LOG(_platform, LOG_ERROR, "[RoomDockModuleServer: handleRequest]: error in request parsing = %s", e.what());
        sendErrorMessage(EC_INVALID_PARAMETER_RECEIVED, errorCodeToString(EC_INVALID_PARAMETER_RECEIVED) + e.what(),
                         message.id());
    }
}

void RoomDockModuleServer::handleStartRoomDockRequest(const JsonRpcMessage& message)
{
    UP_LOG(_platform, LOG_DEBUG, "[RoomDockModuleServer::handleStartRoomDockRequest]: In function");
    const Json::Value& params = message.params();
    if (!params.isNull() && !params.isObject())
        (void)params[rd::CSR_REQUEST];
    const std::string csr = getStringFromJson(params, rd::CSR_REQUEST); // missing: the engine answers 1006
    UP_LOG(_platform, LOG_INFO, "[handleStartRoomDockRequest]:startRoomDockRequestEvent received");
    getEventListener()->startRoomDockRequestEvent(std::make_shared<IncomingStartRoomDock>(csr, this, message.id()));
}

void RoomDockModuleServer::handleNotification(const JsonRpcMessage& message)
{
    try {
        if (message.method() == rd::METHOD_STOP_ROOM_DOCK_NOTIFICATION)
            getEventListener()->stopRoomDockNotificationEvent();
    } catch (const Json::LogicError& e) {
        UP_LOG(_platform, LOG_ERROR, "[RoomDockModuleServer: handleNotification]: error in notification parsing = %s",
               e.what());
    }
}

void RoomDockModuleServer::IncomingStartRoomDock::sendReply(const roomdock::StartRoomDockReply& reply)
{
    _state.ensureUnanswered(MODULE, "unifiedprotocol::RoomDockModuleServer::IncomingStartRoomDock::sendReply");
    _module->startRoomDockReply(this, reply);
    _state.markAnswered();
}

void RoomDockModuleServer::IncomingStartRoomDock::sendError(int code)
{
    _state.ensureUnanswered(MODULE, "unifiedprotocol::RoomDockModuleServer::IncomingStartRoomDock::sendError");
    const int mapped = _module->getProtocol()->mapErrorCode(code);
    _module->sendErrorMessage(mapped, errorCodeToString(mapped), _state.getId());
    _state.markAnswered();
}

void RoomDockModuleServer::startRoomDockReply(IncomingStartRoomDock* request, const roomdock::StartRoomDockReply& reply)
{
    if (!request) {
        UP_LOG(_platform, LOG_DEBUG, "[RoomDockModuleServer::startRoomDockReply]: request is null");
        return;
    }
    Json::Value result(Json::objectValue);
    result[rd::ROOT_CA_CERTIFICATE] = reply.rootCaCertificate;
    result[rd::CERTIFICATE] = reply.certificate;
    writePeripherals(reply.peripherals, result);
    if (_features.flag2)
        writeStatus(_features, reply.status, result);
    JsonRpcMessage message = makeReply(request->getId(), result);
    try {
        sendMessage(message);
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[startRoomDockReply] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN("unifiedprotocol::RoomDockModuleServer::startRoomDockReply"));
    }
    UP_LOG(_platform, LOG_DEBUG, "[RoomDockModuleServer::startRoomDockReply]: startRoomDock reply sent:");
}

void RoomDockModuleServer::roomDockStatusUpdateNotification(const roomdock::RoomDockStatus& status)
{
    if (!_features.flag2) {
        UP_LOG(_platform, LOG_WARNING,
               "[RoomDockModuleServer::roomDockStatusUpdateNotification]: This functionality is not supported");
        return;
    }
    UP_LOG(_platform, LOG_DEBUG, "[RoomDockModuleServer::roomDockStatusUpdateNotification]: In function");
    Json::Value params(Json::objectValue);
    writeStatus(_features, status, params);
    JsonRpcMessage message = makeNotification(rd::METHOD_UPDATE_STATUS_NOTIFICATION, params);
    try {
        sendMessage(message);
        UP_LOG(_platform, LOG_INFO, "[RoomDockModuleServer::roomDockStatusUpdateNotification]: notification sent");
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[RoomDockModuleServer::roomDockStatusUpdateNotification] %s",
               e.getDetailedMessage().c_str());
    }
}

void RoomDockModuleServer::roomDockStoppedNotification(const std::string& reason)
{
    UP_LOG(_platform, LOG_DEBUG, "[RoomDockModuleServer::roomDockStoppedNotification]: In function");
    Json::Value params;
    if (!reason.empty()) {
        params[rd::REASON] = reason;
        UP_LOG(_platform, LOG_DEBUG, "[RoomDockModuleServer::roomDockStoppedNotification]  reason = %s", reason.c_str());
    }
    JsonRpcMessage message = makeNotification(rd::METHOD_ROOM_DOCK_STOPPED_NOTIFICATION, params);
    try {
        sendMessage(message);
        UP_LOG(_platform, LOG_INFO,
               "[RoomDockModuleServer::roomDockStoppedNotification]: roomDockStoppedNotification sent");
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[RoomDockModuleServer::roomDockStoppedNotification] %s",
               e.getDetailedMessage().c_str());
    }
}

void RoomDockModuleServer::roomDockUpdatePeripheralsNotification(const roomdock::PeripheralInfo& peripherals)
{
    if (!_features.flag1) {
        UP_LOG(_platform, LOG_WARNING,
               "[RoomDockModuleServer::roomDockUpdatePeripheralsNotification]: This functionality is not supported");
        return;
    }
    UP_LOG(_platform, LOG_DEBUG, "[RoomDockModuleServer::roomDockUpdatePeripheralsNotification]: In function");
    Json::Value params(Json::objectValue);
    writePeripherals(peripherals, params);
    JsonRpcMessage message = makeNotification(rd::METHOD_UPDATE_PERIPHERALS_NOTIFICATION, params);
    try {
        sendMessage(message);
        UP_LOG(_platform, LOG_INFO, "[RoomDockModuleServer::roomDockUpdatePeripheralsNotification]: "
                                    "roomDockUpdatePeripheralsNotification sent");
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[RoomDockModuleServer::roomDockUpdatePeripheralsNotification] %s",
               e.getDetailedMessage().c_str());
    }
}

void RoomDockModuleServer::sendErrorMessage(int code, const std::string& message, const JsonRpcID& id)
{
    try {
        _protocol->sendErrorPacket(code, message, id);
        UP_LOG(_platform, LOG_DEBUG, "[RoomDockModuleServer: sendErrorMessage]: sending Error Message");
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_ERROR, "[RoomDockModuleServer: sendErrorMessage] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN("unifiedprotocol::RoomDockModuleServer::sendErrorMessage"));
    }
}

} // namespace unifiedprotocol
