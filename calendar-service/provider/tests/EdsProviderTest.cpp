// The calendar store's provider against the real store (evolution-source-registry and
// evolution-calendar-factory on a private bus), the service's clock set to each meeting.
#include "CalendarTestSupport.h"

#include "calendar_service/CalendarSourceChoice.h"
#include "calendar_service/platform/Utf.h"
#include "calendar_service/provider/EDSEventProvider.h"

#include <gtest/gtest.h>
#include <testsupport/LogCapture.h>
#include <testsupport/PrivateCalendarStore.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/WaitUntil.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <mutex>

using calendar_service::CalendarEvent;
using calendar_service::CalendarEventProvider;
using calendar_service::EventListPtr;
using calendar_service::provider::EDSEventProvider;
using calendar_service::toUtf8;
using testsupport::icsCalendar;
using testsupport::PrivateCalendarStore;

namespace {

// The fake clock counts 100-ns units from 1601, so 1970 lies 11,644,473,600 seconds into it. Event
// times use the same unit but count from 1970 and need no such shift.
constexpr std::uint64_t kFileTimeOf1970 = 116444736000000000ULL;

// "2026-03-10T08:05:00Z" as seconds since 1970.
std::time_t utc(const std::string& text)
{
    // timegm() takes the fields as UTC, so the Berlin zone set for the cases does not move the
    // result.
    std::tm parts{};
    strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &parts);
    return timegm(&parts);
}

// Records what a provider reports, for the test body to look at. noteChange() and changed() take
// the same mutex, so a test can poll for a change whichever thread its notice comes in on.
class Listener final : public CalendarEventProvider::EventProviderListener {
public:
    void onRequestedEventsReady(int, EventListPtr events) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        delivered = std::move(events);
        ++deliveries;
    }
    // Added and changed events go into one list, so a test learns that an id was reported but not
    // through which of the two calls. The removal of a meeting is awaited through this list as
    // well.
    void onEventAdded(int, std::shared_ptr<const CalendarEvent> event) override { noteChange(event); }
    void onEventChanged(int, std::shared_ptr<const CalendarEvent> event) override { noteChange(event); }
    void onError(int, const std::u16string&) override { ++errors; }

    void noteChange(const std::shared_ptr<const CalendarEvent>& event)
    {
        std::lock_guard<std::mutex> lock(mutex);
        // A notice without an event is kept as an empty id, which matches none of the ids the
        // tests wait for.
        changedIds.push_back(event ? toUtf8(event->id) : std::string());
    }
    bool changed(const std::string& id)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return std::find(changedIds.begin(), changedIds.end(), id) != changedIds.end();
    }

    std::mutex mutex;
    // Null until the first delivery. A test that resets it before a query can tell a new answer
    // from the one before.
    EventListPtr delivered;
    int deliveries = 0;
    int errors = 0;
    std::vector<std::string> changedIds;
};

// The process's local time is Berlin's for every case (CET, UTC+1, in March before the change).
class EdsProvider : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The C library takes up the new TZ at tzset(). The log is emptied so that lines counted
        // later belong to this case alone.
        m_env.set("TZ", "Europe/Berlin");
        tzset();
        testsupport::LogCapture::instance().clear();
    }
    void TearDown() override { tzset(); }

    // Seconds since 1970 become 100-ns units on the clock's 1601 scale: one second past 1970 is
    // 116444736010000000.
    void at(const std::string& when) { clock.utc = kFileTimeOf1970 + std::uint64_t(utc(when)) * 10'000'000ULL; }

    // Each test starts its store before calling this, as some check the calendars found right
    // after it. The clock may be set later: the tests move it between queries of one provider and
    // expect the next query to follow.
    std::unique_ptr<EDSEventProvider> makeProvider()
    {
        auto provider = std::make_unique<EDSEventProvider>(clock);
        provider->setListener(listener);
        return provider;
    }

    // A member of the fixture, so it outlives the providers made in the test bodies, which go on
    // reading it.
    calendar_test::FakeClock clock;
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    testsupport::ScopedEnv m_env;
};

