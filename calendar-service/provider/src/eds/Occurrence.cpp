/*
 * Turns one event instance from the store into an Occurrence. readOccurrence() first rejects what
 * is not worth keeping, then converts the times and fills the record. utcSeconds() chooses between
 * the process's local zone, through mktime(), and the zone attached to the time, and gives the UTC
 * offset valid at that moment along with the seconds.
 */
#include "Occurrence.h"

#include "calendar_service/platform/Utf.h"
#include "calendar_service/uclink/MeetingLinkSearch.h"

#include <libecal/libecal.h>

#include <cstdlib>
#include <ctime>

namespace calendar_service::provider::eds {

namespace {

constexpr std::int64_t kUnitsPerSecond = 10'000'000; // 100-ns units

// Null becomes an empty string, so the callers test for empty alone.
std::u16string text(const char* utf8) { return utf8 ? fromUtf8(utf8) : std::u16string(); }

// The organiser's common name, else the address without its "mailto:".
std::u16string organiserName(ICalComponent* event)
{
    ICalProperty* organiser = i_cal_component_get_first_property(event, I_CAL_ORGANIZER_PROPERTY);
    if (!organiser)
        return std::u16string();
    std::u16string name;
    if (ICalParameter* cn = i_cal_property_get_first_parameter(organiser, I_CAL_CN_PARAMETER)) {
        name = text(i_cal_parameter_get_cn(cn));
        g_object_unref(cn);
    }
    // Reached for a missing name parameter and for an empty one alike.
    if (name.empty()) {
        std::string address = i_cal_property_get_organizer(organiser) ? i_cal_property_get_organizer(organiser) : "";
        // The scheme is matched in any case: "MAILTO:ann" becomes "ann", while an address without
        // it stays whole.
        if (address.size() >= 7 && g_ascii_strncasecmp(address.c_str(), "mailto:", 7) == 0)
            address.erase(0, 7);
        name = fromUtf8(address);
    }
    g_object_unref(organiser);
    return name;
}

// Counted, not fetched: a fetched property is a new wrapper object each time.
bool hasProperty(ICalComponent* event, ICalPropertyKind kind) { return i_cal_component_count_properties(event, kind) > 0; }

// A wall-clock reading of the local zone as UTC seconds, and the local offset then.
std::time_t localSeconds(const icaltimetype& time, long& offset)
{
    std::tm local{};
    // std::tm counts years from 1900 and months from 0: 15 March 2024 is stored as 124, 2, 15. For
    // a date the hour, minute and second stay zero, which is midnight.
    local.tm_year = time.year - 1900;
    local.tm_mon = time.month - 1;
    local.tm_mday = time.day;
    if (!time.is_date) {
        local.tm_hour = time.hour;
        local.tm_min = time.minute;
        local.tm_sec = time.second;
    }
    // Lets mktime() work out whether summer time applies on that day; 0 would read a summer time
    // as standard time, usually an hour off.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    // Filled in by mktime(), so it can be read only after the call.
    offset = local.tm_gmtoff;
    return seconds;
}

} // namespace

std::time_t utcSeconds(const icaltimetype& time, long& offset)
{
    icaltimezone* zone = const_cast<icaltimezone*>(time.zone);
    // A date takes the local path even if it carries a zone; so does a time with neither zone nor
    // UTC mark.
    if (time.is_date || (!zone && !icaltime_is_utc(time)))
        return localSeconds(time, offset);
    if (!zone)
        zone = icaltimezone_get_utc_timezone();
    icaltimetype copy = time;
    int daylight = 0;
    offset = icaltimezone_get_utc_offset(zone, &copy, &daylight);
    return static_cast<std::time_t>(icaltime_as_timet_with_zone(time, zone));
}

std::time_t utcSeconds(ICalTime* time, long& offset)
{
    // The native struct still belongs to the wrapper, so nothing is freed here. The time must not
    // be null.
    return utcSeconds(*static_cast<const icaltimetype*>(i_cal_object_get_native(I_CAL_OBJECT(time))), offset);
}

std::int32_t offsetAsHoursAndMinutes(long seconds)
{
    // 19800 seconds give 5 x 100 + 30 = 530; -12600 give 330, then -330. Seconds short of a full
    // minute are dropped.
    const long magnitude = std::labs(seconds);
    const std::int32_t value = static_cast<std::int32_t>((magnitude / 3600) * 100 + (magnitude % 3600) / 60);
    return seconds < 0 ? -value : value;
}

bool readOccurrence(ICalComponent* event, ICalTime* start, ICalTime* end, const uclink::MeetingLinkSearch& links,
                    Occurrence& occurrence)
{
    if (i_cal_component_get_status(event) == I_CAL_STATUS_CANCELLED)
        return false;
    const std::u16string location = text(i_cal_component_get_location(event));
    std::u16string link;
    uclink::UCLinkType type = uclink::UCLinkType::Unknown;
    // A link in the location wins; the description is searched only when the location gave none.
    bool linked = !location.empty() && links.extractMeetingLink(location, link, type);
    if (!linked) {
        const std::u16string description = text(i_cal_component_get_description(event));
        linked = !description.empty() && links.extractMeetingLink(description, link, type);
    }
    if (!linked && location.empty())
        return false;

    long startOffset = 0;
    long endOffset = 0;
    const std::time_t startSeconds = utcSeconds(start, startOffset);
    // An event without an end gets its start as end, so its length is zero.
    const std::time_t endSeconds = end ? utcSeconds(end, endOffset) : startSeconds;

    CalendarEvent record(text(i_cal_component_get_uid(event)), 0);
    record.setTexts(organiserName(event), text(i_cal_component_get_summary(event)), location);
    // Widened to 64 bits before multiplying: present-day seconds times ten million far exceed 32
    // bits. Only the start's offset is recorded.
    record.setTimes(std::int64_t(startSeconds) * kUnitsPerSecond, std::int64_t(endSeconds) * kUnitsPerSecond,
                    offsetAsHoursAndMinutes(startOffset));
    if (linked)
        record.setOnlineLink(link, uclink::ucLinkTypeName(type));
    // The output is first touched here, so a false return leaves the caller's occurrence as it
    // was.
    occurrence.event = std::move(record);
    occurrence.recurring = hasProperty(event, I_CAL_RRULE_PROPERTY) || hasProperty(event, I_CAL_RDATE_PROPERTY) ||
                           hasProperty(event, I_CAL_RECURRENCEID_PROPERTY);
    return true;
}

} // namespace calendar_service::provider::eds
