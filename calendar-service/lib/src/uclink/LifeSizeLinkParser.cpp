/*
 * Returns the candidate unchanged when the host occurs anywhere in it, path and query included,
 * and otherwise an empty string.
 */
#include "calendar_service/uclink/LifeSizeLinkParser.h"

#include "TextSearch.h"

namespace calendar_service::uclink {

namespace {

const std::u16string kCallHost = u"call.lifesizecloud.com";

} // namespace

std::u16string LifeSizeLinkParser::parse(const std::u16string& text) const
{
    return text::contains(text, kCallHost) ? text : std::u16string();
}

} // namespace calendar_service::uclink
