#pragma once

#include <string>
#include <vector>

namespace unifiedprotocol {

class JsonRpcMessage;
class Protocol;

// One state of a connection. Decides for every message in either direction whether it is allowed,
// moves the Protocol to the next state and hands the message on. A state that changes the state is
// deleted inside Protocol::setState, so after that call its handler uses only locals.
class State {
public:
    State(Protocol* protocol, std::string name) : _protocol(protocol), _name(std::move(name)) {}
    virtual ~State() = default;
    virtual void handleIncomingMessage(const JsonRpcMessage& message, const std::vector<char>& binary) = 0;
    virtual void handleIncomingMessage(const JsonRpcMessage& message) = 0;
    virtual void handleOutgoingMessage(const JsonRpcMessage& message, const std::vector<char>& binary) = 0;
    virtual void handleOutgoingMessage(const JsonRpcMessage& message) = 0;
    virtual void handleChannelEstablished() = 0;
    // Default: let the Protocol decide whether to resume.
    virtual void handleChannelDisconnected();
    // Defaults: throw.
    virtual void handleResumeSession();
    virtual void handleResumeSessionTimeout();
    // The name, or "No state" when empty.
    virtual const char* getName() const;

protected:
    // Incoming requests and notifications to dispatch, replies and errors to the pending table.
    static void passIncoming(Protocol* protocol, const JsonRpcMessage& message, const std::vector<char>& binary);
    static void passOutgoing(Protocol* protocol, const JsonRpcMessage& message, const std::vector<char>& binary);
    [[noreturn]] void fail(const std::string& text) const;

    Protocol* _protocol;
    std::string _name;
};

// Common base of the six authentication states. Unexpected messages never throw here: the state
// writes a failed notification itself and closes the channel.
class Authentication : public State {
public:
    using State::State;
    void handleIncomingMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleIncomingMessage(const JsonRpcMessage& message) override;
    void handleOutgoingMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleOutgoingMessage(const JsonRpcMessage& message) override;
    void handleChannelEstablished() override;

protected:
    // The message this state waits for, in either direction.
    virtual bool isExpected(const JsonRpcMessage& message) const = 0;
    // The state after the expected message (created, not yet set).
    virtual State* createNextState(const JsonRpcMessage& message) const = 0;

    // "authentication.authenticationFailedNotification" straight to the packet channel.
    void sendAuthenticationFailedNotification();
    void failAuthentication();
    void endAuthentication();

private:
    void handleMessage(const JsonRpcMessage& message, const std::vector<char>& binary, bool incoming);
};

} // namespace unifiedprotocol
