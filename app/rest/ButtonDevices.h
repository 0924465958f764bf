#pragma once

#include <QList>
#include <QString>

#include <string>

// A Button plugged into this computer: its connection type (0 Gen2, 1 Gen3, 2 Gen4) and the
// system's device path.
struct USBDeviceMetaData {
    int connectionType = 0;
    QString devicePath;
};

// USB identifiers of the Button (vendor) and of its Gen4 variant (connection type 2).
constexpr int kButtonVendorId = 0x2F4E;
constexpr int kButtonGen4ProductId = 0x0104;

// The Buttons present, in enumeration order. Empty until the Button link lands.
QList<USBDeviceMetaData> findConnectedButtons();
// "GEN2", "GEN3", "GEN4"; any other value "unknown connection type".
std::string buttonConnectionTypeName(int connectionType);
