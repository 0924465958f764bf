#include "button/link/ElapsedTime.h"

#include "button/link/LinkClock.h"

#include <chrono>
#include <thread>

uint64_t elapsedMsSinceFirstUse()
{
    static const auto start = std::chrono::steady_clock::now();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

double localClockSeconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return double(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) / 1000.0;
}

LinkClock LinkClock::system()
{
    return LinkClock{&elapsedMsSinceFirstUse,
                     [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }};
}
