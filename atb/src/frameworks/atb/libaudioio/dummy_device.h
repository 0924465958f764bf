#pragma once

#include <atb/libaudioio/device_interface.h>

#include <zkt/libconcurrency/basic_thread.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace atb::frameworks::audioio {

// A simulated device: its own thread ticks once per period at real-time pace (absolute
// deadlines on the steady clock, so periods do not drift and a late wake-up is followed by a
// shorter sleep) and, while started, calls per period: the system's input callback with the
// input buffer, then the period callback (or else the duplex callback), then the system's
// output callback with the output buffer, which thus sees what the period wrote. The device
// never writes its buffers itself. It reports no error and no underrun.
//
// State: 1 the thread ends; 2 stopped, ticking without calls (after init and stop); 3 started.
// Other values behave as 2.
//
// Threads: every callback runs on the device thread with the state mutex and the callback
// mutex held, so start, stop and setState wait for the current period's callbacks, and a
// callback must not call start, stop, setState or a setter of its device or of its system.
// Callback setters may be called from any thread: the device thread only tries the callback
// mutex and skips a period's calls while a setter holds it. A callback that throws ends the
// thread (hasError, errorMessage).
//
// Paced by its user (setUserPaced): the thread runs no calls at all and the user runs each
// period itself (runPeriod, on the user's thread, the same calls under the same mutexes), so
// no period depends on when a loaded machine schedules the device thread.
//
// start and stop take the places of the thread base's own operations; init and the destructor
// start and join the thread through the base's versions. Opened by DummySystem::initDevice.
class DummyDevice : public DeviceInterface, public zkt::frameworks::concurrency::BasicThread {
public:
    using BufferCallback = std::function<void(Matrix&)>;

    DummyDevice();
    // Joins the thread before anything else is released.
    ~DummyDevice() override;

    // (Re)configures: joins a running thread, allocates zeroed buffers of inputChannels x
    // periodSize and outputChannels x periodSize and starts the thread in state 2 with the
    // thread parameter's priority, cores and name. InvalidArgument "Invalid sample rate!" for
    // a rate outside the table (nothing changes then but the stopped thread).
    void init(unsigned int inputChannels, unsigned int outputChannels, SampleRate::Value sampleRate,
              unsigned int periodSize, const AudioThreadParameter& threadParameter, BufferCallback inputCallback,
              BufferCallback outputCallback);

    void start() override;
    void stop() override;
    void setState(int32_t state);
    // While true, the device thread runs no period's calls; runPeriod does. Any thread.
    void setUserPaced(bool userPaced) { m_userPaced.store(userPaced); }
    bool isUserPaced() const { return m_userPaced.load(); }
    // Runs one period's calls on the caller's thread, waiting for a period the device thread
    // may be running. False (nothing called) unless started, or when a callback setter holds
    // the callback mutex (the period's calls are skipped, as the device thread skips them).
    bool runPeriod();

    void setDuplexCallback(DuplexCallback callback) override;
    void setPeriodCallback(PeriodCallback callback) override;
    // The simulated device never fails: the callback is dropped.
    void setErrorCallback(ErrorCallback callback) override;
    Buffer* getInputBuffer() override { return m_inputBuffer.get(); }
    Buffer* getOutputBuffer() override { return m_outputBuffer.get(); }
    unsigned int getPeriodSize() override;
    SampleRate::Value getSampleRate() override { return m_sampleRate; }
    unsigned int getNumberOfOutputChannels() override { return m_numberOfOutputChannels; }
    unsigned int getNumberOfInputChannels() override { return m_numberOfInputChannels; }
    unsigned int getOutputBufferChannels() override;
    unsigned int getInputBufferChannels() override;
    unsigned int getUnderrunCount() override { return 0; }
    int32_t getState() override { return m_state.load(); }
    uint64_t getPeriodMicroseconds() const { return m_periodMicroseconds; }

protected:
    // The tick loop; returns when the state becomes 1.
    void run() override;

private:
    void setStateLocked(int32_t state);
    // The calls of one period; the state mutex is held by the caller.
    bool runPeriodLocked();

    std::unique_ptr<Buffer> m_inputBuffer;
    std::unique_ptr<Buffer> m_outputBuffer;
    DuplexCallback m_duplexCallback;
    PeriodCallback m_periodCallback;
    std::mutex m_callbackMutex;
    SampleRate::Value m_sampleRate = SampleRate::SR_48000;
    unsigned int m_numberOfInputChannels = 0;
    unsigned int m_numberOfOutputChannels = 0;
    // Written under m_stateMutex; read without it by getState.
    std::atomic<int32_t> m_state{1};
    std::atomic<bool> m_userPaced{false};
    std::mutex m_stateMutex;
    // Wakes the sleeping thread when the state becomes 1, so joining never waits a period.
    std::condition_variable m_stateChanged;
    uint64_t m_periodMicroseconds = 0;
    BufferCallback m_inputCallback;
    BufferCallback m_outputCallback;
};

} // namespace atb::frameworks::audioio
