#include "lumaportalmodule/LumaportalModuleClient.h"

#include "lumaportalmodule/LumaportalClientEventListener.h"
#include "lumaportalmodule/LumaportalLimits.h"
#include "lumaportalmodule/LumaportalNames.h"

#include <unifiedprotocol/Exceptions.h>
#include <unifiedprotocol/JsonRpcMessage.h>
#include <unifiedprotocol/ModuleType.h>
#include <unifiedprotocol/Platform.h>
#include <unifiedprotocol/Protocol.h>

#include <json/value.h>

using namespace unifiedprotocol;
namespace ln = lumaportalnames;

namespace {

// Errors name this unit as their source.
constexpr const char* SOURCE_UNIT = "lumaportalmoduleclient";

void readIfPresent(const Json::Value& params, const char* key, std::string& out)
{
    if (params.isMember(key) && !params[key].isNull())
        out = params[key].asString();
}

namespace limits = lumaportallimits;

} // namespace

LumaportalModuleClient::LumaportalModuleClient(Platform* platform, Protocol* protocol, Version version)
    : ExtensionModule(platform, protocol, version)
{
}

void LumaportalModuleClient::handleResponse(const std::string&, const JsonRpcMessage&, unifiedprotocol::UserData) {}

void LumaportalModuleClient::handleMessage(const JsonRpcMessage& message)
{
    handleMessage(message, std::vector<char>());
}

// The extension defines no request: one addressed to it is dropped without an answer.
void LumaportalModuleClient::handleMessage(const JsonRpcMessage& message, const std::vector<char>&)
{
    switch (message.getType()) {
    case RPC_REQUEST: break;
    case RPC_NOTIFICATION:
        if (message.method() == ln::METHOD_BASE_UNIT_NOTIFICATION)
            handleBaseUnitNotification(message);
        break;
    default:
        if (_platform)
            _platform->log(LOG_DEBUG, "[LumaportalModuleClient::handleMessage]: Invalid MessageType Received");
        break;
    }
}

void LumaportalModuleClient::handleBaseUnitNotification(const JsonRpcMessage& message)
{
    const Json::Value& params = message.params();
    const Version version = getVersion();
    BaseUnitNotificationParams record;
    readIfPresent(params, ln::BASE_UNIT_VERSION, record.baseUnitVersion);
    if (version == Version(1, 0)) {
        readIfPresent(params, ln::CLIENT_VERSION, record.clientGen2Version);
        readIfPresent(params, ln::CLIENT_VERSION, record.clientGen3Version);
    } else {
        readIfPresent(params, ln::CLIENT_GEN2_VERSION, record.clientGen2Version);
        readIfPresent(params, ln::CLIENT_GEN3_VERSION, record.clientGen3Version);
    }
    // From here on an absent member reads as the empty text or false.
    if (version >= Version(1, 2)) {
        record.baseUnitSerialNumber = params[ln::BASE_UNIT_SERIAL_NUMBER].asString();
        record.accessPointIPAddress = params[ln::ACCESS_POINT_IP_ADDRESS].asString();
        record.wiredIPAddress = params[ln::WIRED_IP_ADDRESS].asString();
        record.clientModeIPAddress = params[ln::CLIENT_MODE_IP_ADDRESS].asString();
    }
    if (version >= Version(1, 3))
        record.sonicHandoffSupported = params[ln::SONIC_HANDOFF_SUPPORTED].asBool();
    if (version >= Version(1, 4))
        record.hardwareVersion = params[ln::HARDWARE_VERSION].asString();
    if (version >= Version(1, 6))
        record.audioAvailable = params[ln::AUDIO_AVAILABLE].asBool();
    readIfPresent(params, ln::BUTTON_FIRMWARE_VERSION, record.buttonFirmwareVersion);
    readIfPresent(params, ln::ROOM_NAME, record.roomName);
    takeWithinLimits(record);
    if (!_eventListener) {
        if (_platform)
            _platform->log(LOG_ERROR, "[LumaportalModuleClient::handleBaseUnitNotification]: _eventListener not set");
        return;
    }
    _eventListener->baseUnitNotificationEvent(record);
}

