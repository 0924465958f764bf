// Rows to meetings: the time window, cancelled items, links and locations, the start fallback,
// the restriction MAPI is given, recurring series and changed occurrences.

#include "ProviderFixture.h"

#include "BlobFixtures.h"
#include "SeriesBlob.h"

#include <sstream>

using namespace provider_test;
using namespace calendar_service;
using calendar_service::provider::MAPIEventProvider;

namespace {

Json::Value oneStore(const std::vector<Meeting>& meetings)
{
    Json::Value scenario;
    scenario["stores"].append(store("Primary", true, meetings));
    return scenario;
}

Meeting tenToEleven()
{
    Meeting m;
    m.start = "2024-03-05T10:00:00Z";
    m.end = "2024-03-05T11:00:00Z";
    return m;
}

std::vector<std::string> subjects(const EventList& events)
{
    std::vector<std::string> list;
    for (const auto& e : events)
        list.push_back(utf8(e.subject));
    return list;
}

// The journal line of the store's calendar table that starts with `what`.
std::string journalLine(const std::string& what)
{
    std::istringstream lines(SharedMapi::instance().journal());
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(what, 0) == 0)
            return line.substr(what.size());
    }
    return "<none>";
}

} // namespace

TEST_F(ProviderTest, MeetingsGoingOnOrStartingWithinFifteenMinutes)
{
    const struct {
        int hour, minute;
        bool reported;
    } cases[] = {{9, 40, false}, {9, 44, false}, {9, 45, true}, {9, 50, true}, {10, 0, true},
                 {10, 30, true}, {11, 0, true},  {11, 1, false}, {11, 5, false}};
    for (const auto& c : cases) {
        at(2024, 3, 5, c.hour, c.minute);
        const EventList events = query(oneStore({tenToEleven()}));
        EXPECT_EQ(events.size(), c.reported ? 1u : 0u) << c.hour << ":" << c.minute;
    }
}

TEST_F(ProviderTest, RecordCarriesTheItemsTextsTimesAndOffset)
{
    Meeting m = tenToEleven();
    m.tzDescription = "(UTC+05:45) Kathmandu";
    m.skype = "https://teams.microsoft.com/l/meetup-join/19%3ameeting_abc";
    const EventList events = query(oneStore({m}));
    ASSERT_EQ(events.size(), 1u);
    const CalendarEvent& e = events[0];
    EXPECT_EQ(utf8(e.id), "<meeting@example.com>");
    EXPECT_EQ(utf8(e.subject), "Planning");
    EXPECT_EQ(utf8(e.senderName), "Ann Example");
    EXPECT_EQ(utf8(e.location), "Room 4.12");
    EXPECT_EQ(e.startTime, unixTime(2024, 3, 5, 10, 0));
    EXPECT_EQ(e.endTime, unixTime(2024, 3, 5, 11, 0));
    EXPECT_EQ(e.timeZoneOffset, 545);
    EXPECT_EQ(utf8(e.onlineLink), "msteams:l/meetup-join/19%3ameeting_abc"); // the Teams application's form
    EXPECT_EQ(utf8(e.onlineLinkSource), "Teams");
    EXPECT_EQ(e.requestId, 0);
}

TEST_F(ProviderTest, CancelledItemsAreLeftOut)
{
    const struct {
        const char* prefix;
        std::optional<int> flags;
        bool reported;
    } cases[] = {
        {"Canceled: ", 0, false},  {"canceled: ", 0, true}, {"Canceled:", 0, true}, {"", 0x4, false},
        {"", 0x5, false},          {"", 0x1, true},         {"", std::nullopt, true},
    };
    for (const auto& c : cases) {
        Meeting m = tenToEleven();
        m.prefix = c.prefix;
        m.stateFlags = c.flags;
        LogCapture::instance().clear();
        EXPECT_EQ(query(oneStore({m})).size(), c.reported ? 1u : 0u) << "'" << c.prefix << "' flags "
                                                                       << c.flags.value_or(-1);
        EXPECT_EQ(LogCapture::instance().count("[MAPIEventProvider::isCancelledEvent] Cannot found "
                                               "PidLidAppointmentStateFlags."),
                  c.flags ? 0 : 1);
    }
}

