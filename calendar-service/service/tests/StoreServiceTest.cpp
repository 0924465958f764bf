// The service over the desktop's calendar store, the real one on a private bus: what the client
// reads from /calendar and /dbCount, and how soon a change in the store reaches it.
#include "ServiceTestSupport.h"

#include "CalendarTestSupport.h"
#include "calendar_service/CalendarSourceChoice.h"
#include "calendar_service/platform/Registry.h"
#include "calendar_service/provider/EDSEventProvider.h"

#include <testsupport/PrivateCalendarStore.h>
#include <testsupport/ScopedEnv.h>

#include <ctime>

namespace {

using namespace service_test;
using testsupport::PrivateCalendarStore;

// Windows file times count steps of 100 ns from 1601; this is the count at the start of 1970.
constexpr std::uint64_t kFileTimeOf1970 = 116444736000000000ULL;

// The service's clock, moved by the test while the service runs.
class SettableClock final : public Clock {
public:
    FileTime utcNow() const override { return m_utc.load(); }
    LocalDateTime localNow() const override { return {}; } // not read over the store
    // Seconds become steps of 100 ns on top of the 1970 value: 1773828000 gives 116444736000000000
    // + 17738280000000000 = 134183016000000000. The value is atomic because service threads read
    // it while the test moves it.
    void set(std::time_t seconds) { m_utc.store(kFileTimeOf1970 + std::uint64_t(seconds) * 10'000'000ULL); }

private:
    std::atomic<FileTime> m_utc{0};
};

// The service as diaryfeed builds it, with the calendar source chosen from the session bus and
// the clock the test sets.
struct StoreService {
    // clock and registry stand before app because the manager and the provider are built with
    // them. Members are destroyed in reverse order, so the application goes before the two.
    SettableClock clock;
    platform::Registry registry; // no Outlook
    std::unique_ptr<CalendarServiceApp> app;
    std::thread loop;
    std::string key;

