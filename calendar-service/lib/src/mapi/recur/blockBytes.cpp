#include "calendar_service/mapi/recur/blockBytes.h"

#include "calendar_service/mapi/recur/binaryParser.h"

namespace calendar_service::mapi::recur {

void blockBytes::parse()
{
    if (m_count == 0 || (m_maximum && m_count > *m_maximum))
        return;
    if (const std::uint8_t* bytes = in().take(m_count))
        m_data.assign(bytes, bytes + m_count);
}

} // namespace calendar_service::mapi::recur
