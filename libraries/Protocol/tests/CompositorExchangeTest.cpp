// Both compositor halves on paired engines: the whole exchange, local refusals that send nothing, and
// the pointer bookkeeping that blocks unsharing.

#include "FeatureHarness.h"

#include <unifiedprotocol/Exceptions.h>

using namespace unifiedprotocol;

namespace {

struct StreamRecord {
    int value = 0;
};

std::vector<SourceParams> twoSources()
{
    SourceParams screen;
    screen.id = "screen-1";
    screen.name = "Screen";
    screen.type = CT_AUDIO_VIDEO;
    SourceParams slides = screen;
    slides.id = "slides-2";
    slides.name = "Slides";
    slides.type = CT_SLIDESHOW;
    return {screen, slides};
}

} // namespace

struct CompositorExchange : PairedFeatures {
    // Announce, list sources and share "screen-1" as "S1"; returns the shared id.
    std::string shareScreen(const ReceiverNotificationParams& caps)
    {
        compositorServer().setReceiverCapability(caps);
        pump();
        compositorClient().setSources(twoSources());
        pump();
        compositorClient().shareSource(ShareSourceParams{"screen-1", LO_AUTO});
        pump();
        EXPECT_EQ(compositorServerListener->shares.size(), 1u);
        ShareSourceReply reply;
        reply.sharedSourceID = "S1";
        reply.sourceState = SS_SHARING;
        compositorServerListener->shares.back()->sendReply(reply);
        pump();
        return "S1";
    }
};

TEST_F(CompositorExchange, ReceiverToUnshareWithBothHalves)
{
    compositorServer().setReceiverCapability(receiverCapability());
    pump();
    ASSERT_EQ(compositorClientListener->receiverNotifications.size(), 1u);
    const ReceiverNotificationParams& caps = compositorClientListener->receiverNotifications[0];
    EXPECT_EQ(caps.layoutOptions, (std::set<int>{LO_AUTO, LO_FULL}));
    ASSERT_EQ(caps.encryptionTypes.size(), 2u);
    EXPECT_EQ(caps.encryptionTypes.back().encryptionKey, "k3y-Secret-0123");
    // The stream keys cross the wire but never reach a log, message traces included.
    EXPECT_FALSE(clientPlatform.logContains("k3y-Secret-0123"));
    EXPECT_FALSE(serverPlatform.logContains("k3y-Secret-0123"));
    EXPECT_FALSE(serverPlatform.logContains("mac-Secret-4567"));

    compositorClient().setSources({});
    pump();
    auto empty = clientWrote("compositor.senderNotification");
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].find("params"), std::string::npos) << empty[0];

    compositorClient().setSources(twoSources());
    pump();
    ASSERT_EQ(compositorServerListener->senderNotifications.size(), 2u);
    EXPECT_EQ(compositorServerListener->senderNotifications[1].size(), 2u);
    EXPECT_EQ(compositorServer().getSources().size(), 2u);

    // User data is pointer-sized and comes back unchanged, also above 32 bits.
    StreamRecord record;
    const UserData wide = static_cast<UserData>(reinterpret_cast<std::intptr_t>(&record));
    SetupSourceParams setup;
    setup.sourceID = "screen-1";
    setup.width = 1920;
    setup.height = 1080;
    setup.encryptionType = ET_SALSA20;
    compositorClient().setupSource(setup, wide);
    pump();
    ASSERT_EQ(compositorServerListener->setups.size(), 1u);
    EXPECT_EQ(compositorServerListener->setups[0]->getParams().encryptionType, ET_SALSA20);
    SetupSourceReply accepted;
    accepted.width = 1920;
    accepted.height = 1080;
    accepted.horPadding = 4;
    compositorServerListener->setups[0]->sendReply(accepted);
    pump();
    ASSERT_EQ(compositorClientListener->setupReplies.size(), 1u);
    EXPECT_FALSE(compositorClientListener->setupReplies[0].first.isError);
    EXPECT_EQ(compositorClientListener->setupReplies[0].first.horPadding, 4u);
    EXPECT_EQ(compositorClientListener->setupReplies[0].second, wide);
    EXPECT_EQ(reinterpret_cast<StreamRecord*>(compositorClientListener->setupReplies[0].second), &record);

    const UserData high = static_cast<UserData>(0x123456789ABCLL);
    compositorClient().shareSource(ShareSourceParams{"screen-1", LO_FULL}, high);
    pump();
    ASSERT_EQ(compositorServerListener->shares.size(), 1u);
    ShareSourceReply shared;
    shared.sharedSourceID = "S1";
    shared.sourceState = SS_SHARING;
    compositorServerListener->shares[0]->sendReply(shared);
    EXPECT_THROW(compositorServerListener->shares[0]->sendReply(shared), InvalidOperationError);
    pump();
    ASSERT_EQ(compositorClientListener->shareReplies.size(), 1u);
    EXPECT_EQ(compositorClientListener->shareReplies[0].first.sharedSourceID, "S1");
    EXPECT_EQ(compositorClientListener->shareReplies[0].first.sourceState, SS_SHARING);
    EXPECT_EQ(compositorClientListener->shareReplies[0].second, high);
    EXPECT_TRUE(compositorClient().existsSharedSource("S1"));

    compositorServer().sourceStateNotification(SourceStateNotificationParams{"screen-1", SS_VISIBLE});
    pump();
    ASSERT_EQ(compositorClientListener->states.size(), 1u);
    EXPECT_EQ(compositorClientListener->states[0].sourceState, SS_VISIBLE);

    compositorClient().replaceSource(ReplaceSourceParams{"slides-2", "S1"});
    pump();
    ASSERT_EQ(compositorServerListener->replaces.size(), 1u);
    compositorServerListener->replaces[0]->sendReply();
    pump();
    ASSERT_EQ(compositorClientListener->replaceReplies.size(), 1u);
    EXPECT_FALSE(compositorClientListener->replaceReplies[0].first.isError);
    EXPECT_EQ(compositorClient().getSharedSources().at("S1"), "slides-2");

    compositorClient().unshareSource("S1");
    pump();
    ASSERT_EQ(compositorServerListener->unshares.size(), 1u);
    compositorServerListener->unshares[0]->sendReply();
    pump();
    ASSERT_EQ(compositorClientListener->unshareReplies.size(), 1u);
    EXPECT_FALSE(compositorClientListener->unshareReplies[0].first.isError);
    EXPECT_FALSE(compositorClient().existsSharedSource("S1"));
    auto ok = serverWrote("\"result\":\"OK\"");
    EXPECT_EQ(ok.size(), 2u);
}

