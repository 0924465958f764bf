#include "calendar_service/mapi/recur/TimeZoneDefinition.h"

namespace calendar_service::mapi::recur {

void TimeZoneDefinition::parse()
{
    readMember(bMajorVersion);
    readMember(bMinorVersion);
    readMember(cbHeader);
    readMember(wReserved);
    readMember(cchKeyName);
    if (const std::uint16_t length = cchKeyName.getData()) {
        szKeyName.setCount(length);
        readMember(szKeyName);
    }
    readMember(cRules);
    const std::uint16_t count = cRules.getData();
    if (count > 0 && count < kMaximumRules) {
        TZRules.resize(count);
        for (auto& rule : TZRules)
            readMember(rule);
    }
}

} // namespace calendar_service::mapi::recur
