#pragma once

#include <unifiedprotocol/BaseModuleTypes.h>

#include <memory>
#include <string>

namespace unifiedprotocol {
class Platform;
class Protocol;
}

namespace baseunitpeer {

class PeerHostFlowModule;
class PeerPointerReceiver;
class PeerRemoteControlSender;
class PeerRoomDockReceiver;

// The Base Unit's halves of host flow, pointer, remote control and room dock for one peer session:
// what it offers in its capabilities, the "hostflow" object it provides at set-up and the listeners
// it attaches to the receiver halves the set-up created. Peer thread only; must outlive the engine's
// modules (the session destroys the engine first).
class PeerHostFeatures {
public:
    // pointerIdentity: what every pointer start is answered with.
    explicit PeerHostFeatures(std::string pointerIdentity = "1", std::string roomDockCaCertificate = {},
                              std::string roomDockCaKey = {});
    ~PeerHostFeatures();

    // `remoteControl`: the remote-control module is offered (a room that may control the laptop).
    static void addCapabilities(unifiedprotocol::Capability& capability, bool remoteControl = true);
    // The object for a requested "hostflow" extension (made on first use).
    unifiedprotocol::ExtensionModulesConfigParam provideHostFlow(unifiedprotocol::Platform* platform,
                                                                 unifiedprotocol::Protocol* protocol,
                                                                 const unifiedprotocol::ExtensionModulesConfigParam& requested);
    // After the set-up reply: listens to the pointer, remote-control and room-dock receiver halves.
    void attach(unifiedprotocol::Protocol* protocol);

    // Null until the client set the module up.
    PeerHostFlowModule* hostFlow() const { return m_hostFlow.get(); }
    PeerPointerReceiver* pointer() const { return m_pointer.get(); }
    PeerRemoteControlSender* remoteControl() const { return m_remoteControl.get(); }
    PeerRoomDockReceiver* roomDock() const { return m_roomDock.get(); }

private:
    std::string m_pointerIdentity;
    std::string m_roomDockCaCertificate;
    std::string m_roomDockCaKey;
    std::unique_ptr<PeerHostFlowModule> m_hostFlow;
    std::unique_ptr<PeerPointerReceiver> m_pointer;
    std::unique_ptr<PeerRemoteControlSender> m_remoteControl;
    std::shared_ptr<PeerRoomDockReceiver> m_roomDock;
};

} // namespace baseunitpeer
