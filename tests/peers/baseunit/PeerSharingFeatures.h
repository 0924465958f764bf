#pragma once

#include <unifiedprotocol/BaseModuleTypes.h>

#include <functional>
#include <memory>

namespace unifiedprotocol {
class BaseModule;
class Protocol;
}

namespace baseunitpeer {

class PeerFiles;
class PeerModeration;

// The Base Unit's halves of moderation and of its file offers (whiteboard answering half and
// resource sender) for one peer session. The client sets up moderation and whiteboard; the Base
// Unit sets up the resource module in its own sending role towards the client, whose receiving
// half then delivers the files. Peer thread only; must outlive the engine's modules.
class PeerSharingFeatures {
public:
    explicit PeerSharingFeatures(std::function<void()> changed);
    ~PeerSharingFeatures();

    static void addCapabilities(unifiedprotocol::Capability& capability);
    // After the client's set-up was answered: listens to the moderation and whiteboard halves and
    // sets up the resource module towards the client.
    void attach(unifiedprotocol::Protocol* protocol);
    // After the Base Unit's own set-up: takes the resource sender.
    void modulesConfigured(unifiedprotocol::Protocol* protocol);

    // Null until the client set the module up.
    PeerModeration* moderation() const { return m_moderation.get(); }
    PeerFiles* files() const { return m_files.get(); }

private:
    std::function<void()> m_changed;
    std::unique_ptr<PeerModeration> m_moderation;
    std::unique_ptr<PeerFiles> m_files;
    bool m_resourceRequested = false;
};

} // namespace baseunitpeer
