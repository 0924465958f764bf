#pragma once

#include <condition_variable>
#include <mutex>

namespace rawhid {

// A counting semaphore with one permit to start with.
class Semaphore {
public:
    // Takes a permit when one is free at this moment; never waits.
    bool tryAcquire();
    // Waits until a permit is free and takes it.
    void acquire();
    void release();

private:
    std::mutex m_mutex;
    std::condition_variable m_available;
    long m_count = 1;
};

} // namespace rawhid
