#pragma once

#include "calendar_service/mapi/recur/SYSTEMTIMEBlock.h"
#include "calendar_service/mapi/recur/blockBytes.h"
#include "calendar_service/mapi/recur/blockT.h"

#include <memory>

namespace calendar_service::mapi::recur {

constexpr std::uint16_t TZRULE_FLAG_RECUR_CURRENT_TZREG = 0x0001;
constexpr std::uint16_t TZRULE_FLAG_EFFECTIVE_TZREG = 0x0002;

// One rule of a time-zone definition (66 bytes). The two dates exist once the rule was read,
// even in part.
class TZRule : public block {
public:
    static constexpr std::size_t kReservedSize = 14;

    blockByte bMajorVersion;
    blockByte bMinorVersion;
    blockWord wReserved;
    blockWord wTZRuleFlags;
    blockWord wYear;
    blockBytes Reserved;
    blockDword lBias;
    blockDword lStandardBias;
    blockDword lDaylightBias;
    std::shared_ptr<SYSTEMTIMEBlock> stStandardDate;
    std::shared_ptr<SYSTEMTIMEBlock> stDaylightDate;

protected:
    void parse() override;
};

} // namespace calendar_service::mapi::recur
