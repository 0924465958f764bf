/*
 * Accepts any candidate in which a subdomain dot, the domain and a path beginning with "join"
 * follow each other directly.
 */
#include "calendar_service/uclink/WebExTeamsLinkParser.h"

#include "TextSearch.h"

namespace calendar_service::uclink {

namespace {

const std::u16string kDomain = u"webex.com";

} // namespace

std::u16string WebExTeamsLinkParser::parse(const std::u16string& text) const
{
    return text::contains(text, u"." + kDomain + u"/join") ? text : std::u16string();
}

} // namespace calendar_service::uclink
