#include "calendar_service/uclink/CustomDomainLyncLinkParser.h"

#include "TextSearch.h"

namespace calendar_service::uclink {

namespace {

const std::u16string kSkypeHeading = u"Join Skype Meeting";
const std::u16string kLyncHeading = u"Join from MS-Lync";

} // namespace

// After the heading the text must match [^<]*<([^>]*)>[\s\S]* as a whole: the link is what lies
// between the first "<" after the heading and the first ">" after that. Written out by hand, so a
// long body costs linear time and no stack.
std::u16string CustomDomainLyncLinkParser::parse(const std::u16string& text) const
{
    std::size_t start = text.find(kSkypeHeading);
    if (start != std::u16string::npos) {
        start += kSkypeHeading.size();
    } else {
        start = text.find(kLyncHeading);
        if (start == std::u16string::npos)
            return {};
        start += kLyncHeading.size();
    }
    const std::size_t open = text.find(u'<', start);
    if (open == std::u16string::npos)
        return {};
    const std::size_t close = text.find(u'>', open + 1);
    if (close == std::u16string::npos)
        return {};
    return text.substr(open + 1, close - open - 1);
}

} // namespace calendar_service::uclink