TEST_F(CompositorExchange, ErrorReplyCarriesPeerCodeAndUserData)
{
    shareScreen(receiverCapability());
    compositorClient().unshareSource("S1", 77);
    pump();
    ASSERT_EQ(compositorServerListener->unshares.size(), 1u);
    compositorServerListener->unshares[0]->sendError(EC_UNSHARING_NOT_ALLOWED);
    pump();
    ASSERT_EQ(compositorClientListener->unshareReplies.size(), 1u);
    const ReplyError& error = compositorClientListener->unshareReplies[0].first;
    EXPECT_TRUE(error.isError);
    EXPECT_EQ(error.code, 3101);
    EXPECT_EQ(error.message, "Unsharing not allowed");
    EXPECT_EQ(compositorClientListener->unshareReplies[0].second, 77);
    EXPECT_TRUE(compositorClient().existsSharedSource("S1"));
}

// Every local refusal raises its typed exception, names the parameter and sends nothing.
TEST_F(CompositorExchange, LocalRefusalsSendNothing)
{
    ReceiverNotificationParams caps = receiverCapability();
    caps.canReplaceSource = false;
    caps.encryptionTypes = {EncryptionTypeParams{ET_NULL, "", ""}};
    shareScreen(caps);
    enum Kind { INVALID_PARAMETER, NOT_CONFIGURED, INVALID_OPERATION, DEPENDENT };
    struct Row {
        const char* name;
        std::function<void(CompositorModuleClient&)> call;
        Kind kind;
        std::string parameter;
        std::string value;
    };
    const auto setup = [](const char* source, uint32_t w, uint32_t h, int encryption) {
        SetupSourceParams p;
        p.sourceID = source;
        p.width = w;
        p.height = h;
        p.encryptionType = encryption;
        return p;
    };
    const std::vector<Row> rows = {
        {"zero height", [&](CompositorModuleClient& m) { m.setupSource(setup("screen-1", 10, 0, ET_NULL)); },
         INVALID_PARAMETER, "height", "0"},
        {"zero width", [&](CompositorModuleClient& m) { m.setupSource(setup("screen-1", 0, 10, ET_NULL)); },
         INVALID_PARAMETER, "width", "0"},
        {"unknown source", [&](CompositorModuleClient& m) { m.setupSource(setup("nope", 10, 10, ET_NULL)); },
         INVALID_PARAMETER, "sourceID", "nope"},
        {"encryption INVALID", [&](CompositorModuleClient& m) { m.setupSource(setup("screen-1", 10, 10, ET_INVALID)); },
         NOT_CONFIGURED, "encryptionType", ""},
        {"encryption not offered", [&](CompositorModuleClient& m) { m.setupSource(setup("screen-1", 10, 10, ET_SALSA20)); },
         INVALID_OPERATION, "encryptionType", ""},
        {"layout not offered", [](CompositorModuleClient& m) { m.shareSource(ShareSourceParams{"screen-1", LO_QUADRANT1}); },
         INVALID_PARAMETER, "layoutOption", "quadrant1"},
        {"share unknown source", [](CompositorModuleClient& m) { m.shareSource(ShareSourceParams{"x", LO_AUTO}); },
         INVALID_PARAMETER, "sourceID", "x"},
        {"unshare unknown", [](CompositorModuleClient& m) { m.unshareSource("S9"); }, INVALID_PARAMETER,
         "sharedSourceID", "S9"},
        {"replace without canReplaceSource",
         [](CompositorModuleClient& m) { m.replaceSource(ReplaceSourceParams{"slides-2", "S1"}); }, INVALID_OPERATION,
         "Reciever can not replace source", ""},
        {"show resource without resource half",
         [](CompositorModuleClient& m) { m.showResource(ShowResourceParams{"screen-1", "r1", TR_FADE}); }, DEPENDENT,
         "", ""},
        {"thumbnail of 0 bytes",
         [](CompositorModuleClient& m) { m.sendThumbnail(ThumbnailNotificationParams{"screen-1"}, {}); },
         INVALID_PARAMETER, "binarySize or binary", "invalid size/ invalid binary"},
        {"thumbnail of 5242881 bytes",
         [](CompositorModuleClient& m) {
             m.sendThumbnail(ThumbnailNotificationParams{"screen-1"}, std::vector<char>(5242881, 'x'));
         },
         INVALID_PARAMETER, "binarySize or binary", "invalid size/ invalid binary"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const size_t before = clientEnd->written().size();
        try {
            row.call(compositorClient());
            ADD_FAILURE() << "no exception";
        } catch (const ModuleError& e) {
            EXPECT_EQ(e.getModule(), MT_COMPOSITOR);
            switch (row.kind) {
            case INVALID_PARAMETER: {
                auto* p = dynamic_cast<const InvalidParameterError*>(&e);
                ASSERT_NE(p, nullptr) << e.what();
                EXPECT_EQ(p->getParameter(), row.parameter);
                EXPECT_EQ(p->getValue(), row.value);
                break;
            }
            case NOT_CONFIGURED: {
                auto* p = dynamic_cast<const ParameterNotConfiguredError*>(&e);
                ASSERT_NE(p, nullptr) << e.what();
                EXPECT_EQ(p->getParameter(), row.parameter);
                break;
            }
            case INVALID_OPERATION: {
                auto* p = dynamic_cast<const InvalidOperationError*>(&e);
                ASSERT_NE(p, nullptr) << e.what();
                EXPECT_EQ(p->getOperation(), row.parameter);
                break;
            }
            case DEPENDENT: {
                auto* p = dynamic_cast<const DependentModuleNotConfiguredError*>(&e);
                ASSERT_NE(p, nullptr) << e.what();
                EXPECT_EQ(p->getDependentModule(), MT_RESOURCE);
                break;
            }
            }
        }
        pump();
        EXPECT_EQ(clientEnd->written().size(), before);
    }
    // The largest thumbnail the module allows is handed to the engine, whose framer refuses it (the peer
    // drops packets above 2 MiB); the stream stays in step and the next message goes through.
    const size_t before = clientEnd->written().size();
    compositorClient().sendThumbnail(ThumbnailNotificationParams{"screen-1"}, std::vector<char>(5242880, 'x'));
    EXPECT_EQ(clientEnd->written().size(), before);
    compositorClient().sendThumbnail(ThumbnailNotificationParams{"screen-1"}, std::vector<char>(1000, 'x'));
    pump();
    ASSERT_EQ(compositorServerListener->thumbnails.size(), 1u);
    EXPECT_EQ(compositorServerListener->thumbnails[0].second, 1000u);
}

TEST_F(CompositorExchange, PointerOnSharedSourceBlocksUnshareAndReplace)
{
    const std::string shared = shareScreen(receiverCapability());
    compositorClient().addPointerToSharedSource(shared, "P2");
    compositorClient().addPointerToSharedSource(shared, "P1");
    const size_t before = clientEnd->written().size();
    try {
        compositorClient().unshareSource(shared);
        ADD_FAILURE() << "unshare passed";
    } catch (const PointerAttachedtoSourceError& e) {
        EXPECT_EQ(e.getPointerId(), "P1"); // the first in order
        EXPECT_EQ(e.getSharedSourceId(), "S1");
    }
    EXPECT_THROW(compositorClient().replaceSource(ReplaceSourceParams{"slides-2", shared}), PointerAttachedtoSourceError);
    pump();
    EXPECT_EQ(clientEnd->written().size(), before);
    compositorClient().deletePointerOfSharedSource("P1");
    EXPECT_THROW(compositorClient().unshareSource(shared), PointerAttachedtoSourceError);
    compositorClient().deletePointerOfSharedSource("P2");
    compositorClient().deletePointerOfSharedSource("unknown");
    compositorClient().unshareSource(shared);
    pump();
    EXPECT_EQ(compositorServerListener->unshares.size(), 1u);

    // The receiver cannot stop pointers while no pointer receiver half exists: nothing is sent.
    compositorServer().addPointerToSharedSource(shared, "P7");
    const size_t serverBefore = serverEnd->written().size();
    try {
        SourcesUnsharedNotificationParams unshare;
        unshare.sharedSourcesID = {shared};
        compositorServer().unshareOnScreenSource(unshare);
        ADD_FAILURE() << "unshareOnScreenSource passed";
    } catch (const DependentModuleNotConfiguredError& e) {
        EXPECT_EQ(e.getDependentModule(), MT_POINTER);
        EXPECT_EQ(e.getModule(), MT_COMPOSITOR);
    }
    compositorServer().deletePointerOfSharedSource("P7");
    EXPECT_TRUE(compositorServer().getPointersOfSources().empty());
    SourcesUnsharedNotificationParams unshare;
    unshare.sharedSourcesID = {shared};
    unshare.reason = "Screen is full";
    pump();
    EXPECT_EQ(serverEnd->written().size(), serverBefore);
    compositorServer().unshareOnScreenSource(unshare);
    pump();
    ASSERT_EQ(compositorClientListener->unshared.size(), 1u);
    EXPECT_EQ(compositorClientListener->unshared[0].reason, "Screen is full");
    EXPECT_EQ(serverWrote("\"sharedSourcesID\":[\"S1\"]").size(), 1u);
}

TEST_F(CompositorExchange, ReceiverRequestsAreAnsweredThroughHandles)
{
    shareScreen(receiverCapability());
    compositorServer().requestSource(RequestSourceParams{"slides-2"}, 5);
    compositorServer().requestSetupSource("S1", 6);
    compositorServer().registerSourceForThumbnails(RegisterSourceForThumbnailParams{"screen-1", 320, 180, 1000, MIME_PNG}, 7);
    EXPECT_THROW(compositorServer().requestSource(RequestSourceParams{"unknown"}), InvalidParameterError);
    EXPECT_THROW(compositorServer().requestSetupSource("S9"), InvalidParameterError);
    pump();
    ASSERT_EQ(compositorClientListener->requestSource.size(), 1u);
    ASSERT_EQ(compositorClientListener->requestSetup.size(), 1u);
    ASSERT_EQ(compositorClientListener->registerThumbs.size(), 1u);
    EXPECT_EQ(compositorClientListener->registerThumbs[0]->getParams().timeInterval, 1000u);
    EXPECT_EQ(compositorClientListener->registerThumbs[0]->getParams().mimeType, MIME_PNG);
    compositorClientListener->requestSource[0]->sendReply();
    compositorClientListener->requestSetup[0]->sendError(EC_WIRED_FALLBACK_IN_USE);
    compositorClientListener->registerThumbs[0]->sendReply();
    EXPECT_THROW(compositorClientListener->registerThumbs[0]->sendError(1000), InvalidOperationError);
    pump();
    ASSERT_EQ(compositorServerListener->okReplies.size(), 3u);
    EXPECT_FALSE(compositorServerListener->okReplies[0].first.isError);
    EXPECT_EQ(compositorServerListener->okReplies[0].second, 5);
    EXPECT_TRUE(compositorServerListener->okReplies[1].first.isError);
    EXPECT_EQ(compositorServerListener->okReplies[1].first.code, 3006); // negotiated 1.12: not mapped
    EXPECT_EQ(compositorServerListener->okReplies[2].second, 7);
}

TEST_F(CompositorExchange, ShowResourceNeedsAnUploadedResourceAndAnOfferedTransition)
{
    shareScreen(receiverCapability()); // transitions offered: fade
    // The client's own upload road: its resource sender half and the Base Unit's receiver half.
    ResourceClientRecorder uploader;
    ResourceServerRecorder baseUnitStore;
    baseUnitStore.deliverSegments = false;
    client.createOptionalModule(MT_RESOURCE, MR_CLIENT);
    server.createOptionalModule(MT_RESOURCE, MR_SERVER);
    auto* sender = dynamic_cast<ResourceModuleClient*>(client.getOptionalModule(MT_RESOURCE, MR_CLIENT));
    auto* store = dynamic_cast<ResourceModuleServer*>(server.getOptionalModule(MT_RESOURCE, MR_SERVER));
    sender->setEventListener(&uploader);
    store->setEventListener(&baseUnitStore);
    BufferingCapability capability;
    capability.maxSizeTotal = 1 << 20;
    capability.maxSizeSegment = 1 << 16;
    capability.supportedMimeTypes = {MIME_PNG};
    store->setBufferingCapability(capability);
    pump();
    sender->setSenderMaxSegmentSize(1 << 16);
    EXPECT_THROW(sender->addResource(ResourceDescription{"pic", "", "image/jpg"}, patternBytes(100)), InvalidParameterError);
    sender->addResource(ResourceDescription{"pic", "", "image/png"}, patternBytes(100));
    pump();
    ASSERT_EQ(baseUnitStore.buffered.size(), 1u);

    const size_t before = clientEnd->written().size();
    try {
        compositorClient().showResource(ShowResourceParams{"screen-1", "pic", TR_NONE});
        ADD_FAILURE() << "transition not offered passed";
    } catch (const InvalidParameterError& e) {
        EXPECT_EQ(e.getParameter(), "transition");
        EXPECT_EQ(e.getValue(), "none");
    }
    try {
        compositorClient().showResource(ShowResourceParams{"screen-1", "unknown", TR_FADE});
        ADD_FAILURE() << "unknown resource passed";
    } catch (const InvalidParameterError& e) {
        EXPECT_EQ(e.getParameter(), "resourceID");
    }
    pump();
    EXPECT_EQ(clientEnd->written().size(), before);
    compositorClient().showResource(ShowResourceParams{"screen-1", "pic", TR_FADE}, 21);
    pump();
    ASSERT_EQ(compositorServerListener->shows.size(), 1u);
    EXPECT_EQ(compositorServerListener->shows[0]->getParams().transition, TR_FADE);
    compositorServerListener->shows[0]->sendReply();
    pump();
    ASSERT_EQ(compositorClientListener->showReplies.size(), 1u);
    EXPECT_FALSE(compositorClientListener->showReplies[0].first.isError);
    EXPECT_EQ(compositorClientListener->showReplies[0].second, 21);
    client.removeOptionalModule(MT_RESOURCE, MR_CLIENT);
    server.removeOptionalModule(MT_RESOURCE, MR_SERVER);
}
