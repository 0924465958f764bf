#pragma once

#include "roomdock/AudioDeviceDiagnostics.h"

#include <chrono>
#include <cstdint>

namespace lpconference {

struct DeviceParameters;

// One virtual device on the PC joined to its pipeline towards the room dock.
class Device {
public:
    enum RunningState : int32_t { Stopped = 0, Running = 1, Paused = 2 };

    virtual ~Device() = default;
    virtual bool isAvailable() = 0;
    virtual void start(const DeviceParameters& parameters) = 0;
    virtual void stop() = 0;
    virtual void requestOwnership() = 0;
};

class AudioDevice : public Device {
public:
    virtual std::chrono::milliseconds period() = 0;
    virtual uint32_t bytesPerPeriod() = 0;
    // The speaker level in 8.8 fixed-point dB; -32768 when muted.
    virtual int16_t level() = 0;
    virtual AudioDeviceDiagnostics diagnostics() = 0;
};

class CameraDevice : public Device {
public:
    virtual void writeFrameData(const unsigned char* data, uint64_t length) = 0;
};

} // namespace lpconference
