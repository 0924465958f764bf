#include "calendar_service/mapi/recur/TimeZone.h"

namespace calendar_service::mapi::recur {

void TimeZone::parse()
{
    stStandardDate = std::make_shared<SYSTEMTIMEBlock>();
    stDaylightDate = std::make_shared<SYSTEMTIMEBlock>();
    readMember(lBias);
    readMember(lStandardBias);
    readMember(lDaylightBias);
    readMember(wStandardYear);
    readMember(*stStandardDate);
    readMember(wDaylightYear);
    readMember(*stDaylightDate);
}

} // namespace calendar_service::mapi::recur
