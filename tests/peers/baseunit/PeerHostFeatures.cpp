/*
 * Bundles the optional host features of a peer: it advertises them, supplies the host flow module
 * on request and wraps the protocol's pointer, remote control and room dock modules in their
 * handlers. The capabilities are filled in first, and attach() then picks up whichever server
 * modules the protocol actually has. The handlers are created at most once and are owned here.
 */
#include "PeerHostFeatures.h"

#include "PeerHostFlowModule.h"
#include "PeerPointerReceiver.h"
#include "PeerRemoteControlSender.h"
#include "PeerRoomDockReceiver.h"

#include <hostflowmodule/HostFlowNames.h>
#include <unifiedprotocol/ModuleType.h>
#include <unifiedprotocol/Protocol.h>

using namespace unifiedprotocol;

namespace baseunitpeer {

PeerHostFeatures::PeerHostFeatures(std::string pointerIdentity, std::string roomDockCaCertificate,
                                   std::string roomDockCaKey)
    : m_pointerIdentity(std::move(pointerIdentity)),
      m_roomDockCaCertificate(std::move(roomDockCaCertificate)),
      m_roomDockCaKey(std::move(roomDockCaKey))
{
}
PeerHostFeatures::~PeerHostFeatures() = default;

// Remote control is listed only on request; pointer, room dock and the host flow extension in
// version 1.0 are listed either way.
void PeerHostFeatures::addCapabilities(Capability& capability, bool remoteControl)
{
    capability.optionalModules.push_back({MT_POINTER, {SRT_SERVER}});
    if (remoteControl)
        capability.optionalModules.push_back({MT_REMOTECONTROL, {SRT_SERVER}});
    capability.optionalModules.push_back({MT_ROOMDOCK, {SRT_SERVER}});
    ExtensionModuleCapability hostflow;
    hostflow.name = hostflow::hostflownames::MODULE_NAME;
    hostflow.roles = {SRT_SERVER};
    hostflow.versions = {Version(1, 0)};
    capability.extensionModules.push_back(hostflow);
}

ExtensionModulesConfigParam PeerHostFeatures::provideHostFlow(Platform* platform, Protocol* protocol,
                                                              const ExtensionModulesConfigParam& requested)
{
    // Built on the first request, with that request's platform, protocol and version; later calls
    // hand out the same module. The returned pointer is borrowed, so this object must outlive its
    // use.
    if (!m_hostFlow)
        m_hostFlow = std::make_unique<PeerHostFlowModule>(platform, protocol, requested.version);
    return {requested.name, requested.version, m_hostFlow.get()};
}

// May be called repeatedly. A module that is absent, or not of the expected type, leaves its
// handler empty, so a later call tries again, while handlers already made are kept.
void PeerHostFeatures::attach(Protocol* protocol)
{
    if (!m_pointer)
        if (auto* module = dynamic_cast<PointerModuleServer*>(protocol->getOptionalModule(MT_POINTER, MR_SERVER)))
            m_pointer = std::make_unique<PeerPointerReceiver>(module, m_pointerIdentity);
    if (!m_remoteControl)
        if (auto* module =
                dynamic_cast<RemoteControlModuleServer*>(protocol->getOptionalModule(MT_REMOTECONTROL, MR_SERVER)))
            m_remoteControl = std::make_unique<PeerRemoteControlSender>(module);
    if (!m_roomDock)
        if (auto* module = dynamic_cast<RoomDockModuleServer*>(protocol->getOptionalModule(MT_ROOMDOCK, MR_SERVER))) {
            m_roomDock = std::make_shared<PeerRoomDockReceiver>(module);
            // Without a CA certificate the receiver is left without signing material. When there
            // is one, it is set before the receiver starts listening, so no event can arrive ahead
            // of it.
            if (!m_roomDockCaCertificate.empty())
                m_roomDock->signWith(m_roomDockCaCertificate, m_roomDockCaKey);
            module->setEventListener(m_roomDock);
        }
}

} // namespace baseunitpeer
