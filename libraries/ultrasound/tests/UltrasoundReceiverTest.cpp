// The receiver against the stand-in helper, each test alone in network and process namespaces of
// its own (the helper's ports are fixed, and the receiver finds the helper by its process name).
#include "PayloadCases.h"
#include "StandInHelper.h"

#include <platform_utils/SystemQueries.h>
#include <testsupport/IsolatedTest.h>
#include <testsupport/LogCapture.h>

#include <ultrasound/EmptyUltrasoundImpl.h>
#include <ultrasound/UltrasoundReceiverFactory.h>

#include <gtest/gtest.h>

#include <QString>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <set>

using namespace ultrasoundtest;
using ultrasound::UltrasoundReceiver;

namespace {

const char* const kMarker = "ULTRASOUND_RECEIVER_NS";

std::string currentTest()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

#define RUN_ISOLATED()                                                    \
    if (!testsupport::runsInOwnNamespaces(currentTest(), kMarker)) \
    return

// One socket bound to 127.0.0.1:port (listening when TCP) for the life of the object.
class HeldPort {
public:
    HeldPort(std::uint16_t port, bool udp)
    {
        m_fd = ::socket(AF_INET, udp ? SOCK_DGRAM : SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_held = ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 && (udp || ::listen(m_fd, 4) == 0);
    }
    ~HeldPort() { ::close(m_fd); }
    bool held() const { return m_held; }

private:
    int m_fd = -1;
    bool m_held = false;
};

struct Client {
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::unique_ptr<UltrasoundReceiver> receiver;

