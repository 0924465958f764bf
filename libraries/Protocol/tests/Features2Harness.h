#pragma once

// Recording listeners for the pointer, moderation, remote-control and room-dock halves, and paired
// client/server engines (negotiating up to a chosen 1.x) with both halves of those modules and of the
// compositor configured.

#include "FeatureHarness.h"

#include <unifiedprotocol/ModerationModuleClient.h>
#include <unifiedprotocol/ModerationModuleServer.h>
#include <unifiedprotocol/PointerModuleClient.h>
#include <unifiedprotocol/PointerModuleServer.h>
#include <unifiedprotocol/RemoteControlModuleClient.h>
#include <unifiedprotocol/RemoteControlModuleServer.h>
#include <unifiedprotocol/RoomDockModuleClient.h>
#include <unifiedprotocol/RoomDockModuleServer.h>

#include <json/reader.h>
#include <json/value.h>

inline Json::Value parseJson(const std::string& text)
{
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    reader->parse(text.data(), text.data() + text.size(), &value, &errors);
    return value;
}

struct PointerClientRecorder : unifiedprotocol::PointerModuleClient::PointerModuleClientEventListener {
    std::vector<unifiedprotocol::PointerRemovedParams> removed;
    std::vector<std::pair<unifiedprotocol::ReplyError, unifiedprotocol::UserData>> starts, stops;
    int deleted = 0;
    void pointerRemovedNotificationEvent(const unifiedprotocol::PointerRemovedParams& p) override { removed.push_back(p); }
    void startPointerReplyEvent(const unifiedprotocol::ReplyError& r, unifiedprotocol::UserData u) override
    {
        starts.emplace_back(r, u);
    }
    void stopPointerReplyEvent(const unifiedprotocol::ReplyError& r, unifiedprotocol::UserData u) override
    {
        stops.emplace_back(r, u);
    }
    void moduleDeletedEvent() override { ++deleted; }
};

struct PointerServerRecorder : unifiedprotocol::PointerModuleServer::PointerModuleServerEventListener {
    using PMS = unifiedprotocol::PointerModuleServer;
    std::vector<unifiedprotocol::PointerCoordinatesParams> coordinates;
    std::vector<unifiedprotocol::PointerNotificationParams> descriptions;
    std::vector<std::shared_ptr<PMS::IncomingStartPointer>> starts;
    std::vector<std::shared_ptr<PMS::IncomingStopPointer>> stops;
    std::string answerStartWith; // answered at once when not empty
    bool answerStops = false;
    int deleted = 0;
    void pointerCoordinatesEvent(const unifiedprotocol::PointerCoordinatesParams& c) override { coordinates.push_back(c); }
    void pointerDescriptionEvent(const unifiedprotocol::PointerNotificationParams& p) override { descriptions.push_back(p); }
    void startPointerRequestEvent(std::shared_ptr<PMS::IncomingStartPointer> r) override
    {
        starts.push_back(r);
        if (!answerStartWith.empty())
            r->sendReply(answerStartWith);
    }
    void stopPointerRequestEvent(std::shared_ptr<PMS::IncomingStopPointer> r) override
    {
        stops.push_back(r);
        if (answerStops)
            r->sendReply();
    }
    void moduleDeletedEvent() override { ++deleted; }
};

