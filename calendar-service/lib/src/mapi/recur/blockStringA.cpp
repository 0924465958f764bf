#include "calendar_service/mapi/recur/blockStringA.h"

#include "calendar_service/mapi/PropValueText.h"
#include "calendar_service/mapi/recur/binaryParser.h"

namespace calendar_service::mapi::recur {

void blockStringA::parse()
{
    if (m_count == 0)
        return;
    if (const std::uint8_t* bytes = in().take(m_count))
        m_data = ReplaceUnprintableChars(std::string(reinterpret_cast<const char*>(bytes), m_count), true);
}

} // namespace calendar_service::mapi::recur
