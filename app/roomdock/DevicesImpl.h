#pragma once

#include "roomdock/Devices.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace lpconference {

class AudioDevice;
class CameraDevice;
class DeviceMaker;
class SessionDevices;

// The session's audio device (virtual speakerphone) and camera device. Creation runs on the
// session thread and waits for the bus to make the virtual devices appear; removal runs on the
// stopping thread only after that thread has ended (the session cancels and joins first), so the
// device members need no lock of their own. The creating flag is the one thing both touch.
class DevicesImpl : public Devices {
public:
    struct Timing {
        int attempts = 60;
        std::chrono::milliseconds interval{500};
    };

    DevicesImpl(std::unique_ptr<SessionDevices> sessionDevices, std::unique_ptr<DeviceMaker> maker, Timing timing);
    ~DevicesImpl() override;

    bool createDevicesIfNeeded(const RoomDockSession::PeripheralInfo& info) override;
    void removeDevices() override;
    void start(const DeviceParameters& parameters) override;
    void stop() override;
    bool isSupported() override;
    bool loadAudioDevice() override;
    void registerSpeakerphone(std::shared_ptr<Speakerphone> speakerphone) override;
    void requestOwnership() override;
    void cancelCreation() override;

private:
    bool tryAudioDevice(const RoomDockSession::PeripheralInfo& info);
    bool tryCameraDevice(const RoomDockSession::PeripheralInfo& info);

    std::unique_ptr<SessionDevices> m_sessionDevices;
    std::unique_ptr<DeviceMaker> m_maker;
    const Timing m_timing;
    std::unique_ptr<CameraDevice> m_camera;
    std::unique_ptr<AudioDevice> m_audio;
    std::atomic<bool> m_creating{false};
    std::mutex m_waitMutex; // with m_waitChanged: a cancel ends the wait between attempts at once
    std::condition_variable m_waitChanged;
    RoomDockSession::PeripheralInfo m_info;
};

} // namespace lpconference
