#pragma once

#include <cstddef>
#include <cstdint>

// Big-endian reader over one frame of the hybrid stream. Every read checks the bytes left: a read
// that would run past the end fails, reads nothing and leaves the reader failed, so a record cut
// short is never read from outside the data.
class HybridStreamReader {
public:
    HybridStreamReader(const uint8_t* data, size_t size) : mvData(data), mvSize(size) {}

    bool atEnd() const { return mvPos >= mvSize; }
    bool failed() const { return mvFailed; }
    size_t position() const { return mvPos; }
    size_t remaining() const { return mvFailed ? 0 : mvSize - mvPos; }

    bool readU8(uint8_t& value)
    {
        if (!take(1))
            return false;
        value = mvData[mvPos - 1];
        return true;
    }
    bool readU16(uint16_t& value)
    {
        if (!take(2))
            return false;
        const uint8_t* p = mvData + mvPos - 2;
        value = static_cast<uint16_t>(p[0] << 8 | p[1]);
        return true;
    }
    bool readU32(uint32_t& value)
    {
        if (!take(4))
            return false;
        const uint8_t* p = mvData + mvPos - 4;
        value = static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
                static_cast<uint32_t>(p[2]) << 8 | p[3];
        return true;
    }
    // Start of the next `count` bytes, which the reader then steps over; null when fewer are left.
    const uint8_t* readBytes(size_t count)
    {
        if (!take(count))
            return nullptr;
        return mvData + mvPos - count;
    }

private:
    bool take(size_t count)
    {
        if (mvFailed || count > mvSize - mvPos) {
            mvFailed = true;
            return false;
        }
        mvPos += count;
        return true;
    }

    const uint8_t* mvData;
    size_t mvSize;
    size_t mvPos = 0;
    bool mvFailed = false;
};
