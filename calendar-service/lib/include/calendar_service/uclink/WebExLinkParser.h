#pragma once

#include "calendar_service/uclink/UCLinkParser.h"

namespace calendar_service::uclink {

// A site link whose path begins with the site name, kept as it is.
class WebExLinkParser final : public UCLinkParser {
public:
    std::u16string parse(const std::u16string& text) const override;
    UCLinkType getType() const override { return UCLinkType::WebEx; }
};

} // namespace calendar_service::uclink
