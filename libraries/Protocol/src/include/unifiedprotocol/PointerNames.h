#pragma once

// Method, notification and member names of the "pointer" module, shared by both halves. Texts are
// case-sensitive and go on the wire exactly as written here.

namespace unifiedprotocol {
namespace pointernames {

constexpr const char* MODULE_NAME = "pointer";

constexpr const char* METHOD_START_POINTER = "pointer.startPointer";
constexpr const char* METHOD_STOP_POINTER = "pointer.stopPointer";
constexpr const char* METHOD_POINTER_NOTIFICATION = "pointer.pointerNotification";
constexpr const char* METHOD_POINTER_REMOVED_NOTIFICATION = "pointer.pointerRemovedNotification";

// Note the lower-case s in "sharedsourcesID"; the compositor's key is "sharedSourcesID".
constexpr const char* CONTAINS_CURSOR_DESCRIPTION = "containsCursorDescription";
constexpr const char* HANDLE = "handle";
constexpr const char* HOT_SPOT_X = "hotSpotX";
constexpr const char* HOT_SPOT_Y = "hotSpotY";
constexpr const char* POINTER_ID = "pointerID";
constexpr const char* REASON = "reason";
constexpr const char* SHAREDSOURCES_ID = "sharedsourcesID";
constexpr const char* SHOW_SHADOW = "showShadow";
constexpr const char* SIZE_AND_COMPONENT = "sizeANDComponent";
constexpr const char* SIZE_COLOR_COMPONENT = "sizeColorComponent";
constexpr const char* SIZE_XOR_COMPONENT = "sizeXORComponent";
constexpr const char* TARGET_ID = "targetID";
constexpr const char* TARGET_TYPE = "targetType";
constexpr const char* VISIBLE = "visible";
constexpr const char* X = "x";
constexpr const char* Y = "y";

} // namespace pointernames
} // namespace unifiedprotocol
