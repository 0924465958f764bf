/*
 * Keeps timers with absolute due times and replays them against a simulated clock, without
 * sleeping or reading real time. registerTimer computes each due time from _now, advance moves
 * _now from one due time to the next, and stall shifts the clock without calling anyone. Log lines
 * are formatted at once and stored for the query methods to search.
 */
#include "unifiedprotocol_testsupport/FakePlatform.h"

#include <cstdarg>
#include <cstdio>
#include <iostream>

namespace unifiedprotocol_testsupport {

FakePlatform::FakePlatform() = default;
FakePlatform::~FakePlatform() = default;

int FakePlatform::registerTimer(unifiedprotocol::PlatformEventListener* listener, int64_t timeoutMs, void* context,
                                bool singleShot)
{
    if (_refuse)
        return -1;
    const int id = _nextId++;
    _timers[id] = Timer{listener, timeoutMs, _now + timeoutMs, context, singleShot, _nextOrder++};
    return id;
}

void FakePlatform::unregisterTimer(int timerId) { _timers.erase(timerId); }

void FakePlatform::log(int level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures the text; it works on a copy because a va_list cannot be used
    // again after vsnprintf.
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0)
        std::vsnprintf(&text[0], text.size() + 1, format, args);
    va_end(args);
    if (_echo)
        std::cerr << "[" << level << "] " << text << "\n";
    _logLines.push_back(LogLine{level, std::move(text)});
}

std::string FakePlatform::createGuid() { return "guid-" + std::to_string(++_guidCounter); }

void FakePlatform::advance(int64_t ms)
{
    const int64_t target = _now + ms;
    for (;;) {
        auto next = _timers.end();
        for (auto it = _timers.begin(); it != _timers.end(); ++it) {
            if (it->second.due > target)
                continue;
            if (next == _timers.end() || it->second.due < next->second.due ||
                (it->second.due == next->second.due && it->second.order < next->second.order))
                next = it;
        }
        if (next == _timers.end())
            break;
        const int id = next->first;
        Timer timer = next->second;
        // The callback sees its own due time: advance(100) with timers due at 30 and 70 runs them
        // at 30 and 70. The clock never steps back here.
        _now = std::max(_now, timer.due);
        if (timer.singleShot) {
            _timers.erase(next);
        } else {
            // Counted from the previous due time, so a 10 ms timer under advance(35) fires at 10,
            // 20 and 30. A zero interval moves on by 1, or the loop would not end.
            next->second.due += timer.interval > 0 ? timer.interval : 1;
            next->second.order = _nextOrder++;
        }
        timer.listener->timerEvent(id, timer.context);
    }
    _now = target;
}

void FakePlatform::stall(int64_t ms)
{
    _now += ms;
    // A 10 ms timer stalled for 35 ms is now due at 35: it fires once there and next at 45.
    for (auto& entry : _timers)
        entry.second.due = std::max(entry.second.due, _now);
}

size_t FakePlatform::timerCountWithInterval(int64_t intervalMs) const
{
    size_t count = 0;
    for (const auto& entry : _timers)
        if (entry.second.interval == intervalMs)
            ++count;
    return count;
}

std::string FakePlatform::allLogText() const
{
    std::string all;
    for (const auto& line : _logLines)
        all += line.text + "\n";
    return all;
}

bool FakePlatform::logContains(const std::string& text) const { return countLog(text) > 0; }

size_t FakePlatform::countLog(const std::string& text) const
{
    size_t count = 0;
    for (const auto& line : _logLines)
        if (line.text.find(text) != std::string::npos)
            ++count;
    return count;
}

} // namespace unifiedprotocol_testsupport
