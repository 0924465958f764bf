#pragma once

#include <cstdint>

namespace bunita::processing {

class StreamStatisticsInterface {
public:
    virtual ~StreamStatisticsInterface() = default;
    // Once per consumer period: samples pushed since the last call (unused) and the buffer level.
    virtual void update(uint32_t pushedSamples, uint32_t bufferLevel) = 0;
    virtual int32_t getSamplesToDrop() = 0;
    virtual uint32_t getMaximumLevel() = 0;
    virtual uint32_t getTargetLevel() = 0;
    virtual uint32_t getMeasuredLevel() = 0;
    virtual uint32_t getSampleRate() = 0;
    virtual float getResamplingRate() = 0;
};

} // namespace bunita::processing
