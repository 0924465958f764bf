#pragma once

#include <atb/libdsp/resample/quality_level.h>
#include <atb/libdsp/resample/resample_interface.h>

#include <memory>

namespace atb::frameworks::dsp::resample {

// Band-limited conversion between two fixed (integer or fractional) rates through the SpeexDSP
// resampler. Every backend failure is a zkt RuntimeError naming the backend's error text; the
// backend stays usable. Expected counts are exact ceilings: n x in / out, multiplied before
// dividing (64-bit integers when both rates are whole).
class SpeexResampler : public ResampleInterface {
public:
    // RuntimeError "Unknown QualityLevel" for a value outside the enumeration.
    SpeexResampler(QualityLevel quality, uint32_t numChannels, uint32_t inputRate, uint32_t outputRate);
    ~SpeexResampler() override;
    SpeexResampler(const SpeexResampler&) = delete;
    SpeexResampler& operator=(const SpeexResampler&) = delete;

    float latencyInMs() override;
    uint32_t numChannels() override;
    void process(const float* const* inputs, uint32_t numInputSamples, float* const* outputs,
                 uint32_t numOutputSamples) override;
    void processChannel(uint32_t channel, const float* input, uint32_t numInputSamples, float* output,
                        uint32_t numOutputSamples) override;
    uint32_t numProcessedInputSamples() override;
    uint32_t numProcessedOutputSamples() override;
    uint32_t numRequiredInputSamples(uint32_t numOutputSamples) override;
    uint32_t numExpectedOutputSamples(uint32_t numInputSamples) override;
    void configure(uint32_t inputRate, uint32_t outputRate) override;
    // The backend gets the ratio 100 x inputRate : 100 x outputRate (truncated) and the rates
    // rounded. A rate that is not finite and positive, or whose scaled value does not fit in
    // 32 bits, is ignored.
    void configureFractional(float inputRate, float outputRate) override;

    // Stock SpeexDSP offers no hook for a filter cache, so this only succeeds; the output never
    // depends on it. Setting a rate pair the backend already holds never recomputes its filter.
    void enableCaching(uint32_t numEntries);
    // Filter recomputations that rate changes caused.
    uint32_t numCacheMisses() const;

private:
    struct Pimpl;
    std::unique_ptr<Pimpl> m_pimpl;
};

} // namespace atb::frameworks::dsp::resample
