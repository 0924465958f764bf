#include "calendar_service/uclink/TeamsLinkParser.h"

#include "TextSearch.h"

namespace calendar_service::uclink {

namespace {

const std::u16string kMeetingHost = u"teams.microsoft.com";

} // namespace

std::u16string TeamsLinkParser::parse(const std::u16string& text) const
{
    for (const std::u16string scheme : {u"https://", u"http://"}) {
        const std::u16string prefix = scheme + kMeetingHost + u"/";
        if (text::startsWith(text, prefix))
            return u"msteams:" + text.substr(prefix.size());
    }
    return {};
}

} // namespace calendar_service::uclink
