#pragma once

#include <unifiedprotocol/Platform.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace unifiedprotocol_testsupport {

// A Platform on the real monotonic clock with a small poll() loop, for runs against real peers. The
// clock may run faster than real time (timeScale 10: a 2,000 ms timer fires after 200 ms of wall time
// and elapsedMilliseconds advances ten times as fast), which keeps timer-driven runs short.
// Not thread-safe: everything runs inside run(), on the calling thread.
class EventLoopPlatform : public unifiedprotocol::Platform {
public:
    explicit EventLoopPlatform(double timeScale = 1.0);
    ~EventLoopPlatform() override;

    int registerTimer(unifiedprotocol::PlatformEventListener* listener, int64_t timeoutMs, void* context,
                      bool singleShot) override;
    void unregisterTimer(int timerId) override;
    int64_t elapsedMilliseconds() override;
    void log(int level, const char* format, ...) override __attribute__((format(printf, 3, 4)));
    std::string createGuid() override;
    std::string currentDateTime() override { return std::string(); }
    std::string operatingSystem() override { return "Linux"; }

    // fd watching: the callback gets the poll revents.
    void watch(int fd, short events, std::function<void(short)> callback);
    void unwatch(int fd);

    // Runs until done() is true or wallTimeoutMs of wall time passed; returns done().
    bool runUntil(const std::function<bool()>& done, int wallTimeoutMs);

    const std::vector<std::string>& logLines() const { return _logLines; }
    std::string allLogText() const;
    int registrationsWithInterval(int64_t intervalMs) const;

private:
    struct Timer {
        unifiedprotocol::PlatformEventListener* listener;
        int64_t interval;
        int64_t due;
        void* context;
        bool singleShot;
    };
    struct Watch {
        short events;
        std::function<void(short)> callback;
    };
    void fireDueTimers();

    double _scale;
    std::chrono::steady_clock::time_point _start;
    int _nextId = 1;
    int _guidCounter = 0;
    std::map<int, Timer> _timers;
    std::map<int, Watch> _watches;
    std::map<int64_t, int> _registrationsByInterval;
    std::vector<std::string> _logLines;
};

} // namespace unifiedprotocol_testsupport
