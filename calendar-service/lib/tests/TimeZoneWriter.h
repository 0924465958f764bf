#pragma once

// Writes time-zone structure and definition blobs in the published layout.

#include "CalendarTestSupport.h"

#include <string>
#include <vector>

namespace calendar_test {

// A relative rule date: the week-th (5: last) weekday of month at hour:minute.
struct RuleDate {
    std::uint16_t month = 0;
    std::uint16_t weekday = 0;
    std::uint16_t week = 0;
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
};

struct ZoneRule {
    std::uint16_t flags = 0;
    std::uint16_t year = 0;
    std::int32_t bias = 0;
    std::int32_t standardBias = 0;
    std::int32_t daylightBias = 0;
    RuleDate standard;
    RuleDate daylight;
};

inline void writeRuleDate(BlobWriter& w, const RuleDate& d)
{
    w.u16(0).u16(d.month).u16(d.weekday).u16(d.week).u16(d.hour).u16(d.minute).u16(d.second).u16(0);
}

inline Bytes timeZoneStruct(const ZoneRule& rule)
{
    BlobWriter w;
    w.u32(static_cast<std::uint32_t>(rule.bias))
        .u32(static_cast<std::uint32_t>(rule.standardBias))
        .u32(static_cast<std::uint32_t>(rule.daylightBias));
    w.u16(0);
    writeRuleDate(w, rule.standard);
    w.u16(0);
    writeRuleDate(w, rule.daylight);
    return w.bytes();
}

inline Bytes timeZoneDefinition(const std::vector<ZoneRule>& rules, const std::u16string& name = u"Test Zone")
{
    BlobWriter w;
    w.u8(2).u8(1).u16(static_cast<std::uint32_t>(6 + 2 * name.size())).u16(2);
    w.u16(static_cast<std::uint32_t>(name.size())).utf16(name);
    w.u16(static_cast<std::uint32_t>(rules.size()));
    for (const auto& rule : rules) {
        w.u8(2).u8(1).u16(0x3E).u16(rule.flags).u16(rule.year).fill(14);
        w.u32(static_cast<std::uint32_t>(rule.bias))
            .u32(static_cast<std::uint32_t>(rule.standardBias))
            .u32(static_cast<std::uint32_t>(rule.daylightBias));
        writeRuleDate(w, rule.standard);
        writeRuleDate(w, rule.daylight);
    }
    return w.bytes();
}

} // namespace calendar_test
