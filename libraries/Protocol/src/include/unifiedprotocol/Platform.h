#pragma once

#include <cstdint>
#include <string>

namespace unifiedprotocol {

// Receives timer expiries. The context is the opaque pointer given at registration, handed back unchanged.
class PlatformEventListener {
public:
    virtual ~PlatformEventListener() = default;
    virtual void timerEvent(int timerId, void* context) = 0;
};

enum LogLevel { LOG_INFO = 0, LOG_DEBUG = 1, LOG_WARNING = 2, LOG_ERROR = 3 };

// Timers, a monotonic clock, logging and identification supplied by the application. All calls and
// all timer expiries happen on the one thread that drives the Protocol.
class Platform {
public:
    // Returns the timer id (0 or less: refused). A single-shot timer is forgotten before its expiry is
    // delivered, so the listener may register a new one from inside timerEvent.
    virtual int registerTimer(PlatformEventListener* listener, int64_t timeoutMs, void* context,
                              bool singleShot) = 0;
    virtual void unregisterTimer(int timerId) = 0;
    virtual int64_t elapsedMilliseconds() = 0;
    // printf-style; peer-supplied text must only ever be an argument, never the format.
    virtual void log(int level, const char* format, ...) __attribute__((format(printf, 3, 4))) = 0;
    virtual std::string createGuid() = 0;
    // ISO 8601; may be empty.
    virtual std::string currentDateTime() = 0;
    virtual std::string operatingSystem() = 0;
    virtual ~Platform() = default;
};

} // namespace unifiedprotocol
