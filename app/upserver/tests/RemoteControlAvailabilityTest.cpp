// Control from the room on a desktop captured through its portal, against the stand-in of the
// desktop's ScreenCast and RemoteDesktop portals on a private bus (no PipeWire: the stream is never
// read, the remote it hands over is a socket of the test).
#include <gtest/gtest.h>

#include "upserver/RemoteControlAvailability.h"

#include <screencast/ScreenCast.h>
#include <testsupport/LogCapture.h>
#include <testsupport/StandInScreenCast.h>
#include <testsupport/TempDir.h>

#include <QCoreApplication>
#include <QLocalServer>

#include <chrono>
#include <thread>

using platform::screencast::CastChoice;
using platform::screencast::ScreenCast;

namespace {

class RemoteControlAvailabilityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(remote.listen(QString::fromStdString(folder.path() + "/remote")));
        ScreenCast::setChoiceStore({[this] { return CastChoice{QStringLiteral("screen"), {}, token}; },
                                    [this](const CastChoice& c) { token = c.token; }});
        ScreenCast::askAgain();
    }
    void TearDown() override { ScreenCast::setControlWanted(false); }

    void startPortal(const char* remoteDesktop, const QStringList& extra = {})
    {
        portal->useNode(4242);
        QString error;
        ASSERT_TRUE(portal->startPortal(QStringLiteral("1280x720"),
                                       QStringList{QStringLiteral("--remote-desktop"), QLatin1String(remoteDesktop)} +
                                           extra,
                                       &error, remote.fullServerName()))
            << error.toStdString();
        ScreenCast::setBusAddress(portal->busAddress());
    }
    // A share's cast, started off this thread as the capture does, while this thread's events run;
    // kept when asked for, else ended.
    // `fresh`: the person asks to choose anew (the kept choice is not given to the desktop).
    std::shared_ptr<ScreenCast> share(bool keep = false, bool fresh = true)
    {
        std::shared_ptr<ScreenCast> cast;
        const int opened = portal->said(0).count(QStringLiteral("OPEN"));
        std::thread capture([&cast] { cast = ScreenCast::acquire(20000); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (portal->said(20).count(QStringLiteral("OPEN")) == opened && std::chrono::steady_clock::now() < deadline)
            QCoreApplication::processEvents();
        capture.join();
        if (!keep) {
            cast.reset();
            if (fresh)
                ScreenCast::askAgain();
        }
        for (int i = 0; i < 20; ++i) // what the cast's thread posted
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return cast;
    }
    RemoteControlAvailability::Hooks hooks()
    {
        return {[this] { ++roomTold; }, [this](const QString& event) { events << event; }};
    }

    testsupport::TempDir folder;
    QLocalServer remote;
    std::unique_ptr<testsupport::StandInScreenCast> portal = std::make_unique<testsupport::StandInScreenCast>();
    QString token;
    int roomTold = 0;
    QStringList events;
};

// The person did not allow keyboard and pointer: the room is told (its remote-control module is
// closed) and the window gets its event, once for the session however often the person shares; the
// log says why in one line.
TEST_F(RemoteControlAvailabilityTest, RefusedControlIsToldOncePerSession)
{
    testsupport::LogCapture::instance().clear();
    startPortal("refuse");
    RemoteControlAvailability availability(hooks());
    availability.watch();
    share();
    share();
    EXPECT_EQ(roomTold, 1);
    EXPECT_EQ(events, QStringList{QString::fromLatin1(RemoteControlAvailability::kNotAllowedEvent)});
    EXPECT_TRUE(availability.told());
    const auto lines = testsupport::LogCapture::instance().matching("[RemoteControlAvailability]");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].second.find("the person did not allow control of the keyboard and pointer"), std::string::npos)
        << lines[0].second;
    EXPECT_EQ(portal->said().count(QStringLiteral("RDSESSION")), 2) << "each share asks again";
}

// A desktop whose remote-desktop portal cannot keep the person's choice (version 1, GNOME 43), or
// that has none: the room is told when the session begins, before any share, as the desktop's lack
// (not the person's choice); the shares ask the screen-cast portal alone and keep the choice, so the
// second share asks nobody.
TEST_F(RemoteControlAvailabilityTest, DesktopWithoutKeptControlIsToldAtOnceAndSharesKeepTheirChoice)
{
    for (const char* desktop : {"version 1", "absent"}) {
        SCOPED_TRACE(desktop);
        portal = std::make_unique<testsupport::StandInScreenCast>(); // each desktop its own stand-in
        roomTold = 0;
        events.clear();
        token.clear();
        testsupport::LogCapture::instance().clear();
        if (QLatin1String(desktop) == QLatin1String("absent"))
            startPortal("absent");
        else
            startPortal("offered", {QStringLiteral("--remote-desktop-version"), QStringLiteral("1")});
        RemoteControlAvailability availability(hooks());
        availability.watch();
        EXPECT_EQ(roomTold, 1);
        EXPECT_EQ(events, QStringList{QString::fromLatin1(RemoteControlAvailability::kUnavailableEvent)});
        ASSERT_EQ(testsupport::LogCapture::instance().matching("[RemoteControlAvailability]").size(), 1u);
        share(false, false);
        share(false, false);
        EXPECT_EQ(roomTold, 1) << "told once";
        EXPECT_EQ(portal->said().count(QStringLiteral("RDSESSION")), 0) << portal->said().toStdString();
        EXPECT_EQ(portal->said().count(QStringLiteral("SELECT types=3 cursor_mode=4 persist_mode=2 restore_token=\n")), 1);
        EXPECT_EQ(portal->said().count(QStringLiteral("SELECT types=3 cursor_mode=4 persist_mode=2 "
                                                     "restore_token=stand-in-choice\n")),
                  1)
            << "the second share gives the kept choice back";
        EXPECT_EQ(token, QStringLiteral("stand-in-choice"));
    }
}

// A session that begins while a share without control goes on (a resumed connection) is told at once.
TEST_F(RemoteControlAvailabilityTest, ShareRunningWithoutControlIsToldAtOnce)
{
    startPortal("refuse");
    std::shared_ptr<ScreenCast> running;
    {
        RemoteControlAvailability first(hooks());
        first.watch();
        running = share(true);
        ASSERT_TRUE(running);
        EXPECT_EQ(roomTold, 1);
    }
    RemoteControlAvailability resumed(hooks());
    resumed.watch();
    EXPECT_TRUE(resumed.told());
    EXPECT_EQ(roomTold, 2);
    EXPECT_EQ(portal->said().count(QStringLiteral("RDSESSION")), 1) << "no new dialog";
}

// Granted control tells nobody; once the session lets go, shares no longer ask for control.
TEST_F(RemoteControlAvailabilityTest, GrantedControlIsSilentAndEndsWithTheSession)
{
    startPortal("offered");
    {
        RemoteControlAvailability availability(hooks());
        availability.watch();
        share();
        EXPECT_FALSE(availability.told());
    }
    EXPECT_EQ(roomTold, 0);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(portal->said().count(QStringLiteral("RDSTART devices=3")), 1);
    share();
    EXPECT_EQ(portal->said().count(QStringLiteral("RDSESSION")), 1) << portal->said().toStdString();
    EXPECT_EQ(portal->said().count(QStringLiteral("SELECT ")), 2);
}

} // namespace
