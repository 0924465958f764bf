#pragma once

#include "roomdock/RoomDockSession.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace lpconference {

class Devices;

// The working room-dock session. The owner (the connection's thread) drives it from one thread:
// createCsrRequest, then startSession, whose thread creates and starts the devices, and
// stopSession. The session is running while its thread object is joinable.
//
// Locks: m_infoMutex guards the stored peripheral information (the client core reads it on any
// thread); m_callbackMutex guards the installed callbacks and is held while the devices' events
// are passed on, so a listener replaced by setCallbacks gets every later event and never one
// after it was replaced. The two are never held together.
class RoomDockSessionImpl : public RoomDockSession {
public:
    explicit RoomDockSessionImpl(std::unique_ptr<Devices> devices);
    ~RoomDockSessionImpl() override;

    std::string createCsrRequest(const std::string& sessionID) override;
    void startSession(const Parameters& parameters, const PeripheralInfo& info) override;
    void stopSession() override;
    PeripheralInfo getPeripheralInfo() override;
    bool isAppConferencingSupported() override;
    void setCallbacks(const Callbacks& callbacks) override;
    void setMinimumDelay(float milliseconds) override;
    bool loadAudioDevice() override;
    void registerSpeakerphone(std::shared_ptr<Speakerphone> speakerphone) override;
    void requestOwnership() override;

    bool isRunning() const { return m_thread.joinable(); }

private:
    void run(Parameters parameters);
    // Callbacks that pass each event to the callbacks installed at the time of the event.
    Callbacks forwardingCallbacks();
    void notify(std::function<void(DeviceType)> Callbacks::*which, DeviceType type);

    std::string m_privateKeyPem; // never written to a file
    std::unique_ptr<Devices> m_devices;
    std::thread m_thread;
    std::mutex m_infoMutex;
    PeripheralInfo m_info;
    std::mutex m_callbackMutex;
    Callbacks m_callbacks;
    std::atomic<float> m_minimumDelay{50.0f};
};

} // namespace lpconference
