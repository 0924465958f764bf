#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace audioloopback {

class Logger;

// The packet callback: time stamp, payload, payload length and the level as 0 .. 100 (255 muted).
// Runs on the raw HID connection's reading thread.
struct Options {
    std::function<void(uint64_t timestamp, const uint8_t* payload, int64_t length, uint8_t level)> onAudioPacket;
};

// The Ruz4 Uzeriv's audio loopback: reads the RaDAd packets of its loopback-audio HID interface
// and hands every valid one to the callback. Destroying it stops the reading (and the callbacks).
class AudioLoopback {
public:
    virtual ~AudioLoopback() = default;
};

// Opens the interface at once; without the device the object exists and delivers nothing. A null
// logger discards the messages.
std::unique_ptr<AudioLoopback> createAudioLoopback(Options options, std::shared_ptr<Logger> logger);
std::unique_ptr<AudioLoopback> createAudioLoopback(Options options);

} // namespace audioloopback
