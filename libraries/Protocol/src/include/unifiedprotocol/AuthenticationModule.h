#pragma once

#include "unifiedprotocol/AuthenticationParams.h"
#include "unifiedprotocol/ErrorCodes.h"
#include "unifiedprotocol/JsonRpcID.h"
#include "unifiedprotocol/Module.h"
#include "unifiedprotocol/ProtocolError.h"

#include <json/forwards.h>

#include <memory>
#include <vector>

namespace unifiedprotocol {

// The "authentication" namespace in both roles. Builds and reads the negotiation, perform, verify and
// failed-notification messages; computes nothing (the application's boxes do). The Protocol creates a
// fresh one for every packet channel and owns it. Failures raised while handling peer input are caught
// here: the local listener hears authenticationFailedEvent and the peer a failed notification (5003).
class AuthenticationModule : public Module {
public:
    // A received request (server role) with the id to answer; handed to the listener in shared ownership.
    template <typename Request, typename Reply>
    class IncomingAuthenticationRequest {
    public:
        IncomingAuthenticationRequest(Request request, AuthenticationModule* module, JsonRpcID id)
            : _request(std::move(request)), _module(module), _id(std::move(id)) {}
        const Request& getRequest() const { return _request; }
        AuthenticationModule* getModule() const { return _module; }
        const JsonRpcID& getId() const { return _id; }
        void sendReply(const Reply& reply) { _module->sendAuthReply(*this, reply); }

    private:
        Request _request;
        AuthenticationModule* _module;
        JsonRpcID _id;
    };
    using IncomingAuthNegotiateRequest =
        IncomingAuthenticationRequest<std::vector<AuthenticationType>, AuthNegotiateReplyParam>;
    using IncomingAuthPerformRequest = IncomingAuthenticationRequest<AuthPerformRequestParam, AuthPerformReplyParam>;
    using IncomingAuthVerifyRequest = IncomingAuthenticationRequest<AuthVerifyRequestParam, AuthVerifyReplyParam>;

    class AuthenticationModuleEventListener {
    public:
        virtual void authenticationNegotiateReplyEvent(const AuthNegotiateReplyParam& reply, int context) = 0;
        virtual void authenticationPerformReplyEvent(const AuthPerformReplyParam& reply, int context) = 0;
        virtual void authenticationVerifyReplyEvent(const AuthVerifyReplyParam& reply, int context) = 0;
        virtual void authenticationNegotiateRequestEvent(std::shared_ptr<IncomingAuthNegotiateRequest> request) = 0;
        virtual void authenticationPerformRequestEvent(std::shared_ptr<IncomingAuthPerformRequest> request) = 0;
        virtual void authenticationVerifyRequestEvent(std::shared_ptr<IncomingAuthVerifyRequest> request) = 0;
        virtual void authenticationFailedEvent(const ProtocolError& error) = 0;
        // The exchange broke down on this side: a message of the peer could not be used (the module
        // has sent its failed notification), or the peer's failed notification was unreadable. Not
        // the peer's verdict; by default reported like one.
        virtual void authenticationAbortedEvent(const ProtocolError& error) { authenticationFailedEvent(error); }
        // The module is being destroyed; drop every pointer to it.
        virtual void moduleRemoved() = 0;
        virtual ~AuthenticationModuleEventListener() = default;

        void authenticationNegotiateReplyEvent(const AuthNegotiateReplyParam& reply)
        {
            authenticationNegotiateReplyEvent(reply, 0);
        }
        void authenticationPerformReplyEvent(const AuthPerformReplyParam& reply)
        {
            authenticationPerformReplyEvent(reply, 0);
        }
        void authenticationVerifyReplyEvent(const AuthVerifyReplyParam& reply)
        {
            authenticationVerifyReplyEvent(reply, 0);
        }
        void authenticationFailedEvent() { authenticationFailedEvent(ProtocolError()); }
    };

    AuthenticationModule(Platform* platform, Protocol* protocol);
    ~AuthenticationModule() override;

