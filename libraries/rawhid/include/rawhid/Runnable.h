#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace rawhid {

// The run state of a worker: idle → starting → running → stopping → idle. launch and halt act
// only from the expected state (compare-exchange), so one of several concurrent callers acts.
class Runnable {
public:
    enum State : uint8_t { Starting = 0, Running = 1, Stopping = 2, Idle = 3 };
    virtual ~Runnable() = default;

protected:
    virtual void onLaunch() = 0;
    virtual void onHalt() = 0;

    void launch();
    void halt();
    bool isRunning() const { return m_state.load() == Running; }
    void waitUntilIdle();

private:
    std::atomic<uint8_t> m_state{Idle};
    std::mutex m_mutex;
    std::condition_variable m_idle;
};

} // namespace rawhid
