#pragma once

#include <atb/libaudioprocessing/audio_processing_block_base.h>

#include <zkt/libconcurrency/ringbuffer/lock_free_ring_buffer.h>

#include <cstdint>
#include <vector>

namespace atb::frameworks::audioprocessing {

// Delays each channel by its own number of samples. Each channel has a delay line (a
// single-channel lock-free ring) of maximum delay + one input period, holding its delay's
// worth of samples between runs: a run appends the period and takes the same number of
// samples out, so every sample leaves exactly `delay` samples after it entered (zeros at
// first). Input and output periods must be equal; in place works too.
//
// A delay above the maximum is refused (InvalidArgument "Delay of <d> samples exceeds the
// maximum delay of <m> samples."): the line could not take the next period in.
//
// Threads: runs on the pipeline's thread; initialize, reinitialize and the delay setters must
// not overlap a run. A run moves each channel with two block copies and allocates nothing.
class DelayBlock : public AudioProcessingBlockBase {
public:
    DelayBlock(const ProcessData& processData, uint32_t maxDelay, const std::vector<uint32_t>& delays);
    // configuration must be a DelayBlockConfig (std::bad_cast otherwise).
    DelayBlock(const ProcessData& processData, const AudioProcessingBlockConfigBase& configuration);

    // InvalidArgument "Unequal channel size between input and output.", then "Unequal channel
    // size between buffers and delay definition.", then the maximum check; the lines stay as
    // they were when a check fails. Otherwise every line restarts with its delay of zeros.
    void initialize(uint32_t maxDelay, const std::vector<uint32_t>& delays);
    void reinitialize(const AudioProcessingBlockConfigBase& configuration) override;

    // A line whose delay changes loses its buffered samples and restarts with the new delay
    // of zeros; the same delay changes nothing. Assert for a channel without a line.
    void setDelay(uint32_t channel, uint32_t samples);
    void setDelay(uint32_t samples);
    void setDelayMs(uint32_t channel, float ms);
    void setDelayMs(float ms);

    // The unsigned integer part of rate x ms x 0.001 + 0.5 in single precision.
    static uint32_t msToSamples(uint32_t sampleRate, float ms);

    uint32_t maxDelay() const { return m_maxDelay; }
    // The samples a line holds between runs: its delay.
    uint32_t delay(uint32_t channel) const { return m_delayLines.at(channel).dataAvailable(); }
    uint32_t numDelayLines() const { return uint32_t(m_delayLines.size()); }

    void processNonInplace() override { process(); }
    void processInplace() override { process(); }

private:
    using DelayLine = zkt::frameworks::concurrency::ringbuffer::LockFreeRingBuffer<float>;

    void process();
    void checkDelay(uint32_t samples) const;
    void initializeMs(const AudioProcessingBlockConfigBase& configuration);

    std::vector<DelayLine> m_delayLines;
    uint32_t m_maxDelay = 0;
};

} // namespace atb::frameworks::audioprocessing
