#include "unifiedprotocol/AuthenticationModule.h"

#include "Origin.h"
#include "ProtocolLog.h"
#include "unifiedprotocol/AuthenticationNames.h"
#include "unifiedprotocol/Exceptions.h"
#include "unifiedprotocol/JsonRpcMessage.h"
#include "unifiedprotocol/ModuleType.h"
#include "unifiedprotocol/Platform.h"
#include "unifiedprotocol/Protocol.h"

#include <json/value.h>

#include <stdexcept>

namespace unifiedprotocol {

namespace an = authenticationnames;

namespace {

// A member counts only when present, not null and a string; otherwise the field keeps its default.
void readText(const Json::Value& object, const char* key, std::string& out)
{
    if (object.isObject() && object.isMember(key) && object[key].isString())
        out = object[key].asString();
}

void requireText(const std::string& value, const char* name, Json::Value& out, const char* function)
{
    if (value.empty())
        throw ParameterNotConfiguredError(MT_AUTHENTICATION, name, UP_ORIGIN(function));
    out[name] = value;
}

bool usesCertificate(int type) { return type == AT_DCAP || type == AT_DCA; }
bool carriesProof(int type) { return type == AT_DCAP || type == AT_DCA || type == AT_PA; }

} // namespace

AuthenticationModule::AuthenticationModule(Platform* platform, Protocol* protocol) : Module(platform, protocol) {}

AuthenticationModule::~AuthenticationModule()
{
    if (!_eventListener) {
        UP_LOG(_platform, LOG_ERROR, "~AuthenticationModule:: EventListener not configured");
        return;
    }
    try {
        _eventListener->moduleRemoved();
    } catch (const std::exception& e) {
        UP_LOG(_platform, LOG_ERROR, "Error received in AuthenticationModule deletion: %s", e.what());
    } catch (...) {
        UP_LOG(_platform, LOG_ERROR, "Error received in AuthenticationModule deletion");
    }
}

void AuthenticationModule::setEventListener(AuthenticationModuleEventListener* listener)
{
    _eventListener = listener;
    UP_LOG(_platform, LOG_DEBUG, "[AuthenticationModule::setEventListener]: AuthenticationModule EventListener has set");
}

void AuthenticationModule::validateEventListener()
{
    if (!_eventListener)
        throw ListenerNotConfiguredError(MT_AUTHENTICATION,
                                         UP_ORIGIN("unifiedprotocol::AuthenticationModule::validateEventListener"));
}

void AuthenticationModule::checkClientRole(const char* logLine, const char* method)
{
    if (_protocol->isClient())
        return;
    UP_LOG(_platform, LOG_ERROR, "%s", logLine);
    throw InvalidOperationError(MT_AUTHENTICATION, method, "Protocol is not configured as client.",
                                UP_ORIGIN("unifiedprotocol::AuthenticationModule::checkClientRole"));
}

void AuthenticationModule::sendClientRequest(JsonRpcMessage& message, int context, const char* logPrefix)
{
    try {
        _protocol->sendRequest(message, this, context);
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_WARNING, "%s %s", logPrefix, e.getMessage().c_str());
        throw JsonError(MT_AUTHENTICATION, e.getMessage(), UP_ORIGIN("unifiedprotocol::AuthenticationModule"));
    }
}

void AuthenticationModule::sendServerReply(JsonRpcMessage& message, const char* logPrefix)
{
    try {
        _protocol->sendMessage(message);
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_WARNING, "%s %s", logPrefix, e.getMessage().c_str());
        throw JsonError(MT_AUTHENTICATION, e.getMessage(), UP_ORIGIN("unifiedprotocol::AuthenticationModule::sendAuthReply"));
    }
}

// ---- client role

