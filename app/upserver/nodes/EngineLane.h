#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace upserver {

// Runs a capture engine's open, start and close, in the order asked, off the thread that owns the
// engine. That thread also serves the share's data connection, whose alives must leave once a
// second while an engine opens (several seconds on a busy machine); the Base Unit drops a client
// that is silent for 4 s. The lane's thread exists only while work is queued: it ends when the
// queue is empty and is joined by the next run or by finish, so an idle lane holds no thread.
// Tasks run one at a time; a task never waits for the owner's thread. Where no thread can be
// started (the process is out of threads), the tasks run on the caller's thread (logged).
class EngineLane {
public:
    // How the lane's thread is started (a test's may fail as the system's can).
    using Starter = std::function<std::thread(std::function<void()> body)>;
    explicit EngineLane(Starter start = {});
    ~EngineLane();
    EngineLane(const EngineLane&) = delete;
    EngineLane& operator=(const EngineLane&) = delete;

    // Queues `task` and waits for the lane to run dry for at most `wait`. True when everything
    // queued so far has run (the task's effects are visible), false when it is still at work.
    bool run(std::function<void()> task, std::chrono::milliseconds wait);
    // Waits for everything queued so far; true when the lane ran dry within `wait`.
    bool waitIdle(std::chrono::milliseconds wait);
    // Whether a task is queued or running.
    bool busy();
    // Waits for all queued work without a bound (destruction of the engine's owner).
    void finish();

private:
    void loop();

    std::mutex mvMutex;
    std::condition_variable mvIdle;
    std::deque<std::function<void()>> mvTasks;
    bool mvRunning = false; // the thread takes tasks; set before it starts, cleared as it ends
    std::thread mvThread;
    Starter mvStart;
};

} // namespace upserver
