// The client's compositor and whiteboard sender halves and its resource receiver half against the
// stdlib python3 fake Base Unit on loopback, which checks names, key sets, JSON types and attachment
// lengths and pushes a file whose reassembly must match sha256sum.

#include "FeatureHarness.h"

#include <testsupport/Process.h>
#include <testsupport/TempDir.h>
#include <unifiedprotocol_testsupport/EventLoopPlatform.h>
#include <unifiedprotocol_testsupport/LoopbackTcpChannel.h>
#include <unifiedprotocol_testsupport/PythonPeer.h>

using namespace unifiedprotocol;
using namespace unifiedprotocol_testsupport;

namespace {

struct DrivingCompositorListener : CompositorClientRecorder {
    std::function<void()> onCapabilities, onSetupReply, onShareReply;
    void receiverNotificationEvent(const ReceiverNotificationParams& p) override
    {
        CompositorClientRecorder::receiverNotificationEvent(p);
        onCapabilities();
    }
    void setupSourceReplyEvent(const SetupSourceReply& r, UserData u) override
    {
        CompositorClientRecorder::setupSourceReplyEvent(r, u);
        onSetupReply();
    }
    void shareSourceReplyEvent(const ShareSourceReply& r, UserData u) override
    {
        CompositorClientRecorder::shareSourceReplyEvent(r, u);
        onShareReply();
    }
    void requestSourceEvent(std::shared_ptr<CompositorModuleClient::RequestSourceHandle> request) override
    {
        CompositorClientRecorder::requestSourceEvent(request);
        request->sendReply();
    }
};

} // namespace

TEST(FakeBaseUnitFeatures, ShareSourceAndFetchWhiteboardFile)
{
    const std::string sha256sum = testsupport::findProgram("sha256sum");
    if (sha256sum.empty())
        GTEST_SKIP() << "sha256sum not installed";
    PythonPeer peer("fake_base_unit_features.py", {});
    ASSERT_NE(peer.port(), 0) << peer.errorOutput();
    EventLoopPlatform loop;
    DefaultPacketChannel channel(&loop, new LoopbackTcpChannel(&loop, peer.port()));
    RecordingProtocolListener listener;
    RecordingAuthListener auth;
    auto compositorListener = std::make_shared<DrivingCompositorListener>();
    ResourceServerRecorder resourceListener;
    WhiteBoardClientRecorder whiteboardListener;
    Protocol client(&loop, true);
    ProtocolConfig config;
    for (uint16_t minor = 0; minor <= 12; ++minor)
        config.versions.insert(Version(1, minor));
    client.configure(config);
    client.setProtocolEventListener(&listener);

    std::vector<std::string> failures;
    const auto guarded = [&failures](const std::function<void()>& step) {
        try {
            step();
        } catch (const std::exception& e) {
            failures.push_back(e.what());
        }
    };
    const auto compositor = [&client] {
        return dynamic_cast<CompositorModuleClient*>(client.getOptionalModule(MT_COMPOSITOR, MR_CLIENT));
    };
    SourceParams screen;
    screen.id = "screen";
    screen.name = "Screen";
    screen.type = CT_AUDIO_VIDEO;
    listener.onOpened = [&] {
        client.getAuthenticationModule()->setEventListener(&auth);
        client.getAuthenticationModule()->authenticationNegotiate({AT_NULL});
    };
    auth.onNegotiateReply = [&](const AuthNegotiateReplyParam&) {
        client.getAuthenticationModule()->authenticationVerify(AuthVerifyRequestParam());
    };
    auth.onVerifyReply = [&](const AuthVerifyReplyParam&) { client.connect(); };
    listener.onBaseAdded = [&](BaseModule*) {
        guarded([&] {
            client.createOptionalModule(MT_COMPOSITOR, MR_CLIENT);
            client.createOptionalModule(MT_RESOURCE, MR_SERVER);
            client.createOptionalModule(MT_WHITEBOARD, MR_CLIENT);
            compositor()->setEventListener(compositorListener);
            auto* resource = dynamic_cast<ResourceModuleServer*>(client.getOptionalModule(MT_RESOURCE, MR_SERVER));
            resource->setEventListener(&resourceListener);
            dynamic_cast<WhiteBoardModuleClient*>(client.getOptionalModule(MT_WHITEBOARD, MR_CLIENT))
                ->setEventListener(&whiteboardListener);
            BufferingCapability capability;
            capability.maxSizeTotal = 99999999;
            capability.maxSizeSegment = 10000;
            capability.supportedMimeTypes = {MIME_ANY};
            resource->setBufferingCapability(capability);
        });
    };
    compositorListener->onCapabilities = [&] {
        guarded([&] {
            compositor()->setSources({});
            compositor()->setSources({screen});
            SetupSourceParams setup;
            setup.sourceID = "screen";
            setup.width = 1280;
            setup.height = 720;
            setup.encryptionType = ET_SALSA20;
            compositor()->setupSource(setup);
        });
    };
    compositorListener->onSetupReply = [&] {
        guarded([&] { compositor()->shareSource(ShareSourceParams{"screen", LO_FULL}); });
    };
    compositorListener->onShareReply = [&] {
        guarded([&] { compositor()->sendThumbnail(ThumbnailNotificationParams{"screen"}, std::vector<char>(1000, 'q')); });
    };
    whiteboardListener.onOffer = [&](const FileAvailableNotificationParams& offer) {
        guarded([&] { dynamic_cast<WhiteBoardModuleClient*>(client.getOptionalModule(MT_WHITEBOARD, MR_CLIENT))
                          ->startSendingFile(offer.fileID); });
    };
    client.setPacketChannel(&channel);
    const auto fileComplete = [&] {
        auto* resource = dynamic_cast<ResourceModuleServer*>(client.getOptionalModule(MT_RESOURCE, MR_SERVER));
        return resource && resource->isAdded("R1");
    };
    ASSERT_TRUE(loop.runUntil(fileComplete, 15000)) << loop.allLogText() << peer.output();
    guarded([&] { compositor()->unshareSource("S1"); });
    ASSERT_TRUE(loop.runUntil([&] { return listener.closed > 0; }, 15000)) << loop.allLogText();
    const int verdict = peer.finish(10000);
    // The plain-form listeners die before the engine that deletes the halves.
    client.removeOptionalModule(MT_RESOURCE, MR_SERVER);
    client.removeOptionalModule(MT_WHITEBOARD, MR_CLIENT);
    ASSERT_EQ(verdict, 0) << peer.output() << peer.errorOutput();
    EXPECT_TRUE(failures.empty()) << failures.front();

    const std::string& out = peer.output();
    const size_t at = out.find("SHA256 ");
    ASSERT_NE(at, std::string::npos) << out;
    const std::string expected = out.substr(at + 7, 64);
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("R1"), resourceListener.assembled["R1"]);
    const testsupport::ProcessResult sum = testsupport::runProcess(sha256sum, {dir.file("R1")});
    ASSERT_EQ(sum.exitCode, 0) << sum.error;
    EXPECT_EQ(sum.output.substr(0, 64), expected);
    EXPECT_EQ(resourceListener.assembled["R1"].size(), 25000u);
    ASSERT_EQ(compositorListener->unshareReplies.size(), 1u);
    EXPECT_FALSE(compositorListener->unshareReplies[0].first.isError);
    EXPECT_EQ(compositorListener->states.size(), 1u);
    // The stream keys of the receiver notification never reach the log.
    EXPECT_EQ(loop.allLogText().find("a2V5LWtleS1rZXk="), std::string::npos);
}
