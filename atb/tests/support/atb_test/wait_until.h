#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace atb_test {

// Polls `done` until it holds or `timeout` has passed; false on time-out. The toolbox has no
// event loop, so tests wait on their conditions this way.
inline bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(20))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace atb_test
