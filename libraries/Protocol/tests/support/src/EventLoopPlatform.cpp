/*
 * Runs timers and watched descriptors on the real steady clock, multiplied by a scale so that long
 * timeouts can pass quickly. runUntil drives everything on the calling thread: it fires due
 * timers, sleeps in poll until a timer or descriptor needs attention, then hands the poll results
 * to the callbacks given to watch. Nothing here takes a lock, so callers have to stay on the
 * thread that runs the loop.
 */
#include "unifiedprotocol_testsupport/EventLoopPlatform.h"

#include <poll.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace unifiedprotocol_testsupport {

// A scale of zero or less becomes 1.0, which also keeps the division by _scale in runUntil valid.
EventLoopPlatform::EventLoopPlatform(double timeScale)
    : _scale(timeScale > 0 ? timeScale : 1.0), _start(std::chrono::steady_clock::now())
{
}

EventLoopPlatform::~EventLoopPlatform() = default;

int64_t EventLoopPlatform::elapsedMilliseconds()
{
    // With a scale of 10, 250 ms of wall time reads as 1 + 2500 = 2501.
    const auto wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _start).count();
    // Starts at 1, not 0: the engine reads 0 as "never".
    return 1 + static_cast<int64_t>(wall * _scale);
}

int EventLoopPlatform::registerTimer(unifiedprotocol::PlatformEventListener* listener, int64_t timeoutMs,
                                     void* context, bool singleShot)
{
    // A refused delay uses up no id and is not counted as a registration.
    if (timeoutMs > 2147483647LL)
        return -1;
    const int id = _nextId++;
    _timers[id] = Timer{listener, timeoutMs, elapsedMilliseconds() + timeoutMs, context, singleShot};
    // Never lowered again, so timers that have fired or been removed still count.
    ++_registrationsByInterval[timeoutMs];
    return id;
}

void EventLoopPlatform::unregisterTimer(int timerId) { _timers.erase(timerId); }

void EventLoopPlatform::log(int level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0)
        std::vsnprintf(&text[0], text.size() + 1, format, args);
    va_end(args);
    _logLines.push_back(std::to_string(level) + " " + text);
}

std::string EventLoopPlatform::createGuid() { return "loop-guid-" + std::to_string(++_guidCounter); }

void EventLoopPlatform::watch(int fd, short events, std::function<void(short)> callback)
{
    _watches[fd] = Watch{events, std::move(callback)};
}

void EventLoopPlatform::unwatch(int fd) { _watches.erase(fd); }

void EventLoopPlatform::fireDueTimers()
{
    // The search starts afresh after each callback, because a callback may add or remove timers.
    for (;;) {
        const int64_t now = elapsedMilliseconds();
        auto next = _timers.end();
        for (auto it = _timers.begin(); it != _timers.end(); ++it)
            if (it->second.due <= now && (next == _timers.end() || it->second.due < next->second.due))
                next = it;
        if (next == _timers.end())
            return;
        const int id = next->first;
        Timer timer = next->second;
        // Settled before the callback, which may then unregister its own id. A repeating timer
        // counts from now, so one that is late fires once instead of catching up.
        if (timer.singleShot)
            _timers.erase(next);
        else
            next->second.due = now + std::max<int64_t>(timer.interval, 1);
        timer.listener->timerEvent(id, timer.context);
    }
}

bool EventLoopPlatform::runUntil(const std::function<bool()>& done, int wallTimeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wallTimeoutMs);
    while (!done()) {
        const auto wallNow = std::chrono::steady_clock::now();
        if (wallNow >= deadline)
            return done();
        fireDueTimers();
        if (done())
            return true;
        // All waits are in wall time: 25 scaled ms at scale 10 is 2.5 ms, rounded up to 3 so that
        // poll does not wake just before the timer is due.
        int waitMs = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - wallNow).count());
        const int64_t now = elapsedMilliseconds();
        for (const auto& entry : _timers) {
            const double wallUntilDue = static_cast<double>(entry.second.due - now) / _scale;
            waitMs = std::min(waitMs, std::max(0, static_cast<int>(std::ceil(wallUntilDue))));
        }
        // The cap makes done() run again at least about every 50 ms, even when no event arrives.
        waitMs = std::min(waitMs, 50);
        std::vector<pollfd> fds;
        for (const auto& entry : _watches)
            fds.push_back(pollfd{entry.first, entry.second.events, 0});
        const int ready = ::poll(fds.data(), fds.size(), waitMs);
        if (ready <= 0)
            continue;
        for (const auto& p : fds) {
            if (p.revents == 0)
                continue;
            auto it = _watches.find(p.fd);
            if (it == _watches.end())
                continue; // unwatched by an earlier callback
            // Copied because the callback may replace or remove its own watch while it runs.
            auto callback = it->second.callback;
            callback(p.revents);
        }
    }
    return true;
}

std::string EventLoopPlatform::allLogText() const
{
    std::string all;
    for (const auto& line : _logLines)
        all += line + "\n";
    return all;
}

int EventLoopPlatform::registrationsWithInterval(int64_t intervalMs) const
{
    auto it = _registrationsByInterval.find(intervalMs);
    return it == _registrationsByInterval.end() ? 0 : it->second;
}

} // namespace unifiedprotocol_testsupport
