/*
 * Converts sample rates by driving one SpeexDSP state that serves all channels. The constructor
 * creates the state, and configure and configureFractional change its ratio through
 * Pimpl::setRate, which skips calls that would change nothing. Both also store the requested rates
 * as floats, from which the latency and the required and expected counts are worked out.
 * processChannel passes the buffers to the backend and records how much it really consumed and
 * produced, which a caller should read after each call because the counts worked out from the
 * rates are rounded up.
 */
#include <atb/libdsp/resample/speex_resampler.h>

#include <zkt/libbase/check.h>

#include <speex/speex_resampler.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace atb::frameworks::dsp::resample {

namespace {

using zkt::frameworks::base::RuntimeError;

// Fractional rates reach the backend in hundredths of a hertz: 44100.5 Hz becomes 4410050.
constexpr float c_fractionalScale = 100.0f;

int speexQuality(QualityLevel quality)
{
    switch (quality) {
    case QualityLevel::Low: return 1;
    case QualityLevel::Medium: return 5;
    case QualityLevel::High: return 8;
    case QualityLevel::Maximum: return 10;
    }
    ZKT_THROW(RuntimeError, "Unknown QualityLevel");
}

// The bound is 2^32, the first value that no longer fits in 32 bits. NaN fails the first
// comparison and infinity the second.
bool isWhole(float rate) { return rate == std::floor(rate) && rate < 4294967296.0f; }

// ceil(n x numerator / denominator); exact in integers when both rates are whole.
uint32_t scaledCeiling(uint32_t n, float numerator, float denominator)
{
    // The denominator check keeps a rate of 0 away from the integer division; such a rate takes
    // the floating-point path below.
    if (isWhole(numerator) && isWhole(denominator) && denominator >= 1.0f) {
        const uint64_t num = uint64_t(numerator);
        const uint64_t den = uint64_t(denominator);
        const unsigned __int128 product = static_cast<unsigned __int128>(n) * num;
        // Adding den - 1 turns the truncating division into a ceiling: 100 samples from 44100 to
        // 48000 Hz need (4410000 + 47999) / 48000 = 92 input samples, for an exact 91.875.
        const unsigned __int128 result = (product + den - 1) / den;
        // Saturate, since a wrapped count would look like a small valid one.
        return result > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                             : uint32_t(result);
    }
    const double result = std::ceil(double(n) * double(numerator) / double(denominator));
    // Written as a negation so that NaN, as from 0 / 0, also ends up as 0; converting it to an
    // integer would be undefined.
    if (!(result >= 0.0))
        return 0;
    return result >= 4294967295.0 ? std::numeric_limits<uint32_t>::max() : uint32_t(result);
}

// A rate the backend can take as a fractional ratio term: finite, positive, and 100 x rate fits
// in 32 bits (converting a larger float to an integer is undefined).
bool isUsableRate(float rate) { return std::isfinite(rate) && rate > 0.0f && rate * c_fractionalScale < 4294967296.0f; }

} // namespace

// Keeps the SpeexDSP types out of the header. The rates are the ones the caller asked for, not the
// reduced ratio that the backend holds.
struct SpeexResampler::Pimpl {
    SpeexResamplerState* state = nullptr;
    uint32_t numChannels = 0;
    float inputRate = 0;
    float outputRate = 0;
    int quality = 0;
    uint32_t numProcessedInput = 0;
    uint32_t numProcessedOutput = 0;
    uint32_t cacheMisses = 0;

    // Hands a ratio to the backend unless it already holds it (reduced) with the same nominal
    // rates: SpeexDSP recomputes its filter table on every call otherwise.
    int setRate(uint32_t num, uint32_t den, uint32_t in, uint32_t out)
    {
        spx_uint32_t heldNum = 0, heldDen = 0, heldIn = 0, heldOut = 0;
        speex_resampler_get_ratio(state, &heldNum, &heldDen);
        speex_resampler_get_rate(state, &heldIn, &heldOut);
        // The backend reports its ratio in lowest terms, so the request is reduced before
        // comparing: 44100:48000 matches a held 147:160. Zero terms skip this, as gcd(0, 0) is 0
        // and would be a divisor.
        if (num != 0 && den != 0) {
            const uint32_t g = std::gcd(num, den);
            if (num / g == heldNum && den / g == heldDen && in == heldIn && out == heldOut)
                return RESAMPLER_ERR_SUCCESS;
            // A change of the nominal rates alone still reaches the backend but is not counted,
            // because the ratio stays the same.
            if (num / g != heldNum || den / g != heldDen)
                ++cacheMisses;
        }
        int error = speex_resampler_set_rate_frac(state, num, den, in, out);
        if (error == RESAMPLER_ERR_OVERFLOW && num != 0 && den != 0) {
            // SpeexDSP rescales the fractional phase from the old denominator to the new one in
            // 32 bits, which overflows between two large denominators (ratios of rates with
            // hundredths of a hertz). Passing through a small denominator keeps the phase (to
            // 1/256 of a sample) and lets the wanted ratio follow.
            const uint32_t smallDen = 256;
            // For 44100.5 to 48000 Hz this gives 235:256. The lower bound of 1 keeps a very small
            // ratio from rounding to a zero numerator.
            const uint32_t smallNum = std::max<uint32_t>(1, uint32_t(std::lround(double(num) / den * smallDen)));
            // If the intermediate ratio is refused, the overflow code stands; otherwise the second
            // attempt decides the result.
            if (speex_resampler_set_rate_frac(state, smallNum, smallDen, in, out) == RESAMPLER_ERR_SUCCESS)
                error = speex_resampler_set_rate_frac(state, num, den, in, out);
        }
        return error;
    }
};

