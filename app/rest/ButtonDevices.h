#pragma once

#include "button/link/ButtonIds.h"

#include <QList>
#include <QString>

#include <string>

// A Button plugged into this computer: its connection type (0 Gen2, 1 Gen3, 2 Gen4) and the
// system's device path.
struct USBDeviceMetaData {
    int connectionType = 0;
    QString devicePath;
};

// The Buttons present, in enumeration order. Empty until the Button link lands.
QList<USBDeviceMetaData> findConnectedButtons();
// "GEN2", "GEN3", "GEN4"; any other value "unknown connection type".
std::string buttonConnectionTypeName(int connectionType);
