#include "WorkerThread.h"

#include <system_error>

namespace network {

WorkerThread::WorkerThread(std::function<void()> body, std::size_t stackSize) : m_body(std::move(body))
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackSize);
    const int rc = pthread_create(&m_thread, &attributes, &WorkerThread::run, this);
    pthread_attr_destroy(&attributes);
    if (rc != 0)
        throw std::system_error(rc, std::generic_category(), "pthread_create");
    m_joinable = true;
}

WorkerThread::~WorkerThread()
{
    if (m_joinable)
        join();
}

void WorkerThread::join()
{
    if (!m_joinable)
        return;
    pthread_join(m_thread, nullptr);
    m_joinable = false;
}

void* WorkerThread::run(void* self)
{
    static_cast<WorkerThread*>(self)->m_body();
    return nullptr;
}

} // namespace network
