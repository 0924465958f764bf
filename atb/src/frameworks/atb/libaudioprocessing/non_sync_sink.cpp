#include <atb/libaudioprocessing/non_sync_sink.h>

#include <zkt/libbase/check.h>
#include <zkt/libconcurrency/ringbuffer/lock_free_multichannel_ring_buffer.h>

namespace atb::frameworks::audioprocessing {

namespace {

using zkt::frameworks::base::InvalidArgument;

uint32_t ringSizeFor(const ProcessData& processData, uint32_t ringBufferMs)
{
    const uint64_t rate = processData.sampleRate();
    const uint64_t size = uint64_t(ringBufferMs) * rate / 1000;
    if (size > 5 * rate)
        ZKT_THROW(InvalidArgument, "ringbuffersize should be < 5 seconds, or?");
    if (size / 2 < processData.inputBuffer().samples())
        ZKT_THROW(InvalidArgument, "NonSyncSource ringbuffersize/2 must be >= buffersize");
    return uint32_t(size);
}

} // namespace

NonSyncSink::NonSyncSink(const ProcessData& processData, uint32_t ringBufferMs)
    : AudioProcessingBlockBase(processData, "atb::frameworks::audioprocessing::NonSyncSink::NonSyncSink"),
      m_ringBuffer(std::make_shared<Ring>(ringSizeFor(processData, ringBufferMs), processData.inputBuffer().channels())),
      m_maxLevel(m_ringBuffer->capacity() / 2), m_numChannels(processData.inputBuffer().channels())
{
    setBlockType(c_nonSyncSink);
}

NonSyncSink::~NonSyncSink() = default;

void NonSyncSink::push(const Matrix& data)
{
    if (m_ringBuffer->dataFree() < data.samples()) {
        m_errorCount.fetch_add(1);
    } else {
        m_ringBuffer->setDataRaw(data.data(), data.samples());
        std::lock_guard<std::mutex> lock(m_waitMutex);
        m_dataAvailableCondition.notify_all();
    }
    std::unique_lock<std::mutex> lock(m_callbackMutex, std::try_to_lock);
    if (lock.owns_lock() && m_processCallback)
        m_processCallback();
}

bool NonSyncSink::pullData(Matrix& data, bool wait)
{
    data.setAll(0.0f);
    if (data.channels() != m_numChannels) {
        ZKT_THROW(zkt::frameworks::base::RuntimeError, "Expected to have " << m_numChannels
                                                           << " channels, but passed data to be filled needs "
                                                           << data.channels());
    }
    const uint32_t wanted = data.samples();
    if (wanted > m_ringBuffer->capacity()) {
        ZKT_THROW(InvalidArgument, "NonSyncSink can never hold " << wanted << " samples (ring of "
                                                                  << m_ringBuffer->capacity() << ")");
    }
    const uint32_t level = m_ringBuffer->dataAvailable();
    if (level > m_maxLevel) {
        m_errorCount.fetch_add(1);
        m_ringBuffer->skipData(level - m_maxLevel);
    }
    if (m_ringBuffer->dataAvailable() < wanted) {
        if (!wait)
            return false;
        std::unique_lock<std::mutex> lock(m_waitMutex);
        m_dataAvailableCondition.wait(lock, [&] { return m_ringBuffer->dataAvailable() >= wanted; });
    }
    m_ringBuffer->getData(data, wanted, 0);
    return true;
}

void NonSyncSink::setProcessCallback(std::function<void()> callback)
{
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    m_processCallback = std::move(callback);
}

void NonSyncSink::clearProcessCallback()
{
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    m_processCallback = nullptr;
}

void NonSyncSink::flush() { m_ringBuffer->skipAllData(); }

uint32_t NonSyncSink::ringCapacity() const { return m_ringBuffer->capacity(); }

uint32_t NonSyncSink::fillLevel() const { return m_ringBuffer->dataAvailable(); }

} // namespace atb::frameworks::audioprocessing
