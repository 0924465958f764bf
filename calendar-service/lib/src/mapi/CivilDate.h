#pragma once

#include "calendar_service/Clock.h"
#include "calendar_service/FileTime.h"

#include <cstdint>

// Proleptic Gregorian dates as day counts from 1601-01-01 (a Monday), and the FileTime values built
// on them. Internal to the calendar data library.
namespace calendar_service::mapi::civil {

struct Date {
    std::int64_t year = 1601;
    int month = 1;
    int day = 1;
};

std::int64_t daysFromDate(std::int64_t year, int month, int day);
Date dateFromDays(std::int64_t days);
// 0 Sunday .. 6 Saturday.
int weekdayFromDays(std::int64_t days);
int daysInMonth(std::int64_t year, int month);

// FileTime values from 2^63 on are outside what a calendar conversion accepts.
bool convertible(FileTime time);
// The same date at 00:00:00.000; 0 when the conversion fails.
FileTime midnight(FileTime time);
// The date of a convertible time.
Date dateOf(FileTime time);
// Milliseconds since 1601-01-01 00:00 of a wall-clock reading (fields are not range-checked).
std::int64_t millisecondsOf(const LocalDateTime& time);

} // namespace calendar_service::mapi::civil
