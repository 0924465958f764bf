// The query loop, the halt, the watch on the client, the client id of the command line, who may
// connect, and what the two programs are made of.

#include "ServiceTestSupport.h"

#include "calendar_service/service/Diaryfeed.h"

#include "testsupport/Process.h"
#include "testsupport/TempDir.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

using namespace service_test;

extern char** environ;

namespace {

pid_t spawn(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const auto& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

} // namespace

TEST(QueryLoop, StartsStopsForcesAndHalts)
{
    ServiceUnderTest service;
    service.key = handshake(service.port());
    service.run();

    // Stopped until /start: a forced query waits for it.
    post(service.port(), "/forceRefresh");
    EXPECT_FALSE(eventually([&] { return service.manager->requests > 0; }, 1200));
    post(service.port(), "/start");
    ASSERT_TRUE(eventually([&] { return service.manager->requests == 1; }));
    EXPECT_TRUE(LogLines::instance().waitFor("6 [CalendarServiceApp::onRequestCalendarDataReady]"));
    EXPECT_EQ(post(service.port(), "/calendar?clientkey=" + service.key).body, "{\n\t\"calendars\" : []\n}\n");

    // Stopped again: forcing does nothing.
    post(service.port(), "/stop?clientkey=" + service.key);
    post(service.port(), "/forceRefresh");
    EXPECT_FALSE(eventually([&] { return service.manager->requests > 1; }, 1200));

    // The manager reports an error once: every later query that is due is refused.
    post(service.port(), "/start");
    service.manager->fail = true;
    ASSERT_TRUE(eventually([&] { return service.manager->requests == 2; }));
    EXPECT_TRUE(LogLines::instance().waitFor("3 [CalendarServiceApp::onError] Force to pause diaryfeed"));
    post(service.port(), "/forceRefresh");
    EXPECT_TRUE(LogLines::instance().waitFor("3 [CalendarServiceApp::refreshCalendarEvent] Diaryfeed is halted"));
    EXPECT_EQ(service.manager->requests, 2);
    // The last delivered list is still served.
    EXPECT_EQ(post(service.port(), "/calendar?clientkey=" + service.key).body, "{\n\t\"calendars\" : []\n}\n");

    post(service.port(), "/quit?clientkey=" + service.key);
    ASSERT_TRUE(service.waitForLoopEnd());
    EXPECT_EQ(service.exitCode, 0);
    EXPECT_EQ(LogLines::instance().count("6 [CalendarServiceApp::exec] Exit event loop"), 1);
}

// A change in the calendar reported while a query runs asks for one more query (it was lost until
// the next interval, 300 s, when the loop cleared the request after the query).
TEST(QueryLoop, AChangeReportedDuringAQueryIsQueriedAgain)
{
    ServiceUnderTest service;
    service.manager->whileQuerying = [&service] {
        if (service.manager->requests == 1)
            service.app->onCalendarChanged();
    };
    service.key = handshake(service.port());
    service.run();
    post(service.port(), "/forceRefresh");
    post(service.port(), "/start");
    ASSERT_TRUE(eventually([&] { return service.manager->requests == 2; }));
    EXPECT_FALSE(eventually([&] { return service.manager->requests > 2; }, 1500)) << "one change, one more query";
}

TEST(QueryLoop, AQueryThatThrowsHaltsToo)
{
    ServiceUnderTest service;
    service.key = handshake(service.port());
    service.manager->doThrow = true;
    service.run();
    post(service.port(), "/start");
    post(service.port(), "/forceRefresh");
    ASSERT_TRUE(LogLines::instance().waitFor("3 [CalendarServiceApp::refreshCalendarEvent] Exception during query mapi "
                                             "with error code: "));
    post(service.port(), "/forceRefresh");
    EXPECT_TRUE(LogLines::instance().waitFor("3 [CalendarServiceApp::refreshCalendarEvent] Diaryfeed is halted"));
    EXPECT_EQ(service.manager->requests, 1);
}

// With an interval of one second, queries follow each other at least that far apart, counted
// from the end of the previous one.
TEST(QueryLoop, IntervalFromSetAttributes)
{
    ServiceUnderTest service;
    service.key = handshake(service.port());
    post(service.port(), "/setattrs?freq=1&clientkey=" + service.key);
    service.run();
    post(service.port(), "/start");
    ASSERT_TRUE(eventually([&] { return service.manager->requests >= 3; }, 20000));
    std::lock_guard<std::mutex> lock(service.manager->mutex);
    for (std::size_t i = 1; i < service.manager->requestTimes.size(); ++i)
        EXPECT_GE(service.manager->requestTimes[i] - service.manager->requestTimes[i - 1], std::chrono::milliseconds(990));
}

TEST(QueryLoop, WithoutAPortTheLoopEndsAtOnce)
{
    // Both protocols of the one candidate port are taken.
    const int held = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(held, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    socklen_t length = sizeof(address);
    getsockname(held, reinterpret_cast<sockaddr*>(&address), &length);

    LogLines::instance().clear();
    CalendarServiceApp::Settings settings;
    settings.ports = {ntohs(address.sin_port)};
    settings.makeManager = [] { return std::make_shared<StubManager>(); };
    CalendarServiceApp app(std::move(settings));
    EXPECT_FALSE(app.initOk());
    EXPECT_EQ(app.port(), -1);
    EXPECT_EQ(app.exec(), 0);
    EXPECT_EQ(LogLines::instance().count("4 [CalendarServiceApp::exec] Calendar service init failed"), 1);
    ::close(held);
}

TEST(ClientWatch, TheEndOfTheClientEndsTheService)
{
    const pid_t client = spawn({"/bin/sleep", "30"});
    ASSERT_GT(client, 0);
    ServiceUnderTest service(static_cast<std::uint32_t>(client));
    service.run();
    EXPECT_TRUE(LogLines::instance().waitFor("6 [CalendarServiceApp::monitorThreadImpl] Monitor thread start."));
    EXPECT_FALSE(service.waitForLoopEnd(1200)) << "runs while the client runs";
    kill(client, SIGTERM);
    waitpid(client, nullptr, 0);
    ASSERT_TRUE(service.waitForLoopEnd());
    EXPECT_EQ(service.exitCode, 0);
    EXPECT_EQ(LogLines::instance().count(
                  "4 [CalendarServiceApp::monitorThreadImpl] Unable to detect client handle, exiting..."),
              1);
    service.app.reset();
    EXPECT_EQ(LogLines::instance().count("6 [CalendarServiceApp::monitorThreadImpl] Monitor thread is exiting..."), 1);
}

TEST(ClientWatch, QuitWakesTheWatch)
{
    ServiceUnderTest service(static_cast<std::uint32_t>(getpid()));
    service.key = handshake(service.port());
    service.run();
    EXPECT_TRUE(LogLines::instance().waitFor("6 [CalendarServiceApp::monitorThreadImpl] Monitor thread start."));
    post(service.port(), "/quit?clientkey=" + service.key);
    ASSERT_TRUE(service.waitForLoopEnd());
    EXPECT_TRUE(LogLines::instance().waitFor(
        "4 [CalendarServiceApp::monitorThreadImpl] Unable to detect client handle, exiting..."));
}

TEST(ClientWatch, AClientThatIsGoneIsNotWatched)
{
    const pid_t gone = spawn({"/bin/true"});
    waitpid(gone, nullptr, 0);
    ServiceUnderTest service(static_cast<std::uint32_t>(gone));
    EXPECT_TRUE(LogLines::instance().waitFor("4 [CalendarServiceApp::monitorThreadImpl] Cannot open process to monitor."));
    service.key = handshake(service.port(), calendarlink::kDefaultHandshakeSeed);
    EXPECT_TRUE(service.key.empty()) << "nor is anyone else served: only the client may connect";
}

// Connections are served only when the connecting socket belongs to the client process (or,
// without one, to this user); others are closed without a reply.
TEST(ClientOnly, ConnectionsFromOtherProcessesAreClosedUnanswered)
{
    const std::string script = "import socket,sys\n"
                               "s=socket.create_connection(('127.0.0.1',int(sys.argv[1])))\n"
                               "s.sendall(b'POST /version HTTP/1.1\\r\\nContent-Length: 0\\r\\n\\r\\n')\n"
                               "data=b''\n"
                               "while True:\n"
                               "  b=s.recv(4096)\n"
                               "  if not b: break\n"
                               "  data+=b\n"
                               "sys.stdout.write('bytes=%d' % len(data))\n";
    {
        ServiceUnderTest service(static_cast<std::uint32_t>(getpid()));
        EXPECT_NE(post(service.port(), "/version").body.find("1.7.1"), std::string::npos) << "the client itself";
        const auto other = testsupport::runProcess("/usr/bin/python3", {"-c", script, std::to_string(service.port())});
        EXPECT_EQ(other.output, "bytes=0") << other.error;
        EXPECT_TRUE(LogLines::instance().waitFor("4 [HttpServerImpl::onNewConnection] Connection from 127.0.0.1:"));
    }
    {
        ServiceUnderTest service; // no client id: any process of this user
        const auto other = testsupport::runProcess("/usr/bin/python3", {"-c", script, std::to_string(service.port())});
        EXPECT_NE(other.output, "bytes=0") << other.error;
    }
}

TEST(CommandLine, ClientIdAfterDashI)
{
    const struct {
        std::vector<std::string> arguments;
        std::uint32_t pid;
        int invalid; // "Invalid PID to monitor." lines
    } cases[] = {
        {{}, 0, 0},
        {{"-i", "1234"}, 1234, 0},
        {{"-i", "1234abc"}, 1234, 0},
        {{"-i", " 77"}, 77, 0},
        {{"-i", "4294967295"}, 4294967295u, 0},
        {{"-i", "0"}, 0, 1},
        {{"-i", "-5"}, 0, 1},
        {{"-i", "abc"}, 0, 1},
        {{"-i", "4294967296"}, 0, 1},
        {{"-i"}, 0, 0},                       // "-i" as the last argument is ignored
        {{"-i", "12", "-i", "34"}, 34, 0},    // a later valid one wins
        {{"-i", "12", "-i", "x"}, 12, 1},     // an invalid one does not undo it
        {{"-x", "5", "i", "6"}, 0, 0},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words = {"diaryfeed64"};
        words.insert(words.end(), c.arguments.begin(), c.arguments.end());
        std::vector<char*> argv;
        for (auto& w : words)
            argv.push_back(w.data());
        LogLines::instance().clear();
        EXPECT_EQ(parseClientPid(static_cast<int>(argv.size()), argv.data()), c.pid) << testing::PrintToString(c.arguments);
        EXPECT_EQ(LogLines::instance().count("4 [Diaryfeed] Invalid PID to monitor."), c.invalid)
            << testing::PrintToString(c.arguments);
    }
}

// Each program carries only its own export names, and neither needs Qt.
TEST(Programs, ExportNamesAndNoQt)
{
    const std::string folder = testsupport::binaryDir() + "/calendar-service/service/";
    for (const std::string program : {"diaryfeed32", "diaryfeed64"}) {
        const auto needed = testsupport::runProcess("/usr/bin/readelf", {"-d", folder + program});
        ASSERT_EQ(needed.exitCode, 0) << needed.error;
        EXPECT_EQ(needed.output.find("Qt"), std::string::npos) << program << needed.output;
        const auto strings = testsupport::runProcess("/usr/bin/strings", {folder + program});
        const bool x86 = program == "diaryfeed32";
        for (const char* decorated : {"MAPIInitialize@4", "MAPILogonEx@20", "HrQueryAllRows@24", "PpropFindProp@12"})
            EXPECT_EQ(strings.output.find(decorated) != std::string::npos, x86) << program << " " << decorated;
    }
}