SpeexResampler::SpeexResampler(QualityLevel quality, uint32_t numChannels, uint32_t inputRate, uint32_t outputRate)
    : m_pimpl(std::make_unique<Pimpl>())
{
    m_pimpl->quality = speexQuality(quality);
    m_pimpl->numChannels = numChannels;
    m_pimpl->inputRate = float(inputRate);
    m_pimpl->outputRate = float(outputRate);
    int error = RESAMPLER_ERR_SUCCESS;
    m_pimpl->state = speex_resampler_init(numChannels, uint32_t(m_pimpl->inputRate), uint32_t(m_pimpl->outputRate),
                                          m_pimpl->quality, &error);
    if (error != RESAMPLER_ERR_SUCCESS) {
        // The destructor does not run when the constructor throws, so a state that came with an
        // error must be released here.
        if (m_pimpl->state)
            speex_resampler_destroy(m_pimpl->state);
        ZKT_THROW(RuntimeError, "Unable to initialize the SpeexDSP backend: " << speex_resampler_strerror(error));
    }
    if (!m_pimpl->state)
        ZKT_THROW(RuntimeError, "Could not initialize resampling backend");
}

SpeexResampler::~SpeexResampler() { speex_resampler_destroy(m_pimpl->state); }

float SpeexResampler::latencyInMs()
{
    // The backend reports this latency in output samples, so it is divided by the output rate: 48
    // samples at 48000 Hz are 1 ms.
    return float(speex_resampler_get_output_latency(m_pimpl->state)) / m_pimpl->outputRate * 1000.0f;
}

uint32_t SpeexResampler::numChannels() { return m_pimpl->numChannels; }

void SpeexResampler::process(const float* const* inputs, uint32_t numInputSamples, float* const* outputs,
                             uint32_t numOutputSamples)
{
    for (uint32_t c = 0; c < m_pimpl->numChannels; ++c)
        processChannel(c, inputs[c], numInputSamples, outputs[c], numOutputSamples);
}

void SpeexResampler::processChannel(uint32_t channel, const float* input, uint32_t numInputSamples, float* output,
                                    uint32_t numOutputSamples)
{
    // The backend does not check the channel index and would write outside its state.
    if (channel >= m_pimpl->numChannels)
        ZKT_THROW(RuntimeError,
                  "Unable to process SpeexDSP resampling: " << speex_resampler_strerror(RESAMPLER_ERR_INVALID_ARG));
    // The backend reads these as the available sizes and overwrites them with what it used. It may
    // stop before the input is used up; the caller then has to offer the rest again.
    spx_uint32_t consumed = numInputSamples;
    spx_uint32_t produced = numOutputSamples;
    const int error = speex_resampler_process_float(m_pimpl->state, channel, input, &consumed, output, &produced);
    if (error != RESAMPLER_ERR_SUCCESS)
        ZKT_THROW(RuntimeError, "Unable to process SpeexDSP resampling: " << speex_resampler_strerror(error));
    // Stored only on success, so a failed call leaves the previous counts. After process they are
    // those of the last channel.
    m_pimpl->numProcessedInput = consumed;
    m_pimpl->numProcessedOutput = produced;
}

uint32_t SpeexResampler::numProcessedInputSamples() { return m_pimpl->numProcessedInput; }

uint32_t SpeexResampler::numProcessedOutputSamples() { return m_pimpl->numProcessedOutput; }

uint32_t SpeexResampler::numRequiredInputSamples(uint32_t numOutputSamples)
{
    // Based on the rates alone, not on the position the backend has reached within its input. For
    // 480 output samples from 44100 to 48000 Hz the answer is 441.
    return scaledCeiling(numOutputSamples, m_pimpl->inputRate, m_pimpl->outputRate);
}

uint32_t SpeexResampler::numExpectedOutputSamples(uint32_t numInputSamples)
{
    return scaledCeiling(numInputSamples, m_pimpl->outputRate, m_pimpl->inputRate);
}

void SpeexResampler::configure(uint32_t inputRate, uint32_t outputRate)
{
    m_pimpl->inputRate = float(inputRate);
    m_pimpl->outputRate = float(outputRate);
    const int error = m_pimpl->setRate(inputRate, outputRate, inputRate, outputRate);
    if (error != RESAMPLER_ERR_SUCCESS)
        ZKT_THROW(RuntimeError, "Unable to configure SpeexDSP resampling: " << speex_resampler_strerror(error));
}

void SpeexResampler::configureFractional(float inputRate, float outputRate)
{
    // Leaves before anything is stored, so the counts and the backend both stay at the previous
    // rates.
    if (!isUsableRate(inputRate) || !isUsableRate(outputRate))
        return;
    const uint32_t num = uint32_t(inputRate * c_fractionalScale);
    const uint32_t den = uint32_t(outputRate * c_fractionalScale);
    m_pimpl->inputRate = inputRate;
    m_pimpl->outputRate = outputRate;
    // The ratio carries the exact conversion; the rounded rates are only nominal. For 44100.5 to
    // 48000 Hz the ratio reduces to 88201:96000 and the nominal input rate is 44101.
    const int error = m_pimpl->setRate(num, den, uint32_t(std::lround(inputRate)), uint32_t(std::lround(outputRate)));
    if (error != RESAMPLER_ERR_SUCCESS)
        ZKT_THROW(RuntimeError,
                  "Unable to configureFractional SpeexDSP resampling: " << speex_resampler_strerror(error));
}

void SpeexResampler::enableCaching(uint32_t) {}

uint32_t SpeexResampler::numCacheMisses() const { return m_pimpl->cacheMisses; }

} // namespace atb::frameworks::dsp::resample
