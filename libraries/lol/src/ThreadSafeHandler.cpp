#include "lol/handlers/ThreadSafeHandler.h"

#include <mutex>

namespace lol::Handlers {

namespace {
// Leaked on purpose: it must outlive every thread that may still log during process exit.
std::mutex& handlerMutex()
{
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}
} // namespace

void ThreadSafeHandler::write(int level, const std::string& message, const TimePoint& time)
{
    std::lock_guard<std::mutex> lock(handlerMutex());
    m_inner->write(level, message, time);
}

} // namespace lol::Handlers
