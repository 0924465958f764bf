#pragma once

#include <audio/audio.h>

#include <soxr.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class IReceiver;
struct SoxrLibrary;

// Captures what the computer plays on its default playback endpoint (a loopback stream of the
// platform layer), converts it to 16-bit PCM with the wanted channels, resamples it to the wanted
// rate with soxr and hands it to a receiver in chunks of at least the buffer size.
//
// Life: stopped → Init (stream open, endpoint format read) → SetSampleRate (resampler) → Start
// (capture thread) → Stop (everything released; Init is needed again). A failed step returns to
// stopped. The public operations may come from any thread (one lock); the capture thread waits for
// the stream's packets (woken by their arrival, not on a fixed beat), calls the receiver and, after
// more than 2000 ms without a packet, renews the stream.
class CoreAudio {
public:
    using Clock = std::function<int64_t()>; // monotonic milliseconds
    using SoxrProvider = std::function<std::shared_ptr<const SoxrLibrary>()>;

    // Result codes; 0 is success.
    enum : int {
        ResamplerFailed = -10,
        NoReceiver = -5,
        UnsupportedFormat = -50,
        ThreadFailed = -110,
    };
    static constexpr int kDefaultBufferSize = 11008;
    static constexpr int kRenewAfterMs = 2000;
    // The capture thread waits for the stream's next packet at most this long before it looks at
    // the renewal clock and the stop flag again.
    static constexpr int kWaitMs = 100;

    explicit CoreAudio(std::shared_ptr<audio::AudioDevices> devices, SoxrProvider soxr = nullptr, Clock clock = nullptr);
    virtual ~CoreAudio();
    CoreAudio(const CoreAudio&) = delete;
    CoreAudio& operator=(const CoreAudio&) = delete;

    virtual int Init(uint16_t channels, uint16_t bitsPerSample);
    virtual uint16_t GetChannels();
    virtual uint16_t GetBitsPerSample();
    virtual int SetSampleRate(int rate);
    virtual void SetBufferSize(int bytes);
    virtual int Start(IReceiver* receiver);
    // Ends the capture thread (waits for it: it looks at the stop flag at least every 100 ms; a
    // receiver that blocks for more
    // than 10 s is logged) and releases everything.
    virtual void Stop();

    // Streams opened so far (the first one and every renewal).
    int streamsOpened() const { return m_streamsOpened.load(); }

    // The process-wide instance over the system's sound server and the default soxr.
    static CoreAudio& instance();

protected:
    virtual void CaptureThread();

private:
    void stopLocked();
    bool makeResampler(int fromRate);
    void freeResampler();
    bool renewStream();
    void handlePacket(const uint8_t* data, uint32_t frames);
    int64_t now() const;

    std::shared_ptr<audio::AudioDevices> m_devices;
    SoxrProvider m_soxrProvider;
    Clock m_clock;

    std::mutex m_apiMutex; // Init, SetSampleRate, SetBufferSize, Start, Stop
    std::unique_ptr<audio::LoopbackStream> m_stream;
    audio::LoopbackFormat m_mix;
    std::shared_ptr<const SoxrLibrary> m_soxr;
    soxr_t m_resampler = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    IReceiver* m_receiver = nullptr;
    int m_sampleRate = 44100;
    uint16_t m_channels = 2;
    uint16_t m_bitsPerSample = 16;
    int m_bufferSize = kDefaultBufferSize;
    std::atomic<int> m_streamsOpened{0};
    int64_t m_startedAt = 0; // set before the capture thread starts

    // The capture thread's buffers, kept between packets so that steady capture allocates nothing.
    std::vector<int16_t> m_converted;
    std::vector<int16_t> m_resampled;
    std::vector<char> m_pending;

    // The end of the capture thread, for Stop's bounded wait.
    std::mutex m_threadMutex;
    std::condition_variable m_threadEnded;
    bool m_threadRunning = false;
};
