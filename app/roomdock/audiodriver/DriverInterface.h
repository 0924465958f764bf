#pragma once

#include <array>
#include <cstdint>

namespace vavavuz::common {

// An audio driver that exchanges raw interleaved 16-bit PCM with the client.
class DriverInterface {
public:
    virtual ~DriverInterface() = default;
    virtual bool isStreaming() = 0;
    virtual uint32_t getSampleRate() = 0;
    virtual uint32_t getChannelCount() = 0;
    virtual float getVolume() = 0;
    virtual bool isMuted() = 0;
    virtual uint32_t reservedQueryA() = 0;
    virtual uint32_t reservedQueryB() = 0;
    virtual bool readInterleaved(int16_t* buffer, uint32_t frames) = 0;
    virtual bool accessNonInterleaved() = 0;
    virtual bool writeInterleaved(const int16_t* buffer, uint32_t frames) = 0;
    virtual std::array<uint32_t, 4> getStreamInfo() = 0;
    virtual std::array<uint32_t, 4> getBufferState() = 0;
};

} // namespace vavavuz::common
