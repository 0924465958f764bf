// The base namespace and both extension modules against a stdlib python3 fake Base Unit on loopback,
// which checks the exact shapes we send and the exact error texts we answer with.

#include "ModuleHarness.h"

#include <hostflowmodule/HostFlowModuleClient.h>
#include <lumaportalmodule/LumaportalModuleClient.h>
#include <unifiedprotocol_testsupport/EventLoopPlatform.h>
#include <unifiedprotocol_testsupport/LoopbackTcpChannel.h>
#include <unifiedprotocol_testsupport/PythonPeer.h>

using namespace unifiedprotocol;
using namespace unifiedprotocol_testsupport;

TEST(FakeBaseUnit, CapabilitiesSetupAndExtensions)
{
    PythonPeer peer("fake_base_unit_modules.py", {});
    ASSERT_NE(peer.port(), 0) << peer.errorOutput();
    EventLoopPlatform loop;
    DefaultPacketChannel channel(&loop, new LoopbackTcpChannel(&loop, peer.port()));
    RecordingProtocolListener listener;
    RecordingAuthListener auth;
    RecordingBaseListener base;
    RecordingLumaportalListener lumaportalListener;
    auto hostFlowListener = std::make_shared<RecordingHostFlowListener>();
    Protocol client(&loop, true);
    LumaportalModuleClient lumaportal(&loop, &client, Version(1, 6));
    hostflow::HostFlowModuleClient hostFlow(&loop, &client, Version(1, 0));
    lumaportal.setEventListener(&lumaportalListener);
    hostFlow.setEventListener(hostFlowListener);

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
    listener.onOpened = [&] {
        client.getAuthenticationModule()->setEventListener(&auth);
        client.getAuthenticationModule()->authenticationNegotiate({AT_NULL});
    };
    auth.onNegotiateReply = [&](const AuthNegotiateReplyParam&) {
        client.getAuthenticationModule()->authenticationVerify(AuthVerifyRequestParam());
    };
    auth.onVerifyReply = [&](const AuthVerifyReplyParam&) { client.connect(); };
    listener.onBaseAdded = [&](BaseModule* module) {
        module->setEventListener(&base);
        guarded([&] { module->setCapability(Capability()); });
    };
    base.onCaps = [&](const Capability& peerCapability) {
        EXPECT_TRUE(peerCapability.canShowMessages);
        Capability local;
        local.optionalModules = {{MT_COMPOSITOR, {SRT_CLIENT}}, {MT_POINTER, {SRT_SERVER, SRT_CLIENT}}};
        local.extensionModules = {
            {"lumaportal",
             {SRT_SERVER, SRT_CLIENT},
             {Version(1, 6), Version(1, 0), Version(1, 5), Version(1, 1), Version(1, 3), Version(1, 2)}},
            {"hostflow", {SRT_CLIENT}, {Version(1, 0)}}};
        local.canShowMessages = true;
        SetupModulesParams modules;
        modules.optionalModules = {MT_POINTER, MT_COMPOSITOR};
        modules.extensionModules = {{"lumaportal", Version(1, 6), &lumaportal}, {"hostflow", Version(1, 0), &hostFlow}};
        guarded([&] {
            client.getBaseModule()->setCapability(local);
            client.getBaseModule()->setupModules(modules);
        });
    };
    base.onConfigured = [&](const RecordingBaseListener::Configured& configured) {
        EXPECT_EQ(configured.role, SRT_CLIENT);
        guarded([&] {
            lumaportal.sendClientNotification({"SN-7", "00:1b:2c:3d:4e:5f", "", "R9861500"});
            hostFlow.sendRequestToClaimHostRole(true);
        });
    };
    base.onShowRequest = [&](std::shared_ptr<BaseModule::IncomingShowMessage> request) {
        guarded([&] { request->sendReply(); });
    };
    client.setPacketChannel(&channel);
    ASSERT_TRUE(loop.runUntil([&] { return listener.closed > 0; }, 15000)) << loop.allLogText();

    ASSERT_EQ(peer.finish(10000), 0) << peer.output() << peer.errorOutput();
    EXPECT_EQ(peer.output(), "OK\n");
    EXPECT_TRUE(failures.empty()) << failures.front();
    ASSERT_EQ(lumaportalListener.notifications.size(), 1u);
    const BaseUnitNotificationParams& facts = lumaportalListener.notifications[0];
    EXPECT_EQ(facts.roomName, "Fjord");
    EXPECT_EQ(facts.baseUnitSerialNumber, "1863-0042");
    EXPECT_EQ(facts.clientGen3Version, "3.7");
    EXPECT_TRUE(facts.sonicHandoffSupported);
    EXPECT_FALSE(facts.audioAvailable);
    EXPECT_EQ(hostFlowListener->claimed, std::vector<bool>{true});
    EXPECT_EQ(hostFlowListener->lost, 1);
    EXPECT_EQ(hostFlowListener->replies, std::vector<int32_t>{0});
    ASSERT_EQ(base.showRequests.size(), 1u);
    EXPECT_EQ(base.showRequests[0]->title, "Notice");
    EXPECT_EQ(base.showRequests[0]->level, SLL_ERROR);
    EXPECT_TRUE(base.setupRequests.empty());
    ASSERT_EQ(base.closed.size(), 1u);
    EXPECT_FALSE(base.closed[0].notAllDeleted);
}
