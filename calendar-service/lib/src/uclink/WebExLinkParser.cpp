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
    const std::size_t siteStart = slash + 1;
    const std::size_t siteSize = domain - siteStart;

    // The site name, the suffix and the site name again can only stand around an occurrence of the
    // suffix. The site name holds no "/" and the suffix ends with one, so the texts compared around
    // different occurrences never overlap: linear time however long the site name is.
    for (std::size_t at = domain; at != std::u16string::npos; at = text.find(suffix, at + 1)) {
        const std::size_t after = at + suffix.size();
        if (at < siteSize || text.size() - after < siteSize)
            continue;
        std::size_t matched = 0;
        while (matched < siteSize && text[at - 1 - matched] == text[domain - 1 - matched])
            ++matched;
        if (matched == siteSize && text.compare(after, siteSize, text, siteStart, siteSize) == 0)
            return text;
    }
    return {};
}

} // namespace calendar_service::uclink
