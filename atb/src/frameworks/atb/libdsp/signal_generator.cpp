/*
 * Turns requested RMS or peak levels into a target for the gain ramp by dividing them by the
 * waveform's own level at gain 1.
 */
#include <atb/libdsp/signal_generator.h>

#include <zkt/libmath/math_functions.h>

#include <ostream>

namespace atb::frameworks::dsp {

using zkt::frameworks::math::dBToLinear;

float c_referenceLevel1Db() { return -9.5f; }
float c_referenceLevel2Db() { return -21.5f; }
float c_referenceLevel3Db() { return -6.0211296f; }
float c_referenceLevel4Db() { return -9.023594f; }

// Leaves the sample rate at 0 until init supplies one.
SignalGenerator::SignalGenerator(float rmsReferenceDb, float peakReferenceDb)
    : SignalGenerator(rmsReferenceDb, peakReferenceDb, 0)
{
}

SignalGenerator::SignalGenerator(float rmsReferenceDb, float peakReferenceDb, uint32_t sampleRate)
    : m_sampleRate(sampleRate),
      m_signalRmsReferenceLin(dBToLinear(rmsReferenceDb)),
      m_signalPeakReferenceLin(dBToLinear(peakReferenceDb))
{
}

std::ostream& SignalGenerator::print(std::ostream& stream) const
{
    // Prints the momentary gain, which during a ramp differs from the target.
    return stream << ": m_sampleRate=" << m_sampleRate << ", m_gain=" << m_gain.current
                  << ", m_signalRmsReferenceLin=" << m_signalRmsReferenceLin
                  << ", m_signalPeakReferenceLin=" << m_signalPeakReferenceLin;
}

// Only later level calls use the new references; a gain already set is not rescaled.
void SignalGenerator::setReferenceLevelsDb(float rmsDb, float peakDb)
{
    m_signalRmsReferenceLin = dBToLinear(rmsDb);
    m_signalPeakReferenceLin = dBToLinear(peakDb);
}

void SignalGenerator::setRmsLevelDb(float levelDb, uint32_t samples) { setRmsLevel(dBToLinear(levelDb), samples); }

void SignalGenerator::setRmsLevel(float level, uint32_t samples)
{
    // With an RMS reference of 0.5, a requested level of 0.25 gives a target gain of 0.5. The peak
    // variant differs only in the reference.
    m_gain.setTarget(level / m_signalRmsReferenceLin, samples);
}

void SignalGenerator::setPeakLevelDb(float levelDb, uint32_t samples) { setPeakLevel(dBToLinear(levelDb), samples); }

void SignalGenerator::setPeakLevel(float level, uint32_t samples)
{
    m_gain.setTarget(level / m_signalPeakReferenceLin, samples);
}

} // namespace atb::frameworks::dsp
