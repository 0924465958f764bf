#pragma once

#include <atb/libaudioprocessing/audio_processing_block_base.h>
#include <atb/libaudioprocessing/buffer_level_provider.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace zkt::frameworks::concurrency::ringbuffer {
template <typename T>
class LockFreeMultiChannelRingBuffer;
} // namespace zkt::frameworks::concurrency::ringbuffer

namespace atb::frameworks::monitoring {
class BufferLevelKernel;
class MessagableKernel;
} // namespace atb::frameworks::monitoring

namespace atb::frameworks::dsp::resample {
class ResampleInterface;
} // namespace atb::frameworks::dsp::resample

namespace atb::frameworks::audioprocessing {

// Carries audio from a producer's clock to the pipeline's clock. The producer pushes chunks of
// any length (pushData); each run takes one period of the output buffer's size. A stream
// statistics object decides when output starts (its target level), what to drop when the level
// grows too high and what the producer's real rate is; an optional resampler converts that rate
// to the pipeline's rate while reading straight from the ring.
//
// Threads: pushData and hasFreeSpace run on the producer's thread, the run on the pipeline's
// thread; the single-producer single-consumer ring carries the samples without a lock. The run
// only tries the callback, statistics and resampler mutexes: a control thread calling the
// setters may cost a hook, a silent period (statistics busy) or a period copied without
// resampling (resampler busy), never a stall. The run and pushData allocate nothing.
// Discontinuities (underruns, drops) are counted in getCount.
class NonSyncSource : public AudioProcessingBlockBase {
public:
    using Matrix = ProcessData::Matrix;

    // Ring: output samples + the statistics' overflow threshold, as many channels as the
    // output. InvalidArgument without statistics. The statistics are not owned.
    NonSyncSource(const ProcessData& processData, dsp::sync::StreamStatisticsInterface* statistics,
                  uint32_t monitoringId);
    ~NonSyncSource() override;

    // Producer: appends one chunk, or drops it whole when it does not fit (counted as pushed
    // either way). RuntimeError when its channel count differs from the output's.
    void pushData(const Matrix& data);
    bool hasFreeSpace(uint32_t count) const;
    // InvalidArgument when the resampler's channel count differs from the output's.
    void setResampler(std::shared_ptr<dsp::resample::ResampleInterface> resampler);
    void setProcessCallback(std::function<void()> callback);
    // Replaces the statistics (not owned; InvalidArgument for null); the ring keeps its size.
    void setStreamStatistics(dsp::sync::StreamStatisticsInterface* statistics);
    // Underruns plus drop events since construction (any thread).
    uint32_t getCount() const { return m_errorCount.load(); }
    // The ring's fill level now.
    uint32_t fillLevel() const;
    uint32_t ringCapacity() const;
    // Publishes the ring's level into monitoring messages (any thread).
    const monitoring::MessagableKernel& bufferLevelKernel() const;

    void processNonInplace() override { runPeriod(); }
    void processInplace() override { runPeriod(); }

private:
    struct Monitor {
        Monitor(dsp::sync::StreamStatisticsInterface* statistics, uint32_t monitoringId);
        ~Monitor();
        dsp::sync::StreamStatisticsInterface* statistics;
        std::shared_ptr<dsp::resample::ResampleInterface> resampler;
        BufferLevelProvider provider;
        std::unique_ptr<monitoring::BufferLevelKernel> kernel;
    };
    using Ring = zkt::frameworks::concurrency::ringbuffer::LockFreeMultiChannelRingBuffer<float>;

    void runPeriod();
    // Reads one period through the resampler; returns the samples delivered.
    uint32_t readResampled(Matrix& output, uint32_t period);

    std::shared_ptr<Ring> m_ringBuffer;
    std::atomic<bool> m_started{false};
    std::atomic<uint32_t> m_errorCount{0};
    std::function<void()> m_processCallback;
    std::mutex m_callbackMutex;
    std::mutex m_resamplerMutex;
    std::mutex m_statisticsMutex;
    Monitor m_monitor;
    std::atomic<uint32_t> m_pushedSamples{0};
};

} // namespace atb::frameworks::audioprocessing
