/*
 * Turns a history of buffer fill levels into a target level, a reading rate and a number of
 * samples to skip. Each update first takes over a waiting configuration, then stores the new level
 * in a ring, takes the 40 percent quantile of the ring as the measured level, and compares it with
 * a target chosen from the flags or the fixed setting. Changes of rate, mode or period size go
 * through one reinitialising step that empties the history. The getters in the header hand out
 * what the last update left behind.
 */
#include <bunita/src/processing/stream_statistics.h>

#include <bunita/src/generic/log.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace bunita::processing {

StreamStatistics::StreamStatistics(uint32_t sampleRate, uint32_t periodSize, uint32_t maximumLevelMs, bool adaptive,
                                   uint32_t fixedTarget)
    : m_sampleRate(sampleRate),
      m_initialSampleRate(sampleRate),
      m_maximumLevel(uint32_t(float(maximumLevelMs) / 1000.0f * float(sampleRate))),
      m_resamplingRate(float(sampleRate))
{
    // Reserving the full capacity here lets later reinitialisations resize both vectors without
    // allocating, which matters because update can trigger one on the audio thread.
    m_levels.reserve(c_historyCapacity);
    m_sortBuffer.reserve(c_historyCapacity);
    reinitialise(sampleRate, periodSize, adaptive, fixedTarget);
}

void StreamStatistics::checkRate(uint32_t sampleRate)
{
    if (sampleRate < 16000 || sampleRate > 48000)
        throw std::invalid_argument("Invalid sample rate: " + std::to_string(sampleRate));
}

void StreamStatistics::reinitialise(uint32_t sampleRate, uint32_t periodSize, bool adaptive, uint32_t fixedTarget)
{
    // The checks run before the first member is written, so a refused value leaves the previous
    // setup intact.
    checkRate(sampleRate);
    if (periodSize < 16 || periodSize > 4096)
        throw std::invalid_argument("Invalid period size: " + std::to_string(periodSize));
    // The history spans 0.2 seconds of periods, rounded up: 48000 Hz with 1024 samples gives
    // 9.375, so 10 entries. 48000 Hz with 16 samples gives 600, which just fits. The result is at
    // least 1, so the modulo in update has a valid divisor.
    const uint32_t n = uint32_t(std::ceil(float(m_initialSampleRate) / float(periodSize) * 0.2f));
    if (n > c_historyCapacity)
        throw std::invalid_argument("AnalysisBuffer size exceeded");
    m_periodSize = periodSize;
    m_sampleRate = sampleRate;
    m_adaptive = adaptive;
    m_fixedTarget = fixedTarget;
    m_targetLevel = 0;
    m_measuredLevel = 0.0f;
    m_count = 0;
    m_resamplingRate = float(sampleRate);
    m_nominalRate = float(sampleRate);
    // Two periods or the fixed target, whichever is larger, but not above the maximum level. With
    // period 1024, no fixed target and a maximum of 4800 this is 2048.
    m_minimumTarget = std::min(std::max(2 * periodSize, fixedTarget), m_maximumLevel);
    m_levels.assign(n, 0);
    m_sortBuffer.assign(n, 0);
    m_writePosition = 0;
}

void StreamStatistics::setConfiguration(uint32_t sampleRate, bool adaptive, uint32_t fixedTarget)
{
    // Checked on the caller's thread, so a bad rate throws here and not later inside update.
    checkRate(sampleRate);
    m_configurationUpdate.set(ConfigurationDataUpdate{sampleRate, adaptive, fixedTarget});
}

void StreamStatistics::setPeriodSize(uint32_t periodSize)
{
    // An unchanged size keeps the history. A new one rebuilds the vectors at once, without the
    // lock-free handover, so this must not run at the same time as update.
    if (periodSize != m_periodSize)
        reinitialise(m_sampleRate, periodSize, m_adaptive, m_fixedTarget);
}

void StreamStatistics::setTolerances(float up, float down)
{
    m_upTolerance = up;
    m_downTolerance = down;
    // Reinitialising does not clear this, so custom tolerances outlast configuration changes. Only
    // adaptive mode reads them.
    m_customTolerances = true;
}

float StreamStatistics::quantile40()
{
    // The ring fills from index 0, so the first m entries are the valid ones even before it has
    // wrapped.
    const uint32_t m = m_count;
    if (m == 0)
        return 0.0f;
    if (m == 1)
        return float(m_levels[0]);
    // nth_element reorders its input, so it works on a copy and the ring keeps its order of
    // arrival.
    std::copy(m_levels.begin(), m_levels.begin() + m, m_sortBuffer.begin());
    // Interpolates between two ranks. For the levels 100, 200, 300 and 400 x is 1.2, so the result
    // is 200 * 0.8 + 300 * 0.2 = 220.
    const float x = float(m - 1) * 0.4f;
    const uint32_t i = uint32_t(std::floor(x));
    const float fraction = x - float(i);
    const auto begin = m_sortBuffer.begin();
    std::nth_element(begin, begin + i, begin + m);
    const float low = float(m_sortBuffer[i]);
    // The next rank is the smallest value above rank i.
    const float high = i + 1 < m ? float(*std::min_element(begin + i + 1, begin + m)) : low;
    return low * (1.0f - fraction) + high * fraction;
}

