#pragma once

#include <cstdint>
#include <functional>

// The time source of the link's channels and fill wait: milliseconds (elapsedMsSinceFirstUse by
// default) and a sleep used while a fill polls for data. Tests pass a clock they step themselves,
// whose sleep advances it.
struct LinkClock {
    std::function<uint64_t()> nowMs;
    std::function<void(int ms)> sleepMs;

    static LinkClock system();
};
