#pragma once

#include <atb/libdsp/resample/resample_interface.h>

#include <memory>
#include <vector>

namespace zkt::frameworks::concurrency::ringbuffer {
template <typename T, typename Alloc>
class Queue;
} // namespace zkt::frameworks::concurrency::ringbuffer

namespace atb::frameworks::dsp::resample {

// Drift compensation between two clocks of nominally equal rate. Each channel's input is queued;
// output reads the queue at two positions and crossfades from the old one to the new one. Every
// hop moves the new position by the accumulated rate difference, so a hop of L output samples
// consumes L x ratio input samples (L: what the hop really output, at least one crossfade
// table; a crossfade ends at the end of a round). Ratios within 1.25 % of 1 use a 256-sample linear ramp, larger ones
// a falling quarter-cosine window of N samples (the multiple of the period nearest to 8192).
// Outside crossfades the two weights sum to 1 + 1/256.
//
// Calls come in rounds: processChannel for channel 0 .. numChannels - 1 with equal counts; the
// shared positions are committed and the next hop scheduled after the last channel. All calls
// come from one thread. Nothing allocates after construction or setPeriodSize. Too many input
// samples and numExpectedOutputSamples throw std::runtime_error.
class AdaptiveTimestretchResampler : public ResampleInterface {
public:
    static constexpr uint32_t c_queueCapacity = 48000;
    static constexpr uint32_t c_linearRampLength = 256;

    // InvalidArgument for a period size of 0.
    AdaptiveTimestretchResampler(uint32_t numChannels, uint32_t periodSize);
    ~AdaptiveTimestretchResampler() override;

    // Rebuilds both fade tables for the period size and ends a running crossfade without moving
    // the read positions.
    void setPeriodSize(uint32_t periodSize);

    float latencyInMs() override { return 0.0f; }
    uint32_t numChannels() override { return uint32_t(m_queues.size()); }
    void process(const float* const* inputs, uint32_t numInputSamples, float* const* outputs,
                 uint32_t numOutputSamples) override;
    // Writes only the output samples the queue can give (numProcessedOutputSamples); the rest
    // of the output array is left as it was.
    void processChannel(uint32_t channel, const float* input, uint32_t numInputSamples, float* output,
                        uint32_t numOutputSamples) override;
    uint32_t numProcessedInputSamples() override { return m_numProcessedInput; }
    uint32_t numProcessedOutputSamples() override { return m_numProcessedOutput; }
    // The largest per-channel need.
    uint32_t numRequiredInputSamples(uint32_t numOutputSamples) override;
    uint32_t numRequiredInputSamples(uint32_t channel, uint32_t numOutputSamples);
    uint32_t numExpectedOutputSamples(uint32_t numInputSamples) override;
    void configure(uint32_t inputRate, uint32_t outputRate) override;
    // ratio = inputRate / outputRate, applied at the next hop. A ratio that is not finite and
    // positive is ignored.
    void configureFractional(float inputRate, float outputRate) override;

    // Introspection for callers and tests.
    uint32_t cosineWindowLength() const { return uint32_t(m_cosineWindow.size()); }
    uint32_t queuedSamples(uint32_t channel) const;
    int fadeOutPosition() const { return m_fadeOutPosition; }
    int fadeInPosition() const { return m_fadeInPosition; }
    int fadeIndex() const { return m_fadeIndex; }
    bool isCrossfading() const { return m_crossfading; }
    uint32_t currentFadeLength() const { return uint32_t(m_fadeTable->size()); }

private:
    using SampleQueue = zkt::frameworks::concurrency::ringbuffer::Queue<float, std::allocator<float>>;

    void scheduleNextHop();

    std::vector<std::unique_ptr<SampleQueue>> m_queues;
    std::vector<float> m_linearRamp;
    std::vector<float> m_cosineWindow;
    const std::vector<float>* m_fadeTable = &m_linearRamp;
    int m_hopLength = 0; // output samples of the running hop
    uint32_t m_periodSize = 0;
    int m_fadeOutPosition = 0;
    int m_fadeInPosition = 0;
    int m_fadeIndex = 0;
    bool m_crossfading = false;
    bool m_ratioPending = false;
    float m_ratio = 1.0f;
    float m_appliedRatio = 1.0f;
    float m_fraction = 0.0f;
    uint32_t m_numProcessedInput = 0;
    uint32_t m_numProcessedOutput = 0;
};

} // namespace atb::frameworks::dsp::resample
