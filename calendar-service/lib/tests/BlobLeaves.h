#pragma once

// Every field of a parsed blob in read order, with where it was read from: lets the damage tests
// compare a cut blob with the whole one field by field.

#include "calendar_service/mapi/recur/AppointmentRecurrencePattern.h"
#include "calendar_service/mapi/recur/TimeZone.h"
#include "calendar_service/mapi/recur/TimeZoneDefinition.h"

#include <ostream>
#include <string>
#include <vector>

namespace calendar_test {

struct Leaf {
    std::string name;
    bool parsed = false;
    std::size_t offset = 0;
    std::size_t size = 0;
    std::string value; // decimal number, hex bytes, or text as UTF-16 units in hex

    bool isZero() const { return value.empty() || value == "0"; }
    bool operator==(const Leaf& other) const
    {
        return name == other.name && parsed == other.parsed && offset == other.offset && size == other.size
               && value == other.value;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Leaf& leaf)
{
    return out << leaf.name << (leaf.parsed ? " @" + std::to_string(leaf.offset) + "+" + std::to_string(leaf.size) : " unparsed")
               << " = '" << leaf.value << "'";
}

using Leaves = std::vector<Leaf>;

Leaves leavesOf(const calendar_service::mapi::recur::AppointmentRecurrencePattern& pattern);
Leaves leavesOf(const calendar_service::mapi::recur::TimeZone& zone);
Leaves leavesOf(const calendar_service::mapi::recur::TimeZoneDefinition& definition);

} // namespace calendar_test
