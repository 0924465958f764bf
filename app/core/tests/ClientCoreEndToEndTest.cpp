// The client core against the test Base Unit over TLS on loopback, inside a network namespace of
// its own (the peer takes the Base Unit's fixed port): connect by the listed name, passcode,
// ready to share with "Status" following; the user's disconnect; a wrong passcode; the Base Unit
// stopped mid-session.
#include "ClientCoreFixture.h"
#include "NetworkRoadFixture.h"
#include "core/ClientStatus.h"
#include "LogLines.h"
#include "BaseUnitPeer.h"
#include "PeerRewrite.h"

#include "connection/BaseUnitConnectionVariants.h"
#include "connection/EDSAbstractConnectionTLSChannel.h"
#include "connection/network/BaseUnitConnectionNetwork.h"
#include "connection/network/BaseUnitNetworkConnectionManager.h"
#include "ui/ConnectionErrorText.h"
#include "ui/UIController.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"
#include "testsupport/TrustedTestPki.h"

#include <testsupport/NamespacedTest.h>

#include <QQuickWindow>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <sys/stat.h>

namespace {

const char* const kMarker = "LUMA_CLIENTCORE_NETNS";
const char* const kPasscode = "7391";

bool runInner(const std::string& test) { return testsupport::runsInOwnNetworkNamespace(test, kMarker); }

TEST(ClientCoreEndToEnd, PasscodeReadyLossAndWrongPasscode)
{
    if (!runInner("ClientCoreEndToEnd.PasscodeReadyLossAndWrongPasscode"))
        return;
    connectiontest::takeLines();
    testsupport::TrustedTestPki trust; // the deployment trusts the test CA
    coretest::NetworkRoad road;

    auto peer = std::make_unique<baseunitpeer::BaseUnitPeer>([] {
        baseunitpeer::PeerOptions options;
        options.port = client::BaseUnitNetworkConnectionManager::kBaseUnitPort;
        options.passcode = kPasscode;
        options.roomName = QStringLiteral("Room E2E");
        return options;
    }());
    ASSERT_TRUE(peer->listen());

    QStringList states;   // outlive the core, whose destructor still reports INACTIVE
    QStringList statuses;
    coretest::CoreOptions options;
    options.timeScale = 1.0;
    options.realManagerTimers = true;
    options.loopbackIsWired = true;
    coretest::CoreRig rig(options);
    rig.listBaseUnit(QStringLiteral("Room E2E"), QString(), QString(), QString(), QStringLiteral("127.0.0.1"));
    // The controller shows its window at once; the offscreen platform draws it only in software.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    // The window goes before the core, as in the program: it reads the core while it closes.
    auto ui = std::make_unique<UIController>(rig.core.get(), false);
    ClientCore& core = *rig.core;
    QSignalSpy asked(&core, &ClientCore::sgAuthenticationAskForPasscode);
    QSignalSpy passcodeErrors(&core, &ClientCore::passcodeError);
    QObject::connect(&core, &ClientCore::sgStateChanged,
                     [&] { states << ClientCore::applicationStateName(core.mfGetAppState()); });
    QObject::connect(&core, &ClientCore::sgStateChanged, [&] { statuses << clientstatus::readStatus(); });

    core.mpConnectToBaseUnitOverNetwork(QStringLiteral("Room E2E"));
    EXPECT_EQ(core.mfGetAppState(), IClientCore::CONNECTINGWITHBASEUNIT);
    ASSERT_TRUE(coretest::spinUntil([&] { return asked.count() == 1; }, 20000)) << states.join(';').toStdString();
    core.mpSetPasscodeForConnection(QString::fromLatin1(kPasscode));
    ASSERT_TRUE(coretest::spinUntil([&] { return core.mfGetAppState() == IClientCore::READYTOSHARE; }, 20000))
        << states.join(';').toStdString();
    EXPECT_EQ(states, (QStringList{"CONNECTINGWITHBASEUNIT", "READYTOSHARE"}));
    EXPECT_EQ(statuses, (QStringList{"ConnectingWithBaseunit", "ReadyToShare"}));
    EXPECT_TRUE(core.mfIsConnected());
    EXPECT_EQ(core.mfGetConnectionMethodName(), QStringLiteral("Network"));

    // The user disconnects: INACTIVE and a new scan.
    rig.finder->takeCalls();
    core.mpSafeDisconnectFromBaseUnit();
    EXPECT_EQ(core.mfGetAppState(), IClientCore::INACTIVE);
    EXPECT_TRUE(rig.finder->calls().contains(QStringLiteral("startScan 0")));
    EXPECT_EQ(clientstatus::readStatus(), QStringLiteral("Inactive"));
    ASSERT_TRUE(coretest::spinUntil([&] { return !core.isWaitingForConnectionThread(); }, 10000));

    // A wrong passcode.
    core.mpConnectToBaseUnitOverNetwork(QStringLiteral("Room E2E"));
    ASSERT_TRUE(coretest::spinUntil([&] { return asked.count() == 2; }, 20000)) << states.join(';').toStdString();
    core.mpSetPasscodeForConnection(QStringLiteral("0000"));
    ASSERT_TRUE(coretest::spinUntil([&] { return passcodeErrors.count() == 1; }, 20000))
        << states.join(';').toStdString();
    EXPECT_TRUE(states.contains(QStringLiteral("AUTHENTICATIONFAILED")));
    EXPECT_TRUE(statuses.contains(QStringLiteral("AuthenticationFailed")));
    // The refused session ends with 5003: the network path asks again at once, by name.
    ASSERT_TRUE(coretest::spinUntil([&] { return asked.count() == 3; }, 20000)) << states.join(';').toStdString();
    EXPECT_EQ(core.mfGetAppState(), IClientCore::CONNECTINGWITHBASEUNIT);
    EXPECT_EQ(passcodeErrors.count(), 1);

    // The right passcode this time, then the Base Unit goes away mid-session: one loss, INACTIVE,
    // a new scan, and no new attempt of the connection manager.
    core.mpSetPasscodeForConnection(QString::fromLatin1(kPasscode));
    ASSERT_TRUE(coretest::spinUntil([&] { return core.mfGetAppState() == IClientCore::READYTOSHARE; }, 20000))
        << states.join(';').toStdString();
    QSignalSpy lost(&core, &ClientCore::baseUnitConnectionLost);
    QSignalSpy errors(&core, &ClientCore::connectionError);
    rig.finder->takeCalls();
    states.clear();
    peer.reset();
    ASSERT_TRUE(coretest::spinUntil([&] { return lost.count() == 1; }, 30000)) << states.join(';').toStdString();
    EXPECT_EQ(core.mfGetAppState(), IClientCore::INACTIVE);
    EXPECT_FALSE(core.mfIsConnected());
    EXPECT_EQ(clientstatus::readStatus(), QStringLiteral("Inactive"));
    EXPECT_TRUE(rig.finder->calls().contains(QStringLiteral("startScan 0")));
    EXPECT_FALSE(rig.core->connectionThread());
    ASSERT_TRUE(coretest::spinUntil([&] { return !core.isWaitingForConnectionThread(); }, 10000));
    coretest::spinUntil([] { return false; }, 1500);
    EXPECT_EQ(states, QStringList{"INACTIVE"});
    EXPECT_EQ(lost.count(), 1);
    EXPECT_EQ(errors.count(), 0);

    ui.reset();
    rig.core.reset();
    // Four digits may stand inside a longer number (a time, a port): only the passcode on its own counts.
    const std::regex passcodeAlone(std::string("(^|[^0-9])") + kPasscode + "([^0-9]|$)");
    for (const std::string& line : connectiontest::takeLines())
        EXPECT_FALSE(std::regex_search(line, passcodeAlone)) << line;
    client::setVariantFactory(nullptr);
}

// A Base Unit that answers, but never usably: whatever it gets wrong, the client connects at most
// six times, a second apart, then tells the user once and stays INACTIVE; its verdict on the
// authentication ends it after one connection.
TEST(ClientCoreEndToEnd, HostileBaseUnitGetsAtMostSixConnectionsThenNone)
{
    if (!runInner("ClientCoreEndToEnd.HostileBaseUnitGetsAtMostSixConnectionsThenNone"))
        return;
    testsupport::TrustedTestPki trust; // the deployment trusts the test CA
    using namespace baseunitpeer;
    const struct {
        const char* name;
        std::function<void(PeerOptions&)> script;
        int connections;
    } cases[] = {
        {"unknown box type",
         [](PeerOptions& o) { o.rewriteOutgoing = rewrite(replyWith("boxType"), [](Json::Value& m) { m["result"]["boxType"] = "xyz"; }); },
         6},
        {"failed notification without a code",
         [](PeerOptions& o) {
             o.failAuthenticationCode = 5003;
             o.rewriteOutgoing = rewrite(method("authentication.authenticationFailedNotification"),
                                         [](Json::Value& m) { m["params"] = Json::Value("nope"); });
         },
         6},
        {"connect reply with an unknown version",
         [](PeerOptions& o) {
             o.rewriteOutgoing = rewrite(replyWith("sessionID"), [](Json::Value& m) { m["result"]["supportedProtocols"] = "7.7"; });
         },
         6},
        {"module set-up refused",
         [](PeerOptions& o) {
             o.rewriteOutgoing = rewrite(setupReply(), [](Json::Value& m) {
                 m.removeMember("result");
                 m["error"]["code"] = 1004;
             });
         },
         6},
        {"passcode refused before it was asked", [](PeerOptions& o) { o.failAuthenticationCode = 5003; }, 1},
    };
    coretest::NetworkRoad road;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PeerOptions options;
        options.port = client::BaseUnitNetworkConnectionManager::kBaseUnitPort;
        c.script(options);
        auto peer = std::make_unique<BaseUnitPeer>(options);
        ASSERT_TRUE(peer->listen());
        QElapsedTimer clock;
        std::vector<qint64> accepted; // when each connection came, since the request
        QObject::connect(peer.get(), &BaseUnitPeer::changed, [&] {
            while (int(accepted.size()) < peer->sessionCount())
                accepted.push_back(clock.elapsed());
        });

        coretest::CoreOptions coreOptions;
        coreOptions.timeScale = 1.0;
        coreOptions.realManagerTimers = true;
        coreOptions.loopbackIsWired = true;
        coretest::CoreRig rig(coreOptions);
        rig.listBaseUnit(QStringLiteral("Room H"), QString(), QString(), QString(), QStringLiteral("127.0.0.1"));
        ClientCore& core = *rig.core;
        QSignalSpy errors(&core, &ClientCore::connectionError);
        QSignalSpy passcodeErrors(&core, &ClientCore::passcodeError);
        QSignalSpy lost(&core, &ClientCore::baseUnitConnectionLost);
        clock.start();
        core.mpConnectToBaseUnitOverNetwork(QStringLiteral("Room H"));
        ASSERT_TRUE(coretest::spinUntil(
            [&] {
                return core.mfGetAppState() == IClientCore::INACTIVE &&
                       errors.count() + passcodeErrors.count() + lost.count() > 0;
            },
            30000))
            << ClientCore::applicationStateName(core.mfGetAppState()).toStdString() << " " << errors.count() << " "
            << passcodeErrors.count() << " " << lost.count() << " " << accepted.size();
        const size_t atTheEnd = accepted.size();
        coretest::spinFor(1500); // and then none (a next attempt would come within a second)
        EXPECT_EQ(accepted.size(), atTheEnd);
        EXPECT_EQ(int(accepted.size()), c.connections);
        for (size_t i = 1; i < accepted.size(); ++i)
            EXPECT_GE(accepted[i] - accepted[i - 1], 950) << "connection " << i + 1;
        // One thing told to the user, and the state it ends in.
        EXPECT_EQ(errors.count() + passcodeErrors.count() + lost.count(), 1);
        EXPECT_EQ(core.mfGetAppState(), IClientCore::INACTIVE);
        rig.core.reset();
    }
    client::setVariantFactory(nullptr);
}

