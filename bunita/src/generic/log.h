#pragma once

#include <bunita/src/generic/logger.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

namespace bunita {

// Holds the calling thread's logger registration when it made it, and undoes it on
// destruction (on the same thread, before the logger goes).
class ThreadRegistrar {
public:
    ThreadRegistrar() = default;
    virtual ~ThreadRegistrar();
    ThreadRegistrar(const ThreadRegistrar&) = delete;
    ThreadRegistrar& operator=(const ThreadRegistrar&) = delete;

    // Registers the calling thread unless this object or somebody else already did.
    void registerCurrentThread();
    bool isRegistered() const { return m_registered; }

private:
    bool m_registered = false;
    uint32_t m_threadId = 0;
};

class ScopedThreadRegistrar : public ThreadRegistrar {
public:
    ScopedThreadRegistrar() { registerCurrentThread(); }
};

// Logs one text (at most 127 characters are kept). An unregistered thread is registered for
// this one message; when the message cannot be stored it goes to standard error after
// "BUNITA LOGGING ERROR".
void logMessage(const char* text);
// printf-style into a 128-byte buffer, cut to 127 characters.
void logFormatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Monotonic milliseconds.
uint64_t steadyTimeMs();

// Runs one named step of a bring-up sequence when enabled and nothing failed before, and
// logs "<name> was successful." or "<name> failed.".
void runStartStep(bool enabled, bool& ok, const std::function<bool()>& step, const char* name);

// A logging session for hosts that use engine pieces without the engine: installs a
// standalone logger with the callback and drains it every 50 ms on a thread of its own.
class LogDrainThread {
public:
    explicit LogDrainThread(generic::LogCallback callback);
    // Stops and joins the drain thread, drains what was logged meanwhile, removes the logger.
    ~LogDrainThread();
    LogDrainThread(const LogDrainThread&) = delete;
    LogDrainThread& operator=(const LogDrainThread&) = delete;

private:
    void run();

    std::atomic<bool> m_stopRequested{false};
    std::thread m_thread;
};

} // namespace bunita
