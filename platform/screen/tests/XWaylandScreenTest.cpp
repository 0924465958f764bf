// Runs inside the test desktop of tests/support/wayland/rig.sh without portals: the X server is
// XWayland, which refuses the root window's pixels to its clients.
// GoogleTest and Qt before Xlib: its macros (None, Bool, Status) break headers included after it.
#include <gtest/gtest.h>

#include <testsupport/LogCapture.h>

#include <QRect>

#include "../src/X11Screen.h"

#include <cstdlib>
#include <vector>

using namespace platform::screen;

// Every road of a grab fails, the log tells the server's reason once, and the screen then says it
// cannot be read; the session's choice (no Wayland variables left) is the portal, for that reason.
TEST(XWaylandScreen, RefusedGrabsAreLoggedOnceAndMakeTheScreenUnreadable)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "not inside the test desktop";
    testsupport::LogCapture::instance().clear();
    X11Screen screen;
    ASSERT_TRUE(screen.connected());
    const QList<Monitor> monitors = screen.monitors();
    ASSERT_FALSE(monitors.isEmpty());
    const QRect all = monitors.first().geometry;
    std::vector<uint8_t> pixels(static_cast<size_t>(all.width()) * all.height() * 4);
    int stride = 0;
    EXPECT_EQ(screen.captureLoss(), CaptureLoss::NotLost) << "before any grab";
    EXPECT_FALSE(screen.grabShared(all).pixels);
    EXPECT_EQ(screen.grabView(all, &stride), nullptr);
    EXPECT_FALSE(screen.grab(all, pixels.data()));
    EXPECT_FALSE(screen.grab(QRect(0, 0, 1, 1), pixels.data()));
    EXPECT_EQ(screen.captureLoss(), CaptureLoss::Unreadable);
    const auto told = testsupport::LogCapture::instance().matching("[X11Screen::grab]");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].second.find("BadMatch"), std::string::npos) << told[0].second;

    ::unsetenv("XDG_SESSION_TYPE");
    ::unsetenv("WAYLAND_DISPLAY");
    testsupport::LogCapture::instance().clear();
    EXPECT_TRUE(capturesThroughPortal());
    const auto choice = testsupport::LogCapture::instance().matching("[make_screen]");
    ASSERT_EQ(choice.size(), 1u);
    EXPECT_NE(choice[0].second.find("the X server does not let this client read the screen"), std::string::npos)
        << choice[0].second;
}
