#pragma once

#include "calendar_service/uclink/UCLinkParser.h"

namespace calendar_service::uclink {

// Any text holding the meeting host, kept as it is.
class LyncLinkParser final : public UCLinkParser {
public:
    std::u16string parse(const std::u16string& text) const override;
    UCLinkType getType() const override { return UCLinkType::Lync; }
};

} // namespace calendar_service::uclink
