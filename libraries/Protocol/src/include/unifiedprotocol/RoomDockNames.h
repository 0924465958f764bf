#pragma once

// Method, notification and member names of the "roomdock" module, shared by both halves. Texts are
// case-sensitive and go on the wire exactly as written here.

namespace unifiedprotocol {
namespace roomdocknames {

constexpr const char* MODULE_NAME = "roomdock";

constexpr const char* METHOD_START_ROOM_DOCK = "roomdock.startRoomDock";
constexpr const char* METHOD_STOP_ROOM_DOCK_NOTIFICATION = "roomdock.stopRoomDockNotification";
constexpr const char* METHOD_ROOM_DOCK_STOPPED_NOTIFICATION = "roomdock.roomDockStoppedNotification";
constexpr const char* METHOD_UPDATE_STATUS_NOTIFICATION = "roomdock.updateStatusNotification";
constexpr const char* METHOD_UPDATE_PERIPHERALS_NOTIFICATION = "roomdock.updatePeripheralsNotification";

constexpr const char* CAMERA_CONNECTED = "cameraConnected";
constexpr const char* CAMERA_NAME = "cameraName";
constexpr const char* CERTIFICATE = "certificate";
constexpr const char* CSR_REQUEST = "csrRequest";
constexpr const char* HAS_DETAILED_INFORMATION = "hasDetailedInformation";
constexpr const char* MICROPHONE_CONNECTED = "microphoneConnected";
constexpr const char* MICROPHONE_NAME = "microphoneName";
constexpr const char* REASON = "reason";
constexpr const char* ROOM_DOCK_CAMERA_IN_USE = "roomDockCameraInUse";
constexpr const char* ROOM_DOCK_IN_USE = "roomDockInUse";
constexpr const char* ROOM_DOCK_MICROPHONE_IN_USE = "roomDockMicrophoneInUse";
constexpr const char* ROOM_DOCK_MICROPHONE_MUTED = "roomDockMicrophoneMuted";
constexpr const char* ROOM_DOCK_SPEAKER_IN_USE = "roomDockSpeakerInUse";
constexpr const char* ROOM_DOCK_SPEAKER_MUTED = "roomDockSpeakerMuted";
constexpr const char* ROOT_CA_CERTIFICATE = "rootCaCertificate";
constexpr const char* SPEAKER_CONNECTED = "speakerConnected";
constexpr const char* SPEAKER_NAME = "speakerName";

} // namespace roomdocknames
} // namespace unifiedprotocol