    explicit Client(std::unique_ptr<UltrasoundReceiver> made) : receiver(std::move(made))
    {
        receiver->setListener(recorder);
    }
};

int logCount(const std::string& text)
{
    return testsupport::LogCapture::instance().count(text);
}

// A program that is not the helper but answers to its name: a bash script that execs sleep under it.
std::string writeNamesake(const std::string& folder)
{
    const std::string path = folder + "/SonicHandoff";
    std::ofstream(path) << "#!/bin/bash\nexec -a SonicHandoff sleep 600\n";
    ::chmod(path.c_str(), 0755);
    return path;
}

} // namespace

TEST(UltrasoundFactory, EmptyPathOrFailedStartGiveTheNullReceiver)
{
    testsupport::LogCapture::instance().clear();
    auto empty = ultrasound::factory::createUltrasoundReceiver(std::string());
    EXPECT_NE(dynamic_cast<ultrasound::EmptyUltrasoundImpl*>(empty.get()), nullptr);
    auto noPort = ultrasound::factory::createUltrasoundReceiver(StandIn::program(), 0);
    EXPECT_NE(dynamic_cast<ultrasound::EmptyUltrasoundImpl*>(noPort.get()), nullptr);
    EXPECT_EQ(logCount("SonicHandoff"), 0);

    testsupport::TempDir dir;
    auto missing = ultrasound::factory::createUltrasoundReceiver(dir.file("SonicHandoff"), 49201);
    EXPECT_NE(dynamic_cast<ultrasound::EmptyUltrasoundImpl*>(missing.get()), nullptr);
    EXPECT_EQ(logCount("[ultrasound::factory::createUltrasoundReceiver] Failed to start SonicHandoff!"), 1);
}

struct WalkCase {
    std::vector<std::pair<int, bool>> held; // (index into the port list, udp)
    int expectedIndex;                      // -1: none free
};

class UltrasoundPortWalk : public ::testing::TestWithParam<WalkCase> {};

// Ports are taken for TCP, for UDP only or for both; the helper gets the first port free for both.
TEST_P(UltrasoundPortWalk, HelperGetsTheFirstPortFreeForTcpAndUdp)
{
    RUN_ISOLATED();
    const auto& ports = ultrasound::factory::kHelperPorts;
    std::vector<std::unique_ptr<HeldPort>> held;
    for (const auto& [index, udp] : GetParam().held) {
        held.push_back(std::make_unique<HeldPort>(ports[size_t(index)], udp));
        ASSERT_TRUE(held.back()->held()) << ports[size_t(index)];
    }
    StandIn standIn("");
    testsupport::LogCapture::instance().clear();
    Client client(ultrasound::factory::createUltrasoundReceiver(StandIn::program()));

    if (GetParam().expectedIndex < 0) {
        EXPECT_NE(dynamic_cast<ultrasound::EmptyUltrasoundImpl*>(client.receiver.get()), nullptr);
        EXPECT_FALSE(platform_utils::isProcessRunning(QStringLiteral("SonicHandoff")));
        EXPECT_EQ(standIn.journal(), "") << "no helper may start";
        EXPECT_EQ(logCount("SonicHandoff"), 0);
        return;
    }
    const std::string port = std::to_string(ports[size_t(GetParam().expectedIndex)]);
    ASSERT_TRUE(standIn.journalHolds("port=" + port + "\n")) << standIn.journal();
    EXPECT_EQ(logCount("[ultrasound::factory::createUltrasoundReceiver] start SonicHandoff at port: " + port), 1);
    client.receiver.reset();
    EXPECT_TRUE(standIn.journalHolds("exit")) << standIn.journal();
}

std::vector<std::pair<int, bool>> allTaken()
{
    std::vector<std::pair<int, bool>> all;
    for (int i = 0; i < 17; ++i)
        all.emplace_back(i, i % 2 == 1);
    return all;
}

INSTANTIATE_TEST_SUITE_P(Walk, UltrasoundPortWalk,
                         ::testing::Values(WalkCase{{}, 0}, WalkCase{{{0, false}}, 1}, WalkCase{{{0, true}}, 1},
                                           WalkCase{{{0, false}, {1, true}, {2, false}, {2, true}}, 3},
                                           WalkCase{allTaken(), -1}));

TEST(UltrasoundReceiver, StreamDeliversDecodedSignalsAndEndsOnStop)
{
    RUN_ISOLATED();
    StandIn standIn("payload 0 7 010001E2400007\n"
                    "payload 0 8 020000002A04D2\n" // an unknown kind: skipped
                    "payload 0 9 030000002A\n");
    testsupport::LogCapture::instance().clear();
    Client client(ultrasound::factory::createUltrasoundReceiver(StandIn::program()));
    ASSERT_TRUE(standIn.journalHolds("start pid="));

    client.receiver->startListening(5);
    ASSERT_TRUE(client.recorder->waitUntil([&] { return client.recorder->data.size() == 2; }));
    EXPECT_TRUE(standIn.journalHolds("startListening mode=1")) << "any mode but 0 saves power";
    {
        std::lock_guard<std::mutex> lock(client.recorder->mutex);
        EXPECT_EQ(client.recorder->data[0].timestamp, 7u);
        EXPECT_EQ(client.recorder->data[0].baseunitSN, "123456");
        EXPECT_EQ(client.recorder->data[0].passcode, "0007");
        EXPECT_EQ(client.recorder->data[1].timestamp, 9u);
        EXPECT_EQ(client.recorder->data[1].baseunitSN, "42");
        EXPECT_EQ(client.recorder->data[1].passcode, "");
        EXPECT_NE(client.recorder->dataThread, std::this_thread::get_id());
    }

    client.receiver->startListening(0); // a stream is open: nothing more
    EXPECT_EQ(logCount("[UltrasoundImpl::startListening] Start new thread to listening"), 1);

    client.receiver->stopListening();
    EXPECT_EQ(client.recorder->stops, std::vector<int>{0});
    ASSERT_TRUE(client.recorder->waitUntil([&] { return client.recorder->streamEnds.size() == 1; }));
    EXPECT_EQ(client.recorder->streamEnds, std::vector<int>{0});
    EXPECT_NE(client.recorder->streamEndThread, std::this_thread::get_id());

    // The ended stream cleared the listening state: a new start opens a new stream.
    ASSERT_TRUE(pollUntil(
        [&] {
            client.receiver->startListening(0);
            return standIn.count("startListening mode=") == 2;
        },
        20000));
    EXPECT_TRUE(standIn.journalHolds("startListening mode=0"));
    ASSERT_TRUE(client.recorder->waitUntil([&] { return client.recorder->data.size() == 4; }));
    EXPECT_EQ(standIn.count("startListening mode="), 2);

    EXPECT_EQ(logCount("receive data: Timestamp: 7, Message: 123456"), 2);
    EXPECT_EQ(logCount("0007"), 0) << "a passcode never reaches the log";

    client.receiver.reset();
    EXPECT_TRUE(standIn.journalHolds("exit"));
    EXPECT_EQ(standIn.count("quit"), 1);
}

struct CallCase {
    const char* script;
    int status;
};

class UltrasoundCalls : public ::testing::TestWithParam<CallCase> {};

// The single calls report the helper's answers, or failure with neutral values; a successful quit
// spends the receiver: every later operation does nothing, destruction does not quit again.
TEST_P(UltrasoundCalls, AnswersFailuresAndASpentReceiver)
{
    RUN_ISOLATED();
    StandIn standIn(std::string("time 99\nversion 2.1.0\nhistory 5 010001E24004D2\n") + GetParam().script);
    testsupport::LogCapture::instance().clear();
    Client client(ultrasound::factory::createUltrasoundReceiver(StandIn::program()));
    ASSERT_TRUE(standIn.journalHolds("start pid="));
    const bool ok = GetParam().status == 0;

    client.receiver->stopListening(); // not listening: no call, no answer
    client.receiver->getCurrentTime();
    client.receiver->getVersion();
    client.receiver->getHistory(-1);
    Recorder& r = *client.recorder;
    EXPECT_TRUE(r.stops.empty());
    EXPECT_EQ(standIn.count("stopListening"), 0);
    EXPECT_EQ(r.times, (std::vector<std::pair<int, std::uint64_t>>{{GetParam().status, ok ? 99u : 0u}}));
    EXPECT_EQ(r.versions, (std::vector<std::pair<int, std::string>>{{GetParam().status, ok ? "2.1.0" : ""}}));
    ASSERT_EQ(r.histories.size(), 1u);
    EXPECT_EQ(r.histories[0].first, GetParam().status);
    if (ok) {
        ASSERT_EQ(r.histories[0].second.size(), 1u);
        EXPECT_EQ(r.histories[0].second[0].timestamp, 5u);
        EXPECT_EQ(r.histories[0].second[0].baseunitSN, bytesOfHex("010001E24004D2")) << "entries stay undecoded";
        EXPECT_EQ(r.histories[0].second[0].passcode, "");
        EXPECT_EQ(logCount("[UltrasoundImpl::getHistory] size: 1"), 1);
    } else {
        EXPECT_TRUE(r.histories[0].second.empty());
        EXPECT_EQ(logCount("[UltrasoundImpl::getHistory] failed"), 1);
    }
    EXPECT_TRUE(standIn.journalHolds("getHistory duration=18446744073709551615")) << "sign-extended";

    client.receiver->quitUltrasound();
    EXPECT_EQ(r.quits, std::vector<int>{0});
    EXPECT_TRUE(standIn.journalHolds("exit"));

    const int before = r.callbacks();
    testsupport::LogCapture::instance().clear();
    client.receiver->startListening(0);
    client.receiver->stopListening();
    client.receiver->getCurrentTime();
    client.receiver->getVersion();
    client.receiver->getHistory(1);
    client.receiver->quitUltrasound();
    client.receiver.reset();
    EXPECT_EQ(r.callbacks(), before);
    EXPECT_EQ(standIn.count("quit"), 1);
    EXPECT_EQ(logCount("[UltrasoundImpl::startListening]"), 1);
    EXPECT_EQ(logCount("[UltrasoundImpl::stopListening]"), 1);
    EXPECT_EQ(logCount("[UltrasoundImpl::quitUltrasound]"), 1);
    EXPECT_EQ(logCount("SonicHandoff is not existing"), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, UltrasoundCalls,
                         ::testing::Values(CallCase{"", 0},
                                           CallCase{"getCurrentTime fail\ngetVersion fail\ngetHistory fail\n", 1}));

TEST(UltrasoundReceiver, HelperKilledMidStreamEndsTheStreamWithFailure)
{
    RUN_ISOLATED();
    StandIn standIn("payload 0 3 010001E24004D2\n");
    testsupport::LogCapture::instance().clear();
    Client client(ultrasound::factory::createUltrasoundReceiver(StandIn::program()));
    ASSERT_TRUE(standIn.journalHolds("start pid="));
    client.receiver->startListening(0);
    ASSERT_TRUE(client.recorder->waitUntil([&] { return client.recorder->data.size() == 1; }));

    ASSERT_EQ(::kill(pid_t(standIn.pid()), SIGKILL), 0);
    ASSERT_TRUE(client.recorder->waitUntil([&] { return !client.recorder->streamEnds.empty(); }));
    EXPECT_EQ(client.recorder->streamEnds, std::vector<int>{1});
    EXPECT_EQ(logCount("[UltrasoundImpl::readStreamDataFromServer] failed"), 1);

    // Gone: operations only log that, and nothing is called back.
    ASSERT_TRUE(pollUntil([] { return !platform_utils::isProcessRunning(QStringLiteral("SonicHandoff")); }, 20000));
    const int before = client.recorder->callbacks();
    const std::string gone = "[UltrasoundImpl::isChannelAlive] SonicHandoff is not existing";
    client.receiver->getVersion();
    EXPECT_EQ(logCount(gone), 1);
    // The reader thread clears the listening state just after it reported the end.
    EXPECT_TRUE(pollUntil(
        [&] {
            client.receiver->startListening(0);
            return logCount(gone) == 2;
        },
        20000));
    client.receiver.reset();
    EXPECT_EQ(client.recorder->callbacks(), before);
}

// Every single call has a deadline and the stream is cancelled at destruction, so a helper that
// answers nothing cannot hold the caller.
TEST(UltrasoundReceiver, HungHelperCostsDeadlinesAndDestructionReturns)
{
    RUN_ISOLATED();
    StandIn standIn("stream hang\ngetVersion hang\nquit hang\n");
    Client client(ultrasound::factory::createUltrasoundReceiver(StandIn::program()));
    ASSERT_TRUE(standIn.journalHolds("start pid="));
    client.receiver->startListening(0);
    ASSERT_TRUE(standIn.journalHolds("startListening"));

    const auto started = std::chrono::steady_clock::now();
    client.receiver->getVersion();
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(client.recorder->versions, (std::vector<std::pair<int, std::string>>{{1, ""}}));
    EXPECT_GE(waited, std::chrono::milliseconds(4500)) << "ended by the deadline";

    auto destroyed = std::async(std::launch::async, [&] { client.receiver.reset(); });
    ASSERT_EQ(destroyed.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_EQ(standIn.count("quit"), 1);
    EXPECT_EQ(client.recorder->quits, std::vector<int>{1});
    EXPECT_EQ(client.recorder->streamEnds, std::vector<int>{1});
    ::kill(pid_t(standIn.pid()), SIGKILL);
}

// A program that took the helper's port is never talked to: the passcodes would reach it.
TEST(UltrasoundReceiver, AnotherProgramOnThePortIsNotTrusted)
{
    RUN_ISOLATED();
    const std::uint16_t port = ultrasound::factory::kHelperPorts[0];
    std::unique_ptr<StandIn> squatterScript = std::make_unique<StandIn>("payload 0 1 010001E24004D2\n");
    const pid_t squatter = ::fork();
    if (squatter == 0) {
        const std::string program = StandIn::program();
        ::execl(program.c_str(), program.c_str(), "-p", std::to_string(port).c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_TRUE(squatterScript->journalHolds("start pid="));

    testsupport::TempDir dir;
    testsupport::LogCapture::instance().clear();
    Client client(ultrasound::factory::createUltrasoundReceiver(writeNamesake(dir.path()), port));
    client.receiver->startListening(0);
    ASSERT_TRUE(client.recorder->waitUntil([&] { return !client.recorder->streamEnds.empty(); }));
    EXPECT_EQ(client.recorder->streamEnds, std::vector<int>{1});
    EXPECT_TRUE(client.recorder->data.empty());
    client.receiver->getVersion();
    EXPECT_EQ(client.recorder->versions, (std::vector<std::pair<int, std::string>>{{1, ""}}));
    client.receiver.reset();
    EXPECT_GE(logCount("another program listens on the port of SonicHandoff"), 3);
    EXPECT_EQ(squatterScript->count("startListening"), 0);
    EXPECT_EQ(squatterScript->count("getVersion"), 0);
    EXPECT_EQ(squatterScript->count("quit"), 0);
    ::kill(squatter, SIGKILL);
}
