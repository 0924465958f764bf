#pragma once

#include "calendar_service/uclink/UCLinkParser.h"

namespace calendar_service::uclink {

// A meeting link with "/j/<number>": with a password rewritten to the "zoommtg://" scheme, else kept.
class ZoomLinkParser final : public UCLinkParser {
public:
    std::u16string parse(const std::u16string& text) const override;
    UCLinkType getType() const override { return UCLinkType::Zoom; }
};

} // namespace calendar_service::uclink
