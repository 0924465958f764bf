// The application object: construction, the query loop, the watch on the client and tear-down.

#include "calendar_service/service/CalendarServiceApp.h"

#include "calendarlink/CalendarLink.h"
#include "calendar_service/platform/LocalSockets.h"

#include <lol/lol.h>
#include <rest/RestServer.h>

#include <cerrno>
#include <chrono>
#include <unistd.h>

namespace calendar_service {

CalendarServiceApp::CalendarServiceApp(Settings settings) : m_settings(std::move(settings))
{
    if (m_settings.ports.empty())
        m_settings.ports.assign(calendarlink::servicePorts.begin(), calendarlink::servicePorts.end());
    if (m_settings.handshakeSeed.empty())
        m_settings.handshakeSeed = calendarlink::kDefaultHandshakeSeed;
    m_initOk = initCalendarService();
    if (m_initOk)
        m_initOk = initRestServer();
    startMonitorThread();
}

CalendarServiceApp::~CalendarServiceApp()
{
    requestQuit();
    if (m_monitorThread.joinable())
        m_monitorThread.join();
    m_listener.reset();
    {
        std::lock_guard<std::mutex> lock(m_calendarDataMutex);
        m_calendarData.reset();
    }
    m_restServer.reset(); // no handler runs after this
    m_manager.reset();
}

bool CalendarServiceApp::initCalendarService()
{
    LOL_INFO << "[CalendarServiceApp::initCalendarService] Init calendar manager";
    m_manager = m_settings.makeManager ? m_settings.makeManager() : nullptr;
    if (!m_manager) {
        LOL_WARNING << "[CalendarServiceApp::initCalendarService] Unable to start calendar manager";
        return false;
    }
    m_listener = std::make_shared<EventHandler>(this);
    m_manager->setListener(m_listener);
    return true;
}

void CalendarServiceApp::requestQuit()
{
    {
        std::lock_guard<std::mutex> lock(m_tickMutex);
        m_quit.exchange(true);
    }
    m_tick.notify_all();
}

int CalendarServiceApp::exec()
{
    if (!m_initOk) {
        LOL_WARNING << "[CalendarServiceApp::exec] Calendar service init failed";
        return 0;
    }
    // The steady clock: a change of the system time neither stalls nor hurries the queries.
    auto last = std::chrono::steady_clock::now();
    while (!m_quit.load()) {
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - last).count();
        if (!m_queryStopped.load() && (m_queryForced.load() || elapsed >= m_queryInterval.load())) {
            // Cleared before the query: a change reported while it runs asks for the next one.
            m_queryForced.exchange(false);
            refreshCalendarEvent();
            last = std::chrono::steady_clock::now();
        }
        // One tick; quit ends the wait early, and over the calendar store so does a forced query
        // (the client's /forceRefresh, a change in the store): its answer is there at once.
        std::unique_lock<std::mutex> lock(m_tickMutex);
        const bool wakeForQueries = m_settings.providerKind == ProviderType::Eds;
        m_tick.wait_for(lock, std::chrono::seconds(1), [this, wakeForQueries] {
            return m_quit.load() || (wakeForQueries && m_queryForced.load() && !m_queryStopped.load());
        });
    }
    if (m_monitorRunning.load())
        m_wakeEvent.signal();
    LOL_INFO << "[CalendarServiceApp::exec] Exit event loop";
    return 0;
}

void CalendarServiceApp::refreshCalendarEvent()
{
    if (!m_manager) {
        LOL_ERROR << "[CalendarServiceApp::refreshCalendarEvent] Calendar manager is null";
        return;
    }
    if (m_queriesHalted) {
        LOL_ERROR << "[CalendarServiceApp::refreshCalendarEvent] Diaryfeed is halted";
        return;
    }
    const ProviderType kind = m_settings.providerKind;
    if (kind == ProviderType::Mapi)
        LOL_INFO << "[CalendarServiceApp::refreshCalendarEvent] Query mapi";
    else
        LOL_INFO << "[CalendarServiceApp::refreshCalendarEvent] Query the calendar store";
    try {
        m_manager->requestEvents(0, u"ongoingandnear", kind);
    } catch (...) {
        const int code = errno;
        m_queriesHalted = true;
        LOL_ERROR << "[CalendarServiceApp::refreshCalendarEvent] Exception during query mapi with error code: "
                  << static_cast<unsigned>(code);
    }
}

