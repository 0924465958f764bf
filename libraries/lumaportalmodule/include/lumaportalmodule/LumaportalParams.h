#pragma once

// Records of the "lumaportal" extension. Texts are the JSON strings as received (UTF-8), unconverted.

#include <cstdint>
#include <string>

// The Base Unit's "lumaportal.baseUnitNotification"; which members are read depends on the agreed version.
struct BaseUnitNotificationParams {
    std::string baseUnitVersion;
    std::string clientGen2Version;
    std::string clientGen3Version; // reported upward as the client version
    std::string buttonFirmwareVersion;
    std::string roomName;
    std::string baseUnitSerialNumber;
    std::string accessPointIPAddress;
    std::string wiredIPAddress;
    std::string clientModeIPAddress;
    bool sonicHandoffSupported = false;
    std::string hardwareVersion;
    bool audioAvailable = true; // read from 1.6 on; stays true below
};

// The identity of the Button carrying the session, sent in "lumaportal.clientNotification".
struct ClientNotificationParams {
    std::string buttonSerialNumber;
    std::string buttonMACAddress;
    std::string buttonFirmwareVersion;
    std::string buttonModel;
};

struct ErrorReplyParams {
    bool isError = false;
    int32_t code = 0;
    std::string message;
};
