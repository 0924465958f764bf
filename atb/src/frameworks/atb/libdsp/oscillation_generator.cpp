/*
 * Produces sawtooth, square and sine samples from a phase that counts periods and wraps at 1.
 * Setting a frequency turns it into a phase step per sample, and write and add share one loop that
 * reads the phase, scales the wave by the gain ramp and moves both on. Since both calls use up
 * phase and ramp, consecutive blocks join without a gap.
 */
#include <atb/libdsp/oscillation_generator.h>

#include <zkt/libbase/check.h>

#include <cmath>

namespace atb::frameworks::dsp {

namespace {

// RMS and peak of each waveform at gain 1, in dB; computed once at start in double.
const float c_sawtoothRmsDb = float(-20.0 * std::log10(std::sqrt(3.0)));
// A sine has an RMS of 1 / sqrt(2), so -3.01 dB; the sawtooth above has 1 / sqrt(3), so -4.77 dB.
const float c_sineRmsDb = float(-20.0 * std::log10(std::sqrt(2.0)));

// Returns false for an unknown type and leaves both outputs untouched, so updateReferences keeps
// the earlier levels.
bool referencesOf(int type, float& rmsDb, float& peakDb)
{
    switch (type) {
    case WaveformType::Sawtooth:
        rmsDb = c_sawtoothRmsDb;
        break;
    case WaveformType::Square:
        rmsDb = 0.0f;
        break;
    case WaveformType::Sine:
        rmsDb = c_sineRmsDb;
        break;
    default:
        return false;
    }
    peakDb = 0.0f;
    return true;
}

} // namespace

OscillationGenerator::OscillationGenerator(uint32_t sampleRate) : SignalGenerator(c_sineRmsDb, 0.0f, sampleRate) {}

void OscillationGenerator::init(uint32_t sampleRate)
{
    m_sampleRate = sampleRate;
    m_type = WaveformType::Sine;
    updateReferences();
    // Cleared before the frequency is checked again: if the new rate refuses it, the step stays 0
    // and the phase stands still.
    m_phaseIncrement = 0.0f;
    m_phase = 0.0f;
    setFrequency(m_freq);
}

void OscillationGenerator::init(uint32_t sampleRate, int type, float phase)
{
    m_sampleRate = sampleRate;
    m_type = type;
    m_phaseIncrement = 0.0f;
    // Taken as given; generate wraps it only after the first sample. A start of 1.25 would give a
    // square wave -1 there, where 0.25 gives 1.
    m_phase = phase;
    updateReferences();
    setFrequency(m_freq);
}

void OscillationGenerator::setWaveform(int type)
{
    m_type = type;
    updateReferences();
}

void OscillationGenerator::updateReferences()
{
    float rmsDb = 0.0f, peakDb = 0.0f;
    if (referencesOf(m_type, rmsDb, peakDb))
        setReferenceLevelsDb(rmsDb, peakDb);
}

void OscillationGenerator::setFrequency(float frequency)
{
    m_freq = frequency;
    ZKT_CHECK(m_freq, >=, 0.f);
    ZKT_CHECK_MSG(m_freq, <, float(m_sampleRate) * 0.5f, "Nyquist check");
    m_phaseIncrement = frequency / (float)m_sampleRate;
}

void OscillationGenerator::setPeriodLengthInSeconds(float seconds)
{
    // Refuses 0 before the division; a length of 0 samples ends here too.
    ZKT_CHECK(seconds, >, 0.f);
    setFrequency(1.0f / seconds);
}

void OscillationGenerator::setPeriodLengthInSamples(uint32_t samples)
{
    setPeriodLengthInSeconds((float)samples / (float)m_sampleRate);
}

void OscillationGenerator::checkWaveform() const
{
    if (m_type != WaveformType::Sawtooth && m_type != WaveformType::Square && m_type != WaveformType::Sine)
        ZKT_THROW(zkt::frameworks::base::Assert, "WaveFrom type " << m_type << " not supported. ");
}

void OscillationGenerator::write(float* out, uint32_t count) { generate<false>(out, count); }

void OscillationGenerator::add(float* out, uint32_t count) { generate<true>(out, count); }

template <bool Add>
void OscillationGenerator::generate(float* out, uint32_t count)
{
    checkWaveform();
    const int type = m_type;
    for (uint32_t k = 0; k < count; ++k) {
        const float p = m_phase;
        float w;
        if (type == WaveformType::Sine) {
            w = float(std::sin(double(p * 6.2831855f)));
        } else if (type == WaveformType::Square) {
            w = p < 0.5f ? 1.0f : -1.0f;
        } else {
            // Shifted by half a period so that the wave starts at 0: phase 0.25 gives 0.5, phase
            // 0.5 jumps to -1, phase 0.75 gives -0.5.
            const float q = p + 0.5f;
            w = (q - std::floor(q) - 0.5f) * 2.0f;
        }
        if constexpr (Add)
            out[k] = w * m_gain.current + out[k];
        else
            out[k] = w * m_gain.current;
        m_gain.advance();
        // Keeps the fraction only: 0.75 + 0.375 = 1.125 goes on at 0.125.
        const float e = m_phase + m_phaseIncrement;
        m_phase = float(double(e) - std::floor(double(e)));
    }
}

} // namespace atb::frameworks::dsp
