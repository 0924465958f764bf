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

constexpr std::uint64_t kFileTimeOf1970 = 116444736000000000ULL;

// The service as diaryfeed builds it, with the calendar source chosen from the session bus and
// the clock the test sets.
struct StoreService {
    calendar_test::FakeClock clock;
    platform::Registry registry; // no Outlook
    std::unique_ptr<CalendarServiceApp> app;
    std::thread loop;
    std::string key;

    explicit StoreService(std::time_t now)
    {
        clock.utc = kFileTimeOf1970 + std::uint64_t(now) * 10'000'000ULL;
        LogLines::instance().clear();
        const CalendarSourceChoice source =
            chooseCalendarSource(false, &provider::EDSEventProvider::storeOnSessionBus);
        CalendarServiceApp::Settings settings;
        settings.ports = {0};
        settings.providerKind = source.kind;
        settings.makeManager = [this, kind = source.kind]() -> std::shared_ptr<CalendarServiceManager> {
            return CalendarServiceManager::create(
                registry,
                [this](ProviderType made) -> std::unique_ptr<CalendarEventProvider> {
                    if (made != ProviderType::Eds)
                        return nullptr;
                    return std::make_unique<provider::EDSEventProvider>(clock);
                },
                kind);
        };
        app = std::make_unique<CalendarServiceApp>(std::move(settings));
        loop = std::thread([this] { app->exec(); });
        key = handshake(app->port());
    }
    ~StoreService()
    {
        post(app->port(), "/quit?clientkey=" + key);
        loop.join();
    }
    Reply calendar() { return post(app->port(), "/calendar?clientkey=" + key); }
};

const char* const kNow = "20260318T100000Z";

std::time_t march18At10() { return 1773828000; } // 2026-03-18 10:00:00 UTC

TEST(StoreService, AChangeInTheStoreReachesCalendarWithinTenSeconds)
{
    testsupport::ScopedEnv env;
    env.set("TZ", "Europe/Berlin");
    tzset();
    PrivateCalendarStore store;
    store.setDefaultCalendar(testsupport::icsCalendar(
        std::string("BEGIN:VEVENT\nUID:early-1\nDTSTAMP:20260301T000000Z\nDTSTART:") + kNow +
        "\nDTEND:20260318T103000Z\nSUMMARY:Early\nLOCATION:Room 1\nEND:VEVENT\n"));
    ASSERT_TRUE(store.start()) << store.failure();
    StoreService service(march18At10());
    ASSERT_FALSE(service.key.empty());
    EXPECT_EQ(LogLines::instance().count(
                  "6 [CalendarService] Linux Calendar Manager: Found the calendar store on the session bus. Initialize "
                  "EDS provider."),
              1);
    EXPECT_EQ(post(service.app->port(), "/dbCount?clientkey=" + service.key).json["dbcount"].asString(), "2");

    post(service.app->port(), "/start");
    post(service.app->port(), "/forceRefresh");
    ASSERT_TRUE(eventually([&] { return service.calendar().json["calendars"].size() == 1; }));
    const Json::Value early = service.calendar().json["calendars"][0];
    EXPECT_EQ(early["subject"].asString(), "Early");
    EXPECT_EQ(early["starttimeUTCinMS"].asString(), "1773828000000");

    std::string error;
    ASSERT_TRUE(store.addEvent("BEGIN:VEVENT\nUID:added-1\nDTSTAMP:20260301T000000Z\nDTSTART:20260318T101000Z\n"
                               "DTEND:20260318T110000Z\nSUMMARY:Added late\n"
                               "LOCATION:https://teams.microsoft.com/l/meetup-join/late\nEND:VEVENT\n",
                               error))
        << error;
    // Without /forceRefresh, and the query interval is 300 s.
    ASSERT_TRUE(eventually([&] { return service.calendar().json["calendars"].size() == 2; }, 10000));
    const Json::Value added = service.calendar().json["calendars"][1];
    EXPECT_EQ(added["subject"].asString(), "Added late");
    EXPECT_EQ(added["onlinelink"].asString(), "msteams:l/meetup-join/late");
    EXPECT_EQ(added["onlinelinksrc"].asString(), "Teams");
    EXPECT_EQ(added["endtimeUTCinMS"].asString(), "1773831600000");
}

// No store on the session bus: the answers of a machine without Outlook.
TEST(StoreService, WithoutAStoreTheAnswersOfAMachineWithoutOutlook)
{
    testsupport::ScopedEnv env;
    env.set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/lumaportal-test-bus");
    StoreService service(march18At10());
    post(service.app->port(), "/start");
    post(service.app->port(), "/forceRefresh");
    ASSERT_TRUE(LogLines::instance().waitFor("6 [CalendarServiceApp::refreshCalendarEvent] Query mapi"));
    EXPECT_EQ(LogLines::instance().count("4 [CalendarService] Outlook is not installed."), 1);
    EXPECT_EQ(service.calendar().body, "{}\n");
    EXPECT_EQ(post(service.app->port(), "/dbCount?clientkey=" + service.key).json["dbcount"].asString(), "0");
}

} // namespace
