#pragma once

#include "upserver/audio/AudioDataPool.h"
#include "upserver/audio/UPAudioCapture.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace audioloopback {
class AudioLoopback;
class Logger;
struct Options;
}

namespace upserver {

// The audio a Ruz4 Uzeriv returns: time-stamped packets from the Button's audio loopback, gathered
// into chunks of at most 10240 bytes (48000 Hz, 2 channels, 16 bits) and sent through the chain.
// A chunk goes out when a packet arrives that does not fit; a packet above 10240 bytes goes alone.
// Each chunk carries the time stamp of its first packet and the tag of the packet that closed it.
//
// Threads: onLoopbackPacket on the loopback's reading thread (only `capturing`, the pool and the
// queue under its lock); everything else in the grabber thread, reached by the queued
// signalDataAvailable → onDataAvailable.
class DongleGen4AudioCapture : public UPAudioCapture {
    Q_OBJECT
public:
    static constexpr int64_t kChunkBytes = 10240;
    using LoopbackFactory = std::function<std::unique_ptr<audioloopback::AudioLoopback>(
        audioloopback::Options, std::shared_ptr<audioloopback::Logger>)>;

    // loopbackFactory: audioloopback::createAudioLoopback when empty.
    explicit DongleGen4AudioCapture(EDSTimestampProvider* timestampProvider, LoopbackFactory loopbackFactory = nullptr);
    ~DongleGen4AudioCapture() override;

    bool initAudioCapture() override;
    bool startCapture() override;
    bool stopCapture() override { return pauseCapture(); }
    bool pauseCapture() override;

    void onLoopbackPacket(uint64_t timestamp, const uint8_t* data, int64_t size, uint8_t tag);
    // Sends one chunk; answers the buffer to use next (the item's former one when it fits the same
    // size, the given one when nothing was sent, else none).
    std::unique_ptr<uint8_t[]> onAudioDataAvailable(uint64_t timestamp, std::unique_ptr<uint8_t[]> buffer,
                                                    int64_t size, uint8_t tag);
    int64_t gatheredBytes() const { return gathered.load(); }
    bool isCapturing() const { return capturing.load(); }
    const AudioDataPool& pool() const { return packetPool; }

signals:
    void signalDataAvailable();

public slots:
    void onDataAvailable();

private:
    LoopbackFactory loopbackFactory;
    std::unique_ptr<audioloopback::AudioLoopback> loopback;
    std::atomic<bool> capturing{false};
    std::unique_ptr<uint8_t[]> gatherBuffer;
    uint64_t gatherTimestamp = 0;
    std::atomic<int32_t> gathered{0}; // grabber thread; atomic so that tests may look
    std::mutex queueMutex;
    std::deque<AudioPacket> packetQueue;
    AudioDataPool packetPool{100};
};

} // namespace upserver
