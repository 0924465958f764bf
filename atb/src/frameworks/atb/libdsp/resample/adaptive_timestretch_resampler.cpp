/*
 * Stretches or squeezes audio slightly by reading each channel's queue at two positions and fading
 * from one to the other. configureFractional only stores a ratio; scheduleNextHop takes it up once
 * the running crossfade is over. processChannel queues input, mixes output from the shared
 * positions, trims old history and, on the last channel, commits the positions.
 * numRequiredInputSamples works from the same positions, so it has to be asked anew before each
 * round.
 */
#include <atb/libdsp/resample/adaptive_timestretch_resampler.h>

#include <zkt/libbase/check.h>
#include <zkt/libconcurrency/ringbuffer/queue.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace atb::frameworks::dsp::resample {

namespace {

constexpr float c_halfPi = 1.5707964f;
// Beyond this deviation of the ratio from 1 a hop uses the long cosine window.
constexpr float c_cosineThreshold = 0.0125f;

// The multiple of the period size nearest to 8192 (never 0).
uint32_t windowLengthFor(uint32_t periodSize)
{
    // Adding half a period before cutting off the remainder rounds to the nearest multiple: 480
    // gives 8432 - 272 = 8160. Periods above 16384 give 0 here and use one period instead.
    const uint32_t centre = periodSize / 2 + 8192;
    const uint32_t length = centre - centre % periodSize;
    return length == 0 ? periodSize : length;
}

} // namespace

AdaptiveTimestretchResampler::AdaptiveTimestretchResampler(uint32_t numChannels, uint32_t periodSize)
{
    m_queues.reserve(numChannels);
    for (uint32_t c = 0; c < numChannels; ++c)
        m_queues.push_back(std::make_unique<SampleQueue>(c_queueCapacity));
    setPeriodSize(periodSize);
}

AdaptiveTimestretchResampler::~AdaptiveTimestretchResampler() = default;

void AdaptiveTimestretchResampler::setPeriodSize(uint32_t periodSize)
{
    if (periodSize == 0)
        ZKT_THROW(zkt::frameworks::base::InvalidArgument, "AdaptiveTimestretchResampler - period size must not be 0");
    m_periodSize = periodSize;
    m_linearRamp.resize(c_linearRampLength);
    const float step = 1.0f / float(c_linearRampLength);
    for (uint32_t i = 0; i < c_linearRampLength; ++i)
        m_linearRamp[i] = 1.0f - float(i) * step;
    const uint32_t n = windowLengthFor(periodSize);
    m_cosineWindow.resize(n);
    const float inverse = 1.0f / float(n);
    // Read backwards, this falling cosine is a rising sine, so the squares of the two weights sum
    // to about 1 and unrelated signals keep their power through the fade.
    for (uint32_t i = 0; i < n; ++i)
        m_cosineWindow[i] = float(std::cos(double(float(i) * inverse * c_halfPi)));
    // The new cosine table may be shorter, so an index kept from a running crossfade could lie
    // past its end.
    m_fadeIndex = 0;
    m_crossfading = false;
}

void AdaptiveTimestretchResampler::process(const float* const* inputs, uint32_t numInputSamples,
                                           float* const* outputs, uint32_t numOutputSamples)
{
    for (uint32_t c = 0; c < m_queues.size(); ++c)
        processChannel(c, numInputSamples != 0 ? inputs[c] : nullptr, numInputSamples, outputs[c], numOutputSamples);
}

