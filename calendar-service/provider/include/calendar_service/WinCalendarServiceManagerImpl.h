#pragma once

#include "calendar_service/CalendarServiceManager.h"

#include <unordered_map>

namespace calendar_service {

// The manager over the one provider of the kind chosen at start (MAPI, or the calendar store). Its table, handler and ready flag are fixed by the
// constructor and only read afterwards; the listener is set once before any query.
class WinCalendarServiceManagerImpl final : public CalendarServiceManager {
public:
    WinCalendarServiceManagerImpl(const platform::Registry& registry, ProviderFactory factory,
                                  ProviderType kind = ProviderType::Mapi);
    ~WinCalendarServiceManagerImpl() override;

    void requestEvents(int requestId, const std::u16string& queryMode, const std::vector<ProviderType>& kinds) override;
    void requestEvents(int requestId, const std::u16string& queryMode, ProviderType kind) override;
    std::vector<ProviderType> providersInUse() const override { return {}; }
    void setListener(std::shared_ptr<CalenderServiceManagerListener> listener) override;
    void setParameters(ProviderType kind, const std::map<std::string, std::string>& parameters) override;
    int getDatabaseCount(ProviderType kind) override;

    bool isReady() const { return m_ready; }

    void onRequestedEventsReady(int requestId, EventListPtr events);
    void notifyRequestEventsReady(int requestId, EventListPtr events);

    // The provider's listener: passes everything on to the manager's listener.
    class EventHandler final : public CalendarEventProvider::EventProviderListener {
    public:
        explicit EventHandler(WinCalendarServiceManagerImpl* manager) : m_manager(manager) {}
        void onRequestedEventsReady(int requestId, EventListPtr events) override;
        void onEventAdded(int requestId, std::shared_ptr<const CalendarEvent> event) override;
        void onEventChanged(int requestId, std::shared_ptr<const CalendarEvent> event) override;
        void onError(int requestId, const std::u16string& message) override;

    private:
        WinCalendarServiceManagerImpl* m_manager;
    };

private:
    void initProvider(const platform::Registry& registry, const ProviderFactory& factory, ProviderType kind);
    void installProvider(ProviderType kind, const ProviderFactory& factory, const char* failureLine);

    // Destroyed in reverse order: the provider first, then the handler, then the listener.
    std::weak_ptr<CalenderServiceManagerListener> m_listener;
    std::shared_ptr<EventHandler> m_eventHandler;
    std::unordered_map<ProviderType, std::unique_ptr<CalendarEventProvider>> m_providers;
    bool m_ready = false;
};

} // namespace calendar_service
