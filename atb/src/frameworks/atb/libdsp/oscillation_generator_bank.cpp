/*
 * Runs a row of oscillators with evenly spaced frequencies, each on its own channel; configure
 * sets them up, then write or add produces the blocks.
 */
#include <atb/libdsp/oscillation_generator_bank.h>

namespace atb::frameworks::dsp {

void OscillationGeneratorBank::configure(uint32_t sampleRate, int type, float peakLevel, float startFrequency,
                                         float frequencyStep, uint32_t count, uint32_t firstChannel)
{
    m_firstChannel = firstChannel;
    m_oscillators.resize(count);
    float frequency = startFrequency;
    for (OscillationGenerator& oscillator : m_oscillators) {
        oscillator.m_sampleRate = sampleRate;
        oscillator.m_type = type;
        oscillator.m_phaseIncrement = 0.0f;
        oscillator.m_phase = 0.0f;
        oscillator.updateReferences();
        oscillator.setFrequency(oscillator.m_freq);
        // Needs the references of the new type, so it follows updateReferences. The gain applies
        // at once, without a ramp.
        oscillator.m_gain = LinearRamp(peakLevel / oscillator.peakReference());
        oscillator.setFrequency(frequency);
        // Start 100 and step 50 give 100, 150 and 200 Hz for three oscillators.
        frequency += frequencyStep;
    }
}

// The array must reach up to entry m_firstChannel + size - 1; channels outside the row are left
// alone.
void OscillationGeneratorBank::write(float* const* channels, uint32_t count)
{
    for (size_t i = 0; i < m_oscillators.size(); ++i)
        m_oscillators[i].write(channels[m_firstChannel + i], count);
}

void OscillationGeneratorBank::add(float* const* channels, uint32_t count)
{
    for (size_t i = 0; i < m_oscillators.size(); ++i)
        m_oscillators[i].add(channels[m_firstChannel + i], count);
}

} // namespace atb::frameworks::dsp
