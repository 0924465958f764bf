#pragma once

// The fourteen connection states, one class each. The engine tests the class of the current state
// (keep-alive runs only in Connected; the authentication timeout may change only in Idle).

#include "unifiedprotocol/State.h"

namespace unifiedprotocol {

// A new Protocol: waits for the channel.
class Idle : public State {
public:
    explicit Idle(Protocol* protocol);
    void handleIncomingMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleIncomingMessage(const JsonRpcMessage& message) override;
    void handleOutgoingMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleOutgoingMessage(const JsonRpcMessage& message) override;
    void handleChannelEstablished() override;
};

// Channel up: only the negotiation request may pass, in either direction.
class ChannelEstablished : public State {
public:
    explicit ChannelEstablished(Protocol* protocol);
    void handleIncomingMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleIncomingMessage(const JsonRpcMessage& message) override;
    void handleOutgoingMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleOutgoingMessage(const JsonRpcMessage& message) override;
    void handleChannelEstablished() override;
};

// "protocol.connect" sent or received: waits for its reply or error.
class Connecting : public State {
public:
    explicit Connecting(Protocol* protocol);
    void handleIncomingMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleIncomingMessage(const JsonRpcMessage& message) override;
    void handleOutgoingMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleOutgoingMessage(const JsonRpcMessage& message) override;
    void handleChannelEstablished() override;
};

// The session runs; keep-alive is checked only here. A lost channel may be resumed once.
class Connected : public State {
public:
    explicit Connected(Protocol* protocol);
    void handleIncomingMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleIncomingMessage(const JsonRpcMessage& message) override;
    void handleOutgoingMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleOutgoingMessage(const JsonRpcMessage& message) override;
    void handleChannelEstablished() override;
    void handleChannelDisconnected() override;
};

// One "protocol.disconnect" passed; waits for the other.
class Disconnecting : public State {
public:
    explicit Disconnecting(Protocol* protocol);
    void handleIncomingMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleIncomingMessage(const JsonRpcMessage& message) override;
    void handleOutgoingMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleOutgoingMessage(const JsonRpcMessage& message) override;
    void handleChannelEstablished() override;
};

// Both "protocol.disconnect" notifications passed; nothing more moves.
class Disconnected : public State {
public:
    explicit Disconnected(Protocol* protocol);
    void handleIncomingMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleIncomingMessage(const JsonRpcMessage& message) override;
    void handleOutgoingMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleOutgoingMessage(const JsonRpcMessage& message) override;
    void handleChannelEstablished() override;
};

// The channel was lost; drops what the old side still receives and waits for resumeSession
// or the resume-session timer.
class ResumeSession : public State {
public:
    explicit ResumeSession(Protocol* protocol);
    void handleIncomingMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleIncomingMessage(const JsonRpcMessage& message) override;
    void handleOutgoingMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleOutgoingMessage(const JsonRpcMessage& message) override;
    void handleChannelEstablished() override;
    void handleChannelDisconnected() override;
    void handleResumeSession() override;
    void handleResumeSessionTimeout() override;
};

// The session ended (not resumable, timed out, or its channel handed over).
class Completed : public State {
public:
    explicit Completed(Protocol* protocol);
    void handleIncomingMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleIncomingMessage(const JsonRpcMessage& message) override;
    void handleOutgoingMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleOutgoingMessage(const JsonRpcMessage& message) override;
    void handleChannelEstablished() override;
    void handleChannelDisconnected() override;
};

// The negotiation request passed; its reply leads on (box type "null" skips perform).
class AuthenticationNegotiating : public Authentication {
public:
    explicit AuthenticationNegotiating(Protocol* protocol);

protected:
    bool isExpected(const JsonRpcMessage& message) const override;
    State* createNextState(const JsonRpcMessage& message) const override;
};

// Waits for the perform request.
class AuthenticationNegotiated : public Authentication {
public:
    explicit AuthenticationNegotiated(Protocol* protocol);

protected:
    bool isExpected(const JsonRpcMessage& message) const override;
    State* createNextState(const JsonRpcMessage& message) const override;
};

// Waits for the perform reply.
class AuthenticationPerforming : public Authentication {
public:
    explicit AuthenticationPerforming(Protocol* protocol);

protected:
    bool isExpected(const JsonRpcMessage& message) const override;
    State* createNextState(const JsonRpcMessage& message) const override;
};

// Waits for the verify request.
class AuthenticationPerformed : public Authentication {
public:
    explicit AuthenticationPerformed(Protocol* protocol);

protected:
    bool isExpected(const JsonRpcMessage& message) const override;
    State* createNextState(const JsonRpcMessage& message) const override;
};

// Waits for the verify reply.
class AuthenticationVerifying : public Authentication {
public:
    explicit AuthenticationVerifying(Protocol* protocol);

protected:
    bool isExpected(const JsonRpcMessage& message) const override;
    State* createNextState(const JsonRpcMessage& message) const override;
};

// Entering this state (from AuthenticationVerifying or, after an error reply to "protocol.connect",
// from Connecting) stops the authentication timer and starts the keep-alive timer: the constructor
// does both, just before Protocol::setState logs the change.
class AuthenticationVerified : public Authentication {
public:
    explicit AuthenticationVerified(Protocol* protocol);

protected:
    bool isExpected(const JsonRpcMessage& message) const override;
    State* createNextState(const JsonRpcMessage& message) const override;
};

} // namespace unifiedprotocol
