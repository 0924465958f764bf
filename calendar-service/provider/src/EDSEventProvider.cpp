// The calendar store's event provider: its loop thread, one query from request to hand-over, and
// the store's changes passed on.

#include "calendar_service/provider/EDSEventProvider.h"

#include "calendar_service/Clock.h"
#include "calendar_service/platform/Utf.h"
#include "eds/EdsCalendars.h"
#include "eds/GLibLoopThread.h"

#include <gio/gio.h>
#include <lol/lol.h>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace calendar_service::provider {

namespace {

constexpr std::uint64_t kFileTimeOf1970 = 116444736000000000ULL;
constexpr std::int64_t kUnitsPerSecond = 10'000'000;
constexpr std::int64_t kWindow = 900 * kUnitsPerSecond;
// The store is asked for single events two days either side of the window: a back end that
// misreads an event's zone (up to a day off) still hands them over, and the window is then cut
// from correct times. Series are expanded here, over the window itself.
constexpr std::time_t kReadMargin = 2 * 24 * 3600;
// A store that does not answer in this time is not waited for any longer.
constexpr std::chrono::seconds kStoreLimit{15};

const char* const kRegistryBusName = "org.gnome.evolution.dataserver.Sources5";

// Ongoing at w0 or starting within [w0, w1]: the window of the MAPI provider.
bool inWindow(const CalendarEvent& event, std::int64_t w0, std::int64_t w1)
{
    const bool ongoing = event.startTime <= w0 && event.endTime >= w0;
    const bool near = w0 <= event.startTime && event.startTime <= w1;
    return ongoing || near;
}

bool nameListed(GDBusConnection* bus, const char* method, const char* name)
{
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", method, nullptr, G_VARIANT_TYPE("(as)"),
                                                  G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    if (!reply)
        return false;
    bool found = false;
    GVariantIter* names = nullptr;
    g_variant_get(reply, "(as)", &names);
    const gchar* listed = nullptr;
    while (!found && g_variant_iter_next(names, "&s", &listed))
        found = g_strcmp0(listed, name) == 0;
    g_variant_iter_free(names);
    g_variant_unref(reply);
    return found;
}

} // namespace

bool EDSEventProvider::storeOnSessionBus()
{
    // Only a bus that exists is asked: the library's own lookup would launch one as a last resort.
    std::string address;
    if (const char* named = std::getenv("DBUS_SESSION_BUS_ADDRESS"); named && *named) {
        address = named;
    } else if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::string socket = std::string(runtime) + "/bus";
        if (::access(socket.c_str(), F_OK) == 0)
            address = "unix:path=" + socket;
    }
    if (address.empty())
        return false;
    // A connection of its own, closed at once: nothing of it stays with the process.
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
        address.c_str(), static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                   G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    if (!bus)
        return false;
    const bool found = nameListed(bus, "ListNames", kRegistryBusName) ||
                       nameListed(bus, "ListActivatableNames", kRegistryBusName);
    g_dbus_connection_close_sync(bus, nullptr, nullptr);
    g_object_unref(bus);
    return found;
}

EDSEventProvider::EDSEventProvider(const Clock& clock) : m_clock(clock), m_loop(std::make_unique<eds::GLibLoopThread>())
{
    auto calendars = std::make_shared<eds::EdsCalendars>(
        [this](const std::string& uid, eds::EdsCalendars::Change change) {
            notifyChange(uid, change == eds::EdsCalendars::Change::Added);
        });
    auto count = std::make_shared<int>(0);
    const bool answered = m_loop->run(
        [calendars, count] {
            // The store's connection outlives the bus quietly: the service goes on without it.
            if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
                g_dbus_connection_set_exit_on_close(bus, FALSE);
                g_object_unref(bus);
            }
            std::string error;
            if (!calendars->connect(error)) {
                LOL_WARNING << "[EDSEventProvider] The calendar store cannot be reached: " << error;
                return;
            }
            calendars->sync();
            *count = calendars->openCount();
        },
        kStoreLimit);
    if (!answered)
        LOL_WARNING << "[EDSEventProvider] The calendar store did not answer within " << kStoreLimit.count() << " s";
    else
        m_databaseCount.store(*count);
    m_calendars = std::move(calendars);
}

