#pragma once

#include "calendar_service/uclink/UCLinkParser.h"

namespace calendar_service::uclink {

// A link that starts with the meeting host: rewritten to the "msteams:" scheme.
class TeamsLinkParser final : public UCLinkParser {
public:
    std::u16string parse(const std::u16string& text) const override;
    UCLinkType getType() const override { return UCLinkType::Teams; }
};

} // namespace calendar_service::uclink
