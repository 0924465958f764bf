#pragma once

// Recording listeners for the compositor, resource and whiteboard halves, and a client and a server
// engine (paired in memory, manual clocks) with both halves of each feature module configured.

#include "ModuleHarness.h"

#include <unifiedprotocol/CompositorModuleClient.h>
#include <unifiedprotocol/CompositorModuleServer.h>
#include <unifiedprotocol/ModuleType.h>
#include <unifiedprotocol/ResourceModuleClient.h>
#include <unifiedprotocol/ResourceModuleServer.h>
#include <unifiedprotocol/WhiteBoardModuleClient.h>
#include <unifiedprotocol/WhiteBoardModuleServer.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct CompositorClientRecorder : unifiedprotocol::CompositorModuleClient::EventListener {
    using CMC = unifiedprotocol::CompositorModuleClient;
    std::vector<std::pair<unifiedprotocol::ShareSourceReply, unifiedprotocol::UserData>> shareReplies;
    std::vector<std::pair<unifiedprotocol::ReplyError, unifiedprotocol::UserData>> unshareReplies, replaceReplies,
        showReplies;
    std::vector<std::pair<unifiedprotocol::SetupSourceReply, unifiedprotocol::UserData>> setupReplies;
    std::vector<unifiedprotocol::StartContentViewReply> contentViewReplies;
    std::vector<unifiedprotocol::ReceiverNotificationParams> receiverNotifications;
    std::vector<unifiedprotocol::SourcesUnsharedNotificationParams> unshared;
    std::vector<unifiedprotocol::SourceStateNotificationParams> states;
    std::vector<unifiedprotocol::SourceLayoutNotificationParams> layouts;
    std::vector<std::string> contentViewStops;
    std::vector<std::shared_ptr<CMC::RequestSourceHandle>> requestSource;
    std::vector<std::shared_ptr<CMC::RequestSetupSourceHandle>> requestSetup;
    std::vector<std::shared_ptr<CMC::RegisterThumbnailsHandle>> registerThumbs;
    std::vector<std::shared_ptr<CMC::UnregisterThumbnailsHandle>> unregisterThumbs;
    int deleted = 0;

    void shareSourceReplyEvent(const unifiedprotocol::ShareSourceReply& r, unifiedprotocol::UserData u) override
    {
        shareReplies.emplace_back(r, u);
    }
    void unshareSourceReplyEvent(const unifiedprotocol::ReplyError& r, unifiedprotocol::UserData u) override
    {
        unshareReplies.emplace_back(r, u);
    }
    void setupSourceReplyEvent(const unifiedprotocol::SetupSourceReply& r, unifiedprotocol::UserData u) override
    {
        setupReplies.emplace_back(r, u);
    }
    void replaceSourceReplyEvent(const unifiedprotocol::ReplyError& r, unifiedprotocol::UserData u) override
    {
        replaceReplies.emplace_back(r, u);
    }
    void showResourceReplyEvent(const unifiedprotocol::ReplyError& r, unifiedprotocol::UserData u) override
    {
        showReplies.emplace_back(r, u);
    }
    void receiverNotificationEvent(const unifiedprotocol::ReceiverNotificationParams& p) override
    {
        receiverNotifications.push_back(p);
    }
    void sourcesUnsharedNotificationEvent(const unifiedprotocol::SourcesUnsharedNotificationParams& p) override
    {
        unshared.push_back(p);
    }
    void requestSetupSourceEvent(std::shared_ptr<CMC::RequestSetupSourceHandle> r) override { requestSetup.push_back(r); }
    void requestSourceEvent(std::shared_ptr<CMC::RequestSourceHandle> r) override { requestSource.push_back(r); }
    void moduleDeletedEvent() override { ++deleted; }
    void sourceLayoutNotificationEvent(const unifiedprotocol::SourceLayoutNotificationParams& p) override
    {
        layouts.push_back(p);
    }
    void sourceStateNotificationEvent(const unifiedprotocol::SourceStateNotificationParams& p) override
    {
        states.push_back(p);
    }
    void registerSourceForThumbnailsRequestEvent(std::shared_ptr<CMC::RegisterThumbnailsHandle> r) override
    {
        registerThumbs.push_back(r);
    }
    void unregisterSourceForThumbnailsRequestEvent(std::shared_ptr<CMC::UnregisterThumbnailsHandle> r) override
    {
        unregisterThumbs.push_back(r);
    }
    void contentViewStoppedNotificationEvent(const std::string& reason) override { contentViewStops.push_back(reason); }
    void startContentViewReplyEvent(const unifiedprotocol::StartContentViewReply& r, unifiedprotocol::UserData) override
    {
        contentViewReplies.push_back(r);
    }
};

