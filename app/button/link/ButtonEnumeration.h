#pragma once

#include "button/link/ButtonIds.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <string>

// A Button plugged into this computer: its connection type (0 Gen2, 1 Gen3, 2 Gen4) and the
// system's device path, which opens exactly this Button.
struct USBDeviceMetaData {
    int connectionType = 0;
    QString devicePath;
};
Q_DECLARE_METATYPE(USBDeviceMetaData)

// The Buttons present as HID interfaces, in the order the platform lists them; empty when none is
// present or the enumeration cannot start. An interface is a Button when its vendor id is the
// Button's and its product id one of the Gen2, Gen3 or Gen4 ids (`ids`, by default the settings).
QList<USBDeviceMetaData> findConnectedButtons();
QList<USBDeviceMetaData> findConnectedButtons(const ButtonIds& ids);
// "GEN2", "GEN3", "GEN4"; any other value "unknown connection type".
std::string buttonConnectionTypeName(int connectionType);