// Every text of the record cut to its bound; an address that is not a numeric IPv4 or IPv6 address
// is taken as absent.
void LumaportalModuleClient::takeWithinLimits(BaseUnitNotificationParams& record)
{
    const auto take = [this](std::string& text, std::size_t bound, const char* limit) {
        text = takePeerText(text, bound, _cuts, _platform, limit);
    };
    take(record.roomName, limits::kRoomNameCharacters, "roomName");
    take(record.baseUnitVersion, limits::kVersionCharacters, "baseUnitVersion");
    take(record.clientGen2Version, limits::kVersionCharacters, "clientVersion");
    take(record.clientGen3Version, limits::kVersionCharacters, "clientVersion");
    take(record.buttonFirmwareVersion, limits::kVersionCharacters, "buttonFirmwareVersion");
    take(record.hardwareVersion, limits::kVersionCharacters, "hardwareVersion");
    take(record.baseUnitSerialNumber, limits::kSerialNumberCharacters, "baseunitSerialNumber");
    for (std::string* address : {&record.accessPointIPAddress, &record.wiredIPAddress, &record.clientModeIPAddress}) {
        if (address->empty() || isIpAddressText(*address))
            continue;
        const std::string shown = takePeerText(*address, limits::kAddressCharacters).text;
        _cuts.warnOnce(_platform, "address", "[LumaportalModuleClient::handleBaseUnitNotification]",
                       "an address that is no IP address refused: \"" + shown + "\"");
        address->clear();
    }
}

void LumaportalModuleClient::sendClientNotification(const ClientNotificationParams& params)
{
    const char* function = "LumaportalModuleClient::sendClientNotification";
    if (!_eventListener)
        throw ListenerNotConfiguredError(MT_EXTENDED, SOURCE_UNIT, function, __LINE__);
    JsonRpcMessage notification;
    notification.setType(RPC_NOTIFICATION);
    notification.setMethod(ln::METHOD_CLIENT_NOTIFICATION);
    Json::Value object(Json::objectValue);
    object[ln::BUTTON_SERIAL_NUMBER] = params.buttonSerialNumber;
    object[ln::BUTTON_MAC_ADDRESS] = params.buttonMACAddress;
    object[ln::BUTTON_FIRMWARE_VERSION] = params.buttonFirmwareVersion;
    object[ln::BUTTON_MODEL] = params.buttonModel;
    notification.setParams(object);
    try {
        sendMessage(notification);
    } catch (const ModuleError&) {
        throw;
    } catch (const Exception& e) { // the writer's JsonRpcException or the state's refusal
        if (_platform)
            _platform->log(LOG_WARNING, "[LumaportalModuleClient::sendClientNotification] %s",
                           e.getDetailedMessage().c_str());
        throw JsonError(MT_EXTENDED, e.getMessage(), SOURCE_UNIT, function, __LINE__);
    }
}

void LumaportalModuleClient::parseErrorReply(const JsonRpcMessage& reply, ErrorReplyParams& out)
{
    if (_platform)
        _platform->log(LOG_DEBUG, "[LumaportalModuleClient: parseErrorReply]: In function");
    out.isError = true;
    const Json::Value& error = reply.error();
    if (!error.isObject())
        return;
    if (error.isMember("code") && error["code"].isInt()) {
        out.code = error["code"].asInt();
        if (_platform)
            _platform->log(LOG_DEBUG, "[LumaportalModuleClient: parseErrorReply]: code = %d", out.code);
    }
    if (error.isMember("message") && error["message"].isString()) {
        out.message = error["message"].asString();
        if (_platform)
            _platform->log(LOG_DEBUG, "[LumaportalModuleClient: parseErrorReply]: Error message = %s",
                           out.message.c_str());
    }
}
