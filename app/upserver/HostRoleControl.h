#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

class UPHostFlowProtocolHandler;

namespace donglecontroller {
class PeripheralStateController;
}

namespace upserver {

// The host role of one connection, for the user interface: forwards claims to the host-flow
// handler, answers the three host-role questions from the handler's flags, asks the room's
// peripherals for ownership when a claim is granted and passes the host-role events on to the
// client core's callbacks. Holds no host-role state of its own.
//
// Threads: lives on the connection thread, where the handler's signals arrive. The queries may be
// called from any thread (they read the handler through an atomic shared pointer and its atomic
// flags); a claim from another thread is carried to the connection thread by a queued invocation
// before it reaches the handler, whose engine is not thread-safe.
class HostRoleControl : public QObject {
    Q_OBJECT
public:
    struct StateChangeEvents {
        std::function<void(bool requestSucceeded)> claimHostRequestReply;
        std::function<void(bool allowedTakeover)> otherHostClaimed;
        std::function<void()> otherHostLost;
    };
    // Asks the session's room-dock session (as it is at the time of the call) to request ownership of
    // the room's devices; false when the session has no room-dock session.
    using RoomDockOwnershipRequest = std::function<bool()>;

    HostRoleControl(RoomDockOwnershipRequest roomDockOwnership, bool isButtonConnection);
    ~HostRoleControl() override;

    // Connection thread. Replaces the held handler and connects its three signals.
    void setHostFlowHandler(std::shared_ptr<UPHostFlowProtocolHandler> handler);
    void setStateChangeEvents(std::weak_ptr<StateChangeEvents> events);
    void setButtonPeripheralController(std::weak_ptr<donglecontroller::PeripheralStateController> controller);

    // Any thread.
    bool hasHostFlowHandler() const;
    bool isHost() const;
    bool hasOtherHost() const;
    void requestToClaimHostRole(bool allowedTakeover);

    // Connection thread.
    void requestAppbasedOwnership();
    void requestButtonOwnership();

public slots:
    void onAppRoomDockDeviceStarted();
    void onClaimHostRequestReply(bool requestSucceeded);
    void onOtherHostClaimed(bool allowedTakeover);
    void onOtherHostLost();

private:
    std::shared_ptr<UPHostFlowProtocolHandler> handler() const;
    void sendClaim(bool allowedTakeover);

    RoomDockOwnershipRequest m_roomDockOwnership;
    const bool m_isButtonConnection;
    std::shared_ptr<UPHostFlowProtocolHandler> m_handler; // written on the connection thread; atomic access only
    std::weak_ptr<StateChangeEvents> m_events;
    std::weak_ptr<donglecontroller::PeripheralStateController> m_buttonController;
};

} // namespace upserver
