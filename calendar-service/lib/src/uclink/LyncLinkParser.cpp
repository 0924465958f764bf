/*
 * Accepts a candidate whole if it holds the host at any position; an empty result tells
 * MeetingLinkSearch to try the next parser.
 */
#include "calendar_service/uclink/LyncLinkParser.h"

#include "TextSearch.h"

namespace calendar_service::uclink {

namespace {

const std::u16string kMeetingHost = u"meet.lync.com";

} // namespace

std::u16string LyncLinkParser::parse(const std::u16string& text) const
{
    return text::contains(text, kMeetingHost) ? text : std::u16string();
}

} // namespace calendar_service::uclink
