// Protocol: message flow in both directions, pending requests, errors and channel events.

#include "unifiedprotocol/Protocol.h"

#include "Origin.h"
#include "ProtocolLog.h"
#include "unifiedprotocol/AuthenticationModule.h"
#include "unifiedprotocol/BaseModule.h"
#include "unifiedprotocol/ErrorCodes.h"
#include "unifiedprotocol/Exceptions.h"
#include "unifiedprotocol/JsonRpcMessage.h"
#include "unifiedprotocol/JsonUtils.h"
#include "unifiedprotocol/JsonRpcParser.h"
#include "unifiedprotocol/MessageRedaction.h"
#include "unifiedprotocol/ModuleType.h"
#include "unifiedprotocol/ProtocolNames.h"
#include "unifiedprotocol/States.h"

#include <json/value.h>

#include <cinttypes>
#include <climits>

namespace unifiedprotocol {

namespace pn = protocolnames;

namespace {

// Detailed text for the library's exceptions, the standard text for any other.
std::string describe(const std::exception& e)
{
    if (const auto* own = dynamic_cast<const Exception*>(&e))
        return own->getDetailedMessage();
    return std::string("std::exception: ") + e.what();
}

} // namespace

void Protocol::packetReceived(const Packet& packet)
{
    JsonRpcMessage message;
    try {
        _previousLastMessageTime = _lastMessageTime;
        _lastMessageTime = _platform ? _platform->elapsedMilliseconds() : 0;
        _lastPacketReceivedTime = _lastMessageTime;
        if (_keepAliveMisses != 0) {
            UP_LOG(_platform, LOG_INFO, "packetReceived: KEEPALIVE_TIMEOUT_TRESHOLD reset to zero!");
            _keepAliveMisses = 0;
        }
        if (packet.json.empty())
            return; // keep-alive
        JsonRpcParser::stringToJson(packet.json, message);
        if (message.getType() == RPC_REPLY || message.getType() == RPC_ERROR) {
            auto it = _pendingRequests.find(message.id());
            if (it == _pendingRequests.end()) {
                UP_LOG(_platform, LOG_DEBUG, "[Protocol::packetReceived] Invalid ID Received");
                reportUnusableMessage("a reply to no pending request");
                return;
            }
            message.setMethod(it->second.method);
        }
        UP_LOG(_platform, LOG_DEBUG, "[Protocol::packetReceived] Received message = %s",
               redactMessageForLog(packet.json).c_str());
    } catch (const std::exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[Protocol::packetReceived] %s", describe(e).c_str());
        reportUnusableMessage("an unreadable message");
        return;
    } catch (...) {
        UP_LOG(_platform, LOG_WARNING, "[Protocol::packetReceived] unknown exception; packet dropped");
        reportUnusableMessage("an unreadable message");
        return;
    }
    try {
        _state->handleIncomingMessage(message, packet.binary);
    } catch (const std::exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[Protocol::packetReceived] %s", describe(e).c_str());
        if (message.getType() == RPC_REQUEST) {
            try {
                sendErrorPacket(EC_INVALID_PROTOCOL_ROLE, errorCodeToString(EC_INVALID_PROTOCOL_ROLE), message.id());
            } catch (const std::exception& inner) {
                UP_LOG(_platform, LOG_WARNING, "[Protocol::packetReceived] %s", describe(inner).c_str());
            }
        }
        reportUnusableMessage("a message that could not be handled");
    } catch (...) {
        UP_LOG(_platform, LOG_WARNING, "[Protocol::packetReceived] unknown exception while handling a message");
        reportUnusableMessage("a message that could not be handled");
    }
}

// The listener decides what an unusable message means (a connection still being set up fails). It
// runs inside the engine's (and the channel's) call stack, so it must not destroy either from there.
void Protocol::reportUnusableMessage(const std::string& reason)
{
    UP_LOG(_platform, LOG_WARNING, "[Protocol::reportUnusableMessage] dropped %s", reason.c_str());
    if (_protocolEventListener)
        _protocolEventListener->unusableMessageEvent(reason);
}

void Protocol::dispatchMessage(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    const int moduleType = moduleTypeFromMethod(message.method());
    switch (moduleType) {
    case MT_PROTOCOL: handleProtocolModuleRequest(message); break;
    case MT_BASE:
        if (_baseModule)
            _baseModule->handleMessage(message);
        break;
    case MT_AUTHENTICATION:
        if (_authenticationModule)
            _authenticationModule->handleMessage(message);
        break;
    case MT_EXTENDED:
        handleExtensionModuleRequest(message.method().substr(0, message.method().find('.')), message, binary);
        break;
    default: handleOptionalModuleRequest(moduleType, message, binary); break;
    }
}

void Protocol::handleOptionalModuleRequest(int moduleType, const JsonRpcMessage& message,
                                           const std::vector<char>& binary)
{
    auto client = _clientModules.find(moduleType);
    Module* clientModule = client == _clientModules.end() ? nullptr : client->second;
    auto server = _serverModules.find(moduleType);
    Module* serverModule = server == _serverModules.end() ? nullptr : server->second;
    if (!clientModule && !serverModule) {
        UP_LOG(_platform, LOG_DEBUG, "[Protocol::handleOptionalModuleRequest] %s module not configured",
               moduleToString(moduleType).c_str());
        return;
    }
    if (clientModule)
        clientModule->handleMessage(message, binary);
    // Looked up again: the client module's handler may have replaced or removed modules.
    server = _serverModules.find(moduleType);
    if (server != _serverModules.end())
        server->second->handleMessage(message, binary);
}

void Protocol::handleExtensionModuleRequest(const std::string& name, const JsonRpcMessage& message,
                                            const std::vector<char>& binary)
{
    auto client = _clientExtensionModules.find(name);
    if (client != _clientExtensionModules.end())
        client->second->handleMessage(message, binary);
    auto server = _serverExtensionModules.find(name);
    if (server != _serverExtensionModules.end())
        server->second->handleMessage(message, binary);
}

void Protocol::handleProtocolModuleRequest(const JsonRpcMessage& message)
{
    if (message.method() == pn::METHOD_CONNECT) {
        if (!_isClient) {
            handleServerConnectRequest(message);
            return;
        }
        UP_LOG(_platform, LOG_DEBUG,
               "[Protocol::handleProtocolModuleRequest]: Protocol is not configured as server hence can not serve "
               "connect request.");
        JsonRpcMessage answer;
        answer.setType(RPC_ERROR);
        answer.setMethod(message.method());
        answer.setId(message.id());
        Json::Value error(Json::objectValue);
        error["code"] = static_cast<Json::UInt>(EC_INVALID_STATE_OPERATION);
        error["message"] = "Can not serve request. Protocol is not configured as server.";
        answer.setError(error);
        try {
            sendMessage(answer);
        } catch (const JsonRpcException& e) {
            UP_LOG(_platform, LOG_ERROR,
                   "[Protocol::handleProtocolModuleRequest]: Can not send response to connect request.  %s",
                   e.getDetailedMessage().c_str());
        }
    } else if (message.method() == pn::METHOD_DISCONNECT) {
        UP_LOG(_platform, LOG_DEBUG, "[Protocol::handleProtocolModuleRequest] is disconnect notification");
        handleDisconnect();
    } else {
        UP_LOG(_platform, LOG_WARNING, "[Protocol::handleProtocolModuleRequest] wrong method name received");
    }
}

JsonRpcID Protocol::nextRequestId()
{
    _requestIdCounter = _requestIdCounter == INT_MAX ? 1 : _requestIdCounter + 1;
    return JsonRpcID(static_cast<int>(_requestIdCounter));
}

JsonRpcID Protocol::sendRequest(JsonRpcMessage& message, Module* module, std::intptr_t context, const std::vector<char>& binary)
{
    const JsonRpcID id = nextRequestId();
    message.setId(id);
    _state->handleOutgoingMessage(message, binary);
    validateAndClearExistingJsonID(id);
    if (!_pendingRequests.count(id))
        _pendingRequests[id] = PendingRequest{module, message.method(), context};
    return message.getId();
}

void Protocol::validateAndClearExistingJsonID(const JsonRpcID& id)
{
    auto it = _pendingRequests.find(id);
    if (it == _pendingRequests.end())
        return;
    UP_LOG(_platform, LOG_INFO, "[Protocol::validateAndClearExistingJsonID]: Duplicate request");
    JsonRpcMessage failure;
    failure.setType(RPC_ERROR);
    failure.setMethod(it->second.method);
    failure.setId(id);
    Json::Value error(Json::objectValue);
    error["code"] = static_cast<Json::UInt>(EC_RESPONSE_NOT_RECEIVED);
    error["message"] = errorCodeToString(EC_RESPONSE_NOT_RECEIVED);
    failure.setError(error);
    handleReply(failure, std::vector<char>());
    _pendingRequests.erase(id); // by key: the owner's callback may have changed the table
}

void Protocol::sendMessage(JsonRpcMessage& message, const std::vector<char>& binary)
{
    _state->handleOutgoingMessage(message, binary);
}

void Protocol::sendErrorPacket(const int& code, const std::string& text, const JsonRpcID& id)
{
    UP_LOG(_platform, LOG_DEBUG, "[Protocol::sendErrorPacket]");
    JsonRpcMessage message;
    message.setType(RPC_ERROR);
    message.setId(id);
    Json::Value error(Json::objectValue);
    error["code"] = static_cast<Json::UInt>(mapErrorCode(code));
    error["message"] = text;
    message.setError(error);
    _state->handleOutgoingMessage(message);
}

void Protocol::sendError(const int& code, const JsonRpcID& id)
{
    const int mapped = mapErrorCode(code);
    sendErrorPacket(mapped, errorCodeToString(mapped), id);
}

int Protocol::mapErrorCodeForPeerVersion(int code, Version peer)
{
    if (code == EC_WIRED_FALLBACK_IN_USE && peer < Version(1, 10))
        return EC_SCREEN_IS_FULL;
    return code;
}

int64_t Protocol::sendTextMessage(const std::string& text)
{
    if (!_packetChannel)
        return 0;
    Packet packet;
    packet.json = text;
    return _packetChannel->send(packet);
}

int64_t Protocol::sendPacket(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    if (!_packetChannel)
        return 0;
    Packet packet;
    packet.json = message.toString();
    packet.binary = binary;
    UP_LOG(_platform, LOG_DEBUG, "[Protocol::sendPacket] Sending message = %s",
           redactMessageForLog(packet.json).c_str());
    return _packetChannel->send(packet);
}

void Protocol::handleReply(const JsonRpcMessage& message, const std::vector<char>&)
{
    const JsonRpcID& id = message.id();
    switch (id.getType()) {
    case ID_INT: UP_LOG(_platform, LOG_DEBUG, "[Protocol::handleReply] is reply type with id = %d", id.asInt()); break;
    case ID_UINT: UP_LOG(_platform, LOG_DEBUG, "[Protocol::handleReply] is reply type with id = %u", id.asUint()); break;
    case ID_INT64:
        UP_LOG(_platform, LOG_DEBUG, "[Protocol::handleReply] is reply type with id = %" PRId64, id.asInt64());
        break;
    case ID_UINT64:
        UP_LOG(_platform, LOG_DEBUG, "[Protocol::handleReply] is reply type with id = %" PRIu64, id.asUint64());
        break;
    case ID_STRING:
        UP_LOG(_platform, LOG_DEBUG, "[Protocol::handleReply] is reply type with id = %s", id.asString().c_str());
        break;
    default: UP_LOG(_platform, LOG_DEBUG, "[Protocol::handleReply] is reply type with id = null"); break;
    }
    auto it = _pendingRequests.find(id);
    if (it == _pendingRequests.end()) {
        UP_LOG(_platform, LOG_DEBUG, "[Protocol::handleReply] request id does not exist");
        return;
    }
    const PendingRequest pending = it->second;
    if (pending.module) {
        UP_LOG(_platform, LOG_DEBUG, "[Protocol::handleReply] is Modules class Reply");
        // Removed before the callback, by key: the module may send (and so insert) from inside it.
        _pendingRequests.erase(it);
        pending.module->handleResponse(pending.method, message, pending.context);
    } else if (pending.method == pn::METHOD_CONNECT) {
        UP_LOG(_platform, LOG_DEBUG, "[Protocol::handleReply] is connect reply  with id");
        _pendingRequests.erase(it);
        handleConnectReply(message, static_cast<int>(pending.context));
    }
}

void Protocol::cancelPendingRequests(Module* module)
{
    for (auto it = _pendingRequests.begin(); it != _pendingRequests.end();) {
        if (it->second.module == module)
            it = _pendingRequests.erase(it);
        else
            ++it;
    }
}

void Protocol::handleErrorPacket(const Json::Value& error, ProtocolError& out)
{
    UP_LOG(_platform, LOG_DEBUG, "[Protocol::handleErrorPacket]");
    out.set = true;
    if (!error.isObject())
        return;
    if (error.isMember("code") && error["code"].isUInt()) {
        out.code = static_cast<int>(error["code"].asUInt());
        UP_LOG(_platform, LOG_DEBUG, "[Protocol::handleErrorPacket]: code =%d", out.code);
    }
    if (error.isMember("message") && error["message"].isString()) {
        out.message = peerErrorText(error["message"].asString());
        UP_LOG(_platform, LOG_DEBUG, "[Protocol::handleErrorPacket]: message =%s", out.message.c_str());
    }
}

void Protocol::disconnect()
{
    if (!_protocolEventListener)
        throw ListenerNotConfiguredError(MT_PROTOCOL, UP_ORIGIN("unifiedprotocol::Protocol::disconnect"));
    try {
        JsonRpcMessage notification;
        notification.setType(RPC_NOTIFICATION);
        notification.setMethod(pn::METHOD_DISCONNECT);
        _state->handleOutgoingMessage(notification);
        UP_LOG(_platform, LOG_DEBUG, "[Protocol::disconnect] :disconnect notification sent");
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_WARNING, "[Protocol::disconnect] %s", e.getDetailedMessage().c_str());
        throw JsonError(MT_PROTOCOL, e.getMessage(), UP_ORIGIN("unifiedprotocol::Protocol::disconnect"));
    }
}

