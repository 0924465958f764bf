#pragma once

#include "roomdock/RoomDockSession.h"

namespace lpconference {

// Does nothing; cannot load an audio device.
class NullRoomDockSession : public RoomDockSession {
public:
    bool startSession(const std::string&, const std::string&, const QString&) override { return false; }
    void stopSession() override {}
    bool canLoadAudioDevice() override { return false; }
    void requestOwnership() override {}
};

} // namespace lpconference