// Each way a connection fails, through the whole stack (manager, thread, session, TLS, sockets):
// the one error the core reports is read as its true cause, so the user reads the sentence for it.
TEST(ClientCoreEndToEnd, EachFailureIsToldAsItsCause)
{
    if (!runInner("ClientCoreEndToEnd.EachFailureIsToldAsItsCause"))
        return;
    using Failure = ConnectionErrorText::Failure;
    using namespace baseunitpeer;
    const struct {
        const char* name;
        const char* target;                      // what the user connects to
        const char* listedAt;                    // the listed Base Unit's wired address (nullptr: not listed)
        std::function<void(PeerOptions&)> peer;  // nullptr: nothing listens
        bool untrustedCa;
        Failure failure;
    } cases[] = {
        {"nothing listening", "Room H", "127.0.0.1", nullptr, false, Failure::Refused},
        {"untrusted certificate", "Room H", "127.0.0.1", [](PeerOptions&) {}, true, Failure::CertificateNotTrusted},
        {"plain peer on the TLS port", "Room H", "127.0.0.1", [](PeerOptions& o) { o.tls = false; }, false,
         Failure::ClosedWhileSettingUp},
        {"no such name", "no-such-room.invalid", nullptr, nullptr, false, Failure::NameNotFound},
        {"no route to the address", "10.1.2.3", nullptr, nullptr, false, Failure::Unreachable},
        {"listed without an address", "Room H", "", nullptr, false, Failure::NoAddress},
    };
    coretest::NetworkRoad road;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<testsupport::TrustedTestPki> trust;
        testsupport::TempDir machine;
        testsupport::ScopedEnv untrusted;
        if (c.untrustedCa) {
            ::mkdir(machine.file("Velto").c_str(), 0700);
            testsupport::writeFile(machine.file("Velto/Lumaportal Installer.conf"),
                                   "[General]\nBaseUnitCACertificate=" + testsupport::sourceDir() +
                                       "/tests/pki/selfsigned.pem\n");
            untrusted.set("XDG_CONFIG_DIRS", machine.path());
        } else {
            trust = std::make_unique<testsupport::TrustedTestPki>();
        }
        std::unique_ptr<BaseUnitPeer> peer;
        if (c.peer) {
            PeerOptions options;
            options.port = client::BaseUnitNetworkConnectionManager::kBaseUnitPort;
            c.peer(options);
            peer = std::make_unique<BaseUnitPeer>(options);
            ASSERT_TRUE(peer->listen());
        }
        coretest::CoreOptions coreOptions;
        coreOptions.timeScale = 1.0;
        coreOptions.realManagerTimers = true;
        coreOptions.loopbackIsWired = true;
        coretest::CoreRig rig(coreOptions);
        if (c.listedAt)
            rig.listBaseUnit(QStringLiteral("Room H"), QString(), QString(), QString(), QString::fromLatin1(c.listedAt));
        ClientCore& core = *rig.core;
        QSignalSpy errors(&core, &ClientCore::connectionError);
        QSignalSpy lost(&core, &ClientCore::baseUnitConnectionLost);
        core.mpConnectToBaseUnitOverNetwork(QString::fromLatin1(c.target));
        ASSERT_TRUE(coretest::spinUntil(
            [&] { return core.mfGetAppState() == IClientCore::INACTIVE && errors.count() > 0; }, 40000))
            << ClientCore::applicationStateName(core.mfGetAppState()).toStdString();
        coretest::spinFor(1500);
        ASSERT_EQ(errors.count(), 1);
        EXPECT_EQ(lost.count(), 0);
        const QString error = errors.first().first().toString();
        EXPECT_EQ(ConnectionErrorText::classify(error), c.failure) << error.toStdString();
        rig.core.reset();
    }
    client::setVariantFactory(nullptr);
}

} // namespace
