#pragma once

#include "calendar_service/mapi/recur/blockT.h"

namespace calendar_service::mapi::recur {

// Sixteen bytes in the SYSTEMTIME order. In a time-zone rule it names a relative date: the wDay-th
// (1..5, 5 for the last) weekday wDayOfWeek (0 Sunday) of month wMonth at wHour:wMinute:wSecond;
// wMonth 0 means the zone has no daylight saving time.
class SYSTEMTIMEBlock : public block {
public:
    blockWord wYear;
    blockWord wMonth;
    blockWord wDayOfWeek;
    blockWord wDay;
    blockWord wHour;
    blockWord wMinute;
    blockWord wSecond;
    blockWord wMilliseconds;

protected:
    void parse() override;
};

} // namespace calendar_service::mapi::recur