// Answers every request at once with the configured replies unless a hook is set.
struct CompositorServerRecorder : unifiedprotocol::CompositorModuleServer::EventListener {
    using CMS = unifiedprotocol::CompositorModuleServer;
    std::vector<std::shared_ptr<CMS::ShareSourceRequest>> shares;
    std::vector<std::shared_ptr<CMS::UnshareSourceRequest>> unshares;
    std::vector<std::shared_ptr<CMS::SetupSourceRequest>> setups;
    std::vector<std::shared_ptr<CMS::ReplaceSourceRequest>> replaces;
    std::vector<std::shared_ptr<CMS::ShowResourceRequest>> shows;
    std::vector<std::shared_ptr<CMS::StartContentViewRequest>> contentViews;
    std::vector<std::vector<unifiedprotocol::SourceParams>> senderNotifications;
    std::vector<std::pair<unifiedprotocol::ThumbnailNotificationParams, size_t>> thumbnails;
    std::vector<std::pair<unifiedprotocol::ReplyError, unifiedprotocol::UserData>> okReplies;
    int contentViewStopped = 0;
    int deleted = 0;

    void shareSourceRequestEvent(std::shared_ptr<CMS::ShareSourceRequest> r) override { shares.push_back(r); }
    void unshareSourceRequestEvent(std::shared_ptr<CMS::UnshareSourceRequest> r) override { unshares.push_back(r); }
    void setupSourceRequestEvent(std::shared_ptr<CMS::SetupSourceRequest> r) override { setups.push_back(r); }
    void requestSetupSourceReplyEvent(const unifiedprotocol::ReplyError& r, unifiedprotocol::UserData u) override
    {
        okReplies.emplace_back(r, u);
    }
    void senderNotificationEvent(const std::vector<unifiedprotocol::SourceParams>& s) override
    {
        senderNotifications.push_back(s);
    }
    void replaceSourceRequestEvent(std::shared_ptr<CMS::ReplaceSourceRequest> r) override { replaces.push_back(r); }
    void requestSourceReplyEvent(const unifiedprotocol::ReplyError& r, unifiedprotocol::UserData u) override
    {
        okReplies.emplace_back(r, u);
    }
    void showResourceRequestEvent(std::shared_ptr<CMS::ShowResourceRequest> r) override { shows.push_back(r); }
    void startContentViewRequestEvent(std::shared_ptr<CMS::StartContentViewRequest> r) override
    {
        contentViews.push_back(r);
    }
    void stopContentViewNotificationEvent() override { ++contentViewStopped; }
    void thumbnailNotificationEvent(const unifiedprotocol::ThumbnailNotificationParams& p,
                                    const std::vector<char>& picture) override
    {
        thumbnails.emplace_back(p, picture.size());
    }
    void registerSourceForThumbnailsReplyEvent(const unifiedprotocol::ReplyError& r, unifiedprotocol::UserData u) override
    {
        okReplies.emplace_back(r, u);
    }
    void unregisterSourceForThumbnailsReplyEvent(const unifiedprotocol::ReplyError& r,
                                                 unifiedprotocol::UserData u) override
    {
        okReplies.emplace_back(r, u);
    }
    void moduleDeletedEvent() override { ++deleted; }
};

struct ResourceClientRecorder : unifiedprotocol::ResourceModuleClient::ResourceModuleClientEventListener {
    std::vector<unifiedprotocol::BufferingCapability> capabilities;
    std::vector<unifiedprotocol::ResourceRemovedInfo> removed;
    std::vector<std::pair<unifiedprotocol::AddResourceReply, unifiedprotocol::UserData>> addReplies;
    std::vector<unifiedprotocol::ReplyError> removeReplies, removeAllReplies;
    // Supplies segments of resources added by size; returns the count to report.
    std::function<uint32_t(std::vector<char>&, uint32_t size, uint32_t offset)> reader;
    int deleted = 0;

