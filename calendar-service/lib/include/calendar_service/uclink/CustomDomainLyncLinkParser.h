#pragma once

#include "calendar_service/uclink/UCLinkParser.h"

namespace calendar_service::uclink {

// Given a whole text: the text in the first angle brackets after a dial-in heading.
class CustomDomainLyncLinkParser final : public UCLinkParser {
public:
    std::u16string parse(const std::u16string& text) const override;
    UCLinkType getType() const override { return UCLinkType::Lync; }
};

} // namespace calendar_service::uclink
