/*
 * Reports no connected Buttons and names connection types 0 to 2, with a fallback text for other
 * numbers.
 */
#include "rest/ButtonDevices.h"

QList<USBDeviceMetaData> findConnectedButtons() { return {}; }

std::string buttonConnectionTypeName(int connectionType)
{
    switch (connectionType) {
    case 0:
        return "GEN2";
    case 1:
        return "GEN3";
    case 2:
        return "GEN4";
    default:
        return "unknown connection type";
    }
}