void AuthenticationModule::authenticationNegotiate(const std::vector<AuthenticationType>& boxTypes, int context)
{
    checkClientRole("[AuthenticationModule::authenticationNegotiate]: Protocol Server trying to issue authentication "
                    "Negotiation Request.",
                    an::METHOD_NEGOTIATION);
    validateEventListener();
    UP_LOG(_platform, LOG_DEBUG, "[AuthenticationModule::authenticationNegotiate] In function");
    JsonRpcMessage request;
    request.setType(RPC_REQUEST);
    request.setMethod(an::METHOD_NEGOTIATION);
    if (boxTypes.empty() || boxTypes.size() > 4) {
        UP_LOG(_platform, LOG_WARNING, "[AuthenticationModule::authenticationNegotiate] boxTypes is empty/oversized");
        throw InvalidParameterError(MT_AUTHENTICATION, an::BOX_TYPES, "null",
                                    UP_ORIGIN("unifiedprotocol::AuthenticationModule::authenticationNegotiate"));
    }
    Json::Value types(Json::arrayValue);
    for (AuthenticationType type : boxTypes)
        types.append(authenticationTypeToString(type));
    Json::Value params(Json::objectValue);
    params[an::BOX_TYPES] = types;
    request.setParams(params);
    sendClientRequest(request, context, "[AuthenticationModule::authenticationNegotiate]");
}

void AuthenticationModule::authenticationPerform(const AuthPerformRequestParam& params, int context)
{
    checkClientRole("[AuthenticationModule::authenticationPerform]: Protocol Server trying to issue authentication "
                    "Perform Request.",
                    an::METHOD_PERFORM);
    validateEventListener();
    UP_LOG(_platform, LOG_DEBUG, "[AuthenticationModule::authenticationPerform] In function");
    JsonRpcMessage request;
    request.setType(RPC_REQUEST);
    request.setMethod(an::METHOD_PERFORM);
    Json::Value json(Json::objectValue);
    if (usesCertificate(_negotiatedType))
        createDcapDcaPerformRequest(params, json);
    else if (_negotiatedType == AT_PA)
        createPAPerformRequest(params, json);
    else
        throw InvalidOperationError(MT_AUTHENTICATION, an::METHOD_PERFORM,
                                    UP_ORIGIN("unifiedprotocol::AuthenticationModule::authenticationPerform"));
    request.setParams(json);
    sendClientRequest(request, context, "[AuthenticationModule::authenticationPerform]");
}

void AuthenticationModule::createDcapDcaPerformRequest(const AuthPerformRequestParam& params, Json::Value& out)
{
    const char* function = "unifiedprotocol::AuthenticationModule::createDcapDcaPerformRequest";
    requireText(params.clientChallenge, an::CLIENT_CHALLENGE, out, function);
    requireText(params.clientCertificate, an::CLIENT_CERTIFICATE, out, function);
    requireText(params.clientSignature, an::CLIENT_SIGNATURE, out, function);
    requireText(params.messageAuth, an::MESSAGE_AUTH, out, function);
}

void AuthenticationModule::createPAPerformRequest(const AuthPerformRequestParam& params, Json::Value& out)
{
    const char* function = "unifiedprotocol::AuthenticationModule::createPAPerformRequest";
    requireText(params.clientChallenge, an::CLIENT_CHALLENGE, out, function);
    requireText(params.messageAuth, an::MESSAGE_AUTH, out, function);
}

void AuthenticationModule::authenticationVerify(const AuthVerifyRequestParam& params, int context)
{
    checkClientRole("[AuthenticationModule::authenticationVerify]: Protocol Server trying to issue authentication "
                    "Verify Request.",
                    an::METHOD_VERIFY);
    validateEventListener();
    UP_LOG(_platform, LOG_DEBUG, "[AuthenticationModule::authenticationVerify] In function");
    if (_negotiatedType < AT_DCAP || _negotiatedType > AT_NULL)
        throw InvalidOperationError(MT_AUTHENTICATION, an::METHOD_VERIFY,
                                    UP_ORIGIN("unifiedprotocol::AuthenticationModule::authenticationVerify"));
    JsonRpcMessage request;
    request.setType(RPC_REQUEST);
    request.setMethod(an::METHOD_VERIFY);
    Json::Value json(Json::objectValue);
    if (carriesProof(_negotiatedType))
        requireText(params.clientAuthVerify, an::CLIENT_AUTH_VERIFY, json,
                    "unifiedprotocol::AuthenticationModule::authenticationVerify");
    json[an::TYPE] = an::TYPE_DONE;
    request.setParams(json);
    sendClientRequest(request, context, "[AuthenticationModule::authenticationVerify]");
}

