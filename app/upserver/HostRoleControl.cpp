/*
 * Turns a granted host-role claim into a request for the room's devices and passes host-role
 * events to weakly held callbacks. A claim runs through sendClaim to the host-flow handler; its
 * answer returns by signal to onClaimHostRequestReply, which asks for ownership first and reports
 * to the client core second. Handler, callbacks and Button controller may be absent, so they are
 * looked up at the moment of use.
 */
#include "upserver/HostRoleControl.h"

#include "connection/PeripheralStateController.h"
#include "upserver/UPHostFlowProtocolHandler.h"

#include <lol/lol.h>

namespace upserver {

HostRoleControl::HostRoleControl(RoomDockOwnershipRequest roomDockOwnership, bool isButtonConnection)
    : m_roomDockOwnership(std::move(roomDockOwnership)), m_isButtonConnection(isButtonConnection)
{
}

HostRoleControl::~HostRoleControl() = default;

std::shared_ptr<UPHostFlowProtocolHandler> HostRoleControl::handler() const { return std::atomic_load(&m_handler); }

void HostRoleControl::setHostFlowHandler(std::shared_ptr<UPHostFlowProtocolHandler> handler)
{
    // Stored before the null check, so passing null clears the held handler and the queries then
    // answer false.
    std::atomic_store(&m_handler, handler);
    if (!handler)
        return;
    connect(handler.get(), &UPHostFlowProtocolHandler::sgClaimHostRoleReply, this,
            &HostRoleControl::onClaimHostRequestReply);
    connect(handler.get(), &UPHostFlowProtocolHandler::sgHostRoleHasBeenClaimed, this,
            &HostRoleControl::onOtherHostClaimed);
    connect(handler.get(), &UPHostFlowProtocolHandler::sgHostRoleClaimLost, this, &HostRoleControl::onOtherHostLost);
}

void HostRoleControl::setStateChangeEvents(std::weak_ptr<StateChangeEvents> events) { m_events = std::move(events); }

void HostRoleControl::setButtonPeripheralController(std::weak_ptr<donglecontroller::PeripheralStateController> controller)
{
    m_buttonController = std::move(controller);
}

bool HostRoleControl::hasHostFlowHandler() const { return handler() != nullptr; }

bool HostRoleControl::isHost() const
{
    // One load serves both the null test and the call; a second load could return another handler,
    // or null, if it was replaced in between.
    const auto held = handler();
    return held && held->isHost();
}

bool HostRoleControl::hasOtherHost() const
{
    const auto held = handler();
    return held && held->hasOtherHostClaimed();
}

// Direct on the connection thread, queued from any other; a claim still queued when the control
// goes is dropped with it.
void HostRoleControl::requestToClaimHostRole(bool allowedTakeover)
{
    QMetaObject::invokeMethod(this, [this, allowedTakeover] { sendClaim(allowedTakeover); }, Qt::AutoConnection);
}

void HostRoleControl::sendClaim(bool allowedTakeover)
{
    // Read when the claim runs, so a queued claim goes to the handler held by then.
    const auto held = handler();
    if (!held) {
        LOL_WARNING << "[upserver::HostRoleControl::requestToClaimHostRole] hostflow handler is null.";
        return;
    }
    held->sendRequestToClaimHostRole(allowedTakeover);
}

void HostRoleControl::requestAppbasedOwnership()
{
    // The first test keeps an empty std::function from being called, which would throw.
    if (!m_roomDockOwnership || !m_roomDockOwnership())
        LOL_WARNING << "[upserver::HostRoleControl::requestAppbasedOwnership] RoomDock Session is null.";
}

void HostRoleControl::requestButtonOwnership()
{
    const auto controller = m_buttonController.lock();
    if (!controller) {
        LOL_WARNING << "[upserver::HostRoleControl::requestButtonOwnership] Button Peripheral Controller not exist.";
        return;
    }
    if (!controller->requestOwnership())
        LOL_ERROR << "[upserver::HostRoleControl::requestButtonOwnership] Request Button Peripheral Ownership failed.";
}

void HostRoleControl::onAppRoomDockDeviceStarted()
{
    // Covers devices that start when the host role is already held; without the role nothing is
    // requested.
    if (isHost())
        requestAppbasedOwnership();
}

void HostRoleControl::onClaimHostRequestReply(bool requestSucceeded)
{
    // A refused claim requests no ownership but is still reported below.
    if (requestSucceeded) {
        if (m_isButtonConnection)
            requestButtonOwnership();
        else
            requestAppbasedOwnership();
    }
    // The lock keeps the callbacks alive during the call; if they are gone or unset, the event is
    // dropped.
    const auto events = m_events.lock();
    if (events && events->claimHostRequestReply)
        events->claimHostRequestReply(requestSucceeded);
}

void HostRoleControl::onOtherHostClaimed(bool allowedTakeover)
{
    const auto events = m_events.lock();
    if (events && events->otherHostClaimed)
        events->otherHostClaimed(allowedTakeover);
}

void HostRoleControl::onOtherHostLost()
{
    const auto events = m_events.lock();
    if (events && events->otherHostLost)
        events->otherHostLost();
}

} // namespace upserver
