#pragma once

#include "calendar_service/mapi/recur/SYSTEMTIMEBlock.h"
#include "calendar_service/mapi/recur/blockT.h"

#include <memory>

namespace calendar_service::mapi::recur {

// The time-zone structure blob (48 bytes). Biases are signed minutes stored unsigned: UTC equals
// local time plus the bias. The two dates exist once the structure was read, even in part.
class TimeZone : public block {
public:
    blockDword lBias;
    blockDword lStandardBias;
    blockDword lDaylightBias;
    blockWord wStandardYear;
    std::shared_ptr<SYSTEMTIMEBlock> stStandardDate;
    blockWord wDaylightYear;
    std::shared_ptr<SYSTEMTIMEBlock> stDaylightDate;

protected:
    void parse() override;
};

} // namespace calendar_service::mapi::recur
