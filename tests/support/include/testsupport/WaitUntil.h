#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace testsupport {

// Polls `done` until it holds or `timeout` has passed; false on time-out. For tests of code without
// an event loop (the Qt-free toolboxes); header-only, target testsupport_wait.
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

} // namespace testsupport
