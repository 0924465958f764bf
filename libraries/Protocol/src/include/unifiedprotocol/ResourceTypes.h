#pragma once

// Records of the "resource" module, shared by both halves.

#include "unifiedprotocol/Module.h"
#include "unifiedprotocol/ModuleFrame.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace unifiedprotocol {

struct ResourceDescription {
    std::string resourceID;
    std::string description;
    std::string mimeType;
};

// One resource in transfer on either half.
struct ResourceTransfer : ResourceDescription {
    std::vector<char> data; // the whole resource when buffered
    uint32_t totalSize = 0;
    UserData userData = 0;
    uint32_t remaining = 0;
    uint32_t nrOfSegments = 0;
    uint32_t segment = 0; // sender: segments sent so far; receiver: last received "segment"
    bool buffered = false;
    int64_t lastSegmentMs = 0; // receiver: the platform's clock when its last segment arrived
};

struct BufferingCapability {
    uint32_t maxSizeTotal = 0;
    uint32_t maxSizeSegment = 0;
    std::set<int> supportedMimeTypes;
};

struct ResourceRemovedInfo {
    std::set<std::string> resourcesID;
    std::string reason;
};

struct AddResourceReply : ReplyError {
    std::string resourceID;
};

// The removal reason that cancels transfers.
constexpr const char* RESOURCE_ADDITION_FAILED = "resourceAdditionFailed";
constexpr uint32_t MAX_RESOURCE_SEGMENT_SIZE = 1048576;

} // namespace unifiedprotocol
