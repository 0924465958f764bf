#pragma once

#include "calendar_service/Clock.h"
#include "calendar_service/mapi/recur/TimeZone.h"
#include "calendar_service/mapi/recur/TimeZoneDefinition.h"

#include <cstdint>
#include <optional>

namespace calendar_service::mapi {

struct SPropValue;

// The offset of an appointment's time zone at the present moment: the minutes to add to a UTC
// time to get the zone's local time. One object serves one request: it reads each blob once.
class TimezoneParser {
public:
    explicit TimezoneParser(const Clock& clock) : m_clock(clock) {}

    // From the definition blob, else the structure blob, else the description offset (hours x 100
    // + minutes). A definition whose rules give no offset yields the description offset, even when
    // a structure is present. Absent values are null; a value that is not PT_BINARY counts as absent.
    std::int32_t getOffsetMinutes(const SPropValue* definition, const SPropValue* structure,
                                  std::int32_t descriptionOffset);

    // The offset of one rule at the present local time: standard or daylight bias by which
    // transition of this year lies behind the present; the plain bias when a transition is missing.
    std::int32_t offsetForRule(std::uint32_t bias, std::uint32_t standardBias, std::uint32_t daylightBias,
                               const recur::SYSTEMTIMEBlock& standardDate,
                               const recur::SYSTEMTIMEBlock& daylightDate) const;

    // The moment this year (local clock's year) at which a relative rule date falls, if it forms a
    // valid date and time; a fifth weekday that the month lacks falls back to the fourth.
    std::optional<LocalDateTime> transitionThisYear(const recur::SYSTEMTIMEBlock& date) const;

    const recur::TimeZoneDefinition& definition() const { return m_definition; }
    const recur::TimeZone& structure() const { return m_structure; }

private:
    const recur::TZRule* selectRule() const;
    std::int32_t offsetOf(const recur::TZRule& rule) const;

    const Clock& m_clock;
    recur::TimeZoneDefinition m_definition;
    recur::TimeZone m_structure;
};

} // namespace calendar_service::mapi
