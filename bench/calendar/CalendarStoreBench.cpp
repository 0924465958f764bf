// diaryfeed over the desktop's calendar store, the real store on a private bus of its own:
//  1. from the start of diaryfeed64 to its first /calendar answer that holds the store's meetings
//     (the client's steps on the way: handshake, /start, /forceRefresh), a fresh store each time;
//  2. one query of the store's provider that reads 500 occurrences (500 meetings going on now):
//     of the same store again (what was read is kept while the store's data stays the same), and
//     after one meeting was changed through the store (read anew): at once, and once the store's
//     notice of the change came (the service queries then);
//  3. both again over a store of 500 daily series, each with today's occurrence changed "this
//     occurrence only" (moved into the window, its own subject and link; a detached instance
//     with a RECURRENCE-ID in the series' zone and no EXDATE, as the desktop's apps write it).
// Usage: calendarstore_bench [repetitions]   (default 5 starts and 20 reads)
// Goals: first answer under 1 s; a query of 500 occurrences under 50 ms (the exit status: 2 when
// either is missed). The query after a change is said beside it.
// Runs each store in a network namespace of its own (unshare -rn): the service's ports are fixed.

#include "CalendarTestSupport.h"
#include "calendar_service/platform/Utf.h"
#include "calendar_service/provider/EDSEventProvider.h"
#include "calendarlink/CalendarLink.h"

#include <json/json.h>
#include <testsupport/LoopbackClient.h>
#include <testsupport/PrivateCalendarStore.h>
#include <testsupport/Process.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using calendar_service::CalendarEvent;
using calendar_service::CalendarEventProvider;
using calendar_service::EventListPtr;

