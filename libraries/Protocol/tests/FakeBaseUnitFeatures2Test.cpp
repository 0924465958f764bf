// The four sender halves against a stdlib python3 fake Base Unit on loopback, at three protocol
// versions: the peer checks our exact requests; we check what its hand-written messages become.

#include "Features2Harness.h"

#include <unifiedprotocol_testsupport/EventLoopPlatform.h>
#include <unifiedprotocol_testsupport/LoopbackTcpChannel.h>
#include <unifiedprotocol_testsupport/PythonPeer.h>

using namespace unifiedprotocol;
using namespace unifiedprotocol_testsupport;

struct FakeBaseUnitFeatures2 : ::testing::TestWithParam<int> {};

TEST_P(FakeBaseUnitFeatures2, SenderHalvesAgainstHandWrittenReceiver)
{
    const int minor = GetParam();
    PythonPeer peer("fake_base_unit_features2.py", {"1." + std::to_string(minor)});
    ASSERT_NE(peer.port(), 0) << peer.errorOutput();
    EventLoopPlatform loop;
    DefaultPacketChannel channel(&loop, new LoopbackTcpChannel(&loop, peer.port()));
    RecordingProtocolListener listener;
    RecordingAuthListener auth;
    PointerClientRecorder pointer;
    ModerationClientRecorder moderation;
    moderation.answerThumbnails = true;
    RemoteControlClientRecorder remote;
    auto dock = std::make_shared<RoomDockClientRecorder>();
    Protocol client(&loop, true);
    ProtocolConfig config;
    for (uint16_t m = 0; m <= 12; ++m)
        config.versions.insert(Version(1, m));
    client.configure(config);
    client.setProtocolEventListener(&listener);
    bool ready = false;
    listener.onOpened = [&] {
        client.getAuthenticationModule()->setEventListener(&auth);
        client.getAuthenticationModule()->authenticationNegotiate({AT_NULL});
    };
    auth.onNegotiateReply = [&](const AuthNegotiateReplyParam&) {
        client.getAuthenticationModule()->authenticationVerify(AuthVerifyRequestParam());
    };
    auth.onVerifyReply = [&](const AuthVerifyReplyParam&) { client.connect(); };
    listener.onBaseAdded = [&](BaseModule*) { ready = true; };
    client.setPacketChannel(&channel);
    ASSERT_TRUE(loop.runUntil([&] { return ready; }, 15000)) << loop.allLogText();

    for (int module : {MT_POINTER, MT_MODERATION, MT_REMOTECONTROL, MT_ROOMDOCK})
        client.createOptionalModule(module, MR_CLIENT);
    auto& pointerHalf = PairedFeatures2::half<PointerModuleClient>(client, MT_POINTER, MR_CLIENT);
    auto& moderationHalf = PairedFeatures2::half<ModerationModuleClient>(client, MT_MODERATION, MR_CLIENT);
    auto& dockHalf = PairedFeatures2::half<RoomDockModuleClient>(client, MT_ROOMDOCK, MR_CLIENT);
    pointerHalf.setEventListener(&pointer);
    moderationHalf.setEventListener(&moderation);
    PairedFeatures2::half<RemoteControlModuleClient>(client, MT_REMOTECONTROL, MR_CLIENT).setEventListener(&remote);
    dockHalf.setEventListener(dock);

    pointerHalf.startPointer(StartPointerParams{PT_FULL, ""});
    moderationHalf.startModeration();
    dockHalf.startRoomDock("-----BEGIN CERTIFICATE REQUEST-----\nMIIB\n");
    ASSERT_TRUE(loop.runUntil([&] { return !pointer.starts.empty() && !moderation.starts.empty() && !dock->replies.empty(); },
                              10000))
        << peer.output() << loop.allLogText();

    PointerNotificationParams cursor;
    cursor.pointerID = "P1";
    cursor.handle = 1;
    cursor.containsCursorDescription = true;
    cursor.sizeColorComponent = 3;
    cursor.sizeANDComponent = 4;
    cursor.sizeXORComponent = 5;
    cursor.cursorImage = patternBytes(12);
    pointerHalf.setPointer(cursor);
    pointerHalf.setPointerCoordinates(PointerCoordinatesParams{"P1", 10, 20, true});
    moderationHalf.stopModeration("M1");
    dockHalf.stopRoomDockNotification();
    ASSERT_TRUE(loop.runUntil([&] { return !dock->stopped.empty(); }, 10000)) << peer.output() << loop.allLogText();
    ASSERT_EQ(peer.finish(10000), 0) << peer.output() << peer.errorOutput();
    EXPECT_EQ(peer.output(), "OK\n");

    const roomdock::StartRoomDockReply& reply = dock->replies.at(0).first;
    EXPECT_FALSE(reply.isError) << reply.message;
    EXPECT_EQ(reply.rootCaCertificate, "ROOT-CA-PEM");
    EXPECT_EQ(reply.certificate, "LEAF-PEM");
    EXPECT_FALSE(reply.peripherals.speakerConnected);
    EXPECT_EQ(reply.status.roomDockInUse, minor >= 7);
    EXPECT_EQ(reply.status.roomDockCameraInUse, minor >= 9);
    EXPECT_EQ(reply.status.roomDockMicrophoneMuted, minor >= 12);
    EXPECT_EQ(dock->peripherals.size(), minor >= 6 ? 1u : 0u);
    EXPECT_EQ(dock->statuses.size(), minor >= 7 ? 1u : 0u);
    EXPECT_EQ(dock->stopped, std::vector<std::string>{"closing"});

    ASSERT_EQ(remote.touches.size(), 1u);
    ASSERT_EQ(remote.touches[0].size(), 2u); // the bad middle element alone is dropped
    EXPECT_EQ(remote.touches[0][0].x, 4464);
    EXPECT_EQ(remote.touches[0][1].touchId, 3u);
    EXPECT_EQ(remote.touches[0][1].touchState, TT_UP);
    EXPECT_EQ(remote.actions, std::vector<PresentationAction>{PA_PREVIOUS});

    ASSERT_EQ(moderation.sources.size(), 1u);
    ASSERT_EQ(moderation.sources[0].size(), 2u);
    EXPECT_EQ(moderation.sources[0][1].action, SA_DISCONNECT);
    EXPECT_EQ(moderation.states, std::vector<ModerationState>{ES_ENABLED});
    ASSERT_EQ(moderation.wallpapers.size(), 1u);
    EXPECT_EQ(moderation.wallpapers[0].second.size(), 333u);
    ASSERT_EQ(moderation.thumbnails.size(), 1u);
    EXPECT_EQ(moderation.thumbnails[0].second.size(), 77u);
    EXPECT_EQ(moderation.replies.size(), 1u); // the stop reply
    EXPECT_TRUE(moderationHalf.getModerationID().empty());

    ASSERT_EQ(pointer.removed.size(), 1u);
    EXPECT_TRUE(pointerHalf.getPointers().empty());

    for (int module : {MT_POINTER, MT_MODERATION, MT_REMOTECONTROL, MT_ROOMDOCK})
        client.removeOptionalModule(module, MR_CLIENT);
}

INSTANTIATE_TEST_SUITE_P(Versions, FakeBaseUnitFeatures2, ::testing::Values(5, 9, 12));
