#pragma once

#include "calendar_service/mapi/recur/PatternTypeSpecific.h"
#include "calendar_service/mapi/recur/blockT.h"

#include <vector>

namespace calendar_service::mapi::recur {

// Lists of a recurrence blob hold fewer entries than this; a larger count is not read.
constexpr std::uint32_t kMaximumListCount = 500;

// Recurrence frequencies.
constexpr std::uint16_t IDC_RCEV_PAT_ORB_DAILY = 0x200A;
constexpr std::uint16_t IDC_RCEV_PAT_ORB_WEEKLY = 0x200B;
constexpr std::uint16_t IDC_RCEV_PAT_ORB_MONTHLY = 0x200C;
constexpr std::uint16_t IDC_RCEV_PAT_ORB_YEARLY = 0x200D;

// The series itself. Dates are minutes since 1601-01-01 00:00 in the appointment's local time.
class RecurrencePattern : public block {
public:
    blockWord ReaderVersion;
    blockWord WriterVersion;
    blockWord RecurFrequency;
    blockWord PatternType;
    blockWord CalendarType;
    blockDword FirstDateTime;
    blockDword Period;
    blockDword SlidingFlag;
    recur::PatternTypeSpecific PatternTypeSpecific;
    blockDword EndType;
    blockDword OccurrenceCount;
    blockDword FirstDOW;
    blockDword DeletedInstanceCount;
    std::vector<blockDword> DeletedInstanceDates;   // read for a count of 1..499
    blockDword ModifiedInstanceCount;
    std::vector<blockDword> ModifiedInstanceDates;  // read for 1..499, not above DeletedInstanceCount
    blockDword StartDate;
    blockDword EndDate;

protected:
    void parse() override;
};

} // namespace calendar_service::mapi::recur
