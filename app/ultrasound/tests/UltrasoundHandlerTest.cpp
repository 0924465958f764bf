// The handler against the stand-in helper: each test alone in network and process namespaces of its
// own (fixed ports, helpers found and ended by their process name).
#include "StandInHelper.h"

#include "ultrasound/UltrasoundHandler.h"

#include <platform_utils/SystemQueries.h>
#include <testsupport/EventLoop.h>
#include <testsupport/IsolatedTest.h>
#include <testsupport/LogCapture.h>
#include <ultrasound/UltrasoundReceiverFactory.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QThread>

#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ultrasoundtest;

namespace {

const char* const kMarker = "ULTRASOUND_HANDLER_NS";

std::string currentTest()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

#define RUN_ISOLATED()                                                    \
    if (!testsupport::runsInOwnNamespaces(currentTest(), kMarker)) \
    return

int logCount(const std::string& text)
{
    return testsupport::LogCapture::instance().count(text);
}

// An installed layout: <root>/Lumaportal/bin is the client's folder, the helper sits above it.
struct Installation {
    testsupport::TempDir dir;
    QString application = QString::fromStdString(dir.file("Lumaportal/bin"));
    std::string helper = dir.file("Lumaportal/SonicHandoff");
    bool installed = false;

    Installation()
    {
        installed = QDir().mkpath(application)
            && QFile::copy(QString::fromStdString(StandIn::program()), QString::fromStdString(helper));
    }
};

pid_t startProgram(const std::string& program, std::uint16_t port)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl(program.c_str(), program.c_str(), "-p", std::to_string(port).c_str(), static_cast<char*>(nullptr));
        ::_exit(100 + errno % 100); // why it could not start, for the failure's message
    }
    return pid;
}

// How a started program is doing, for a failure's message.
std::string programState(pid_t pid)
{
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) != pid)
        return "running";
    return WIFEXITED(status) ? "exited with " + std::to_string(WEXITSTATUS(status)) : "ended by a signal";
}

bool endedByKill(pid_t pid)
{
    int status = 0;
    return pollUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, 20000) && WIFSIGNALED(status)
        && WTERMSIG(status) == SIGKILL;
}

// The process is gone and was reaped: not even a zombie holds its id.
bool gone(pid_t pid)
{
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Process id from the stand-in's first journal line, written before it listens; 0 before that.
pid_t launchedPid(const StandIn& standIn)
{
    const std::string journal = standIn.journal();
    const size_t at = journal.find("launch pid=");
    return at == std::string::npos ? 0 : pid_t(std::stol(journal.substr(at + 11)));
}

} // namespace

