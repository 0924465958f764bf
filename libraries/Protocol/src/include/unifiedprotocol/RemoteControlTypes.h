#pragma once

#include "unifiedprotocol/Enumerations.h"

#include <cstdint>

namespace unifiedprotocol {

// One touch point of a "remotecontrol.touchNotification"; wire key of touchId is "touchID".
struct TouchNotificationParams {
    uint32_t touchId = 0; // the receiver refuses 0
    uint16_t x = 0;
    uint16_t y = 0;
    TouchType touchState = TT_MOVE;
};

} // namespace unifiedprotocol