TEST_F(ProviderTest, LinksAndLocations)
{
    const std::string teams = "https://teams.microsoft.com/l/meetup-join/19%3ameeting_x";
    const std::string zoom = "https://example.zoom.us/j/123456789";
    const struct {
        const char* what;
        std::optional<std::string> location;
        std::string skype, body;
        bool reported;
        std::string link, source;
    } cases[] = {
        {"location, no link", std::string("Room"), "", "", true, "", ""},
        {"unrecognised meeting-URL text is kept as the link", std::string("Room"), "call me", "", true, "call me", ""},
        {"no location, no link", std::nullopt, "", "no link here", false, "", ""},
        {"empty location, no link", std::string(""), "", "", false, "", ""},
        {"link in the body", std::nullopt, "", "Join: " + teams + " now", true, "msteams:l/meetup-join/19%3ameeting_x",
         "Teams"},
        {"meeting-URL text wins over the body", std::nullopt, zoom, "Join: " + teams, true, zoom, "Zoom"},
    };
    for (const auto& c : cases) {
        Meeting m = tenToEleven();
        m.location = c.location;
        m.skype = c.skype;
        m.body = c.body;
        const EventList events = query(oneStore({m}));
        ASSERT_EQ(events.size(), c.reported ? 1u : 0u) << c.what;
        if (c.reported) {
            EXPECT_EQ(utf8(events[0].onlineLink), c.link) << c.what;
            EXPECT_EQ(utf8(events[0].onlineLinkSource), c.source) << c.what;
        }
    }
}

TEST_F(ProviderTest, StartDateStandsInForTheNamedStart)
{
    Meeting m = tenToEleven();
    m.start = "";
    m.startDate = "2024-03-05T10:00:00Z";
    m.endDate = "2024-03-05T10:45:00Z";
    m.startDateLikeStart = false;
    const EventList events = query(oneStore({m}));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].startTime, unixTime(2024, 3, 5, 10, 0));
    EXPECT_EQ(events[0].endTime, unixTime(2024, 3, 5, 11, 0)) << "the named end still holds";
    EXPECT_EQ(LogCapture::instance().count("[MAPIEventProvider::parseEventTimeInfo] Cannot find pidLidCommonStart "
                                           "property, fall back to PR_START_DATE."),
              1);
}

TEST_F(ProviderTest, MeetingsComeInStartOrder)
{
    Meeting late = tenToEleven();
    late.subject = "late";
    late.start = "2024-03-05T10:04:00Z";
    Meeting early = tenToEleven();
    early.subject = "early";
    early.start = "2024-03-05T09:30:00Z";
    Meeting middle = tenToEleven();
    middle.subject = "middle";
    EXPECT_EQ(subjects(query(oneStore({late, early, middle}))), (std::vector<std::string>{"early", "middle", "late"}));
}

// MAPI is handed the restriction and sort order node by node as they are specified: not
// recurring, and starting within [now, now + 15 min] or going on now, by the named times or the
// standard ones.
TEST_F(ProviderTest, RestrictionAndSortOrderGivenToMapi)
{
    query(oneStore({tenToEleven()}));
    const std::string t1 = std::to_string(calendar_test::fileTime(2024, 3, 5, 9, 50));
    const std::string t2 = std::to_string(calendar_test::fileTime(2024, 3, 5, 10, 5));
    const auto p = [](ULONG t, const char* op, const std::string& value) {
        return "{\"tag\":\"" + hexTag(t) + "\",\"op\":\"" + op + "\",\"value\":" + value + "}";
    };
    const auto both = [&](const std::string& a, const std::string& b) {
        return "{\"and\":[{\"and\":[" + a + "," + b + "]}]}";
    };
    const std::string near = "{\"and\":[{\"or\":[" + both(p(tag::commonStart, "GE", t1), p(tag::commonStart, "LE", t2))
                             + "," + both(p(tag::startDate, "GE", t1), p(tag::startDate, "LE", t2)) + "]}]}";
    const std::string ongoing = "{\"and\":[{\"or\":[" + both(p(tag::commonStart, "LE", t1), p(tag::commonEnd, "GE", t1))
                                + "," + both(p(tag::startDate, "LE", t1), p(tag::endDate, "GE", t1)) + "]}]}";
    const std::string expected = "{\"and\":[{\"or\":[" + near + "," + ongoing + "]},{\"or\":["
                                 + p(tag::recurring, "EQ", "false") + "]}]}";

    std::istringstream lines(SharedMapi::instance().journal());
    std::vector<std::string> restrictions;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Restrict calendar Primary ", 0) == 0)
            restrictions.push_back(line.substr(26));
    }
    ASSERT_EQ(restrictions.size(), 2u);
    EXPECT_EQ(restrictions[0], "flags=2 " + expected);
    EXPECT_EQ(restrictions[1], "flags=2 " + p(tag::recurring, "EQ", "true"));
    EXPECT_EQ(journalLine("SortTable calendar Primary "),
              "flags=2 [{\"tag\":\"" + hexTag(tag::commonStart) + "\",\"order\":\"ascend\"},{\"tag\":\""
                  + hexTag(tag::startDate) + "\",\"order\":\"ascend\"}]");
    EXPECT_EQ(journalLine("GetContentsTable Primary "), "flags=2147483648");
}