// Outlook exports its zones under Windows names with their definitions.
const char* const kEasternDefinition = "BEGIN:VTIMEZONE\n"
                                       "TZID:Eastern Standard Time\n"
                                       "BEGIN:STANDARD\n"
                                       "DTSTART:16010101T020000\n"
                                       "TZOFFSETFROM:-0400\n"
                                       "TZOFFSETTO:-0500\n"
                                       "RRULE:FREQ=YEARLY;INTERVAL=1;BYDAY=1SU;BYMONTH=11\n"
                                       "END:STANDARD\n"
                                       "BEGIN:DAYLIGHT\n"
                                       "DTSTART:16010101T020000\n"
                                       "TZOFFSETFROM:-0500\n"
                                       "TZOFFSETTO:-0400\n"
                                       "RRULE:FREQ=YEARLY;INTERVAL=1;BYDAY=2SU;BYMONTH=3\n"
                                       "END:DAYLIGHT\n"
                                       "END:VTIMEZONE\n";

// Five tests share these meetings and rely on what is not there as much as on what is, so a
// meeting added near one of their query times changes several results. The daily series counts its
// deleted and moved days too: ten occurrences from the 9th end on the 18th at 13:00 UTC.
const std::string kCalendar = std::string(kEasternDefinition) +
    // A single meeting; its link is on the second line of the description.
    "BEGIN:VEVENT\nUID:single-1\nDTSTAMP:20260301T000000Z\n"
    "DTSTART:20260310T080000Z\nDTEND:20260310T083000Z\nSUMMARY:Design review\nLOCATION:Room 4\n"
    "ORGANIZER;CN=Alice Example:mailto:alice@example.com\n"
    "DESCRIPTION:Agenda follows.\\nJoin: https://teams.microsoft.com/l/meetup-join/19%3ameeting_abc/0\\nBring notes.\n"
    "END:VEVENT\n"
    // At the same time: a cancelled meeting, and one with neither link nor location.
    "BEGIN:VEVENT\nUID:cancelled-1\nDTSTAMP:20260301T000000Z\nSTATUS:CANCELLED\n"
    "DTSTART:20260310T080000Z\nDTEND:20260310T083000Z\nSUMMARY:Called off\nLOCATION:Room 5\nEND:VEVENT\n"
    "BEGIN:VEVENT\nUID:lunch-1\nDTSTAMP:20260301T000000Z\n"
    "DTSTART:20260310T080000Z\nDTEND:20260310T083000Z\nSUMMARY:Think\nEND:VEVENT\n"
    // A daily meeting at 13:00 UTC: the 10th moved to 15:00, the 11th deleted.
    "BEGIN:VEVENT\nUID:daily-1\nDTSTAMP:20260301T000000Z\n"
    "DTSTART:20260309T130000Z\nDTEND:20260309T133000Z\nRRULE:FREQ=DAILY;COUNT=10\nEXDATE:20260311T130000Z\n"
    "SUMMARY:Stand-up\nLOCATION:Zoom\nORGANIZER:mailto:bob@example.com\n"
    "DESCRIPTION:https://example.zoom.us/j/123456789\nEND:VEVENT\n"
    "BEGIN:VEVENT\nUID:daily-1\nDTSTAMP:20260301T000000Z\nRECURRENCE-ID:20260310T130000Z\n"
    "DTSTART:20260310T150000Z\nDTEND:20260310T153000Z\nSUMMARY:Stand-up (moved)\nLOCATION:Zoom\n"
    "ORGANIZER:mailto:bob@example.com\nDESCRIPTION:https://example.zoom.us/j/123456789\nEND:VEVENT\n"
    // The whole of Friday the 13th, local time.
    "BEGIN:VEVENT\nUID:allday-1\nDTSTAMP:20260301T000000Z\n"
    "DTSTART;VALUE=DATE:20260313\nDTEND;VALUE=DATE:20260314\nSUMMARY:Offsite\nLOCATION:Lake house\nEND:VEVENT\n"
    // 10:00 in New York (daylight time from 8 March: 14:00 UTC), the zone defined above.
    "BEGIN:VEVENT\nUID:eastern-1\nDTSTAMP:20260301T000000Z\n"
    "DTSTART;TZID=Eastern Standard Time:20260316T100000\nDTEND;TZID=Eastern Standard Time:20260316T110000\n"
    "SUMMARY:New York sync\nLOCATION:https://teams.microsoft.com/l/meetup-join/ny\nEND:VEVENT\n"
    // 18:00 in Tokyo (09:00 UTC), the zone named without its definition.
    "BEGIN:VEVENT\nUID:tokyo-1\nDTSTAMP:20260301T000000Z\n"
    "DTSTART;TZID=Tokyo Standard Time:20260317T180000\nDTEND;TZID=Tokyo Standard Time:20260317T190000\n"
    "SUMMARY:Tokyo sync\nLOCATION:Tokyo office\nEND:VEVENT\n";