// A helper left over from an earlier run ends; the new one gets the first port free for both TCP
// and UDP; a heard signal reaches the user interface on the GUI thread, its passcode never the log;
// at the end stop and quit reach the helper and no helper process is left.
TEST(UltrasoundHandler, ReplacesALeftoverHelperAndReportsBaseUnitsOnTheGuiThread)
{
    RUN_ISOLATED();
    Installation installation;
    ASSERT_TRUE(installation.installed);
    StandIn standIn("payload 0 3 010001E24004D2\npayload 0 4 030000002A\n");
    const pid_t leftover = startProgram(installation.helper, 65238);
    ASSERT_TRUE(standIn.journalHolds("port=65238")) << standIn.journal() << " / " << programState(leftover);

    const std::uint16_t first = ultrasound::factory::kHelperPorts[0];
    const int udp = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(first);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(udp, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

    testsupport::LogCapture::instance().clear();
    auto handler = std::make_unique<client::UltrasoundHandler>(installation.application, nullptr);
    EXPECT_TRUE(endedByKill(leftover));
    EXPECT_EQ(logCount("[KillProcesses] Process Name: " + installation.helper), 1);
    const std::string port = std::to_string(ultrasound::factory::kHelperPorts[1]);
    ASSERT_TRUE(standIn.journalHolds("port=" + port + "\n")) << standIn.journal();
    ::close(udp);

    QSignalSpy heard(handler.get(), &client::UltrasoundHandler::baseUnitInfoReceived);
    bool onGuiThread = true;
    QObject::connect(handler.get(), &client::UltrasoundHandler::baseUnitInfoReceived, handler.get(),
                     [&] { onGuiThread = onGuiThread && QThread::currentThread() == qApp->thread(); },
                     Qt::DirectConnection);
    handler->startListening(0);
    ASSERT_TRUE(testsupport::spinUntil([&] { return heard.count() == 2; }, 20000));
    EXPECT_EQ(heard.at(0), (QList<QVariant>{QStringLiteral("123456"), QStringLiteral("1234")}));
    EXPECT_EQ(heard.at(1), (QList<QVariant>{QStringLiteral("42"), QString()})) << "no passcode: still reported";
    EXPECT_TRUE(onGuiThread);
    EXPECT_TRUE(standIn.journalHolds("startListening mode=0"));

    EXPECT_EQ(logCount("Message: 123456"), 1);
    for (const auto& line : testsupport::LogCapture::instance().matching("")) {
        std::string text = line.second;
        for (size_t at = text.find("123456"); at != std::string::npos; at = text.find("123456"))
            text.erase(at, 6);
        EXPECT_EQ(text.find("1234"), std::string::npos) << "the passcode reached the log: " << line.second;
    }

    handler.reset(); // while listening
    EXPECT_TRUE(standIn.journalHolds("exit"));
    const std::string journal = standIn.journal();
    const size_t stop = journal.rfind("stopListening");
    ASSERT_NE(stop, std::string::npos);
    EXPECT_LT(stop, journal.rfind("quit"));
    EXPECT_TRUE(pollUntil([] { return !platform_utils::isProcessRunning(QStringLiteral("SonicHandoff.exe")); }, 20000));
}

// Built below the stand-in, the handler finds the helper in the folder above by itself; the single
// calls' answers become signals, failures only log their status.
TEST(UltrasoundHandler, FindsTheInstalledHelperAndTurnsAnswersIntoSignals)
{
    RUN_ISOLATED();
    StandIn standIn("time 99\nhistory 5 010001E24004D2\ngetVersion fail\n");
    testsupport::LogCapture::instance().clear();
    client::UltrasoundHandler handler;
    ASSERT_TRUE(standIn.journalHolds("port=49201")) << standIn.journal();

    QSignalSpy times(&handler, &client::UltrasoundHandler::curTimeReceived);
    QSignalSpy versions(&handler, &client::UltrasoundHandler::versionReceived);
    QSignalSpy histories(&handler, &client::UltrasoundHandler::historyReceived);
    handler.getCurrentTime();
    handler.getVersion();
    handler.getHistory(10);
    ASSERT_EQ(times.count(), 1);
    EXPECT_EQ(times.at(0).at(0).value<uint64_t>(), 99u);
    EXPECT_EQ(versions.count(), 0);
    EXPECT_EQ(logCount("[UltrasoundHandler::UltrasoundListener::onGetVersionFinished] status: Fail"), 1);
    ASSERT_EQ(histories.count(), 1);
    const auto history = histories.at(0).at(0).value<std::vector<ultrasound::UltrasoundReceiver::Message>>();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].timestamp, 5u);

    handler.stopListening(); // not listening: nothing reaches the helper
    const pid_t helper = pid_t(standIn.pid());
    handler.quit();
    EXPECT_EQ(logCount("[UltrasoundHandler::UltrasoundListener::onQuitFinished] status: Success"), 1);
    EXPECT_TRUE(standIn.journalHolds("exit"));
    EXPECT_EQ(standIn.count("stopListening"), 0);
    // It ended by itself on the quit call: gone once quit returns, and no signal was needed.
    EXPECT_TRUE(gone(helper));
    EXPECT_EQ(logCount("[HelperProcess::end]"), 0);
}