void AdaptiveTimestretchResampler::processChannel(uint32_t channel, const float* input, uint32_t numInputSamples,
                                                  float* output, uint32_t numOutputSamples)
{
    SampleQueue& queue = *m_queues.at(channel);
    // Checked before the first push, so a refused call leaves queue and positions unchanged.
    if (numInputSamples > numRequiredInputSamples(channel, numOutputSamples))
        throw std::runtime_error("AdaptiveTimestretchResampler - Number of input samples invalid! ");
    for (uint32_t k = 0; k < numInputSamples; ++k)
        queue.push_back(input[k]);

    // Work on copies: all channels of a round must start from the same positions and fade index.
    int a = m_fadeOutPosition;
    int b = m_fadeInPosition;
    int i = m_fadeIndex;
    const std::vector<float>& table = *m_fadeTable;
    const int length = int(table.size());
    int j = length - i - 1;
    const int top = std::max(a, b);

    const int fill = int(queue.size());
    uint32_t produced = 0;
    if (fill > top) {
        // Both reads must stay inside the queue, so the position further ahead limits the output.
        produced = std::min(uint32_t(fill - top), numOutputSamples);
        for (uint32_t k = 0; k < produced; ++k) {
            const float wOut = table[size_t(i)];
            const float wIn = table[size_t(j)];
            output[k] = wIn * queue.at(uint32_t(b)) + queue.at(uint32_t(a)) * wOut;
            ++a;
            ++b;
            i = std::min(i + 1, length - 1);
            j = std::max(j - 1, 0);
        }
    }

    // Keep at most one cosine window of history.
    const int window = int(m_cosineWindow.size());
    if (fill > window) {
        const int excess = fill - window;
        // Positions count from the oldest sample, so they shift with it: with 8320 queued and a
        // window of 8192, 128 samples go and position 8320 becomes 8192.
        queue.skip(uint32_t(excess));
        a = a >= excess ? a - excess : 0;
        b = b >= excess ? b - excess : 0;
    }

    if (channel + 1 == m_queues.size()) {
        // A crossfade ends only at the end of a round, so a hop lasts the rounds that it spans;
        // the jump of the next hop is measured against what this one really output.
        if (m_crossfading)
            m_hopLength += int(produced);
        m_fadeOutPosition = a;
        m_fadeInPosition = b;
        m_fadeIndex = i;
        scheduleNextHop();
    }
    m_numProcessedInput = numInputSamples;
    m_numProcessedOutput = produced;
}

// Ends a finished crossfade and starts the next hop. Nothing hops before the first ratio arrives;
// after that each finished hop re-arms the last ratio, so hops follow one another without a gap.
void AdaptiveTimestretchResampler::scheduleNextHop()
{
    if (m_crossfading) {
        if (m_fadeIndex + 1 != int(m_fadeTable->size()))
            return;
        m_fadeOutPosition = m_fadeInPosition;
        if (!m_ratioPending) {
            m_ratio = m_appliedRatio;
            m_ratioPending = true;
        }
        m_crossfading = false;
    }
    if (!m_ratioPending)
        return;
    m_appliedRatio = m_ratio;
    // At ratio 1.02 a hop of 8192 samples is worth 8355.84 input samples: the position jumps by
    // 163 and 0.84 carries over, so the next hop reaches 8356.68 and jumps by 164.
    const float v = float(m_hopLength) * m_ratio + m_fraction;
    m_fraction = v - std::floor(v);
    m_fadeTable = std::fabs(m_ratio - 1.0f) > c_cosineThreshold ? &m_cosineWindow : &m_linearRamp;
    m_fadeIndex = 0;
    m_fadeInPosition = std::max(0, m_fadeOutPosition + (int(v) - m_hopLength));
    m_hopLength = 0;
    m_crossfading = true;
    m_ratioPending = false;
}

uint32_t AdaptiveTimestretchResampler::numRequiredInputSamples(uint32_t numOutputSamples)
{
    uint32_t need = 0;
    for (uint32_t c = 0; c < m_queues.size(); ++c)
        need = std::max(need, numRequiredInputSamples(c, numOutputSamples));
    return need;
}

uint32_t AdaptiveTimestretchResampler::numRequiredInputSamples(uint32_t channel, uint32_t numOutputSamples)
{
    const int64_t fill = m_queues.at(channel)->size();
    // Once everything queued has been read, a period of 128 after a forward jump of 163 needs 291
    // samples. A backward jump lowers the need only when its crossfade ends and the older position
    // is dropped.
    const int64_t need = int64_t(numOutputSamples) - (fill - std::max(m_fadeOutPosition, m_fadeInPosition));
    return need > 0 ? uint32_t(need) : 0;
}

uint32_t AdaptiveTimestretchResampler::numExpectedOutputSamples(uint32_t)
{
    throw std::runtime_error("AdaptiveTimestretchResampler - not supported function call!");
}

void AdaptiveTimestretchResampler::configure(uint32_t inputRate, uint32_t outputRate)
{
    configureFractional(float(inputRate), float(outputRate));
}

void AdaptiveTimestretchResampler::configureFractional(float inputRate, float outputRate)
{
    const float ratio = inputRate / outputRate;
    // An output rate of 0 gives infinity or NaN and stops here, so the earlier ratio stays in
    // force.
    if (!std::isfinite(ratio) || ratio <= 0.0f)
        return;
    m_ratio = ratio;
    m_ratioPending = true;
}

uint32_t AdaptiveTimestretchResampler::queuedSamples(uint32_t channel) const { return m_queues.at(channel)->size(); }

} // namespace atb::frameworks::dsp::resample