void AuthenticationModule::authenticationFailed(ErrorCodes code)
{
    UP_LOG(_platform, LOG_DEBUG, "[AuthenticationModule::authenticationFailed] In function");
    const int mapped = _protocol->mapErrorCode(code);
    Json::Value params(Json::objectValue);
    params[an::CODE] = mapped;
    params[an::MESSAGE] = errorCodeToString(mapped);
    JsonRpcMessage notification;
    notification.setType(RPC_NOTIFICATION);
    notification.setMethod(an::METHOD_FAILED_NOTIFICATION);
    notification.setParams(params);
    try {
        _protocol->sendMessage(notification);
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_WARNING, "[AuthenticationModule::authenticationFailed] %s", e.getMessage().c_str());
        throw JsonError(MT_AUTHENTICATION, e.getMessage(),
                        UP_ORIGIN("unifiedprotocol::AuthenticationModule::authenticationFailed"));
    }
}

// Local failure event (5003) and the failed notification to the peer. Never throws: it runs on the
// paths that handle peer input, where a refusal of the state is only worth a log line.
void AuthenticationModule::raiseFailure()
{
    if (_eventListener) {
        ProtocolError record;
        record.set = true;
        record.code = EC_UNDEFINED_AUTHENTICATION_ERROR;
        record.message = errorCodeToString(EC_UNDEFINED_AUTHENTICATION_ERROR);
        _eventListener->authenticationAbortedEvent(record);
    } else {
        UP_LOG(_platform, LOG_ERROR, "[AuthenticationModule::handleAuthenticationFailedNotification]: _eventListener not set");
    }
    try {
        authenticationFailed(EC_UNDEFINED_AUTHENTICATION_ERROR);
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[AuthenticationModule::authenticationFailed] %s", e.getDetailedMessage().c_str());
    } catch (const std::exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[AuthenticationModule::authenticationFailed] std::exception: %s", e.what());
    }
}

// ---- replies (client role)

void AuthenticationModule::handleResponse(const std::string& method, const JsonRpcMessage& reply, UserData userData)
{
    // This module's requests carry the int contexts of its own listener interface.
    const int context = static_cast<int>(userData);
    if (reply.getType() == RPC_ERROR) {
        UP_LOG(_platform, LOG_DEBUG, "[AuthenticationModule::handleResponse]: no such case valid");
        return;
    }
    try {
        if (method == an::METHOD_NEGOTIATION)
            handleAuthNegotiateReply(reply, context);
        else if (method == an::METHOD_PERFORM)
            handleAuthPerformReply(reply, context);
        else if (method == an::METHOD_VERIFY)
            handleAuthVerifyReply(reply, context);
    } catch (const std::exception& e) {
        UP_LOG(_platform, LOG_ERROR, "[AuthenticationModule: handleResponse]: error in response parsing = %s", e.what());
        raiseFailure();
    }
}

