#pragma once

#include "calendar_service/uclink/UCLinkType.h"

#include <string>

namespace calendar_service::uclink {

// Decides whether one text is (or holds) a link of one meeting service. Parsers are stateless;
// all comparisons are exact, case-sensitive comparisons of UTF-16 units.
class UCLinkParser {
public:
    virtual ~UCLinkParser() = default;
    // The link of this parser's service, or the empty text when there is none.
    virtual std::u16string parse(const std::u16string& text) const = 0;
    virtual UCLinkType getType() const = 0;
};

} // namespace calendar_service::uclink