void CalendarServiceApp::onRequestCalendarDataReady(int, EventListPtr events)
{
    LOL_INFO << "[CalendarServiceApp::onRequestCalendarDataReady]";
    std::lock_guard<std::mutex> lock(m_calendarDataMutex);
    m_calendarData = std::move(events);
}

void CalendarServiceApp::onError()
{
    m_queriesHalted = true;
    LOL_ERROR << "[CalendarServiceApp::onError] Force to pause diaryfeed";
}

void CalendarServiceApp::onCalendarChanged()
{
    if (!m_queryForced.exchange(true))
        LOL_INFO << "[CalendarServiceApp::onCalendarChanged] The calendar changed: query again";
    wakeQueryLoop();
}

void CalendarServiceApp::wakeQueryLoop()
{
    // Under the loop's lock: a wait that has just checked its condition cannot miss the signal.
    { std::lock_guard<std::mutex> lock(m_tickMutex); }
    m_tick.notify_all();
}

void CalendarServiceApp::setQueryFrequency(std::int64_t seconds)
{
    LOL_INFO << "[CalendarServiceApp::setQueryFrequency] Update frequency to " << seconds;
    m_queryInterval.store(seconds);
}

void CalendarServiceApp::startMonitorThread()
{
    if (m_settings.clientPid == 0 || m_monitorRunning.load())
        return;
    LOL_INFO << "[CalendarServiceApp::startMonitorThread] PID: " << m_settings.clientPid;
    m_monitorRunning.exchange(true);
    m_monitorThread = std::thread(&CalendarServiceApp::monitorThreadImpl, this);
}

void CalendarServiceApp::monitorThreadImpl()
{
    platform::ProcessHandle client(m_settings.clientPid);
    LOL_INFO << "[CalendarServiceApp::monitorThreadImpl] Monitor thread start.";
    if (!client.isOpen()) {
        LOL_WARNING << "[CalendarServiceApp::monitorThreadImpl] Cannot open process to monitor.";
        m_monitorRunning.exchange(false);
        return;
    }
    for (;;) {
        const platform::WaitOutcome outcome = platform::waitForEither(m_wakeEvent, client, std::chrono::milliseconds(1000));
        if (outcome == platform::WaitOutcome::TimedOut) {
            if (m_quit.load())
                break;
            continue;
        }
        LOL_WARNING << "[CalendarServiceApp::monitorThreadImpl] Unable to detect client handle, exiting...";
        requestQuit();
        break;
    }
    client.close();
    m_monitorRunning.exchange(false);
    LOL_INFO << "[CalendarServiceApp::monitorThreadImpl] Monitor thread is exiting...";
}

// Only the client may talk to the service: the connecting socket must belong to the watched
// process, or, without one, to this user.
bool CalendarServiceApp::acceptsPeer(const std::string& address, std::uint16_t peerPort, std::uint16_t localPort) const
{
    const platform::LoopbackPeer peer = platform::findLoopbackPeer(address, peerPort, localPort);
    if (!peer.found)
        return false;
    if (m_settings.clientPid != 0)
        return platform::processHoldsSocket(m_settings.clientPid, peer.inode);
    return peer.uid == static_cast<std::uint32_t>(geteuid());
}

void CalendarServiceApp::EventHandler::onRequestEventsReady(int requestId, EventListPtr events)
{
    m_app->onRequestCalendarDataReady(requestId, std::move(events));
}

void CalendarServiceApp::EventHandler::onEventAdded(int, std::shared_ptr<const CalendarEvent>)
{
    m_app->onCalendarChanged();
}

void CalendarServiceApp::EventHandler::onEventChanged(int, std::shared_ptr<const CalendarEvent>)
{
    m_app->onCalendarChanged();
}

void CalendarServiceApp::EventHandler::onError(int, const std::u16string&) { m_app->onError(); }

} // namespace calendar_service
