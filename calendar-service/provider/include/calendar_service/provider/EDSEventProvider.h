#pragma once

#include "calendar_service/CalendarEventProvider.h"
#include "calendar_service/uclink/MeetingLinkSearch.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace calendar_service::provider {

namespace eds {
class EdsCalendars;
class GLibLoopThread;
} // namespace eds

// The meetings of the desktop's calendar store (Evolution Data Server) on the session bus: those
// going on now or starting within the next 15 minutes, each occurrence of a series as the
// desktop's calendar apps show it (an occurrence changed on its own replaces the series' own).
// Reads the default calendar, or every enabled one with "multiacc". Follows the store's changes
// and tells its listener (onEventAdded / onEventChanged with the event's UID as the record's id,
// or an empty id when the calendars themselves changed), so that a new query can follow at once. A calendar that cannot be opened is left out and named in the log; with
// none readable no list is delivered, as where no calendar exists.
// Threads: the store's library runs on a thread of the provider's own with its main loop; the
// change notifications come from that thread. requestEvents from one thread at a time;
// setParameters and getDatabaseCount from any thread.
class EDSEventProvider final : public CalendarEventProvider {
public:
    explicit EDSEventProvider(const Clock& clock);
    ~EDSEventProvider() override;

    void requestEvents(int requestId, const std::u16string& queryMode) override;
    void setListener(std::shared_ptr<EventProviderListener> listener) override;
    void setParameters(const std::map<std::string, std::string>& parameters) override;
    // The enabled calendars that could be opened, that is what "multiacc" reads.
    int getDatabaseCount() override;

    // Whether the session bus has the store: its registry running or ready to be started there.
    // Asks the bus with a bounded wait; false without a session bus (none is launched to ask).
    static bool storeOnSessionBus();

private:
    void notifyChange(const std::string& uid, bool added);

    const Clock& m_clock;
    uclink::MeetingLinkSearch m_linkSearch;
    std::mutex m_queryMutex; // one query at a time
    std::atomic<bool> m_multiAccount{false};
    std::atomic<int> m_databaseCount{0};
    bool m_delivered = false; // a list was delivered before
    std::mutex m_listenerMutex;
    std::weak_ptr<EventProviderListener> m_listener;
    // Destroyed in this order: the calendars on the loop thread, then the thread.
    std::unique_ptr<eds::GLibLoopThread> m_loop;
    std::shared_ptr<eds::EdsCalendars> m_calendars;
};

} // namespace calendar_service::provider