struct ModerationClientRecorder : unifiedprotocol::ModerationModuleClient::ModerationModuleClientEventListener {
    using MMC = unifiedprotocol::ModerationModuleClient;
    std::vector<unifiedprotocol::StartModerationReplyParams> starts;
    std::vector<std::pair<std::string, unifiedprotocol::ReplyError>> replies; // (kind, record)
    std::vector<unifiedprotocol::DisplayNotificationsParams> displays;
    std::vector<std::vector<unifiedprotocol::SourcesNotificationParams>> sources;
    std::vector<unifiedprotocol::ModerationState> states;
    std::vector<std::pair<std::shared_ptr<MMC::IncomingSendThumbnail>, std::vector<char>>> thumbnails;
    std::vector<std::pair<unifiedprotocol::WallpaperNotificationParams, std::vector<char>>> wallpapers;
    bool answerThumbnails = false;
    int deleted = 0;
    void startModerationReplyEvent(const unifiedprotocol::StartModerationReplyParams& r, unifiedprotocol::UserData) override
    {
        starts.push_back(r);
    }
    void stopModerationReplyEvent(const unifiedprotocol::ReplyError& r, unifiedprotocol::UserData) override
    {
        replies.emplace_back("stop", r);
    }
    void addSourceToDisplayReplyEvent(const unifiedprotocol::ReplyError& r, unifiedprotocol::UserData) override
    {
        replies.emplace_back("add", r);
    }
    void removeSourceFromDisplayReplyEvent(const unifiedprotocol::ReplyError& r, unifiedprotocol::UserData) override
    {
        replies.emplace_back("remove", r);
    }
    void registerSourcesForThumbnailsReplyEvent(const unifiedprotocol::ReplyError& r, unifiedprotocol::UserData) override
    {
        replies.emplace_back("register", r);
    }
    void unregisterSourcesForThumbnailsReplyEvent(const unifiedprotocol::ReplyError& r, unifiedprotocol::UserData) override
    {
        replies.emplace_back("unregister", r);
    }
    void displayNotificationsEvent(const unifiedprotocol::DisplayNotificationsParams& p, int32_t) override
    {
        displays.push_back(p);
    }
    void sourcesNotificationEvent(const std::vector<unifiedprotocol::SourcesNotificationParams>& s) override
    {
        sources.push_back(s);
    }
    void moderationStateNotificationEvent(const unifiedprotocol::ModerationState& s) override { states.push_back(s); }
    void sendThumbnailRequestEvent(std::shared_ptr<MMC::IncomingSendThumbnail> r, const std::vector<char>& image) override
    {
        thumbnails.emplace_back(r, image);
        if (answerThumbnails)
            r->sendReply();
    }
    void wallpaperNotificationEvent(const unifiedprotocol::WallpaperNotificationParams& p,
                                    const std::vector<char>& image) override
    {
        wallpapers.emplace_back(p, image);
    }
    void moduleDeletedEvent() override { ++deleted; }
};

struct ModerationServerRecorder : unifiedprotocol::ModerationModuleServer::ModerationModuleServerEventListener {
    using MMS = unifiedprotocol::ModerationModuleServer;
    std::vector<std::shared_ptr<MMS::IncomingStartModeration>> starts;
    std::vector<std::shared_ptr<MMS::IncomingStopModeration>> stops;
    std::vector<std::shared_ptr<MMS::IncomingAddSourceToDisplay>> adds;
    std::vector<std::shared_ptr<MMS::IncomingRemoveSourceFromDisplay>> removes;
    std::vector<std::shared_ptr<MMS::IncomingRegisterSourcesForThumbnails>> registers;
    std::vector<std::shared_ptr<MMS::IncomingUnregisterSourcesForThumbnails>> unregisters;
    std::vector<std::pair<unifiedprotocol::ReplyError, unifiedprotocol::UserData>> thumbnailReplies;
    int deleted = 0;
    void startModerationRequestEvent(std::shared_ptr<MMS::IncomingStartModeration> r) override { starts.push_back(r); }
    void stopModerationRequestEvent(std::shared_ptr<MMS::IncomingStopModeration> r) override { stops.push_back(r); }
    void addSourceToDisplayRequestEvent(std::shared_ptr<MMS::IncomingAddSourceToDisplay> r) override { adds.push_back(r); }
    void removeSourceFromDisplayRequestEvent(std::shared_ptr<MMS::IncomingRemoveSourceFromDisplay> r) override
    {
        removes.push_back(r);
    }
    void registerSourcesForThumbnailsRequestEvent(std::shared_ptr<MMS::IncomingRegisterSourcesForThumbnails> r) override
    {
        registers.push_back(r);
    }
    void unregisterSourcesForThumbnailsRequestEvent(std::shared_ptr<MMS::IncomingUnregisterSourcesForThumbnails> r) override
    {
        unregisters.push_back(r);
    }
    void moduleDeletedEvent() override { ++deleted; }
    void sendThumbnailReplyEvent(const unifiedprotocol::ReplyError& r, unifiedprotocol::UserData u) override
    {
        thumbnailReplies.emplace_back(r, u);
    }
};

