#pragma once

#include <atb/libdsp/linear_ramp.h>

#include <cstdint>
#include <iosfwd>

namespace atb::frameworks::dsp {

// Reference levels of the test signals (dB). Nothing in the toolbox reads them; they name the
// levels at which test tones are usually played.
float c_referenceLevel1Db();
float c_referenceLevel2Db();
float c_referenceLevel3Db();
float c_referenceLevel4Db();

// Base of the test-tone generators: the sample rate, an output gain that ramps linearly to a
// new target, and the waveform's RMS and peak at gain 1, so that a level can be asked for as an
// RMS or a peak value. A new generator has gain 0: it is silent until a level is set.
// No locks: one thread uses a generator at a time; generating allocates nothing.
class SignalGenerator {
public:
    SignalGenerator(float rmsReferenceDb, float peakReferenceDb);
    SignalGenerator(float rmsReferenceDb, float peakReferenceDb, uint32_t sampleRate);
    SignalGenerator(const SignalGenerator& other) = default;
    SignalGenerator& operator=(const SignalGenerator& other) = default;
    virtual ~SignalGenerator() = default;

    virtual void init(uint32_t sampleRate) { m_sampleRate = sampleRate; }
    // count samples of the signal into out, or added to what out holds.
    virtual void write(float* out, uint32_t count) = 0;
    virtual void add(float* out, uint32_t count) = 0;
    // ": m_sampleRate=<r>, m_gain=<g>, m_signalRmsReferenceLin=<x>, m_signalPeakReferenceLin=<y>"
    virtual std::ostream& print(std::ostream& stream) const;

    void setReferenceLevelsDb(float rmsDb, float peakDb);
    // The gain ramps over `samples` samples to level / reference (samples 0: at once).
    void setRmsLevelDb(float levelDb, uint32_t samples);
    void setRmsLevel(float level, uint32_t samples);
    void setPeakLevelDb(float levelDb, uint32_t samples);
    void setPeakLevel(float level, uint32_t samples);

    uint32_t sampleRate() const { return m_sampleRate; }
    float gain() const { return m_gain.current; }
    float rmsReference() const { return m_signalRmsReferenceLin; }
    float peakReference() const { return m_signalPeakReferenceLin; }

protected:
    uint32_t m_sampleRate = 0;
    LinearRamp m_gain{0.0f};
    float m_signalRmsReferenceLin = 1.0f;
    float m_signalPeakReferenceLin = 1.0f;
};

} // namespace atb::frameworks::dsp
