#pragma once

#include "connection/Protocol.h" // the room-dock records as Qt meta-types
#include "roomdock/RoomDockSession.h"

#include <QObject>

#include <unifiedprotocol/RoomDockModuleClient.h>

#include <string>

class UPServer;

namespace upserver {

// The session's partner of the room-dock module: sends the start request with the client's signing
// request and turns the Base Unit's certificates, peripherals and status into Qt signals. Held by the
// session with shared ownership (the module keeps it weakly). Connection thread only: its signals are
// meant for direct connections (std::string and the room-dock session's record are not queued).
class UPRoomDockProtocolHandler : public QObject,
                                  public unifiedprotocol::RoomDockModuleClient::RoomDockModuleClientEventListener {
    Q_OBJECT
public:
    // The module may be null; the handler then sends nothing. Does not register itself with the module.
    UPRoomDockProtocolHandler(UPServer* session, unifiedprotocol::RoomDockModuleClient* roomDockModule);
    ~UPRoomDockProtocolHandler() override;

    void startRoomDock(const std::string& csrRequest);
    void stopRoomDock();

    void startRoomDockReplyEvent(const unifiedprotocol::roomdock::StartRoomDockReply& reply,
                                 unifiedprotocol::UserData userData) override;
    void roomDockStoppedEvent(const std::string& reason) override;
    void roomDockUpdatePeripheralsEvent(const unifiedprotocol::roomdock::PeripheralInfo& peripherals) override;
    void roomDockStatusUpdateEvent(const unifiedprotocol::roomdock::RoomDockStatus& status) override;
    void moduleDeletedEvent() override { _roomDockModule = nullptr; }

signals:
    void roomdockReplyReceived(std::string rootCaCertificate, std::string certificate,
                               lpconference::RoomDockSession::PeripheralInfo info);
    void stopRoomDockNotification(std::string reason);
    void roomDockInUseNotification(bool inUse);
    void peripheralInfoUpdated(unifiedprotocol::roomdock::PeripheralInfo info);
    void roomDockStatusUpdated(unifiedprotocol::roomdock::RoomDockStatus status);

private:
    UPServer* _session;
    unifiedprotocol::RoomDockModuleClient* _roomDockModule;
};

} // namespace upserver