void AuthenticationModule::handleAuthNegotiateReply(const JsonRpcMessage& reply, int context)
{
    UP_LOG(_platform, LOG_DEBUG, "[AuthenticationModule::handleAuthNegotiateReply]: In function");
    const Json::Value& result = reply.result();
    if (!result.isObject() || !result.isMember(an::BOX_TYPE) || !result[an::BOX_TYPE].isString()) {
        UP_LOG(_platform, LOG_ERROR, "[AuthenticationModule::handleAuthNegotiateReply]: Invalid boxTypes ");
        raiseFailure();
        return;
    }
    const std::string text = result[an::BOX_TYPE].asString();
    const int type = stringToAuthenticationType(text);
    // An unknown text would read as "null": an unauthenticated session the peer never chose.
    if (authenticationTypeToString(type) != text) {
        UP_LOG(_platform, LOG_ERROR, "[AuthenticationModule::handleAuthNegotiateReply]: Invalid boxTypes ");
        raiseFailure();
        return;
    }
    UP_LOG(_platform, LOG_DEBUG, "[AuthenticationModule::handleAuthNegotiateReply]: %s", text.c_str());
    AuthNegotiateReplyParam record;
    record.boxType = type;
    parseNegotiateReply(result, record);
    if (record.boxType != AT_NULL && record.serverChallenge.empty()) {
        UP_LOG(_platform, LOG_ERROR, "[AuthenticationModule::handleAuthNegotiateReply]: Invalid reply received");
        raiseFailure();
        return;
    }
    _negotiatedType = static_cast<AuthenticationType>(record.boxType);
    if (!_eventListener) {
        UP_LOG(_platform, LOG_ERROR, "[AuthenticationModule::handleAuthNegotiateReply]: _eventListener not set");
        authenticationFailed(EC_UNDEFINED_AUTHENTICATION_ERROR);
        return;
    }
    _eventListener->authenticationNegotiateReplyEvent(record, context);
}

void AuthenticationModule::parseNegotiateReply(const Json::Value& result, AuthNegotiateReplyParam& out)
{
    switch (out.boxType) {
    case AT_DCAP:
    case AT_DCA:
        readText(result, an::SERVER_CHALLENGE, out.serverChallenge);
        readText(result, an::MESSAGE_AUTH, out.messageAuth);
        break;
    case AT_PA:
        readText(result, an::SERVER_CHALLENGE, out.serverChallenge);
        readText(result, an::MESSAGE_AUTH, out.messageAuth);
        if (result.isMember(an::PIN_TYPE) && result[an::PIN_TYPE].isString())
            out.pinType = stringToPinType(result[an::PIN_TYPE].asString());
        if (result.isMember(an::PIN_LENGTH) && result[an::PIN_LENGTH].isInt()) {
            // A count of digits for the user to type: one that does not fit is refused, not cut.
            const int length = result[an::PIN_LENGTH].asInt();
            if (length < 0 || length > 255)
                throw std::out_of_range("pinLength outside 0 .. 255");
            out.pinLength = static_cast<uint8_t>(length);
        }
        break;
    case AT_NULL: break;
    default: UP_LOG(_platform, LOG_WARNING, "[AuthenticationModule::parseNegotiateReply]: Invalid box type"); break;
    }
}

void AuthenticationModule::handleAuthPerformReply(const JsonRpcMessage& reply, int context)
{
    UP_LOG(_platform, LOG_DEBUG, "[AuthenticationModule::handleAuthPerformReply]: In function");
    AuthPerformReplyParam record;
    if (usesCertificate(_negotiatedType))
        parseDcapDcaPerformReply(reply.result(), record);
    else if (_negotiatedType == AT_PA)
        parsePAPerformReply(reply.result(), record);
    else
        UP_LOG(_platform, LOG_WARNING, "[AuthenticationModule::handleAuthPerformReply]: Invalis box type");
    if (!_eventListener) {
        UP_LOG(_platform, LOG_ERROR, "[AuthenticationModule::handleAuthPerformReply]: _eventListener not set");
        authenticationFailed(EC_UNDEFINED_AUTHENTICATION_ERROR);
        return;
    }
    _eventListener->authenticationPerformReplyEvent(record, context);
}

void AuthenticationModule::parsePAPerformReply(const Json::Value& result, AuthPerformReplyParam& out)
{
    readText(result, an::MESSAGE_AUTH, out.messageAuth);
}

void AuthenticationModule::parseDcapDcaPerformReply(const Json::Value& result, AuthPerformReplyParam& out)
{
    readText(result, an::SERVER_SIGNATURE, out.serverSignature);
    readText(result, an::SERVER_CERTIFICATE, out.serverCertificate);
    readText(result, an::MESSAGE_AUTH, out.messageAuth);
}

