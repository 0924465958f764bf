#pragma once

#include <mutex>

// The tie between the services the adapter hands out and the session behind them. The services may
// be used from any thread and may outlive the adapter; the adapter cuts the link (in the connection
// thread, before the session goes) and from then on every use does nothing. A use holds the lock
// for as long as it touches the session or posts to it, so the session cannot go in between.
struct SessionLink {
    std::mutex lock;
    bool alive = true;

    void cut()
    {
        std::lock_guard<std::mutex> guard(lock);
        alive = false;
    }
    // Runs use under the lock while the session is there; false once the link is cut.
    template <typename Use>
    bool with(Use&& use)
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!alive)
            return false;
        use();
        return true;
    }
};
