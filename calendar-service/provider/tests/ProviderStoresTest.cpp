// The session and the message stores: multi-account reading, the database count, empty and failing
// stores, tags carried from store to store, and the halt after a failed query.

#include "ProviderFixture.h"

#include <sstream>

using namespace provider_test;
using namespace calendar_service;

namespace {

Meeting meeting(const std::string& subject)
{
    Meeting m;
    m.subject = subject;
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

Json::Value scenarioOf(std::vector<Json::Value> stores)
{
    Json::Value scenario;
    scenario["stores"] = Json::Value(Json::arrayValue);
    for (auto& s : stores)
        scenario["stores"].append(s);
    return scenario;
}

int journalCount(const std::string& prefix)
{
    std::istringstream lines(SharedMapi::instance().journal());
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        count += line.rfind(prefix, 0) == 0;
    return count;
}

} // namespace

TEST_F(ProviderTest, MultiAccountOnlyWithExactlyTrue)
{
    writeScenario(scenarioOf({store("Primary", true, {meeting("mine")}), store("Shared", false, {meeting("theirs")})}));
    auto provider = makeProvider();
    const struct {
        std::optional<std::string> value;
        std::vector<std::string> expected;
    } steps[] = {
        {std::string("true"), {"mine", "theirs"}},
        {std::nullopt, {"mine", "theirs"}}, // a map without the key changes nothing
        {std::string("True"), {"mine"}},
        {std::string("true"), {"mine", "theirs"}},
        {std::string("1"), {"mine"}},
        {std::string("false"), {"mine"}},
    };
    for (const auto& step : steps) {
        std::map<std::string, std::string> parameters = {{"other", "x"}};
        if (step.value)
            parameters["multiacc"] = *step.value;
        provider->setParameters(parameters);
        m_listener->results.clear();
        SharedMapi::instance().clearJournal();
        provider->requestEvents(3, u"ongoingandnear");
        ASSERT_EQ(m_listener->results.size(), 1u);
        EXPECT_EQ(subjects(*m_listener->results[0]), step.expected) << step.value.value_or("(none)");
        // Stores are opened without a dialog; every store of the table also for writing.
        EXPECT_EQ(journalCount(step.expected.size() == 2 ? "OpenMsgStore Primary flags=129" : "OpenMsgStore Primary flags=128"), 1);
    }
    EXPECT_EQ(m_listener->requestIds.back(), 3);
}

TEST_F(ProviderTest, DatabaseCountRestrictedOrFallingBack)
{
    const auto exchange = [](const std::string& name) { return store(name, false, {}); };
    const auto local = [](const std::string& name) { return store(name, false, {}, namedProperties(), "Personal Folders"); };
    const struct {
        const char* what;
        Json::Value scenario;
        int count;
        const char* line;
    } cases[] = {
        {"two of three are Exchange stores", scenarioOf({exchange("A"), local("B"), exchange("C")}), 2,
         "[MAPIEventProvider::initLocalAccountDatabasesCount] Precised DB count. Use DB row count: 2"},
        {"no Exchange store", scenarioOf({local("B")}), 0,
         "[MAPIEventProvider::initLocalAccountDatabasesCount] Precised DB count. Use DB row count: 0"},
        {"the restricted query fails: all stores",
         [&] {
             Json::Value s = scenarioOf({exchange("A"), local("B"), exchange("C")});
             s["restrictedStoresQuery"] = "fail";
             return s;
         }(),
         3, "[MAPIEventProvider::initLocalAccountDatabasesCount] Fail to query precised DB count. Use DB row count: 3"},
        {"no stores table",
         [&] {
             Json::Value s = scenarioOf({exchange("A")});
             s["storesTable"] = "fail";
             return s;
         }(),
         0, nullptr},
        {"no log-on",
         [&] {
             Json::Value s = scenarioOf({exchange("A")});
             s["logon"] = "fail";
             return s;
         }(),
         0, nullptr},
    };
    for (const auto& c : cases) {
        writeScenario(c.scenario);
        LogCapture::instance().clear();
        SharedMapi::instance().clearJournal();
        auto provider = makeProvider();
        EXPECT_EQ(provider->getDatabaseCount(), c.count) << c.what;
        if (c.line) {
            EXPECT_EQ(LogCapture::instance().count(c.line), 1) << c.what;
        }
        // The count is taken in a session of its own, logged off again at once; without a
        // session MAPI stays initialised for the next query, and is left when the provider goes.
        const bool loggedOn = c.scenario.get("logon", "").asString() != "fail";
        EXPECT_EQ(journalCount("MAPIInitialize"), 1) << c.what;
        EXPECT_EQ(journalCount("MAPIUninitialize"), loggedOn ? 1 : 0) << c.what;
        provider.reset();
        EXPECT_EQ(journalCount("MAPIUninitialize"), 1) << c.what;
    }
}

TEST_F(ProviderTest, EachRequestIsASessionOfItsOwn)
{
    writeScenario(scenarioOf({store("Primary", true, {meeting("a")})}));
    auto provider = makeProvider();
    SharedMapi::instance().clearJournal();
    provider->requestEvents(0, u"ongoingandnear");
    provider->requestEvents(0, u"ongoingandnear");
    EXPECT_EQ(journalCount("MAPIInitialize version=0 flags=9"), 2);
    EXPECT_EQ(journalCount("MAPILogonEx window=0 profile=none password=none flags=0x200062"), 2);
    EXPECT_EQ(journalCount("Logoff 0 0 0"), 2);
    EXPECT_EQ(journalCount("MAPIUninitialize"), 2);
    EXPECT_EQ(journalCount("GetReceiveFolder IPM.Note flags=0"), 2);
    EXPECT_EQ(journalCount("OpenEntry Primary calendar flags=16"), 2);
    EXPECT_EQ(m_listener->results.size(), 2u);
}

TEST_F(ProviderTest, EmptyCalendarIsASuccessWithNoMeetings)
{
    EXPECT_TRUE(query(scenarioOf({store("Primary", true, {})})).empty());

    EXPECT_EQ(LogCapture::instance().count("[MAPIEventProvider::queryCalendarInfo] IMAPITable->QueryRows() Empty "
                                           "database, ignored."),
              1);
}

TEST_F(ProviderTest, CalendarFolderFromTheRootWhenTheInboxLacksIt)
{
    Json::Value onRoot = store("Primary", true, {meeting("root")});
    onRoot["appointmentFolderOn"] = "root";
    EXPECT_EQ(subjects(query(scenarioOf({onRoot}))), std::vector<std::string>{"root"});
}

TEST_F(ProviderTest, MultiAccountReadsTheStoresThatWork)
{
    Json::Value failing = store("Broken", false, {meeting("lost")});
    failing["queryRows"] = "fail";
    Json::Value closed = store("Closed", false, {meeting("closed")});
    closed["open"] = "fail";
    Json::Value noCalendar = store("NoCalendar", false, {meeting("none")});
    noCalendar["calendar"] = false;
    writeScenario(scenarioOf({store("First", true, {meeting("one")}), failing, closed, noCalendar,
                              store("Last", false, {meeting("two")})}));
    auto provider = makeProvider();
    provider->setParameters({{"multiacc", "true"}});
    provider->requestEvents(0, u"ongoingandnear");
    ASSERT_EQ(m_listener->results.size(), 1u);
    EXPECT_EQ(subjects(*m_listener->results[0]), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(LogCapture::instance().count("[MAPIEventProvider::queryMultiCalendar] Unable to query calendar from one "
                                           "database."),
              2);
    EXPECT_EQ(LogCapture::instance().count("[MAPIEventProvider::queryCalendarInfo] IMAPITable->QueryRows() failed."), 1);
    EXPECT_EQ(LogCapture::instance().count("[MAPIEventProvider::queryCalendarInfo] Cannot open MAPI calendar folder."), 1);
    EXPECT_EQ(LogCapture::instance().count("[mapi::OpenAllMessageStores] DB is null."), 1);
    EXPECT_TRUE(m_listener->errors.empty());
}

TEST_F(ProviderTest, OneMeetingInTwoStoresIsReportedTwice)
{
    writeScenario(scenarioOf({store("Mine", true, {meeting("same")}), store("Delegate", false, {meeting("same")})}));
    auto provider = makeProvider();
    provider->setParameters({{"multiacc", "true"}});
    provider->requestEvents(0, u"ongoingandnear");
    ASSERT_EQ(m_listener->results.size(), 1u);
    EXPECT_EQ(subjects(*m_listener->results[0]), (std::vector<std::string>{"same", "same"}));
}

// The tags found in one store stay for the next: a store whose names lack one uses the earlier
// store's tag; a first store lacking one cannot be read.
TEST_F(ProviderTest, NamedTagsCarryFromStoreToStore)
{
    Meeting there = meeting("second");
    there.location = "Room of the second store";
    writeScenario(scenarioOf({store("First", true, {meeting("first")}),
                              store("Second", false, {there}, namedProperties({"location"}))}));
    auto provider = makeProvider();
    provider->setParameters({{"multiacc", "true"}});
    provider->requestEvents(0, u"ongoingandnear");
    ASSERT_EQ(m_listener->results.size(), 1u);
    ASSERT_EQ(m_listener->results[0]->size(), 2u);
    EXPECT_EQ(utf8((*m_listener->results[0])[1].location), "Room of the second store");

    m_listener->results.clear();
    writeScenario(scenarioOf({store("Lacking", true, {meeting("x")}, namedProperties({"commonEnd"}))}));
    auto fresh = makeProvider();
    fresh->requestEvents(0, u"ongoingandnear");
    EXPECT_EQ(LogCapture::instance().count("[MAPIEventProvider::queryCalendarInfo] Unable to generate MAPI property "
                                           "tables."),
              1);
    EXPECT_EQ(m_listener->errors.size(), 1u) << "single-account: a store that cannot be read halts";
}

// A store where no add-in ever set "SkypeTeamsMeetingUrl" is read like any other: its items have
// no such text, and their links come from the body.
TEST_F(ProviderTest, StoreWithoutMeetingUrlPropertyIsRead)
{
    Meeting m = meeting("plain");
    m.location.reset();
    m.body = "Join https://teams.microsoft.com/l/meetup-join/plain today";
    Json::Value scenario = scenarioOf({store("Primary", true, {m}, namedProperties({"skype"}))});
    const EventList events = query(scenario);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(utf8(events[0].onlineLink), "msteams:l/meetup-join/plain");
    EXPECT_EQ(utf8(events[0].onlineLinkSource), "Teams");
}

TEST_F(ProviderTest, AFailedQueryHaltsForTheRestOfTheRun)
{
    const struct {
        const char* what;
        const char* key;
        const char* line;
    } cases[] = {
        {"log-on refused", "logon", "[MAPIEventProvider::queryCalendarInfo] Cannot Logon to MAPI Service."},
        {"initialisation refused", "initialize", "[MAPIEventProvider::connectToMAPI] MAPI Service init failed."},
    };
    for (const auto& c : cases) {
        Json::Value scenario = scenarioOf({store("Primary", true, {meeting("a")})});
        scenario[c.key] = "fail";
        writeScenario(scenario);
        auto provider = makeProvider();
        m_listener->errors.clear();
        m_listener->results.clear();
        m_listener->requestIds.clear();
        LogCapture::instance().clear();
        provider->requestEvents(5, u"ongoingandnear");
        EXPECT_EQ(LogCapture::instance().count(c.line), 1) << c.what;

        // Even once the store works again, nothing more is asked of MAPI.
        writeScenario(scenarioOf({store("Primary", true, {meeting("a")})}));
        SharedMapi::instance().clearJournal();
        provider->requestEvents(6, u"ongoingandnear");
        provider->requestEvents(7, u"ongoingandnear");
        EXPECT_EQ(m_listener->errors, std::vector<std::u16string>{u"MAPIEventProvider::requestEvents() failed"}) << c.what;
        EXPECT_EQ(m_listener->requestIds, std::vector<int>{5}) << c.what;
        EXPECT_TRUE(m_listener->results.empty()) << c.what;
        EXPECT_EQ(SharedMapi::instance().journal(), "") << c.what;
        EXPECT_EQ(LogCapture::instance().count("[MAPIEventProvider::requestEvents] Force to halt MAPI"), 2) << c.what;
        EXPECT_EQ(provider->getDatabaseCount(), 0) << c.what;
    }
}

TEST_F(ProviderTest, WithoutAListenerTheResultStaysBehind)
{
    writeScenario(scenarioOf({store("Primary", true, {meeting("a")})}));
    auto provider = makeProvider();
    m_listener.reset();
    provider->requestEvents(0, u"ongoingandnear"); // nobody to tell; nothing breaks
    EXPECT_EQ(LogCapture::instance().count("[MAPIEventProvider::notifyRequestEventsReady]"), 1);
}
