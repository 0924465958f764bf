#include "upserver/UPProtocolHandler.h"

#include <lol/lol.h>

using namespace unifiedprotocol;

UPProtocolHandler::UPProtocolHandler(Protocol* protocol) : m_protocol(protocol)
{
    m_protocol->setProtocolEventListener(this);
}

UPProtocolHandler::~UPProtocolHandler()
{
    if (m_protocol && m_protocol->getProtocolEventListener() == this)
        m_protocol->setProtocolEventListener(nullptr);
}

void UPProtocolHandler::channelOpenedEvent()
{
    LOL_DEBUG << "[UPProtocolHandler::channelOpenedEvent] ";
    emit sgChannelOpened();
}

void UPProtocolHandler::channelClosedEvent()
{
    LOL_DEBUG << "[UPProtocolHandler::channelClosedEvent] ";
    emit sgChannelClosed();
}

void UPProtocolHandler::resumeSessionStartedEvent(PacketChannel*)
{
    LOL_DEBUG << "UPProtocolHandler::resumeSessionStartedEvent";
    emit sgBaseUnitNotResponding();
}

void UPProtocolHandler::resumeSessionClosedEvent()
{
    LOL_DEBUG << "UPProtocolHandler::resumeSessionClosedEvent";
    emit sgResumeClosed();
}

void UPProtocolHandler::connectReplyEvent(const ConnectReplyParams& reply, int)
{
    if (reply.error.set) {
        LOL_WARNING << "[UPProtocolHandler::connectReplyEvent] refused, code " << reply.error.code;
        emit sgConnectRefused(reply.error.code);
        return;
    }
    emit sgConnected(QString::fromStdString(reply.sessionID), QString::fromStdString(reply.config.productName),
                     QString::fromStdString(reply.time));
}

void UPProtocolHandler::baseModuleAddedEvent(BaseModule*)
{
    LOL_DEBUG << "[UPProtocolHandler::baseModuleAddedEvent] ";
    emit sgBaseModuleAdded();
}

void UPProtocolHandler::disconnectedEvent() { emit sgDisconnected(); }

void UPProtocolHandler::unusableMessageEvent(const std::string& reason)
{
    emit sgUnusableMessage(QString::fromStdString(reason));
}
