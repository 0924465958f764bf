/*
 * Turns elapsed milliseconds, from a callback or its own timer, into 32-bit ticks.
 */
#include "codecs/EDSTimerTimestampProvider.h"

EDSTimerTimestampProvider::EDSTimerTimestampProvider(std::function<int64_t()> elapsedMs)
    : mvElapsedMs(std::move(elapsedMs))
{
    mvClock.start();
}

uint32_t EDSTimerTimestampProvider::getTimestamp()
{
    return ticksForMilliseconds(mvElapsedMs ? mvElapsedMs() : mvClock.elapsed());
}

uint32_t EDSTimerTimestampProvider::ticksForMilliseconds(int64_t ms)
{
    // Multiplying before dividing keeps the fraction: 20 ms gives 441.
    return static_cast<uint32_t>(static_cast<uint64_t>(ms * 2205 / 100));
}
