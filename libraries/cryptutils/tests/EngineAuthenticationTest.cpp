// The boxes driven through the protocol engine's authentication module, as the applications use
// them: client engine against server engine over an in-memory channel pair, and the client
// against a python3 fake Base Unit on loopback.
#include "AuthenticationApps.h"
#include "RecordingChannel.h"
#include "SimulatedCryptoProvider.h"
#include "TestPki.h"

#include "cryptutils/cryptutils.h"

#include <unifiedprotocol/DefaultPacketChannel.h>
#include <unifiedprotocol/Protocol.h>
#include <unifiedprotocol_testsupport/EventLoopPlatform.h>
#include <unifiedprotocol_testsupport/FakePlatform.h>
#include <unifiedprotocol_testsupport/InMemoryChannel.h>
#include <unifiedprotocol_testsupport/LoopbackTcpChannel.h>
#include <unifiedprotocol_testsupport/PythonPeer.h>

#include "testsupport/Process.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace unifiedprotocol;
using Mode = SimulatedCryptoProvider::Mode;
namespace ts = unifiedprotocol_testsupport;

namespace {

// Answers nothing and counts only the opening of the channel, which a test checks or waits for
// before it starts authentication.
struct QuietProtocolListener : Protocol::ProtocolEventListener {
    int opened = 0;
    void channelOpenedEvent() override { ++opened; }
    void channelClosedEvent() override {}
    void connectRequestEvent(std::shared_ptr<Protocol::IncomingConnectRequest>) override {}
    void resumeSessionRequestEvent(std::shared_ptr<Protocol::IncomingConnectRequest>, PacketChannel*) override {}
    void resumeSessionStartedEvent(PacketChannel*) override {}
    void resumeSessionClosedEvent() override {}
    void connectReplyEvent(const ConnectReplyParams&, int) override {}
    void baseModuleAddedEvent(BaseModule*) override {}
    void disconnectedEvent() override {}
    void mediaChannelRequestEvent(std::shared_ptr<Protocol::IncomingConnectRequest>, PacketChannel*) override {}
    void mediaChannelConnectedEvent(const ConnectParams&, PacketChannel*) override {}
};

std::vector<uint8_t> filled(size_t n, uint8_t v)
{
    return std::vector<uint8_t>(n, v);
}

// Client and server engines joined by an in-memory channel pair whose ends record for each side.
struct Engines {
    explicit Engines(Mode mode) : clientProvider(mode), serverProvider(mode) {}

    // Members are destroyed in reverse order, so the platform and the providers outlive the
    // channels and engines that keep pointers to them.
    ts::FakePlatform platform;
    SimulatedCryptoProvider clientProvider, serverProvider;
    ts::InMemoryChannelPair pair{&platform};
    std::unique_ptr<DefaultPacketChannel> clientChannel, serverChannel;
    QuietProtocolListener clientListener, serverListener;
    std::unique_ptr<Protocol> client, server;
    ClientAuthApp clientApp;
    ServerAuthApp serverApp;

    void connect()
    {
        // The recording channel sits below the packet framing, so the provider holds complete
        // framed packets, as the boxes need for their verify tokens.
        clientChannel = std::make_unique<DefaultPacketChannel>(
            &platform, new RecordingChannel(pair.takeClientEnd(), &clientProvider));
        serverChannel = std::make_unique<DefaultPacketChannel>(
            &platform, new RecordingChannel(pair.takeServerEnd(), &serverProvider));
        client = std::make_unique<Protocol>(&platform, true);
        server = std::make_unique<Protocol>(&platform, false);
        client->setProtocolEventListener(&clientListener);
        server->setProtocolEventListener(&serverListener);
        // The server engine gets its channel first, so it is attached before the client engine can
        // send anything.
        server->setPacketChannel(serverChannel.get());
        client->setPacketChannel(clientChannel.get());
        serverApp.module = server->getAuthenticationModule();
        serverApp.module->setEventListener(&serverApp);
        clientApp.module = client->getAuthenticationModule();
        pump();
    }
    // Each round runs the platform's due work and then delivers both providers' queued answers,
    // since an answer can lead to a packet that only the next round carries across. The number of
    // rounds is fixed, so the loop ends even if timers keep coming, but an exchange has to fit
    // into it.
    void pump()
    {
        for (int i = 0; i < 200; ++i) {
            platform.runDue();
            clientProvider.deliverPending();
            serverProvider.deliverPending();
        }
    }
    // The apps are declared after the engines and would be destroyed before them. Resetting the
    // engines here means the listeners, and the channels below, still exist while the engines shut
    // down.
    ~Engines()
    {
        client.reset();
        server.reset();
    }
};

} // namespace

