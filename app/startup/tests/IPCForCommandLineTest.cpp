#include "startup/IPCForCommandLine.h"
#include "eds/EDSLocalCommunication.h"

#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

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

class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::chmod(m_runtime.path().c_str(), 0700);
        m_env.set("XDG_RUNTIME_DIR", m_runtime.path());
    }
    // The first instance, serving, with everything it receives recorded.
    std::unique_ptr<IPCForCommandLine> startFirst(int silenceMs = 10000)
    {
        auto first = std::make_unique<IPCForCommandLine>("lumaportalclient", 2000, silenceMs);
        EXPECT_FALSE(first->isAnotherInstanceRunning());
        EXPECT_TRUE(first->startServer());
        QObject::connect(first.get(), &IPCForCommandLine::sgOnRecvDataFromIPC,
                         [this](const QByteArray& data) { m_received.push_back(data.toStdString()); });
        return first;
    }
    testsupport::TempDir m_runtime;
    testsupport::ScopedEnv m_env;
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

    IPCForCommandLine second("lumaportalclient", 2000);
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
    IPCForCommandLine third("lumaportalclient", 2000);
    EXPECT_FALSE(third.isAnotherInstanceRunning());
}

TEST_F(SingleInstance, MessagesUpTo4096BytesAndNothingAfterAnOversizedOne)
{
    auto first = startFirst();
    IPCForCommandLine second("lumaportalclient", 2000);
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
    IPCForCommandLine lone("lumaportalclient", 500);
    EXPECT_FALSE(lone.sendMessage(R"({"-show":""})"));
    IPCForCommandLine empty("");
    EXPECT_FALSE(empty.isAnotherInstanceRunning());
    EXPECT_FALSE(empty.startServer());
}
