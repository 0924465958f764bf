#pragma once

#include <bunita/src/processing/stream_statistics_interface.h>

#include <atb/libdsp/sync/stream_statistics_interface.h>
#include <zkt/libconcurrency/lock_free_spsc_structure.h>

#include <atomic>
#include <cstdint>
#include <vector>

namespace bunita::processing {

// Derives from a buffer's recent fill levels the level to hold, the rate at which the consumer
// reads so that the level moves toward it, and how much to skip when the buffer runs too full.
// update() and the getters run on the consumer's audio thread; setConfiguration on one control
// thread (handed over without a lock); setFlags on any thread.
class StreamStatistics : public atb::frameworks::dsp::sync::StreamStatisticsInterface,
                         public bunita::processing::StreamStatisticsInterface {
public:
    struct ConfigurationDataUpdate {
        uint32_t sampleRate = 0;
        bool adaptive = true;
        uint32_t fixedTarget = 0;
    };

    static constexpr uint32_t c_historyCapacity = 600;

    // std::invalid_argument "Invalid sample rate: <n>" (outside 16000..48000), "Invalid period
    // size: <n>" (outside 16..4096), "AnalysisBuffer size exceeded".
    StreamStatistics(uint32_t sampleRate, uint32_t periodSize, uint32_t maximumLevelMs, bool adaptive,
                     uint32_t fixedTarget);
    ~StreamStatistics() override = default;

    void setConfiguration(uint32_t sampleRate, bool adaptive, uint32_t fixedTarget);
    void setPeriodSize(uint32_t periodSize);
    void setTolerances(float up, float down);
    void setFlags(uint32_t flags) { m_flags.store(flags); }
    uint32_t getFlags() const { return m_flags.load(); }
    uint32_t periodSize() const { return m_periodSize; }

    void update(uint32_t pushedSamples, uint32_t bufferLevel) override;

    // Engine names.
    int32_t getSamplesToDrop() override { return m_samplesToDrop; }
    uint32_t getMaximumLevel() override { return m_maximumLevel; }
    uint32_t getTargetLevel() override { return m_targetLevel; }
    uint32_t getMeasuredLevel() override { return uint32_t(m_measuredLevel); }
    uint32_t getSampleRate() override { return m_sampleRate; }
    float getResamplingRate() override { return m_resamplingRate; }

    // Audio toolbox names.
    uint32_t samplesToDrop() override { return uint32_t(m_samplesToDrop > 0 ? m_samplesToDrop : 0); }
    uint32_t overflowThreshold() override { return m_maximumLevel; }
    uint32_t targetLevel() override { return m_targetLevel; }
    uint32_t averageLevel() override { return uint32_t(m_measuredLevel); }
    uint32_t nominalSampleRate() override { return m_sampleRate; }
    float estimatedSampleRate() override { return m_resamplingRate; }

    // For tests.
    uint32_t historySize() const { return uint32_t(m_levels.size()); }
    uint32_t minimumTarget() const { return m_minimumTarget; }

private:
    static void checkRate(uint32_t sampleRate);
    void reinitialise(uint32_t sampleRate, uint32_t periodSize, bool adaptive, uint32_t fixedTarget);
    float quantile40();

    zkt::frameworks::concurrency::LockFreeSpscStructure<ConfigurationDataUpdate> m_configurationUpdate;
    // The figures below are also read by the producer's thread (the speaker stream's snapshot)
    // and by control threads: single values, each atomic.
    std::atomic<uint32_t> m_sampleRate{0};
    const uint32_t m_initialSampleRate;
    std::atomic<uint32_t> m_periodSize{0};
    std::atomic<uint32_t> m_targetLevel{0};
    std::vector<uint32_t> m_levels;
    uint32_t m_writePosition = 0;
    uint32_t m_count = 0;
    std::vector<uint32_t> m_sortBuffer;
    std::atomic<float> m_measuredLevel{0.0f};
    uint32_t m_lastLevel = 0;
    uint32_t m_maximumLevel = 0;
    uint32_t m_minimumTarget = 0;
    float m_nominalRate = 0.0f;
    std::atomic<float> m_resamplingRate{0.0f};
    bool m_adaptive = true;
    uint32_t m_fixedTarget = 0;
    bool m_customTolerances = false;
    float m_upTolerance = 0.0f;
    float m_downTolerance = 0.0f;
    std::atomic<uint32_t> m_flags{0};
    int32_t m_samplesToDrop = 0;
};

} // namespace bunita::processing