class EngineAuthentication : public ::testing::TestWithParam<Mode> {};

// The full exchange runs through packets here. The server is the first to see a proof of the
// passcode, so with 8643 the refusal shows in its challenge verdict.
TEST_P(EngineAuthentication, PasscodeBothEndsOnlyWithTheSamePasscode)
{
    for (const std::string serverPasscode : {"8642", "8643"}) {
        Engines e(GetParam());
        e.connect();
        ASSERT_EQ(e.clientListener.opened, 1);
        e.clientApp.passcode = "8642";
        e.serverApp.passcode = serverPasscode;
        e.clientApp.makeBox = [&](int type) {
            // Of the three types offered only the passcode type gets a box; the others give null.
            return type == AT_PA ? cryptutils::createClientPinAuthenticationBox(&e.clientProvider) : nullptr;
        };
        e.serverApp.boxType = AT_PA;
        e.serverApp.makeBox = [&] { return cryptutils::createServerPinAuthenticationBox(&e.serverProvider); };
        e.clientApp.start({AT_NULL, AT_PA, AT_DCA});
        e.pump();
        // The recordings hold the framed packets from the first byte on.
        ASSERT_GE(e.clientProvider.getOutgoingData().size(), 16u);
        // The explicit length is needed because the text starts with a zero byte and would
        // otherwise be taken as empty.
        EXPECT_EQ(e.clientProvider.getOutgoingData().substr(0, 2), std::string("\x00\x01", 2));
        if (serverPasscode == "8642") {
            EXPECT_EQ(e.serverApp.done, std::optional<bool>(true));
            EXPECT_EQ(e.clientApp.done, std::optional<bool>(true));
            EXPECT_TRUE(e.clientApp.failures.empty());
        } else {
            EXPECT_EQ(e.serverApp.challengeVerdict, std::optional<bool>(false));
            EXPECT_NE(e.serverApp.done, std::optional<bool>(true));
            EXPECT_NE(e.clientApp.done, std::optional<bool>(true));
        }
    }
}

