#pragma once

#include "calendar_service/CalendarServiceManager.h"
#include "calendar_service/platform/ProcessWatch.h"
#include "calendar_service/service/FormFields.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Json {
class Value;
}

namespace rest {
class RestServer;
}

namespace calendar_service {

// The calendar service: the calendar manager, the loopback HTTP interface with its handshake,
// the query loop and the watch on the client process.
// Threads: the constructor, exec (every query) and the destructor on the main thread; the watch
// thread; the HTTP server's threads run the route handlers, several at once.
// Shared state: the flags and the query interval are atomics; `m_calendarData` is guarded by
// `m_calendarDataMutex`, the handshake state by `m_handshakeMutex` (neither is held while
// anything else is taken); `m_manager` is set before the server exists and released after it.
class CalendarServiceApp {
public:
    struct Settings {
        std::string version = "1.7.1";
        std::uint32_t clientPid = 0;                // 0: no client to watch
        std::vector<std::uint16_t> ports;           // tried in order; empty: the shared list
        std::string handshakeSeed;                  // what stage "syn" must carry
        // Makes the calendar manager; a null result leaves the service without one.
        std::function<std::shared_ptr<CalendarServiceManager>()> makeManager;
        // The kind of calendar source the manager was made for, which every request names.
        ProviderType providerKind = ProviderType::Mapi;
    };

    explicit CalendarServiceApp(Settings settings);
    ~CalendarServiceApp();
    CalendarServiceApp(const CalendarServiceApp&) = delete;
    CalendarServiceApp& operator=(const CalendarServiceApp&) = delete;

    // Runs the query loop until quit; returns 0.
    int exec();

    // Port of the HTTP server; -1 when none was made.
    int port() const { return m_port; }
    bool initOk() const { return m_initOk; }

    // The route handlers: (query fields, body) -> JSON reply.
    std::string handleHandshakeData(const FormFields& query, const std::string& body);
    std::string getCalendarData(const FormFields& query, const std::string& body);
    std::string exitApp(const FormFields& query, const std::string& body);
    std::string justQuit(const FormFields& query, const std::string& body);
    std::string setAttributes(const FormFields& query, const std::string& body);
    std::string showVersion(const FormFields& query, const std::string& body);
    std::string startQueryCalendar(const FormFields& query, const std::string& body);
    std::string stopQueryCalendar(const FormFields& query, const std::string& body);
    std::string forceQueryCalendar(const FormFields& query, const std::string& body);
    std::string getDatabaseCount(const FormFields& query, const std::string& body);

    void setQueryFrequency(std::int64_t seconds);
    void onRequestCalendarDataReady(int requestId, EventListPtr events);
    void onError();
    // The calendar changed (from the provider's thread): the next tick queries again, whatever
    // the interval.
    void onCalendarChanged();

    // The manager's listener, owned by the application.
    class EventHandler final : public CalendarServiceManager::CalenderServiceManagerListener {
    public:
        explicit EventHandler(CalendarServiceApp* app) : m_app(app) {}
        void onRequestEventsReady(int requestId, EventListPtr events) override;
        void onEventAdded(int requestId, std::shared_ptr<const CalendarEvent> event) override;
        void onEventChanged(int requestId, std::shared_ptr<const CalendarEvent> event) override;
        void onError(int requestId, const std::u16string& message) override;

    private:
        CalendarServiceApp* m_app;
    };

private:
    bool initCalendarService();
    bool initRestServer();
    void startMonitorThread();
    void monitorThreadImpl();
    void refreshCalendarEvent();
    void requestQuit();
    // Ends the loop's wait for the tick early (it then looks at its flags again).
    void wakeQueryLoop();
    bool acceptsPeer(const std::string& address, std::uint16_t peerPort, std::uint16_t localPort) const;
    std::string currentApiKey();
    bool keyInQueryOrBody(const FormFields& query, const std::string& body);
    bool applyAttributes(const FormFields& attributes, Json::Value& reply);
    bool handleQueryFrequency(const FormFields& attributes, Json::Value& reply);
    bool handleToggleMultiAccount(const FormFields& attributes, Json::Value& reply);

    Settings m_settings;
    bool m_initOk = false;
    bool m_queriesHalted = false; // main thread only
    int m_port = -1;
    platform::WakeEvent m_wakeEvent;
    std::atomic<bool> m_quit{false};
    std::atomic<bool> m_monitorRunning{false};
    std::atomic<bool> m_queryForced{false};
    std::atomic<bool> m_queryStopped{true};
    std::atomic<std::int64_t> m_queryInterval{300};
    std::thread m_monitorThread;
    std::mutex m_tickMutex; // only for the loop's wait on quit
    std::condition_variable m_tick;

    std::mutex m_handshakeMutex;
    std::string m_apiKey;
    std::string m_firstStageProof;

    std::shared_ptr<CalendarServiceManager> m_manager;
    std::shared_ptr<rest::RestServer> m_restServer;
    std::mutex m_calendarDataMutex;
    EventListPtr m_calendarData;
    std::shared_ptr<EventHandler> m_listener;
};

} // namespace calendar_service
