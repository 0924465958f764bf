#pragma once

// Whoever takes the loopback capture's audio: 16-bit little-endian interleaved PCM in the format
// the capture was set up for, in chunks of at least its buffer size, on the capture's own thread.
class IReceiver {
public:
    virtual ~IReceiver() = default;
    virtual void onAudioData(const char* data, int size) = 0;
};
