#pragma once

#include "calendar_service/uclink/UCLinkParser.h"

namespace calendar_service::uclink {

// Any text holding the join host, or the application host followed by "/free-Willy", kept as it is.
class SlackLinkParser final : public UCLinkParser {
public:
    std::u16string parse(const std::u16string& text) const override;
    UCLinkType getType() const override { return UCLinkType::Slack; }
};

} // namespace calendar_service::uclink
