/*
 * Turns the reports of a meeting detector and of a window event observer into text lines that
 * tests compare, and supplies what a detector depends on: host answers, a clock and window events.
 * The recorders append under their own mutex, so callbacks may come from other threads while the
 * test reads copies of the lines. Events go in through send, which calls the detector directly on
 * the caller's thread; waitUntil serves for results that arrive later.
 */
#pragma once

#include <meetingia/Clock.h>
#include <meetingia/HostFlowDelegate.h>
#include <meetingia/IUCAppDetector.h>
#include <meetingia/UCDetector.h>
#include <testsupport/WaitUntil.h>
#include <windowevents/windowevents.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace meetingtest {

// Every report as one line: "<callback> <arguments separated by blanks>".
class RecordingListener : public meetingia::IUCAppDetector::EventListener {
public:
    using Type = meetingia::IUCAppDetector::UCDetectionType;
    void onFocusDetected(Type t, int64_t id) override { add("focus", t, id); }
    void onSharingDetected(Type t, int64_t id, const std::string& st, bool user) override
    {
        add("sharing", t, id, st, user);
    }
    void onUnSupportedSharingDetected(Type t, const std::string& st) override
    {
        // The brackets keep an empty text visible: type value 1 with no text gives "unsupported 1
        // []".
        add("unsupported " + std::to_string(t) + " [" + st + "]");
    }
    void onSwitchSharingDetected(Type t, int64_t id, const std::string& st, bool user) override
    {
        add("switch", t, id, st, user);
    }
    void onUnsharingDetected(Type t, int64_t id, const std::string& st) override
    {
        add("unsharing " + std::to_string(t) + " " + std::to_string(id) + " [" + st + "]");
    }
    void onStartMeetingDetected(Type t, int64_t id, const std::string& tool, const std::string& app, int locale,
                                const std::string& os) override
    {
        add("start " + std::to_string(t) + " " + std::to_string(id) + " " + tool + " " + app + " " +
            std::to_string(locale) + " " + os);
    }
    void onStopMeetingDetected(Type t, int64_t id) override { add("stop", t, id); }
    void onMeetingStatusUpdated(Type t, int64_t id, bool minimized) override
    {
        // The flag becomes a digit, so a minimized meeting 42 of type value 1 reads "status 1 42
        // 1".
        add("status " + std::to_string(t) + " " + std::to_string(id) + " " + std::to_string(minimized));
    }
    void onMeetingRoomLayoutChanged(Type t, int64_t id) override { add("layout", t, id); }
    void onMeetingAreaChanged(Type t, int64_t id, int offset) override
    {
        add("area " + std::to_string(t) + " " + std::to_string(id) + " " + std::to_string(offset));
    }
    void onMeetingRoomInfoUpdated(const std::string& type, const std::string& app, int locale,
                                  const std::string& os) override
    {
        add("roominfo " + type + " [" + app + "] " + std::to_string(locale) + " " + os);
    }
    void onToolVersionDetected(const std::string& version) override { add("tool " + version); }

    std::vector<std::string> lines()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    // The lines so far, which are then forgotten.
    std::vector<std::string> take()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::string> out;
        // Copying and emptying happen under one lock, so a line added meanwhile lands either in
        // this batch or in the next, and none is lost between them.
        out.swap(m_lines);
        return out;
    }
    // Counts lines that begin with the prefix, so "stop 1 4" also matches "stop 1 42", and an
    // empty prefix counts every line. It works on the copy from lines() and must not hold m_mutex
    // itself, which is not recursive.
    int count(const std::string& prefix)
    {
        int n = 0;
        for (const std::string& line : lines())
            n += line.rfind(prefix, 0) == 0;
        return n;
    }

private:
    void add(const char* name, Type t, int64_t id) { add(std::string(name) + " " + std::to_string(t) + " " + std::to_string(id)); }
    // With type value 1, id 42 and text "screen" a sharing report reads "sharing 1 42 screen
    // user", or ends in "found" when the flag is false. The text has no brackets here, so an empty
    // one leaves two blanks in a row.
    void add(const char* name, Type t, int64_t id, const std::string& st, bool user)
    {
        add(std::string(name) + " " + std::to_string(t) + " " + std::to_string(id) + " " + st + " " +
            (user ? "user" : "found"));
    }
    void add(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(line);
    }
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// Fixed answers, changed by the test at any time.
class StubDelegate : public meetingia::HostFlowDelegate {
public:
    // Atomic, so that a test can flip an answer while a detector's thread asks for it.
    std::atomic<bool> hostFlowUser{true}, integration{true}, feature0{false}, ultrawide{false}, feature4{true};
    bool isHostFlowUser() override { return hostFlowUser; }
    bool isHostFlowIntegrationEnabled() override { return integration; }
    bool isFeature0Enabled() override { return feature0; }
    bool isUltrawideAdvancedLayoutSupported() override { return ultrawide; }
    bool isFeature4Enabled() override { return feature4; }
};

// A steady clock that moves only when the test says so.
class ManualClock {
public:
    meetingia::Clock clock()
    {
        // The returned function reads through this object, so the ManualClock must outlive
        // whatever was given the clock. Clocks from one object move together.
        return [this] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(m_ms.load())); };
    }
    void advance(int ms) { m_ms += ms; }

private:
    // Starts 10,000 seconds after the clock's epoch, so a default time point already lies far in
    // the past. After advance(500) the clock reads 10,000,500 ms.
    std::atomic<int64_t> m_ms{10'000'000};
};

// Hands one event to a detector as the monitor does: with a fresh description of its window.
inline void send(meetingia::IUCAppDetector& detector, uint32_t type, int64_t window, int32_t objectId = 0,
                 int32_t childId = 0, const std::string& name = std::string())
{
    // The event and the window description live only for this call, so a detector must copy what
    // it wants to keep.
    system_event::WindowEventImpl event;
    event.eventType = type;
    event.hwnd = window;
    event.objectId = objectId;
    event.idChild = childId;
    event.accObj = name;
    const std::unique_ptr<system_event::WindowInfo> info = system_event::WindowInfo::create(window);
    detector.dispatchWindowEvent(&event, info.get());
}

// Polls a condition until a deadline (by default the suite's own); true when it held.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 20000)
{
    return testsupport::waitUntil(done, std::chrono::milliseconds(timeoutMs));
}

} // namespace meetingtest

namespace meetingtest {

// Window events as the observer delivers them: "<type> <window>[ <accessible name>]".
class RecordingWindowEvents : public system_event::WindowEventObserver::EventListener {
public:
    void onWindowEvent(std::unique_ptr<system_event::WindowEvent> event) override
    {
        // The cast is unchecked and relies on the observer handing out WindowEventImpl objects.
        // The event is freed on return, so its values are copied into the line.
        auto* e = static_cast<system_event::WindowEventImpl*>(event.get());
        std::lock_guard<std::mutex> lock(m_mutex);
        // The blank comes with the name, so type 3 on window 42 gives "3 42" without a name and "3
        // 42 Share" with one.
        m_lines.push_back(std::to_string(e->eventType) + " " + std::to_string(e->hwnd) +
                          (e->accObj.empty() ? "" : " " + e->accObj));
    }
    std::vector<std::string> lines()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

} // namespace meetingtest
