#include "calendar_service/mapi/recur/TZRule.h"

namespace calendar_service::mapi::recur {

void TZRule::parse()
{
    stStandardDate = std::make_shared<SYSTEMTIMEBlock>();
    stDaylightDate = std::make_shared<SYSTEMTIMEBlock>();
    readMember(bMajorVersion);
    readMember(bMinorVersion);
    readMember(wReserved);
    readMember(wTZRuleFlags);
    readMember(wYear);
    Reserved.setCount(kReservedSize);
    readMember(Reserved);
    readMember(lBias);
    readMember(lStandardBias);
    readMember(lDaylightBias);
    readMember(*stStandardDate);
    readMember(*stDaylightDate);
}

} // namespace calendar_service::mapi::recur
