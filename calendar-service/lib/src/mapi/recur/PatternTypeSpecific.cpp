#include "calendar_service/mapi/recur/PatternTypeSpecific.h"

namespace calendar_service::mapi::recur {

void PatternTypeSpecific::parse()
{
    switch (m_patternType) {
    case rptWeek:
        readMember(WeekRecurrencePattern);
        break;
    case rptMonth:
    case rptMonthEnd:
    case rptHjMonth:
    case rptHjMonthEnd:
        readMember(MonthRecurrencePattern);
        break;
    case rptMonthNth:
    case rptHjMonthNth:
        readMember(MonthNthRecurrencePattern.DayOfWeek);
        readMember(MonthNthRecurrencePattern.N);
        break;
    default: // no pattern-specific bytes
        break;
    }
}

} // namespace calendar_service::mapi::recur
