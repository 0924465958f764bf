// X servers of tests that run in network namespaces of their own beside servers outside them. A
// server in such a namespace sees its own abstract sockets only, so every number looks free to it;
// the socket files in /tmp/.X11-unix are what both sides share. A client that reaches a server by its
// file (a client in another network namespace, or wherever the abstract socket cannot be seen) must
// always reach that server, whatever servers start and end in namespaces meanwhile.
#include "testsupport/NetNamespace.h"
#include "testsupport/Process.h"
#include "testsupport/TempDir.h"
#include "testsupport/Xvfb.h"

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

const char kInner[] = "LUMA_X_ISOLATION_INNER";
const char kHostNumber[] = "LUMA_X_ISOLATION_HOST_NUMBER";

// The width of the first screen of the server reached through the socket file of display `number`
// alone (never its abstract socket); -1 when nothing answers there.
int widthThroughSocketFile(int number)
{
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    xcb_connection_t* connection = xcb_connect_to_fd(fd, nullptr); // owns the descriptor from here
    int width = -1;
    if (!xcb_connection_has_error(connection))
        width = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->width_in_pixels;
    xcb_disconnect(connection);
    return width;
}

// `Xvfb :<number>` as any X server in a namespace may be started: on a number it chose itself,
// without asking anyone. Ready once it wrote its number (-displayfd: it keeps no lock file).
class BareXvfb {
public:
    BareXvfb(int number, const std::string& screen)
    {
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0)
            return;
        m_pid = testsupport::spawnProcess(
            "Xvfb", {":" + std::to_string(number), "-displayfd", "10", "-screen", "0", screen, "-nolisten", "tcp"},
            ready[1], 10);
        ::close(ready[1]);
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (m_pid > 0 && line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd p{ready[0], POLLIN, 0};
            if (::poll(&p, 1, 200) > 0) {
                char buf[16];
                const ssize_t n = ::read(ready[0], buf, sizeof(buf));
                if (n <= 0)
                    break;
                line.append(buf, size_t(n));
            }
        }
        ::close(ready[0]);
        m_running = line == std::to_string(number) + "\n";
    }
    ~BareXvfb()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    bool running() const { return m_running; }

private:
    pid_t m_pid = -1;
    bool m_running = false;
};

int hostNumber()
{
    const char* value = std::getenv(kHostNumber);
    return value ? std::atoi(value) : -1;
}

// The outer run: a server outside any test namespace (640 x 480), reached through its file.
class XDisplayIsolation : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (testsupport::insideTestNamespace(kInner))
            return;
        if (testsupport::findProgram("Xvfb").empty())
            GTEST_SKIP() << "Xvfb is not installed";
        std::string why;
        ASSERT_TRUE(testsupport::networkNamespacesAvailable(&why)) << why;
        outside = std::make_unique<testsupport::Xvfb>("640x480x24");
        ASSERT_TRUE(outside->isRunning());
        ASSERT_EQ(widthThroughSocketFile(outside->number()), 640);
    }

    std::unique_ptr<testsupport::Xvfb> outside;
};

} // namespace

// A server outside; in a namespaced test's run, a server on the very same number that ends again.
// The outside server's socket file still leads to it, and inside, the file leads to the inside one.
TEST_F(XDisplayIsolation, AServerInATestsNamespaceLeavesTheFileOfAServerOutsideAlone)
{
    if (testsupport::insideTestNamespace(kInner)) {
        BareXvfb inside(hostNumber(), "320x200x24");
        ASSERT_TRUE(inside.running());
        EXPECT_EQ(widthThroughSocketFile(hostNumber()), 320);
        return;
    }
    ::setenv(kHostNumber, std::to_string(outside->number()).c_str(), 1);
    const testsupport::ProcessResult inner = testsupport::runTestInNetworkNamespace(
        "XDisplayIsolation.AServerInATestsNamespaceLeavesTheFileOfAServerOutsideAlone", kInner);
    ::unsetenv(kHostNumber);
    EXPECT_EQ(inner.exitCode, 0) << inner.output << inner.error;
    EXPECT_NE(inner.output.find("[  PASSED  ] 1 test"), std::string::npos) << inner.output;
    EXPECT_EQ(widthThroughSocketFile(outside->number()), 640)
        << "the file of :" << outside->number() << " no longer leads to its server";
}

