#include "calendar_service/mapi/recur/blockStringW.h"

#include "calendar_service/mapi/PropValueText.h"
#include "calendar_service/mapi/recur/binaryParser.h"

namespace calendar_service::mapi::recur {

void blockStringW::parse()
{
    // A count is at most 0xFFFF units here, so twice the count cannot overflow; still guard it.
    if (m_count == 0 || m_count > in().remaining() / 2)
        return;
    const std::uint8_t* bytes = in().take(m_count * 2);
    std::u16string text(m_count, u'\0');
    for (std::size_t i = 0; i < m_count; ++i)
        text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    m_data = ReplaceUnprintableChars(text, true);
}

} // namespace calendar_service::mapi::recur
