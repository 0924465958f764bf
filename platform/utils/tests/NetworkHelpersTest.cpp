#include "platform_utils/WindowsHelpers.h"

#include <testsupport/Process.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <QDir>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform_utils;

namespace {

// A python3 process holding one socket until it is killed; prints the port first.
class HeldSocket {
public:
    HeldSocket(bool udp, const char* host)
    {
        int out[2];
        if (::pipe(out) != 0)
            return;
        const std::string script = std::string("import socket,sys,time\n") + "s=socket.socket(socket.AF_INET,"
            + (udp ? "socket.SOCK_DGRAM" : "socket.SOCK_STREAM") + ")\n" + "s.bind(('" + host + "',0))\n"
            + (udp ? "" : "s.listen(1)\n") + "print(s.getsockname()[1],flush=True)\ntime.sleep(60)\n";
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::execl("/usr/bin/python3", "python3", "-c", script.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        char buffer[32] = {};
        ssize_t used = 0;
        while (used < static_cast<ssize_t>(sizeof(buffer)) - 1) {
            const ssize_t n = ::read(out[0], buffer + used, 1);
            if (n <= 0 || buffer[used] == '\n')
                break;
            used += n;
        }
        ::close(out[0]);
        m_port = static_cast<std::uint16_t>(std::atoi(buffer));
    }
    ~HeldSocket()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    std::uint16_t port() const { return m_port; }
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    std::uint16_t m_port = 0;
};

} // namespace

TEST(NetworkHelpers, LocalPortFreeAgreesWithHeldSockets)
{
    {
        HeldSocket tcp(false, "127.0.0.1");
        ASSERT_NE(tcp.port(), 0);
        EXPECT_FALSE(isLocalPortFree(tcp.port(), false));
    }
    {
        HeldSocket any(false, "0.0.0.0");
        ASSERT_NE(any.port(), 0);
        EXPECT_FALSE(isLocalPortFree(any.port(), false));
    }
    // A UDP socket says nothing about TCP. Tests running beside this one hold TCP ports too: a
    // number they happen to share with the UDP socket is tried again with another one.
    bool tcpFree = false;
    for (int attempt = 0; attempt < 5 && !tcpFree; ++attempt) {
        HeldSocket udp(true, "127.0.0.1");
        ASSERT_NE(udp.port(), 0);
        EXPECT_FALSE(isLocalPortFree(udp.port(), true));
        tcpFree = isLocalPortFree(udp.port(), false);
    }
    EXPECT_TRUE(tcpFree);
}

// The owner of a port is told by the sockets the process holds, whatever address it bound that
// 127.0.0.1 reaches; a UDP socket listens to no TCP connection.
TEST(NetworkHelpers, LocalTcpListenerTellsTheOwningProcess)
{
    for (const char* host : {"127.0.0.1", "0.0.0.0"}) {
        std::uint16_t port = 0;
        {
            HeldSocket tcp(false, host);
            port = tcp.port();
            ASSERT_NE(port, 0);
            EXPECT_EQ(localTcpListener(port, tcp.pid()), LocalListener::Process) << host;
            EXPECT_EQ(localTcpListener(port, ::getpid()), LocalListener::Other) << host;
        }
        EXPECT_EQ(localTcpListener(port, ::getpid()), LocalListener::None) << host;
    }
    HeldSocket udp(true, "127.0.0.1");
    ASSERT_NE(udp.port(), 0);
    if (isLocalPortFree(udp.port(), false)) { // a test beside this one may hold the number over TCP
        EXPECT_EQ(localTcpListener(udp.port(), udp.pid()), LocalListener::None);
    }
}

TEST(NetworkHelpers, IpAddressForMacFromNeighbourTable)
{
    testsupport::TempDir root;
    QDir().mkpath(QString::fromStdString(root.file("net")));
    testsupport::writeFile(root.file("net/arp"),
                           "IP address       HW type     Flags       HW address            Mask     Device\n"
                           "10.0.0.1         0x1         0x2         00:1a:2b:3c:4d:5e     *        eth0\n"
                           "10.0.0.7         0x1         0x2         0a:0b:0c:0d:0e:0f     *        eth0\n");
    EXPECT_EQ(findIpAddressForMac("0A0B0C0D0E0F", root.path()), "10.0.0.7");
    EXPECT_EQ(findIpAddressForMac("001a2b3c4d5e", root.path()), "10.0.0.1");
    EXPECT_EQ(findIpAddressForMac("001a2b3c4d", root.path()), "");
    EXPECT_EQ(findIpAddressForMac("", root.path()), "");
    EXPECT_EQ(findIpAddressForMac("0a0b0c0d0e0f", root.file("absent")), "");
}

namespace {

void fakeAdapter(const std::string& sysRoot, const std::string& name, const std::string& driver)
{
    const std::string folder = sysRoot + "/class/net/" + name;
    QDir().mkpath(QString::fromStdString(folder + "/device"));
    QDir().mkpath(QString::fromStdString(sysRoot + "/bus/pci/drivers/" + driver));
    testsupport::writeFile(folder + "/type", "1\n");
    ::unlink((folder + "/device/driver").c_str());
    ASSERT_EQ(::symlink((sysRoot + "/bus/pci/drivers/" + driver).c_str(), (folder + "/device/driver").c_str()), 0);
}

bool run(const std::vector<std::string>& command)
{
    std::vector<std::string> arguments(command.begin() + 1, command.end());
    return testsupport::runProcess(command.front(), arguments).exitCode == 0;
}

} // namespace

// Runs inside a network namespace that the test makes for itself (the body re-runs this test
// program under `unshare --net`): a veth pair is never a wired adapter.
TEST(NetworkHelpers, WiredTestInPrivateNamespace)
{
    if (!std::getenv("LUMA_R02_IN_NETNS")) {
        const std::string unshare = testsupport::findProgram("unshare");
        if (unshare.empty())
            GTEST_SKIP() << "unshare missing";
        testsupport::ScopedEnv env;
        env.set("LUMA_R02_IN_NETNS", "1");
        char self[4096] = {};
        ASSERT_GT(::readlink("/proc/self/exe", self, sizeof(self) - 1), 0);
        const auto inner = testsupport::runProcess(
            unshare, {"--net", self, "--gtest_filter=NetworkHelpers.WiredTestInPrivateNamespace"});
        if (inner.output.find("unshare failed") != std::string::npos || inner.error.find("unshare failed") != std::string::npos)
            GTEST_SKIP() << "no permission to create a network namespace";
        EXPECT_EQ(inner.exitCode, 0) << inner.output << inner.error;
        return;
    }
    const std::string ip = testsupport::findProgram("ip");
    ASSERT_FALSE(ip.empty());
    ASSERT_TRUE(run({ip, "link", "set", "lo", "up"}));
    ASSERT_TRUE(run({ip, "link", "add", "lpv0", "type", "veth", "peer", "name", "lpv1"}));
    ASSERT_TRUE(run({ip, "addr", "add", "10.77.0.1/24", "dev", "lpv0"}));
    ASSERT_TRUE(run({ip, "link", "set", "lpv0", "up"}));
    ASSERT_TRUE(run({ip, "link", "set", "lpv1", "up"}));

    EXPECT_FALSE(isReachableOverWiredEthernet("10.77.0.2"));
    EXPECT_FALSE(isReachableOverWiredEthernet("127.0.0.1"));

    // The same adapter described as a physical one by a /sys tree of the test's own.
    testsupport::TempDir sys;
    fakeAdapter(sys.path(), "lpv0", "e1000e");
    EXPECT_TRUE(isReachableOverWiredEthernet("10.77.0.2", sys.path()));
    EXPECT_FALSE(isReachableOverWiredEthernet("127.0.0.1", sys.path())); // routed through lo
    EXPECT_TRUE(isReachableOverWiredEthernet("not an address", sys.path())); // no route: any wired adapter
    fakeAdapter(sys.path(), "lpv0", "vmxnet3");
    EXPECT_FALSE(isReachableOverWiredEthernet("10.77.0.2", sys.path()));
    fakeAdapter(sys.path(), "lpv0", "e1000e");
    QDir().mkpath(QString::fromStdString(sys.path() + "/class/net/lpv0/wireless"));
    EXPECT_FALSE(isReachableOverWiredEthernet("10.77.0.2", sys.path()));
    // An adapter without an IPv4 address does not count.
    fakeAdapter(sys.path(), "lpv1", "e1000e");
    EXPECT_FALSE(isReachableOverWiredEthernet("not an address", sys.path()));
}
