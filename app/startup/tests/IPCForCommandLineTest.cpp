#include "startup/IPCForCommandLine.h"
#include "eds/EDSLocalCommunication.h"

#include <singleinstance/RuntimeFolder.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

// Waits (without an event loop of this thread) until the predicate holds, at most 20 s.
template <typename Predicate>
bool waitInThisThread(Predicate predicate)
{
    QElapsedTimer clock;
    clock.start();
    while (!predicate()) {
        if (clock.elapsed() > 20000)
            return false;
        QThread::usleep(500);
    }
    return true;
}

template <typename Predicate>
bool waitFor(Predicate predicate, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!predicate()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The system call a thread of this process is in now ("" when it runs or has ended).
std::string syscallOf(long tid)
{
    std::ifstream file("/proc/self/task/" + std::to_string(tid) + "/syscall");
    std::string number;
    file >> number;
    return number;
}
bool isSleeping(long tid)
{
    const std::string call = syscallOf(tid);
    return call == std::to_string(SYS_nanosleep) || call == std::to_string(SYS_clock_nanosleep);
}

class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override { ::chmod(m_runtime.path().c_str(), 0700); }
    QString folder() const { return QString::fromStdString(m_runtime.path()); }
    // The first instance, serving, with everything it receives recorded.
    std::unique_ptr<IPCForCommandLine> startFirst(int silenceMs = 10000)
    {
        auto first = std::make_unique<IPCForCommandLine>("lumaportalclient", folder(), 2000, silenceMs);
        EXPECT_FALSE(first->isAnotherInstanceRunning());
        EXPECT_TRUE(first->startServer());
        record(*first);
        return first;
    }
    void record(IPCForCommandLine& first)
    {
        QObject::connect(&first, &IPCForCommandLine::sgOnRecvDataFromIPC,
                         [this](const QByteArray& data) { m_received.push_back(data.toStdString()); });
    }
    testsupport::TempDir m_runtime;
    std::vector<std::string> m_received;
};

} // namespace

