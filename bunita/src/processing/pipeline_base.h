#pragma once

#include <bunita/src/generic/log.h>
#include <bunita/src/global_data.h>

#include <atb/libaudioio/types.h>

#include <zkt/libmath/matrix2d.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace bunita::processing {

// A device's rate and period as a pipeline is (re)built for them.
class PipelineConfig {
public:
    PipelineConfig(atb::frameworks::audioio::SampleRate::Value sampleRate, uint32_t periodSize)
        : sampleRate(sampleRate), periodSize(periodSize)
    {
    }
    virtual ~PipelineConfig() = default;

    atb::frameworks::audioio::SampleRate::Value sampleRate;
    // Frames per processing call at the processing rate.
    uint32_t periodSize;
};

class MicrophonePipelineConfig : public PipelineConfig {
public:
    using PipelineConfig::PipelineConfig;
    zkt::frameworks::math::Matrix2d<float>* inputBuffer = nullptr; // not owned
    int32_t codecProfile = 4;
};

class SpeakerPipelineConfig : public PipelineConfig {
public:
    using PipelineConfig::PipelineConfig;
    zkt::frameworks::math::Matrix2d<float>* outputBuffer = nullptr; // not owned
};

// A reader-writer lock with writer preference: once a writer waits, tryLockShared fails and
// blocking readers wait, so the audio thread skips periods instead of blocking a rebuild.
class PipelineLock {
public:
    bool tryLockShared();
    void lockShared();
    void unlockShared();
    void lock();
    void unlock();
    // Whether a writer holds the lock or waits for it (diagnostics and tests).
    bool writerPending();

private:
    std::mutex m_mutex;
    std::condition_variable m_readersGone;
    std::condition_variable m_writerGone;
    uint32_t m_readers = 0;
    bool m_writer = false;
};

class SharedPipelineHold {
public:
    explicit SharedPipelineHold(PipelineLock& lock) : m_lock(lock) { m_lock.lockShared(); }
    ~SharedPipelineHold() { m_lock.unlockShared(); }
    SharedPipelineHold(const SharedPipelineHold&) = delete;
    SharedPipelineHold& operator=(const SharedPipelineHold&) = delete;

private:
    PipelineLock& m_lock;
};

class TrySharedPipelineHold {
public:
    explicit TrySharedPipelineHold(PipelineLock& lock) : m_lock(lock), m_owns(lock.tryLockShared()) {}
    ~TrySharedPipelineHold()
    {
        if (m_owns)
            m_lock.unlockShared();
    }
    bool owns() const { return m_owns; }
    TrySharedPipelineHold(const TrySharedPipelineHold&) = delete;
    TrySharedPipelineHold& operator=(const TrySharedPipelineHold&) = delete;

private:
    PipelineLock& m_lock;
    bool m_owns;
};

// Common base of the microphone, speaker and ultrasound pipelines: process runs one device
// period on the device's thread without ever waiting; reconfigure rebuilds the chain from
// another thread, holding the lock exclusively.
class PipelineBase {
public:
    explicit PipelineBase(SampleRate processingSampleRate);
    virtual ~PipelineBase() = default;
    PipelineBase(const PipelineBase&) = delete;
    PipelineBase& operator=(const PipelineBase&) = delete;

    virtual void logStatus() = 0;

    // Device thread, once per period; skips the period while a rebuild waits or runs.
    void process();
    // Errors of applyConfig pass out; the lock is released in every case.
    void reconfigure(const PipelineConfig& config);
    SampleRate processingSampleRate() const { return m_processingSampleRate; }
    bool reconfigurationPending() { return m_lock.writerPending(); }

protected:
    virtual void processBlock() = 0;
    virtual void applyConfig(const PipelineConfig& config) = 0;

    zkt::frameworks::math::Matrix2d<float> m_workMatrix{"Matrix2d"};
    SampleRate m_processingSampleRate;
    PipelineLock m_lock;

private:
    // Registration of the processing thread; replaced (and so released) under the exclusive lock.
    std::unique_ptr<ThreadRegistrar> m_threadRegistrar = std::make_unique<ThreadRegistrar>();
};

// Reads a millisecond setting 0..1000 from the environment into value (unchanged when unset or
// out of range; both cases but "unset" are logged).
void readMillisecondsSetting(const char* name, uint32_t& value);

} // namespace bunita::processing
