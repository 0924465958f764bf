/*
 * Recognises a join link by its host label and "/j/" path, and rewrites it for the desktop client
 * when it carries a password; without one the link is returned unchanged.
 */
#include "calendar_service/uclink/ZoomLinkParser.h"

#include "TextSearch.h"

namespace calendar_service::uclink {

namespace {

const std::u16string kLabel = u"zoom";
const std::u16string kHost = u"zoom.us";

} // namespace

std::u16string ZoomLinkParser::parse(const std::u16string& text) const
{
    // The label must stand between a dot or slash and a dot, so "myzoom.us" alone does not
    // qualify.
    if (text.empty() || (!text::contains(text, u"." + kLabel + u".") && !text::contains(text, u"/" + kLabel + u".")))
        return {};
    const std::size_t j = text.find(u"/j/");
    if (j == std::u16string::npos)
        return {};
    const std::size_t numberStart = j + 3;
    const std::size_t q = text.find(u'?');
    if (q == numberStart)
        return {};
    const std::size_t numberEnd = (q != std::u16string::npos && q > numberStart) ? q : text.size();
    const std::u16string number = text.substr(numberStart, numberEnd - numberStart);
    if (number.empty())
        return {};

    std::u16string password;
    if (q != std::u16string::npos) {
        const std::size_t pwd = text.find(u"pwd=", q);
        if (pwd != std::u16string::npos)
            password = text.substr(pwd + 4);
    }
    if (password.empty())
        return text;
    return u"zoommtg://" + kHost + u"/join?confno=" + number + u"&pwd=" + password;
}

} // namespace calendar_service::uclink
