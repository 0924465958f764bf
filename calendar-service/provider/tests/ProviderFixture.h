#pragma once

// Provider tests run the MAPI event provider against the stand-in MAPI library, loaded once per
// test program, with a scenario file per test and a settable clock.

#include "CalendarTestSupport.h"

#include "calendar_service/CalendarEventProvider.h"
#include "calendar_service/mapi/MapiFunctions.h"
#include "calendar_service/platform/Utf.h"
#include "calendar_service/provider/MAPIEventProvider.h"

#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace provider_test {

using calendar_service::mapi::ULONG;

// The tags a standard test store gives its named properties.
namespace tag {
constexpr ULONG location = 0x8001001F;
constexpr ULONG recur = 0x80020102;
constexpr ULONG stateFlags = 0x80030003;
constexpr ULONG recurring = 0x8004000B;
constexpr ULONG tzStruct = 0x80050102;
constexpr ULONG tzDescription = 0x8006001F;
constexpr ULONG tzDefinition = 0x80070102;
constexpr ULONG commonStart = 0x80080040;
constexpr ULONG commonEnd = 0x80090040;
constexpr ULONG skype = 0x800A001F;
constexpr ULONG startDate = 0x00600040;
constexpr ULONG endDate = 0x00610040;
constexpr ULONG subject = 0x0037001F;
constexpr ULONG subjectPrefix = 0x003D001F;
constexpr ULONG sender = 0x0C1A001F;
constexpr ULONG messageId = 0x1035001F;
constexpr ULONG body = 0x1000001F;
} // namespace tag

std::string hexTag(ULONG tag);

// The named-property list of a store: all ten, less those named in `without` ("skype",
// "location", ...).
Json::Value namedProperties(const std::vector<std::string>& without = {});

// A calendar item; the fields left empty are left out of the item.
struct Meeting {
    std::string id = "<meeting@example.com>";
    std::string subject = "Planning";
    std::string sender = "Ann Example";
    std::optional<std::string> location = std::string("Room 4.12");
    std::string start, end;                // ISO UTC times of the named start and end
    std::string startDate, endDate;        // PR_START_DATE, PR_END_DATE
    bool startDateLikeStart = true;        // PR_START_DATE/PR_END_DATE copy start/end unless set
    std::string skype;                     // "SkypeTeamsMeetingUrl"
    std::string body;
    std::string prefix;                    // PR_SUBJECT_PREFIX_W
    std::optional<int> stateFlags = 0;
    bool recurring = false;
    std::string recurHex;                  // recurrence blob
    std::string tzDescription;
    std::vector<Json::Value> attachments;  // {"method":5,"message":{...}}

    Json::Value json() const;
};

Json::Value store(const std::string& name, bool isDefault, const std::vector<Meeting>& meetings,
                  const Json::Value& named = namedProperties(),
                  const std::string& provider = "Microsoft Exchange Message Store");

// Records what the provider reports.
class RecordingListener final : public calendar_service::CalendarEventProvider::EventProviderListener {
public:
    void onRequestedEventsReady(int requestId, calendar_service::EventListPtr events) override
    {
        results.push_back(events);
        requestIds.push_back(requestId);
    }
    void onEventAdded(int, std::shared_ptr<const calendar_service::CalendarEvent>) override {}
    void onEventChanged(int, std::shared_ptr<const calendar_service::CalendarEvent>) override {}
    void onError(int requestId, const std::u16string& message) override
    {
        errors.push_back(message);
        requestIds.push_back(requestId);
    }

    std::vector<calendar_service::EventListPtr> results;
    std::vector<std::u16string> errors;
    std::vector<int> requestIds;
};

// Everything every thread logs while a test runs, as "<level> <message>".
class LogCapture {
public:
    static LogCapture& instance();
    void clear();
    std::vector<std::string> lines();
    int count(const std::string& message);
    void add(const std::string& line);

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// The stand-in MAPI library and its bindings, shared by all tests of the program.
class SharedMapi {
public:
    static SharedMapi& instance();
    calendar_service::mapi::MapiFunctions& functions();
    std::string journal();
    void clearJournal();
    int liveObjects();
    int liveBuffers();

private:
    SharedMapi();
    struct State;
    State* m_state;
};

class ProviderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void writeScenario(const Json::Value& scenario);
    // The clock at this UTC time (local time the same).
    void at(int year, int month, int day, int hour, int minute = 0);
    std::unique_ptr<calendar_service::provider::MAPIEventProvider> makeProvider();
    // One query with a fresh provider; expects one list and no error.
    calendar_service::EventList query(const Json::Value& scenario, const std::u16string& mode = u"ongoingandnear");

    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_env;
    calendar_test::FakeClock m_clock;
    std::shared_ptr<RecordingListener> m_listener = std::make_shared<RecordingListener>();
};

std::string utf8(const std::u16string& text);
// 100-ns units since 1970 of a UTC date and time.
std::int64_t unixTime(int year, int month, int day, int hour, int minute = 0);

} // namespace provider_test
