#include "PeerSharingFeatures.h"

#include "PeerFiles.h"
#include "PeerModeration.h"

#include <unifiedprotocol/BaseModule.h>
#include <unifiedprotocol/ModerationModuleServer.h>
#include <unifiedprotocol/ModuleType.h>
#include <unifiedprotocol/Protocol.h>
#include <unifiedprotocol/ResourceModuleClient.h>
#include <unifiedprotocol/WhiteBoardModuleServer.h>

#include <exception>

using namespace unifiedprotocol;

namespace baseunitpeer {

PeerSharingFeatures::PeerSharingFeatures(std::function<void()> changed) : m_changed(std::move(changed)) {}

PeerSharingFeatures::~PeerSharingFeatures() = default;

void PeerSharingFeatures::addCapabilities(Capability& capability)
{
    capability.optionalModules.push_back({MT_MODERATION, {SRT_SERVER}});
    capability.optionalModules.push_back({MT_WHITEBOARD, {SRT_SERVER}});
    capability.optionalModules.push_back({MT_RESOURCE, {SRT_CLIENT, SRT_SERVER}});
}

void PeerSharingFeatures::attach(Protocol* protocol)
{
    if (!m_moderation) {
        if (auto* module = dynamic_cast<ModerationModuleServer*>(protocol->getOptionalModule(MT_MODERATION, MR_SERVER)))
            m_moderation = std::make_unique<PeerModeration>(module, m_changed);
    }
    auto* whiteBoard = dynamic_cast<WhiteBoardModuleServer*>(protocol->getOptionalModule(MT_WHITEBOARD, MR_SERVER));
    if (!whiteBoard)
        return;
    if (!m_files) {
        m_files = std::make_unique<PeerFiles>(m_changed);
        m_files->setWhiteBoardModule(whiteBoard);
    }
    if (m_resourceRequested || !protocol->getBaseModule())
        return;
    m_resourceRequested = true;
    SetupModulesParams setup;
    setup.optionalModules.insert(MT_RESOURCE);
    try {
        protocol->getBaseModule()->setupModules(setup);
    } catch (const std::exception&) {
        // A client without a resource receiver: files are offered but never delivered.
    }
}

void PeerSharingFeatures::modulesConfigured(Protocol* protocol)
{
    if (!m_files)
        return;
    if (auto* sender = dynamic_cast<ResourceModuleClient*>(protocol->getOptionalModule(MT_RESOURCE, MR_CLIENT)))
        m_files->setResourceSender(sender);
}

} // namespace baseunitpeer