// One meeting as a query should deliver it. Times are written in UTC whatever zone the calendar
// gives them in, so a zone read wrongly shows up as a wrong start.
struct Expected {
    std::string id;
    std::string subject;
    std::string start; // UTC
    std::string end;
    // The offset from UTC at the meeting's own time, in these rows the hours times a hundred: 100
    // for Berlin in winter, -400 for New York in daylight time, 900 for Tokyo. A meeting written
    // in UTC has 0, not Berlin's offset.
    int offset;
    // A Teams web link is expected with its scheme and host replaced by msteams:, a Zoom link just
    // as the calendar has it, and an empty string where the meeting has no link.
    std::string link;
    std::string linkSource;
};

// One moment and the whole answer expected then, in order. Empty meetings mean that an empty list
// is delivered, not that nothing is.
struct Case {
    const char* name;
    const char* now;
    std::vector<Expected> meetings;
};

// One provider answers all the rows, and the clock also goes back between them (08:05 to 07:45,
// 15:05 to 13:05), so an answer has to depend on the time set and not on the queries made before
// it.
TEST_F(EdsProvider, MeetingsOfTheWindowAtEachTime)
{
    // Declared before the provider and so destroyed after it: the provider goes away while the
    // store object still exists.
    PrivateCalendarStore store;
    store.setDefaultCalendar(icsCalendar(kCalendar));
    ASSERT_TRUE(store.start()) << store.failure();
    auto provider = makeProvider();
    // Every store has the built-in "Personal" and "Birthdays & Anniversaries" calendars.
    EXPECT_EQ(provider->getDatabaseCount(), 2);

    // The window opens fifteen minutes before a start, that minute included: 07:45 finds the 08:00
    // meeting, 07:44 does not. At 08:05 three meetings run, but the cancelled one and the one with
    // neither link nor location are left out. Berlin's midnight is 23:00 UTC, which bounds the
    // all-day event. Tokyo's 18:00 is 09:00 UTC; read as Berlin's time it would be 17:00 UTC, and
    // the last row checks that nothing is found there.
    const Case cases[] = {
        {"single meeting, link in the description's second line", "2026-03-10T08:05:00Z",
         {{"single-1", "Design review", "2026-03-10T08:00:00Z", "2026-03-10T08:30:00Z", 0,
           "msteams:l/meetup-join/19%3ameeting_abc/0", "Teams"}}},
        {"fifteen minutes before it", "2026-03-10T07:45:00Z",
         {{"single-1", "Design review", "2026-03-10T08:00:00Z", "2026-03-10T08:30:00Z", 0,
           "msteams:l/meetup-join/19%3ameeting_abc/0", "Teams"}}},
        {"sixteen minutes before it", "2026-03-10T07:44:00Z", {}},
        {"the moved occurrence at its new time", "2026-03-10T15:05:00Z",
         {{"daily-1", "Stand-up (moved)", "2026-03-10T15:00:00Z", "2026-03-10T15:30:00Z", 0,
           "https://example.zoom.us/j/123456789", "Zoom"}}},
        {"nothing where it was moved from", "2026-03-10T13:05:00Z", {}},
        {"nothing on the deleted day", "2026-03-11T13:05:00Z", {}},
        {"the series goes on", "2026-03-12T12:50:00Z",
         {{"daily-1", "Stand-up", "2026-03-12T13:00:00Z", "2026-03-12T13:30:00Z", 0,
           "https://example.zoom.us/j/123456789", "Zoom"}}},
        {"all day from local midnight", "2026-03-12T23:30:00Z",
         {{"allday-1", "Offsite", "2026-03-12T23:00:00Z", "2026-03-13T23:00:00Z", 100, "", ""}}},
        {"all day over at local midnight", "2026-03-13T23:30:00Z", {}},
        {"a Windows zone with its definition", "2026-03-16T14:05:00Z",
         {{"eastern-1", "New York sync", "2026-03-16T14:00:00Z", "2026-03-16T15:00:00Z", -400,
           "msteams:l/meetup-join/ny", "Teams"}}},
        {"a Windows zone without its definition", "2026-03-17T08:50:00Z",
         {{"tokyo-1", "Tokyo sync", "2026-03-17T09:00:00Z", "2026-03-17T10:00:00Z", 900, "", ""}}},
        {"not the local hour of that zone", "2026-03-17T17:05:00Z", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        at(c.now);
        // Dropped first, so that a query without a delivery fails the assertion below instead of
        // being compared through the previous row's answer.
        listener->delivered.reset();
        provider->requestEvents(7, u"ongoingandnear");
        // Checked without any wait: requestEvents() is expected to have called the listener by the
        // time it returns.
        ASSERT_TRUE(listener->delivered);
        const auto& events = *listener->delivered;
        // Has to stop the test on a mismatch, as the loop uses one index for both lists.
        ASSERT_EQ(events.size(), c.meetings.size());
        for (std::size_t i = 0; i < events.size(); ++i) {
            const Expected& want = c.meetings[i];
            EXPECT_EQ(toUtf8(events[i].id), want.id);
            EXPECT_EQ(toUtf8(events[i].subject), want.subject);
            // Back from 100-ns units to whole seconds since 1970, the form utc() gives.
            EXPECT_EQ(events[i].startTime / 10'000'000, utc(want.start));
            EXPECT_EQ(events[i].endTime / 10'000'000, utc(want.end));
            EXPECT_EQ(events[i].timeZoneOffset, want.offset);
            EXPECT_EQ(toUtf8(events[i].onlineLink), want.link);
            EXPECT_EQ(toUtf8(events[i].onlineLinkSource), want.linkSource);
        }
    }

    // The rest of the record, once.
    at("2026-03-10T08:05:00Z");
    provider->requestEvents(0, u"ongoingandnear");
    // The list is tested before its size is asked for, and front() below needs the one meeting to
    // be there.
    ASSERT_TRUE(listener->delivered && listener->delivered->size() == 1);
    EXPECT_EQ(toUtf8(listener->delivered->front().location), "Room 4");
    EXPECT_EQ(toUtf8(listener->delivered->front().senderName), "Alice Example");
    at("2026-03-12T12:50:00Z");
    provider->requestEvents(0, u"ongoingandnear");
    ASSERT_TRUE(listener->delivered && listener->delivered->size() == 1);
    // This organizer has no CN, so the name is the address without its mailto: prefix; the meeting
    // above gave its CN.
    EXPECT_EQ(toUtf8(listener->delivered->front().senderName), "bob@example.com");
}

// The clock moves on through a day's meetings, past where any read before reached: each query of
// the one provider gives what a provider made just then reads, meetings entering and leaving the
// window included.
TEST_F(EdsProvider, AsTimePassesEachQueryGivesWhatAFreshReadGives)
{
    PrivateCalendarStore store;
    store.setDefaultCalendar(icsCalendar(kCalendar));
    ASSERT_TRUE(store.start()) << store.failure();
    auto provider = makeProvider();
    // Turns each meeting into one line of id, subject and times, so that comparing two answers
    // also compares their order. The list must not be null, which both uses assert beforehand.
    auto answer = [](const EventListPtr& events) {
        std::vector<std::string> meetings;
        for (const CalendarEvent& event : *events)
            meetings.push_back(toUtf8(event.id) + " " + toUtf8(event.subject) + " " + std::to_string(event.startTime) +
                               "-" + std::to_string(event.endTime));
        return meetings;
    };
    int withMeetings = 0;
    // Steps of twenty minutes over eight hours, both ends included, make 25 queries.
    for (std::time_t now = utc("2026-03-10T07:40:00Z"); now <= utc("2026-03-10T15:40:00Z"); now += 20 * 60) {
        clock.utc = kFileTimeOf1970 + std::uint64_t(now) * 10'000'000ULL;
        SCOPED_TRACE(now);
        listener->delivered.reset();
        provider->requestEvents(0, u"ongoingandnear");
        ASSERT_TRUE(listener->delivered);
        auto freshListener = std::make_shared<Listener>();
        // Made anew at each step, so it has no earlier read to draw on, and given the same clock,
        // so both providers answer for the same moment.
        EDSEventProvider fresh(clock);
        fresh.setListener(freshListener);
        fresh.requestEvents(0, u"ongoingandnear");
        ASSERT_TRUE(freshListener->delivered);
        EXPECT_EQ(answer(listener->delivered), answer(freshListener->delivered));
        // Two empty answers are equal as well, so the steps that found a meeting are counted to
        // show that the comparison had something to compare. The steps at 07:40 (twenty minutes
        // early) and 08:40 (after the 08:30 end) add nothing.
        withMeetings += listener->delivered->empty() ? 0 : 1;
    }
    EXPECT_EQ(withMeetings, 4); // the single meeting at 8:00 and 8:20, the moved stand-up at 15:00 and 15:20
}

// "multiacc" reads every enabled calendar; without it only the default one.
TEST_F(EdsProvider, DefaultCalendarOrEveryEnabledOne)
{
    PrivateCalendarStore store;
    store.setDefaultCalendar(icsCalendar(kCalendar));
    // At 08:05 this meeting is five minutes away and well inside the window, so when it is missing
    // from an answer the reason is its calendar, not its time.
    store.addCalendar("work", "Work", icsCalendar("BEGIN:VEVENT\nUID:work-1\nDTSTAMP:20260301T000000Z\n"
                                                  "DTSTART:20260310T081000Z\nDTEND:20260310T090000Z\n"
                                                  "SUMMARY:Work call\nLOCATION:Room 9\nEND:VEVENT\n"));
    ASSERT_TRUE(store.start()) << store.failure();
    auto provider = makeProvider();
    EXPECT_EQ(provider->getDatabaseCount(), 3); // with the built-in two
    at("2026-03-10T08:05:00Z");

    // The third row goes back to the first setting: the parameter has to take effect on a running
    // provider in both directions, without leftovers of the wider read.
    const struct {
        const char* multiacc;
        std::vector<std::string> ids;
    } rows[] = {{"false", {"single-1"}}, {"true", {"single-1", "work-1"}}, {"false", {"single-1"}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.multiacc);
        provider->setParameters({{"multiacc", row.multiacc}});
        listener->delivered.reset();
        provider->requestEvents(0, u"ongoingandnear");
        ASSERT_TRUE(listener->delivered);
        std::vector<std::string> ids;
        for (const CalendarEvent& event : *listener->delivered)
            ids.push_back(toUtf8(event.id));
        // The order counts too: the 08:00 meeting comes before the one at 08:10, though they are
        // from different calendars.
        EXPECT_EQ(ids, row.ids);
    }
}

// Another program adds a meeting through the store and then removes it: the provider says so
// each time, and the next query follows.
TEST_F(EdsProvider, MeetingsAddedOrRemovedWhileRunningAreReported)
{
    PrivateCalendarStore store;
    store.setDefaultCalendar(icsCalendar(kCalendar));
    ASSERT_TRUE(store.start()) << store.failure();
    auto provider = makeProvider();
    // The daily series has its last occurrence on this day, but at 13:00, far outside the window,
    // so the first answer is empty.
    at("2026-03-18T10:00:00Z");
    provider->requestEvents(0, u"ongoingandnear");
    ASSERT_TRUE(listener->delivered);
    EXPECT_TRUE(listener->delivered->empty());

    std::string error;
    // Starts five minutes after the clock's time, so the next query has to include it.
    ASSERT_TRUE(store.addEvent("BEGIN:VEVENT\nUID:added-1\nDTSTAMP:20260301T000000Z\nDTSTART:20260318T100500Z\n"
                               "DTEND:20260318T110000Z\nSUMMARY:Added late\nLOCATION:https://teams.microsoft.com/l/x\n"
                               "END:VEVENT\n",
                               error))
        << error;

    // The notice comes in its own time, so the test polls for up to ten seconds. Looking for the
    // id keeps notices about other events from ending the wait.
    EXPECT_TRUE(testsupport::waitUntil([&] { return listener->changed("added-1"); }, std::chrono::seconds(10)));
    provider->requestEvents(0, u"ongoingandnear");
    ASSERT_TRUE(listener->delivered);
    // The answer before was empty, so one meeting here can only come from the query just made.
    ASSERT_EQ(listener->delivered->size(), 1u);
    EXPECT_EQ(toUtf8(listener->delivered->front().subject), "Added late");

    // Cancelled again: reported, and gone from the next query.
    {
        // The block releases the mutex before the wait below, where changed() takes it again;
        // std::mutex cannot be locked twice by one thread.
        std::lock_guard<std::mutex> lock(listener->mutex);
        // The id noted for the addition would end the next wait at once. With the list emptied,
        // the wait depends on a notice that comes after this point.
        listener->changedIds.clear();
    }
    ASSERT_TRUE(store.removeEvent("added-1", error)) << error;
    EXPECT_TRUE(testsupport::waitUntil([&] { return listener->changed("added-1"); }, std::chrono::seconds(10)));
    provider->requestEvents(0, u"ongoingandnear");
    ASSERT_TRUE(listener->delivered);
    EXPECT_TRUE(listener->delivered->empty());
}

// Another program changes the calendar through the store, and the query made at once, without
// waiting for the store's notice of the change, reads it: each row's change at the same moment
// (a query of an unchanged calendar may take what an earlier one read; never after a change).
TEST_F(EdsProvider, EachChangeIsReadByTheQueryRightAfterIt)
{
    PrivateCalendarStore store;
    // Starts empty, so what a query finds was put there by the rows below.
    store.setDefaultCalendar(icsCalendar(""));
    ASSERT_TRUE(store.start()) << store.failure();
    auto provider = makeProvider();
    // The clock stays here for all the rows. Starts at 08:00, 08:05 and 08:10 UTC fall within the
    // fifteen minutes ahead, and one at 14:00 does not.
    at("2026-03-10T07:55:00Z");

    // A daily stand-up at 09:00 in Berlin (08:00 UTC), its occurrence of the 10th changed as the
    // desktop's calendar apps change one occurrence.
    const std::string zone = ";TZID=/freeassociation.sourceforge.net/Europe/Berlin:";
    // Builds the changed occurrence of the 10th. RECURRENCE-ID keeps naming the original 09:00
    // slot while the start and end vary, so each use changes the same occurrence again. `rest` has
    // to end with a line break, as LOCATION follows it directly.
    auto occurrence = [&](const char* start, const char* end, const std::string& rest) {
        return "BEGIN:VEVENT\nUID:standup-1\nDTSTAMP:20260301T000000Z\nRECURRENCE-ID" + zone + "20260310T090000\n" +
               "DTSTART" + zone + start + "\nDTEND" + zone + end + "\n" + rest + "LOCATION:Room 2\nEND:VEVENT\n";
    };
    // The rule has neither count nor end, and the 10th is its second occurrence.
    const std::string series = "BEGIN:VEVENT\nUID:standup-1\nDTSTAMP:20260301T000000Z\nDTSTART" + zone +
                               "20260309T090000\nDTEND" + zone + "20260309T091500\nRRULE:FREQ=DAILY\n"
                               "SUMMARY:Stand-up\nLOCATION:Room 2\nEND:VEVENT\n";
    // Its 08:05 start lies between the stand-up's usual 08:00 and its later 08:10, which fixes the
    // order of the row that expects both.
    const std::string single = "BEGIN:VEVENT\nUID:extra-1\nDTSTAMP:20260301T000000Z\nDTSTART:20260310T080500Z\n"
                               "DTEND:20260310T083000Z\nSUMMARY:Extra\nLOCATION:Room 3\nEND:VEVENT\n";
    // Each row starts from the calendar the rows before it left, so they cannot be reordered or
    // run singly. Removing the series takes its cancelled occurrence along, which is why the plain
    // stand-up is back once the series is added again; the last row then removes just that day.
    const struct {
        const char* name;
        std::function<bool(std::string&)> change;
        std::vector<std::string> subjects; // of the query right after it
    } rows[] = {
        {"series added", [&](std::string& error) { return store.addEvent(series, error); }, {"Stand-up"}},
        {"its subject changed",
         [&](std::string& error) {
             // The times are those of the slot itself, so the answer must hold the changed subject
             // once and not the series' own occurrence beside it.
             return store.modifyOccurrence(occurrence("20260310T090000", "20260310T091500", "SUMMARY:Stand-up (Ann)\n"),
                                           error);
         },
         {"Stand-up (Ann)"}},
        {"moved out",
         [&](std::string& error) {
             // 15:00 in Berlin is 14:00 UTC, outside the window. The empty answer also shows that
             // the series does not fill the slot left behind.
             return store.modifyOccurrence(occurrence("20260310T150000", "20260310T151500", "SUMMARY:Stand-up (Ann)\n"),
                                           error);
         },
         {}},
        {"a single meeting added", [&](std::string& error) { return store.addEvent(single, error); }, {"Extra"}},
        {"moved back in",
         [&](std::string& error) {
             // 09:10 in Berlin is 08:10 UTC: back in the window, and after the extra meeting's
             // 08:05.
             return store.modifyOccurrence(occurrence("20260310T091000", "20260310T092500", "SUMMARY:Stand-up (late)\n"),
                                           error);
         },
         {"Extra", "Stand-up (late)"}},
        {"the single meeting removed", [&](std::string& error) { return store.removeEvent("extra-1", error); },
         {"Stand-up (late)"}},
        {"cancelled",
         [&](std::string& error) {
             // The times are the same as when it was moved back in, so STATUS alone accounts for
             // the empty answer, and the slot at 09:00 stays taken.
             return store.modifyOccurrence(
                 occurrence("20260310T091000", "20260310T092500", "SUMMARY:Stand-up (late)\nSTATUS:CANCELLED\n"), error);
         },
         {}},
        {"the series removed and added again",
         [&](std::string& error) { return store.removeEvent("standup-1", error) && store.addEvent(series, error); },
         {"Stand-up"}},
        {"the occurrence removed",
         [&](std::string& error) { return store.removeOccurrence("standup-1", "20260310T090000", error); }, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Read before the change, so that a query of the unchanged calendar has been made.
        provider->requestEvents(0, u"ongoingandnear");
        std::string error;
        // Stops the whole test when a change fails, since the rows after it build on that change.
        ASSERT_TRUE(row.change(error)) << error;
        // Drops the answer of the query made before the change, so only the one made after it can
        // satisfy the checks.
        listener->delivered.reset();
        provider->requestEvents(0, u"ongoingandnear");
        ASSERT_TRUE(listener->delivered);
        std::vector<std::string> subjects;
        for (const CalendarEvent& event : *listener->delivered)
            subjects.push_back(toUtf8(event.subject));
        EXPECT_EQ(subjects, row.subjects);
    }
}

// A source file the store cannot read and a calendar whose back end does not exist: both are
// named in the log; what can be read still is.
TEST_F(EdsProvider, BrokenCalendarsAreNamedInTheLog)
{
    PrivateCalendarStore store;
    store.setDefaultCalendar(icsCalendar(kCalendar));
    // The first group header lacks its closing bracket, so the file does not parse.
    store.writeSourceFile("broken", "[Data Source\nDisplayName=Broken\nParent=local-stub\n[Calendar]\nBackendName=local\n");
    // This one parses and is enabled; only the back end it names is missing. Its calendar is
    // therefore found and listed, and fails when it is opened.
    store.writeSourceFile("nowhere", "[Data Source]\nDisplayName=Nowhere\nEnabled=true\nParent=local-stub\n\n"
                                     "[Calendar]\nBackendName=no-such-backend\n");
    ASSERT_TRUE(store.start()) << store.failure();
    // Taken after the store has started, so the limit below measures the making of the provider
    // alone.
    const auto started = std::chrono::steady_clock::now();
    auto provider = makeProvider();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15)); // no 30 s waits

    auto& log = testsupport::LogCapture::instance();
    EXPECT_EQ(log.count("did not load the source file " + store.configFolder() + "/evolution/sources/broken.source"), 1);
    // One line sums up all the calendars with the state of each, so the checks below search the
    // same text. The size is asserted first because they index into the result.
    const auto found = log.matching("[EDSEventProvider] Calendars found: ");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].second.find("Nowhere (nowhere) cannot be opened"), std::string::npos) << found[0].second;
    EXPECT_NE(found[0].second.find("(system-calendar) open"), std::string::npos) << found[0].second;
    EXPECT_EQ(provider->getDatabaseCount(), 2) << found[0].second; // the built-in two

    at("2026-03-10T08:05:00Z");
    // The calendar that cannot be opened is enabled too, so this setting takes it in; the default
    // calendar's meeting has to be delivered all the same.
    provider->setParameters({{"multiacc", "true"}});
    provider->requestEvents(0, u"ongoingandnear");
    ASSERT_TRUE(listener->delivered);
    EXPECT_EQ(listener->delivered->size(), 1u);
}

