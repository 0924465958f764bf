#pragma once

#include "calendar_service/CalendarEvent.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace calendar_service {

class Clock;

namespace mapi {
class MapiFunctions;
}

// Mapi: Outlook's calendars through MAPI; Eds: the desktop's calendar store (Evolution Data Server).
enum class ProviderType : std::int32_t { Mapi = 0, Eds = 1 };

// A source of meetings. requestEvents runs one query on the caller's thread and reports to the
// listener before it returns; setParameters and getDatabaseCount may come from other threads.
class CalendarEventProvider {
public:
    class EventProviderListener {
    public:
        virtual ~EventProviderListener() = default;
        virtual void onRequestedEventsReady(int requestId, EventListPtr events) = 0;
        // Never sent by the MAPI provider. The calendar store's provider sends them from its own
        // thread when the store changed (the record carries the event's id, or none when the
        // calendars themselves changed): a new query then sees the change.
        virtual void onEventAdded(int requestId, std::shared_ptr<const CalendarEvent> event) = 0;
        virtual void onEventChanged(int requestId, std::shared_ptr<const CalendarEvent> event) = 0;
        virtual void onError(int requestId, const std::u16string& message) = 0;
    };

    // What a provider needs of the process.
    struct Context {
        mapi::MapiFunctions& mapi;
        const Clock& clock;
    };

    virtual ~CalendarEventProvider() = default;
    virtual void requestEvents(int requestId, const std::u16string& queryMode) = 0;
    // Kept weakly: the provider never keeps its listener alive.
    virtual void setListener(std::shared_ptr<EventProviderListener> listener) = 0;
    virtual void setParameters(const std::map<std::string, std::string>& parameters) = 0;
    virtual int getDatabaseCount() = 0;

    // A MAPI provider for Mapi, a calendar store provider for Eds; null for any other kind.
    static std::unique_ptr<CalendarEventProvider> create(ProviderType kind, const Context& context);
};

} // namespace calendar_service