void Protocol::handleDisconnect()
{
    UP_LOG(_platform, LOG_INFO, "[Protocol::handleDisconnect] :disconnect notification received");
    try {
        disconnect();
    } catch (const std::exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[Protocol::disconnect] %s", describe(e).c_str());
    }
    if (!_protocolEventListener) {
        UP_LOG(_platform, LOG_ERROR, "[Protocol::handleDisconnect] :_protocolEventListener not set");
        return;
    }
    resetSession();
    releaseTimer(_keepAliveTimerId);
    _protocolEventListener->disconnectedEvent();
    closeChannel();
}

void Protocol::connectedEvent()
{
    try {
        UP_LOG(_platform, LOG_DEBUG, "[Protocol::connectedEvent]");
        _state->handleChannelEstablished();
        if (_protocolEventListener)
            _protocolEventListener->channelOpenedEvent();
        else
            UP_LOG(_platform, LOG_ERROR, "[Protocol::connectedEvent]: _protocolEventListener not set");
        registerAuthenticationTimer();
    } catch (const std::exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[Protocol::connectedEvent] %s", describe(e).c_str());
    } catch (...) {
        UP_LOG(_platform, LOG_WARNING, "[Protocol::connectedEvent] unknown exception");
    }
}

void Protocol::disconnectedEvent(std::string reason)
{
    try {
        UP_LOG(_platform, LOG_DEBUG, "[Protocol::disconnectedEvent] <<%s>>", reason.c_str());
        if (_keepAliveTimerId > 0) {
            releaseTimer(_keepAliveTimerId);
            UP_LOG(_platform, LOG_DEBUG, "[Protocol::disconnectedEvent] keepalive timer unregistered");
        }
        if (_authenticationTimerId > 0) {
            releaseTimer(_authenticationTimerId);
            UP_LOG(_platform, LOG_DEBUG, "[Protocol::disconnectedEvent] authentication timer unregistered");
        }
        clearChannelListener();
        _state->handleChannelDisconnected();
    } catch (const std::exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[Protocol::disconnectedEvent] %s", describe(e).c_str());
    } catch (...) {
        UP_LOG(_platform, LOG_WARNING, "[Protocol::disconnectedEvent] unknown exception");
    }
    _packetChannel = nullptr;
}

