#pragma once

#include <atb/libaudioprocessing/audio_processing_block_base.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace zkt::frameworks::concurrency::ringbuffer {
template <typename T>
class LockFreeMultiChannelRingBuffer;
} // namespace zkt::frameworks::concurrency::ringbuffer

namespace atb::frameworks::audioprocessing {

// Carries audio from the pipeline's clock to a consumer's clock. Each run pushes one period of
// the input buffer into the ring (a period that does not fit is dropped whole and counted); the
// consumer pulls on its own clock, optionally waiting for data, and trims the ring to half its
// size first so that the latency stays bounded (each trim counted).
//
// Threads: the run is the ring's only producer; pullData and flush are its consumer and run on
// one thread. The run takes the wait mutex only for the instant of signalling and only tries
// the callback mutex.
class NonSyncSink : public AudioProcessingBlockBase {
public:
    using Matrix = ProcessData::Matrix;

    // Ring of ringBufferMs x rate / 1000 samples per input channel (64-bit arithmetic);
    // InvalidArgument "ringbuffersize should be < 5 seconds, or?" beyond 5 s and
    // "NonSyncSource ringbuffersize/2 must be >= buffersize" when half the ring is below a period.
    NonSyncSink(const ProcessData& processData, uint32_t ringBufferMs);
    ~NonSyncSink() override;

    // Consumer: fills data with its samples() next samples of every channel; false (data all
    // 0) when too little is buffered and wait is false, else waits for a run to write enough.
    // RuntimeError when the channel count differs, InvalidArgument when the ring can never hold
    // that many samples.
    bool pullData(Matrix& data, bool wait);
    void setProcessCallback(std::function<void()> callback);
    void clearProcessCallback();
    // Consumer: discards everything buffered.
    void flush();
    // Dropped periods plus trims since construction (any thread).
    uint32_t getCount() const { return m_errorCount.load(); }
    uint32_t ringCapacity() const;
    uint32_t maxLevel() const { return m_maxLevel; }
    uint32_t fillLevel() const;

    void processNonInplace() override { push(m_processData.inputBuffer()); }
    void processInplace() override { push(m_processData.outputBuffer()); }

private:
    using Ring = zkt::frameworks::concurrency::ringbuffer::LockFreeMultiChannelRingBuffer<float>;

    void push(const Matrix& data);

    std::shared_ptr<Ring> m_ringBuffer;
    uint32_t m_maxLevel = 0;
    std::mutex m_waitMutex;
    std::condition_variable m_dataAvailableCondition;
    std::atomic<uint32_t> m_errorCount{0};
    std::function<void()> m_processCallback;
    std::mutex m_callbackMutex;
    uint32_t m_numChannels = 0;
};

} // namespace atb::frameworks::audioprocessing
