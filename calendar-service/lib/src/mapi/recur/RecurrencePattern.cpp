#include "calendar_service/mapi/recur/RecurrencePattern.h"

namespace calendar_service::mapi::recur {

namespace {

bool isListCount(std::uint32_t count) { return count > 0 && count < kMaximumListCount; }

} // namespace

void RecurrencePattern::parse()
{
    readMember(ReaderVersion);
    readMember(WriterVersion);
    readMember(RecurFrequency);
    readMember(PatternType);
    readMember(CalendarType);
    readMember(FirstDateTime);
    readMember(Period);
    readMember(SlidingFlag);
    PatternTypeSpecific.setPatternType(PatternType.getData());
    readMember(PatternTypeSpecific);
    readMember(EndType);
    readMember(OccurrenceCount);
    readMember(FirstDOW);

    readMember(DeletedInstanceCount);
    const std::uint32_t deleted = DeletedInstanceCount.getData();
    if (isListCount(deleted)) {
        DeletedInstanceDates.resize(deleted);
        for (auto& date : DeletedInstanceDates)
            readMember(date);
    }

    readMember(ModifiedInstanceCount);
    const std::uint32_t modified = ModifiedInstanceCount.getData();
    if (isListCount(modified) && modified <= deleted) {
        ModifiedInstanceDates.resize(modified);
        for (auto& date : ModifiedInstanceDates)
            readMember(date);
    }

    readMember(StartDate);
    readMember(EndDate);
}

} // namespace calendar_service::mapi::recur
