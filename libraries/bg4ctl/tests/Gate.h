#pragma once

// Where a data source waits until the test opens it. The test can wait until a number of callers
// have arrived, so that what it does next happens while they are held (not before they got there).
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace bg4test {

class Gate {
public:
    void wait()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        ++arrived_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    // False when fewer than `count` callers arrived within 20 s.
    bool waitArrived(size_t count = 1)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return arrived_ >= count; });
    }
    // Lets every caller through, now and later; opening twice is harmless.
    void open()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    size_t arrived_ = 0;
    bool open_ = false;
};

} // namespace bg4test
