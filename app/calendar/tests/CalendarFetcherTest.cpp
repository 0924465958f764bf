// The fetcher against the python stand-in of the service, started by the fetcher itself under the
// service's name. Each test runs alone in network and process namespaces of its own: the service's
// ports are fixed, and the fetcher finds the service by its process name.
#include "CalendarTestSupport.h"

#include "calendar/CalendarFetcher.h"
#include "calendar/CalendarListModel.h"

#include <calendarlink/CalendarLink.h>
#include <testsupport/IsolatedTest.h>
#include <testsupport/LogCapture.h>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using calendartest::FakeService;
using calendartest::ScopedRegistry;
using client::CalendarFetcher;

namespace {

const char* const kMarker = "CALENDAR_FETCHER_NS";

#define RUN_ISOLATED() LUMA_RUN_ISOLATED(kMarker)

int logCount(const std::string& text)
{
    return testsupport::LogCapture::instance().count(text);
}

// An installed client: <root>/Lumaportal/bin holds the program, the services sit in <root>/Lumaportal.
struct Installation {
    testsupport::TempDir dir;
    QString application = QString::fromStdString(dir.file("Lumaportal/bin"));
    std::string services = dir.file("Lumaportal");

    Installation() { QDir().mkpath(application); }

    CalendarFetcher::Environment environment() const
    {
        CalendarFetcher::Environment environment;
        environment.applicationFolder = application;
        environment.handshakeSeed = QString::fromLatin1(calendarlink::kDefaultHandshakeSeed);
        environment.processCheckDelayMs = 200;
        environment.connectDelayMs = 2500; // room for the stand-in's interpreter on a busy machine
        return environment;
    }
};

std::uint16_t servicePort(int index)
{
    return calendarlink::servicePorts[size_t(index)];
}

bool waitConnected(const CalendarFetcher& fetcher, int ms = 30000)
{
    return testsupport::spinUntil([&] { return fetcher.stage() == CalendarFetcher::Connected; }, ms);
}

QJsonObject meetingJson(const QString& subject, qint64 startMs, qint64 endMs, const QString& link)
{
    QJsonObject meeting{{"id", "<" + subject + "@example.com>"},
                        {"subject", subject},
                        {"location", "Room " + subject},
                        {"onlinelink", link},
                        {"onlinelinksrc", link.isEmpty() ? "" : "Zoom"},
                        {"endtimeUTCinMS", QString::number(endMs)}};
    if (startMs >= 0)
        meeting.insert("starttimeUTCinMS", QString::number(startMs));
    return meeting;
}

QString calendarBody(const QJsonArray& meetings)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"calendars", meetings}}).toJson(QJsonDocument::Compact));
}

