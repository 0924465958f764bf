#include "calendar_service/mapi/TimezoneParser.h"

#include "CivilDate.h"
#include "calendar_service/mapi/PropValue.h"

namespace calendar_service::mapi {

namespace {

// Biases are signed 32-bit minutes stored unsigned; their sums are formed in 64 bits so that a
// damaged blob cannot overflow, and wrap back to 32 bits as the stored values would.
std::int64_t asSigned(std::uint32_t value) { return static_cast<std::int32_t>(value); }
std::int32_t negated(std::int64_t minutes) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(-minutes)); }

} // namespace

std::int32_t TimezoneParser::getOffsetMinutes(const SPropValue* definition, const SPropValue* structure,
                                              std::int32_t descriptionOffset)
{
    const std::int32_t fallback = descriptionOffset - 40 * (descriptionOffset / 100);

    if (isBlob(definition)) {
        const BlobView blob = blobOf(*definition);
        m_definition.parseBlob(blob.data, blob.size);
        if (const recur::TZRule* rule = selectRule())
            return offsetOf(*rule);
        return fallback;
    }
    if (isBlob(structure)) {
        const BlobView blob = blobOf(*structure);
        m_structure.parseBlob(blob.data, blob.size);
        if (m_structure.stStandardDate && m_structure.stDaylightDate)
            return offsetForRule(m_structure.lBias.getData(), m_structure.lStandardBias.getData(),
                                 m_structure.lDaylightBias.getData(), *m_structure.stStandardDate,
                                 *m_structure.stDaylightDate);
        return negated(asSigned(m_structure.lBias.getData()));
    }
    return fallback;
}

const recur::TZRule* TimezoneParser::selectRule() const
{
    const std::int64_t year = m_clock.localNow().year;
    const recur::TZRule* selected = nullptr;
    std::int64_t selectedDistance = 0;
    for (const auto& rule : m_definition.TZRules) {
        if (rule.wTZRuleFlags.getData() & recur::TZRULE_FLAG_EFFECTIVE_TZREG)
            return &rule;
        const std::int64_t distance = year - rule.wYear.getData();
        if (distance >= 0 && (!selected || distance < selectedDistance)) {
            selected = &rule;
            selectedDistance = distance;
        }
    }
    return selected;
}

std::int32_t TimezoneParser::offsetOf(const recur::TZRule& rule) const
{
    if (rule.stStandardDate && rule.stDaylightDate)
        return offsetForRule(rule.lBias.getData(), rule.lStandardBias.getData(), rule.lDaylightBias.getData(),
                             *rule.stStandardDate, *rule.stDaylightDate);
    return negated(asSigned(rule.lBias.getData()));
}

std::int32_t TimezoneParser::offsetForRule(std::uint32_t bias, std::uint32_t standardBias, std::uint32_t daylightBias,
                                           const recur::SYSTEMTIMEBlock& standardDate,
                                           const recur::SYSTEMTIMEBlock& daylightDate) const
{
    const auto standard = transitionThisYear(standardDate);
    const auto daylight = transitionThisYear(daylightDate);
    if (!standard || !daylight)
        return negated(asSigned(bias));

    const std::int64_t s = civil::millisecondsOf(*standard);
    const std::int64_t d = civil::millisecondsOf(*daylight);
    const std::int64_t now = civil::millisecondsOf(m_clock.localNow());
    const std::int32_t standardOffset = negated(asSigned(bias) + asSigned(standardBias));
    const std::int32_t daylightOffset = negated(asSigned(bias) + asSigned(daylightBias));
    if (s < d)
        return (s <= now && now < d) ? standardOffset : daylightOffset;
    return (d <= now && now < s) ? daylightOffset : standardOffset;
}

std::optional<LocalDateTime> TimezoneParser::transitionThisYear(const recur::SYSTEMTIMEBlock& date) const
{
    const int year = m_clock.localNow().year;
    const int month = date.wMonth.getData();
    if (month < 1 || month > 12)
        return std::nullopt;
    const int firstWeekday = civil::weekdayFromDays(civil::daysFromDate(year, month, 1));
    const int dayOfWeek = date.wDayOfWeek.getData();
    const int lastDay = civil::daysInMonth(year, month);
    const int hour = date.wHour.getData();
    const int minute = date.wMinute.getData();
    const int second = date.wSecond.getData();
    const bool validTime = hour < 24 && minute < 60 && second < 60;

    int day = 1 + (dayOfWeek - firstWeekday + 7) % 7 + 7 * (int(date.wDay.getData()) - 1);
    for (int attempt = 0; attempt < 2; ++attempt, day -= 7) {
        if (validTime && day >= 1 && day <= lastDay) {
            LocalDateTime transition;
            transition.year = year;
            transition.month = month;
            transition.day = day;
            transition.hour = hour;
            transition.minute = minute;
            transition.second = second;
            return transition;
        }
    }
    return std::nullopt;
}

} // namespace calendar_service::mapi