constexpr std::uint64_t kFileTimeOf1970 = 116444736000000000ULL;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::string icsTime(std::time_t seconds)
{
    char text[32];
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// Meeting `i` of those going on at `now`, with a link in its description.
std::string meeting(std::time_t now, int i, const std::string& summary)
{
    return "BEGIN:VEVENT\nUID:bench-" + std::to_string(i) + "\nDTSTAMP:20260101T000000Z\nDTSTART:" + icsTime(now - 600 - i) +
           "\nDTEND:" + icsTime(now + 3000 + i) + "\nSUMMARY:" + summary + "\nLOCATION:Room " + std::to_string(i % 40) +
           "\nDESCRIPTION:Agenda\\nJoin: https://teams.microsoft.com/l/meetup-join/" + std::to_string(i) +
           "\\nThanks\nEND:VEVENT\n";
}

// `count` meetings, each going on at `now`.
std::string meetings(std::time_t now, int count)
{
    std::string events;
    for (int i = 0; i < count; ++i)
        events += meeting(now, i, "Meeting " + std::to_string(i));
    return testsupport::icsCalendar(events);
}

// The wall clock of Berlin (the process's zone, set in main) at `utc`, `daysBack` days earlier.
std::string berlin(std::time_t utc, int daysBack = 0)
{
    std::tm parts{};
    localtime_r(&utc, &parts);
    parts.tm_mday -= daysBack;
    parts.tm_isdst = -1;
    const std::time_t earlier = std::mktime(&parts);
    localtime_r(&earlier, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &parts);
    return text;
}

const char* const kBerlin = ";TZID=/freeassociation.sourceforge.net/Europe/Berlin:";

// The regular start of today's occurrence of the series, three hours ago.
std::time_t slotOf(std::time_t now) { return (now - 3 * 3600) / 60 * 60; }

// Series `i`'s occurrence of today moved to go on at `now`, with its own subject and link.
std::string movedOccurrence(std::time_t now, int i, const std::string& summary)
{
    const std::string uid = "series-" + std::to_string(i);
    return "BEGIN:VEVENT\nUID:" + uid + "\nDTSTAMP:20260101T000000Z\nRECURRENCE-ID" + kBerlin + berlin(slotOf(now)) +
           "\nDTSTART" + kBerlin + berlin(now - 600 - i) + "\nDTEND" + kBerlin + berlin(now + 3000 + i) +
           "\nSUMMARY:" + summary + "\nLOCATION:Room " + std::to_string(i % 40) +
           "\nDESCRIPTION:Join: https://teams.microsoft.com/l/meetup-join/" + uid + "\nEND:VEVENT\n";
}

// `count` daily series in Berlin's zone, started a month ago, each with the occurrence of three
// hours ago moved to go on now.
std::string changedSeries(std::time_t now, int count)
{
    const std::time_t slot = slotOf(now);
    std::string events;
    for (int i = 0; i < count; ++i) {
        events += "BEGIN:VEVENT\nUID:series-" + std::to_string(i) + "\nDTSTAMP:20260101T000000Z\nDTSTART" + kBerlin +
                  berlin(slot, 30) + "\nDTEND" + kBerlin + berlin(slot + 1800, 30) +
                  "\nRRULE:FREQ=DAILY\nSUMMARY:Series " + std::to_string(i) + "\nLOCATION:Room " +
                  std::to_string(i % 40) + "\nEND:VEVENT\n";
        events += movedOccurrence(now, i, "Moved " + std::to_string(i));
    }
    return testsupport::icsCalendar(events);
}

// Every meeting is one of the moved occurrences (or no series is in the store).
bool allMoved(const std::vector<std::string>& subjects, bool series)
{
    for (const std::string& subject : subjects) {
        if (series != (subject.rfind("Moved ", 0) == 0))
            return false;
    }
    return true;
}

Json::Value post(std::uint16_t port, const std::string& target)
{
    const std::string raw = "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\nContent-Type: "
                            "application/x-www-form-urlencoded\r\nContent-Length: 0\r\n\r\n";
    const std::string reply = testsupport::exchange(port, raw, 2000);
    const std::size_t body = reply.find("\r\n\r\n");
    Json::Value json;
    if (body == std::string::npos)
        return json;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream stream(reply.substr(body + 4));
    Json::parseFromStream(builder, stream, &json, &errors);
    return json;
}

std::string handshake(std::uint16_t port)
{
    using namespace calendarlink;
    const Json::Value first = post(port, std::string("/init?stage=syn&secret=") + kDefaultHandshakeSeed);
    if (!first.isMember("secret"))
        return "";
    const std::string answer = handshakeProof(first["secret"].asString(), kClientAckLabel);
    const Json::Value second = post(port, "/init?stage=ack&secret=" + answer);
    if (!second.isMember("secret"))
        return "";
    return handshakeProof(second["secret"].asString(), kApiKeyLabel);
}

// Seconds from the start of diaryfeed64 to its first answer with `expected` meetings (with the
// series: the moved occurrences); -1 on failure.
double firstAnswer(const std::string& program, int expected, bool series)
{
    const std::time_t now = std::time(nullptr);
    testsupport::PrivateCalendarStore store;
    store.setDefaultCalendar(series ? changedSeries(now, expected) : meetings(now, expected));
    if (!store.start()) {
        std::fprintf(stderr, "store: %s\n", store.failure().c_str());
        return -1;
    }
    const auto started = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The ports an earlier run left busy are skipped by the service: the client's walk.
    std::uint16_t port = 0;
    double seconds = -1;
    std::string key;
    while (Clock::now() - started < std::chrono::seconds(20)) {
        if (key.empty()) {
            for (const std::uint16_t candidate : calendarlink::servicePorts) {
                key = handshake(candidate);
                if (!key.empty()) {
                    port = candidate;
                    break;
                }
            }
            if (!key.empty()) {
                post(port, "/start");
                post(port, "/forceRefresh");
            }
        } else if (const Json::Value answer = post(port, "/calendar?clientkey=" + key)["calendars"];
                   answer.size() == Json::ArrayIndex(expected)) {
            std::vector<std::string> subjects;
            for (const Json::Value& meeting : answer)
                subjects.push_back(meeting["subject"].asString());
            if (!allMoved(subjects, series)) {
                std::fprintf(stderr, "the answer holds a series' regular occurrence\n");
                break;
            }
            seconds = std::chrono::duration<double>(Clock::now() - started).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!key.empty())
        post(port, "/quit?clientkey=" + key);
    else
        std::fprintf(stderr, "no handshake on any port\n");
    int status = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (::waitpid(child, &status, WNOHANG) != child) {
        if (Clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (seconds < 0)
        std::fprintf(stderr, "%s\n", testsupport::readFile(store.folder().file("data/Velto/Lumaportal App/calendar.log")).c_str());
    return seconds;
}

class Collect final : public CalendarEventProvider::EventProviderListener {
public:
    void onRequestedEventsReady(int, EventListPtr list) override { events = std::move(list); }
    void onEventAdded(int, std::shared_ptr<const CalendarEvent>) override { ++notices; }
    void onEventChanged(int, std::shared_ptr<const CalendarEvent>) override { ++notices; }
    void onError(int, const std::u16string&) override {}
    EventListPtr events;
    std::atomic<int> notices{0}; // the store's notices of changes, on the provider's thread
};

struct ReadCost {
    double unchanged = -1; // ms, medians
    double changed = -1; // right after the change
    double noticed = -1; // once the store's notice of it came, as the service queries then
};

bool subjectsRight(const Collect& listener, int count, bool series, const std::string& changed = std::string())
{
    if (!listener.events || int(listener.events->size()) != count) {
        std::fprintf(stderr, "read %zu meetings, not %d\n", listener.events ? listener.events->size() : 0, count);
        return false;
    }
    std::vector<std::string> subjects;
    for (const CalendarEvent& event : *listener.events)
        subjects.push_back(calendar_service::toUtf8(event.subject));
    if (!allMoved(subjects, series)) {
        std::fprintf(stderr, "the query read a series' regular occurrence\n");
        return false;
    }
    if (!changed.empty() && std::find(subjects.begin(), subjects.end(), changed) == subjects.end()) {
        std::fprintf(stderr, "the query right after a change did not read \"%s\"\n", changed.c_str());
        return false;
    }
    return true;
}

// Milliseconds of one query that reads `count` occurrences (of as many series with a moved
// occurrence): of the same store again, and right after one of them was changed through the store
// (its subject); medians of `repetitions`.
ReadCost readCost(int count, int repetitions, bool series)
{
    const std::time_t now = std::time(nullptr);
    testsupport::PrivateCalendarStore store;
    store.setDefaultCalendar(series ? changedSeries(now, count) : meetings(now, count));
    if (!store.start()) {
        std::fprintf(stderr, "store: %s\n", store.failure().c_str());
        return {};
    }
    calendar_test::FakeClock clock;
    clock.utc = kFileTimeOf1970 + std::uint64_t(now) * 10'000'000ULL;
    calendar_service::provider::EDSEventProvider provider(clock);
    auto listener = std::make_shared<Collect>();
    provider.setListener(listener);
    provider.requestEvents(0, u"ongoingandnear"); // the first read opens what the store caches
    if (!subjectsRight(*listener, count, series))
        return {};
    auto timed = [&] {
        const auto started = Clock::now();
        provider.requestEvents(0, u"ongoingandnear");
        return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    };
    std::vector<double> unchanged;
    std::vector<double> changed;
    for (int i = 0; i < repetitions; ++i)
        unchanged.push_back(timed());
    if (!subjectsRight(*listener, count, series))
        return {};
    std::vector<double> noticed;
    for (int i = 0; i < 2 * repetitions; ++i) {
        const bool waitForNotice = i % 2 == 1;
        const int which = (i * 7) % count;
        const std::string subject = (series ? "Moved " : "Meeting ") + std::to_string(which) + " (changed " +
                                    std::to_string(i) + ")";
        const int notices = listener->notices.load();
        std::string error;
        const bool made = series ? store.modifyOccurrence(movedOccurrence(now, which, subject), error)
                                 : store.modifyOccurrence(meeting(now, which, subject), error);
        if (!made) {
            std::fprintf(stderr, "change: %s\n", error.c_str());
            return {};
        }
        if (waitForNotice) {
            const auto deadline = Clock::now() + std::chrono::seconds(10);
            while (listener->notices.load() == notices && Clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (listener->notices.load() == notices) {
                std::fprintf(stderr, "no notice of the change within 10 s\n");
                return {};
            }
        }
        (waitForNotice ? noticed : changed).push_back(timed());
        if (!subjectsRight(*listener, count, series, subject))
            return {};
    }
    return {median(unchanged), median(changed), median(noticed)};
}

} // namespace

int main(int argc, char** argv)
{
    // Each store in a network namespace of its own: every start of the service leaves its port
    // busy for a while, and the service has 17.
    const char* part = std::getenv("CALENDARSTORE_BENCH_NS");
    if (!part) {
        int worst = 0;
        for (const char* store : {"meetings", "series"}) {
            const pid_t child = ::fork();
            if (child == 0) {
                ::setenv("CALENDARSTORE_BENCH_NS", store, 1);
                std::vector<char*> arguments{const_cast<char*>("unshare"), const_cast<char*>("-rn"),
                                             const_cast<char*>("sh"), const_cast<char*>("-c"),
                                             const_cast<char*>("ip link set lo up && exec \"$0\" \"$@\"")};
                for (int i = 0; i < argc; ++i)
                    arguments.push_back(argv[i]);
                arguments.push_back(nullptr);
                ::execvp("unshare", arguments.data());
                std::perror("unshare");
                ::_exit(1);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
            if (code == 1)
                return 1;
            worst = std::max(worst, code);
        }
        return worst;
    }
    const bool series = std::string(part) == "series";
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 0;
    const std::string program = testsupport::binaryDir() + "/calendar-service/service/diaryfeed64";
    // The series' zone is the local one, as on the desktop that wrote them.
    ::setenv("TZ", "Europe/Berlin", 1);
    tzset();

    std::vector<double> starts;
    for (int i = 0; i < (repetitions ? repetitions : 5); ++i) {
        const double seconds = firstAnswer(program, series ? 500 : 3, series);
        if (seconds < 0) {
            std::fprintf(stderr, "diaryfeed64 gave no answer with the store's meetings within 20 s\n");
            return 1;
        }
        starts.push_back(seconds);
    }
    const double start = median(starts);
    const ReadCost read = readCost(500, repetitions ? repetitions * 4 : 20, series);
    if (read.unchanged < 0 || read.changed < 0 || read.noticed < 0)
        return 1;
    if (series) {
        std::printf("500 series, each with a changed occurrence now: first answer %.3f s (median of %zu, goal < 1 s)\n",
                    start, starts.size());
        std::printf("  one query %.1f ms; after a change: at once %.1f ms, after its notice %.1f ms (medians, goal < 50 ms)\n",
                    read.unchanged, read.changed, read.noticed);
    } else {
        std::printf("diaryfeed64 start to first answer with the store: %.3f s (median of %zu, goal < 1 s)\n", start,
                    starts.size());
        std::printf("one query reading 500 occurrences: %.1f ms; after a change: at once %.1f ms, after its notice %.1f ms "
                    "(medians, goal < 50 ms)\n",
                    read.unchanged, read.changed, read.noticed);
    }
    std::fflush(stdout);
    return start < 1.0 && read.unchanged < 50.0 ? 0 : 2;
}
