#include "calendar_service/mapi/recur/AppointmentRecurrencePattern.h"

namespace calendar_service::mapi::recur {

void AppointmentRecurrencePattern::parse()
{
    readMember(RecurrencePattern);
    readMember(ReaderVersion2);
    readMember(WriterVersion2);
    readMember(StartTimeOffset);
    readMember(EndTimeOffset);
    readMember(ExceptionCount);

    const std::uint16_t count = ExceptionCount.getData();
    const bool readExceptions = count != 0 && count == RecurrencePattern.ModifiedInstanceCount.getData()
                                && count < kMaximumListCount;
    if (readExceptions) {
        ExceptionInfo.resize(count);
        for (auto& exception : ExceptionInfo)
            readMember(exception);
    }

    readMember(ReservedBlock1Size);
    ReservedBlock1.setCount(ReservedBlock1Size.getData(), blockBytes::kReservedMaximum);
    readMember(ReservedBlock1);

    if (readExceptions && !ExceptionInfo.empty()) {
        ExtendedException.reserve(count);
        for (const auto& exception : ExceptionInfo) {
            ExtendedException.emplace_back(WriterVersion2.getData(), exception.OverrideFlags.getData());
            readMember(ExtendedException.back());
        }
    }

    readMember(ReservedBlock2Size);
    ReservedBlock2.setCount(ReservedBlock2Size.getData(), blockBytes::kReservedMaximum);
    readMember(ReservedBlock2);
}

} // namespace calendar_service::mapi::recur
