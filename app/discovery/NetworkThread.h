#pragma once

#include "discovery/DiscoverySeams.h"

#include <atomic>
#include <functional>
#include <thread>

namespace devicediscovery {

// The network thread of one back end. The body polls `running()` and returns when it turns false;
// `alive()` tells whether the body is still inside (false once it has ended by itself). start and
// stop are called on the caller's thread only, never from the body.
class NetworkThread {
public:
    explicit NetworkThread(ThreadStarter starter);
    ~NetworkThread();
    NetworkThread(const NetworkThread&) = delete;
    NetworkThread& operator=(const NetworkThread&) = delete;

    // Sets `running` and starts the body. When no thread can be made: clears `running`, logs a
    // warning naming `owner` and answers false.
    bool start(std::function<void()> body, const char* owner);
    // When `running` was set: clears it and joins the thread.
    void stop();
    bool running() const { return _running.load(); }
    bool alive() const { return _alive.load(); }

private:
    ThreadStarter _starter;
    std::thread _thread;
    std::atomic<bool> _running{false};
    std::atomic<bool> _alive{false};
};

} // namespace devicediscovery