struct RemoteControlClientRecorder : unifiedprotocol::RemoteControlModuleClient::RemoteControlModuleClientEventListener {
    std::vector<unifiedprotocol::PresentationAction> actions;
    std::vector<std::vector<unifiedprotocol::TouchNotificationParams>> touches;
    int deleted = 0;
    void moduleDeletedEvent() override { ++deleted; }
    void presentationNotificationEvent(const unifiedprotocol::PresentationAction& a) override { actions.push_back(a); }
    void touchNotificationEvent(const std::vector<unifiedprotocol::TouchNotificationParams>& t) override
    {
        touches.push_back(t);
    }
};

struct RemoteControlServerRecorder : unifiedprotocol::RemoteControlModuleServer::RemoteControlModuleServerEventListener {
    int deleted = 0;
    void moduleDeletedEvent() override { ++deleted; }
};

struct RoomDockClientRecorder : unifiedprotocol::RoomDockModuleClient::RoomDockModuleClientEventListener {
    std::vector<std::pair<unifiedprotocol::roomdock::StartRoomDockReply, unifiedprotocol::UserData>> replies;
    std::vector<std::string> stopped;
    std::vector<unifiedprotocol::roomdock::PeripheralInfo> peripherals;
    std::vector<unifiedprotocol::roomdock::RoomDockStatus> statuses;
    int deleted = 0;
    void startRoomDockReplyEvent(const unifiedprotocol::roomdock::StartRoomDockReply& r, unifiedprotocol::UserData u) override
    {
        replies.emplace_back(r, u);
    }
    void roomDockStoppedEvent(const std::string& reason) override { stopped.push_back(reason); }
    void roomDockUpdatePeripheralsEvent(const unifiedprotocol::roomdock::PeripheralInfo& p) override
    {
        peripherals.push_back(p);
    }
    void roomDockStatusUpdateEvent(const unifiedprotocol::roomdock::RoomDockStatus& s) override { statuses.push_back(s); }
    void moduleDeletedEvent() override { ++deleted; }
};

struct RoomDockServerRecorder : unifiedprotocol::RoomDockModuleServer::RoomDockModuleServerEventListener {
    std::vector<std::shared_ptr<unifiedprotocol::RoomDockModuleServer::IncomingStartRoomDock>> requests;
    int stops = 0;
    int deleted = 0;
    void startRoomDockRequestEvent(std::shared_ptr<unifiedprotocol::RoomDockModuleServer::IncomingStartRoomDock> r) override
    {
        requests.push_back(r);
    }
    void stopRoomDockNotificationEvent() override { ++stops; }
    void moduleDeletedEvent() override { ++deleted; }
};

// Client: sender halves of compositor, pointer, moderation, remote control, room dock; server: their
// receiver halves. The engines negotiate the highest version up to 1.<maxMinor>.
struct PairedFeatures2 : PairedEngines {
    uint16_t maxMinor = 12;
    std::shared_ptr<CompositorClientRecorder> compositorClientListener = std::make_shared<CompositorClientRecorder>();
    std::shared_ptr<CompositorServerRecorder> compositorServerListener = std::make_shared<CompositorServerRecorder>();
    PointerClientRecorder pointerClientListener;
    PointerServerRecorder pointerServerListener;
    ModerationClientRecorder moderationClientListener;
    ModerationServerRecorder moderationServerListener;
    RemoteControlClientRecorder remoteClientListener;
    RemoteControlServerRecorder remoteServerListener;
    std::shared_ptr<RoomDockClientRecorder> roomDockClientListener = std::make_shared<RoomDockClientRecorder>();
    std::shared_ptr<RoomDockServerRecorder> roomDockServerListener = std::make_shared<RoomDockServerRecorder>();

    static constexpr int MODULES[] = {unifiedprotocol::MT_COMPOSITOR, unifiedprotocol::MT_POINTER,
                                      unifiedprotocol::MT_MODERATION, unifiedprotocol::MT_REMOTECONTROL,
                                      unifiedprotocol::MT_ROOMDOCK};

    void SetUp() override
    {
        using namespace unifiedprotocol;
        PairedEngines::SetUp();
        ProtocolConfig config;
        for (uint16_t minor = 0; minor <= maxMinor; ++minor)
            config.versions.insert(Version(1, minor));
        client.configure(config);
        establish();
        for (int module : MODULES) {
            client.createOptionalModule(module, MR_CLIENT);
            server.createOptionalModule(module, MR_SERVER);
        }
        compositorClient().setEventListener(compositorClientListener);
        compositorServer().setEventListener(compositorServerListener);
        pointerClient().setEventListener(&pointerClientListener);
        pointerServer().setEventListener(&pointerServerListener);
        moderationClient().setEventListener(&moderationClientListener);
        moderationServer().setEventListener(&moderationServerListener);
        remoteClient().setEventListener(&remoteClientListener);
        remoteServer().setEventListener(&remoteServerListener);
        roomDockClient().setEventListener(roomDockClientListener);
        roomDockServer().setEventListener(roomDockServerListener);
    }

