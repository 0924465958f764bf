// The established session against the test Base Unit over TLS on loopback, inside a network
// namespace of its own: the receiver's display report fills the display list and flags an
// ultrawide display, the product name reaches the about data, the established session's
// handlers run once, and the session's services come from the connection thread.
#include "connection/tests/LogLines.h"
#include "ClientCoreFixture.h"
#include "NetworkRoadFixture.h"
#include "BaseUnitPeer.h"
#include "PeerCompositor.h"

#include "settings/AboutInfo.h"
#include "connection/BaseUnitConnectionThread.h"
#include "connection/BaseUnitConnectionVariants.h"
#include "connection/EDSAbstractConnectionTLSChannel.h"
#include "connection/network/BaseUnitConnectionNetwork.h"
#include "connection/network/BaseUnitNetworkConnectionManager.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"
#include "testsupport/TrustedTestPki.h"

#include <testsupport/NamespacedTest.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

const char* const kMarker = "LUMA_CLIENTCORE_SESSION_NETNS";
const char* const kPasscode = "482916";

bool runInner(const std::string& test) { return testsupport::runsInOwnNetworkNamespace(test, kMarker); }

TEST(ClientCoreSessionEndToEnd, DisplaysAndProductName)
{
    if (!runInner("ClientCoreSessionEndToEnd.DisplaysAndProductName"))
        return;
    testsupport::TrustedTestPki trust; // the deployment trusts the test CA
    coretest::NetworkRoad road;
    connectiontest::takeLines();

    auto peer = std::make_unique<baseunitpeer::BaseUnitPeer>([] {
        baseunitpeer::PeerOptions options;
        options.port = client::BaseUnitNetworkConnectionManager::kBaseUnitPort;
        options.passcode = kPasscode;
        options.roomName = QStringLiteral("Room Session");
        options.productName = QStringLiteral("Q7ORCA");
        options.displayWidth = 3840;
        options.displayHeight = 1080;
        return options;
    }());
    ASSERT_TRUE(peer->listen());

    coretest::CoreOptions options;
    options.timeScale = 1.0;
    options.realManagerTimers = true;
    options.loopbackIsWired = true;
    coretest::CoreRig rig(options);
    rig.listBaseUnit(QStringLiteral("Room Session"), QString(), QString(), QString(), QStringLiteral("127.0.0.1"));
    ClientCore& core = *rig.core;
    QSignalSpy asked(&core, &ClientCore::sgAuthenticationAskForPasscode);
    QSignalSpy ultrawide(&core, &ClientCore::ultrawideDisplayDetected);
    QSignalSpy single(&core, &ClientCore::singleDisplayDetected);

    core.mpConnectToBaseUnitOverNetwork(QStringLiteral("Room Session"));
    ASSERT_TRUE(coretest::spinUntil([&] { return asked.count() == 1; }, 20000));
    core.mpSetPasscodeForConnection(QString::fromLatin1(kPasscode));
    ASSERT_TRUE(coretest::spinUntil([&] { return core.mfGetAppState() == IClientCore::READYTOSHARE; }, 20000));
    ASSERT_TRUE(coretest::spinUntil([&] { return core.mfGetDisplayCount() >= 1; }, 10000));
    coretest::spinFor(200);

    // No lookup was set: the host-role callbacks went to the session's own control.
    EXPECT_EQ(connectiontest::countContaining(connectiontest::takeLines(), "hostrole control is not exist."), 0);
    ASSERT_TRUE(core.connectionThread());
    EXPECT_TRUE(core.connectionThread()->getHostRoleControl());
    EXPECT_TRUE(core.connectionThread()->getRoomDockSessionManager());

    // One report, handled once: one entry, one single-display and one ultrawide signal.
    ASSERT_EQ(core.mfGetDisplayCount(), 1);
    EXPECT_EQ(core.mpGetDisplayInfo().at(0).width, 3840);
    EXPECT_EQ(core.mpGetDisplayInfo().at(0).height, 1080);
    EXPECT_TRUE(core.mfIsUltrawideDisplayDetected());
    EXPECT_EQ(ultrawide.count(), 1);
    EXPECT_EQ(single.count(), 1);
    EXPECT_TRUE(coretest::spinUntil(
        [&] {
            return core.mfGetAboutInfo().toVariantMap().value(QStringLiteral("baseUnitProductName")).toString() ==
                   QLatin1String("TK-4");
        },
        5000));

    // A share while nothing can carry it (no screen is captured here, and no data plane listens on
    // the Base Unit's port): never SHARING. It is reported not on display, taken back from the Base
    // Unit, and the state stays READYTOSHARE.
    QSignalSpy notOnDisplay(&core, &ClientCore::sgIsNotOnDisplay);
    QStringList states;
    QObject::connect(&core, &ClientCore::sgStateChanged,
                     [&] { states << ClientCore::applicationStateName(core.mfGetAppState()); });
    core.mpAddToDisplay(false);
    baseunitpeer::PeerCompositor* compositor = peer->lastSession()->compositor();
    ASSERT_NE(compositor, nullptr);
    ASSERT_TRUE(coretest::spinUntil([&] { return notOnDisplay.count() > 0; }, 15000)) << states.join(';').toStdString();
    ASSERT_TRUE(coretest::spinUntil(
        [&] {
            return !compositor->record().shares.empty() &&
                   compositor->record().unshares.size() == compositor->record().shares.size();
        },
        10000));
    coretest::spinFor(1500); // a data-plane attempt fails meanwhile: nothing changes
    EXPECT_EQ(core.mfGetAppState(), IClientCore::READYTOSHARE);
    EXPECT_FALSE(states.contains(QStringLiteral("SHARING"))) << states.join(';').toStdString();

    rig.core.reset();
    client::setVariantFactory(nullptr);
}

} // namespace
