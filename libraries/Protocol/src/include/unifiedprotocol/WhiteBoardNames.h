#pragma once

// Method, notification and member names of the "whiteboard" module, shared by both halves. Texts are
// case-sensitive and go on the wire exactly as written here.

namespace unifiedprotocol {
namespace whiteboardnames {

constexpr const char* MODULE_NAME = "whiteboard";

constexpr const char* METHOD_START_SENDING_FILE = "whiteboard.startSendingFile";
constexpr const char* METHOD_FILE_AVAILABLE_NOTIFICATION = "whiteboard.fileAvailableNotification";
constexpr const char* METHOD_FILE_REMOVED_NOTIFICATION = "whiteboard.fileRemovedNotification";

constexpr const char* FILE_DESCRIPTION = "fileDescription";
constexpr const char* FILE_ID = "fileID";
constexpr const char* FILE_TITLE = "fileTitle";
constexpr const char* REASON = "reason";
constexpr const char* RESOURCE_ID = "resourceID";

} // namespace whiteboardnames
} // namespace unifiedprotocol
