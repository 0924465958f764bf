#pragma once

#include <cstdint>

namespace atb::frameworks::dsp::resample {

// Sample-rate conversion of planar float audio (one array per channel). Instances are used by
// one thread at a time; callers serialise configuration and processing.
class ResampleInterface {
public:
    virtual ~ResampleInterface() = default;

    // Latency the conversion adds, in milliseconds.
    virtual float latencyInMs() = 0;
    virtual uint32_t numChannels() = 0;
    // All channels of one period: inputs[c] and outputs[c] for every channel c.
    virtual void process(const float* const* inputs, uint32_t numInputSamples, float* const* outputs,
                         uint32_t numOutputSamples) = 0;
    // One channel; consumes up to numInputSamples and writes up to numOutputSamples.
    virtual void processChannel(uint32_t channel, const float* input, uint32_t numInputSamples, float* output,
                                uint32_t numOutputSamples) = 0;
    // Counts of the last processChannel.
    virtual uint32_t numProcessedInputSamples() = 0;
    virtual uint32_t numProcessedOutputSamples() = 0;
    // Input samples a caller must supply to get numOutputSamples.
    virtual uint32_t numRequiredInputSamples(uint32_t numOutputSamples) = 0;
    // Output samples that numInputSamples yield.
    virtual uint32_t numExpectedOutputSamples(uint32_t numInputSamples) = 0;
    virtual void configure(uint32_t inputRate, uint32_t outputRate) = 0;
    virtual void configureFractional(float inputRate, float outputRate) = 0;
};

} // namespace atb::frameworks::dsp::resample
