#include <atb/libaudioprocessing/non_sync_source.h>

#include <atb/libdsp/resample/resample_interface.h>
#include <atb/libdsp/sync/stream_statistics_interface.h>
#include <atb/libmonitoring/buffer_level_kernel.h>

#include <zkt/libbase/check.h>
#include <zkt/libconcurrency/ringbuffer/lock_free_multichannel_ring_buffer.h>

#include <algorithm>
#include <limits>

namespace atb::frameworks::audioprocessing {

namespace {

using zkt::frameworks::base::InvalidArgument;

dsp::sync::StreamStatisticsInterface* required(dsp::sync::StreamStatisticsInterface* statistics)
{
    if (!statistics)
        ZKT_THROW(InvalidArgument, "NonSyncSource needs a stream statistics object");
    return statistics;
}

uint32_t ringCapacityFor(uint32_t period, dsp::sync::StreamStatisticsInterface* statistics)
{
    const uint64_t capacity = uint64_t(period) + required(statistics)->overflowThreshold();
    if (capacity >= std::numeric_limits<uint32_t>::max())
        ZKT_THROW(InvalidArgument, "NonSyncSource ring buffer too large: " << capacity);
    return uint32_t(capacity);
}

// Sample k of every channel times (k + 1) / n, the gain accumulated in single precision.
void fadeIn(ProcessData::Matrix& output, uint32_t n)
{
    const float step = 1.0f / float(n);
    for (uint32_t c = 0; c < output.channels(); ++c) {
        float* row = output.row(c);
        float gain = step;
        for (uint32_t k = 0; k < n; ++k, gain += step)
            row[k] *= gain;
    }
}

// Samples 0 .. delivered - 1 from gain 1 down by 1 / delivered per sample; the rest silent.
void fadeOut(ProcessData::Matrix& output, uint32_t n, uint32_t delivered)
{
    const float step = delivered > 0 ? 1.0f / float(delivered) : 0.0f;
    for (uint32_t c = 0; c < output.channels(); ++c) {
        float* row = output.row(c);
        float gain = 1.0f;
        for (uint32_t k = 0; k < delivered; ++k, gain -= step)
            row[k] *= gain;
        std::fill(row + delivered, row + n, 0.0f);
    }
}

} // namespace

NonSyncSource::Monitor::Monitor(dsp::sync::StreamStatisticsInterface* statistics, uint32_t monitoringId)
    : statistics(statistics), provider(statistics, monitoringId),
      kernel(std::make_unique<monitoring::BufferLevelKernel>(provider))
{
}

NonSyncSource::Monitor::~Monitor() = default;

NonSyncSource::NonSyncSource(const ProcessData& processData, dsp::sync::StreamStatisticsInterface* statistics,
                             uint32_t monitoringId)
    : AudioProcessingBlockBase(processData, "atb::frameworks::audioprocessing::NonSyncSource::NonSyncSource"),
      m_ringBuffer(std::make_shared<Ring>(ringCapacityFor(processData.outputBuffer().samples(), statistics),
                                          processData.outputBuffer().channels())),
      m_monitor(statistics, monitoringId)
{
    setBlockType(c_nonSyncSource);
}

NonSyncSource::~NonSyncSource() = default;

void NonSyncSource::pushData(const Matrix& data)
{
    const uint32_t channels = m_processData.outputBuffer().channels();
    if (data.channels() != channels) {
        ZKT_THROW(zkt::frameworks::base::RuntimeError, "Expected data to have " << channels
                                                           << " channels, but passed data has " << data.channels());
    }
    m_pushedSamples.fetch_add(data.samples());
    if (m_ringBuffer->dataFree() < data.samples())
        return;
    m_ringBuffer->setDataRaw(data.data(), data.samples());
}

bool NonSyncSource::hasFreeSpace(uint32_t count) const { return m_ringBuffer->dataFree() >= count; }

uint32_t NonSyncSource::fillLevel() const { return m_ringBuffer->dataAvailable(); }

uint32_t NonSyncSource::ringCapacity() const { return m_ringBuffer->capacity(); }

const monitoring::MessagableKernel& NonSyncSource::bufferLevelKernel() const { return *m_monitor.kernel; }

void NonSyncSource::setResampler(std::shared_ptr<dsp::resample::ResampleInterface> resampler)
{
    const uint32_t channels = m_processData.outputBuffer().channels();
    if (resampler && resampler->numChannels() != channels) {
        ZKT_THROW(InvalidArgument, "NonSyncSource needs a resampler of " << channels << " channels, got "
                                                                         << resampler->numChannels());
    }
    std::lock_guard<std::mutex> lock(m_resamplerMutex);
    // The old resampler is released under the mutex: the run never sees it half destroyed.
    m_monitor.resampler = std::move(resampler);
}

void NonSyncSource::setProcessCallback(std::function<void()> callback)
{
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    m_processCallback = std::move(callback);
}

void NonSyncSource::setStreamStatistics(dsp::sync::StreamStatisticsInterface* statistics)
{
    required(statistics);
    std::lock_guard<std::mutex> lock(m_statisticsMutex);
    m_monitor.statistics = statistics;
    m_monitor.provider.setStatistics(statistics);
}

void NonSyncSource::runPeriod()
{
    Matrix& output = m_processData.outputBuffer();
    const uint32_t n = output.samples();
    {
        std::unique_lock<std::mutex> lock(m_callbackMutex, std::try_to_lock);
        if (lock.owns_lock() && m_processCallback)
            m_processCallback();
    }
    std::unique_lock<std::mutex> statisticsLock(m_statisticsMutex, std::try_to_lock);
    if (!statisticsLock.owns_lock()) {
        // The statistics are being replaced: a silent period; the pushed count waits for the next.
        output.setAll(0.0f);
        return;
    }
    dsp::sync::StreamStatisticsInterface& statistics = *m_monitor.statistics;

    const uint32_t pushed = m_pushedSamples.exchange(0);
    statistics.update(pushed, m_ringBuffer->dataAvailable());
    bool fadeInPeriod = false;
    if (!m_started.load()) {
        if (m_ringBuffer->dataAvailable() < statistics.targetLevel()) {
            output.setAll(0.0f);
            return;
        }
        m_started.store(true);
        fadeInPeriod = true;
    }
    const uint32_t drop = statistics.samplesToDrop();
    if (drop > 0) {
        m_ringBuffer->skipData(std::min(drop, m_ringBuffer->dataAvailable()));
        m_errorCount.fetch_add(1);
        fadeInPeriod = true;
    }

    uint32_t delivered = n;
    std::unique_lock<std::mutex> resamplerLock(m_resamplerMutex, std::try_to_lock);
    if (resamplerLock.owns_lock() && m_monitor.resampler) {
        m_monitor.resampler->configureFractional(statistics.estimatedSampleRate(), float(m_processData.sampleRate()));
        delivered = readResampled(output, n);
        resamplerLock.unlock();
    } else {
        if (resamplerLock.owns_lock())
            resamplerLock.unlock();
        const uint32_t available = m_ringBuffer->dataAvailable();
        delivered = std::min(n, available);
        m_ringBuffer->getData(output, delivered, 0);
    }
    const bool underrun = delivered < n;
    if (underrun) {
        m_started.store(false);
        m_errorCount.fetch_add(1);
    }
    m_monitor.provider.setPushedLastPeriod(pushed);
    if (fadeInPeriod && n > 0)
        fadeIn(output, n);
    if (underrun)
        fadeOut(output, n, delivered);
}

uint32_t NonSyncSource::readResampled(Matrix& output, uint32_t period)
{
    dsp::resample::ResampleInterface& resampler = *m_monitor.resampler;
    uint32_t remaining = period;
    while (remaining > 0) {
        const uint32_t need = resampler.numRequiredInputSamples(remaining);
        const uint32_t run = m_ringBuffer->dataAvailable(true);
        const uint32_t take = std::min(run, need);
        if (run == 0 && need > 0)
            break;
        const uint32_t column = period - remaining;
        for (uint32_t c = 0; c < output.channels(); ++c)
            resampler.processChannel(c, m_ringBuffer->readPointer(c), take, output.row(c) + column, remaining);
        m_ringBuffer->skipData(resampler.numProcessedInputSamples());
        const uint32_t produced = resampler.numProcessedOutputSamples();
        if (produced == 0 && resampler.numProcessedInputSamples() == 0)
            break; // a resampler that neither takes nor gives would spin here
        remaining -= std::min(produced, remaining);
    }
    return period - remaining;
}

} // namespace atb::frameworks::audioprocessing
