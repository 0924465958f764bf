#include "eds/v3idu/ALThreadBase.h"

ALThreadBase::~ALThreadBase()
{
    WaitForEnd();
}

bool ALThreadBase::Start()
{
    std::lock_guard<std::mutex> lock(m_threadLock);
    if (m_running.load())
        return false;
    if (m_thread.joinable())
        m_thread.join(); // the previous run has ended
    m_running = true;
    m_thread = std::thread([this] {
        Run();
        m_running = false;
    });
    return true;
}

void ALThreadBase::WaitForEnd()
{
    std::thread finished;
    {
        std::lock_guard<std::mutex> lock(m_threadLock);
        if (!m_thread.joinable() || m_thread.get_id() == std::this_thread::get_id())
            return;
        finished = std::move(m_thread);
    }
    finished.join();
}
