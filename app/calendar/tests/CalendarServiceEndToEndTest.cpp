// The fetcher with the real calendar service programs (diaryfeed32 and diaryfeed64 over the stand-in
// MAPI store), each test alone in network and process namespaces of its own. Built beside the client
// program: the default fetcher finds the service in the folder above, as installed.
#include "CalendarModelChecks.h"
#include "CalendarTestSupport.h"

#include "calendar/CalendarFetcher.h"
#include "calendar/CalendarListModel.h"

#include <calendarlink/CalendarLink.h>
#include <platform_utils/SystemQueries.h>
#include <testsupport/IsolatedTest.h>
#include <testsupport/LogCapture.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>

using calendartest::ScopedRegistry;
using client::CalendarFetcher;

namespace {

const char* const kMarker = "CALENDAR_SERVICE_NS";

// Stands first in both end-to-end tests, ahead of any registry, folder or process setup. The
// process lookup by name and the check for the first service port depend on no other service being
// in view.
#define RUN_ISOLATED() LUMA_RUN_ISOLATED(kMarker)

// Counts from the last clear() of the shared capture, so a test that expects an exact number
// clears it first.
int logCount(const std::string& text)
{
    return testsupport::LogCapture::instance().count(text);
}

// The service's per-user folders: its single-instance lock and its log.
struct ServiceFolders {
    testsupport::TempDir dir;
    // Members are destroyed in reverse order, so the variables go before the directory their
    // values point into.
    testsupport::ScopedEnv env;
    ServiceFolders()
    {
        // The XDG rules require the runtime directory to be accessible to its owner only, hence
        // mode 0700 instead of whatever the umask leaves.
        QDir().mkpath(QString::fromStdString(dir.file("runtime")));
        ::chmod(dir.file("runtime").c_str(), 0700);
        env.set("XDG_RUNTIME_DIR", dir.file("runtime"));
        env.set("XDG_DATA_HOME", dir.file("data"));
    }
    // Reads the file afresh on each call and gives an empty string while it does not exist, so it
    // can be used in a failure message at any moment.
    std::string log() const
    {
        std::ifstream file(dir.file("data/Velto/Lumaportal App/calendar.log"));
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
};

// Arguments of the one process whose executable has this name (the namespace shows only ours).
struct ServiceProcess {
    // Stays 0 when no process matched.
    long pid = 0;
    std::vector<std::string> arguments;
};

// Walks /proc and compares the end of each executable's path with the name. Callers pass a leading
// slash so that the whole file name has to match. At most one match is assumed: a further one
// would replace the pid and append its arguments to those already collected.
ServiceProcess findService(const std::string& name)
{
    ServiceProcess found;
    DIR* proc = ::opendir("/proc");
    // If /proc can't be opened the loop is skipped and the result keeps pid 0.
    while (dirent* entry = proc ? ::readdir(proc) : nullptr) {
        const std::string pid = entry->d_name;
        // Only entries made of digits are processes; others, such as "self" or "meminfo", are
        // passed over.
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        char target[4096] = {};
        // readlink() adds no terminator, so the string is built from the returned length. A
        // failure, for example because the process has just ended, gives an empty path that the
        // length check below drops.
        const ssize_t n = ::readlink(("/proc/" + pid + "/exe").c_str(), target, sizeof(target) - 1);
        const std::string exe(target, n > 0 ? size_t(n) : 0);
        // The length is tested first because the subtraction would wrap for a shorter path. For
        // "/opt/diaryfeed32" (16 characters) and "/diaryfeed32" (12) the comparison starts at
        // position 4.
        if (exe.size() < name.size() || exe.compare(exe.size() - name.size(), name.size(), name) != 0)
            continue;
        found.pid = std::stol(pid);
        // The kernel separates the arguments with NUL bytes, so reading up to '\0' keeps an
        // argument with spaces in one piece.
        std::ifstream cmdline("/proc/" + pid + "/cmdline", std::ios::binary);
        std::string argument;
        while (std::getline(cmdline, argument, '\0'))
            found.arguments.push_back(argument);
    }
    if (proc)
        ::closedir(proc);
    return found;
}

// The seconds are a fixed "00" and the "Z" is plain text, so the time passed in must already be
// UTC: 10:07:42 becomes 10:07:00Z.
QString iso(const QDateTime& utc)
{
    return utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:00Z"));
}

} // namespace

// The seed of the user setting, when a URL query carries it unchanged; the shared default otherwise.
TEST(CalendarFetcherEnvironment, SeedFromTheUserSetting)
{
    struct Case {
        // Null means the setting is not written at all, while "" writes an empty one; both are
        // expected to give the default without a warning.
        const char* setting;
        const char* seed;
        int warnings;
    };
    const Case cases[] = {
        {nullptr, calendarlink::kDefaultHandshakeSeed, 0},
        {"", calendarlink::kDefaultHandshakeSeed, 0},
        {"Own-Seed_0123.45~", "Own-Seed_0123.45~", 0},
        {"with space&more=1", calendarlink::kDefaultHandshakeSeed, 1},
        {"Ünïcode-Seed-123", calendarlink::kDefaultHandshakeSeed, 1},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so each case has a registry object of its own.
        ScopedRegistry registry;
        if (c.setting)
            registry.userSetting(QStringLiteral("CalendarHandshakeSeed"), QString::fromUtf8(c.setting));
        testsupport::LogCapture::instance().clear();
        const CalendarFetcher::Environment environment = CalendarFetcher::Environment::fromSystem();
        EXPECT_EQ(environment.handshakeSeed.toStdString(), c.seed) << (c.setting ? c.setting : "(unset)");
        EXPECT_EQ(logCount("CalendarHandshakeSeed holds characters"), c.warnings);
        EXPECT_EQ(environment.applicationFolder, QCoreApplication::applicationDirPath());
        // A null setting can't be turned into a search text, and an empty one would say nothing
        // about the seed.
        if (c.setting && *c.setting) {
            EXPECT_EQ(logCount(c.setting), 0) << "the seed never reaches the log";
        }
    }
}

// The default folder holds no service: the fetcher starts the 32-bit build from the most recently
// installed client's folder, passing the user's own seed, and the real service accepts it.
TEST(CalendarServiceEndToEnd, LatestInstalledBuildWithTheUsersSeed)
{
    RUN_ISOLATED();
    ScopedRegistry registry;
    registry.outlookProfile();
    // The bitness of Outlook decides which build is started: "x86" leads to diaryfeed32 here,
    // "x64" to diaryfeed64 in the next test.
    registry.outlookBitness("x86");
    registry.userSetting(QStringLiteral("CalendarHandshakeSeed"), QStringLiteral("Own-Seed_0123456"));
    ServiceFolders folders;
    testsupport::TempDir installed;
    QDir().mkpath(QString::fromStdString(installed.file("Lumaportal/bin")));
    QDir().mkpath(QString::fromStdString(installed.file("Latest")));
    // Only "Latest" receives the program. "Lumaportal", the folder above the client's, stays
    // without one, so the first launch has to fail.
    ASSERT_TRUE(QFile::copy(QString::fromStdString(testsupport::binaryDir() + "/diaryfeed32"),
                            QString::fromStdString(installed.file("Latest/diaryfeed32"))));
    registry.lastNativeAppPath(installed.file("Latest/lumaportal"));

    CalendarFetcher::Environment environment = CalendarFetcher::Environment::fromSystem();
    // Replaces the folder of the test program, since the service does exist in the folder above
    // that one.
    environment.applicationFolder = QString::fromStdString(installed.file("Lumaportal/bin"));
    environment.connectDelayMs = 1000;
    testsupport::LogCapture::instance().clear();
    CalendarFetcher fetcher(environment, nullptr);
    fetcher.startCalendarService(false);
    // Both lines are counted before the test spins the event loop, so the failed launch and the
    // start from the other folder must be logged by the time startCalendarService() returns.
    EXPECT_EQ(logCount("[CalendarFetcher::onCalendarServiceLaunchFailed] Diaryfeed is unable to start, try to connect anyway."), 1);
    EXPECT_EQ(logCount("[CalendarFetcher::onCalendarServiceStarted] Diaryfeed started"), 1);
    ASSERT_TRUE(testsupport::spinUntil([&] { return fetcher.stage() == CalendarFetcher::Connected; }, 30000))
        << folders.log();
    EXPECT_EQ(fetcher.port(), calendarlink::servicePorts[0]);
    const ServiceProcess service = findService("/diaryfeed32");
    ASSERT_NE(service.pid, 0);
    // The service is given the pid of its client after "-i", here that of the test process.
    EXPECT_EQ(service.arguments, (std::vector<std::string>{installed.file("Latest/diaryfeed32"), "-i", std::to_string(::getpid())}));

    fetcher.quitCalendarService();
    // Waiting for the process to end first means the log searched next covers the service's whole
    // run.
    EXPECT_TRUE(testsupport::spinUntil([] { return !platform_utils::isProcessRunning(QStringLiteral("diaryfeed32")); }, 20000));
    EXPECT_EQ(folders.log().find("Own-Seed_0123456"), std::string::npos);
}

// The installed layout end to end: the 64-bit build beside the client, the meetings of its store in
// the list, a relaunch after the service was killed, and its end when the client asks.
TEST(CalendarServiceEndToEnd, MeetingsRelaunchAndQuitWithTheServiceBesideTheClient)
{
    RUN_ISOLATED();
    ScopedRegistry registry;
    registry.outlookProfile();
    registry.outlookBitness("x64");
    ServiceFolders folders;

    QDateTime now = QDateTime::currentDateTimeUtc();
    // Drops seconds and milliseconds, as iso() writes whole minutes. With 10:07:42 as now, Standup
    // runs from 09:57 to 10:57 and Planning from 10:12 to 10:42.
    now.setTime(QTime(now.time().hour(), now.time().minute()));
    const QDateTime standup = now.addSecs(-10 * 60);
    const QDateTime planning = now.addSecs(5 * 60);
    // The later meeting comes first, so the order expected in the list can't be merely the order
    // given here. The null stands for a meeting without a link.
    const QJsonArray meetings{
        QJsonArray{"Planning", iso(planning), iso(planning.addSecs(30 * 60)), QJsonValue()},
        QJsonArray{"Standup", iso(standup), iso(standup.addSecs(60 * 60)), "https://example.zoom.us/j/987654321"},
    };
    const testsupport::ProcessResult prepared = testsupport::runProcess(
        "/usr/bin/python3", {testsupport::sourceDir() + "/app/calendar/tests/peers/prepare_outlook.py",
                             folders.dir.file("machine"), QJsonDocument(meetings).toJson(QJsonDocument::Compact).toStdString()});
    ASSERT_EQ(prepared.exitCode, 0) << prepared.error;
    // The script prints a JSON object of variable names and values. They have to be in the
    // environment before the fetcher launches the service.
    const QJsonObject serviceEnvironment = QJsonDocument::fromJson(QByteArray::fromStdString(prepared.output)).object();
    for (auto value = serviceEnvironment.begin(); value != serviceEnvironment.end(); ++value)
        folders.env.set(value.key().toStdString(), value.value().toString().toStdString());

    testsupport::LogCapture::instance().clear();
    CalendarFetcher fetcher; // as the user interface makes it
    QSignalSpy down(&fetcher, &CalendarFetcher::calendarServiceDown);
    fetcher.startCalendarService(false);
    // Half a second between refreshes lets the loss of the service show well within the waits
    // below.
    fetcher.setRefreshInterval(500);
    ASSERT_TRUE(testsupport::spinUntil([&] { return fetcher.stage() == CalendarFetcher::Connected; }, 30000))
        << folders.log();
    const ServiceProcess first = findService("/diaryfeed64");
    ASSERT_NE(first.pid, 0);
    // The path is compared as text, so the "/../" has to appear in the argument unresolved.
    EXPECT_EQ(first.arguments, (std::vector<std::string>{QCoreApplication::applicationDirPath().toStdString() + "/../diaryfeed64",
                                                         "-i", std::to_string(::getpid())}));

    // Fetched once and used to the end: the same model must still hold its rows after the relaunch
    // and the quit.
    const auto model = fetcher.getCalendarListModel();
    ASSERT_TRUE(testsupport::spinUntil([&] { return model->rowCount() == 2; }, 30000)) << folders.log();
    expectStandupThenPlanning(*model, standup, planning);

    // Gone: the next refresh fails, the fetcher relaunches it and connects again.
    ASSERT_EQ(::kill(pid_t(first.pid), SIGKILL), 0);
    // The loss has to be seen before waiting for Connected again; otherwise that wait could end at
    // once on the stage left from the first connection.
    ASSERT_TRUE(testsupport::spinUntil([&] { return down.count() >= 1; }, 20000));
    ASSERT_TRUE(testsupport::spinUntil(
        [&] { return logCount("[CalendarFetcher::restartCalendarIfNecessary] Calendar service is down, restarting...") == 1; },
        20000));
    ASSERT_TRUE(testsupport::spinUntil([&] { return fetcher.stage() == CalendarFetcher::Connected; }, 40000))
        << folders.log();
    const ServiceProcess second = findService("/diaryfeed64");
    EXPECT_NE(second.pid, first.pid);
    // One line for the first connection and one for the relaunch, as the log was cleared before
    // the fetcher was made.
    EXPECT_EQ(logCount("[CalendarService::connectSignals] diaryfeed connected."), 2);

    fetcher.quitCalendarService();
    // Checked without a wait: the stage is Idle as soon as the call returns, while the process may
    // take longer to end and is polled for.
    EXPECT_EQ(fetcher.stage(), CalendarFetcher::Idle);
    EXPECT_TRUE(testsupport::spinUntil([] { return !platform_utils::isProcessRunning(QStringLiteral("diaryfeed64")); }, 20000))
        << folders.log();
    EXPECT_EQ(model->rowCount(), 2) << "the list stays";
}
