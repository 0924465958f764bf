/*
 * Measures how long the first picture takes and how fast pictures arrive, with one timer for both.
 * Each logged rate restarts the timer and the count, so a rate covers only the pictures since the
 * last one.
 */
#include "content_source/picker/ContentViewLogger.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QString>

#include <chrono>

namespace client {

ContentViewLogger::ContentViewLogger(Clock clock)
    : m_clock(clock ? std::move(clock) : [] {
          return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
      })
{
    LOL_DEBUG << "[ContentViewLogger::ContentViewLogger] Content view logger created";
}

void ContentViewLogger::restartTimer()
{
    m_timerStart = m_clock();
    m_timerValid = true;
}

void ContentViewLogger::contentViewStarted()
{
    // Arms the first-picture message again, so each content view logs its own delay.
    m_firstFramePending = true;
    m_frameCount = 0;
    restartTimer();
}

void ContentViewLogger::contentViewFrameReceived()
{
    // Pictures before any start count from the first of them.
    if (!m_timerValid)
        restartTimer();
    const int64_t ms = m_clock() - m_timerStart;
    contentViewFirstFrameLogging(ms);
    contentViewFPSLogging(ms);
}

void ContentViewLogger::contentViewFirstFrameLogging(int64_t ms)
{
    if (!m_firstFramePending)
        return;
    LOL_DEBUG << "[ContentViewLogger::contentViewFirstFrameLogging] First frame is received after " << ms << " ms";
    m_firstFramePending = false;
}

void ContentViewLogger::contentViewFPSLogging(int64_t ms)
{
    // Counted before the time check, so the picture that completes the interval is part of the
    // rate.
    ++m_frameCount;
    if (ms < 5000)
        return;
    // At least 5000 ms have passed here, so the divisor is never zero: 150 pictures in 5000 ms
    // give 30 per second.
    const float rate = static_cast<float>(m_frameCount) / static_cast<float>(ms) * 1000.0f;
    LOL_DEBUG << "[ContentViewLogger::contentViewFPSLogging] FPS: " << QString::number(rate, 'g', 6);
    restartTimer();
    m_frameCount = 0;
}

} // namespace client
