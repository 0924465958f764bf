#pragma once

#include "calendar_service/mapi/recur/TZRule.h"
#include "calendar_service/mapi/recur/blockStringW.h"
#include "calendar_service/mapi/recur/blockT.h"

#include <vector>

namespace calendar_service::mapi::recur {

// The time-zone definition blob: a named list of rules. cbHeader skips nothing: the fields are read
// one after the other. For a count of 1..499 every rule is in the list, read or not.
class TimeZoneDefinition : public block {
public:
    static constexpr std::uint16_t kMaximumRules = 500;

    blockByte bMajorVersion;
    blockByte bMinorVersion;
    blockWord cbHeader;
    blockWord wReserved;
    blockWord cchKeyName;
    blockStringW szKeyName;
    blockWord cRules;
    std::vector<TZRule> TZRules;

protected:
    void parse() override;
};

} // namespace calendar_service::mapi::recur