// The fetcher's own network manager (the handshaker has another).
QNetworkAccessManager* networkOf(CalendarFetcher& fetcher)
{
    return fetcher.findChild<QNetworkAccessManager*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

// Nothing answers on the first two ports; the third holds the service. After the handshake the
// fetcher asks for the version and database count, sends the attribute, starts the query loop and
// fetches the meetings, every request in the client's form and keyed with the key hashlib derived.
TEST(CalendarFetcher, FindsTheServiceOnTheThirdPortAndFetchesTheMeetings)
{
    RUN_ISOLATED();
    ScopedRegistry registry;
    registry.outlookProfile();
    registry.outlookBitness("x64");
    Installation installation;
    const qint64 nine = QDateTime(QDate(2024, 3, 5), QTime(9, 0)).toMSecsSinceEpoch();
    FakeService fake(QJsonObject{
        {"port", servicePort(2)},
        {"calendar", calendarBody(QJsonArray{meetingJson("Later", nine + 3600000, nine + 7200000, ""), 42,
                                             meetingJson("First", nine, nine + 1800000, "https://example.com/j/1")})},
        {"dbCount", R"({"status": "ok", "dbcount": "3"})"}});
    fake.install(installation.services, "diaryfeed64");
    fake.install(installation.services, "diaryfeed32");

    testsupport::LogCapture::instance().clear();
    CalendarFetcher fetcher(installation.environment(), nullptr);
    QSignalSpy databases(&fetcher, &CalendarFetcher::localDBCountReady);
    fetcher.startCalendarService(true);
    fetcher.setRefreshInterval(15000);
    ASSERT_TRUE(waitConnected(fetcher)) << fake.entries().size();
    EXPECT_EQ(fetcher.port(), servicePort(2));
    EXPECT_EQ(logCount("[CalendarServiceHandshaker::startHandshake] connect to port"), 3);
    EXPECT_EQ(logCount("[CalendarService::connectSignals] diaryfeed connected."), 1);

    const auto starts = fake.events("start");
    ASSERT_EQ(starts.size(), 1u) << "the 64-bit build only";
    EXPECT_EQ(starts[0].value("argv").toArray(), (QJsonArray{"-i", QString::number(::getpid())}));
    EXPECT_TRUE(starts[0].value("seed").isNull()) << "the default seed is not passed";

    ASSERT_TRUE(testsupport::spinUntil([&] { return fetcher.getCalendarListModel()->rowCount() == 2; }, 20000));
    ASSERT_TRUE(testsupport::spinUntil([&] { return !fake.requests("/forceRefresh").empty(); }, 20000));
    ASSERT_TRUE(testsupport::spinUntil([&] { return databases.count() == 1; }, 20000));
    EXPECT_EQ(databases.at(0).at(0).toInt(), 3);
    const auto model = fetcher.getCalendarListModel();
    EXPECT_EQ(model->get(0).value("subject").toString(), "First");
    EXPECT_EQ(model->get(0).value("onlineLink").toString(), "https://example.com/j/1");
    EXPECT_EQ(model->get(1).value("subject").toString(), "Later");
    EXPECT_EQ(model->get(0).value("startDate").toDateTime().toMSecsSinceEpoch(), nine);

    const QString key = fake.events("key").at(0).value("key").toString();
    for (const char* path : {"/dbCount", "/setattrs", "/forceRefresh", "/calendar"}) {
        const auto requests = fake.requests(QString::fromLatin1(path));
        ASSERT_FALSE(requests.empty()) << path;
        EXPECT_EQ(requests[0].value("query").toObject().value("clientkey").toString(), key) << path;
    }
    EXPECT_EQ(fake.requests("/setattrs")[0].value("query").toObject().value("multiacc").toString(), "true");
    EXPECT_EQ(fake.requests("/version").size(), 1u);
    // "/start" goes out beside the other requests; the service may take it last.
    ASSERT_TRUE(testsupport::spinUntil([&] { return !fake.requests("/start").empty(); }, 20000));
    EXPECT_EQ(fake.requests("/start").size(), 1u);
    EXPECT_EQ(fake.formFaults(), "");
    for (const auto& secret : {key.toStdString(), std::string(calendarlink::kDefaultHandshakeSeed)})
        EXPECT_EQ(logCount(secret), 0) << "no key or seed in the log";

    const int processes = calendartest::processCount();
    fetcher.startCalendarService(false); // connected: nothing
    EXPECT_EQ(calendartest::processCount(), processes) << "a launch starts its process at once";
}

// A program that accepts on the first port and never answers costs the handshake's time limit;
// then the walk goes on.
TEST(CalendarFetcher, SquatterCostsTheTimeLimitAndTheWalkMovesOn)
{
    RUN_ISOLATED();
    ScopedRegistry registry;
    registry.outlookProfile();
    registry.outlookBitness("x64");
    Installation installation;
    FakeService fake(QJsonObject{{"port", servicePort(1)}});
    fake.install(installation.services, "diaryfeed64");
    const int squatter = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(servicePort(0));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(squatter, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(squatter, 8), 0); // accepted by the kernel, never read or answered

    CalendarFetcher fetcher(installation.environment(), nullptr);
    fetcher.startCalendarService(false);
    ASSERT_TRUE(testsupport::spinUntil([&] { return fetcher.stage() == CalendarFetcher::Handshaking; }, 30000));
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(waitConnected(fetcher));
    EXPECT_EQ(fetcher.port(), servicePort(1));
    // The squatter's port costs the time limit (Qt's coarse timers may end it up to 5% early).
    EXPECT_GE(clock.elapsed(), 2850);
    ::close(squatter);
}

TEST(CalendarFetcher, AllPortsFailingLeavesItIdle)
{
    RUN_ISOLATED();
    ScopedRegistry registry;
    registry.outlookProfile();
    registry.outlookBitness("x64");
    Installation installation;
    FakeService fake(QJsonObject{{"behaviour", "silent"}}); // runs under the name, listens nowhere
    fake.install(installation.services, "diaryfeed64");
    testsupport::LogCapture::instance().clear();
    CalendarFetcher fetcher(installation.environment(), nullptr);
    fetcher.startCalendarService(false);
    ASSERT_TRUE(testsupport::spinUntil(
        [&] { return logCount("[CalendarFetcher::connectSignals] Tried all ports and failed to connect to diaryfeed") == 1; },
        30000));
    EXPECT_EQ(fetcher.stage(), CalendarFetcher::Idle);
    EXPECT_FALSE(fetcher.isConnected());
    EXPECT_EQ(logCount("[CalendarServiceHandshaker::startHandshake] connect to port"), 17);
}

// Without Outlook, the desktop's calendar store on the session bus stands in for it: the 64-bit
// build is started for it, and asked just as for Outlook.
TEST(CalendarFetcher, TheCalendarStoreStandsInForOutlook)
{
    RUN_ISOLATED();
    ScopedRegistry registry; // no Outlook
    Installation installation;
    FakeService fake(QJsonObject{{"port", servicePort(0)},
                                 {"calendar", calendarBody(QJsonArray{})},
                                 {"dbCount", R"({"status": "ok", "dbcount": "2"})"}});
    fake.install(installation.services, "diaryfeed64"); // only this build: a start of the other fails

    CalendarFetcher::Environment environment = installation.environment();
    int asked = 0;
    environment.calendarStoreOnSessionBus = [&asked] {
        ++asked;
        return true;
    };
    testsupport::LogCapture::instance().clear();
    CalendarFetcher fetcher(environment, nullptr);
    fetcher.startCalendarService(false);
    ASSERT_TRUE(waitConnected(fetcher)) << fake.entries().size();
    EXPECT_EQ(asked, 1);
    const auto starts = fake.events("start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].value("argv").toArray(), (QJsonArray{"-i", QString::number(::getpid())}));
    EXPECT_EQ(logCount("[CalendarFetcher::launchCalendarServiceImpl] No Outlook; the desktop's calendar store is on the "
                       "session bus: starting diaryfeed64"),
              1);
    fetcher.quitCalendarService();
}

struct LaunchCase {
    const char* name;
    bool profile;
    const char* bitness;
    const char* warning;
};

class CalendarFetcherLaunch : public ::testing::TestWithParam<LaunchCase> {};

// Without an Outlook profile, or with a bitness the client does not know, no build starts: six
// launches, the try to connect anyway, the most recently installed client's folder, then it gives up.
TEST_P(CalendarFetcherLaunch, NoBuildIsChosenByDefault)
{
    RUN_ISOLATED();
    ScopedRegistry registry;
    if (GetParam().profile)
        registry.outlookProfile();
    registry.outlookBitness(GetParam().bitness);
    Installation installation;
    FakeService fake;
    fake.install(installation.services, "diaryfeed32");
    fake.install(installation.services, "diaryfeed64");
    const std::string latest = fake.folder() + "/Latest";
    fake.install(latest, "diaryfeed32");
    fake.install(latest, "diaryfeed64");
    registry.lastNativeAppPath(latest + "/lumaportal");

    testsupport::LogCapture::instance().clear();
    CalendarFetcher fetcher(installation.environment(), nullptr);
    const int processes = calendartest::processCount();
    fetcher.startCalendarService(false);
    const std::string warning = std::string("[CalendarFetcher::launchCalendarServiceImpl] ") + GetParam().warning;
    const std::string expected[] = {
        warning, warning, warning, warning, warning, warning,
        "[CalendarFetcher::onCalendarServiceLaunchFailed] Diaryfeed is unable to start, try to connect anyway.",
        "[CalendarFetcher::onCalendarServiceStarted] Default diaryfeed is not started, try launch from latest native folder",
        warning,
        "[CalendarFetcher::launchLatestCalendarService] Unable to launch diaryfeed.",
        "[CalendarFetcher::onCalendarServiceStarted] Latest diaryfeed is not started, aborting diaryfeed.",
    };
    std::vector<std::string> lines;
    for (const auto& line : testsupport::LogCapture::instance().matching("[CalendarFetcher::"))
        lines.push_back(line.second.substr(line.second.find("[CalendarFetcher::")));
    EXPECT_EQ(lines, std::vector<std::string>(std::begin(expected), std::end(expected)));
    EXPECT_EQ(calendartest::processCount(), processes) << "no build may start";
    EXPECT_EQ(fetcher.stage(), CalendarFetcher::Idle);
}

INSTANTIATE_TEST_SUITE_P(Outlook, CalendarFetcherLaunch,
                         ::testing::Values(LaunchCase{"NoProfile", false, "x64", "Outlook default profile does not exist"},
                                           LaunchCase{"UnknownBitness", true, "amd64",
                                                      "Unable to find outlook architech registry"}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the fetcher does with the service's answers to "/calendar" (and a database count sent as a
// number), one connection, one answer after the other.
TEST(CalendarFetcher, CalendarAnswersTable)
{
    RUN_ISOLATED();
    ScopedRegistry registry;
    registry.outlookProfile();
    registry.outlookBitness("x64");
    Installation installation;
    const qint64 start = QDateTime(QDate(2024, 3, 5), QTime(10, 0)).toMSecsSinceEpoch();
    FakeService fake(QJsonObject{{"port", servicePort(0)}, {"dbCount", R"({"status": "ok", "dbcount": 7})"}});
    fake.install(installation.services, "diaryfeed64");
    CalendarFetcher fetcher(installation.environment(), nullptr);
    QSignalSpy databases(&fetcher, &CalendarFetcher::localDBCountReady);
    QSignalSpy down(&fetcher, &CalendarFetcher::calendarServiceDown);
    fetcher.startCalendarService(false);
    // The paths of the answers the fetcher has handled (the manager reports each one first).
    QStringList answered;
    QObject::connect(networkOf(fetcher), &QNetworkAccessManager::finished,
                     [&](QNetworkReply* reply) { answered << reply->url().path(); });
    auto answers = [&](const char* path) { return answered.count(QString::fromLatin1(path)); };
    ASSERT_TRUE(waitConnected(fetcher));
    ASSERT_TRUE(testsupport::spinUntil([&] { return answers("/calendar") == 1 && answers("/forceRefresh") == 1; }, 20000));
    ASSERT_EQ(databases.count(), 1);
    EXPECT_EQ(databases.at(0).at(0).toInt(), 0) << "a count that is not text reads 0";
    const auto model = fetcher.getCalendarListModel();

    struct Case {
        const char* what;
        QString body;
        int rows;      // -1: unchanged
        bool down;
    };
    const Case cases[] = {
        {"two meetings, one without start",
         calendarBody({meetingJson("A", start, start + 60000, ""), meetingJson("B", -1, start, "")}), 2, false},
        {"error 0 is none", R"({"error": 0})", -1, false},
        {"a refusal", R"({"status": "error"})", -1, false},
        {"calendars not a list", R"({"calendars": "A"})", -1, false},
        {"not JSON", "calendars", -1, false},
        {"a fraction is no error code", R"({"error": 2.5})", -1, false},
        {"an error code", R"({"error": 3})", -1, true},
        {"an empty list", R"({"calendars": []})", 0, false},
    };
    testsupport::LogCapture::instance().clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int rows = model->rowCount();
        const int downBefore = down.count();
        fake.set("calendar", c.body);
        const int before = answers("/calendar");
        fetcher.refreshCalendarEvent();
        ASSERT_TRUE(testsupport::spinUntil([&] { return answers("/calendar") > before; }, 20000));
        EXPECT_EQ(model->rowCount(), c.rows < 0 ? rows : c.rows);
        EXPECT_EQ(down.count() - downBefore, c.down ? 1 : 0);
        if (c.rows == 2) {
            EXPECT_EQ(model->get(0).value("subject").toString(), "B");
            EXPECT_EQ(model->get(0).value("startDate").toDateTime().toMSecsSinceEpoch(), 0) << "1970-01-01 00:00 UTC";
        }
    }
    EXPECT_EQ(logCount("[CalendarFetcher::parseCalendarData] Rest server reply error code: 3"), 1);
    EXPECT_EQ(logCount("[CalendarFetcher::restartCalendarIfNecessary]"), 0) << "the service still runs";

    // An answer that arrives after quit belongs to no connection.
    fake.set("calendar", calendarBody({meetingJson("Late", start, start + 60000, "")}));
    fake.set("calendarDelayMs", 1000);
    const size_t asked = fake.requests("/calendar").size();
    const int before = answers("/calendar");
    fetcher.refreshCalendarEvent();
    ASSERT_TRUE(testsupport::spinUntil([&] { return fake.requests("/calendar").size() > asked; }, 20000));
    fetcher.quitCalendarService();
    EXPECT_EQ(fetcher.stage(), CalendarFetcher::Idle);
    ASSERT_TRUE(testsupport::spinUntil([&] { return answers("/calendar") > before && answers("/quit") == 1; }, 20000));
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(fake.events("quit").size(), 1u);
    auto pending = [&] { return networkOf(fetcher)->findChildren<QNetworkReply*>().size(); };
    const int open = pending();
    fetcher.refreshCalendarEvent(); // given up: nothing is sent
    fetcher.applyCalendarSetting(true);
    EXPECT_EQ(pending(), open);
}
