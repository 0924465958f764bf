#include "calendar_service/mapi/recur/SYSTEMTIMEBlock.h"

namespace calendar_service::mapi::recur {

void SYSTEMTIMEBlock::parse()
{
    readMember(wYear);
    readMember(wMonth);
    readMember(wDayOfWeek);
    readMember(wDay);
    readMember(wHour);
    readMember(wMinute);
    readMember(wSecond);
    readMember(wMilliseconds);
}

} // namespace calendar_service::mapi::recur
