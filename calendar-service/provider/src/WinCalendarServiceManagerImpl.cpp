/*
 * Keeps calendar providers by kind and stands between them and one listener. Construction installs
 * the provider for the requested kind; requests, parameters and counts are then looked up by kind
 * and forwarded. Results come back through the shared EventHandler, which holds a plain pointer to
 * the manager and passes them to the listener. The listener is held weakly, so whoever sets it
 * must keep it alive.
 */
#include "calendar_service/WinCalendarServiceManagerImpl.h"

#include "calendar_service/platform/Registry.h"

#include <lol/lol.h>

namespace calendar_service {

std::unique_ptr<CalendarServiceManager> CalendarServiceManager::create(const platform::Registry& registry,
                                                                       ProviderFactory factory, ProviderType kind)
{
    return std::make_unique<WinCalendarServiceManagerImpl>(registry, std::move(factory), kind);
}

// The handler must exist before initProvider runs, because installing a provider hands it over as
// listener.
WinCalendarServiceManagerImpl::WinCalendarServiceManagerImpl(const platform::Registry& registry,
                                                             ProviderFactory factory, ProviderType kind)
    : m_eventHandler(std::make_shared<EventHandler>(this))
{
    initProvider(registry, factory, kind);
}

// Providers are dropped while the manager's other members still exist, since their callbacks reach
// those members through the handler.
WinCalendarServiceManagerImpl::~WinCalendarServiceManagerImpl() { m_providers.clear(); }

void WinCalendarServiceManagerImpl::initProvider(const platform::Registry& registry, const ProviderFactory& factory,
                                                 ProviderType kind)
{
    if (kind == ProviderType::Eds) {
        LOL_INFO << "[CalendarService] Linux Calendar Manager: Found the calendar store on the session bus. Initialize "
                    "EDS provider.";
        installProvider(kind, factory, "[CalendarService] Linux Calendar Manager: Fail to initialize EDS provider.");
        return;
    }
    // Kinds other than Eds depend on Outlook's class being registered. Without it the factory is
    // not called, no entry is made and m_ready stays false.
    if (!registry.openKey(platform::RegistryHive::ClassesRoot, u"Outlook.Application")) {
        LOL_WARNING << "[CalendarService] Outlook is not installed.";
        return;
    }
    LOL_INFO << "[CalendarService] Windows Calendar Manager: Found Outlook Registry. Initialize MAPI provider.";
    installProvider(kind, factory, "[CalendarService] Windows Calendar Manager: Fail to initialize MAPI provider.");
}

void WinCalendarServiceManagerImpl::installProvider(ProviderType kind, const ProviderFactory& factory,
                                                    const char* failureLine)
{
    // An empty factory or a null result still leaves an entry in the map, which is why the lookups
    // below test the pointer as well as the key.
    m_providers[kind] = factory ? factory(kind) : nullptr;
    auto& provider = m_providers[kind];
    if (!provider) {
        LOL_INFO << failureLine;
        return;
    }
    provider->setListener(m_eventHandler);
    // Set once the listener is in place, and it opens the way for requestEvents.
    m_ready = true;
}

void WinCalendarServiceManagerImpl::requestEvents(int requestId, const std::u16string& queryMode,
                                                  const std::vector<ProviderType>& kinds)
{
    // Every kind gets the same requestId, so several providers may answer under one id; kinds
    // without a provider are skipped.
    for (ProviderType kind : kinds)
        requestEvents(requestId, queryMode, kind);
}

void WinCalendarServiceManagerImpl::requestEvents(int requestId, const std::u16string& queryMode, ProviderType kind)
{
    // A request that cannot be forwarded ends silently: the listener gets neither events nor an
    // error for it.
    if (!m_ready)
        return;
    const auto found = m_providers.find(kind);
    if (found == m_providers.end() || !found->second)
        return;
    found->second->requestEvents(requestId, queryMode);
}

void WinCalendarServiceManagerImpl::setListener(std::shared_ptr<CalenderServiceManagerListener> listener)
{
    m_listener = listener;
}

void WinCalendarServiceManagerImpl::setParameters(ProviderType kind, const std::map<std::string, std::string>& parameters)
{
    // Parameters for a kind without a provider are dropped, not kept for later.
    const auto found = m_providers.find(kind);
    if (found != m_providers.end() && found->second)
        found->second->setParameters(parameters);
}

int WinCalendarServiceManagerImpl::getDatabaseCount(ProviderType kind)
{
    const auto found = m_providers.find(kind);
    // Zero can therefore mean a missing provider as well as one that reports no databases.
    if (found == m_providers.end() || !found->second)
        return 0;
    return found->second->getDatabaseCount();
}

void WinCalendarServiceManagerImpl::onRequestedEventsReady(int requestId, EventListPtr events)
{
    LOL_INFO << "[WinCalendarServiceManagerImpl::onRequestedEventsReady]";
    notifyRequestEventsReady(requestId, std::move(events));
}

void WinCalendarServiceManagerImpl::notifyRequestEventsReady(int requestId, EventListPtr events)
{
    LOL_INFO << "[WinCalendarServiceManagerImpl::notifyRequestEventsReady]";
    // lock() keeps the listener alive for the length of the call; if it is already gone, the
    // events are discarded.
    if (auto listener = m_listener.lock())
        listener->onRequestEventsReady(requestId, std::move(events));
}

void WinCalendarServiceManagerImpl::EventHandler::onRequestedEventsReady(int requestId, EventListPtr events)
{
    LOL_INFO << "[WinCalendarServiceManagerImpl::EventHandler::onRequestedEventsReady]";
    // Requested events take the way through the manager, whereas the other callbacks below go
    // straight to its listener.
    m_manager->onRequestedEventsReady(requestId, std::move(events));
}

// The number given by the provider is left unused here, unlike in onError, which passes its
// requestId on unchanged.
void WinCalendarServiceManagerImpl::EventHandler::onEventAdded(int, std::shared_ptr<const CalendarEvent> event)
{
    if (auto listener = m_manager->m_listener.lock())
        listener->onEventAdded(event ? event->requestId : 0, std::move(event));
}

void WinCalendarServiceManagerImpl::EventHandler::onEventChanged(int, std::shared_ptr<const CalendarEvent> event)
{
    if (auto listener = m_manager->m_listener.lock())
        listener->onEventChanged(event ? event->requestId : 0, std::move(event));
}

void WinCalendarServiceManagerImpl::EventHandler::onError(int requestId, const std::u16string& message)
{
    if (auto listener = m_manager->m_listener.lock())
        listener->onError(requestId, message);
}

} // namespace calendar_service
