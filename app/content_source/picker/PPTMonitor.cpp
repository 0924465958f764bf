/*
 * Watches the foreground window on its own thread and signals once per start() when a slide show
 * is in front. start() and stop() raise a counter under the mutex to wake the thread early.
 */
#include "content_source/picker/PPTMonitor.h"

#include "content_source/ShareWindowList.h"
#include "content_source/WindowQueries.h"

#include <windows/windows.h>

#include <chrono>

namespace client {

PPTMonitor::PPTMonitor(QObject* parent)
    : QObject(parent)
{
}

PPTMonitor::~PPTMonitor()
{
    stop();
}

void PPTMonitor::start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Lets a thread that is already running look for and report a slide show again.
    m_slideShowFound = false;
    m_stopRequested = false;
    ++m_wakeUps;
    m_wakeUp.notify_all();
    if (!m_watcher.joinable())
        m_watcher = std::thread([this] { watchLoop(); });
}

void PPTMonitor::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopRequested = true;
        ++m_wakeUps;
        m_wakeUp.notify_all();
    }
    // Joined without the mutex, which the thread needs in order to see the stop request.
    if (m_watcher.joinable())
        m_watcher.join();
    m_watcher = std::thread();
}

bool PPTMonitor::isPowerPointWindow(int64_t window)
{
    const auto info = content_source::createShareWindowInfo(window);
    return info && info->extraInfo && info->extraInfo->isPowerPoint();
}

void PPTMonitor::watchLoop()
{
    uint64_t seen = 0;
    for (;;) {
        if (!m_slideShowFound) {
            const auto front = static_cast<int64_t>(content_source::windowsLayer()->foreground());
            const auto info = front != 0 ? content_source::createShareWindowInfo(front) : nullptr;
            // The exchange lets only one finder signal, on the watcher thread and with m_mutex
            // free.
            if (info && info->extraInfo && info->extraInfo->isSlideShow() && !m_slideShowFound.exchange(true))
                emit pptSlideShowFound();
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        // Looks about 30 times a second; a changed counter ends the wait at once.
        m_wakeUp.wait_for(lock, std::chrono::milliseconds(33),
                          [&] { return m_stopRequested || m_wakeUps != seen; });
        seen = m_wakeUps;
        if (m_stopRequested)
            return;
    }
}

} // namespace client
