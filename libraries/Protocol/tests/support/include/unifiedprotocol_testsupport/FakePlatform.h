#pragma once

#include <unifiedprotocol/Platform.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace unifiedprotocol_testsupport {

struct LogLine {
    int level;
    std::string text;
};

// A Platform with a manual clock. advance(ms) moves the clock and fires every expiry that falls due,
// in due-time order (registration order for equal times), including timers registered by callbacks
// while advancing. A single-shot timer is forgotten before its callback runs. Log lines are captured.
class FakePlatform : public unifiedprotocol::Platform {
public:
    FakePlatform();
    ~FakePlatform() override;

    int registerTimer(unifiedprotocol::PlatformEventListener* listener, int64_t timeoutMs, void* context,
                      bool singleShot) override;
    void unregisterTimer(int timerId) override;
    int64_t elapsedMilliseconds() override { return _now; }
    void log(int level, const char* format, ...) override __attribute__((format(printf, 3, 4)));
    std::string createGuid() override;
    std::string currentDateTime() override { return _dateTime; }
    std::string operatingSystem() override { return "Linux"; }

    void advance(int64_t ms);
    // Fires what is due now (zero-delay timers), without moving the clock.
    void runDue() { advance(0); }
    // The clock moves on while nothing runs (the thread held up by a long call or a busy machine):
    // timers that fell due meanwhile fire once, late, at the next advance or runDue, as an event
    // loop's timers do when it comes back.
    void stall(int64_t ms);

    // Registered timers, by id.
    bool hasTimer(int timerId) const { return _timers.count(timerId) != 0; }
    size_t timerCount() const { return _timers.size(); }
    size_t timerCountWithInterval(int64_t intervalMs) const;
    // Makes the next registerTimer calls fail (return -1).
    void refuseTimers(bool refuse) { _refuse = refuse; }
    void setDateTime(std::string value) { _dateTime = std::move(value); }

    const std::vector<LogLine>& logLines() const { return _logLines; }
    std::string allLogText() const;
    bool logContains(const std::string& text) const;
    size_t countLog(const std::string& text) const;
    void clearLog() { _logLines.clear(); }
    // Echo every line to stderr (handy while debugging a test).
    void setEcho(bool echo) { _echo = echo; }

private:
    struct Timer {
        unifiedprotocol::PlatformEventListener* listener;
        int64_t interval;
        int64_t due;
        void* context;
        bool singleShot;
        uint64_t order;
    };

    int64_t _now = 0;
    int _nextId = 1;
    uint64_t _nextOrder = 0;
    int _guidCounter = 0;
    bool _refuse = false;
    bool _echo = false;
    std::string _dateTime;
    std::map<int, Timer> _timers;
    std::vector<LogLine> _logLines;
};

} // namespace unifiedprotocol_testsupport