    void resourcesNotificationEvent(const unifiedprotocol::BufferingCapability& c) override { capabilities.push_back(c); }
    void resourceRemovedEvent(const unifiedprotocol::ResourceRemovedInfo& i) override { removed.push_back(i); }
    void readResourceSegmentEvent(std::string, std::vector<char>& data, uint32_t size, uint32_t offset,
                                  uint32_t& count) override
    {
        count = reader ? reader(data, size, offset) : 0;
    }
    void addResourceReplyEvent(const unifiedprotocol::AddResourceReply& r, unifiedprotocol::UserData u) override
    {
        addReplies.emplace_back(r, u);
    }
    void removeAllResourcesReplyEvent(const unifiedprotocol::ReplyError& r, unifiedprotocol::UserData) override
    {
        removeAllReplies.push_back(r);
    }
    void removeResourceReplyEvent(const unifiedprotocol::ReplyError& r, unifiedprotocol::UserData) override
    {
        removeReplies.push_back(r);
    }
    void moduleDeletedEvent() override { ++deleted; }
};

// Takes every resource segment by segment (the client's choice) unless told to buffer or refuse.
struct ResourceServerRecorder : unifiedprotocol::ResourceModuleServer::ResourceModuleServerEventListener {
    using RMS = unifiedprotocol::ResourceModuleServer;
    struct Segment {
        std::string resourceID;
        uint32_t totalSize, nrOfSegments, segment, offset;
        size_t length;
    };
    bool accept = true;
    bool deliverSegments = true;
    uint32_t refuseCode = 0;
    std::string refuseMessage;
    std::vector<std::string> offered;
    std::vector<Segment> segments;
    std::map<std::string, std::string> assembled; // resource id -> bytes at their offsets
    std::vector<std::pair<std::string, std::string>> buffered;
    std::vector<unifiedprotocol::ResourceRemovedInfo> removed;
    std::vector<std::shared_ptr<RMS::RemoveResourceRequest>> removeRequests;
    std::vector<std::shared_ptr<RMS::RemoveAllResourcesRequest>> removeAllRequests;
    int deleted = 0;

    void addResourceEvent(const unifiedprotocol::ResourceTransfer& t, uint32_t, bool& a, bool& d, uint32_t& code,
                          std::string& message) override
    {
        offered.push_back(t.resourceID);
        a = accept;
        d = deliverSegments;
        code = refuseCode;
        message = refuseMessage;
    }
    void resourceSegmentEvent(const unifiedprotocol::ResourceTransfer& t, uint32_t totalSize, uint32_t nrOfSegments,
                              uint32_t segment, const std::vector<char>& bytes, uint32_t offset) override
    {
        segments.push_back(Segment{t.resourceID, totalSize, nrOfSegments, segment, offset, bytes.size()});
        std::string& file = assembled[t.resourceID];
        if (file.size() < offset + bytes.size())
            file.resize(offset + bytes.size());
        std::copy(bytes.begin(), bytes.end(), file.begin() + offset);
    }
    void bufferedResourceEvent(const unifiedprotocol::ResourceTransfer& t, const std::vector<char>& bytes) override
    {
        buffered.emplace_back(t.resourceID, std::string(bytes.begin(), bytes.end()));
    }
    void removeAllResourcesRequestEvent(std::shared_ptr<RMS::RemoveAllResourcesRequest> r) override
    {
        removeAllRequests.push_back(r);
    }
    void removeResourceRequestEvent(std::shared_ptr<RMS::RemoveResourceRequest> r) override { removeRequests.push_back(r); }
    void resourceRemovedEvent(const unifiedprotocol::ResourceRemovedInfo& i) override { removed.push_back(i); }
    void moduleDeletedEvent() override { ++deleted; }
};

