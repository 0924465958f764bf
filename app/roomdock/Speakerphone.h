#pragma once

#include "roomdock/AudioDeviceDiagnostics.h"

#include <chrono>
#include <cstdint>
#include <functional>

namespace lpconference {

// The PC end of the virtual speakerphone: queries about the virtual audio device and the audio
// thread that exchanges its samples with two hooks (interleaved 16-bit frames, 48 kHz).
class Speakerphone {
public:
    using Hook = std::function<bool(int16_t*, unsigned)>;

    virtual ~Speakerphone() = default;
    // Whether an application has the device's stream running.
    virtual bool isStreamActive() = 0;
    virtual uint32_t bytesPerPeriod() = 0;
    // Linear gain of the virtual speaker.
    virtual float volume() = 0;
    virtual bool isMuted() = 0;
    // The virtual audio driver was opened.
    virtual bool isAvailable() = 0;
    virtual std::chrono::milliseconds period() = 0;
    virtual AudioDeviceDiagnostics diagnostics() = 0;
    // Starts the audio thread with the two hooks (only when available).
    virtual void start(Hook speaker, Hook microphone) = 0;
    virtual void stop() = 0;
};

} // namespace lpconference
