#pragma once

#include <atb/libdsp/signal_generator.h>
#include <atb/libdsp/waveform_type.h>

#include <cstdint>

namespace atb::frameworks::dsp {

// A periodic sawtooth, square or sine wave with a running phase in [0, 1). Frequency changes
// keep the phase (the pitch changes without a jump); init resets it. A frequency of 0 gives a
// constant (the wave at phase 0 times the gain). write and add refuse a waveform other than
// the three (Assert "WaveFrom type <t> not supported. "), even for 0 samples.
class OscillationGenerator : public SignalGenerator {
public:
    // A sine of 0 Hz at gain 0; sampleRate 0 for the default.
    explicit OscillationGenerator(uint32_t sampleRate = 0);
    OscillationGenerator(const OscillationGenerator& other) = default;
    OscillationGenerator& operator=(const OscillationGenerator& other) = default;
    ~OscillationGenerator() override = default;

    // Back to a sine at the new rate with phase 0, keeping the frequency (checked again).
    void init(uint32_t sampleRate) override;
    void init(uint32_t sampleRate, int type, float phase);
    void write(float* out, uint32_t count) override;
    void add(float* out, uint32_t count) override;

    // Types 0 to 2 also take their reference levels; others are stored as they are.
    void setWaveform(int type);
    void updateReferences();
    // Stored first, then checked: 0 <= f (Assert) and f < rate / 2 ("Nyquist check"); a
    // refused frequency leaves the phase increment as it was.
    void setFrequency(float frequency);
    void setPeriodLengthInSeconds(float seconds);
    void setPeriodLengthInSamples(uint32_t samples);

    int waveform() const { return m_type; }
    float frequency() const { return m_freq; }
    float phase() const { return m_phase; }
    float phaseIncrement() const { return m_phaseIncrement; }

private:
    template <bool Add>
    void generate(float* out, uint32_t count);
    void checkWaveform() const;

    friend class OscillationGeneratorBank;

    int m_type = WaveformType::Sine;
    float m_freq = 0.0f;
    float m_phaseIncrement = 0.0f;
    float m_phase = 0.0f;
};

} // namespace atb::frameworks::dsp
