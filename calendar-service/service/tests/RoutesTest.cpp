// The HTTP interface: which routes ask for the key and where they find it, the replies, the
// meeting records, /setattrs and the form-field reader.

#include "ServiceTestSupport.h"

#include "calendar_service/service/FormFields.h"

using namespace service_test;

namespace {

std::string text(const Json::Value& value)
{
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, value);
}

} // namespace

// The first row holds most of the rules: a repeated name keeps its last value ("3"), empty pieces
// between ampersands vanish, a piece without "=" such as "b" is dropped, and a field is split at
// its first "=", so "c==2" gives "=2". An empty name or an empty value is kept as long as there is
// an "=".
TEST(FormFields, SplitsWithoutDecoding)
{
    const struct {
        std::string body;
        FormFields fields;
    } cases[] = {
        {"a=1&&b&c==2&a=3", {{"a", "3"}, {"c", "=2"}}},
        {"", {}},
        {"&&&", {}},
        {"key=a%20b+c", {{"key", "a%20b+c"}}},
        {"=value&empty=", {{"", "value"}, {"empty", ""}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseFormFields(c.body), c.fields) << c.body;

    EXPECT_TRUE(verifyClientKey({{"clientkey", "k1"}}, "k1"));
    EXPECT_FALSE(verifyClientKey({{"clientkey", "k1"}}, "k2"));
    // "k1" is a prefix of "k10", so a comparison limited to the shorter length would wrongly pass
    // here.
    EXPECT_FALSE(verifyClientKey({{"clientkey", "k1"}}, "k10"));
    EXPECT_FALSE(verifyClientKey({{"clientkey", ""}}, "")) << "an empty key opens nothing";
    // The right value under another field name does not count.
    EXPECT_FALSE(verifyClientKey({{"key", "k1"}}, "k1"));
}

// Every keyed route × where the key is: refused without it, with a wrong one and with the key of an
// earlier handshake (the warning of the route logged, nothing done); served with the key in the
// query or in the body.
TEST(Routes, KeyedRoutesAcceptOnlyTheCurrentKey)
{
    // run() is not called, so no exec() loop is behind these requests. That lets /stop, /quit and
    // /justQuit be served in the middle of the table while the rows after them still need an
    // answer.
    ServiceUnderTest service;
    // The key follows from the seed alone: a key from a handshake under another seed (an earlier
    // run configured otherwise) is one this service never gave.
    const std::string oldKey = keyOfSeed("Earlier-Seed-16c");
    const std::string key = handshake(service.port());
    // handshake() returns "" when a stage is refused. The two assertions stop the test early,
    // because the table below means nothing if the current key is missing or equals the old one.
    ASSERT_FALSE(key.empty());
    ASSERT_NE(oldKey, key);

    // /calendar has no member to look for: until a list is delivered its served reply is an empty
    // object, so that row can only check that no error came back.
    const struct {
        const char* route;
        const char* warning; // logged when refused
        const char* served;  // a member of the reply when served
    } routes[] = {
        {"/calendar", "4 [CalendarServiceApp::getCalendarData] Failed to verify", nullptr},
        {"/dbCount", "4 [CalendarServiceApp::getDatabaseCount] Failed to verify", "dbcount"},
        {"/setattrs", "4 [CalendarServiceApp::setAttributes] Failed to verify", "status"},
        {"/stop", "4 [CalendarServiceApp::stopQueryCalendar] Fail to verify", "status"},
        {"/quit", "4 [CalendarServiceApp::exitApp] Fail to verify", "status"},
        {"/justQuit", "4 [CalendarServiceApp::justQuit] Fail to verify", "status"},
    };
    // Each query starts with its own "?" because it is appended straight to the route. The
    // upper-case row shows that the comparison respects case.
    const struct {
        const char* how;
        std::string query, body;
        bool served;
    } keys[] = {
        {"no key", "", "", false},
        {"wrong key", "?clientkey=" + std::string(64, 'a'), "", false},
        {"key of a handshake under another seed", "?clientkey=" + oldKey, "", false},
        {"upper-case key", "?clientkey=" + [&] { std::string k = key; for (char& c : k) c = static_cast<char>(std::toupper(c)); return k; }(), "", false},
        {"key in the query", "?clientkey=" + key, "", true},
        {"key in the body", "", "clientkey=" + key, true},
    };
    for (const auto& route : routes) {
        for (const auto& k : keys) {
            // Cleared before each request, so the counts of 0 and 1 below belong to this route and
            // this key alone.
            LogLines::instance().clear();
            const Reply reply = post(service.port(), route.route + k.query, k.body);
            // A refusal is also a 200 with a JSON body; a client can tell it apart only by the
            // "status" member.
            EXPECT_NE(reply.head.find("HTTP/1.1 200 OK"), std::string::npos) << route.route;
            EXPECT_NE(reply.head.find("Content-Type: application/json"), std::string::npos) << route.route;
            if (k.served) {
                // The default "" covers replies without a status, such as the empty object from
                // /calendar.
                EXPECT_NE(reply.json.get("status", "").asString(), "error") << route.route << ", " << k.how;
                if (route.served) {
                    EXPECT_TRUE(reply.json.isMember(route.served)) << route.route << ", " << k.how << ": " << reply.body;
                }
                EXPECT_EQ(LogLines::instance().count(route.warning), 0) << route.route << ", " << k.how;
            } else {
                // Compared byte for byte, which also fixes the tab, the spaces around the colon
                // and the final line break of the reply.
                EXPECT_EQ(reply.body, "{\n\t\"status\" : \"error\"\n}\n") << route.route << ", " << k.how;
                EXPECT_EQ(LogLines::instance().count(route.warning), 1) << route.route << ", " << k.how;
            }
        }
    }
}

// None of these routes needs a key, and /forceRefresh goes through even with a clientkey value
// that no handshake gave. Replies are compared as raw text and each request must log its line
// exactly once.
TEST(Routes, OpenRoutesMethodsAndPaths)
{
    ServiceUnderTest service;
    const struct {
        const char* route;
        const char* reply;
        const char* line;
    } open[] = {
        {"/version", "{\n\t\"version\" : \"1.7.1\"\n}\n", "6 [CalendarServiceApp::showVersion] Queried version"},
        {"/start", "{\n\t\"status\" : \"ok\"\n}\n", "6 [CalendarServiceApp::startQueryCalendar] Start calendar query loop"},
        {"/forceRefresh?clientkey=ignored", "{\n\t\"status\" : \"ok\"\n}\n",
         "6 [CalendarServiceApp::forceQueryCalendar] Force calendar query once"},
    };
    for (const auto& o : open) {
        LogLines::instance().clear();
        EXPECT_EQ(post(service.port(), o.route).body, o.reply) << o.route;
        EXPECT_EQ(LogLines::instance().count(o.line), 1) << o.route;
    }
    // A known path with the wrong method gives 405, while an unknown path gives 404, even when it
    // merely extends a known one as "/calendars" does.
    EXPECT_NE(request(service.port(), "GET", "/calendar").head.find("HTTP/1.1 405 Method Not Allowed"), std::string::npos);
    EXPECT_NE(request(service.port(), "PUT", "/version").head.find("HTTP/1.1 405 Method Not Allowed"), std::string::npos);
    EXPECT_NE(post(service.port(), "/calendars").head.find("HTTP/1.1 404 Not Found"), std::string::npos);
}

TEST(Routes, CalendarRepliesWithTheLastDeliveredList)
{
    ServiceUnderTest service;
    const std::string key = handshake(service.port());
    // Before the first delivery the reply is an empty object without "calendars". After an empty
    // list is delivered it is an empty array, so a client can tell "nothing read yet" from "no
    // meetings".
    EXPECT_EQ(post(service.port(), "/calendar?clientkey=" + key).body, "{}\n");
    EXPECT_EQ(LogLines::instance().count("4 [CalendarServiceApp::getCalendarData] No calendar event"), 1);

    // The test calls the callback on the app itself, so no query and no loop are needed to hand
    // over a list.
    service.app->onRequestCalendarDataReady(0, std::make_shared<EventList>());
    EXPECT_EQ(text(post(service.port(), "/calendar?clientkey=" + key).json), "{\"calendars\":[]}");

    auto events = std::make_shared<EventList>();
    CalendarEvent meeting(u"<id-1@example.com>", 0);
    meeting.setTexts(u"Sender", u"Caf\u00e9 \U0001F600", u"Room 1");
    // 2024-03-05 09:00:00 UTC, and a time before 1970 with a fraction of a millisecond.
    meeting.setTimes(17096292000000000LL, -12345678, 530);
    meeting.setOnlineLink(u"msteams:l/meetup-join/x", u"Teams");
    events->push_back(meeting);
    // A meeting with neither texts nor times set still gets every member in the reply, with "" for
    // texts and "0" for times.
    events->emplace_back(u"<id-2>", 0);
    service.app->onRequestCalendarDataReady(0, events);
    LogLines::instance().clear();
    const Reply reply = post(service.port(), "/calendar?clientkey=" + key);
    // Times go out as strings in milliseconds, from units of 100 ns: 17096292000000000 / 10000 =
    // 1709629200000. The end time shows rounding toward zero: -12345678 / 10000 is -1234.57 and
    // becomes -1234, where rounding down would give -1235.
    EXPECT_EQ(text(reply.json),
              "{\"calendars\":[{\"endtimeUTCinMS\":\"-1234\",\"id\":\"<id-1@example.com>\",\"location\":\"Room 1\","
              "\"onlinelink\":\"msteams:l/meetup-join/x\",\"onlinelinksrc\":\"Teams\",\"starttimeUTCinMS\":"
              "\"1709629200000\",\"subject\":\"Caf\\u00e9 \\ud83d\\ude00\"},{\"endtimeUTCinMS\":\"0\",\"id\":\"<id-2>\","
              "\"location\":\"\",\"onlinelink\":\"\",\"onlinelinksrc\":\"\",\"starttimeUTCinMS\":\"0\",\"subject\":\"\"}]}");
    EXPECT_EQ(LogLines::instance().count("4 [CalendarServiceApp::getCalendarData] Queried event num: 2"), 1);
}

TEST(Routes, SetAttributes)
{
    // freq must be from 1 to 2147483647; one more is refused. A leading sign is accepted and text
    // after the digits is ignored, so "+7abc" sets 7. multiacc takes just "true" or "false", in
    // lower case. The two are judged separately: "freq=0&multiacc=true" reports a failure, yet
    // multiacc still reaches the manager. Unknown names are ignored and the status stays "ok".
    const struct {
        const char* query; // clientkey is added
        std::string expected;
        std::int64_t interval; // 0: unchanged
        const char* multiacc;  // what reached the manager, or nullptr
    } cases[] = {
        {"freq=60", R"({"status":"ok"})", 60, nullptr},
        {"freq=0", R"({"freq":"invalid param","status":"failed"})", 0, nullptr},
        {"freq=-5", R"({"freq":"invalid param","status":"failed"})", 0, nullptr},
        {"freq=abc", R"({"freq":"invalid param","status":"failed"})", 0, nullptr},
        {"freq=2147483648", R"({"freq":"invalid param","status":"failed"})", 0, nullptr},
        {"freq=%2060x", R"({"freq":"invalid param","status":"failed"})", 0, nullptr}, // not decoded: "%" is no digit
        {"freq=2147483647", R"({"status":"ok"})", 2147483647, nullptr},
        {"freq=+7abc", R"({"status":"ok"})", 7, nullptr},
        {"multiacc=true", R"({"status":"ok"})", 0, "true"},
        {"multiacc=false", R"({"status":"ok"})", 0, "false"},
        {"multiacc=True", R"({"multiacc":"invalid param","status":"failed"})", 0, nullptr},
        {"multiacc=1", R"({"multiacc":"invalid param","status":"failed"})", 0, nullptr},
        {"freq=0&multiacc=true", R"({"freq":"invalid param","status":"failed"})", 0, "true"},
        {"freq=abc&multiacc=yes", R"({"freq":"invalid param","multiacc":"invalid param","status":"failed"})", 0, nullptr},
        {"other=1", R"({"status":"ok"})", 0, nullptr},
    };
    for (const auto& c : cases) {
        // A new service for each row, so the log and the manager's recorded parameters start empty
        // and a row can't see what an earlier one set.
        ServiceUnderTest service;
        const std::string key = handshake(service.port());
        const Reply reply = post(service.port(), std::string("/setattrs?") + c.query + "&clientkey=" + key);
        EXPECT_EQ(text(reply.json), c.expected) << c.query;
        const bool changed = c.interval != 0;
        // For rows with interval 0 the line searched for ends in "to 0", and it must not occur.
        EXPECT_EQ(LogLines::instance().count("6 [CalendarServiceApp::setQueryFrequency] Update frequency to "
                                             + std::to_string(c.interval)),
                  changed ? 1 : 0)
            << c.query;
        // setParameters() appends under the same mutex, so the vector is read under it too.
        std::lock_guard<std::mutex> lock(service.manager->mutex);
        if (c.multiacc) {
            // An assertion that ends the test, because the next line reads element 0.
            ASSERT_EQ(service.manager->parameters.size(), 1u) << c.query;
            EXPECT_EQ(service.manager->parameters[0], (std::map<std::string, std::string>{{"multiacc", c.multiacc}}));
        } else {
            EXPECT_TRUE(service.manager->parameters.empty()) << c.query;
        }
    }
}

// The body is looked at first: when only the query's key is valid, the query's fields are the
// attributes and the body's are not applied.
TEST(Routes, SetAttributesTakesTheFieldsThatCarriedTheKey)
{
    ServiceUnderTest service;
    const std::string key = handshake(service.port());
    // The query carries the key but no attribute, so nothing is set and the answer is still "ok";
    // the 60 in the body must leave no trace in the log.
    EXPECT_EQ(text(post(service.port(), "/setattrs?clientkey=" + key, "freq=60").json), R"({"status":"ok"})");
    EXPECT_EQ(LogLines::instance().count("6 [CalendarServiceApp::setQueryFrequency] Update frequency to 60"), 0);

    // Now the body has the valid key. Had the query's freq=0 been read, the reply would be
    // "failed" with an invalid freq, so "ok" and the logged 45 together show which fields were
    // used.
    EXPECT_EQ(text(post(service.port(), "/setattrs?freq=0&clientkey=wrong", "freq=45&clientkey=" + key).json),
              R"({"status":"ok"})");
    EXPECT_EQ(LogLines::instance().count("6 [CalendarServiceApp::setQueryFrequency] Update frequency to 45"), 1);
}

TEST(Routes, DatabaseCount)
{
    ServiceUnderTest service;
    // Set before the request and different from the stub's default of 2, so the 3 in the reply
    // must have come from the manager. The reply gives the count as a string.
    service.manager->databaseCount = 3;
    const std::string key = handshake(service.port());
    EXPECT_EQ(text(post(service.port(), "/dbCount?clientkey=" + key).json), R"({"dbcount":"3","status":"ok"})");
    EXPECT_EQ(LogLines::instance().count("6 [CalendarServiceApp::getDatabaseCount] Database count: 3"), 1);
}
