#pragma once

#include "calendar_service/mapi/recur/ExceptionInfo.h"
#include "calendar_service/mapi/recur/ExtendedException.h"
#include "calendar_service/mapi/recur/RecurrencePattern.h"
#include "calendar_service/mapi/recur/blockBytes.h"

#include <vector>

namespace calendar_service::mapi::recur {

// The outermost structure of an appointment's recurrence blob. StartTimeOffset and EndTimeOffset
// are minutes after local midnight.
class AppointmentRecurrencePattern : public block {
public:
    recur::RecurrencePattern RecurrencePattern;
    blockDword ReaderVersion2;
    blockDword WriterVersion2;
    blockDword StartTimeOffset;
    blockDword EndTimeOffset;
    blockWord ExceptionCount;
    // Read when ExceptionCount is 1..499 and equals ModifiedInstanceCount.
    std::vector<recur::ExceptionInfo> ExceptionInfo;
    blockDword ReservedBlock1Size;
    blockBytes ReservedBlock1;
    // One per ExceptionInfo, read under the same condition.
    std::vector<recur::ExtendedException> ExtendedException;
    blockDword ReservedBlock2Size;
    blockBytes ReservedBlock2;

protected:
    void parse() override;
};

} // namespace calendar_service::mapi::recur