// Without a store on the session bus the service keeps to MAPI, whose Outlook check then finds
// nothing; with one, the store is chosen. A mail-library stand-in always wins.
TEST_F(EdsProvider, TheStoreIsChosenOnlyWhereTheBusOffersIt)
{
    {
        // Lives only in this block, so the address that leads nowhere no longer applies when the
        // store starts below.
        testsupport::ScopedEnv env;
        env.set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/lumaportal-test-bus");
        const auto started = std::chrono::steady_clock::now();
        EXPECT_FALSE(EDSEventProvider::storeOnSessionBus());
        // A bus that is not there has to be noticed quickly, as the choice of a source waits for
        // this answer.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
        const auto choice = calendar_service::chooseCalendarSource(false, &EDSEventProvider::storeOnSessionBus);
        EXPECT_EQ(choice.kind, calendar_service::ProviderType::Mapi);
    }
    // Given no calendar of its own: the store being on the bus is enough for it to be chosen.
    PrivateCalendarStore store;
    ASSERT_TRUE(store.start()) << store.failure();
    EXPECT_TRUE(EDSEventProvider::storeOnSessionBus());
    EXPECT_EQ(calendar_service::chooseCalendarSource(false, &EDSEventProvider::storeOnSessionBus).kind,
              calendar_service::ProviderType::Eds);
    // The store is still running here, so it is the first argument alone that turns the choice to
    // MAPI.
    EXPECT_EQ(calendar_service::chooseCalendarSource(true, &EDSEventProvider::storeOnSessionBus).kind,
              calendar_service::ProviderType::Mapi);
}

} // namespace
