#include "calendar_service/uclink/BlueJeansLinkParser.h"

#include "TextSearch.h"

namespace calendar_service::uclink {

namespace {

const std::u16string kHost = u"bluejeans.com";

bool isLineTerminator(char16_t c) { return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029'; }

} // namespace

// The whole text must match https?://<host>/[0-9]{9,18}($|/.*) as an ECMAScript expression would,
// where "." is any unit but a line terminator. Written out by hand: linear, no recursion.
std::u16string BlueJeansLinkParser::parse(const std::u16string& text) const
{
    std::size_t position = 0;
    for (const std::u16string scheme : {u"https://", u"http://"}) {
        if (text::startsWith(text, scheme)) {
            position = scheme.size();
            break;
        }
    }
    if (position == 0 || text.compare(position, kHost.size() + 1, kHost + u"/") != 0)
        return {};
    position += kHost.size() + 1;

    std::size_t digits = 0;
    while (position + digits < text.size() && text[position + digits] >= u'0' && text[position + digits] <= u'9')
        ++digits;
    if (digits < 9 || digits > 18)
        return {};
    position += digits;

    if (position == text.size())
        return text;
    if (text[position] != u'/')
        return {};
    for (std::size_t i = position + 1; i < text.size(); ++i) {
        if (isLineTerminator(text[i]))
            return {};
    }
    return text;
}

} // namespace calendar_service::uclink