TEST_F(ProviderTest, TodaysOccurrenceOfAWeeklySeries)
{
    Meeting series;
    series.subject = "Weekly";
    series.recurring = true;
    series.recurHex = calendar_test::fixtures::kWeekly; // Mon, Thu, Fri 10:00-10:30 from 2007-03-26
    series.start = "2007-03-26T10:00:00Z";              // the first occurrence, as Outlook keeps it
    series.end = "2007-03-26T10:30:00Z";
    series.skype = "https://teams.microsoft.com/l/meetup-join/weekly";
    const struct {
        int month, day, hour, minute;
        bool reported;
    } cases[] = {{3, 29, 9, 50, true}, {3, 29, 10, 20, true}, {3, 29, 9, 40, false},
                 {3, 27, 9, 50, false}, {4, 20, 9, 55, true}, {4, 23, 9, 55, false}};
    for (const auto& c : cases) {
        at(2007, c.month, c.day, c.hour, c.minute);
        const EventList events = query(oneStore({series}));
        ASSERT_EQ(events.size(), c.reported ? 1u : 0u) << c.month << "-" << c.day << " " << c.hour << ":" << c.minute;
        if (c.reported) {
            EXPECT_EQ(events[0].startTime, unixTime(2007, c.month, c.day, 10, 0));
            EXPECT_EQ(events[0].endTime, unixTime(2007, c.month, c.day, 10, 30));
            EXPECT_EQ(utf8(events[0].onlineLinkSource), "Teams");
        }
    }
}

