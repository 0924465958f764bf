#include "calendar_service/mapi/recur/ChangeHighlight.h"

namespace calendar_service::mapi::recur {

void ChangeHighlight::parse()
{
    readMember(ChangeHighlightSize);
    readMember(ChangeHighlightValue);
    const std::uint32_t size = ChangeHighlightSize.getData();
    if (size > 4) {
        Reserved.setCount(size - 4, blockBytes::kReservedMaximum);
        readMember(Reserved);
    }
}

} // namespace calendar_service::mapi::recur
