#pragma once

// Builders of RIFF WAVE and Wave64 files byte by byte, from the container tables (independent of
// the writer under test).

#include "memory_io.h"

#include <string>
#include <vector>

namespace atb_test {

// The four GUIDs of a Wave64 file, in their 16-byte form.
inline const std::string& w64Riff()
{
    static const std::string g = bytes({0x72, 0x69, 0x66, 0x66, 0x2E, 0x91, 0xCF, 0x11, 0xA5, 0xD6, 0x28, 0xDB, 0x04, 0xC1, 0x00, 0x00});
    return g;
}
inline const std::string& w64Wave()
{
    static const std::string g = bytes({0x77, 0x61, 0x76, 0x65, 0xF3, 0xAC, 0xD3, 0x11, 0x8C, 0xD1, 0x00, 0xC0, 0x4F, 0x8E, 0xDB, 0x8A});
    return g;
}
inline const std::string& w64Fmt()
{
    static const std::string g = bytes({0x66, 0x6D, 0x74, 0x20, 0xF3, 0xAC, 0xD3, 0x11, 0x8C, 0xD1, 0x00, 0xC0, 0x4F, 0x8E, 0xDB, 0x8A});
    return g;
}
inline const std::string& w64Data()
{
    static const std::string g = bytes({0x64, 0x61, 0x74, 0x61, 0xF3, 0xAC, 0xD3, 0x11, 0x8C, 0xD1, 0x00, 0xC0, 0x4F, 0x8E, 0xDB, 0x8A});
    return g;
}

// A format payload of `size` bytes (16, 18, 40, ...): tag, channels, rate, bits and derived fields;
// an extensible one (size >= 40) gets cbSize 22, valid bits and the sub-format of `subFormatCode`.
inline std::string fmtPayload(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, size_t size = 16,
                              uint16_t validBits = 0, uint16_t subFormatCode = 1)
{
    std::string p = u16(tag) + u16(channels) + u32(rate) + u32(rate * channels * bits / 8) +
                    u16(uint16_t(channels * bits / 8)) + u16(bits);
    if (size >= 40) {
        p += u16(22) + u16(validBits ? validBits : bits) + u32(3) + u16(subFormatCode) +
             bytes({0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71});
    }
    p.resize(size, '\0');
    return p;
}

// A RIFF chunk with its pad byte, its size field the payload's or the one given.
inline std::string riffChunkWithSize(const std::string& id, const std::string& payload, uint32_t sizeField)
{
    std::string c = id + u32(sizeField) + payload;
    if (payload.size() % 2)
        c += '\0';
    return c;
}
inline std::string riffChunk(const std::string& id, const std::string& payload)
{
    return riffChunkWithSize(id, payload, uint32_t(payload.size()));
}
inline std::string riffFile(const std::vector<std::string>& chunks)
{
    std::string body;
    for (const auto& c : chunks)
        body += c;
    return "RIFF" + u32(uint32_t(4 + body.size())) + "WAVE" + body;
}

// A Wave64 chunk padded to 8, its size field 24 + the payload's or the one given.
inline std::string w64ChunkWithSize(const std::string& guid, const std::string& payload, uint64_t sizeField)
{
    std::string c = guid + u64(sizeField) + payload;
    c.resize((c.size() + 7) / 8 * 8, '\0');
    return c;
}
inline std::string w64Chunk(const std::string& guid, const std::string& payload)
{
    return w64ChunkWithSize(guid, payload, 24 + payload.size());
}
inline std::string w64File(const std::vector<std::string>& chunks)
{
    std::string body;
    for (const auto& c : chunks)
        body += c;
    return w64Riff() + u64(40 + body.size()) + w64Wave() + body;
}

// Little-endian 16-bit samples.
inline std::string pcm16(const std::vector<int16_t>& samples)
{
    std::string s;
    for (int16_t v : samples)
        s += u16(uint16_t(v));
    return s;
}

} // namespace atb_test