    explicit StoreService(std::time_t now)
    {
        // The clock must be set before the loop starts, or the first query could read the time 0.
        clock.set(now);
        LogLines::instance().clear();
        // The source is chosen here, from the session bus as it is at this moment. A test
        // therefore starts its store, or sets the bus address, before it constructs this object.
        const CalendarSourceChoice source =
            chooseCalendarSource(false, &provider::EDSEventProvider::storeOnSessionBus);
        CalendarServiceApp::Settings settings;
        settings.ports = {0};
        settings.providerKind = source.kind;
        // The kind is copied into the lambda because source is a local of the constructor, while
        // registry and clock are reached through this.
        settings.makeManager = [this, kind = source.kind]() -> std::shared_ptr<CalendarServiceManager> {
            return CalendarServiceManager::create(
                registry,
                [this](ProviderType made) -> std::unique_ptr<CalendarEventProvider> {
                    // Only the desktop store's provider can be built here; for any other kind the
                    // factory returns nothing.
                    if (made != ProviderType::Eds)
                        return nullptr;
                    return std::make_unique<provider::EDSEventProvider>(clock);
                },
                kind);
        };
        app = std::make_unique<CalendarServiceApp>(std::move(settings));
        // Unlike in ServiceUnderTest, the loop starts in the constructor, so the destructor has to
        // end it every time.
        loop = std::thread([this] { app->exec(); });
        // Empty if the handshake was refused; the tests with a store assert on it before they go
        // on.
        key = handshake(app->port());
    }
    ~StoreService()
    {
        // exec() has to end before join() can return, and /quit takes the key. The application
        // itself is destroyed only after the join.
        post(app->port(), "/quit?clientkey=" + key);
        loop.join();
    }
    // Makes a new request at each call, so it can be polled until the service has caught up.
    Reply calendar() { return post(app->port(), "/calendar?clientkey=" + key); }
};

// The same moment as march18At10(), in calendar format: the first meeting begins exactly at the
// time the clock shows.
const char* const kNow = "20260318T100000Z";

std::time_t march18At10() { return 1773828000; } // 2026-03-18 10:00:00 UTC

TEST(StoreService, AChangeInTheStoreReachesCalendarWithinTenSeconds)
{
    testsupport::ScopedEnv env;
    env.set("TZ", "Europe/Berlin");
    // tzset() makes the C library take over the changed TZ for this process. It comes before the
    // store and the service are created.
    tzset();
    PrivateCalendarStore store;
    store.setDefaultCalendar(testsupport::icsCalendar(
        std::string("BEGIN:VEVENT\nUID:early-1\nDTSTAMP:20260301T000000Z\nDTSTART:") + kNow +
        "\nDTEND:20260318T103000Z\nSUMMARY:Early\nLOCATION:Room 1\nEND:VEVENT\n"));
    // The store has to be running before StoreService is built, since that is when the session bus
    // is asked for it.
    ASSERT_TRUE(store.start()) << store.failure();
    StoreService service(march18At10());
    ASSERT_FALSE(service.key.empty());
    EXPECT_EQ(LogLines::instance().count(
                  "6 [CalendarService] Linux Calendar Manager: Found the calendar store on the session bus. Initialize "
                  "EDS provider."),
              1);
    // With the store in use the count is "2"; the test without a store expects "0" from the same
    // route.
    EXPECT_EQ(post(service.app->port(), "/dbCount?clientkey=" + service.key).json["dbcount"].asString(), "2");

    // /start begins the query loop and /forceRefresh asks for a query at once. Both reply before
    // the meeting can be relied on, so the next line polls.
    post(service.app->port(), "/start");
    post(service.app->port(), "/forceRefresh");
    ASSERT_TRUE(eventually([&] { return service.calendar().json["calendars"].size() == 1; }));
    const Json::Value early = service.calendar().json["calendars"][0];
    EXPECT_EQ(early["subject"].asString(), "Early");
    // The clock's 1773828000 seconds times 1000.
    EXPECT_EQ(early["starttimeUTCinMS"].asString(), "1773828000000");

    std::string error;
    // The new meeting begins ten minutes after the clock's time, and the clock stands still during
    // the test. Only the change in the store can bring it into the list.
    ASSERT_TRUE(store.addEvent("BEGIN:VEVENT\nUID:added-1\nDTSTAMP:20260301T000000Z\nDTSTART:20260318T101000Z\n"
                               "DTEND:20260318T110000Z\nSUMMARY:Added late\n"
                               "LOCATION:https://teams.microsoft.com/l/meetup-join/late\nEND:VEVENT\n",
                               error))
        << error;
    // Without /forceRefresh, and the query interval is 300 s.
    ASSERT_TRUE(eventually([&] { return service.calendar().json["calendars"].size() == 2; }, 10000));
    // The new meeting is expected behind the first one. The ten-second deadline above lies far
    // below the query interval, so a regular query can't be what delivered it.
    const Json::Value added = service.calendar().json["calendars"][1];
    EXPECT_EQ(added["subject"].asString(), "Added late");
    // The link was given only as the location; it comes back with the https address replaced by
    // the msteams scheme.
    EXPECT_EQ(added["onlinelink"].asString(), "msteams:l/meetup-join/late");
    EXPECT_EQ(added["onlinelinksrc"].asString(), "Teams");
    // 11:00 UTC is one hour after the clock's time: 1773828000 + 3600 = 1773831600 seconds.
    EXPECT_EQ(added["endtimeUTCinMS"].asString(), "1773831600000");
}

// No store on the session bus: the answers of a machine without Outlook.
TEST(StoreService, WithoutAStoreTheAnswersOfAMachineWithoutOutlook)
{
    testsupport::ScopedEnv env;
    // Nothing listens at this path, so the search for a store on the session bus finds none. It
    // must be set before the service is built, because the constructor makes the choice.
    env.set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/lumaportal-test-bus");
    StoreService service(march18At10());
    post(service.app->port(), "/start");
    post(service.app->port(), "/forceRefresh");
    // Waiting for this line first makes sure that a refresh was really attempted; otherwise the
    // empty reply below could just mean that no query had begun.
    ASSERT_TRUE(LogLines::instance().waitFor("6 [CalendarServiceApp::refreshCalendarEvent] Query mapi"));
    EXPECT_EQ(LogLines::instance().count("4 [CalendarService] Outlook is not installed."), 1);
    // The reply stays an empty object rather than an empty list: without a source no list is ever
    // delivered.
    EXPECT_EQ(service.calendar().body, "{}\n");
    EXPECT_EQ(post(service.app->port(), "/dbCount?clientkey=" + service.key).json["dbcount"].asString(), "0");
}

// "This occurrence only": one occurrence of a series moved, cancelled, changed or removed, in the
// two ways a store holds it. Written through the store as the desktop's calendar apps write it (a
// detached instance whose RECURRENCE-ID is in the series' zone, no EXDATE for the slot in the
// series, unless the series carried one already as an imported invitation brings it; a removed
// occurrence as the store removes it), or in the calendar file with RECURRENCE-IDs in UTC.
// Times below are UTC; the process's local time is Berlin's (UTC+1 on these days), the series'
// zone in the store is Berlin's or New York's (UTC-4 from 8 March).
enum class Form { Store, File };

// A null text or time means "as in the series", and detachedEvent() fills it in. The slot is
// needed in every case, as it names the occurrence being replaced, even when the occurrence moves
// to another day.
struct Change {
    const char* slot; // the regular start of the occurrence changed
    const char* start; // its new start and end, nullptr: the slot's
    const char* end;
    const char* summary; // nullptr: the series'
    const char* location;
    const char* description;
    bool cancelled;
    bool exdate; // the series also has an EXDATE for the slot
};

// The description of one series from which both forms are written, so the two test runs expect the
// same meetings. All times are UTC and are turned into wall-clock time only when the calendar text
// is made. offsetHours is a fixed number, so the dates used must not cross a change of summer time
// in that zone.
struct Series {
    const char* uid;
    const char* zone; // IANA name; nullptr for an all-day series
    int offsetHours; // of that zone on the days used
    const char* fileZone; // the zone the file names it in (with its definition), nullptr: UTC
    const char* start; // "2026-03-09 08:00", or the date of an all-day series
    const char* end;
    const char* rule;
    const char* summary;
    const char* location;
    const char* description;
    std::vector<Change> changes;
    // In the store form these are removed by a call to the store after the series was added. In
    // the file form each becomes an EXDATE of the series.
    std::vector<const char*> removed; // regular starts of occurrences removed
};

// The TZID must be the same text as fileZone in the New York series, as its times refer to it by
// name. Summer time begins on the second Sunday of March, the 8th in 2026, so the offset is -4
// hours on all the days that series uses.
const char* const kEasternZone = "BEGIN:VTIMEZONE\nTZID:Eastern Standard Time\n"
                                 "BEGIN:STANDARD\nDTSTART:16010101T020000\nTZOFFSETFROM:-0400\nTZOFFSETTO:-0500\n"
                                 "RRULE:FREQ=YEARLY;INTERVAL=1;BYDAY=1SU;BYMONTH=11\nEND:STANDARD\n"
                                 "BEGIN:DAYLIGHT\nDTSTART:16010101T020000\nTZOFFSETFROM:-0500\nTZOFFSETTO:-0400\n"
                                 "RRULE:FREQ=YEARLY;INTERVAL=1;BYDAY=2SU;BYMONTH=3\nEND:DAYLIGHT\nEND:VTIMEZONE\n";

const char* const kTeamsAfternoon = "https://teams.microsoft.com/l/meetup-join/afternoon";

// The table is built once and returned by reference. Its order matters within a series only: the
// series goes into the calendar before its changed occurrences, and these before any removals.
const std::vector<Series>& detachedSeries()
{
    // In ops-1 the middle one of three days moves from 08:00 to 14:10 with new texts, so the days
    // around it must stay as they were. standup-1 moves by just ten minutes, where the old and the
    // new time could both show up. review-1 and retro-1 carry an EXDATE as well as a changed
    // occurrence, and the EXDATE must not hide the moved one. kickoff-1 has neither COUNT nor
    // UNTIL, so it never ends.
    static const std::vector<Series> series = {
        {"ops-1", "Europe/Berlin", 1, nullptr, "2026-03-09 08:00", "2026-03-09 08:30", "FREQ=DAILY;COUNT=3",
            "Ops review", "Room 1", nullptr,
            {{"2026-03-10 08:00", "2026-03-10 14:10", "2026-03-10 14:40", "Ops review (afternoon)", "Room 7",
                "Moved.\\nJoin: https://teams.microsoft.com/l/meetup-join/afternoon", false, false}},
            {}},
        {"standup-1", "Europe/Berlin", 1, nullptr, "2026-03-12 09:00", "2026-03-12 09:15", "FREQ=DAILY;COUNT=2",
            "Stand-up", "Room 2", nullptr,
            {{"2026-03-12 09:00", "2026-03-12 09:10", "2026-03-12 09:25", nullptr, nullptr, nullptr, false, false}},
            {}},
        {"sync-1", "Europe/Berlin", 1, nullptr, "2026-03-14 10:00", "2026-03-14 10:30",
            "FREQ=DAILY;UNTIL=20260315T235959Z", "Sync", "Room 3", nullptr,
            {{"2026-03-14 10:00", nullptr, nullptr, nullptr, nullptr, nullptr, true, false}}, {}},
        {"planning-1", "Europe/Berlin", 1, nullptr, "2026-03-16 11:00", "2026-03-16 11:30",
            "FREQ=DAILY;UNTIL=20260317T235959Z", "Planning", "Room 4", "https://example.zoom.us/j/123456789",
            {{"2026-03-16 11:00", nullptr, nullptr, "Planning (board)", "Board room",
                "https://teams.microsoft.com/l/meetup-join/board", false, false}},
            {}},
        {"review-1", "Europe/Berlin", 1, nullptr, "2026-03-18 12:00", "2026-03-18 12:30",
            "FREQ=DAILY;UNTIL=20260319T235959Z", "Review", "Room 5", nullptr,
            {{"2026-03-18 12:00", "2026-03-18 12:40", "2026-03-18 13:10", "Review (later)", nullptr, nullptr, false,
                true}},
            {}},
        {"retro-1", "Europe/Berlin", 1, nullptr, "2026-03-20 13:00", "2026-03-20 13:30",
            "FREQ=DAILY;UNTIL=20260321T235959Z", "Retro", "Room 6", nullptr,
            {{"2026-03-20 13:00", nullptr, nullptr, nullptr, nullptr, nullptr, true, true}}, {}},
        {"talk-1", "Europe/Berlin", 1, nullptr, "2026-03-22 11:00", "2026-03-22 11:30",
            "FREQ=DAILY;UNTIL=20260323T235959Z", "Lunch talk", "Hall", nullptr, {}, {"2026-03-22 11:00"}},
        {"nysync-1", "America/New_York", -4, "Eastern Standard Time", "2026-03-09 14:00", "2026-03-09 15:00",
            "FREQ=WEEKLY;BYDAY=MO;UNTIL=20260323T235959Z", "New York sync",
            "https://teams.microsoft.com/l/meetup-join/ny", nullptr,
            {{"2026-03-16 14:00", "2026-03-16 16:30", "2026-03-16 17:00", "New York sync (moved)", nullptr, nullptr,
                false, false}},
            {}},
        {"oncall-1", nullptr, 0, nullptr, "2026-02-03", "2026-02-04", "FREQ=WEEKLY;BYDAY=TU;COUNT=3", "On call",
            "Ops desk", nullptr,
            {{"2026-02-10", nullptr, nullptr, "On call (Bob)", nullptr, nullptr, false, false},
                {"2026-02-17", "2026-02-19", "2026-02-20", nullptr, nullptr, nullptr, false, false}},
            {}},
        // Started a year ago: the series' own start lies far outside any read.
        {"weekly-1", "Europe/Berlin", 1, nullptr, "2025-03-05 15:00", "2025-03-05 16:00", "FREQ=WEEKLY;BYDAY=WE",
            "Weekly 1:1", "Room 8", nullptr,
            {{"2026-03-04 15:00", "2026-03-04 17:00", "2026-03-04 17:30", "Weekly 1:1 (moved)", nullptr, nullptr, false,
                false}},
            {}},
        // Monthly on the 2nd: on the 6th, the moved occurrence is the series' only one for days.
        {"monthly-1", "Europe/Berlin", 1, nullptr, "2025-11-02 07:00", "2025-11-02 07:30", "FREQ=MONTHLY;BYMONTHDAY=2",
            "Monthly report", "Room 9", nullptr,
            {{"2026-03-02 07:00", "2026-03-06 07:30", "2026-03-06 08:00", "Monthly report (moved)", nullptr, nullptr,
                false, false}},
            {}},
        // Unchanged, without an end: its first occurrence, and none before it.
        {"kickoff-1", "Europe/Berlin", 1, nullptr, "2026-03-24 09:00", "2026-03-24 09:30", "FREQ=DAILY", "Kick-off",
            "Room 11", nullptr, {}, {}},
        // Friday's occurrence moved to Saturday afternoon, beside Saturday's own.
        {"checkin-1", "Europe/Berlin", 1, nullptr, "2026-02-26 09:30", "2026-02-26 09:45",
            "FREQ=DAILY;UNTIL=20260228T235959Z", "Check-in", "Room 10", nullptr,
            {{"2026-02-27 09:30", "2026-02-28 16:00", "2026-02-28 16:15", "Check-in (from Friday)", nullptr, nullptr,
                false, false}},
            {}},
    };
    return series;
}

// What /calendar should answer for one meeting. Times are UTC text, converted to milliseconds when
// compared, and the link is the one the service reports, not the address in the calendar.
struct Meeting {
    std::string id;
    std::string subject;
    std::string location;
    std::string start; // UTC
    std::string end;
    std::string link;
    std::string linkSource;
};

// The clock is set to now, and meetings lists what is expected besides the marker meeting of that
// moment. An empty list means that the marker must stand alone.
struct Moment {
    const char* name;
    const char* now; // UTC
    std::vector<Meeting> meetings;
};

const std::vector<Moment>& detachedMoments()
{
    // Many changes are looked at twice, once near the new time and once near the regular one:
    // ops-1 is expected at 14:00 but not at 08:05. That finds both a change that was missed and an
    // old occurrence left behind. All-day meetings are bounded by Berlin's midnight, so 10
    // February runs from 23:00 UTC on the 9th to 23:00 UTC on the 10th. No moment expects more
    // than one meeting.
    static const std::vector<Moment> moments = {
        {"moved in, with its own subject, location and link", "2026-03-10 14:00",
            {{"ops-1", "Ops review (afternoon)", "Room 7", "2026-03-10 14:10", "2026-03-10 14:40",
                "msteams:l/meetup-join/afternoon", "Teams"}}},
        {"moved out: nothing at the regular time", "2026-03-10 08:05", {}},
        {"the series goes on the next day", "2026-03-11 07:50",
            {{"ops-1", "Ops review", "Room 1", "2026-03-11 08:00", "2026-03-11 08:30", "", ""}}},
        {"moved within the window: once, at the new time", "2026-03-12 09:02",
            {{"standup-1", "Stand-up", "Room 2", "2026-03-12 09:10", "2026-03-12 09:25", "", ""}}},
        {"cancelled", "2026-03-14 10:05", {}},
        {"the day after the cancelled one", "2026-03-15 10:05",
            {{"sync-1", "Sync", "Room 3", "2026-03-15 10:00", "2026-03-15 10:30", "", ""}}},
        {"subject, location and link changed", "2026-03-16 10:50",
            {{"planning-1", "Planning (board)", "Board room", "2026-03-16 11:00", "2026-03-16 11:30",
                "msteams:l/meetup-join/board", "Teams"}}},
        {"the next one keeps the series' texts", "2026-03-17 10:50",
            {{"planning-1", "Planning", "Room 4", "2026-03-17 11:00", "2026-03-17 11:30",
                "https://example.zoom.us/j/123456789", "Zoom"}}},
        {"moved, with an EXDATE for the slot", "2026-03-18 12:35",
            {{"review-1", "Review (later)", "Room 5", "2026-03-18 12:40", "2026-03-18 13:10", "", ""}}},
        {"moved, with an EXDATE: nothing at the regular time", "2026-03-18 12:05", {}},
        {"cancelled, with an EXDATE for the slot", "2026-03-20 13:05", {}},
        {"removed", "2026-03-22 11:05", {}},
        {"another zone: at the new time", "2026-03-16 16:25",
            {{"nysync-1", "New York sync (moved)", "https://teams.microsoft.com/l/meetup-join/ny", "2026-03-16 16:30",
                "2026-03-16 17:00", "msteams:l/meetup-join/ny", "Teams"}}},
        {"another zone: nothing at the regular time", "2026-03-16 14:05", {}},
        {"another zone: the next week as the series says", "2026-03-23 13:50",
            {{"nysync-1", "New York sync", "https://teams.microsoft.com/l/meetup-join/ny", "2026-03-23 14:00",
                "2026-03-23 15:00", "msteams:l/meetup-join/ny", "Teams"}}},
        {"all day, subject changed", "2026-02-10 12:00",
            {{"oncall-1", "On call (Bob)", "Ops desk", "2026-02-09 23:00", "2026-02-10 23:00", "", ""}}},
        {"all day, moved away", "2026-02-17 12:00", {}},
        {"all day, moved in", "2026-02-19 12:00",
            {{"oncall-1", "On call", "Ops desk", "2026-02-18 23:00", "2026-02-19 23:00", "", ""}}},
        {"a series of a year ago, an ordinary week", "2026-02-25 14:55",
            {{"weekly-1", "Weekly 1:1", "Room 8", "2026-02-25 15:00", "2026-02-25 16:00", "", ""}}},
        {"a series of a year ago, moved", "2026-03-04 16:55",
            {{"weekly-1", "Weekly 1:1 (moved)", "Room 8", "2026-03-04 17:00", "2026-03-04 17:30", "", ""}}},
        {"a series of a year ago, nothing at the regular time", "2026-03-04 15:05", {}},
        {"moved from days away: the series' only occurrence near", "2026-03-06 07:20",
            {{"monthly-1", "Monthly report (moved)", "Room 9", "2026-03-06 07:30", "2026-03-06 08:00", "", ""}}},
        {"moved from days away: nothing where it was", "2026-03-02 07:05", {}},
        {"a series' first occurrence", "2026-03-24 08:50",
            {{"kickoff-1", "Kick-off", "Room 11", "2026-03-24 09:00", "2026-03-24 09:30", "", ""}}},
        {"nothing before a series begins", "2026-03-23 08:50", {}},
        {"moved in from the day before", "2026-02-28 15:55",
            {{"checkin-1", "Check-in (from Friday)", "Room 10", "2026-02-28 16:00", "2026-02-28 16:15", "", ""}}},
        {"the day's own beside the one moved in", "2026-02-28 09:25",
            {{"checkin-1", "Check-in", "Room 10", "2026-02-28 09:30", "2026-02-28 09:45", "", ""}}},
    };
    return moments;
}

// "2026-03-09 08:00" (UTC) as seconds since 1970.
std::time_t utcAt(const std::string& text)
{
    // Starts zeroed, since strptime fills only the fields in the pattern; seconds stay 0, and for
    // a bare date the hour and minute too.
    std::tm parts {};
    // A bare date such as "2026-02-10" has exactly 10 characters; anything longer must carry a
    // time.
    strptime(text.c_str(), text.size() > 10 ? "%Y-%m-%d %H:%M" : "%Y-%m-%d", &parts);
    // timegm reads the parts as UTC. mktime would apply the process's Berlin time and be an hour
    // off.
    return timegm(&parts);
}

std::string format(std::time_t seconds, const char* pattern)
{
    std::tm parts {};
    // Formats in UTC whatever TZ says; a caller that wants wall-clock time adds the offset to the
    // seconds first.
    gmtime_r(&seconds, &parts);
    // The result must fit with its terminator; the longest pattern in use gives 16 characters.
    char text[32];
    std::strftime(text, sizeof text, pattern, &parts);
    return text;
}

// One time property of a series in the form's way: in the store the zone's wall clock under the
// library's name of the zone; in the file UTC (for a RECURRENCE-ID always), or the wall clock of
// the zone the file defines.
std::string timeLine(const std::string& name, const std::string& when, const Series& series, Form form)
{
    const std::time_t utc = utcAt(when);
    // An all-day series has no zone: its times are bare dates, the same in both forms.
    if (!series.zone)
        return name + ";VALUE=DATE:" + format(utc, "%Y%m%d") + "\n";
    // 08:00 UTC becomes 090000 for a Berlin series with +1, and 14:00 UTC becomes 100000 for the
    // New York one with -4.
    const std::string local = format(utc + series.offsetHours * 3600, "%Y%m%dT%H%M%S");
    if (form == Form::Store)
        return name + ";TZID=/freeassociation.sourceforge.net/" + series.zone + ":" + local + "\n";
    // In the file the moved New York meeting therefore has DTSTART 20260316T123000 in its zone but
    // RECURRENCE-ID 20260316T140000Z. The reader has to match the two ways of writing a time to
    // find the slot that was replaced.
    if (series.fileZone && name != "RECURRENCE-ID")
        return name + ";TZID=" + series.fileZone + ":" + local + "\n";
    return name + ":" + format(utc, "%Y%m%dT%H%M%SZ") + "\n";
}

std::string texts(const char* summary, const char* location, const char* description)
{
    // Summary and location must not be null, since they are appended to a string; only the
    // description may be missing, and then its line is left out. A line break inside a description
    // has to be written as a backslash and an n, because a real one would end the property.
    return std::string("SUMMARY:") + summary + "\nLOCATION:" + location + "\n" +
        (description ? std::string("DESCRIPTION:") + description + "\n" : "");
}

std::string seriesEvent(const Series& series, Form form)
{
    std::string exdates;
    // An EXDATE that belongs to a change is written in both forms, next to the detached event for
    // the same slot.
    for (const Change& change : series.changes) {
        if (change.exdate)
            exdates += timeLine("EXDATE", change.slot, series, form);
    }
    // Only the file needs removals written out: talk-1 gets EXDATE:20260322T110000Z. In the store
    // form the series is added whole and the store removes the occurrence afterwards.
    if (form == Form::File) {
        for (const char* removed : series.removed)
            exdates += timeLine("EXDATE", removed, series, form);
    }
    return std::string("BEGIN:VEVENT\nUID:") + series.uid + "\nDTSTAMP:20250101T000000Z\n" +
        timeLine("DTSTART", series.start, series, form) + timeLine("DTEND", series.end, series, form) +
        "RRULE:" + series.rule + "\n" + exdates + texts(series.summary, series.location, series.description) +
        "END:VEVENT\n";
}

std::string detachedEvent(const Series& series, const Change& change, Form form)
{
    // The length of a regular occurrence, used when a change gives no end of its own.
    const std::time_t length = utcAt(series.end) - utcAt(series.start);
    const std::string start = change.start ? change.start : change.slot;
    // The default end is counted from the slot, not from a new start, so a change should give both
    // start and end or neither. For planning-1 it is 11:00 + 1800 s = 11:30; for the all-day
    // series the slot 2026-02-10 plus 86400 s gives 2026-02-11.
    const std::string end =
        change.end ? change.end : format(utcAt(change.slot) + length, series.zone ? "%Y-%m-%d %H:%M" : "%Y-%m-%d");
    // The event has the UID of its series, and RECURRENCE-ID tells which occurrence it stands for.
    // It is a complete event, so the texts that did not change are copied from the series. A
    // cancelled occurrence is written the same way, with a status line added.
    return std::string("BEGIN:VEVENT\nUID:") + series.uid + "\nDTSTAMP:20260301T000000Z\n" +
        timeLine("RECURRENCE-ID", change.slot, series, form) + timeLine("DTSTART", start, series, form) +
        timeLine("DTEND", end, series, form) +
        texts(change.summary ? change.summary : series.summary, change.location ? change.location : series.location,
            change.description ? change.description : series.description) +
        (change.cancelled ? "STATUS:CANCELLED\n" : "") + "END:VEVENT\n";
}

// A meeting of its own at every moment: the answer names the moment it was made for.
std::string markerEvent(std::size_t index, const Moment& moment)
{
    // The marker lasts from one minute before the moment to one minute after it, so it is in
    // progress when the clock shows that time. The closest two moments are half an hour apart, so
    // no two markers overlap.
    const std::time_t now = utcAt(moment.now);
    return "BEGIN:VEVENT\nUID:marker-" + std::to_string(index) +
        "\nDTSTAMP:20260101T000000Z\nDTSTART:" + format(now - 60, "%Y%m%dT%H%M%SZ") +
        "\nDTEND:" + format(now + 60, "%Y%m%dT%H%M%SZ") + "\nSUMMARY:Marker\nLOCATION:Nowhere\nEND:VEVENT\n";
}

// Multiplied in 64 bits and returned as text, because the service sends its times as strings:
// "2026-03-18 10:00" gives "1773828000000".
std::string milliseconds(const std::string& utc) { return std::to_string(std::int64_t(utcAt(utc)) * 1000); }

// One form per process: the store's client library keeps its session bus for the process.
class StoreOccurrences : public ::testing::TestWithParam<Form> { };

// Both forms go through the same moments and must give the same answers. The file form has
// everything in place before the store starts, while the store form makes its changes under the
// running service.
TEST_P(StoreOccurrences, OneOccurrenceChangedIsReportedAsTheDesktopShowsIt)
{
    testsupport::ScopedEnv env;
    env.set("TZ", "Europe/Berlin");
    tzset();
    const Form form = GetParam();
    // The zone definition goes first, so that the events of the New York series can refer to it.
    std::string file = kEasternZone;
    // Markers are in the file in both forms, as the test relies on them to recognise an answer.
    for (std::size_t i = 0; i < detachedMoments().size(); ++i)
        file += markerEvent(i, detachedMoments()[i]);
    if (form == Form::File) {
        for (const Series& series : detachedSeries()) {
            file += seriesEvent(series, form);
            for (const Change& change : series.changes)
                file += detachedEvent(series, change, form);
        }
    }
    PrivateCalendarStore store;
    store.setDefaultCalendar(testsupport::icsCalendar(file));
    ASSERT_TRUE(store.start()) << store.failure();
    StoreService service(utcAt("2026-01-05 12:00")); // no moment's: the first answer names none
    ASSERT_FALSE(service.key.empty());
    EXPECT_EQ(
        post(service.app->port(), "/setattrs?clientkey=" + service.key + "&multiacc=false").json["status"].asString(),
        "ok");
    post(service.app->port(), "/start");
    post(service.app->port(), "/forceRefresh");
    // Waits until a first list has been delivered. In the store form this makes the edits below
    // come after the service has already read the calendar, so it has to notice them.
    ASSERT_TRUE(eventually([&] { return service.calendar().json.isMember("calendars"); }));
    // The person changes the occurrences while the service runs.
    if (form == Form::Store) {
        std::string error;
        for (const Series& series : detachedSeries()) {
            // The series has to exist before one of its occurrences can be changed or removed.
            ASSERT_TRUE(store.addEvent(seriesEvent(series, form), error)) << series.uid << ": " << error;
            for (const Change& change : series.changes) {
                ASSERT_TRUE(store.modifyOccurrence(detachedEvent(series, change, form), error))
                    << series.uid << ": " << error;
            }
            for (const char* removed : series.removed) {
                // The store is given the slot as the series' wall-clock time, without a zone:
                // 11:00 UTC for talk-1 becomes 20260322T120000.
                const std::string rid = format(utcAt(removed) + series.offsetHours * 3600, "%Y%m%dT%H%M%S");
                ASSERT_TRUE(store.removeOccurrence(series.uid, rid, error)) << series.uid << ": " << error;
            }
        }
    }

    for (std::size_t i = 0; i < detachedMoments().size(); ++i) {
        const Moment& moment = detachedMoments()[i];
        SCOPED_TRACE(moment.name);
        // The clock moves before the refresh is asked for; the other way round, the query could
        // still run for the previous moment.
        service.clock.set(utcAt(moment.now));
        post(service.app->port(), "/forceRefresh");
        Json::Value answer;
        const std::string marker = "marker-" + std::to_string(i);
        // /forceRefresh replies before the new list is there, so /calendar may still show the
        // previous moment. That older list has another marker in front and is not mistaken for the
        // new one. The last answer is kept outside the lambda for the failure messages.
        const bool answered = eventually([&] {
            answer = service.calendar().json["calendars"];
            // The size is checked first, because indexing an empty JSON value that isn't const
            // would add an element to it.
            return answer.size() > 0 && answer[0]["id"].asString() == marker;
        });
        EXPECT_TRUE(answered) << answer.toStyledString();
        // One more than the expected meetings, for the marker. Where nothing is expected, this
        // count is the whole check: an occurrence left at its old time makes it 2.
        EXPECT_EQ(answer.size(), moment.meetings.size() + 1) << answer.toStyledString();
        // Skips the details of this moment only, so one failure does not hide the results of the
        // later ones; it also keeps the loop below within the list.
        if (!answered || answer.size() != moment.meetings.size() + 1)
            continue;
        for (std::size_t m = 0; m < moment.meetings.size(); ++m) {
            const Meeting& want = moment.meetings[m];
            // Index 0 is the marker, so the expected meetings start at 1.
            const Json::Value& got = answer[Json::ArrayIndex(m + 1)];
            EXPECT_EQ(got["id"].asString(), want.id);
            EXPECT_EQ(got["subject"].asString(), want.subject);
            EXPECT_EQ(got["location"].asString(), want.location);
            EXPECT_EQ(got["starttimeUTCinMS"].asString(), milliseconds(want.start)) << want.start;
            EXPECT_EQ(got["endtimeUTCinMS"].asString(), milliseconds(want.end)) << want.end;
            EXPECT_EQ(got["onlinelink"].asString(), want.link);
            EXPECT_EQ(got["onlinelinksrc"].asString(), want.linkSource);
        }
    }
}

// The names become part of the test names, so each form can be picked by a filter and run in a
// process of its own. They may contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Forms, StoreOccurrences, ::testing::Values(Form::Store, Form::File),
    [](const ::testing::TestParamInfo<Form>& info) {
        return std::string(info.param == Form::Store ? "ThroughTheStore" : "InTheFile");
    });

} // namespace
