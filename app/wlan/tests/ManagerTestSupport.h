/*
 * Lets tests follow work that happens on other threads without fixed sleeps. Events is installed
 * as the manager's listener, Gate supplies the launcher for the manager's constructor, and
 * simulated() builds the service whose call log countCalls and waitForCalls read. The waits return
 * false after 10 seconds instead of hanging, so the caller has to assert on their result.
 */
#pragma once

// Shared by the manager tests: a listener that records events as text and waits for them with a
// deadline, and a task launcher whose tasks wait at a gate until the test opens it.
#include "wlan/IWlanManager.h"
#include "wlan/WindowsWlanManager.h"

#include <wlanservice/Scenario.h>
#include <wlanservice/SimulatedWlanService.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace wlantest {

// Callbacks may come from several task threads, so the list is guarded by m_mutex. Tests compare
// the exact text, so a changed format here breaks their expected strings.
class Events : public wlan::IWlanManager::EventListener {
public:
    void onScanComplete(int id) override { add("scanComplete(" + std::to_string(id) + ")"); }
    void onScanFailed(int id, const std::string& reason) override
    {
        add("scanFailed(" + std::to_string(id) + "," + reason + ")");
    }
    void onConnectComplete(int id, const std::string& ssid) override
    {
        add("connectComplete(" + std::to_string(id) + "," + ssid + ")");
    }
    void onConnectFailed(int id, const std::string& ssid, wlan::WiFiResultCode code, const std::string& reason) override
    {
        add("connectFailed(" + std::to_string(id) + "," + ssid + "," + std::to_string(int(code)) + "," + reason + ")");
    }
    void onConnectionChanged(int id, const std::string& ssid) override
    {
        add("connectionChanged(" + std::to_string(id) + "," + ssid + ")");
    }
    void onDisconnected(int id) override { add("disconnected(" + std::to_string(id) + ")"); }

    // Waits up to 10 s until the event was recorded.
    bool waitFor(const std::string& event)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Searches the whole history, so an event recorded before the call counts at once. It
        // cannot tell a second event with the same text from the first; waitForCount can.
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] {
            return std::find(m_events.begin(), m_events.end(), event) != m_events.end();
        });
    }
    // Waits up to 10 s until `count` events start with prefix.
    bool waitForCount(const std::string& prefix, int count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return countLocked(prefix) >= count; });
    }
    std::vector<std::string> events()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }
    // Events starting with prefix.
    int count(const std::string& prefix)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return countLocked(prefix);
    }

private:
    // The caller must hold m_mutex; the wait predicate above does, since wait_for takes the lock
    // again before calling it. rfind with position 0 matches at the start only: "scan" counts both
    // scanComplete and scanFailed events.
    int countLocked(const std::string& prefix) const
    {
        return int(std::count_if(m_events.begin(), m_events.end(),
                                 [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
    }
    void add(const std::string& event)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(event);
        m_changed.notify_all();
    }
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_events;
};

// Once opened it stays open. The launcher and its tasks keep a plain pointer to the gate, so it
// must outlive them.
class Gate {
public:
    explicit Gate(bool open) : m_open(open) {}
    wlan::WindowsWlanManager::TaskLauncher launcher()
    {
        return [this](std::function<void()> task) {
            // A future from std::async with this policy waits for its task when destroyed, so
            // whoever drops it while the gate is closed blocks until open().
            return std::async(std::launch::async, [this, task] {
                {
                    std::unique_lock<std::mutex> lock(m_mutex);
                    ++m_waiting;
                    m_changed.notify_all();
                    m_changed.wait(lock, [&] { return m_open; });
                    --m_waiting;
                }
                // Runs outside the lock; otherwise tasks would run one at a time and open() would
                // wait for a running one.
                task();
            });
        };
    }
    void open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    // Needs a closed gate. When it is open, a task raises and lowers m_waiting within one hold of
    // the mutex, so the count is never seen above 0.
    bool waitForWaiting(int tasks)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_waiting >= tasks; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open;
    int m_waiting = 0;
};

inline std::shared_ptr<wlanservice::SimulatedWlanService> simulated(const std::string& json)
{
    wlanservice::Scenario scenario;
    std::string error;
    // ASSERT_TRUE needs a function returning void, so a scenario that does not parse marks the
    // test as failed and the test goes on.
    EXPECT_TRUE(wlanservice::parseScenario(json, scenario, error)) << error;
    return std::make_shared<wlanservice::SimulatedWlanService>(std::move(scenario));
}

// Matches by prefix, so "connect" does not count "disconnect" calls, but "scan 1" would also count
// "scan 10".
inline int countCalls(const wlanservice::SimulatedWlanService& service, const std::string& prefix)
{
    const auto calls = service.calls();
    return int(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

// Polls the service's call log with a deadline.
inline bool waitForCalls(const wlanservice::SimulatedWlanService& service, const std::string& prefix, int count)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The log is read before the clock, so calls already logged succeed at once.
    while (countCalls(service, prefix) < count) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

} // namespace wlantest
