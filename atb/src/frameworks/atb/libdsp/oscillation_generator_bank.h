#pragma once

#include <atb/libdsp/oscillation_generator.h>

#include <cstdint>
#include <vector>

namespace atb::frameworks::dsp {

// Oscillators that write one tone each into consecutive channels of a planar buffer:
// oscillator i writes channel firstChannel + i. Allocates only in configure.
class OscillationGeneratorBank {
public:
    // count oscillators of one waveform at a fixed peak level (no ramp), phase 0, frequencies
    // startFrequency, startFrequency + step, ... (accumulated in float). Each oscillator's
    // frequencies are checked against the new rate (Assert "Nyquist check").
    void configure(uint32_t sampleRate, int type, float peakLevel, float startFrequency, float frequencyStep,
                   uint32_t count, uint32_t firstChannel);
    // channels: one sample pointer per channel; it reaches at least firstChannel + count.
    void write(float* const* channels, uint32_t count);
    void add(float* const* channels, uint32_t count);

    const std::vector<OscillationGenerator>& oscillators() const { return m_oscillators; }
    uint32_t firstChannel() const { return m_firstChannel; }

private:
    std::vector<OscillationGenerator> m_oscillators;
    uint32_t m_firstChannel = 0;
};

} // namespace atb::frameworks::dsp
