#pragma once

#include "calendar_service/uclink/UCLinkParser.h"

namespace calendar_service::uclink {

// Any text holding the call host, kept as it is.
class LifeSizeLinkParser final : public UCLinkParser {
public:
    std::u16string parse(const std::u16string& text) const override;
    UCLinkType getType() const override { return UCLinkType::LifeSize; }
};

} // namespace calendar_service::uclink