void AuthenticationModule::handleAuthVerifyReply(const JsonRpcMessage& reply, int context)
{
    UP_LOG(_platform, LOG_DEBUG, "[AuthenticationModule::handleAuthVerifyReply]: In function");
    AuthVerifyReplyParam record;
    const Json::Value& result = reply.result();
    if (carriesProof(_negotiatedType))
        parseVerifyReply(result, record);
    std::string type;
    readText(result, an::TYPE, type);
    if (type != an::TYPE_DONE) {
        raiseFailure();
        return;
    }
    if (!_eventListener) {
        UP_LOG(_platform, LOG_ERROR, "[AuthenticationModule::handleAuthVerifyReply]: _eventListener not set");
        authenticationFailed(EC_UNDEFINED_AUTHENTICATION_ERROR);
        return;
    }
    _eventListener->authenticationVerifyReplyEvent(record, context);
}

void AuthenticationModule::parseVerifyReply(const Json::Value& result, AuthVerifyReplyParam& out)
{
    readText(result, an::SERVER_AUTH_VERIFY, out.serverAuthVerify);
}

// ---- requests and notifications from the peer

void AuthenticationModule::handleMessage(const JsonRpcMessage& message)
{
    handleMessage(message, std::vector<char>());
}

void AuthenticationModule::handleMessage(const JsonRpcMessage& message, const std::vector<char>&)
{
    try {
        if (_protocol->isClient() && message.getType() == RPC_REQUEST) {
            UP_LOG(_platform, LOG_DEBUG,
                   "[AuthenticationModule: handleMessage]: Protocol is not configured as server hence can not serve "
                   "request.");
            raiseFailure();
            return;
        }
        if (message.getType() == RPC_REQUEST) {
            if (message.method() == an::METHOD_NEGOTIATION)
                handleAuthNegotiateRequest(message);
            else if (message.method() == an::METHOD_PERFORM)
                handleAuthPerformRequest(message);
            else if (message.method() == an::METHOD_VERIFY)
                handleAuthVerifyRequest(message);
        } else if (message.getType() == RPC_NOTIFICATION) {
            if (message.method() == an::METHOD_FAILED_NOTIFICATION)
                handleAuthenticationFailedNotification(message);
        } else {
            UP_LOG(_platform, LOG_INFO, "[AuthenticationModule: handleMessage]: Invalid Message type Received");
        }
    } catch (const std::exception& e) {
        UP_LOG(_platform, LOG_ERROR, "[AuthenticationModule: handleMessage]: error in request parsing = %s", e.what());
        raiseFailure();
    }
}

void AuthenticationModule::handleAuthenticationFailedNotification(const JsonRpcMessage& message)
{
    UP_LOG(_platform, LOG_DEBUG, "[AuthenticationModule::handleAuthenticationFailedNotification]: In function");
    ProtocolError record;
    record.set = true;
    record.code = EC_UNDEFINED_AUTHENTICATION_ERROR;
    record.message = errorCodeToString(EC_UNDEFINED_AUTHENTICATION_ERROR);
    const Json::Value& params = message.params();
    // Only a readable code is the peer's verdict; anything else says that the exchange broke down.
    bool verdict = false;
    if (params.isObject()) {
        if (params.isMember(an::CODE)) {
            if (params[an::CODE].isInt()) {
                record.code = params[an::CODE].asInt();
                verdict = true;
            } else {
                UP_LOG(_platform, LOG_INFO,
                       "[AuthenticationModule: handleAuthenticationFailedNotification]: invalid error code received");
            }
        }
        if (params.isMember(an::MESSAGE)) {
            if (params[an::MESSAGE].isString())
                record.message = params[an::MESSAGE].asString();
            else
                UP_LOG(_platform, LOG_INFO,
                       "[AuthenticationModule: handleAuthenticationFailedNotification]: invalid message received");
        }
    }
    if (!_eventListener) {
        UP_LOG(_platform, LOG_ERROR,
               "[AuthenticationModule::handleAuthenticationFailedNotification]: _eventListener not set");
        return;
    }
    if (verdict)
        _eventListener->authenticationFailedEvent(record);
    else
        _eventListener->authenticationAbortedEvent(record);
}

