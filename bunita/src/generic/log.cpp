#include <bunita/src/generic/log.h>

#include <zkt/libbase/exception_types.h>
#include <zkt/libconcurrency/thread_id.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace bunita {

using zkt::frameworks::concurrency::currentThreadId;
using zkt::frameworks::logging::LogMessage;

ThreadRegistrar::~ThreadRegistrar()
{
    if (m_registered) {
        // A destructor cannot pass on a missing logger or a concurrent change of the entry.
        try {
            generic::Logger& logger = getLogger();
            if (logger.isThreadRegistered(m_threadId))
                logger.unregisterThread(m_threadId);
        } catch (const std::exception&) {
        }
    }
    m_threadId = 0;
    m_registered = false;
}

void ThreadRegistrar::registerCurrentThread()
{
    if (m_registered)
        return;
    m_threadId = currentThreadId();
    generic::Logger& logger = getLogger();
    if (logger.isThreadRegistered(m_threadId))
        return;
    logger.registerThread(m_threadId);
    m_registered = true;
}

void logMessage(const char* text)
{
    generic::Logger& logger = getLogger();
    // Callers hand any NUL-terminated text; the cell always holds a whole 128-byte buffer.
    LogMessage message{};
    std::strncpy(message.text, text, LogMessage::c_size - 1);

    bool stored = false;
    try {
        logger.log(message);
        stored = true;
    } catch (const std::exception&) {
    }
    if (!stored) {
        const uint32_t self = currentThreadId();
        if (!logger.isThreadRegistered(self)) {
            try {
                logger.registerThread(self);
                logger.log(message);
                stored = true;
                logger.unregisterThread(self);
            } catch (const std::exception&) {
            }
        }
    }
    if (!stored) {
        std::cerr << "BUNITA LOGGING ERROR" << std::endl;
        std::cerr << message.text << std::endl;
    }
}

void logFormatted(const char* format, ...)
{
    char buffer[LogMessage::c_size];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    if (written < 0)
        buffer[0] = '\0';
    logMessage(buffer);
}

uint64_t steadyTimeMs()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) / 1000000u;
}

void runStartStep(bool enabled, bool& ok, const std::function<bool()>& step, const char* name)
{
    if (!enabled || !ok)
        return;
    try {
        ok = step();
    } catch (const std::exception& e) {
        logFormatted("%s", e.what());
        ok = false;
    }
    if (ok)
        logFormatted("%s was successful.", name);
    else
        logFormatted("%s failed.", name);
}

LogDrainThread::LogDrainThread(generic::LogCallback callback)
{
    installStandaloneLogger();
    setLogCallback(std::move(callback));
    m_thread = std::thread([this] { run(); });
}

LogDrainThread::~LogDrainThread()
{
    m_stopRequested.store(true);
    if (m_thread.joinable())
        m_thread.join();
    // Lines logged after the drain thread's last pass would go with the logger otherwise.
    try {
        processLogMessages();
    } catch (const std::exception&) {
    }
    removeStandaloneLogger();
}

void LogDrainThread::run()
{
    const uint32_t self = currentThreadId();
    getLogger().registerThread(self);
    while (!m_stopRequested.load()) {
        processLogMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    try {
        getLogger().unregisterThread(self);
    } catch (const zkt::frameworks::base::RuntimeError&) {
    }
}

} // namespace bunita
