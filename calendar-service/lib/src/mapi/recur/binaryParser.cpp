#include "calendar_service/mapi/recur/binaryParser.h"

namespace calendar_service::mapi::recur {

binaryParser::binaryParser(const std::uint8_t* data, std::size_t size)
{
    if (data && size)
        m_bytes.assign(data, data + size);
}

const std::uint8_t* binaryParser::take(std::size_t count)
{
    if (count > remaining())
        return nullptr;
    const std::uint8_t* bytes = m_bytes.data() + m_position;
    m_position += count;
    return bytes;
}

} // namespace calendar_service::mapi::recur
