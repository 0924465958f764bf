#pragma once

#include <cstdint>

namespace bunita::processing {

class CodecInterface {
public:
    virtual ~CodecInterface() = default;
    virtual uint16_t getMaxNumberOfChannels() const = 0;
    virtual uint16_t getNumberOfSamplesPerChannel() const = 0;
    virtual uint16_t getMaxPacketSize() const = 0;
    // channels: left and right, each with room for getNumberOfSamplesPerChannel() samples.
    // True when audio was written; bad input is logged, never raised.
    virtual bool decode(const uint8_t* data, uint32_t length, float* const* channels, uint32_t& frames,
                        float& gainDb) = 0;
    // Writes one packet of `frames` samples per channel into out (getMaxPacketSize() bytes).
    virtual void encode(const float* const* channels, uint32_t frames, float gainDb, uint8_t* out,
                        uint32_t& outLength) = 0;
    virtual int32_t getLostPacketCount(bool reset) = 0;
};

} // namespace bunita::processing
