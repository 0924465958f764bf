#pragma once

#include <unifiedprotocol/RemoteControlModuleServer.h>

#include <vector>

namespace baseunitpeer {

// The Base Unit's side of the remote-control module: sends slide commands and touch lists from the
// room display on demand. Peer thread only.
class PeerRemoteControlSender : public unifiedprotocol::RemoteControlModuleServer::RemoteControlModuleServerEventListener {
public:
    explicit PeerRemoteControlSender(unifiedprotocol::RemoteControlModuleServer* module);
    ~PeerRemoteControlSender() override;

    // False when the module is gone or refused the send.
    bool sendPresentation(unifiedprotocol::PresentationAction action);
    bool sendTouches(const std::vector<unifiedprotocol::TouchNotificationParams>& touches);

    void moduleDeletedEvent() override { m_module = nullptr; }

private:
    unifiedprotocol::RemoteControlModuleServer* m_module;
};

} // namespace baseunitpeer
