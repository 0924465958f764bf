#pragma once

#include "calendar_service/CalendarEvent.h"

#include <ctime>

typedef struct _ICalComponent ICalComponent;
typedef struct _ICalTime ICalTime;
struct icaltimetype;

namespace calendar_service::uclink {
class MeetingLinkSearch;
}

namespace calendar_service::provider::eds {

// One occurrence read from the store, before the time window is applied.
struct Occurrence {
    CalendarEvent event{std::u16string(), 0};
    bool recurring = false; // one of a series (expanded by the store), or a changed occurrence of one
};

// The record of one occurrence of an event: its UID as id, summary, location, the organiser's
// name, start and end in UTC (a date without time is local midnight of that date, never read as
// UTC), the offset of the event's zone at its start, and the meeting link found in the location,
// else in the description. False for a cancelled event or one with neither link nor location
// (nothing to join and nowhere to go).
bool readOccurrence(ICalComponent* event, ICalTime* start, ICalTime* end, const uclink::MeetingLinkSearch& links,
                    Occurrence& occurrence);

// UTC seconds of an instance time and the offset of its zone then. Dates and floating times are
// the local zone's; zoned times (with the zone attached) their zone's.
std::time_t utcSeconds(ICalTime* time, long& offset);
// The same of libical's own time.
std::time_t utcSeconds(const icaltimetype& time, long& offset);

// Seconds east of UTC as hours x 100 + minutes, negative west of it.
std::int32_t offsetAsHoursAndMinutes(long seconds);

} // namespace calendar_service::provider::eds
