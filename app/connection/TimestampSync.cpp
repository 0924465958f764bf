#include "connection/TimestampSync.h"

TimestampSync& TimestampSync::instance()
{
    static TimestampSync sync;
    return sync;
}

void TimestampSync::setHold(bool hold)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hold = hold;
    m_roundCompleted = false;
}

int32_t TimestampSync::estimatePeerTime(bool)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Rounds come with the Button link; without one there is no reference to extrapolate from.
    return m_roundCompleted ? m_lastPeerTime : 0;
}

bool TimestampSync::hasCompletedRound()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_roundCompleted;
}
