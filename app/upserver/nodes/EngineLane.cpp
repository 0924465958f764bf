#include "upserver/nodes/EngineLane.h"

namespace upserver {

EngineLane::~EngineLane()
{
    finish();
}

bool EngineLane::run(std::function<void()> task, std::chrono::milliseconds wait)
{
    std::thread ended;
    {
        std::lock_guard<std::mutex> lock(mvMutex);
        mvTasks.push_back(std::move(task));
        if (!mvRunning) {
            // The thread before has left its loop (it cleared the flag as its last step under the
            // lock): joining it costs nothing.
            ended = std::move(mvThread);
            mvRunning = true;
            mvThread = std::thread(&EngineLane::loop, this);
        }
    }
    if (ended.joinable())
        ended.join();
    return waitIdle(wait);
}

bool EngineLane::waitIdle(std::chrono::milliseconds wait)
{
    std::unique_lock<std::mutex> lock(mvMutex);
    return mvIdle.wait_for(lock, wait, [&] { return !mvRunning; });
}

bool EngineLane::busy()
{
    std::lock_guard<std::mutex> lock(mvMutex);
    return mvRunning;
}

void EngineLane::finish()
{
    std::thread ended;
    {
        std::unique_lock<std::mutex> lock(mvMutex);
        mvIdle.wait(lock, [&] { return !mvRunning; });
        ended = std::move(mvThread);
    }
    if (ended.joinable())
        ended.join();
}

void EngineLane::loop()
{
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard<std::mutex> lock(mvMutex);
            if (mvTasks.empty()) {
                mvRunning = false;
                mvIdle.notify_all();
                return;
            }
            task = std::move(mvTasks.front());
            mvTasks.pop_front();
        }
        // Run and released (with whatever engine it holds) outside the lock.
        task();
    }
}

} // namespace upserver
