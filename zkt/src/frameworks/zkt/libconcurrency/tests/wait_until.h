#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace zkt_test {

// Polls `done` until it holds or `timeout` has passed; false on time-out. For threads that
// have no event loop (the toolbox is Qt-free).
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

} // namespace zkt_test
