#include "content_source/audio/CoreAudio.h"

#include "content_source/audio/AudioDeviceQueries.h"
#include "content_source/audio/IReceiver.h"
#include "content_source/audio/SampleConversion.h"
#include "content_source/audio/SoxrLibrary.h"

#include <lol/lol.h>

#include <chrono>
#include <system_error>

namespace {
constexpr int kStopWaitMs = 10000;
}

CoreAudio::CoreAudio(std::shared_ptr<audio::AudioDevices> devices, SoxrProvider soxr, Clock clock)
    : m_devices(std::move(devices)),
      m_soxrProvider(soxr ? std::move(soxr) : SoxrProvider(&SoxrLibrary::defaultLibrary)),
      m_clock(std::move(clock))
{
}

CoreAudio::~CoreAudio()
{
    Stop();
}

CoreAudio& CoreAudio::instance()
{
    static CoreAudio capture(coreaudiocapture::systemAudioDevices());
    return capture;
}

int64_t CoreAudio::now() const
{
    if (m_clock)
        return m_clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int CoreAudio::Init(uint16_t channels, uint16_t bitsPerSample)
{
    std::lock_guard<std::mutex> lock(m_apiMutex);
    stopLocked();
    m_stream = m_devices->createLoopbackStream();
    const int opened = m_stream->open();
    ++m_streamsOpened;
    if (opened != 0) {
        stopLocked();
        return opened;
    }
    m_mix = m_stream->format();
    m_channels = uint16_t(std::min<int>(m_mix.channels, channels));
    m_bitsPerSample = uint16_t(std::min<int>(m_mix.bitsPerSample, bitsPerSample));
    // The conversion and the resampler speak 16-bit samples only.
    if (m_channels < 1 || m_bitsPerSample != 16 || (!m_mix.floatingPoint && m_mix.bitsPerSample < 16)) {
        LOL_ERROR << "[CoreAudio::Init] Unsupported capture format: " << m_mix.channels << " channels, "
                  << m_mix.bitsPerSample << " bits, asked " << channels << " channels, " << bitsPerSample << " bits";
        stopLocked();
        return UnsupportedFormat;
    }
    return 0;
}

uint16_t CoreAudio::GetChannels()
{
    std::lock_guard<std::mutex> lock(m_apiMutex);
    return m_channels;
}

uint16_t CoreAudio::GetBitsPerSample()
{
    std::lock_guard<std::mutex> lock(m_apiMutex);
    return m_bitsPerSample;
}

bool CoreAudio::makeResampler(int fromRate)
{
    freeResampler();
    if (fromRate == m_sampleRate)
        return true;
    if (!m_soxr)
        m_soxr = m_soxrProvider();
    if (!m_soxr)
        return false;
    soxr_error_t error = nullptr;
    const soxr_io_spec_t io = m_soxr->ioSpec(SOXR_INT16_I, SOXR_INT16_I);
    m_resampler = m_soxr->create(double(fromRate), double(m_sampleRate), m_channels, &error, &io, nullptr, nullptr);
    if (error || !m_resampler) {
        LOL_ERROR << "[CoreAudio::SetSampleRate] soxr_create failed: " << (error ? error : "no resampler");
        m_resampler = nullptr;
        return false;
    }
    return true;
}

void CoreAudio::freeResampler()
{
    if (m_resampler && m_soxr)
        m_soxr->destroy(m_resampler);
    m_resampler = nullptr;
}

int CoreAudio::SetSampleRate(int rate)
{
    std::lock_guard<std::mutex> lock(m_apiMutex);
    m_sampleRate = rate;
    if (!m_stream) // follows a successful Init: it needs the endpoint's rate
        return 0;
    if (!makeResampler(m_mix.sampleRate)) {
        stopLocked();
        return ResamplerFailed;
    }
    return 0;
}

void CoreAudio::SetBufferSize(int bytes)
{
    std::lock_guard<std::mutex> lock(m_apiMutex);
    m_bufferSize = bytes;
}

int CoreAudio::Start(IReceiver* receiver)
{
    std::lock_guard<std::mutex> lock(m_apiMutex);
    m_receiver = receiver;
    if (!receiver) {
        stopLocked();
        return NoReceiver;
    }
    if (!m_stream) {
        stopLocked();
        return audio::LoopbackStream::InitFailed;
    }
    if (m_thread.joinable())
        return 0; // already capturing
    const int started = m_stream->start();
    if (started != 0) {
        stopLocked();
        return started;
    }
    // Room for a quarter of a second per packet, so that steady capture allocates nothing.
    const size_t packetSamples = size_t(std::max(m_mix.sampleRate, 8000)) / 4 * size_t(std::max(m_mix.channels, 1));
    m_converted.reserve(packetSamples);
    m_resampled.reserve(packetSamples);
    m_pending.clear();
    m_pending.reserve(size_t(std::max(m_bufferSize, 0)) * 2 + packetSamples * 2);
    m_stop.store(false);
    try {
        {
            std::lock_guard<std::mutex> threadLock(m_threadMutex);
            m_threadRunning = true;
        }
        m_startedAt = now(); // the first renewal counts from here
        m_thread = std::thread([this] { CaptureThread(); });
    } catch (const std::system_error& e) {
        LOL_ERROR << "[CoreAudio::Start] " << e.what();
        std::lock_guard<std::mutex> threadLock(m_threadMutex);
        m_threadRunning = false;
        stopLocked();
        return ThreadFailed;
    }
    return 0;
}

void CoreAudio::Stop()
{
    std::lock_guard<std::mutex> lock(m_apiMutex);
    stopLocked();
}

void CoreAudio::stopLocked()
{
    m_stop.store(true);
    if (m_thread.joinable()) {
        std::unique_lock<std::mutex> threadLock(m_threadMutex);
        if (!m_threadEnded.wait_for(threadLock, std::chrono::milliseconds(kStopWaitMs), [this] { return !m_threadRunning; }))
            LOL_CRITICAL << "[CoreAudio::Stop] Failed to stop thread. Application might crash.";
        threadLock.unlock();
        // Nothing is freed under a running thread: it ends within one poll once the receiver returns.
        m_thread.join();
    }
    m_stream.reset();
    freeResampler();
    m_receiver = nullptr;
}

bool CoreAudio::renewStream()
{
    m_stream.reset();
    m_stream = m_devices->createLoopbackStream();
    ++m_streamsOpened;
    if (m_stream->open() != 0 || m_stream->start() != 0)
        return false;
    const audio::LoopbackFormat format = m_stream->format();
    if (format.channels < m_channels || (!format.floatingPoint && format.bitsPerSample < 16))
        return false;
    // A new endpoint may run at another rate: the resampler follows it.
    if (format.sampleRate != m_mix.sampleRate && !makeResampler(format.sampleRate))
        return false;
    m_mix = format;
    return true;
}

void CoreAudio::CaptureThread()
{
    int64_t lastPacket = m_startedAt;
    while (!m_stop.load()) {
        if (now() - lastPacket > kRenewAfterMs) {
            if (!renewStream())
                break; // no more audio until the next start
            lastPacket = now();
        }
        m_stream->waitForPacket(kWaitMs);
        const uint8_t* data = nullptr;
        uint32_t frames = 0;
        while (!m_stop.load() && m_stream->nextPacket(&data, &frames)) {
            if (frames > 0) {
                lastPacket = now();
                handlePacket(data, frames);
            }
            m_stream->releasePacket();
        }
    }
    std::lock_guard<std::mutex> lock(m_threadMutex);
    m_threadRunning = false;
    m_threadEnded.notify_all();
}

void CoreAudio::handlePacket(const uint8_t* data, uint32_t frames)
{
    const int16_t* samples = nullptr;
    if (!m_mix.floatingPoint && m_mix.bitsPerSample == 16 && m_mix.channels == m_channels) {
        samples = reinterpret_cast<const int16_t*>(data);
    } else {
        m_converted.clear();
        convertFramesTo16Bit(data, frames, m_mix, m_channels, m_converted);
        samples = m_converted.data();
    }
    size_t count = size_t(frames) * m_channels;
    if (m_resampler) {
        // Room for every frame the rate change can produce, counted in 64 bits.
        const size_t capacity = size_t(int64_t(frames) * m_sampleRate / std::max(m_mix.sampleRate, 1) + 16);
        if (m_resampled.size() < capacity * m_channels)
            m_resampled.resize(capacity * m_channels);
        size_t used = 0, produced = 0;
        m_soxr->process(m_resampler, samples, frames, &used, m_resampled.data(), capacity, &produced);
        samples = m_resampled.data();
        count = produced * m_channels;
    }
    const char* bytes = reinterpret_cast<const char*>(samples);
    m_pending.insert(m_pending.end(), bytes, bytes + count * sizeof(int16_t));
    if (m_pending.size() >= size_t(std::max(m_bufferSize, 1))) {
        if (m_receiver)
            m_receiver->onAudioData(m_pending.data(), int(m_pending.size()));
        m_pending.clear();
    }
}
