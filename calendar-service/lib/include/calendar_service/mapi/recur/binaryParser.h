#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace calendar_service::mapi::recur {

// The bytes of one blob and the position of the next byte to read. Every structure of a blob,
// nested ones included, reads through one shared reader, one field after the other.
class binaryParser {
public:
    binaryParser() = default;
    // Copies the bytes; a null pointer or a zero count gives an empty reader.
    binaryParser(const std::uint8_t* data, std::size_t size);

    std::size_t size() const { return m_bytes.size(); }
    std::size_t position() const { return m_position; }
    std::size_t remaining() const { return m_position < m_bytes.size() ? m_bytes.size() - m_position : 0; }
    bool atEnd() const { return remaining() == 0; }

    // The next `count` bytes, after which the position has moved past them; nullptr (and the
    // position unchanged) when fewer remain.
    const std::uint8_t* take(std::size_t count);

private:
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_position = 0;
};

} // namespace calendar_service::mapi::recur
