// The Wayland screen's cast as the desktop's monitors come and go, inside the pluggable desktop of
// tests/support/wayland/rig.sh (RIG_PLUGGABLE=1: sway nested on a host sway, the wlr portal, its
// chooser taking the first output; RIG_ANIMATE=1: a corner that changes, and goes with the first
// output's windows to the output left, so that each new cast has pictures to send): the real portal
// and streams, monitors plugged with `swaymsg create_output` and taken away with unplug.sh. A
// capture stopped and started again for a change of the monitors (as the share's media does) goes
// on with the same cast; the shared monitor taken away is the screen gone; a capture let go of while
// nothing changed ends its cast at once.
#include <screencast/ScreenCast.h>

#include <testsupport/Process.h>

#include <QFile>
#include <QRect>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "../src/PortalScreen.h"

using namespace platform::screen;
using platform::screencast::CastChoice;
using platform::screencast::ScreenCast;
using Clock = std::chrono::steady_clock;

namespace {

int dialogs()
{
    QFile file(qEnvironmentVariable("RIG_WORK") + QStringLiteral("/dialogs"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : -1;
}

int monitors()
{
    const auto listed = testsupport::runProcess("xrandr", {"--listmonitors"});
    const auto at = listed.output.find("Monitors: ");
    return at == std::string::npos ? -1 : std::atoi(listed.output.c_str() + at + 10);
}

::testing::AssertionResult monitorsBecome(int count)
{
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    int now = monitors();
    while (now != count && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        now = monitors();
    }
    if (now == count)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << now << " monitors, not " << count;
}

void plug()
{
    ASSERT_EQ(testsupport::runProcess("swaymsg", {"create_output"}).exitCode, 0);
}

void unplug(const std::string& output)
{
    const auto result =
        testsupport::runProcess("bash", {testsupport::sourceDir() + "/tests/support/wayland/unplug.sh", output});
    ASSERT_EQ(result.exitCode, 0) << result.error;
}

// Grabs the screen's first 64x64 until one works (the cast's first picture), up to 20 s.
::testing::AssertionResult grabs(PortalScreen& screen)
{
    std::vector<uint8_t> pixels(64 * 64 * 4);
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        if (screen.grab(QRect(0, 0, 64, 64), pixels.data()))
            return ::testing::AssertionSuccess();
        if (screen.captureLoss() != CaptureLoss::NotLost)
            return ::testing::AssertionFailure() << "lost: " << int(screen.captureLoss());
    }
    return ::testing::AssertionFailure() << "no picture within 20 s";
}

// Grabs until the screen tells a loss, up to 20 s; NotLost when none came.
CaptureLoss lossOf(PortalScreen& screen)
{
    std::vector<uint8_t> pixels(64 * 64 * 4);
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        screen.grab(QRect(0, 0, 64, 64), pixels.data());
        const CaptureLoss loss = screen.captureLoss();
        if (loss != CaptureLoss::NotLost)
            return loss;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return CaptureLoss::NotLost;
}

class PortalScreenMonitors : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static QString token;
        ScreenCast::setChoiceStore({[] { return CastChoice{QStringLiteral("screen"), {}, token}; },
                                    [](const CastChoice& c) { token = c.token; }});
    }
};

} // namespace

TEST_F(PortalScreenMonitors, MonitorsComingAndGoingKeepTheCastAndTheSharedOneGoneIsTheScreenGone)
{
    ASSERT_TRUE(monitorsBecome(1));
    auto screen = std::make_unique<PortalScreen>();
    ASSERT_TRUE(grabs(*screen));
    // Held weakly: the screen alone keeps its cast.
    const std::weak_ptr<ScreenCast> cast = ScreenCast::running();
    ASSERT_FALSE(cast.expired());
    const auto same = [&cast] { return ScreenCast::running() && ScreenCast::running() == cast.lock(); };
    const int asked = dialogs();

    // A monitor plugged, then taken away: each time the capture is stopped and started again.
    const auto restartedOnSameCast = [&](const char* what) {
        SCOPED_TRACE(what);
        screen.reset();
        screen = std::make_unique<PortalScreen>();
        EXPECT_TRUE(grabs(*screen));
        EXPECT_TRUE(same()) << "the same cast goes on";
        EXPECT_EQ(screen->captureLoss(), CaptureLoss::NotLost);
    };
    plug();
    ASSERT_TRUE(monitorsBecome(2));
    restartedOnSameCast("plugged");
    unplug("WL-2");
    ASSERT_TRUE(monitorsBecome(1));
    restartedOnSameCast("taken away");
    EXPECT_EQ(dialogs(), asked) << "the desktop was not asked again";

    // The shared monitor taken away (another one plugged first): the screen is gone, also for the
    // capture started again for that change.
    plug();
    ASSERT_TRUE(monitorsBecome(2));
    restartedOnSameCast("another plugged");
    unplug("WL-1");
    EXPECT_EQ(lossOf(*screen), CaptureLoss::ScreenGone);
    EXPECT_FALSE(ScreenCast::running());

    // A capture started while that share stops waits: nothing to show, nothing to tell, the
    // desktop not asked. Still running after a moment, it is a new share: the desktop asks (the
    // kept choice's screen is gone) and its pictures come.
    screen.reset();
    screen = std::make_unique<PortalScreen>();
    std::vector<uint8_t> pixels(64 * 64 * 4);
    EXPECT_FALSE(screen->grab(QRect(0, 0, 64, 64), pixels.data()));
    EXPECT_EQ(screen->captureLoss(), CaptureLoss::NotLost);
    EXPECT_EQ(dialogs(), asked);
    EXPECT_TRUE(grabs(*screen));
    EXPECT_EQ(dialogs(), asked + 1);
    EXPECT_FALSE(same());
}

// Let go of while the monitors stay as they were (the share stopped): the cast ends at once, the
// desktop no longer casts for this process.
TEST_F(PortalScreenMonitors, CaptureLetGoOfWhileNothingChangedEndsItsCast)
{
    auto screen = std::make_unique<PortalScreen>();
    ASSERT_TRUE(grabs(*screen));
    std::weak_ptr<ScreenCast> cast = ScreenCast::running();
    ASSERT_FALSE(cast.expired());
    screen.reset();
    EXPECT_TRUE(cast.expired());
}
