#pragma once

#include "calendar_service/FileTime.h"

#include <string>

namespace calendar_service::mapi {

// One occurrence of a recurring appointment, in UTC.
struct RecurringData {
    FileTime startTime = 0;
    FileTime endTime = 0;
    std::u16string subject;  // the exception's subject; empty when the series' subject holds
    std::u16string location; // the exception's location; empty when the series' location holds
    bool hasExceptionalBody = false;
};

} // namespace calendar_service::mapi