void Protocol::clearChannelListener()
{
    if (_packetChannel && _packetChannel->getEventListener() == this)
        _packetChannel->setEventListener(nullptr);
}

void Protocol::detachChannel()
{
    UP_LOG(_platform, LOG_WARNING, "[Protocol::detachChannel]");
    releaseTimer(_keepAliveTimerId);
    releaseTimer(_resumeSessionTimerId);
    clearChannelListener();
    _packetChannel = nullptr;
    setState(new Completed(this));
}

void Protocol::disconnectChannel()
{
    if (_packetChannel)
        _packetChannel->disconnect();
}

void Protocol::closeChannel()
{
    if (!_packetChannel)
        return;
    _packetChannel->disconnect();
    clearChannelListener();
    _packetChannel = nullptr;
}

void Protocol::closeSession(const std::string& reason)
{
    UP_LOG(_platform, LOG_WARNING, "%s", reason.c_str());
    setState(new Completed(this));
    resetSession();
    if (_protocolEventListener)
        _protocolEventListener->channelClosedEvent();
}

void Protocol::resetSession()
{
    std::map<int, Module*> client;
    std::map<int, Module*> server;
    client.swap(_clientModules);
    server.swap(_serverModules);
    for (auto& entry : client)
        delete entry.second;
    for (auto& entry : server)
        delete entry.second;
    _clientExtensionModules.clear();
    _serverExtensionModules.clear();
    _pendingRequests.clear();
    _negotiatedVersion = Version();
}

void Protocol::setState(State* state)
{
    UP_LOG(_platform, LOG_WARNING, "[Protocol::setState] from \"%s\" => to \"%s\"", _state ? _state->getName() : "NULL",
           state ? state->getName() : "NULL");
    State* old = _state;
    _state = state;
    delete old;
}

} // namespace unifiedprotocol
