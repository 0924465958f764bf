#include <atb/libaudioio/dummy_device.h>

#include <zkt/libconcurrency/thread_priority.h>
#include <zkt/libmath/matrix2d.h>

#include <chrono>

namespace atb::frameworks::audioio {

namespace concurrency = zkt::frameworks::concurrency;

DummyDevice::DummyDevice() : BasicThread(concurrency::ThreadPriority::NON_RT, {}, std::string()) {}

DummyDevice::~DummyDevice()
{
    setState(2);
    setState(1);
    BasicThread::stop();
}

void DummyDevice::init(unsigned int inputChannels, unsigned int outputChannels, SampleRate::Value sampleRate,
                       unsigned int periodSize, const AudioThreadParameter& threadParameter,
                       BufferCallback inputCallback, BufferCallback outputCallback)
{
    if (isRunning()) {
        setState(2);
        setState(1);
        BasicThread::stop();
    }
    const double rate = SampleRate::toSizeType(sampleRate);
    m_sampleRate = sampleRate;
    m_numberOfInputChannels = inputChannels;
    m_numberOfOutputChannels = outputChannels;
    m_inputBuffer = std::make_unique<Buffer>(inputChannels, periodSize, "Matrix2d");
    m_outputBuffer = std::make_unique<Buffer>(outputChannels, periodSize, "Matrix2d");
    m_periodMicroseconds = uint64_t(double(periodSize) / rate * 1000000.0);
    m_inputCallback = std::move(inputCallback);
    m_outputCallback = std::move(outputCallback);
    setState(2);
    BasicThread::start();
    // The thread base was built before the parameters were known: they go to the new thread.
    concurrency::ThreadPriority::applyWithCores(threadParameter.priority, thread(), threadParameter.cpuAffinity);
    concurrency::setThreadName(thread(), threadParameter.name);
}

void DummyDevice::start() { setState(3); }

void DummyDevice::stop() { setState(2); }

void DummyDevice::setState(int32_t state)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    setStateLocked(state);
}

void DummyDevice::setStateLocked(int32_t state)
{
    m_state.store(state);
    if (state == 1)
        m_stateChanged.notify_all();
}

void DummyDevice::setDuplexCallback(DuplexCallback callback)
{
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    std::swap(m_duplexCallback, callback);
    callback = nullptr; // the replaced callback goes while no period can run it
}

void DummyDevice::setPeriodCallback(PeriodCallback callback)
{
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    std::swap(m_periodCallback, callback);
    callback = nullptr;
}

void DummyDevice::setErrorCallback(ErrorCallback) {}

unsigned int DummyDevice::getPeriodSize()
{
    if (m_inputBuffer)
        return m_inputBuffer->samples();
    return m_outputBuffer ? m_outputBuffer->samples() : 0;
}

unsigned int DummyDevice::getOutputBufferChannels() { return m_outputBuffer ? m_outputBuffer->channels() : 0; }

unsigned int DummyDevice::getInputBufferChannels() { return m_inputBuffer ? m_inputBuffer->channels() : 0; }

bool DummyDevice::runPeriod()
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return runPeriodLocked();
}

bool DummyDevice::runPeriodLocked()
{
    if (m_state.load() != 3)
        return false;
    std::unique_lock<std::mutex> callbackLock(m_callbackMutex, std::try_to_lock);
    if (!callbackLock.owns_lock())
        return false;
    if (m_inputCallback && m_numberOfInputChannels > 0)
        m_inputCallback(*m_inputBuffer);
    if (m_periodCallback)
        m_periodCallback();
    else if (m_duplexCallback)
        m_duplexCallback(*m_inputBuffer, *m_outputBuffer);
    if (m_outputCallback && m_numberOfOutputChannels > 0)
        m_outputCallback(*m_outputBuffer);
    return true;
}

void DummyDevice::run()
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point next = Clock::now();
    std::unique_lock<std::mutex> lock(m_stateMutex);
    if (m_state.load() == 1)
        return;
    const auto period = std::chrono::microseconds(m_periodMicroseconds);
    for (;;) {
        if (!m_userPaced.load())
            runPeriodLocked();
        next += period;
        // Sleeps with the state mutex released; only the end of the thread cuts the sleep short.
        m_stateChanged.wait_until(lock, next, [this] { return m_state.load() == 1; });
        if (m_state.load() == 1)
            return;
    }
}

} // namespace atb::frameworks::audioio
