#pragma once

#include "calendar_service/uclink/UCLinkParser.h"

namespace calendar_service::uclink {

// A link whose path after the domain begins with "join", kept as it is.
class WebExTeamsLinkParser final : public UCLinkParser {
public:
    std::u16string parse(const std::u16string& text) const override;
    UCLinkType getType() const override { return UCLinkType::WebExTeams; }
};

} // namespace calendar_service::uclink
