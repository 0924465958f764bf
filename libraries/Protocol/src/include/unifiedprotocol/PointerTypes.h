#pragma once

#include "unifiedprotocol/Enumerations.h"

#include <cstdint>
#include <string>
#include <vector>

namespace unifiedprotocol {

using PointerTarget = PointerTargetType;

struct StartPointerParams {
    PointerTarget targetType = PT_FULL;
    std::string targetID; // the shared source's id for PT_SHARED_SOURCE_ID
};

struct PointerCoordinatesParams {
    std::string pointerID;
    int32_t x = 0;
    int32_t y = 0;
    bool visible = true;
};

// The full pointer record; cursorImage is the colour, AND and XOR components back to back.
struct PointerNotificationParams {
    bool containsCursorDescription = false;
    uint32_t handle = 0;
    bool showShadow = true;
    int32_t hotSpotX = 0;
    int32_t hotSpotY = 0;
    uint32_t sizeColorComponent = 0;
    uint32_t sizeANDComponent = 0;
    uint32_t sizeXORComponent = 0;
    std::vector<char> cursorImage;
    std::string pointerID;
    int32_t x = 0;
    int32_t y = 0;
    bool visible = true;
};

struct PointerRemovedParams {
    std::string pointerID;
    std::string sharedsourcesID;
    std::string reason = "Server removed this pointer operation.";
};

// What each half keeps per pointer: target and the coordinates last sent (sender) or received (receiver).
struct PointerEntry {
    PointerTarget targetType = PT_FULL;
    std::string targetID;
    PointerCoordinatesParams coordinates;
};

} // namespace unifiedprotocol
