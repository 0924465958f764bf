#pragma once

#include "roomdock/RoomDockSession.h"

namespace lpconference {

// Holds nothing: every query answers empty or false and every command does nothing. Its empty
// signing request keeps a sharing session from ever asking for a room dock.
class NullRoomDockSessionImpl : public RoomDockSession {
public:
    std::string createCsrRequest(const std::string&) override { return std::string(); }
    void startSession(const Parameters&, const PeripheralInfo&) override {}
    void stopSession() override {}
    PeripheralInfo getPeripheralInfo() override { return PeripheralInfo(); }
    bool isAppConferencingSupported() override { return false; }
    void setCallbacks(const Callbacks&) override {}
    void setMinimumDelay(float) override {}
    bool loadAudioDevice() override { return false; }
    void registerSpeakerphone(std::shared_ptr<Speakerphone> speakerphone) override { speakerphone.reset(); }
    void requestOwnership() override {}
};

} // namespace lpconference
