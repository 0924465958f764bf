#pragma once

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

// The records of the indirect-display control device that every driver behind it reads and writes:
// little-endian 32-bit words; a plug record is 20 + 16 x n bytes (adapter, monitor index, two unused
// words, n, then n modes of width, height, an unused word and the refresh rate), its reply 24 bytes.
namespace platform::virtualdisplay::iddcx {

enum : uint32_t {
    kPlug = 0x20,
    kUnplug = 0x21,
    kFrameBufferEventsSubscribe = 0x52,
    kRegisterProcess = 0x810,
    kSwapChainEvents = 0x811,
    kAcquireFrame = 0x812,
    kPersistOnClose = 0x813,
};

inline uint32_t word(const void* p, size_t i)
{
    uint32_t w = 0;
    std::memcpy(&w, static_cast<const uint8_t*>(p) + 4 * i, 4);
    return w;
}

inline void putWord(void* p, size_t i, uint32_t w)
{
    std::memcpy(static_cast<uint8_t*>(p) + 4 * i, &w, 4);
}

// A plug record of the right length with at least one mode, and room for the reply.
inline bool validPlug(const void* in, uint32_t inSize, uint32_t outSize)
{
    return in && inSize >= 20 && word(in, 4) != 0 && inSize == 20 + 16 * word(in, 4) && outSize >= 24;
}

// The modes of a valid plug record, preferred first.
inline std::vector<std::pair<int, int>> plugModes(const void* in)
{
    std::vector<std::pair<int, int>> modes;
    for (uint32_t k = 0; k < word(in, 4); ++k)
        modes.emplace_back(int(word(in, 5 + 4 * k)), int(word(in, 6 + 4 * k)));
    return modes;
}

// The plug reply: assignment id, index and value, then the swap-chain-changed event's handle.
inline void fillPlugReply(void* out, uint32_t index, uint64_t eventHandle)
{
    std::memset(out, 0, 24);
    putWord(out, 0, 0x100 + index);
    putWord(out, 1, index);
    putWord(out, 2, 7);
    putWord(out, 4, uint32_t(eventHandle));
}

} // namespace platform::virtualdisplay::iddcx
