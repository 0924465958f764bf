#pragma once

#include <cstdint>

namespace atb::frameworks::dsp::sync {

// What a non-synchronous source asks of the statistics of the stream it receives. The source
// calls every operation on its audio thread, update first, once per period.
class StreamStatisticsInterface {
public:
    virtual ~StreamStatisticsInterface() = default;

    // Samples pushed since the last period and the ring's fill level now.
    virtual void update(uint32_t pushedSamples, uint32_t fillLevel) = 0;
    // Samples to discard now because the level is too high; 0 for none.
    virtual uint32_t samplesToDrop() = 0;
    // Headroom in samples beyond one period; sizes the source's ring.
    virtual uint32_t overflowThreshold() = 0;
    // Fill level to reach before output (re)starts.
    virtual uint32_t targetLevel() = 0;
    // Smoothed fill level.
    virtual uint32_t averageLevel() = 0;
    // The stream's nominal rate in Hz.
    virtual uint32_t nominalSampleRate() = 0;
    // The producer's measured rate in Hz.
    virtual float estimatedSampleRate() = 0;
};

} // namespace atb::frameworks::dsp::sync
