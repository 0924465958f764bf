#include "unifiedprotocol/State.h"

#include "Origin.h"
#include "unifiedprotocol/AuthenticationNames.h"
#include "unifiedprotocol/Exceptions.h"
#include "unifiedprotocol/JsonRpcMessage.h"
#include "unifiedprotocol/Protocol.h"

namespace unifiedprotocol {

void State::handleChannelDisconnected()
{
    if (_protocol)
        _protocol->decideOnResume();
}

void State::handleResumeSession() { fail("Resume Session received in wrong state: " + std::string(getName())); }

void State::handleResumeSessionTimeout()
{
    fail("Resume Session Timeout received in state: " + std::string(getName()));
}

const char* State::getName() const { return _name.empty() ? "No state" : _name.c_str(); }

void State::passIncoming(Protocol* protocol, const JsonRpcMessage& message, const std::vector<char>& binary)
{
    if (message.getType() == RPC_REQUEST || message.getType() == RPC_NOTIFICATION)
        protocol->dispatchMessage(message, binary);
    else
        protocol->handleReply(message, binary);
}

void State::passOutgoing(Protocol* protocol, const JsonRpcMessage& message, const std::vector<char>& binary)
{
    protocol->sendPacket(message, binary);
}

void State::fail(const std::string& text) const { throw Exception(text, UP_ORIGIN("unifiedprotocol::State")); }

void Authentication::handleIncomingMessage(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    handleMessage(message, binary, true);
}

void Authentication::handleIncomingMessage(const JsonRpcMessage& message)
{
    handleMessage(message, std::vector<char>(), true);
}

void Authentication::handleOutgoingMessage(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    handleMessage(message, binary, false);
}

void Authentication::handleOutgoingMessage(const JsonRpcMessage& message)
{
    handleMessage(message, std::vector<char>(), false);
}

void Authentication::handleChannelEstablished()
{
    fail("Channel Established message received in state: " + std::string(getName()));
}

void Authentication::handleMessage(const JsonRpcMessage& message, const std::vector<char>& binary, bool incoming)
{
    Protocol* protocol = _protocol; // this object is gone once the state changes
    if (isExpected(message)) {
        protocol->setState(createNextState(message));
        incoming ? passIncoming(protocol, message, binary) : passOutgoing(protocol, message, binary);
    } else if (message.getType() == RPC_NOTIFICATION &&
               message.method() == authenticationnames::METHOD_FAILED_NOTIFICATION) {
        incoming ? passIncoming(protocol, message, binary) : passOutgoing(protocol, message, binary);
        endAuthentication();
    } else {
        failAuthentication();
    }
}

void Authentication::sendAuthenticationFailedNotification()
{
    JsonRpcMessage notification;
    notification.setType(RPC_NOTIFICATION);
    notification.setMethod(authenticationnames::METHOD_FAILED_NOTIFICATION);
    _protocol->sendPacket(notification, std::vector<char>());
}

void Authentication::failAuthentication()
{
    Protocol* protocol = _protocol;
    sendAuthenticationFailedNotification();
    protocol->disconnectChannel();
}

void Authentication::endAuthentication() { _protocol->disconnectChannel(); }

} // namespace unifiedprotocol
