/*
 * Turns a load factor and a measured work time into a rest for the thread: factor 0.5 after 20 ms
 * of work gives 20 ms.
 */
#include "upserver/pipeline/UPLoadPause.h"

#include <algorithm>
#include <cmath>

namespace UPLoadPause {

float clampLoadFactor(float loadFactor)
{
    if (!(loadFactor >= 0.01f)) // also NaN
        return 0.01f;
    return std::min(loadFactor, 1.0f);
}

int64_t pauseMs(float loadFactor, int64_t workMs)
{
    if (workMs <= 0)
        return 0;
    const double f = clampLoadFactor(loadFactor);
    const double pause = std::min((1.0 - f) * double(workMs) / f, 1000.0);
    return pause > 0 ? int64_t(pause) : 0;
}

} // namespace UPLoadPause

namespace UPLoadPause {
int64_t capturePauseMs(float loadFactor, int64_t grabMs, int64_t idleMs)
{
    const int64_t pause = pauseMs(loadFactor, grabMs);
    // At factor 0.25 a 10 ms grab owes 30 ms: 12 ms idle leave 18, 40 ms idle leave 0.
    return pause - std::min(pause, std::max<int64_t>(idleMs, 0));
}
} // namespace UPLoadPause
