#pragma once

#include <memory>

namespace lpconference {

class Speakerphone;

// The PC side of the bus: plugs the virtual devices in and out.
class SessionDevices {
public:
    virtual ~SessionDevices() = default;
    virtual bool plugInCamera() = 0;
    virtual bool plugInAudio() = 0;
    virtual bool unplugAll() = 0;
    virtual bool isBusAvailable() = 0;
    virtual void registerExternalSpeakerphone(std::shared_ptr<Speakerphone> speakerphone) = 0;
    // A speakerphone for the next audio device (may be none).
    virtual std::shared_ptr<Speakerphone> createSpeakerphone() = 0;
};

} // namespace lpconference
