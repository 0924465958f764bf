#pragma once

#include "calendar_service/mapi/recur/blockT.h"

namespace calendar_service::mapi::recur {

// Pattern types of a recurrence.
constexpr std::uint16_t rptMinute = 0x0000;
constexpr std::uint16_t rptWeek = 0x0001;
constexpr std::uint16_t rptMonth = 0x0002;
constexpr std::uint16_t rptMonthNth = 0x0003;
constexpr std::uint16_t rptMonthEnd = 0x0004;
constexpr std::uint16_t rptHjMonth = 0x000A;
constexpr std::uint16_t rptHjMonthNth = 0x000B;
constexpr std::uint16_t rptHjMonthEnd = 0x000C;

// The part of a recurrence pattern that depends on its pattern type. Days-of-week masks have
// 0x01 for Sunday up to 0x40 for Saturday.
class PatternTypeSpecific : public block {
public:
    explicit PatternTypeSpecific(std::uint16_t patternType = 0) : m_patternType(patternType) {}
    void setPatternType(std::uint16_t patternType) { m_patternType = patternType; }
    std::uint16_t patternType() const { return m_patternType; }

    blockDword WeekRecurrencePattern;           // rptWeek: days-of-week mask
    blockDword MonthRecurrencePattern;          // month types: day of the month
    struct {
        blockDword DayOfWeek; // days-of-week mask
        blockDword N;         // 1..4, 5 for the last
    } MonthNthRecurrencePattern; // MonthNth types

protected:
    void parse() override;

private:
    std::uint16_t m_patternType;
};

} // namespace calendar_service::mapi::recur