void AuthenticationModule::handleAuthNegotiateRequest(const JsonRpcMessage& message)
{
    UP_LOG(_platform, LOG_DEBUG, "[AuthenticationModule::handleAuthNegotiateRequest]: In function");
    const Json::Value& params = message.params();
    if (!params.isObject() || !params.isMember(an::BOX_TYPES) || !params[an::BOX_TYPES].isArray()) {
        UP_LOG(_platform, LOG_ERROR, "[AuthenticationModule::handleAuthNegotiateRequest]: Invalid boxTypes ");
        raiseFailure();
        return;
    }
    std::vector<AuthenticationType> types;
    for (const auto& element : params[an::BOX_TYPES]) {
        if (!element.isString()) {
            UP_LOG(_platform, LOG_ERROR,
                   "[AuthenticationModule::handleAuthNegotiateRequest]: Invalid boxTypes : should be string type ");
            raiseFailure();
            return;
        }
        types.push_back(static_cast<AuthenticationType>(stringToAuthenticationType(element.asString())));
    }
    if (!_eventListener) {
        UP_LOG(_platform, LOG_ERROR, "[AuthenticationModule::handleAuthNegotiateRequest]: _eventListener not set");
        authenticationFailed(EC_UNDEFINED_AUTHENTICATION_ERROR);
        return;
    }
    _eventListener->authenticationNegotiateRequestEvent(
        std::make_shared<IncomingAuthNegotiateRequest>(std::move(types), this, message.id()));
}

void AuthenticationModule::handleAuthPerformRequest(const JsonRpcMessage& message)
{
    UP_LOG(_platform, LOG_DEBUG, "[AuthenticationModule::handleAuthPerformRequest]: In function");
    AuthPerformRequestParam record;
    if (usesCertificate(_negotiatedType))
        parseDcapDcaPerformRequest(message.params(), record);
    else if (_negotiatedType == AT_PA)
        parsePAPerformRequest(message.params(), record);
    else
        UP_LOG(_platform, LOG_WARNING, "[AuthenticationModule::handleAuthPerformRequest]: Invalid box type");
    if (!_eventListener) {
        UP_LOG(_platform, LOG_ERROR, "[AuthenticationModule::handleAuthPerformRequest]: _eventListener not set");
        authenticationFailed(EC_UNDEFINED_AUTHENTICATION_ERROR);
        return;
    }
    _eventListener->authenticationPerformRequestEvent(
        std::make_shared<IncomingAuthPerformRequest>(std::move(record), this, message.id()));
}

void AuthenticationModule::parsePAPerformRequest(const Json::Value& params, AuthPerformRequestParam& out)
{
    readText(params, an::CLIENT_CHALLENGE, out.clientChallenge);
    readText(params, an::MESSAGE_AUTH, out.messageAuth);
}

void AuthenticationModule::parseDcapDcaPerformRequest(const Json::Value& params, AuthPerformRequestParam& out)
{
    readText(params, an::CLIENT_CERTIFICATE, out.clientCertificate);
    readText(params, an::CLIENT_CHALLENGE, out.clientChallenge);
    readText(params, an::CLIENT_SIGNATURE, out.clientSignature);
    readText(params, an::MESSAGE_AUTH, out.messageAuth);
}

void AuthenticationModule::handleAuthVerifyRequest(const JsonRpcMessage& message)
{
    UP_LOG(_platform, LOG_DEBUG, "[AuthenticationModule::handleAuthVerifyRequest]: In function");
    AuthVerifyRequestParam record;
    if (carriesProof(_negotiatedType))
        parseVerifyRequest(message.params(), record);
    if (!_eventListener) {
        UP_LOG(_platform, LOG_ERROR, "[AuthenticationModule::handleAuthVerifyRequest]: _eventListener not set");
        authenticationFailed(EC_UNDEFINED_AUTHENTICATION_ERROR);
        return;
    }
    _eventListener->authenticationVerifyRequestEvent(
        std::make_shared<IncomingAuthVerifyRequest>(std::move(record), this, message.id()));
}

