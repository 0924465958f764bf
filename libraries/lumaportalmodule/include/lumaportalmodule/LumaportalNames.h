#pragma once

// Method and member names of the "lumaportal" extension; sent and read exactly so.

namespace lumaportalnames {

constexpr const char* MODULE_NAME = "lumaportal";
constexpr const char* METHOD_BASE_UNIT_NOTIFICATION = "lumaportal.baseUnitNotification";
constexpr const char* METHOD_CLIENT_NOTIFICATION = "lumaportal.clientNotification";

// "lumaportal.baseUnitNotification"
constexpr const char* BASE_UNIT_VERSION = "baseUnitVersion";
constexpr const char* CLIENT_VERSION = "clientVersion"; // agreed version 1.0 only
constexpr const char* CLIENT_GEN2_VERSION = "clientGEN2Version";
constexpr const char* CLIENT_GEN3_VERSION = "clientGEN3Version";
constexpr const char* BUTTON_FIRMWARE_VERSION = "buttonFirmwareVersion";
constexpr const char* ROOM_NAME = "roomName";
constexpr const char* BASE_UNIT_SERIAL_NUMBER = "baseunitSerialNumber"; // lower-case u on the wire
constexpr const char* ACCESS_POINT_IP_ADDRESS = "accessPointIPAddress";
constexpr const char* WIRED_IP_ADDRESS = "wiredIPAddress";
constexpr const char* CLIENT_MODE_IP_ADDRESS = "clientModeIPAddress";
constexpr const char* SONIC_HANDOFF_SUPPORTED = "sonicHandoffSupported";
constexpr const char* HARDWARE_VERSION = "hardwareVersion";
constexpr const char* AUDIO_AVAILABLE = "audioAvailable";

// "lumaportal.clientNotification"
constexpr const char* BUTTON_SERIAL_NUMBER = "buttonSerialNumber";
constexpr const char* BUTTON_MAC_ADDRESS = "buttonMACAddress";
constexpr const char* BUTTON_MODEL = "buttonModel";

} // namespace lumaportalnames