// The handler is destroyed while its helper is still coming up: the quit call finds nobody to ask,
// and the helper it started is terminated rather than left running.
TEST(UltrasoundHandler, DestroyedBeforeTheHelperListensLeavesNoHelper)
{
    RUN_ISOLATED();
    StandIn standIn("listen 600000\n");
    testsupport::LogCapture::instance().clear();
    auto handler = std::make_unique<client::UltrasoundHandler>();
    ASSERT_TRUE(standIn.journalHolds("launch pid=")) << standIn.journal();
    const pid_t helper = launchedPid(standIn);
    ASSERT_GT(helper, 0);
    handler.reset();
    EXPECT_TRUE(gone(helper));
    EXPECT_EQ(standIn.count("start pid="), 0) << "it never listened";
    EXPECT_EQ(logCount("[UltrasoundImpl::quitUltrasound] SonicHandoff is not listening yet"), 1);
    EXPECT_EQ(logCount("[UltrasoundHandler::UltrasoundListener::onQuitFinished] status: Fail"), 1);
    EXPECT_EQ(logCount("still runs: terminating"), 1);
}

// A helper that refuses the quit, or accepts it and stays, is terminated; one that also ignores
// SIGTERM is killed. Either way quit returns with the helper gone, within its bounds.
struct IgnoredQuit {
    const char* script;
    int killed; // times SIGKILL was needed
};

class UltrasoundHandlerIgnoredQuit : public ::testing::TestWithParam<IgnoredQuit> {};

TEST_P(UltrasoundHandlerIgnoredQuit, HelperIsEndedBySignals)
{
    RUN_ISOLATED();
    StandIn standIn(GetParam().script);
    testsupport::LogCapture::instance().clear();
    client::UltrasoundHandler handler;
    ASSERT_TRUE(standIn.journalHolds("start pid=")) << standIn.journal();
    const pid_t helper = pid_t(standIn.pid());

    const auto started = std::chrono::steady_clock::now();
    handler.quit();
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_TRUE(gone(helper));
    EXPECT_EQ(standIn.count("quit"), 1) << "asked over gRPC first";
    EXPECT_EQ(standIn.count("exit"), 0) << "it did not end by itself";
    EXPECT_EQ(logCount("still runs: terminating"), 1);
    EXPECT_EQ(logCount("ignored SIGTERM: killing"), GetParam().killed);
    // Bounded: the call's deadline and the two grace periods, with room for a busy machine.
    EXPECT_LT(took, std::chrono::seconds(60));
}

INSTANTIATE_TEST_SUITE_P(Scripts, UltrasoundHandlerIgnoredQuit,
                         ::testing::Values(IgnoredQuit{"quit fail\n", 0}, IgnoredQuit{"quit ignore\n", 0},
                                           IgnoredQuit{"quit fail\nsigterm ignore\n", 1}));

// Without the helper the handler holds the null receiver: nothing happens, nothing is reported.
TEST(UltrasoundHandler, MissingHelperDoesNothing)
{
    RUN_ISOLATED();
    testsupport::TempDir dir;
    QDir().mkpath(QString::fromStdString(dir.file("bin")));
    testsupport::LogCapture::instance().clear();
    auto handler = std::make_unique<client::UltrasoundHandler>(QString::fromStdString(dir.file("bin")), nullptr);
    QSignalSpy heard(handler.get(), &client::UltrasoundHandler::baseUnitInfoReceived);
    handler->startListening(0);
    handler->stopListening();
    handler->quit();
    handler->getVersion();
    handler.reset();
    EXPECT_EQ(heard.count(), 0);
    EXPECT_EQ(logCount("[ultrasound::factory::createUltrasoundReceiver] Failed to start SonicHandoff!"), 1);
    EXPECT_EQ(logCount("[UltrasoundImpl"), 0);
    EXPECT_EQ(logCount("[UltrasoundHandler"), 0);
}
