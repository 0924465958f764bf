#include <zkt/libconcurrency/basic_thread.h>

#include <exception>

namespace zkt::frameworks::concurrency {

BasicThread::BasicThread(ThreadPriority::Priority priority, std::vector<uint32_t> cores, const std::string& name)
    : m_priority(priority), m_cores(std::move(cores)), m_name(name)
{
}

BasicThread::~BasicThread()
{
    // A derived object is gone by now: owners call stop in their own destructor first.
    if (m_running.exchange(false) && m_thread && m_thread->joinable())
        m_thread->join();
}

void BasicThread::start()
{
    if (m_thread && m_thread->joinable())
        m_thread->join();
    m_thread.reset();
    m_failed.store(false);
    m_running.store(true);
    m_thread = std::make_unique<std::thread>([this] { body(); });
    ThreadPriority::applyWithCores(m_priority, m_thread.get(), m_cores);
    concurrency::setThreadName(m_thread.get(), m_name);
}

void BasicThread::stop()
{
    m_running.exchange(false);
    if (m_thread && m_thread->joinable())
        m_thread->join();
}

std::string BasicThread::errorMessage() const
{
    std::lock_guard<std::mutex> lock(m_errorMutex);
    return m_errorMessage;
}

void BasicThread::body()
{
    try {
        onStart();
        while (m_running.load())
            run();
        onStop();
    } catch (const std::exception& e) {
        {
            std::lock_guard<std::mutex> lock(m_errorMutex);
            m_errorMessage = e.what();
        }
        m_failed.store(true);
    }
}

} // namespace zkt::frameworks::concurrency
