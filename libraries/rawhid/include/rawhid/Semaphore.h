#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace rawhid {

// A counting semaphore with one permit to start with. The count changes by compare-and-exchange,
// so that the permit taken and given back around every transfer costs two atomic operations; the
// mutex and condition variable serve only acquire, which waits (close).
class Semaphore {
public:
    // Takes a permit when one is free at this moment; never waits.
    bool tryAcquire();
    // Waits until a permit is free and takes it.
    void acquire();
    void release();

private:
    bool take();

    std::mutex m_mutex;
    std::condition_variable m_available;
    std::atomic<long> m_count{1};
    std::atomic<int> m_waiters{0};
};

} // namespace rawhid