// A test's server started in a network namespace that shares the host's socket folder (made by
// something other than runTestInNetworkNamespace): it takes a number no server outside holds.
TEST_F(XDisplayIsolation, AServerInABareNamespaceTakesANumberNobodyHolds)
{
    if (testsupport::insideTestNamespace(kInner)) {
        testsupport::Xvfb inside("320x200x24");
        ASSERT_TRUE(inside.isRunning());
        EXPECT_NE(inside.number(), hostNumber());
        EXPECT_EQ(widthThroughSocketFile(inside.number()), 320);
        return;
    }
    char self[PATH_MAX] = {};
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof(self) - 1), 0);
    const testsupport::ProcessResult inner = testsupport::runProcess(
        "unshare",
        {"-rn", "env", std::string(kInner) + "=1", std::string(kHostNumber) + "=" + std::to_string(outside->number()),
         self, "--gtest_filter=XDisplayIsolation.AServerInABareNamespaceTakesANumberNobodyHolds"},
        std::string(), 300000);
    EXPECT_EQ(inner.exitCode, 0) << inner.output << inner.error;
    EXPECT_NE(inner.output.find("[  PASSED  ] 1 test"), std::string::npos) << inner.output;
    EXPECT_EQ(widthThroughSocketFile(outside->number()), 640);
}

// A server's DISPLAY lasts as long as the server: a later test of the same program that makes no
// server must not reach the next server that takes the number (and lose its connection when that
// one ends, "X connection to :N broken").
TEST(XDisplayVariable, GoesBackToItsEarlierValueWhenTheServerEnds)
{
    if (testsupport::findProgram("Xvfb").empty())
        GTEST_SKIP() << "Xvfb is not installed";
    for (const char* earlier : {":4711", static_cast<const char*>(nullptr)}) {
        if (earlier)
            ::setenv("DISPLAY", earlier, 1);
        else
            ::unsetenv("DISPLAY");
        {
            testsupport::Xvfb server("320x200x24");
            ASSERT_TRUE(server.isRunning());
            server.exportDisplay();
            ASSERT_STREQ(std::getenv("DISPLAY"), server.display().c_str());
        }
        if (earlier)
            EXPECT_STREQ(std::getenv("DISPLAY"), earlier);
        else
            EXPECT_EQ(std::getenv("DISPLAY"), nullptr);
    }
    ::unsetenv("DISPLAY");
}

// Inside a namespaced test's run the outside server's lock file is not seen and the outer run's
// process number reaches nothing (a number the inner run signals, even a stale one, is never a
// process outside); a server started inside leaves the outside one's lock as it was.
TEST_F(XDisplayIsolation, ANamespacedTestSeesNoLockAndReachesNoProcessOutside)
{
    const char kOuterPid[] = "LUMA_X_ISOLATION_OUTER_PID";
    const auto lockOf = [](int number) { return "/tmp/.X" + std::to_string(number) + "-lock"; };
    if (testsupport::insideTestNamespace(kInner)) {
        EXPECT_NE(::access(lockOf(hostNumber()).c_str(), F_OK), 0) << "the lock of the server outside is seen";
        const long outer = std::atol(std::getenv(kOuterPid));
        errno = 0;
        EXPECT_TRUE(::kill(pid_t(outer), 0) != 0 && errno == ESRCH) << "process " << outer << " is reachable";
        testsupport::Xvfb inside("320x200x24");
        ASSERT_TRUE(inside.isRunning());
        return;
    }
    const std::string lock = lockOf(outside->number());
    const std::string before = testsupport::readFile(lock);
    ASSERT_FALSE(before.empty());
    ::setenv(kHostNumber, std::to_string(outside->number()).c_str(), 1);
    ::setenv(kOuterPid, std::to_string(::getpid()).c_str(), 1);
    const testsupport::ProcessResult inner = testsupport::runTestInNetworkNamespace(
        "XDisplayIsolation.ANamespacedTestSeesNoLockAndReachesNoProcessOutside", kInner);
    ::unsetenv(kHostNumber);
    ::unsetenv(kOuterPid);
    EXPECT_EQ(inner.exitCode, 0) << inner.output << inner.error;
    EXPECT_NE(inner.output.find("[  PASSED  ] 1 test"), std::string::npos) << inner.output;
    EXPECT_EQ(testsupport::readFile(lock), before) << "the lock of :" << outside->number() << " was changed";
    EXPECT_EQ(widthThroughSocketFile(outside->number()), 640);
}
