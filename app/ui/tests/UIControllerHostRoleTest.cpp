// The host role through an established session (scripted Button variant, the session's host-role
// control in place): the claim notice counts the claims of the run.
#include "ClientCoreSessionFixture.h"

#include "ui/UIController.h"

#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

using sessiontest::Session;

TEST_F(Session, ClaimsOfTheHostRoleAreCountedAndAnnounced)
{
    testsupport::TempDir dir;
    testsupport::ScopedEnv env;
    env.set("XDG_CONFIG_HOME", dir.file("config"));
    UIControllerEnvironment environment;
    environment.settings = [] { return static_cast<ApplicationSettings*>(nullptr); };
    environment.createTrayIcon = false;
    environment.driverInfo = [] { return std::map<int, std::pair<QString, QString>>(); };
    UIController ui(&core(), true, nullptr, std::move(environment));

    ui.requestToClaimHostRole(true); // no session yet: only logged
    EXPECT_EQ(ui.claimCount(), 0);
    establish();
    EXPECT_FALSE(ui.isHostRoleSupported()); // the control holds no host-flow handler
    EXPECT_FALSE(ui.isHost());
    EXPECT_FALSE(ui.hasOtherHost());

    QSignalSpy notices(&core(), &ClientCore::hostFlowEventNotified);
    ui.requestToClaimHostRole(true);
    ui.requestToClaimHostRole(false);
    ASSERT_EQ(notices.count(), 2);
    EXPECT_EQ(notices.at(0).at(0).value<ClientCore::HostFlowEvent>(), ClientCore::ClaimHostRequest);
    const QVariantMap first = notices.at(0).at(1).toMap();
    const QVariantMap second = notices.at(1).at(1).toMap();
    EXPECT_EQ(first.value(QStringLiteral("AllowTakeover")).toString(), QStringLiteral("Yes"));
    EXPECT_EQ(first.value(QStringLiteral("Count")).toString(), QStringLiteral("1"));
    EXPECT_EQ(second.value(QStringLiteral("AllowTakeover")).toString(), QStringLiteral("No"));
    EXPECT_EQ(second.value(QStringLiteral("Count")).toString(), QStringLiteral("2"));
}
