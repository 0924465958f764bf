/*
 * Passes a candidate through untouched if the meeting host appears somewhere in it; there is no
 * check of scheme or path.
 */
#include "calendar_service/uclink/StarLeafLinkParser.h"

#include "TextSearch.h"

namespace calendar_service::uclink {

namespace {

const std::u16string kMeetingHost = u"meet.starleaf.com";

} // namespace

std::u16string StarLeafLinkParser::parse(const std::u16string& text) const
{
    return text::contains(text, kMeetingHost) ? text : std::u16string();
}

} // namespace calendar_service::uclink
