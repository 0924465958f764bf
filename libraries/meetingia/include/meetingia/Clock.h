#pragma once

#include <chrono>
#include <functional>

namespace meetingia {

// The detectors' time: the steady clock, replaced by tests. An interval has passed only when more
// than its length has elapsed.
using Clock = std::function<std::chrono::steady_clock::time_point()>;

inline Clock steadyClock()
{
    return [] { return std::chrono::steady_clock::now(); };
}

} // namespace meetingia
