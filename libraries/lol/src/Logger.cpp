#include "lol/Logger.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace lol {

namespace {

// Process-wide handler list: a singly linked list whose head is read atomically. Nodes are
// never changed after linking and never freed: other threads may still be logging through
// them while the process exits, so they are left to the operating system (every line is
// already flushed when it is written).
struct GlobalNode {
    LogHandlerPtr handler;
    GlobalNode* next;
};

std::atomic<GlobalNode*> g_head{nullptr};
std::atomic<int> g_maxLevel{9};

// A thread's logger is destroyed when the thread ends. The pointer itself is trivially
// destructible, so code that logs during thread or process tear-down after the reaper ran
// gets a fresh (leaked) logger instead of touching a destroyed object.
thread_local Logger* t_logger = nullptr;

struct ThreadLoggerReaper {
    ~ThreadLoggerReaper()
    {
        delete t_logger;
        t_logger = nullptr;
    }
};
thread_local ThreadLoggerReaper t_reaper;

} // namespace

Logger::Logger() = default;
Logger::~Logger() = default;

void Logger::log(const std::string& message, int level)
{
    const TimePoint now = std::chrono::system_clock::now();
    if (level == 8) {
        dispatch(message, 6, now, m_handlers);
    } else if (level == 9) {
        dispatch("[Developer]:" + message, 7, now, m_handlers);
    } else {
        dispatch(message, level, now, m_handlers);
    }
}

std::ostringstream& Logger::stream()
{
    return m_stream;
}

void Logger::flush(int level)
{
    const std::string text = m_stream.str();
    m_stream.clear();
    m_stream.str(std::string());
    log(text, level);
}

void Logger::addHandler(LogHandlerPtr handler)
{
    if (handler)
        m_handlers.push_back(std::move(handler));
}

void Logger::dispatch(const std::string& message, int level, const TimePoint& time,
                      const std::vector<LogHandlerPtr>& handlers)
{
    if (level > g_maxLevel.load(std::memory_order_relaxed))
        return;
    for (const auto& handler : handlers)
        handler->write(level, message, time);
    for (GlobalNode* node = g_head.load(std::memory_order_acquire); node; node = node->next)
        node->handler->write(level, message, time);
}

Logger& getThreadLogger()
{
    if (!t_logger) {
        (void)&t_reaper; // odr-use so that the reaper is constructed for this thread
        t_logger = new Logger;
    }
    return *t_logger;
}

bool hasHandlers(const Logger& logger)
{
    return !logger.getHandlers().empty() || g_head.load(std::memory_order_acquire) != nullptr;
}

void addGlobalHandler(LogHandlerPtr handler)
{
    if (!handler)
        return;
    auto* node = new GlobalNode{std::move(handler), g_head.load(std::memory_order_acquire)};
    while (!g_head.compare_exchange_weak(node->next, node, std::memory_order_release, std::memory_order_acquire)) {
    }
}

void setMaxLogLevel(int level)
{
    g_maxLevel.store(level, std::memory_order_relaxed);
}

int maxLogLevel()
{
    return g_maxLevel.load(std::memory_order_relaxed);
}

void logf(int level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<size_t>(length));
    }
    va_end(args);
    getThreadLogger().log(text, level);
}

} // namespace lol
