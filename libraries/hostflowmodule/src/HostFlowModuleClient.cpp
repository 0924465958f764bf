/*
 * Sends host-role claims and passes what comes back to a weakly held listener. A claim's id enters
 * _pendingClaims once the request has been sent; handleResponse finds the reply by that id,
 * removes it and hands the result on as a ClaimHostRoleResult value. Notifications take another
 * path, from handleMessage to handleNotification, and leave the pending claims alone. Both paths
 * throw when no listener is alive, so one must be set before replies or notifications arrive.
 */
#include "hostflowmodule/HostFlowModuleClient.h"

#include "hostflowmodule/ClaimHostRoleResult.h"
#include "hostflowmodule/HostFlowNames.h"

#include <unifiedprotocol/Exceptions.h>
#include <unifiedprotocol/JsonRpcMessage.h>
#include <unifiedprotocol/ModuleType.h>
#include <unifiedprotocol/Platform.h>
#include <unifiedprotocol/Protocol.h>

#include <json/value.h>
#include <json/writer.h>

#include <algorithm>

namespace hostflow {

using namespace unifiedprotocol;
namespace hn = hostflownames;

namespace {

// Errors name this unit as their source.
constexpr const char* SOURCE_UNIT = "hostflowmoduleclient";

// Compact JSON text; empty for a null value.
std::string compact(const Json::Value& value)
{
    // Without this check a null value would be logged as the word "null".
    if (value.isNull())
        return std::string();
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

} // namespace

HostFlowModuleClient::HostFlowModuleClient(Platform* platform, Protocol* protocol, Version version)
    : ExtensionModule(platform, protocol, version)
{
}

HostFlowModuleClient::~HostFlowModuleClient()
{
    // Destructors are noexcept by default, so an exception from moduleRemoved that left this one
    // would end the process. It is logged here instead.
    try {
        if (auto listener = _eventListener.lock())
            listener->moduleRemoved();
        else if (_platform)
            _platform->log(LOG_ERROR, "~HostFlowModuleClient:: EventListener not configured");
    } catch (const std::exception& e) {
        if (_platform)
            _platform->log(LOG_ERROR, "Error received in HostFlowModuleClient deletion: %s", e.what());
    } catch (...) {
        if (_platform)
            _platform->log(LOG_ERROR, "Error received in HostFlowModuleClient deletion");
    }
}

void HostFlowModuleClient::setEventListener(const std::shared_ptr<EventListener>& listener)
{
    // Only a weak pointer is stored, so the caller must keep the listener alive for as long as it
    // wants events.
    _eventListener = listener;
    if (_platform)
        _platform->log(LOG_DEBUG,
                       "[HostFlowModuleClient: setEventListener]: HostFlowModuleClient EventListener has set");
}

int32_t HostFlowModuleClient::sendRequestToClaimHostRole(bool allowedTakeOver)
{
    if (_platform)
        _platform->log(LOG_INFO, "[HostFlowModuleClient::sendRequestToClaimHostRole]: In function allowedTakeOver=%d",
                       allowedTakeOver ? 1 : 0);
    JsonRpcMessage request;
    request.setType(RPC_REQUEST);
    request.setMethod(hn::METHOD_CLAIM_HOST_ROLE);
    Json::Value params(Json::objectValue);
    params[hn::ALLOWED_TAKE_OVER] = allowedTakeOver;
    request.setParams(params);
    // The engine assigns the id, so the claim can be recorded only after this call returns. If it
    // throws, the list is unchanged. A reply handled before the push_back below would not be found
    // by handleResponse.
    const JsonRpcID id = sendRequest(request, this, 0);
    if (_platform)
        _platform->log(LOG_INFO, "[HostFlowModuleClient::sendRequestToClaimHostRole]: RequestToClaimHostRole is sent");
    const int32_t number = id.asInt();
    _pendingClaims.push_back(number);
    return number;
}

void HostFlowModuleClient::handleResponse(const std::string& method, const JsonRpcMessage& reply, unifiedprotocol::UserData)
{
    // A reply to any other method is logged and dropped without an exception, and the pending
    // claims stay as they are.
    if (method != hn::METHOD_CLAIM_HOST_ROLE) {
        if (_platform)
            _platform->log(LOG_ERROR, "[HostFlowModuleClient::handleResponse]: unknow message received, %s %s",
                           method.c_str(), compact(reply.error()).c_str());
        return;
    }
    handleResponse(reply);
}

// Replies are matched by id, so claims may be answered in any order.
void HostFlowModuleClient::handleResponse(const JsonRpcMessage& reply)
{
    const int32_t id = reply.id().asInt();
    auto it = std::find(_pendingClaims.begin(), _pendingClaims.end(), id);
    if (it == _pendingClaims.end()) {
        if (_platform)
            _platform->log(LOG_ERROR, "[HostFlowModuleClient::handleResponse]: reply ID not found");
        throw InvalidParameterError(MT_EXTENDED, "requestID", std::to_string(id), SOURCE_UNIT,
                                    "hostflow::HostFlowModuleClient::handleResponse", __LINE__);
    }
    // The claim is removed before the listener is told, so it counts as answered even if the next
    // step throws, and a listener that sends a new claim from its callback finds this one already
    // gone. With 4 and 7 pending, a reply to 7 leaves 4; a second reply to 7 then ends in
    // InvalidParameterError.
    _pendingClaims.erase(it);
    handleClaimHostRoleReply(reply);
}

// An error reply has no result and so reads as "UnknownError".
void HostFlowModuleClient::handleClaimHostRoleReply(const JsonRpcMessage& reply)
{
    // The local shared pointer keeps the listener alive until its callback returns, even if its
    // owner lets go of it meanwhile.
    auto listener = _eventListener.lock();
    if (!listener) {
        if (_platform)
            _platform->log(LOG_ERROR, "[HostFlowModuleClient::handleClaimHostRoleReply]: _eventListener not set");
        throw ListenerNotConfiguredError(MT_EXTENDED, SOURCE_UNIT,
                                         "hostflow::HostFlowModuleClient::handleClaimHostRoleReply", __LINE__);
    }
    // "RejectedNotAllowed" becomes 1, and a text outside the table becomes 2. A result that is an
    // object or array cannot be converted: asString throws and the listener hears nothing of this
    // claim.
    const int result = claimHostRoleResultFromString(reply.result().asString());
    if (_platform)
        _platform->log(LOG_INFO, "[HostFlowModuleClient::handleClaimHostRoleReply]: result:%s",
                       claimHostRoleResultToString(result).c_str());
    listener->onClaimHostRoleReply(result);
}

// The binary part is ignored by the other overload, so an empty one serves here.
void HostFlowModuleClient::handleMessage(const JsonRpcMessage& message) { handleMessage(message, std::vector<char>()); }

// The extension answers no request; one addressed to it is only logged.
void HostFlowModuleClient::handleMessage(const JsonRpcMessage& message, const std::vector<char>&)
{
    // Only notifications can reach the listener from here. The other types end in a log line or
    // are ignored, without an exception.
    switch (message.getType()) {
    case RPC_NONE:
        if (_platform)
            _platform->log(LOG_ERROR, "[HostFlowModuleClient::handleMessage]: Invalid MessageType Received");
        break;
    case RPC_REQUEST:
        if (_platform)
            _platform->log(LOG_ERROR, "[HostFlowModuleClient::handleMessage]: Unsupport request Received, %s",
                           message.method().c_str());
        break;
    case RPC_NOTIFICATION: handleNotification(message); break;
    case RPC_ERROR:
        if (_platform)
            _platform->log(LOG_ERROR, "[HostFlowModuleClient::handleMessage]: Error MessageType Received, %s",
                           compact(message.error()).c_str());
        break;
    default: break; // replies arrive through handleResponse
    }
}

void HostFlowModuleClient::handleNotification(const JsonRpcMessage& message)
{
    const char* function = "hostflow::HostFlowModuleClient::handleNotification";
    // The listener is checked before the method is looked at, so without one even a notification
    // with an unknown method throws.
    auto listener = _eventListener.lock();
    if (!listener) {
        if (_platform)
            _platform->log(LOG_ERROR, "[HostFlowModuleClient::handleNotification]: _eventListener not set");
        throw ListenerNotConfiguredError(MT_EXTENDED, SOURCE_UNIT, function, __LINE__);
    }
    const Json::Value& params = message.params();
    if (message.method() == hn::METHOD_HOST_ROLE_HAS_BEEN_CLAIMED) {
        // jsoncpp reads a null value as false, so without this check a missing member would reach
        // the listener as a real "take-over not allowed". Parameters that are neither an object
        // nor null, an array for instance, make isMember itself throw.
        if (!params.isMember(hn::ALLOWED_TAKE_OVER) || params[hn::ALLOWED_TAKE_OVER].isNull()) {
            if (_platform)
                _platform->log(LOG_ERROR, "[HostFlowModuleClient::handleNotification]: %s parameter should be present",
                               hn::ALLOWED_TAKE_OVER);
            throw ParameterNotConfiguredError(MT_EXTENDED, hn::ALLOWED_TAKE_OVER, SOURCE_UNIT, function, __LINE__);
        }
        // Numbers convert as well: 0 gives false and 1 gives true. A text such as "true" does not
        // convert and throws Json::LogicError before the listener is called.
        const bool allowed = params[hn::ALLOWED_TAKE_OVER].asBool();
        if (_platform)
            _platform->log(
                LOG_INFO,
                "[HostFlowModuleClient::handleNotification]: onHostRoleHasBeenClaimed event allowedTakeOver:%d",
                allowed ? 1 : 0);
        listener->onHostRoleHasBeenClaimed(allowed);
    } else if (message.method() == hn::METHOD_HOST_ROLE_CLAIM_LOST) {
        if (_platform)
            _platform->log(LOG_INFO, "[HostFlowModuleClient::handleNotification]: onHostRoleClaimLost event");
        listener->onHostRoleClaimLost();
    } else if (_platform) {
        // An unknown method is only logged, so a notification this client does not know does not
        // raise an error in the engine.
        _platform->log(LOG_ERROR, "[HostFlowModuleClient::handleNotification]: Method is not defined. %s ",
                       message.method().c_str());
    }
}

} // namespace hostflow
