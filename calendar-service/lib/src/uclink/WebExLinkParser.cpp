#include "calendar_service/uclink/WebExLinkParser.h"

#include "TextSearch.h"

namespace calendar_service::uclink {

namespace {

const std::u16string kDomain = u"webex.com";

} // namespace

std::u16string WebExLinkParser::parse(const std::u16string& text) const
{
    const std::u16string suffix = u"." + kDomain + u"/";
    const std::size_t domain = text.find(suffix);
    if (domain == std::u16string::npos || domain == 0)
        return {};
    const std::size_t slash = text.rfind(u'/', domain - 1);
    if (slash == std::u16string::npos)
        return {};
    const std::u16string site = text.substr(slash + 1, domain - slash - 1);
    // The site name can be as long as the text, so the search must stay linear.
    return text::findLinear(text, site + suffix + site) != std::u16string::npos ? text : std::u16string();
}

} // namespace calendar_service::uclink
