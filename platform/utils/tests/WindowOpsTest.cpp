#include "platform_utils/WindowsHelpers.h"

#include <testsupport/Process.h>
#include <testsupport/ScopedEnv.h>

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform_utils;

namespace {

// A private Xvfb for this test (display number chosen by the server), with a client connection
// that creates the windows the operations act on.
class PrivateX : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string xvfb = testsupport::findProgram("Xvfb");
        if (xvfb.empty())
            GTEST_SKIP() << "Xvfb missing";
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        char buffer[16] = {};
        ssize_t used = 0;
        while (used < 15) {
            const ssize_t n = ::read(fds[0], buffer + used, 1);
            if (n <= 0 || buffer[used] == '\n')
                break;
            used += n;
        }
        ::close(fds[0]);
        ASSERT_GT(used, 0) << "Xvfb did not report its display";
        m_env.set("DISPLAY", std::string(":") + std::string(buffer, static_cast<size_t>(used)));
        m_display = XOpenDisplay(nullptr);
        ASSERT_NE(m_display, nullptr);
    }
    void TearDown() override
    {
        if (m_display)
            XCloseDisplay(m_display);
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    Window create(bool map)
    {
        const Window window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 100, 100, 0, 0, 0);
        if (map)
            XMapWindow(m_display, window);
        XSync(m_display, False);
        return window;
    }

    pid_t m_pid = -1;
    Display* m_display = nullptr;
    testsupport::ScopedEnv m_env;
};

} // namespace

TEST_F(PrivateX, StackingOperations)
{
    const Window a = create(true);
    const Window b = create(true);
    const Window c = create(true); // bottom to top: a, b, c
    EXPECT_EQ(getNextWindow(c), b);
    EXPECT_EQ(getNextWindow(a), 0u);

    EXPECT_FALSE(placeWindowAbove(a, c)); // nothing above the top window: nothing moves
    EXPECT_EQ(getNextWindow(b), a);
    EXPECT_TRUE(placeWindowAbove(a, b)); // now b, a, c
    EXPECT_EQ(getNextWindow(a), b);
    EXPECT_EQ(getNextWindow(c), a);

    EXPECT_TRUE(moveWindowToBackground(c)); // c, b, a
    EXPECT_EQ(getNextWindow(b), c);
    EXPECT_EQ(getNextWindow(c), 0u);
    EXPECT_FALSE(isTopmostWindow(a));
}

TEST_F(PrivateX, GeometryVisibilityAndForeground)
{
    const Window shown = create(true);
    const Window hidden = create(false);
    EXPECT_TRUE(isWindowVisible(shown));
    EXPECT_FALSE(isWindowVisible(hidden));

    ASSERT_TRUE(showAndMoveWindow(shown, 10, 20, 300, 200));
    WindowRect rect;
    ASSERT_TRUE(getWindowRect(shown, rect));
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right, 310);
    EXPECT_EQ(rect.bottom, 220);

    EXPECT_TRUE(bringWindowToForeground(shown, false));
    EXPECT_EQ(getForegroundWindow(), shown);
    // A hidden window is restored but not brought forward.
    EXPECT_FALSE(bringWindowToForeground(hidden, true));
    EXPECT_TRUE(isWindowVisible(hidden));

    const WindowHandle missing = 0x7ffffff;
    EXPECT_FALSE(getWindowRect(missing, rect));
    EXPECT_FALSE(isWindowVisible(missing));
    EXPECT_FALSE(showAndMoveWindow(missing, 0, 0, 10, 10));
    EXPECT_FALSE(bringWindowToForeground(missing, true));
    EXPECT_FALSE(raiseWindow(missing, true));
    EXPECT_EQ(getNextWindow(missing), 0u);
}

// Raising puts a window on top (restoring a hidden one when asked) and leaves the keyboard focus
// where it was.
TEST_F(PrivateX, RaisingLeavesTheFocusAlone)
{
    const Window hidden = create(false); // at the bottom while unmapped
    const Window focused = create(true);
    const Window below = create(true);
    XSetInputFocus(m_display, focused, RevertToParent, CurrentTime);
    XSync(m_display, False);
    ASSERT_EQ(getNextWindow(below), focused); // bottom to top: focused, below

    EXPECT_TRUE(raiseWindow(focused, false)); // below, focused
    EXPECT_EQ(getNextWindow(focused), below);
    EXPECT_FALSE(isWindowVisible(hidden));
    EXPECT_TRUE(raiseWindow(hidden, true)); // restored, on top
    EXPECT_TRUE(isWindowVisible(hidden));
    EXPECT_EQ(getNextWindow(hidden), focused);
    EXPECT_TRUE(raiseWindow(below, true));
    EXPECT_EQ(getNextWindow(below), hidden);

    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    EXPECT_EQ(focus, focused);
}
