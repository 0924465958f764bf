#pragma once

#include "calendar_service/CalendarEventProvider.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace calendar_service {

namespace platform {
class Registry;
}

// Between the application and its calendar sources: checks once that Outlook is registered, owns
// the provider and passes requests down and results up. No thread of its own.
class CalendarServiceManager {
public:
    // The application's side (the type name keeps its historical spelling).
    class CalenderServiceManagerListener {
    public:
        virtual ~CalenderServiceManagerListener() = default;
        virtual void onRequestEventsReady(int requestId, EventListPtr events) = 0;
        virtual void onEventAdded(int requestId, std::shared_ptr<const CalendarEvent> event) = 0;
        virtual void onEventChanged(int requestId, std::shared_ptr<const CalendarEvent> event) = 0;
        virtual void onError(int requestId, const std::u16string& message) = 0;
    };

    using ProviderFactory = std::function<std::unique_ptr<CalendarEventProvider>(ProviderType)>;

    virtual ~CalendarServiceManager() = default;
    virtual void requestEvents(int requestId, const std::u16string& queryMode, const std::vector<ProviderType>& kinds) = 0;
    // Runs the query on the caller's thread; the result or error reaches the listener before it returns.
    virtual void requestEvents(int requestId, const std::u16string& queryMode, ProviderType kind) = 0;
    virtual std::vector<ProviderType> providersInUse() const = 0;
    // Kept weakly: the manager never keeps its listener alive.
    virtual void setListener(std::shared_ptr<CalenderServiceManagerListener> listener) = 0;
    virtual void setParameters(ProviderType kind, const std::map<std::string, std::string>& parameters) = 0;
    virtual int getDatabaseCount(ProviderType kind) = 0;

    // Providers come from the factory. For Mapi the Outlook check reads the registry; for Eds the
    // caller has found the calendar store on the session bus (chooseCalendarSource).
    static std::unique_ptr<CalendarServiceManager> create(const platform::Registry& registry, ProviderFactory factory,
                                                          ProviderType kind = ProviderType::Mapi);
};

} // namespace calendar_service
