#pragma once

#include "roomdock/RoomDockSession.h"

#include <memory>

namespace lpconference {

// The two devices of a session: created on the session thread, started, stopped and removed.
class Devices {
public:
    virtual ~Devices() = default;
    // True at once when a device exists; false when the information asks for none; otherwise
    // creates them (waiting for the bus) and tells whether any exists afterwards.
    virtual bool createDevicesIfNeeded(const RoomDockSession::PeripheralInfo& info) = 0;
    virtual void removeDevices() = 0;
    virtual void start(const DeviceParameters& parameters) = 0;
    virtual void stop() = 0;
    virtual bool isSupported() = 0;
    virtual bool loadAudioDevice() = 0;
    virtual void registerSpeakerphone(std::shared_ptr<Speakerphone> speakerphone) = 0;
    virtual void requestOwnership() = 0;
    // Ends a creation wait on another thread at its next check; changes nothing else.
    virtual void cancelCreation() = 0;
};

} // namespace lpconference
