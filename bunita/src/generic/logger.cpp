#include <bunita/src/generic/logger.h>

#include <zkt/libconcurrency/thread_id.h>

#include <cstring>
#include <iostream>
#include <memory>
#include <stdexcept>

namespace bunita::generic {

Logger::Logger() = default;
Logger::~Logger() = default;

void Logger::setCallback(LogCallback callback)
{
    std::lock_guard<std::mutex> lock(m_outputMutex);
    m_callback = std::move(callback);
}

void Logger::writeMessage(const char* text)
{
    const size_t length = strnlen(text, zkt::frameworks::logging::LogMessage::c_size);
    std::unique_lock<std::mutex> lock(m_outputMutex, std::try_to_lock);
    if (lock.owns_lock() && m_callback) {
        m_line.clear();
        m_line.append("BUNITA - ");
        m_line.append(text, length);
        m_callback(m_line);
        return;
    }
    std::cout << "BUNITA (Fallback log!): ";
    std::cout.write(text, std::streamsize(length));
    std::cout << std::endl;
}

namespace {
// Installed before the host's drain thread starts and removed after it ended.
Logger* g_standalone = nullptr;
std::atomic<Logger*> g_factory{nullptr};
} // namespace

void setFactoryLogger(Logger* logger)
{
    g_factory.store(logger);
}

} // namespace bunita::generic

namespace bunita {

generic::Logger& getLogger()
{
    if (generic::g_standalone)
        return *generic::g_standalone;
    if (generic::Logger* factory = generic::g_factory.load())
        return *factory;
    throw std::runtime_error("Bunita Factory not initialized!");
}

void installStandaloneLogger()
{
    auto fresh = std::make_unique<generic::Logger>();
    std::unique_ptr<generic::Logger> previous(generic::g_standalone);
    generic::g_standalone = fresh.release();
}

void removeStandaloneLogger()
{
    std::unique_ptr<generic::Logger> previous(generic::g_standalone);
    generic::g_standalone = nullptr;
}

void setLogCallback(generic::LogCallback callback)
{
    getLogger().setCallback(std::move(callback));
}

void processLogMessages()
{
    generic::Logger& logger = getLogger();
    const uint32_t self = zkt::frameworks::concurrency::currentThreadId();
    if (!logger.isThreadRegistered(self))
        logger.registerThread(self);
    logger.processMessages();
}

} // namespace bunita