// The three bad cases leave the client's own proof intact, so the server's challenge verdict is
// true throughout and only the client's check of the server decides the outcome.
TEST_P(EngineAuthentication, DeviceCertificateBothEndsAndRefusals)
{
    const TestPki& pki = TestPki::instance();
    ASSERT_TRUE(pki.ok);
    struct Case {
        const char* name;
        std::function<void(Engines&)> change;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"valid", [](Engines&) {}, true},
        {"server certificate from another root",
         [&](Engines& e) { e.serverProvider.setDevice(pki.foreignCert, pki.foreignKey); }, false},
        {"signature over S||C",
         [](Engines& e) {
             e.serverProvider.setEcdsaDataFilter([](std::vector<uint8_t> d) {
                 std::rotate(d.begin(), d.begin() + 32, d.end());
                 return d;
             });
         },
         false},
        {"empty root certificate text", [](Engines& e) { e.clientProvider.setRoot(""); }, false},
    };
    for (const Case& c : cases) {
        Engines e(GetParam());
        // Both sides start from the same Button key, root and shared key, so an unchanged pair
        // must succeed.
        for (SimulatedCryptoProvider* p : {&e.clientProvider, &e.serverProvider}) {
            p->setButtonKey(filled(32, 0x2C));
            p->setRoot(pki.caPem);
            p->setSharedKey(base64Of(filled(24, 0x61)));
        }
        e.clientProvider.setDevice(pki.deviceCert, pki.deviceKey);
        e.serverProvider.setDevice(pki.serverCert, pki.serverKey);
        // Runs after the defaults are set, or they would overwrite the case's change, and before
        // any packet is sent.
        c.change(e);
        e.connect();
        e.clientApp.makeBox = [&](int type) {
            return type == AT_DCA ? cryptutils::createClientDeviceCertificatePinAuthenticationBox(&e.clientProvider)
                                  : nullptr;
        };
        e.serverApp.boxType = AT_DCA;
        e.serverApp.makeBox = [&] {
            return cryptutils::createServerDeviceCertificatePinAuthenticationBox(&e.serverProvider);
        };
        e.clientApp.start({AT_DCA});
        e.pump();
        EXPECT_EQ(e.serverApp.challengeVerdict, std::optional<bool>(true)) << c.name;
        // A rejected proof is reported as false on the client, while the server, which gets no
        // verify message it could accept, keeps an empty verdict.
        EXPECT_EQ(e.clientApp.done, std::optional<bool>(c.accepted)) << c.name;
        EXPECT_EQ(e.serverApp.done, c.accepted ? std::optional<bool>(true) : std::nullopt) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, EngineAuthentication, ::testing::Values(Mode::Immediate, Mode::Queued));

// Only the client comes from the library here; the peer is a script that is given the passcode
// 5150 and prints what it decided.
TEST(FakeBaseUnit, PasscodeAgainstPythonPeer)
{
    const std::string script = testsupport::sourceDir() + "/libraries/cryptutils/tests/peers/fake_base_unit_pa.py";
    const std::string relative = std::filesystem::relative(script, ts::PythonPeer::peersDir()).string();
    struct Case {
        std::string passcode;
        bool accepted;
    };
    for (const Case& c : std::vector<Case>{{"5150", true}, {"5151", false}}) {
        ts::PythonPeer peer(relative, {"5150"});
        ASSERT_NE(peer.port(), 0) << peer.errorOutput();
        ts::EventLoopPlatform loop;
        SimulatedCryptoProvider provider;
        QuietProtocolListener listener;
        auto channel = std::make_unique<DefaultPacketChannel>(
            &loop, new RecordingChannel(new ts::LoopbackTcpChannel(&loop, peer.port()), &provider));
        auto protocol = std::make_unique<Protocol>(&loop, true);
        protocol->setProtocolEventListener(&listener);
        protocol->setPacketChannel(channel.get());
        ASSERT_TRUE(loop.runUntil([&] { return listener.opened > 0; }, 10000));
        ClientAuthApp app;
        app.module = protocol->getAuthenticationModule();
        app.passcode = c.passcode;
        app.makeBox = [&](int type) {
            return type == AT_PA ? cryptutils::createClientPinAuthenticationBox(&provider) : nullptr;
        };
        app.start({AT_PA});
        // A refusal arrives as a failure and leaves done empty, so waiting for done alone would
        // run into the timeout with 5151.
        EXPECT_TRUE(loop.runUntil([&] { return app.done.has_value() || !app.failures.empty(); }, 10000));
        EXPECT_EQ(app.done, c.accepted ? std::optional<bool>(true) : std::nullopt) << peer.output();
        // The engine holds a plain pointer to the channel and so has to go first. Both go before
        // finish, so that the connection is gone by the time the peer is waited for.
        protocol.reset();
        channel.reset();
        peer.finish(10000);
        // With 5151 the peer stops at the perform message, the first one that carries a proof of
        // the passcode.
        EXPECT_EQ(peer.output(), c.accepted ? "VERIFIED\n" : "REFUSED perform\n") << peer.errorOutput();
    }
}
