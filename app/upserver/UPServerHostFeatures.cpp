// Host role, pointer and remote control of UPServer. Connection thread, except getHostRoleControl.
#include "upserver/UPServer.h"
#include "upserver/RemoteControlAvailability.h"

#include "upserver/AudioGrabber.h"

#include "eds/EDSCursor.h"
#include "roomdock/RoomDockSession.h"
#include "upserver/HostRoleControl.h"
#include "upserver/UPHostFlowProtocolHandler.h"
#include "upserver/UPPointerProtocolHandler.h"
#include "upserver/UPRemoteControlProtocolHandler.h"
#include "upserver/UPRoomDockProtocolHandler.h"
#include "upserver/streaming/UPSessionMedia.h"

#include <lol/lol.h>

#include <QPointer>

std::shared_ptr<upserver::HostRoleControl> UPServer::getHostRoleControl() const
{
    return std::atomic_load(&m_hostRoleControl);
}

// A new control per connect reply. The GUI may keep the old one a little longer: it reaches the
// session only through a guarded pointer, and only on this thread. A resumed session keeps its
// modules and sees no new module availability, so the new control takes over the live host-flow
// handler; without that the host role would be gone after every resume.
void UPServer::createHostRoleControl()
{
    QPointer<UPServer> self(this);
    auto control = std::make_shared<upserver::HostRoleControl>(
        [self] { return self && self->requestRoomDockOwnership(); }, m_isButtonConnection);
    if (m_hostFlowHandler)
        control->setHostFlowHandler(m_hostFlowHandler);
    std::atomic_store(&m_hostRoleControl, control);
}

bool UPServer::requestRoomDockOwnership()
{
    if (!m_roomDockSession)
        return false;
    m_roomDockSession->requestOwnership();
    return true;
}

// The engine that owns the modules is going: the host-flow handler lets go of its module (the
// control keeps the handler, which then sends nothing), the others are released.
void UPServer::releaseHostFeatureHandlers()
{
    if (m_hostFlowHandler)
        m_hostFlowHandler->moduleRemoved();
    m_hostFlowHandler.reset();
    m_remoteControlAvailability.reset();
    m_remoteControlHandler.reset();
    m_pointerHandler.reset();
    m_roomDockHandler.reset();
}

void UPServer::setGrabbingPaused(bool paused)
{
    if (m_grabbingPaused.exchange(paused) != paused)
        LOL_INFO << "[UPServer::setGrabbingPaused] " << (paused ? "paused" : "resumed");
    // The hidden pointer goes before the mouse grabber stops (the media's pause stops it).
    if (paused && m_pointerHandler && m_connectionState == Connected)
        m_pointerHandler->setPointerState(0, 0, EDSCursor());
    if (m_audioGrabber)
        m_audioGrabber->setAudioGrabberPaused(paused);
    if (m_media)
        m_media->setGrabbingPaused(paused);
}

void UPServer::onMouseChanged(int aPosX, int aPosY, EDSCursor acCursor)
{
    if (m_pointerHandler && m_connectionState == Connected)
        m_pointerHandler->setPointerState(aPosX, aPosY, acCursor);
}

void UPServer::onResetMouseCursors()
{
    if (m_pointerHandler && m_connectionState == Connected)
        m_pointerHandler->resetMouseCursors();
}