// Today's occurrence was changed (new time, subject, location and a body of its own): it is
// reported with its own texts, and the link in its body wins over the series' meeting URL.
TEST_F(ProviderTest, ChangedOccurrenceBringsItsOwnTextsAndBodyLink)
{
    using namespace calendar_test;
    const std::uint32_t monday = blobMinutes(2024, 3, 4);
    SeriesBlob s;
    s.frequency = 0x200A; // daily
    s.patternType = 0;
    s.patternSpecific = {};
    s.period = 1440;
    s.firstDateTime = monday % 1440;
    s.startDate = monday;
    s.endDate = blobMinutes(2024, 3, 10);
    s.startTimeOffset = 9 * 60;
    s.endTimeOffset = 9 * 60 + 30;
    const std::uint32_t tuesday = blobMinutes(2024, 3, 5);
    s.modified = {tuesday};
    s.deleted = {tuesday};
    ExceptionSpec changed;
    changed.start = tuesday + 10 * 60;
    changed.end = tuesday + 11 * 60;
    changed.original = tuesday + 9 * 60;
    changed.flags = 0x0001 | 0x0010 | 0x0200;
    changed.subject = "Moved";
    changed.location = "Room 9";
    s.exceptions = {changed};

    const std::string zoom = "https://example.zoom.us/j/987654321";
    Json::Value exceptionMessage;
    exceptionMessage["props"][hexTag(tag::commonStart)] = "2024-03-05T10:00:00Z";
    exceptionMessage["props"][hexTag(tag::commonEnd)] = "2024-03-05T11:00:00Z";
    exceptionMessage["props"][hexTag(tag::body)] = "Now on Zoom: " + zoom;
    Json::Value otherMessage = exceptionMessage;
    otherMessage["props"][hexTag(tag::commonStart)] = "2024-03-07T10:00:00Z";
    otherMessage["props"][hexTag(tag::body)] = "https://example.zoom.us/j/111";
    Json::Value attachment;
    attachment["method"] = 5;

    Meeting series;
    series.subject = "Daily";
    series.recurring = true;
    series.recurHex = toHex(s.build());
    series.start = "2024-03-04T09:00:00Z";
    series.end = "2024-03-04T09:30:00Z";
    series.skype = "https://teams.microsoft.com/l/meetup-join/series";
    attachment["message"] = otherMessage;
    series.attachments.push_back(attachment);
    attachment["message"] = exceptionMessage;
    series.attachments.push_back(attachment);

    at(2024, 3, 5, 9, 50);
    EventList events = query(oneStore({series}));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].startTime, unixTime(2024, 3, 5, 10, 0));
    EXPECT_EQ(events[0].endTime, unixTime(2024, 3, 5, 11, 0));
    EXPECT_EQ(utf8(events[0].subject), "Moved");
    EXPECT_EQ(utf8(events[0].location), "Room 9");
    EXPECT_EQ(utf8(events[0].onlineLink), zoom);
    EXPECT_EQ(utf8(events[0].onlineLinkSource), "Zoom");

    // Without a link in the changed occurrence's body, the series' own link stays.
    series.attachments[1]["message"]["props"][hexTag(tag::body)] = "Same call as always";
    events = query(oneStore({series}));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(utf8(events[0].onlineLinkSource), "Teams");

    // A day of the series without an occurrence now: nothing.
    at(2024, 3, 11, 8, 55);
    EXPECT_TRUE(query(oneStore({series})).empty());
}

// A daily series at 08:00 in a zone ten hours east of UTC, read at 07:55 local time: today's
// occurrence starts at 22:00 UTC of the previous day.
TEST_F(ProviderTest, OccurrenceInAZoneEastOfUtc)
{
    using namespace calendar_test;
    const std::uint32_t first = blobMinutes(2024, 3, 1);
    SeriesBlob s;
    s.frequency = 0x200A;
    s.patternType = 0;
    s.patternSpecific = {};
    s.period = 1440;
    s.firstDateTime = first % 1440;
    s.startDate = first;
    s.endDate = blobMinutes(2024, 3, 31);
    s.startTimeOffset = 8 * 60;
    s.endTimeOffset = 8 * 60 + 30;
    Meeting series;
    series.recurring = true;
    series.recurHex = toHex(s.build());
    series.tzDescription = "(UTC+10:00) Brisbane";
    series.start = "2024-02-29T22:00:00Z";
    series.end = "2024-02-29T22:30:00Z";
    m_clock.utc = fileTime(2024, 3, 4, 21, 55);
    m_clock.setLocal(2024, 3, 5, 7, 55);
    const EventList events = query(oneStore({series}));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].startTime, unixTime(2024, 3, 4, 22, 0));
    EXPECT_EQ(events[0].timeZoneOffset, 1000);
}

TEST(TimeZoneOffset, FromTheDescriptionText)
{
    const struct {
        std::u16string description;
        std::int32_t offset;
    } cases[] = {
        {u"(UTC-03:30) Newfoundland", -330},
        {u"(UTC+05:45) Kathmandu", 545},
        {u"(UTC) Coordinated Universal Time", 0},
        {u"(UTC+07:00) Barnaul, Gorno-Altaysk", 700}, // a "-" elsewhere says nothing
        {u"(UTC-5:00) Short", -500},
        {u"(UTC+10:00) Brisbane", 1000},
        {u"(UTC+09:3) Odd", 903},
        {u"Meeting at noon:", 0},        // nothing after ":"
        {u"Time: later", 0},             // no digits beside ":"
        {u"1:30", 0},                    // no room for two hour characters
        {u":30 minutes", 0},             // no room for the hour
        {u"ab:cd", 0},
        {u"x5:30", 0},
        {u"(UTC+05:xx) Broken", 0},
        {u"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MAPIEventProvider::timeZoneOffsetFromDescription(c.description), c.offset) << utf8(c.description);
}
