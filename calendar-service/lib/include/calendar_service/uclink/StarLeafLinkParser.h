#pragma once

#include "calendar_service/uclink/UCLinkParser.h"

namespace calendar_service::uclink {

// Any text holding the meeting host, kept as it is.
class StarLeafLinkParser final : public UCLinkParser {
public:
    std::u16string parse(const std::u16string& text) const override;
    UCLinkType getType() const override { return UCLinkType::StarLeaf; }
};

} // namespace calendar_service::uclink
