#pragma once

#include <cstdint>
#include <memory>

// One audio packet of the Gen4 path. Move-only: a moved-from packet is all zero without a buffer.
struct AudioPacket {
    uint64_t timestamp = 0;
    std::unique_ptr<uint8_t[]> buffer;
    int64_t size = 0;
    uint8_t tag = 0;

    AudioPacket() = default;
    AudioPacket(AudioPacket&& other) noexcept { *this = std::move(other); }
    AudioPacket& operator=(AudioPacket&& other) noexcept
    {
        if (this != &other) {
            timestamp = other.timestamp;
            buffer = std::move(other.buffer);
            size = other.size;
            tag = other.tag;
            other.timestamp = 0;
            other.size = 0;
            other.tag = 0;
        }
        return *this;
    }
    AudioPacket(const AudioPacket&) = delete;
    AudioPacket& operator=(const AudioPacket&) = delete;
};