TEST_F(SingleInstance, SecondInstanceIsDetectedAndForwardsItems)
{
    auto first = startFirst();
    struct stat info {};
    ASSERT_EQ(::stat(m_runtime.file("lumaportalclient#3IpC").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(m_runtime.file("lumaportalclient").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    IPCForCommandLine second("lumaportalclient", folder(), 2000);
    ASSERT_TRUE(second.isAnotherInstanceRunning());
    const char* argv[] = {"/usr/bin/lumaportal", "-L", "-IP", "1.2.3.4"};
    EXPECT_TRUE(second.sendArguments(4, argv));
    EXPECT_TRUE(second.hasArgument("-L"));
    EXPECT_FALSE(second.hasArgument("-show"));
    const char* show[] = {"/usr/bin/lumaportal", "-show"};
    EXPECT_TRUE(second.sendArguments(2, show));
    EXPECT_TRUE(waitFor([&] { return m_received.size() == 2; }));
    EXPECT_EQ(m_received, (std::vector<std::string>{R"({"-L":{"-IP":"1.2.3.4"}})", R"({"-show":""})"}));

    // Once the first lets go, the next check finds no instance.
    first->release();
    IPCForCommandLine third("lumaportalclient", folder(), 2000);
    EXPECT_FALSE(third.isAnotherInstanceRunning());
}

TEST_F(SingleInstance, MessagesUpTo4096BytesAndNothingAfterAnOversizedOne)
{
    auto first = startFirst();
    IPCForCommandLine second("lumaportalclient", folder(), 2000);
    const std::string prefix = R"({"-L":")";
    const std::string fits = prefix + std::string(4096 - prefix.size() - 2, 'a') + "\"}";
    ASSERT_EQ(fits.size(), 4096u);
    EXPECT_TRUE(second.sendMessage(QByteArray::fromStdString(fits)));
    EXPECT_FALSE(second.sendMessage(QByteArray::fromStdString(fits).insert(7, 'b')));

    EXPECT_TRUE(waitFor([&] { return m_received.size() == 1; }));
    const std::string oversized = std::string(4097, 'y');
    const char* argv2[] = {"p", "--O", "--L", oversized.c_str(), "--show"};
    EXPECT_FALSE(second.sendArguments(5, argv2));
    EXPECT_TRUE(second.hasArgument("-O"));
    EXPECT_FALSE(second.hasArgument("-L"));
    EXPECT_FALSE(second.hasArgument("-show"));
    EXPECT_TRUE(waitFor([&] { return m_received.size() == 2; }));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    EXPECT_EQ(m_received.size(), 2u);
    EXPECT_EQ(m_received.at(0), fits);
    EXPECT_EQ(m_received.at(1), R"({"-O":""})");
}

TEST_F(SingleInstance, HandedOnInConnectionOrderAndSilentPeersDropped)
{
    auto first = startFirst(300);
    const QString path = QString::fromStdString(m_runtime.file("lumaportalclient#3IpC"));
    QLocalSocket silent, early, late;
    silent.connectToServer(path);
    ASSERT_TRUE(silent.waitForConnected(1000));
    early.connectToServer(path);
    ASSERT_TRUE(early.waitForConnected(1000));
    late.connectToServer(path);
    ASSERT_TRUE(late.waitForConnected(1000));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    // The later connection's data arrives first, and in two pieces.
    late.write(R"({"-show":)");
    late.flush();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    late.write(R"("late"})");
    late.disconnectFromServer();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    early.write(R"({"-show":"early"})");
    early.disconnectFromServer();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_TRUE(m_received.empty()); // the silent one holds the queue for now

    EXPECT_TRUE(waitFor([&] { return m_received.size() == 2; }, 3000));
    EXPECT_EQ(m_received, (std::vector<std::string>{R"({"-show":"early"})", R"({"-show":"late"})"}));
}

TEST_F(SingleInstance, SendWithoutServerFailsAndEmptyKeyHasNoRule)
{
    IPCForCommandLine lone("lumaportalclient", folder(), 500);
    EXPECT_FALSE(lone.sendMessage(R"({"-show":""})"));
    IPCForCommandLine empty("", folder());
    EXPECT_FALSE(empty.isAnotherInstanceRunning());
    EXPECT_FALSE(empty.startServer());
    // No runtime folder: no instance is found, no server starts, and the reason is given.
    IPCForCommandLine homeless("lumaportalclient", QString());
    EXPECT_FALSE(homeless.isAnotherInstanceRunning());
    EXPECT_FALSE(homeless.startServer());
    EXPECT_FALSE(homeless.serverError().isEmpty());
}

// A second start while the running instance is still making its application object (it holds its
// marker, its command server does not listen yet): the exit it forwards waits for the server and
// arrives, instead of being lost.
TEST_F(SingleInstance, ACommandForAnInstanceStillStartingWaitsForItsServer)
{
    IPCForCommandLine first("lumaportalclient", folder(), 2000);
    ASSERT_FALSE(first.isAnotherInstanceRunning());
    record(first);

    std::atomic<long> senderTid{0};
    std::atomic<int> sent{-1};
    std::thread sender([&] {
        IPCForCommandLine second("lumaportalclient", folder(), 20000);
        const bool found = second.isAnotherInstanceRunning();
        senderTid = ::syscall(SYS_gettid);
        sent = found && second.sendMessage(R"({"-X":""})") ? 1 : 0;
    });
    // The sender has found nothing listening and waits between its tries.
    const bool waited = waitInThisThread([&] { return sent != -1 || (senderTid != 0 && isSleeping(senderTid)); });
    EXPECT_TRUE(waited && sent == -1) << "the sender did not wait for the server (sent " << sent << ")";
    EXPECT_TRUE(first.startServer());
    EXPECT_TRUE(waitFor([&] { return sent != -1 && !m_received.empty(); }, 20000));
    sender.join();
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(m_received, (std::vector<std::string>{R"({"-X":""})"}));
}

// The first start after su or runuser: $XDG_RUNTIME_DIR names a folder that does not exist yet.
// The first start makes it, so a later start (after the desktop's libraries would have made it
// anyway) chooses the same folder and finds the running instance.
TEST_F(SingleInstance, AStartWhoseRuntimeFolderWasMissingIsFoundByTheNext)
{
    testsupport::TempDir tmp;
    testsupport::ScopedEnv env;
    const std::string missing = m_runtime.path() + "/user/1000";
    env.set("XDG_RUNTIME_DIR", missing);
    env.set("TMPDIR", tmp.path());

    const singleinstance::RuntimeFolderChoice atFirst = singleinstance::chooseRuntimeFolder();
    EXPECT_EQ(atFirst.folder.toStdString(), missing);
    EXPECT_EQ(atFirst.xdgMade.toStdString(), missing);
    IPCForCommandLine first("lumaportalclient", atFirst.folder, 2000);
    ASSERT_FALSE(first.isAnotherInstanceRunning());
    ASSERT_TRUE(first.startServer());
    record(first);

    const singleinstance::RuntimeFolderChoice atSecond = singleinstance::chooseRuntimeFolder();
    EXPECT_EQ(atSecond.folder, atFirst.folder);
    EXPECT_TRUE(atSecond.xdgMade.isEmpty());
    IPCForCommandLine second("lumaportalclient", atSecond.folder, 2000);
    ASSERT_TRUE(second.isAnotherInstanceRunning());
    const char* argv[] = {"/usr/bin/lumaportal", "-X"};
    EXPECT_TRUE(second.sendArguments(2, argv));
    EXPECT_TRUE(waitFor([&] { return !m_received.empty(); }));
    EXPECT_EQ(m_received, (std::vector<std::string>{R"({"-X":""})"}));
}
