// The client, diaryfeed and the desktop's calendar store together, as on a Linux desktop without
// Outlook: the store runs privately on a bus of the test's own, the client starts the 64-bit
// service because the bus offers the store, and the meetings of the store reach the client's
// list, a meeting added later too. Alone in network and process namespaces of its own (the
// service's ports are fixed).
#include "CalendarModelChecks.h"
#include "CalendarTestSupport.h"

#include "settings/ApplicationSettings.h"
#include "settings/FeatureSettings.h"
#include "calendar/CalendarFetcher.h"
#include "calendar/CalendarListModel.h"

#include <platform_utils/SystemQueries.h>
#include <testsupport/EventLoop.h>
#include <testsupport/IsolatedTest.h>
#include <testsupport/LogCapture.h>
#include <testsupport/PrivateCalendarStore.h>

#include <gtest/gtest.h>

#include <QDateTime>

using calendartest::ScopedRegistry;
using client::CalendarFetcher;

namespace {

const char* const kMarker = "CALENDAR_STORE_NS";

#define RUN_ISOLATED() LUMA_RUN_ISOLATED(kMarker)

std::string ics(const QDateTime& utc)
{
    return utc.toString(QStringLiteral("yyyyMMddTHHmmss")).toStdString() + "Z";
}

std::string meeting(const std::string& uid, const QDateTime& start, int minutes, const std::string& rest)
{
    return "BEGIN:VEVENT\nUID:" + uid + "\nDTSTAMP:20260101T000000Z\nDTSTART:" + ics(start) +
           "\nDTEND:" + ics(start.addSecs(minutes * 60)) + "\n" + rest + "END:VEVENT\n";
}

} // namespace

TEST(CalendarStoreEndToEnd, TheClientRelaysTheMeetingsOfTheStore)
{
    RUN_ISOLATED();
    QDateTime now = QDateTime::currentDateTimeUtc();
    now.setTime(QTime(now.time().hour(), now.time().minute()));
    const QDateTime standup = now.addSecs(-10 * 60);
    const QDateTime planning = now.addSecs(5 * 60);
    testsupport::PrivateCalendarStore store;
    store.setDefaultCalendar(testsupport::icsCalendar(
        meeting("standup", standup, 60, "SUMMARY:Standup\nLOCATION:Zoom\n"
                                        "DESCRIPTION:Agenda\\nhttps://example.zoom.us/j/987654321\\nThanks\n") +
        meeting("planning", planning, 30, "SUMMARY:Planning\nLOCATION:Room 2\n") +
        meeting("later", now.addSecs(3 * 3600), 30, "SUMMARY:Later\nLOCATION:Room 3\n")));
    ASSERT_TRUE(store.start()) << store.failure();

    // A user without Outlook who switched the calendar on, on a processor that is no virtual machine's.
    ScopedRegistry registry;
    ApplicationSettings settings;
    settings.init();
    settings.writeText(QStringLiteral("CalendarIntegration"), QStringLiteral("true"));
    client::FeatureSettings features(nullptr, &settings,
                                     {QString(), [] { return false; },
                                      [] { return QStringLiteral("Test Processor @ 2.00GHz"); }});
    ASSERT_TRUE(features.isCalendarIntegrationEnabled());

    testsupport::LogCapture::instance().clear();
    CalendarFetcher fetcher; // as the user interface makes it
    fetcher.startCalendarService(features.isCalendarReadMultiAccount());
    fetcher.setRefreshInterval(500);
    const std::string log = store.folder().file("data/Velto/Lumaportal App/calendar.log");
    ASSERT_TRUE(testsupport::spinUntil([&] { return fetcher.stage() == CalendarFetcher::Connected; }, 30000))
        << testsupport::readFile(log);
    EXPECT_TRUE(platform_utils::isProcessRunning(QStringLiteral("diaryfeed64")));
    EXPECT_FALSE(platform_utils::isProcessRunning(QStringLiteral("diaryfeed32")));

    const auto model = fetcher.getCalendarListModel();
    ASSERT_TRUE(testsupport::spinUntil([&] { return model->rowCount() == 2; }, 30000)) << testsupport::readFile(log);
    expectStandupThenPlanning(*model, standup, planning);

    // Added by another program while everything runs: in the list within the service's reaction
    // to the store and the client's next refresh.
    std::string error;
    ASSERT_TRUE(store.addEvent(meeting("review", now.addSecs(8 * 60), 30, "SUMMARY:Review\nLOCATION:Room 4\n"), error))
        << error;
    ASSERT_TRUE(testsupport::spinUntil([&] { return model->rowCount() == 3; }, 25000)) << testsupport::readFile(log);
    EXPECT_EQ(model->get(2).value("subject").toString(), "Review");

    fetcher.quitCalendarService();
    EXPECT_TRUE(testsupport::spinUntil([] { return !platform_utils::isProcessRunning(QStringLiteral("diaryfeed64")); },
                                       20000))
        << testsupport::readFile(log);
    const std::string written = testsupport::readFile(log);
    EXPECT_NE(written.find("[Diaryfeed] Calendar source: the desktop's calendar store"), std::string::npos) << written;
}
