#pragma once

#include "unifiedprotocol/ModuleFrame.h"

#include <string>

namespace unifiedprotocol {
namespace roomdock {

// The room dock's peripherals; fields named after their wire keys.
struct PeripheralInfo {
    std::string cameraName;
    std::string speakerName;
    std::string microphoneName;
    bool cameraConnected = false;
    bool speakerConnected = false;
    bool microphoneConnected = false;
};

struct RoomDockStatus {
    bool roomDockInUse = false;
    bool hasDetailedInformation = false; // the three per-device fields are valid
    bool roomDockCameraInUse = false;
    bool roomDockSpeakerInUse = false;
    bool roomDockMicrophoneInUse = false;
    bool roomDockMicrophoneMuted = false;
    bool roomDockSpeakerMuted = false;
};

// The reply to "roomdock.startRoomDock"; the receiver's reply operation ignores the ReplyError head.
struct StartRoomDockReply : ReplyError {
    std::string rootCaCertificate;
    std::string certificate;
    PeripheralInfo peripherals;
    RoomDockStatus status;
};

} // namespace roomdock
} // namespace unifiedprotocol
