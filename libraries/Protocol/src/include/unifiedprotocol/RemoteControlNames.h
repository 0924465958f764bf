#pragma once

// Method, notification and member names of the "remotecontrol" module, shared by both halves. Texts are
// case-sensitive and go on the wire exactly as written here.

namespace unifiedprotocol {
namespace remotecontrolnames {

constexpr const char* MODULE_NAME = "remotecontrol";

constexpr const char* METHOD_PRESENTATION_NOTIFICATION = "remotecontrol.presentationNotification";
constexpr const char* METHOD_TOUCH_NOTIFICATION = "remotecontrol.touchNotification";

constexpr const char* COMMAND = "command";
constexpr const char* TOUCHES = "touches";
constexpr const char* TOUCH_ID = "touchID";
constexpr const char* TOUCH_STATE = "touchState";
constexpr const char* X = "x";
constexpr const char* Y = "y";

} // namespace remotecontrolnames
} // namespace unifiedprotocol
