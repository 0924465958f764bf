#pragma once

#include <cstdint>

namespace zkt::frameworks::concurrency {

// Anything that keeps one registration per thread, keyed by the operating system's id of the
// thread (currentThreadId()).
class ThreadIdHandlerInterface {
public:
    virtual ~ThreadIdHandlerInterface() = default;
    virtual bool isThreadRegistered(uint32_t threadId) const = 0;
    virtual void registerThread(uint32_t threadId) = 0;
    virtual void unregisterThread(uint32_t threadId) = 0;
};

} // namespace zkt::frameworks::concurrency
