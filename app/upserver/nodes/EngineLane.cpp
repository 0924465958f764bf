#include "upserver/nodes/EngineLane.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <exception>
#include <string>

namespace upserver {

EngineLane::EngineLane(Starter start) : mvStart(std::move(start)) {}

EngineLane::~EngineLane()
{
    finish();
}

bool EngineLane::run(std::function<void()> task, std::chrono::milliseconds wait)
{
    std::thread ended;
    std::string notStarted;
    {
        std::lock_guard<std::mutex> lock(mvMutex);
        mvTasks.push_back(std::move(task));
        if (!mvRunning) {
            // The thread before has left its loop (it cleared the flag as its last step under the
            // lock): joining it costs nothing.
            ended = std::move(mvThread);
            mvRunning = true;
            try {
                mvThread = mvStart ? mvStart([this] { loop(); }) : std::thread(&EngineLane::loop, this);
            } catch (const std::exception& e) {
                notStarted = e.what();
                if (notStarted.empty())
                    notStarted = "unknown";
            }
        }
    }
    if (ended.joinable())
        ended.join();
    if (!notStarted.empty()) {
        // The lane stays marked as running: later runs queue behind this caller, which runs
        // everything queued until the queue is empty, as the thread would have.
        LOL_WARNING << "[EngineLane] no thread could be started (" << notStarted.c_str()
                    << "): the capture engine's work runs on the caller's thread";
        loop();
    }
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
