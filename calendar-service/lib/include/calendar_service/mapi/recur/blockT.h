#pragma once

#include "calendar_service/mapi/recur/binaryParser.h"
#include "calendar_service/mapi/recur/block.h"

#include <type_traits>

namespace calendar_service::mapi::recur {

// An unsigned little-endian number of sizeof(T) bytes; stays 0 (and consumes nothing) when fewer
// bytes remain.
template <typename T>
class blockT : public block {
    static_assert(std::is_unsigned_v<T>, "blob numbers are stored unsigned");

public:
    T getData() const { return m_value; }

protected:
    void parse() override
    {
        const std::uint8_t* bytes = in().take(sizeof(T));
        if (!bytes)
            return;
        T value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            value = static_cast<T>(value | static_cast<T>(T(bytes[i]) << (8 * i)));
        m_value = value;
    }

private:
    T m_value = 0;
};

using blockByte = blockT<std::uint8_t>;
using blockWord = blockT<std::uint16_t>;
using blockDword = blockT<std::uint32_t>;

} // namespace calendar_service::mapi::recur
