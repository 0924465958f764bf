/*
 * Keeps the candidate as it is when it holds either the call path or the application host followed
 * by its fixed path, at any position.
 */
#include "calendar_service/uclink/SlackLinkParser.h"

#include "TextSearch.h"

namespace calendar_service::uclink {

namespace {

const std::u16string kJoinHost = u"slack.com/call";
const std::u16string kApplicationHost = u"app.slack.com";

} // namespace

std::u16string SlackLinkParser::parse(const std::u16string& text) const
{
    if (text::contains(text, kJoinHost) || text::contains(text, kApplicationHost + u"/free-Willy"))
        return text;
    return {};
}

} // namespace calendar_service::uclink