    void handleResponse(const std::string& method, const JsonRpcMessage& reply, UserData context) override;
    void handleResponse(const std::string& method, const JsonRpcMessage& reply) { handleResponse(method, reply, 0); }
    void handleMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleMessage(const JsonRpcMessage& message) override;

    virtual void setEventListener(AuthenticationModuleEventListener* listener);
    virtual AuthenticationModuleEventListener* getEventListener() const { return _eventListener; }

    // Client role (InvalidOperationError on a server-configured Protocol).
    virtual void authenticationNegotiate(const std::vector<AuthenticationType>& boxTypes, int context);
    virtual void authenticationPerform(const AuthPerformRequestParam& params, int context);
    virtual void authenticationVerify(const AuthVerifyRequestParam& params, int context);
    void authenticationNegotiate(const std::vector<AuthenticationType>& boxTypes) { authenticationNegotiate(boxTypes, 0); }
    void authenticationPerform(const AuthPerformRequestParam& params) { authenticationPerform(params, 0); }
    void authenticationVerify(const AuthVerifyRequestParam& params) { authenticationVerify(params, 0); }

    // Both roles: tells the peer that authentication failed (code mapped for the peer's version).
    virtual void authenticationFailed(ErrorCodes code);
    void authenticationFailed() { authenticationFailed(EC_UNDEFINED_AUTHENTICATION_ERROR); }

    // Server role: answer a request handle.
    virtual void sendAuthReply(IncomingAuthVerifyRequest& request, const AuthVerifyReplyParam& reply);
    virtual void sendAuthReply(IncomingAuthPerformRequest& request, const AuthPerformReplyParam& reply);
    virtual void sendAuthReply(IncomingAuthNegotiateRequest& request, const AuthNegotiateReplyParam& reply);
    virtual void sendAuthenticationFailed(ErrorCodes code) { authenticationFailed(code); }

    AuthenticationType getNegotiatedType() const { return _negotiatedType; }

protected:
    virtual void handleAuthNegotiateRequest(const JsonRpcMessage& message);
    virtual void parseNegotiateReply(const Json::Value& result, AuthNegotiateReplyParam& out);
    virtual void handleAuthNegotiateReply(const JsonRpcMessage& reply, int context);
    virtual void handleAuthPerformRequest(const JsonRpcMessage& message);
    virtual void handleAuthVerifyRequest(const JsonRpcMessage& message);
    virtual void handleAuthPerformReply(const JsonRpcMessage& reply, int context);
    virtual void handleAuthVerifyReply(const JsonRpcMessage& reply, int context);
    virtual void createDcapDcaPerformRequest(const AuthPerformRequestParam& params, Json::Value& out);
    virtual void createPAPerformRequest(const AuthPerformRequestParam& params, Json::Value& out);
    virtual void parsePAPerformReply(const Json::Value& result, AuthPerformReplyParam& out);
    virtual void parseDcapDcaPerformReply(const Json::Value& result, AuthPerformReplyParam& out);
    virtual void parseVerifyReply(const Json::Value& result, AuthVerifyReplyParam& out);
    virtual void parsePAPerformRequest(const Json::Value& params, AuthPerformRequestParam& out);
    virtual void parseDcapDcaPerformRequest(const Json::Value& params, AuthPerformRequestParam& out);
    virtual void parseVerifyRequest(const Json::Value& params, AuthVerifyRequestParam& out);
    virtual void handleAuthenticationFailedNotification(const JsonRpcMessage& message);
    virtual void validateEventListener();

private:
    void raiseFailure();
    void checkClientRole(const char* logLine, const char* method);
    void sendClientRequest(JsonRpcMessage& message, int context, const char* logPrefix);
    void sendServerReply(JsonRpcMessage& message, const char* logPrefix);

    AuthenticationModuleEventListener* _eventListener = nullptr;
    AuthenticationType _negotiatedType = AT_INVALID;
};

} // namespace unifiedprotocol