EDSEventProvider::~EDSEventProvider()
{
    {
        std::lock_guard<std::mutex> lock(m_listenerMutex);
        m_listener.reset();
    }
    // The store's objects end on their own thread; the loop then ends with the thread.
    m_loop->post([calendars = std::move(m_calendars)]() mutable { calendars.reset(); });
    m_loop.reset();
}

void EDSEventProvider::setListener(std::shared_ptr<EventProviderListener> listener)
{
    std::lock_guard<std::mutex> lock(m_listenerMutex);
    m_listener = listener;
}

void EDSEventProvider::setParameters(const std::map<std::string, std::string>& parameters)
{
    const auto found = parameters.find("multiacc");
    if (found == parameters.end())
        return;
    LOL_INFO << "[EDSEventProvider::setParameters] Set Multi Account Parameter: " << found->second;
    m_multiAccount.exchange(found->second == "true");
}

int EDSEventProvider::getDatabaseCount() { return m_databaseCount.load(); }

// On the loop thread.
void EDSEventProvider::notifyChange(const std::string& uid, bool added)
{
    std::shared_ptr<EventProviderListener> listener;
    {
        std::lock_guard<std::mutex> lock(m_listenerMutex);
        listener = m_listener.lock();
    }
    if (!listener)
        return;
    auto event = std::make_shared<CalendarEvent>(fromUtf8(uid), 0);
    if (added)
        listener->onEventAdded(0, std::move(event));
    else
        listener->onEventChanged(0, std::move(event));
}

void EDSEventProvider::requestEvents(int requestId, const std::u16string&)
{
    std::lock_guard<std::mutex> lock(m_queryMutex);
    const std::int64_t w0 = static_cast<std::int64_t>(m_clock.utcNow() - kFileTimeOf1970);
    const std::int64_t w1 = w0 + kWindow;
    const std::time_t now = static_cast<std::time_t>(w0 / kUnitsPerSecond);
    const bool allCalendars = m_multiAccount.load();

    struct Result {
        std::vector<eds::Occurrence> occurrences;
        int readable = 0;
    };
    auto result = std::make_shared<Result>();
    const bool answered = m_loop->run(
        [calendars = m_calendars, result, allCalendars, now, links = &m_linkSearch] {
            calendars->sync();
            result->readable = calendars->openCount();
            // A second more either side: what ends at w0 or starts at w1 still belongs.
            result->occurrences = calendars->read(allCalendars, now - 1, now + kWindow / kUnitsPerSecond + 1,
                                                  kReadMargin, *links);
        },
        kStoreLimit);
    if (!answered) {
        LOL_WARNING << "[EDSEventProvider::requestEvents] The calendar store did not answer within "
                    << kStoreLimit.count() << " s; the last list stays";
        return;
    }
    m_databaseCount.store(result->readable);
    if (result->readable == 0 && !m_delivered) {
        LOL_INFO << "[EDSEventProvider::requestEvents] No calendar to read";
        return;
    }

    // The MAPI provider's order: single meetings by start, then the occurrences of series.
    auto events = std::make_shared<EventList>();
    for (const bool recurring : {false, true}) {
        std::vector<const eds::Occurrence*> part;
        for (const eds::Occurrence& occurrence : result->occurrences) {
            if (occurrence.recurring == recurring && inWindow(occurrence.event, w0, w1))
                part.push_back(&occurrence);
        }
        std::stable_sort(part.begin(), part.end(), [](const eds::Occurrence* a, const eds::Occurrence* b) {
            return a->event.startTime < b->event.startTime;
        });
        for (const eds::Occurrence* occurrence : part)
            events->push_back(occurrence->event);
    }
    LOL_INFO << "[EDSEventProvider::requestEvents] Total queried event: " << events->size() << " of "
             << result->occurrences.size() << " occurrences read";
    std::shared_ptr<EventProviderListener> listener;
    {
        std::lock_guard<std::mutex> lock(m_listenerMutex);
        listener = m_listener.lock();
    }
    if (!listener)
        return;
    m_delivered = true;
    listener->onRequestedEventsReady(requestId, std::move(events));
}

} // namespace calendar_service::provider