void StreamStatistics::update(uint32_t /*pushedSamples*/, uint32_t bufferLevel)
{
    ConfigurationDataUpdate configuration;
    if (m_configurationUpdate.get(configuration))
        reinitialise(configuration.sampleRate, m_periodSize, configuration.adaptive, configuration.fixedTarget);
    // Read once, so that all the tests below see the same flags even if another thread changes
    // them meanwhile.
    const uint32_t f = m_flags.load();

    const uint32_t n = uint32_t(m_levels.size());
    m_levels[m_writePosition] = bufferLevel;
    m_writePosition = (m_writePosition + 1) % n;
    m_lastLevel = bufferLevel;
    if (m_count < n)
        ++m_count;
    m_measuredLevel = quantile40();

    uint32_t target = 0;
    float up = 0.0f, down = 0.0f, deadBand = 0.0f;
    if (m_adaptive) {
        float multiplier = 1.0f;
        if (f & 0x4)
            multiplier = 2.0f;
        // Tested after 0x4, so 0x8 wins when both are set. The target before limiting is 1024,
        // 2048 or 2560 samples.
        if (f & 0x8)
            multiplier = 2.5f;
        target = uint32_t(multiplier * 1024.0f);
        target = std::max(target, m_minimumTarget);
        target = std::min(target, m_maximumLevel);
        if (m_customTolerances) {
            up = m_upTolerance;
            down = m_downTolerance;
        } else {
            up = 0.005f;
            down = 0.01f;
        }
        deadBand = 0.1f;
    } else {
        // A nonzero fixed target is taken as it is, without the limits of adaptive mode, so it may
        // exceed the maximum level.
        target = m_fixedTarget;
        if (target == 0) {
            uint32_t ms = 0;
            if (f & 0x1000)
                ms = 0;
            else if (f & 0x40)
                ms = 140;
            else if (f & 0x80)
                ms = (f & 0x400) ? 246 : 280;
            else if (f & 0x100)
                ms = 190;
            // The 50 ms are added whatever the flags say. With 0x40 at 48000 Hz this is 6720 +
            // 2400 = 9120 samples.
            target = uint32_t(float(ms) / 1000.0f * float(m_sampleRate)) + uint32_t(float(m_sampleRate) * 0.05f);
        }
        up = 0.001f;
        down = 0.001f;
        deadBand = 0.0f;
    }
    m_targetLevel = target;

    const float measured = m_measuredLevel;
    // An empty history or a zero level would make the division below meaningless, so the nominal
    // rate is used.
    if (measured == 0.0f) {
        m_resamplingRate = m_nominalRate;
    } else {
        const float r = float(target) / measured;
        float d = 0.0f;
        float g = m_nominalRate;
        // A level above the target speeds up reading, one below slows it down, each limited by its
        // tolerance. At 48000 Hz with target 2048, a measured 4096 gives d = 0.5, capped to 0.005,
        // so 48240 Hz.
        if (r < 1.0f) {
            d = 1.0f - r;
            g = m_nominalRate + std::min(d, up) * m_nominalRate;
        } else if (r > 1.0f) {
            d = r - 1.0f;
            g = m_nominalRate - std::min(d, down) * m_nominalRate;
        }
        // Deviations smaller than the dead band leave the rate nominal. In fixed mode the band is
        // 0, so the correction applies to the smallest deviation.
        const float x = deadBand > d ? m_nominalRate : g;
        m_resamplingRate = std::floor(x * 1000.0f + 0.5f) / 1000.0f;
    }

    // This branch also keeps the subtraction and division below from meeting a zero or wrapped
    // span.
    if (m_maximumLevel <= target) {
        // No room above the target at all: whatever lies above it goes.
        m_samplesToDrop = int32_t(std::max(bufferLevel, target) - target);
    } else {
        const uint32_t span = m_maximumLevel - target;
        const uint32_t level = std::max(uint32_t(measured), target);
        // Percentage of the way from target to maximum, multiplied in 64 bits to avoid overflow.
        // With target 2048 and maximum 4800, a measured 3424 gives 50 and starts dropping, while
        // 3423 gives 49 and does not.
        const uint32_t ratio = uint32_t(uint64_t(level - target) * 100u / span);
        // The smoothed level decides whether to drop, but the current level decides how much: 4000
        // in the buffer with target 2048 drops 1952. Taking the maximum first keeps the unsigned
        // difference from wrapping.
        m_samplesToDrop = ratio < 50 ? 0 : int32_t(std::max(bufferLevel, target) - target);
    }
    if (m_samplesToDrop != 0)
        logFormatted("StreamStatistics : Overflow threshold reached, dropping %dsamples", int(m_samplesToDrop));
}

} // namespace bunita::processing
