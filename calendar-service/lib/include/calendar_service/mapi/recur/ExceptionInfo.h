#pragma once

#include "calendar_service/mapi/recur/blockStringA.h"
#include "calendar_service/mapi/recur/blockT.h"

namespace calendar_service::mapi::recur {

// What a changed occurrence overrides (OverrideFlags).
constexpr std::uint16_t ARO_SUBJECT = 0x0001;
constexpr std::uint16_t ARO_MEETINGTYPE = 0x0002;
constexpr std::uint16_t ARO_REMINDERDELTA = 0x0004;
constexpr std::uint16_t ARO_REMINDER = 0x0008;
constexpr std::uint16_t ARO_LOCATION = 0x0010;
constexpr std::uint16_t ARO_BUSYSTATUS = 0x0020;
constexpr std::uint16_t ARO_ATTACHMENT = 0x0040;
constexpr std::uint16_t ARO_SUBTYPE = 0x0080;
constexpr std::uint16_t ARO_APPTCOLOR = 0x0100;
constexpr std::uint16_t ARO_EXCEPTIONAL_BODY = 0x0200;

// MeetingType bit of a cancelled occurrence.
constexpr std::uint32_t asfCancelled = 0x0004;

// One changed occurrence; its fields beyond the times are present only as OverrideFlags says.
class ExceptionInfo : public block {
public:
    blockDword StartDateTime;
    blockDword EndDateTime;
    blockDword OriginalStartDate;
    blockWord OverrideFlags;
    blockWord SubjectLength;
    blockWord SubjectLength2;
    blockStringA Subject;      // read when SubjectLength2 is not 0 and SubjectLength == SubjectLength2 + 1
    blockDword MeetingType;
    blockDword ReminderDelta;
    blockDword ReminderSet;
    blockWord LocationLength;
    blockWord LocationLength2;
    blockStringA Location;     // as Subject
    blockDword BusyStatus;
    blockDword Attachment;
    blockDword SubType;
    blockDword AppointmentColor;

protected:
    void parse() override;
};

} // namespace calendar_service::mapi::recur