void AuthenticationModule::parseVerifyRequest(const Json::Value& params, AuthVerifyRequestParam& out)
{
    readText(params, an::CLIENT_AUTH_VERIFY, out.clientAuthVerify);
}

// ---- server replies

void AuthenticationModule::sendAuthReply(IncomingAuthNegotiateRequest& request, const AuthNegotiateReplyParam& reply)
{
    validateEventListener();
    const char* function = "unifiedprotocol::AuthenticationModule::sendAuthReply";
    JsonRpcMessage message;
    message.setType(RPC_REPLY);
    message.setId(request.getId());
    message.setMethod(an::METHOD_NEGOTIATION);
    _negotiatedType = static_cast<AuthenticationType>(reply.boxType);
    Json::Value result(Json::objectValue);
    result[an::BOX_TYPE] = authenticationTypeToString(reply.boxType);
    if (usesCertificate(reply.boxType)) {
        requireText(reply.serverChallenge, an::SERVER_CHALLENGE, result, function);
        requireText(reply.messageAuth, an::MESSAGE_AUTH, result, function);
    } else if (reply.boxType == AT_PA) {
        requireText(reply.serverChallenge, an::SERVER_CHALLENGE, result, function);
        result[an::PIN_TYPE] = reply.pinType == PIN_NONE ? pinTypeToString(PIN_NUMERIC) : pinTypeToString(reply.pinType);
        result[an::PIN_LENGTH] = reply.pinLength == 0 ? 4 : static_cast<int>(reply.pinLength);
    } else if (reply.boxType != AT_NULL) {
        throw InvalidOperationError(MT_AUTHENTICATION, an::METHOD_NEGOTIATION, UP_ORIGIN(function));
    }
    message.setResult(result);
    sendServerReply(message, "[AuthenticationModule::sendAuthReply]");
}

void AuthenticationModule::sendAuthReply(IncomingAuthPerformRequest& request, const AuthPerformReplyParam& reply)
{
    validateEventListener();
    const char* function = "unifiedprotocol::AuthenticationModule::sendAuthReply";
    UP_LOG(_platform, LOG_DEBUG, "[AuthenticationModule::sendAuthReply] : IncomingAuthPerformRequest reply");
    JsonRpcMessage message;
    message.setType(RPC_REPLY);
    message.setId(request.getId());
    message.setMethod(an::METHOD_PERFORM);
    Json::Value result(Json::objectValue);
    if (_negotiatedType == AT_PA) {
        requireText(reply.messageAuth, an::MESSAGE_AUTH, result, function);
    } else if (usesCertificate(_negotiatedType)) {
        requireText(reply.serverSignature, an::SERVER_SIGNATURE, result, function);
        requireText(reply.serverCertificate, an::SERVER_CERTIFICATE, result, function);
        requireText(reply.messageAuth, an::MESSAGE_AUTH, result, function);
    } else {
        throw InvalidOperationError(MT_AUTHENTICATION, an::METHOD_PERFORM, UP_ORIGIN(function));
    }
    message.setResult(result);
    sendServerReply(message, "[AuthenticationModule::sendAuthReply]");
}

void AuthenticationModule::sendAuthReply(IncomingAuthVerifyRequest& request, const AuthVerifyReplyParam& reply)
{
    validateEventListener();
    const char* function = "unifiedprotocol::AuthenticationModule::sendAuthReply";
    JsonRpcMessage message;
    message.setType(RPC_REPLY);
    message.setId(request.getId());
    message.setMethod(an::METHOD_VERIFY);
    if (_negotiatedType < AT_DCAP || _negotiatedType > AT_NULL)
        throw InvalidOperationError(MT_AUTHENTICATION, an::METHOD_VERIFY, UP_ORIGIN(function));
    Json::Value result(Json::objectValue);
    if (carriesProof(_negotiatedType))
        requireText(reply.serverAuthVerify, an::SERVER_AUTH_VERIFY, result, function);
    result[an::TYPE] = an::TYPE_DONE;
    message.setResult(result);
    sendServerReply(message, "[AuthenticationModule::sendAuthReply]");
}

} // namespace unifiedprotocol
