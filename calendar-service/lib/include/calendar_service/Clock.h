#pragma once

#include "calendar_service/FileTime.h"

namespace calendar_service {

// A wall-clock reading of the computer's local time zone.
struct LocalDateTime {
    int year = 1601;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// Where the calendar code takes the present time from; tests hand in a clock of their own.
class Clock {
public:
    virtual ~Clock() = default;
    // The present moment, UTC.
    virtual FileTime utcNow() const = 0;
    // The present moment on the computer's local clock.
    virtual LocalDateTime localNow() const = 0;
};

} // namespace calendar_service
