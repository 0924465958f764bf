#include "calendar_service/platform/InstanceLock.h"
#include "calendar_service/platform/LocalFolders.h"
#include "calendar_service/platform/LocalSockets.h"
#include "calendar_service/platform/ProcessWatch.h"

#include "testsupport/LoopbackClient.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

using namespace calendar_service::platform;
using namespace std::chrono_literals;

extern char** environ;

namespace {

pid_t spawn(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const auto& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

// Waits at most `deadline` for the outcome of one watch round to be other than a time-out.
WaitOutcome waitUntilNotTimedOut(WakeEvent& event, const ProcessHandle& process, std::chrono::seconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    WaitOutcome outcome = WaitOutcome::TimedOut;
    while (outcome == WaitOutcome::TimedOut && std::chrono::steady_clock::now() < end)
        outcome = waitForEither(event, process, 100ms);
    return outcome;
}

uint16_t localPortOf(int fd)
{
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

} // namespace

TEST(InstanceLock, OneHolderPerRuntimeFolder)
{
    testsupport::TempDir runtime;
    testsupport::ScopedEnv env;
    env.set("XDG_RUNTIME_DIR", runtime.path());
    EXPECT_EQ(InstanceLock::runtimeFolder(), runtime.path());

    InstanceLock first("diaryfeed.test");
    EXPECT_EQ(first.state(), InstanceLock::State::Held);
    {
        InstanceLock second("diaryfeed.test");
        EXPECT_EQ(second.state(), InstanceLock::State::HeldElsewhere);
        InstanceLock other("diaryfeed.other");
        EXPECT_EQ(other.state(), InstanceLock::State::Held) << "another name is another lock";
    }
    first.release();
    InstanceLock third("diaryfeed.test");
    EXPECT_EQ(third.state(), InstanceLock::State::Held) << "a released lock is free again";

    env.unset("XDG_RUNTIME_DIR");
    const std::string fallback = InstanceLock::runtimeFolder();
    ASSERT_FALSE(fallback.empty());
    struct stat info {};
    ASSERT_EQ(stat(fallback.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, geteuid());
}

TEST(ProcessWatch, WakesOnTheEventAndOnTheEndOfTheProcess)
{
    const pid_t child = spawn({"/bin/sleep", "30"});
    ASSERT_GT(child, 0);
    WakeEvent event;
    ProcessHandle process(static_cast<std::uint32_t>(child));
    ASSERT_TRUE(event.isValid());
    ASSERT_TRUE(process.isOpen());

    EXPECT_EQ(waitForEither(event, process, 20ms), WaitOutcome::TimedOut);
    std::thread signaller([&] { event.signal(); });
    EXPECT_EQ(waitUntilNotTimedOut(event, process, 10s), WaitOutcome::Woken);
    signaller.join();
    EXPECT_EQ(waitForEither(event, process, 20ms), WaitOutcome::TimedOut) << "the event resets itself";

    kill(child, SIGTERM); // not reaped yet: the end alone must wake the watch
    EXPECT_EQ(waitUntilNotTimedOut(event, process, 10s), WaitOutcome::ProcessEnded);
    int status = 0;
    waitpid(child, &status, 0);

    EXPECT_FALSE(ProcessHandle(static_cast<std::uint32_t>(child)).isOpen()) << "a reaped process cannot be opened";
    EXPECT_FALSE(ProcessHandle(0).isOpen());
    EXPECT_FALSE(ProcessHandle(0xFFFFFFFFu).isOpen());
}

namespace {

// A loopback socket of the kind bound to the port (0: any free one), or -1.
int bindLoopback(int kind, uint16_t port)
{
    const int fd = ::socket(AF_INET, kind, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

} // namespace

TEST(LocalSockets, PortsHeldByTcpOrUdpAreTaken)
{
    for (int kind : {SOCK_STREAM, SOCK_DGRAM}) {
        const int otherKind = kind == SOCK_STREAM ? SOCK_DGRAM : SOCK_STREAM;
        // A port free in both protocols: other programs (the rest of a suite) hold ports of their
        // own, and the other protocol's number of a free port can be one of them. The other
        // protocol's port is held until just before it is asked about.
        int held = -1;
        int reserved = -1;
        for (int attempt = 0; attempt < 50 && reserved < 0; ++attempt) {
            if (held >= 0)
                ::close(held);
            held = bindLoopback(kind, 0);
            ASSERT_GE(held, 0);
            reserved = bindLoopback(otherKind, localPortOf(held));
        }
        ASSERT_GE(reserved, 0) << "no port free in both protocols in 50 tries";
        const uint16_t port = localPortOf(held);
        ::close(reserved);
        const bool tcpHeld = kind == SOCK_STREAM;
        EXPECT_EQ(isPortAvailable(port, PortKind::Tcp), !tcpHeld) << port;
        EXPECT_EQ(isPortAvailable(port, PortKind::Udp), tcpHeld) << port;
        ::close(held);
        EXPECT_TRUE(isPortAvailable(port, tcpHeld ? PortKind::Tcp : PortKind::Udp)) << "free once let go";
    }
}

// The socket table names the connecting socket's owner: this process for its own connection, the
// child for the child's, and only the child holds the child's socket.
TEST(LocalSockets, PeerOfALoopbackConnectionIsItsOwner)
{
    uint16_t port = 0;
    const int listening = testsupport::listenLoopback(port);
    ASSERT_GE(listening, 0);

    const int own = testsupport::connectLoopback(port);
    ASSERT_GE(own, 0);
    const LoopbackPeer mine = findLoopbackPeer("127.0.0.1", localPortOf(own), port);
    ASSERT_TRUE(mine.found);
    EXPECT_EQ(mine.uid, geteuid());
    EXPECT_TRUE(processHoldsSocket(static_cast<std::uint32_t>(getpid()), mine.inode));

    testsupport::TempDir dir;
    const std::string ready = dir.file("port");
    const std::string script = "import socket,sys,time\n"
                               "s=socket.create_connection(('127.0.0.1',int(sys.argv[1])))\n"
                               "open(sys.argv[2]+'.tmp','w').write(str(s.getsockname()[1]))\n"
                               "import os; os.rename(sys.argv[2]+'.tmp',sys.argv[2])\n"
                               "time.sleep(30)\n";
    const pid_t child = spawn({"/usr/bin/python3", "-c", script, std::to_string(port), ready});
    ASSERT_GT(child, 0);
    std::string childPort;
    for (auto end = std::chrono::steady_clock::now() + 20s; childPort.empty() && std::chrono::steady_clock::now() < end;)
        childPort = testsupport::readFile(ready), std::this_thread::sleep_for(10ms);
    ASSERT_FALSE(childPort.empty());
    const LoopbackPeer theirs = findLoopbackPeer("127.0.0.1", static_cast<uint16_t>(std::stoi(childPort)), port);
    ASSERT_TRUE(theirs.found);
    EXPECT_NE(theirs.inode, mine.inode);
    EXPECT_TRUE(processHoldsSocket(static_cast<std::uint32_t>(child), theirs.inode));
    EXPECT_FALSE(processHoldsSocket(static_cast<std::uint32_t>(getpid()), theirs.inode));
    EXPECT_FALSE(processHoldsSocket(static_cast<std::uint32_t>(child), mine.inode));

    EXPECT_FALSE(findLoopbackPeer("127.0.0.1", localPortOf(own), static_cast<uint16_t>(port + 1)).found);
    EXPECT_FALSE(findLoopbackPeer("not an address", localPortOf(own), port).found);

    // A dual-stack socket reaching 127.0.0.1 through its IPv4-mapped address sits in the IPv6 table.
    const int v6 = ::socket(AF_INET6, SOCK_STREAM, 0);
    if (v6 >= 0) {
        sockaddr_in6 target{};
        target.sin6_family = AF_INET6;
        target.sin6_port = htons(port);
        inet_pton(AF_INET6, "::ffff:127.0.0.1", &target.sin6_addr);
        if (::connect(v6, reinterpret_cast<sockaddr*>(&target), sizeof(target)) == 0) {
            sockaddr_in6 local{};
            socklen_t length = sizeof(local);
            getsockname(v6, reinterpret_cast<sockaddr*>(&local), &length);
            const LoopbackPeer mapped = findLoopbackPeer("127.0.0.1", ntohs(local.sin6_port), port);
            ASSERT_TRUE(mapped.found);
            EXPECT_TRUE(processHoldsSocket(static_cast<std::uint32_t>(getpid()), mapped.inode));
        }
        ::close(v6);
    }

    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    ::close(own);
    ::close(listening);
}

TEST(LocalFolders, MakesEveryMissingLevel)
{
    testsupport::TempDir dir;
    bool created = false;
    const std::string deep = dir.path() + "/Velto/Lumaportal App/";
    ASSERT_TRUE(makeFolders(deep, created));
    EXPECT_TRUE(created);
    struct stat info {};
    EXPECT_EQ(stat(deep.c_str(), &info), 0);
    ASSERT_TRUE(makeFolders(deep, created));
    EXPECT_FALSE(created) << "an existing folder is not made again";
    testsupport::writeFile(dir.file("file"), "x");
    EXPECT_FALSE(makeFolders(dir.file("file") + "/below", created)) << "a file in the way";

    testsupport::ScopedEnv env;
    env.set("XDG_DATA_HOME", "/data/home");
    EXPECT_EQ(localDataFolder(), "/data/home");
    env.unset("XDG_DATA_HOME");
    env.set("HOME", "/home/someone");
    EXPECT_EQ(localDataFolder(), "/home/someone/.local/share");
}
