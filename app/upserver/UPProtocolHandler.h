#pragma once

#include <QObject>
#include <QString>

#include <unifiedprotocol/Protocol.h>

// The engine's listener for one protocol instance, turning its events into Qt signals for the
// session. Connection thread only. The engine's connect reply becomes sgConnected only when the
// Base Unit accepted; a refusal becomes sgConnectRefused.
class UPProtocolHandler : public QObject, public unifiedprotocol::Protocol::ProtocolEventListener {
    Q_OBJECT
public:
    explicit UPProtocolHandler(unifiedprotocol::Protocol* protocol);
    ~UPProtocolHandler() override;

    void channelOpenedEvent() override;
    void channelClosedEvent() override;
    void connectRequestEvent(std::shared_ptr<unifiedprotocol::Protocol::IncomingConnectRequest>) override {}
    void resumeSessionRequestEvent(std::shared_ptr<unifiedprotocol::Protocol::IncomingConnectRequest>,
                                   unifiedprotocol::PacketChannel*) override {}
    void resumeSessionStartedEvent(unifiedprotocol::PacketChannel* lostChannel) override;
    void resumeSessionClosedEvent() override;
    void connectReplyEvent(const unifiedprotocol::ConnectReplyParams& reply, int context) override;
    void baseModuleAddedEvent(unifiedprotocol::BaseModule* module) override;
    void disconnectedEvent() override;
    void mediaChannelRequestEvent(std::shared_ptr<unifiedprotocol::Protocol::IncomingConnectRequest>,
                                  unifiedprotocol::PacketChannel*) override {}
    void mediaChannelConnectedEvent(const unifiedprotocol::ConnectParams&, unifiedprotocol::PacketChannel*) override {}
    void unusableMessageEvent(const std::string& reason) override;

signals:
    void sgChannelOpened();
    void sgChannelClosed();
    void sgConnected(QString sessionID, QString productName, QString remoteTime);
    void sgConnectRefused(int errorCode);
    void sgBaseModuleAdded();
    void sgDisconnected();
    // The engine lost a connected session and starts resuming it.
    void sgBaseUnitNotResponding();
    // The engine gave up resuming (no new channel within its resume time).
    void sgResumeClosed();
    // The engine dropped a message of the Base Unit that it could not use (the reason, no content).
    void sgUnusableMessage(QString reason);

private:
    unifiedprotocol::Protocol* m_protocol;
};
