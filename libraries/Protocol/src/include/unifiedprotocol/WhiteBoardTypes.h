#pragma once

// Records of the "whiteboard" module, shared by both halves.

#include "unifiedprotocol/ModuleFrame.h"

#include <string>

namespace unifiedprotocol {

struct FileAvailableNotificationParams {
    std::string fileID;
    std::string fileTitle;
    std::string fileDescription;
};

struct FileRemovedNotificationParams {
    std::string fileID;
    std::string reason;
};

struct StartSendingFileReply : ReplyError {
    std::string resourceID; // the file arrives through the resource module under this id
};

} // namespace unifiedprotocol