struct WhiteBoardClientRecorder : unifiedprotocol::WhiteBoardModuleClient::WhiteBoardModuleClientEventListener {
    std::vector<std::pair<unifiedprotocol::StartSendingFileReply, unifiedprotocol::UserData>> replies;
    std::vector<unifiedprotocol::FileAvailableNotificationParams> offers;
    std::vector<unifiedprotocol::FileRemovedNotificationParams> withdrawn;
    std::function<void(const unifiedprotocol::FileAvailableNotificationParams&)> onOffer;
    int deleted = 0;
    void startSendingFileReplyEvent(const unifiedprotocol::StartSendingFileReply& r, unifiedprotocol::UserData u) override
    {
        replies.emplace_back(r, u);
    }
    void moduleDeletedEvent() override { ++deleted; }
    void fileAvailableNotificationEvent(const unifiedprotocol::FileAvailableNotificationParams& p) override
    {
        offers.push_back(p);
        if (onOffer)
            onOffer(p);
    }
    void fileRemovedNotificationEvent(const unifiedprotocol::FileRemovedNotificationParams& p) override
    {
        withdrawn.push_back(p);
    }
};

struct WhiteBoardServerRecorder : unifiedprotocol::WhiteBoardModuleServer::WhiteBoardModuleServerEventListener {
    using WMS = unifiedprotocol::WhiteBoardModuleServer;
    std::vector<std::shared_ptr<WMS::IncomingStartSendingFile>> requests;
    std::function<void(std::shared_ptr<WMS::IncomingStartSendingFile>)> onRequest;
    int deleted = 0;
    void startSendingFileRequestEvent(std::shared_ptr<WMS::IncomingStartSendingFile> r) override
    {
        requests.push_back(r);
        if (onRequest)
            onRequest(r);
    }
    void moduleDeletedEvent() override { ++deleted; }
};

// Both engines connected (negotiated 1.12) with: on the client the compositor and whiteboard sender
// halves and the resource receiver half (Base Unit pushes); on the server the compositor and whiteboard
// receiver halves and the resource sender half. Plain-form listeners are unset in TearDown, before the
// engines (declared in the base) delete the halves.
struct PairedFeatures : PairedEngines {
    std::shared_ptr<CompositorClientRecorder> compositorClientListener = std::make_shared<CompositorClientRecorder>();
    std::shared_ptr<CompositorServerRecorder> compositorServerListener = std::make_shared<CompositorServerRecorder>();
    ResourceClientRecorder resourceSenderListener;
    ResourceServerRecorder resourceReceiverListener;
    WhiteBoardClientRecorder whiteboardClientListener;
    WhiteBoardServerRecorder whiteboardServerListener;

    void SetUp() override
    {
        PairedEngines::SetUp();
        establish();
        using namespace unifiedprotocol;
        client.createOptionalModule(MT_COMPOSITOR, MR_CLIENT);
        server.createOptionalModule(MT_COMPOSITOR, MR_SERVER);
        client.createOptionalModule(MT_RESOURCE, MR_SERVER);
        server.createOptionalModule(MT_RESOURCE, MR_CLIENT);
        client.createOptionalModule(MT_WHITEBOARD, MR_CLIENT);
        server.createOptionalModule(MT_WHITEBOARD, MR_SERVER);
        compositorClient().setEventListener(compositorClientListener);
        compositorServer().setEventListener(compositorServerListener);
        resourceReceiver().setEventListener(&resourceReceiverListener);
        resourceSender().setEventListener(&resourceSenderListener);
        whiteboardClient().setEventListener(&whiteboardClientListener);
        whiteboardServer().setEventListener(&whiteboardServerListener);
    }

    void TearDown() override
    {
        resourceReceiver().setEventListener(nullptr);
        resourceSender().setEventListener(nullptr);
        whiteboardClient().setEventListener(nullptr);
        whiteboardServer().setEventListener(nullptr);
    }

