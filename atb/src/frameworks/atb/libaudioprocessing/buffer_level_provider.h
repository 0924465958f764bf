#pragma once

#include <atb/libmonitoring/value_provider_interface.h>

#include <atomic>
#include <cstdint>

namespace atb::frameworks::dsp::sync {
class StreamStatisticsInterface;
} // namespace atb::frameworks::dsp::sync

namespace atb::frameworks::audioprocessing {

// The monitoring values of a non-synchronous source: the statistics' target and average levels,
// the samples pushed in the last period and the source's monitoring id. The source's audio
// thread writes the pushed count and a control thread may replace the statistics while a
// monitoring thread reads, hence both are atomic.
class BufferLevelProvider : public monitoring::ValueProviderInterface {
public:
    BufferLevelProvider(dsp::sync::StreamStatisticsInterface* statistics, uint32_t monitoringId)
        : m_statistics(statistics), m_monitoringId(monitoringId)
    {
    }
    virtual ~BufferLevelProvider() = default;

    uint32_t referenceValue() const override;
    uint32_t currentValue() const override;
    uint32_t inputCount() const override { return m_pushedLastPeriod.load(std::memory_order_relaxed); }
    uint32_t id() const override { return m_monitoringId; }

    void setStatistics(dsp::sync::StreamStatisticsInterface* statistics) { m_statistics.store(statistics); }
    void setPushedLastPeriod(uint32_t pushed) { m_pushedLastPeriod.store(pushed, std::memory_order_relaxed); }

private:
    std::atomic<dsp::sync::StreamStatisticsInterface*> m_statistics;
    uint32_t m_monitoringId;
    std::atomic<uint32_t> m_pushedLastPeriod{0};
};

} // namespace atb::frameworks::audioprocessing