    // The halves go while their listeners are still alive.
    void TearDown() override
    {
        for (int module : MODULES) {
            client.removeOptionalModule(module, unifiedprotocol::MR_CLIENT);
            server.removeOptionalModule(module, unifiedprotocol::MR_SERVER);
        }
    }

    template <typename Half>
    static Half& half(unifiedprotocol::Protocol& engine, int module, int role)
    {
        auto* h = dynamic_cast<Half*>(engine.getOptionalModule(module, role));
        if (!h)
            throw std::runtime_error("half not configured");
        return *h;
    }
    unifiedprotocol::CompositorModuleClient& compositorClient()
    {
        return half<unifiedprotocol::CompositorModuleClient>(client, unifiedprotocol::MT_COMPOSITOR, unifiedprotocol::MR_CLIENT);
    }
    unifiedprotocol::CompositorModuleServer& compositorServer()
    {
        return half<unifiedprotocol::CompositorModuleServer>(server, unifiedprotocol::MT_COMPOSITOR, unifiedprotocol::MR_SERVER);
    }
    unifiedprotocol::PointerModuleClient& pointerClient()
    {
        return half<unifiedprotocol::PointerModuleClient>(client, unifiedprotocol::MT_POINTER, unifiedprotocol::MR_CLIENT);
    }
    unifiedprotocol::PointerModuleServer& pointerServer()
    {
        return half<unifiedprotocol::PointerModuleServer>(server, unifiedprotocol::MT_POINTER, unifiedprotocol::MR_SERVER);
    }
    unifiedprotocol::ModerationModuleClient& moderationClient()
    {
        return half<unifiedprotocol::ModerationModuleClient>(client, unifiedprotocol::MT_MODERATION, unifiedprotocol::MR_CLIENT);
    }
    unifiedprotocol::ModerationModuleServer& moderationServer()
    {
        return half<unifiedprotocol::ModerationModuleServer>(server, unifiedprotocol::MT_MODERATION, unifiedprotocol::MR_SERVER);
    }
    unifiedprotocol::RemoteControlModuleClient& remoteClient()
    {
        return half<unifiedprotocol::RemoteControlModuleClient>(client, unifiedprotocol::MT_REMOTECONTROL,
                                                                unifiedprotocol::MR_CLIENT);
    }
    unifiedprotocol::RemoteControlModuleServer& remoteServer()
    {
        return half<unifiedprotocol::RemoteControlModuleServer>(server, unifiedprotocol::MT_REMOTECONTROL,
                                                                unifiedprotocol::MR_SERVER);
    }
    unifiedprotocol::RoomDockModuleClient& roomDockClient()
    {
        return half<unifiedprotocol::RoomDockModuleClient>(client, unifiedprotocol::MT_ROOMDOCK, unifiedprotocol::MR_CLIENT);
    }
    unifiedprotocol::RoomDockModuleServer& roomDockServer()
    {
        return half<unifiedprotocol::RoomDockModuleServer>(server, unifiedprotocol::MT_ROOMDOCK, unifiedprotocol::MR_SERVER);
    }

    // A notification or request written by hand, framed and injected as if the server had sent it.
    void injectToClient(const std::string& json, const std::string& binary = std::string())
    {
        clientEnd->inject(framedWithBinary(json, binary));
        pump();
    }
    void injectToServer(const std::string& json, const std::string& binary = std::string())
    {
        serverEnd->inject(framedWithBinary(json, binary));
        pump();
    }
    // The params (or result/error) object of the last packet the client/server wrote holding the fragment.
    Json::Value lastClientJson(const std::string& fragment)
    {
        auto texts = clientWrote(fragment);
        return texts.empty() ? Json::Value() : parseJson(texts.back());
    }
    Json::Value lastServerJson(const std::string& fragment)
    {
        auto texts = serverWrote(fragment);
        return texts.empty() ? Json::Value() : parseJson(texts.back());
    }
};
