// Protocol, server role: answering the client's "protocol.connect".

#include "unifiedprotocol/Protocol.h"

#include "Origin.h"
#include "ProtocolLog.h"
#include "unifiedprotocol/ErrorCodes.h"
#include "unifiedprotocol/Exceptions.h"
#include "unifiedprotocol/JsonRpcMessage.h"
#include "unifiedprotocol/ModuleType.h"
#include "unifiedprotocol/ProtocolNames.h"
#include "unifiedprotocol/State.h"

#include <json/value.h>

namespace unifiedprotocol {

namespace pn = protocolnames;

void Protocol::IncomingConnectRequest::accept()
{
    if (_id.isNull())
        throw InvalidOperationError(MT_PROTOCOL, "Connect reject/reply already sent",
                                    UP_ORIGIN("unifiedprotocol::Protocol::IncomingConnectRequest::accept"));
    try {
        _protocol->acceptConnect(*this);
    } catch (const JsonRpcException& e) {
        throw JsonError(MT_PROTOCOL, e.getMessage(),
                        UP_ORIGIN("unifiedprotocol::Protocol::IncomingConnectRequest::accept"));
    }
    _id = JsonRpcID();
}

void Protocol::IncomingConnectRequest::reject(const int& code)
{
    if (_id.isNull())
        throw InvalidOperationError(MT_PROTOCOL, "Connect reject/reply already sent",
                                    UP_ORIGIN("unifiedprotocol::Protocol::IncomingConnectRequest::reject"));
    try {
        _protocol->rejectConnect(*this, code);
    } catch (const JsonRpcException& e) {
        throw JsonError(MT_PROTOCOL, e.getMessage(),
                        UP_ORIGIN("unifiedprotocol::Protocol::IncomingConnectRequest::reject"));
    }
    _id = JsonRpcID();
}

void Protocol::handleServerConnectRequest(const JsonRpcMessage& message)
{
    UP_LOG(_platform, LOG_DEBUG, "[Protocol::handleProtocolModuleRequest] is connect Request");
    ConnectParams params;
    std::string errors;
    connectCreateConfig(message.params(), params, errors);
    if (!errors.empty()) {
        UP_LOG(_platform, LOG_ERROR,
               "[Protocol: handleProtocolModuleRequest]: invalid parameter received in connect message %s",
               errors.c_str());
        JsonRpcMessage answer;
        answer.setType(RPC_ERROR);
        answer.setMethod(pn::METHOD_CONNECT);
        answer.setId(message.id());
        Json::Value error(Json::objectValue);
        error["code"] = static_cast<Json::UInt>(EC_INVALID_PARAMETER_RECEIVED);
        error["message"] = errorCodeToString(EC_INVALID_PARAMETER_RECEIVED) + ":" + errors;
        answer.setError(error);
        try {
            sendMessage(answer);
        } catch (const Exception& e) {
            UP_LOG(_platform, LOG_ERROR,
                   "[Protocol::handleProtocolModuleRequest]: Can not send response to connect request.  %s",
                   e.getDetailedMessage().c_str());
        }
        return;
    }
    if (!_protocolEventListener) {
        UP_LOG(_platform, LOG_ERROR, "[Protocol::handleProtocolModuleRequest] _protocolEventListener not set");
        return;
    }
    if (!params.sessionID.empty()) {
        auto request = std::make_shared<IncomingConnectRequest>(params, message.id(), this);
        _protocolEventListener->resumeSessionRequestEvent(request, _packetChannel);
        return;
    }
    _peerConfig = params.config;
    _correlationID = params.correlationID;
    auto request = std::make_shared<IncomingConnectRequest>(params, message.id(), this);
    if (params.useForMedia)
        _protocolEventListener->mediaChannelRequestEvent(request, _packetChannel);
    else
        _protocolEventListener->connectRequestEvent(request);
}

void Protocol::acceptConnect(IncomingConnectRequest& request)
{
    UP_LOG(_platform, LOG_DEBUG, "[Protocol::acceptConnect] : Sending accept connect Reply");
    const ConnectParams& params = request.getParams();
    if (!params.sessionID.empty()) {
        // The application moves the channel to the Protocol holding the session, whose resumeSession answers.
        UP_LOG(_platform, LOG_DEBUG, "[Protocol::acceptConnect] Resume session case accept");
        resetSession();
        detachChannel();
        return;
    }
    Version chosen;
    bool found = false;
    for (auto it = _localConfig.versions.rbegin(); it != _localConfig.versions.rend(); ++it) {
        if (params.config.versions.count(*it)) {
            chosen = *it;
            found = true;
            break;
        }
    }
    if (!found) {
        UP_LOG(_platform, LOG_ERROR, "[Protocol::acceptConnect] No matching protocol version found");
        throw InvalidParameterError(MT_PROTOCOL, pn::SUPPORTED_PROTOCOLS, "No matching protocol version found",
                                    UP_ORIGIN("unifiedprotocol::Protocol::acceptConnect"));
    }
    _sessionID = _platform ? _platform->createGuid() : std::string();
    _negotiatedVersion = chosen;
    sendAcceptReply(request.getId(), params.useForMedia);
    if (params.useForMedia) {
        UP_LOG(_platform, LOG_DEBUG, "[Protocol::acceptConnect] :  media channel is set");
        resetSession();
        detachChannel();
        return;
    }
    UP_LOG(_platform, LOG_DEBUG, "[Protocol::acceptConnect] : accept connect Reply sent");
    createBaseModuleAndNotify();
}

void Protocol::sendAcceptReply(const JsonRpcID& id, bool useForMedia)
{
    JsonRpcMessage reply;
    reply.setType(RPC_REPLY);
    reply.setMethod(pn::METHOD_CONNECT);
    reply.setId(id);
    Json::Value result(Json::objectValue);
    result[pn::SESSION_ID] = _sessionID;
    Json::Value versions(Json::arrayValue);
    versions.append(versionToString(_negotiatedVersion));
    result[pn::SUPPORTED_PROTOCOLS] = versions;
    result[pn::VENDOR] = _localConfig.vendor;
    result[pn::PRODUCT_RANGE] = _localConfig.productRange;
    result[pn::PRODUCT_NAME] = _localConfig.productName;
    result[pn::PRODUCT_VERSION] = _localConfig.productVersion;
    result[pn::OS] = _localConfig.os;
    result[pn::GUID] = _localConfig.guid;
    result[pn::USER_NAME] = _localConfig.userName;
    result[pn::TIME] = _platform ? _platform->currentDateTime() : std::string();
    result[pn::USE_FOR_MEDIA] = useForMedia;
    reply.setResult(result);
    _state->handleOutgoingMessage(reply);
}

void Protocol::rejectConnect(IncomingConnectRequest& request, int code)
{
    JsonRpcMessage answer;
    answer.setType(RPC_ERROR);
    answer.setMethod(pn::METHOD_CONNECT);
    answer.setId(request.getId());
    Json::Value error(Json::objectValue);
    error["code"] = static_cast<Json::UInt>(code);
    error["message"] = errorCodeToString(code);
    answer.setError(error);
    sendMessage(answer);
}

} // namespace unifiedprotocol
