#include "PeerCompositor.h"

#include <cstdio>

#include <exception>

using namespace unifiedprotocol;

namespace baseunitpeer {

PeerCompositor::PeerCompositor(const PeerOptions& options, CMS* module, std::function<void()> changed)
    : m_options(options), m_module(module), m_changed(std::move(changed))
{
}

void PeerCompositor::announceReceiver()
{
    if (!m_module)
        return;
    ReceiverNotificationParams receiver;
    receiver.sourceTypes = {CT_AUDIO_VIDEO, CT_SLIDESHOW};
    receiver.layoutOptions = {LO_AUTO, LO_FULL};
    receiver.transitions = {TR_AUTO};
    ReceiverDisplayParams display;
    display.displayID = "display-1";
    display.name = "Room display";
    display.width = m_options.displayWidth;
    display.height = m_options.displayHeight;
    receiver.displays.push_back(display);
    receiver.encryptionTypes.push_back({ET_NULL, std::string(), std::string()});
    receiver.encryptionTypes.push_back({ET_SALSA20, m_options.encryptionKey, m_options.authenticationKey});
    receiver.audioFormats = {AF_OPUS, AF_LPCM};
    receiver.acceptsMultipleStreams = m_options.multistream;
    receiver.canProvideContentView = m_options.contentView;
    receiver.maximumFPS = m_options.maximumFps;
    m_module->setReceiverCapability(receiver);
}

void PeerCompositor::senderNotificationEvent(const std::vector<SourceParams>& sources)
{
    m_record.announcedSources = sources;
    m_changed();
}

void PeerCompositor::shareSourceRequestEvent(std::shared_ptr<CMS::ShareSourceRequest> request)
{
    m_record.shares.push_back(request->getParams());
    if (m_options.refuseShareCode != 0) {
        request->sendError(m_options.refuseShareCode);
        if (m_options.printShares)
            std::printf("REFUSED %d\n", m_options.refuseShareCode);
    } else {
        ShareSourceReply reply;
        reply.sharedSourceID = "shared-" + std::to_string(m_nextShared++);
        reply.sourceState = SS_CONNECTED;
        m_sourceOfShared[reply.sharedSourceID] = request->getParams().sourceID;
        request->sendReply(reply);
        if (m_options.printShares)
            std::printf("SHARED %s\n", reply.sharedSourceID.c_str());
    }
    m_changed();
}

void PeerCompositor::setupSourceRequestEvent(std::shared_ptr<CMS::SetupSourceRequest> request)
{
    const SetupSourceParams params = request->getParams();
    m_record.setups.push_back(params);
    if (m_setupsWithheld < m_options.withholdSetupReplies) {
        ++m_setupsWithheld;
        m_withheldSetups.push_back(std::move(request)); // never answered: the client waits
        m_changed();
        return;
    }
    SetupSourceReply reply;
    reply.width = params.width;
    reply.height = params.height;
    reply.horPadding = params.horPadding;
    reply.verPadding = params.verPadding;
    request->sendReply(reply);
    // A shared source becomes visible once it is set up.
    std::string source;
    for (const auto& shared : m_sourceOfShared)
        if (shared.first == params.sharedSourceID || shared.second == params.sourceID)
            source = shared.second;
    if (m_module && !source.empty())
        m_module->sourceStateNotification({source, SS_VISIBLE});
    m_changed();
}

void PeerCompositor::unshareSourceRequestEvent(std::shared_ptr<CMS::UnshareSourceRequest> request)
{
    m_record.unshares.push_back(request->getParams().sharedSourceID);
    m_sourceOfShared.erase(request->getParams().sharedSourceID);
    request->sendReply();
    if (m_options.printShares)
        std::printf("UNSHARED %s\n", request->getParams().sharedSourceID.c_str());
    m_changed();
}

void PeerCompositor::unshareOnScreen(const std::string& sharedSourceID, const std::string& reason)
{
    if (m_module)
        m_module->unshareOnScreenSource({{sharedSourceID}, reason});
}

// A content view is granted at the asked size, or refused with the scripted code.
void PeerCompositor::startContentViewRequestEvent(std::shared_ptr<CMS::StartContentViewRequest> request)
{
    m_record.contentViewStarts.push_back(request->getParams());
    if (m_options.refuseContentViewCode != 0) {
        request->sendError(m_options.refuseContentViewCode);
    } else {
        StartContentViewReply reply;
        reply.horResolution = request->getParams().horResolution;
        reply.verResolution = request->getParams().verResolution;
        reply.frameRate = request->getParams().frameRate;
        request->sendReply(reply);
    }
    m_changed();
}

void PeerCompositor::stopContentViewNotificationEvent()
{
    ++m_record.contentViewStops;
    m_changed();
}

} // namespace baseunitpeer
