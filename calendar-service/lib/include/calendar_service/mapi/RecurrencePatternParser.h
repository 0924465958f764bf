#pragma once

#include "calendar_service/Clock.h"
#include "calendar_service/mapi/RecurringData.h"
#include "calendar_service/mapi/recur/AppointmentRecurrencePattern.h"

#include <memory>
#include <vector>

namespace calendar_service::mapi {

struct SPropValue;

// Today's occurrence of a recurring appointment, from its recurrence blob and time-zone blobs.
// The object is the blob's outermost structure; it serves one call.
class RecurrencePatternParser : public recur::AppointmentRecurrencePattern {
public:
    // The clock gives the time-zone rules their local present; the present UTC time is an argument.
    explicit RecurrencePatternParser(const Clock& clock) : m_clock(clock) {}

    // No entry or exactly one: the occurrence whose local date is today. An exception of today
    // overrides the series' times, subject and location; a deleted or cancelled one gives none.
    std::shared_ptr<std::vector<RecurringData>> getRecurringData(const SPropValue* recurrence,
                                                                  const SPropValue* definition,
                                                                  const SPropValue* structure, FileTime nowUtc,
                                                                  std::int32_t descriptionOffset);

private:
    struct Today;

    bool dailyOccurrence(const Today& today, std::vector<RecurringData>& out) const;
    bool weeklyOccurrence(const Today& today, std::vector<RecurringData>& out) const;
    bool monthlyOccurrence(const Today& today, std::vector<RecurringData>& out) const;
    bool exceptionOccurrence(const Today& today, std::vector<RecurringData>& out) const;
    bool seriesOccurrence(const Today& today, std::vector<RecurringData>& out) const;
    RecurringData makeOccurrence(const Today& today, std::int64_t start, std::int64_t end, std::u16string subject,
                                 std::u16string location, bool hasExceptionalBody) const;

    const Clock& m_clock;
};

} // namespace calendar_service::mapi
