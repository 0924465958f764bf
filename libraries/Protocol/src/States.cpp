#include "unifiedprotocol/States.h"

#include "unifiedprotocol/AuthenticationNames.h"
#include "unifiedprotocol/JsonRpcMessage.h"
#include "unifiedprotocol/Platform.h"
#include "unifiedprotocol/Protocol.h"
#include "unifiedprotocol/ProtocolNames.h"

#include <json/value.h>

namespace unifiedprotocol {

namespace {

using authenticationnames::METHOD_NEGOTIATION;
using authenticationnames::METHOD_PERFORM;
using authenticationnames::METHOD_VERIFY;
using protocolnames::METHOD_CONNECT;
using protocolnames::METHOD_DISCONNECT;

bool is(const JsonRpcMessage& message, int type, const char* method)
{
    return message.getType() == type && message.method() == method;
}

const std::vector<char> NO_BINARY;

} // namespace

// ---- IDLE
Idle::Idle(Protocol* protocol) : State(protocol, "IDLE") {}
void Idle::handleIncomingMessage(const JsonRpcMessage&, const std::vector<char>&)
{
    fail("Invalid state: " + _name + " to receive message.");
}
void Idle::handleIncomingMessage(const JsonRpcMessage& message) { handleIncomingMessage(message, NO_BINARY); }
void Idle::handleOutgoingMessage(const JsonRpcMessage&, const std::vector<char>&)
{
    fail("Invalid state: " + _name + " to send message.");
}
void Idle::handleOutgoingMessage(const JsonRpcMessage& message) { handleOutgoingMessage(message, NO_BINARY); }
void Idle::handleChannelEstablished() { _protocol->setState(new ChannelEstablished(_protocol)); }

// ---- CHANNEL_ESTABLISHED
ChannelEstablished::ChannelEstablished(Protocol* protocol) : State(protocol, "CHANNEL_ESTABLISHED") {}
void ChannelEstablished::handleIncomingMessage(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    Protocol* protocol = _protocol;
    if (is(message, RPC_REQUEST, METHOD_NEGOTIATION)) {
        protocol->setState(new AuthenticationNegotiating(protocol));
        passIncoming(protocol, message, binary);
    } else if (message.getType() == RPC_REQUEST) {
        fail("Invalid message: " + message.method() + " received in state " + _name);
    } else {
        fail("Invalid message received in state " + _name);
    }
}
void ChannelEstablished::handleIncomingMessage(const JsonRpcMessage& message)
{
    handleIncomingMessage(message, NO_BINARY);
}
void ChannelEstablished::handleOutgoingMessage(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    Protocol* protocol = _protocol;
    if (is(message, RPC_REQUEST, METHOD_NEGOTIATION)) {
        protocol->setState(new AuthenticationNegotiating(protocol));
        passOutgoing(protocol, message, binary);
    } else if (message.getType() == RPC_REQUEST) {
        fail("Invalid request to send message: " + message.method() + " in state " + _name);
    } else {
        fail("Invalid request to send message in state " + _name);
    }
}
void ChannelEstablished::handleOutgoingMessage(const JsonRpcMessage& message)
{
    handleOutgoingMessage(message, NO_BINARY);
}
void ChannelEstablished::handleChannelEstablished() { fail("Received Channel established in state: " + _name); }

// ---- the authentication states
AuthenticationNegotiating::AuthenticationNegotiating(Protocol* protocol)
    : Authentication(protocol, "AUTHENTICATION_NEGOTIATING")
{
}
bool AuthenticationNegotiating::isExpected(const JsonRpcMessage& message) const
{
    return is(message, RPC_REPLY, METHOD_NEGOTIATION);
}
State* AuthenticationNegotiating::createNextState(const JsonRpcMessage& message) const
{
    const Json::Value& result = message.result();
    const bool nullBox = result.isObject() && result.isMember(authenticationnames::BOX_TYPE) &&
                         result[authenticationnames::BOX_TYPE].isString() &&
                         result[authenticationnames::BOX_TYPE].asString() == "null";
    if (nullBox)
        return new AuthenticationPerformed(_protocol);
    return new AuthenticationNegotiated(_protocol);
}

AuthenticationNegotiated::AuthenticationNegotiated(Protocol* protocol)
    : Authentication(protocol, "AUTHENTICATION_NEGOTIATED")
{
}
bool AuthenticationNegotiated::isExpected(const JsonRpcMessage& message) const
{
    return is(message, RPC_REQUEST, METHOD_PERFORM);
}
State* AuthenticationNegotiated::createNextState(const JsonRpcMessage&) const
{
    return new AuthenticationPerforming(_protocol);
}

AuthenticationPerforming::AuthenticationPerforming(Protocol* protocol)
    : Authentication(protocol, "AUTHENTICATION_PERFORMING")
{
}
bool AuthenticationPerforming::isExpected(const JsonRpcMessage& message) const
{
    return is(message, RPC_REPLY, METHOD_PERFORM);
}
State* AuthenticationPerforming::createNextState(const JsonRpcMessage&) const
{
    return new AuthenticationPerformed(_protocol);
}

AuthenticationPerformed::AuthenticationPerformed(Protocol* protocol)
    : Authentication(protocol, "AUTHENTICATION_PERFORMED")
{
}
bool AuthenticationPerformed::isExpected(const JsonRpcMessage& message) const
{
    return is(message, RPC_REQUEST, METHOD_VERIFY);
}
State* AuthenticationPerformed::createNextState(const JsonRpcMessage&) const
{
    return new AuthenticationVerifying(_protocol);
}

AuthenticationVerifying::AuthenticationVerifying(Protocol* protocol)
    : Authentication(protocol, "AUTHENTICATION_VERIFYING")
{
}
bool AuthenticationVerifying::isExpected(const JsonRpcMessage& message) const
{
    return is(message, RPC_REPLY, METHOD_VERIFY);
}
State* AuthenticationVerifying::createNextState(const JsonRpcMessage&) const
{
    return new AuthenticationVerified(_protocol);
}

AuthenticationVerified::AuthenticationVerified(Protocol* protocol)
    : Authentication(protocol, "AUTHENTICATION_VERIFIED")
{
    protocol->unregisterAuthenticationTimer();
    protocol->registerKeepAliveTimer();
}
bool AuthenticationVerified::isExpected(const JsonRpcMessage& message) const
{
    return is(message, RPC_REQUEST, METHOD_CONNECT);
}
State* AuthenticationVerified::createNextState(const JsonRpcMessage&) const { return new Connecting(_protocol); }

// ---- CONNECTING
Connecting::Connecting(Protocol* protocol) : State(protocol, "CONNECTING") {}
void Connecting::handleIncomingMessage(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    Protocol* protocol = _protocol;
    if (message.method() != METHOD_CONNECT)
        fail("Invalid reply received for message: " + message.method() + " received in state " + _name);
    if (message.getType() == RPC_REPLY)
        protocol->setState(new Connected(protocol));
    else if (message.getType() == RPC_ERROR)
        protocol->setState(new AuthenticationVerified(protocol));
    else
        fail("Invalid message received in state " + _name);
    passIncoming(protocol, message, binary);
}
void Connecting::handleIncomingMessage(const JsonRpcMessage& message) { handleIncomingMessage(message, NO_BINARY); }
void Connecting::handleOutgoingMessage(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    Protocol* protocol = _protocol;
    if (message.method() != METHOD_CONNECT)
        fail("Invalid reply sent for message: " + message.method() + " in state: " + _name);
    if (message.getType() == RPC_REPLY)
        protocol->setState(new Connected(protocol));
    else if (message.getType() == RPC_ERROR)
        protocol->setState(new AuthenticationVerified(protocol));
    else
        fail("Invalid reply sent for message in state: " + _name);
    passOutgoing(protocol, message, binary);
}
void Connecting::handleOutgoingMessage(const JsonRpcMessage& message) { handleOutgoingMessage(message, NO_BINARY); }
void Connecting::handleChannelEstablished() { fail("Channel Established message received in state: " + _name); }

// ---- CONNECTED
Connected::Connected(Protocol* protocol) : State(protocol, "CONNECTED") {}
void Connected::handleIncomingMessage(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    Protocol* protocol = _protocol;
    const int type = message.getType();
    if (type < RPC_REQUEST || type > RPC_ERROR)
        fail("Invalid RPC message received from peer.");
    if (is(message, RPC_REQUEST, METHOD_CONNECT))
        fail("Invalid message connect received in state: " + _name);
    if (is(message, RPC_NOTIFICATION, METHOD_DISCONNECT))
        protocol->setState(new Disconnecting(protocol));
    passIncoming(protocol, message, binary);
}
void Connected::handleIncomingMessage(const JsonRpcMessage& message) { handleIncomingMessage(message, NO_BINARY); }
void Connected::handleOutgoingMessage(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    Protocol* protocol = _protocol;
    const int type = message.getType();
    if (type < RPC_REQUEST || type > RPC_ERROR)
        fail("Invalid RPC message sent to peer.");
    if (is(message, RPC_REQUEST, METHOD_CONNECT))
        fail("Invalid message connect sent in state: " + _name);
    if (is(message, RPC_NOTIFICATION, METHOD_DISCONNECT))
        protocol->setState(new Disconnecting(protocol));
    passOutgoing(protocol, message, binary);
}
void Connected::handleOutgoingMessage(const JsonRpcMessage& message) { handleOutgoingMessage(message, NO_BINARY); }
void Connected::handleChannelEstablished() { fail("Channel Established message received in state: " + _name); }
void Connected::handleChannelDisconnected()
{
    Protocol* protocol = _protocol;
    protocol->resetResumeCounter(); // a fresh allowance of resumes for each loss of a connected session
    protocol->decideOnResume();
}

// ---- DISCONNECTING
Disconnecting::Disconnecting(Protocol* protocol) : State(protocol, "DISCONNECTING") {}
void Disconnecting::handleIncomingMessage(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    Protocol* protocol = _protocol;
    if (!is(message, RPC_NOTIFICATION, METHOD_DISCONNECT))
        fail("Invalid message " + message.method() + " received in state: " + _name);
    protocol->setState(new Disconnected(protocol));
    passIncoming(protocol, message, binary);
}
void Disconnecting::handleIncomingMessage(const JsonRpcMessage& message)
{
    handleIncomingMessage(message, NO_BINARY);
}
void Disconnecting::handleOutgoingMessage(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    Protocol* protocol = _protocol;
    if (!is(message, RPC_NOTIFICATION, METHOD_DISCONNECT))
        fail("Invalid message " + message.method() + " sent in state: " + _name);
    protocol->setState(new Disconnected(protocol));
    passOutgoing(protocol, message, binary);
}
void Disconnecting::handleOutgoingMessage(const JsonRpcMessage& message)
{
    handleOutgoingMessage(message, NO_BINARY);
}
void Disconnecting::handleChannelEstablished() { fail("Received Channel Established event in state: " + _name); }

// ---- DISCONNECTED
Disconnected::Disconnected(Protocol* protocol) : State(protocol, "DISCONNECTED") {}
void Disconnected::handleIncomingMessage(const JsonRpcMessage&, const std::vector<char>&)
{
    fail("Invalid state: " + _name + " to send message.");
}
void Disconnected::handleIncomingMessage(const JsonRpcMessage& message) { handleIncomingMessage(message, NO_BINARY); }
void Disconnected::handleOutgoingMessage(const JsonRpcMessage&, const std::vector<char>&)
{
    fail("Invalid state: " + _name + " to send message.");
}
void Disconnected::handleOutgoingMessage(const JsonRpcMessage& message) { handleOutgoingMessage(message, NO_BINARY); }
void Disconnected::handleChannelEstablished() { fail("Received Channel Established event in state: " + _name); }

// ---- RESUME_SESSION: whatever the old side still receives is dropped without a word.
ResumeSession::ResumeSession(Protocol* protocol) : State(protocol, "RESUME_SESSION") {}
void ResumeSession::handleIncomingMessage(const JsonRpcMessage&, const std::vector<char>&) {}
void ResumeSession::handleIncomingMessage(const JsonRpcMessage&) {}
void ResumeSession::handleOutgoingMessage(const JsonRpcMessage&, const std::vector<char>&)
{
    fail("Invalid state: " + _name + " to send message.");
}
void ResumeSession::handleOutgoingMessage(const JsonRpcMessage& message) { handleOutgoingMessage(message, NO_BINARY); }
void ResumeSession::handleChannelEstablished() { fail("Invalid state: " + _name + " to channel Establish"); }
void ResumeSession::handleChannelDisconnected() { fail("Invalid state: " + _name + " to get channel disconnect"); }
void ResumeSession::handleResumeSession()
{
    Protocol* protocol = _protocol;
    if (protocol->isClient())
        protocol->setState(new Idle(protocol));
    else
        protocol->setState(new Connecting(protocol));
}
void ResumeSession::handleResumeSessionTimeout()
{
    Protocol* protocol = _protocol;
    if (protocol->getPlatform())
        protocol->getPlatform()->log(LOG_WARNING, "[ResumeSession::handleResumeSessionTimeout]");
    protocol->setState(new Completed(protocol));
    protocol->resetSession();
    if (protocol->getProtocolEventListener())
        protocol->getProtocolEventListener()->resumeSessionClosedEvent();
}

// ---- COMPLETED
Completed::Completed(Protocol* protocol) : State(protocol, "COMPLETED") {}
void Completed::handleIncomingMessage(const JsonRpcMessage&, const std::vector<char>&)
{
    fail("Invalid state: " + _name + " to send message.");
}
void Completed::handleIncomingMessage(const JsonRpcMessage& message) { handleIncomingMessage(message, NO_BINARY); }
void Completed::handleOutgoingMessage(const JsonRpcMessage&, const std::vector<char>&)
{
    fail("Invalid state: " + _name + " to send message.");
}
void Completed::handleOutgoingMessage(const JsonRpcMessage& message) { handleOutgoingMessage(message, NO_BINARY); }
void Completed::handleChannelEstablished() { fail("Received Channel Established event in state: " + _name); }
void Completed::handleChannelDisconnected() { fail("Received channel disconnected event in state: " + _name); }

} // namespace unifiedprotocol
