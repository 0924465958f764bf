#pragma once

#include "roomdock/AudioDeviceDiagnostics.h"
#include "roomdock/RoomDockSession.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace lpconference {

// What each room-dock device drives: the speakerphone's audio pipeline or the camera's.
class Pipeline {
public:
    // One record for both pipelines, copied by value into the pipeline.
    struct Configuration {
        std::string host;
        uint16_t port = 0;
        std::string certificatePem;
        std::string certificateFile;
        std::string keyPem;
        std::string keyFile;
        // The room dock's CA: a file path for the audio pipeline, the PEM text for the camera.
        std::string caCertificate;
        bool useFiles = false;
        float minimumDelayMs = 0;
        std::function<void(unsigned char*, int64_t)> frameSink; // camera frames
        std::function<std::chrono::milliseconds()> period;
        std::function<unsigned int()> bytesPerPeriod;
        std::function<short()> level; // 8.8 dB; -32768 muted
        std::function<AudioDeviceDiagnostics()> diagnostics;
        // The session's device and stream events, carried for the owning device.
        RoomDockSession::Callbacks callbacks;
    };

    // Interleaved 16-bit frames at 48 kHz; owned by the caller of configure, filled by the pipeline.
    struct AudioHooks {
        std::function<bool(int16_t*, unsigned)> speaker;
        std::function<bool(int16_t*, unsigned)> microphone;
    };

    virtual ~Pipeline() = default;
    virtual void configure(const Configuration& configuration, AudioHooks* hooks) = 0;
    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual void requestOwnership() = 0;
    // The RoomDockSession::DeviceType served: 0 speakerphone, 1 camera.
    virtual int deviceType() = 0;
};

} // namespace lpconference
