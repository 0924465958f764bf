#include "calendar_service/mapi/recur/ExceptionInfo.h"

namespace calendar_service::mapi::recur {

void ExceptionInfo::parse()
{
    readMember(StartDateTime);
    readMember(EndDateTime);
    readMember(OriginalStartDate);
    readMember(OverrideFlags);
    const std::uint16_t flags = OverrideFlags.getData();

    if (flags & ARO_SUBJECT) {
        readMember(SubjectLength);
        readMember(SubjectLength2);
        const std::uint16_t length = SubjectLength2.getData();
        if (length != 0 && SubjectLength.getData() == length + 1) {
            Subject.setCount(length);
            readMember(Subject);
        }
    }
    if (flags & ARO_MEETINGTYPE)
        readMember(MeetingType);
    if (flags & ARO_REMINDERDELTA)
        readMember(ReminderDelta);
    if (flags & ARO_REMINDER)
        readMember(ReminderSet);
    if (flags & ARO_LOCATION) {
        readMember(LocationLength);
        readMember(LocationLength2);
        const std::uint16_t length = LocationLength2.getData();
        if (length != 0 && LocationLength.getData() == length + 1) {
            Location.setCount(length);
            readMember(Location);
        }
    }
    if (flags & ARO_BUSYSTATUS)
        readMember(BusyStatus);
    if (flags & ARO_ATTACHMENT)
        readMember(Attachment);
    if (flags & ARO_SUBTYPE)
        readMember(SubType);
    if (flags & ARO_APPTCOLOR)
        readMember(AppointmentColor);
}

} // namespace calendar_service::mapi::recur
