#pragma once

#include "calendar_service/uclink/UCLinkParser.h"

namespace calendar_service::uclink {

// A whole text of the form http(s)://<host>/<9 to 18 digits>, optionally followed by "/" and more.
class BlueJeansLinkParser final : public UCLinkParser {
public:
    std::u16string parse(const std::u16string& text) const override;
    UCLinkType getType() const override { return UCLinkType::BlueJeans; }
};

} // namespace calendar_service::uclink
