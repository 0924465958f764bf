#pragma once

#include <atb/libdsp/sync/stream_statistics_interface.h>

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

namespace atb_test {

// Statistics whose answers the test sets; records every update.
struct FixedStatistics : atb::frameworks::dsp::sync::StreamStatisticsInterface {
    struct Update {
        uint32_t pushed, level;
        bool operator==(const Update& o) const { return pushed == o.pushed && level == o.level; }
    };

    void update(uint32_t pushed, uint32_t level) override { updates.push_back({pushed, level}); }
    uint32_t samplesToDrop() override { return std::exchange(drop, 0u); }
    uint32_t overflowThreshold() override { return threshold; }
    uint32_t targetLevel() override { return target; }
    uint32_t averageLevel() override { return average; }
    uint32_t nominalSampleRate() override { return 48000; }
    float estimatedSampleRate() override { return rate; }

    std::vector<Update> updates;
    uint32_t drop = 0; // answered once
    uint32_t threshold = 2400;
    uint32_t target = 960;
    uint32_t average = 1234;
    float rate = 48000.0f;
};

// A fixed target; the producer's rate measured from the samples pushed over the last ten seconds
// of periods once the level first reached the target (the initial fill is no rate; before ten
// seconds have passed the nominal rate stands in), steered by the smoothed level (1 x 10^-6 per
// sample above or below the target), within +-0.5 % of the nominal rate. Asks to drop down to
// the target only when the level passes half the overflow threshold beyond it.
class SteeringStatistics : public atb::frameworks::dsp::sync::StreamStatisticsInterface {
public:
    SteeringStatistics(uint32_t target, uint32_t threshold, uint32_t nominal, uint32_t period)
        : m_target(target), m_threshold(threshold), m_nominal(nominal), m_period(period),
          m_window(size_t(10) * nominal / period, 0), m_average(float(target))
    {
    }

    void update(uint32_t pushed, uint32_t level) override
    {
        m_level = level;
        m_average += 0.05f * (float(level) - m_average);
        m_averageLevel.store(uint32_t(m_average));
        if (!m_measuring) {
            m_measuring = level >= m_target;
            return;
        }
        m_windowSum += pushed;
        m_windowSum -= m_window[m_next];
        m_window[m_next] = pushed;
        m_next = (m_next + 1) % m_window.size();
        m_periods = std::min<uint64_t>(m_periods + 1, m_window.size());
    }
    uint32_t samplesToDrop() override { return m_level > m_target + m_threshold / 2 ? m_level - m_target : 0; }
    uint32_t overflowThreshold() override { return m_threshold; }
    uint32_t targetLevel() override { return m_target; }
    uint32_t averageLevel() override { return m_averageLevel.load(); }
    uint32_t nominalSampleRate() override { return m_nominal; }
    float estimatedSampleRate() override
    {
        const double measured =
            m_periods == m_window.size() ? double(m_windowSum) / double(m_periods * m_period) : 1.0;
        const double steered = measured * (1.0 + 1e-6 * (double(m_average) - double(m_target)));
        return float(double(m_nominal) * std::clamp(steered, 0.995, 1.005));
    }

private:
    const uint32_t m_target;
    const uint32_t m_threshold;
    const uint32_t m_nominal;
    const uint32_t m_period;
    std::vector<uint32_t> m_window; // samples pushed in each of the last periods
    size_t m_next = 0;
    uint64_t m_windowSum = 0;
    uint64_t m_periods = 0;
    bool m_measuring = false;
    uint32_t m_level = 0;
    float m_average;
    std::atomic<uint32_t> m_averageLevel{0};
};

} // namespace atb_test
