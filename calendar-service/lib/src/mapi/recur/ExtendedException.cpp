#include "calendar_service/mapi/recur/ExtendedException.h"

#include "calendar_service/mapi/recur/ExceptionInfo.h"

namespace calendar_service::mapi::recur {

void ExtendedException::parse()
{
    if (m_writerVersion2 >= kChangeHighlightWriterVersion)
        readMember(ChangeHighlight);
    readMember(ReservedBlockEE1Size);
    ReservedBlockEE1.setCount(ReservedBlockEE1Size.getData(), blockBytes::kReservedMaximum);
    readMember(ReservedBlockEE1);

    const bool hasSubject = m_overrideFlags & ARO_SUBJECT;
    const bool hasLocation = m_overrideFlags & ARO_LOCATION;
    if (!hasSubject && !hasLocation)
        return;

    readMember(StartDateTime);
    readMember(EndDateTime);
    readMember(OriginalStartDate);
    if (hasSubject) {
        readMember(WideCharSubjectLength);
        if (const std::uint16_t length = WideCharSubjectLength.getData()) {
            WideCharSubject.setCount(length);
            readMember(WideCharSubject);
        }
    }
    if (hasLocation) {
        readMember(WideCharLocationLength);
        if (const std::uint16_t length = WideCharLocationLength.getData()) {
            WideCharLocation.setCount(length);
            readMember(WideCharLocation);
        }
    }
    readMember(ReservedBlockEE2Size);
    ReservedBlockEE2.setCount(ReservedBlockEE2Size.getData(), blockBytes::kReservedMaximum);
    readMember(ReservedBlockEE2);
}

} // namespace calendar_service::mapi::recur