    unifiedprotocol::CompositorModuleClient& compositorClient()
    {
        return *dynamic_cast<unifiedprotocol::CompositorModuleClient*>(
            client.getOptionalModule(unifiedprotocol::MT_COMPOSITOR, unifiedprotocol::MR_CLIENT));
    }
    unifiedprotocol::CompositorModuleServer& compositorServer()
    {
        return *dynamic_cast<unifiedprotocol::CompositorModuleServer*>(
            server.getOptionalModule(unifiedprotocol::MT_COMPOSITOR, unifiedprotocol::MR_SERVER));
    }
    unifiedprotocol::ResourceModuleServer& resourceReceiver()
    {
        return *dynamic_cast<unifiedprotocol::ResourceModuleServer*>(
            client.getOptionalModule(unifiedprotocol::MT_RESOURCE, unifiedprotocol::MR_SERVER));
    }
    unifiedprotocol::ResourceModuleClient& resourceSender()
    {
        return *dynamic_cast<unifiedprotocol::ResourceModuleClient*>(
            server.getOptionalModule(unifiedprotocol::MT_RESOURCE, unifiedprotocol::MR_CLIENT));
    }
    unifiedprotocol::WhiteBoardModuleClient& whiteboardClient()
    {
        return *dynamic_cast<unifiedprotocol::WhiteBoardModuleClient*>(
            client.getOptionalModule(unifiedprotocol::MT_WHITEBOARD, unifiedprotocol::MR_CLIENT));
    }
    unifiedprotocol::WhiteBoardModuleServer& whiteboardServer()
    {
        return *dynamic_cast<unifiedprotocol::WhiteBoardModuleServer*>(
            server.getOptionalModule(unifiedprotocol::MT_WHITEBOARD, unifiedprotocol::MR_SERVER));
    }

    // The receiver's usual announcement: both source types, auto/full, fade, NULL and SALSA20.
    unifiedprotocol::ReceiverNotificationParams receiverCapability()
    {
        using namespace unifiedprotocol;
        ReceiverNotificationParams caps;
        caps.canReplaceSource = true;
        caps.maximumFPS = 30;
        caps.sourceTypes = {CT_AUDIO_VIDEO, CT_SLIDESHOW};
        caps.layoutOptions = {LO_AUTO, LO_FULL};
        caps.transitions = {TR_FADE};
        caps.encryptionTypes = {EncryptionTypeParams{ET_NULL, "", ""},
                                EncryptionTypeParams{ET_SALSA20, "k3y-Secret-0123", "mac-Secret-4567"}};
        caps.audioFormats = {AF_OPUS};
        return caps;
    }
};

// A JSON-RPC packet with a binary attachment, framed as on the wire.
inline std::string framedWithBinary(const std::string& json, const std::string& binary)
{
    std::string h(16, '\0');
    h[1] = 1;
    const uint32_t j = static_cast<uint32_t>(json.size());
    const uint32_t b = static_cast<uint32_t>(binary.size());
    for (int i = 0; i < 4; ++i) {
        h[2 + i] = static_cast<char>((j >> (24 - 8 * i)) & 0xff);
        h[6 + i] = static_cast<char>((b >> (24 - 8 * i)) & 0xff);
    }
    return h + json + binary;
}

// Every framed packet of a byte stream as (JSON text, attachment); keep-alives included.
inline std::vector<std::pair<std::string, std::string>> packetsOf(const std::string& bytes)
{
    std::vector<std::pair<std::string, std::string>> packets;
    size_t at = 0;
    auto be32 = [&](size_t offset) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + offset);
        return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
    };
    while (at + 16 <= bytes.size()) {
        const uint32_t j = be32(at + 2);
        const uint32_t b = be32(at + 6);
        if (at + 16 + j + b > bytes.size())
            break;
        packets.emplace_back(bytes.substr(at + 16, j), bytes.substr(at + 16 + j, b));
        at += 16 + j + b;
    }
    return packets;
}

// The packets whose JSON holds the fragment.
inline std::vector<std::pair<std::string, std::string>> packetsWith(const std::string& bytes, const std::string& fragment)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& packet : packetsOf(bytes))
        if (packet.first.find(fragment) != std::string::npos)
            out.push_back(packet);
    return out;
}

// A byte pattern that shows misplaced segments.
inline std::vector<char> patternBytes(size_t size, unsigned seed = 7)
{
    std::vector<char> bytes(size);
    uint32_t x = seed;
    for (auto& b : bytes) {
        x = x * 1103515245u + 12345u;
        b = static_cast<char>(x >> 16);
    }
    return bytes;
}
