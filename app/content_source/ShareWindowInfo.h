#pragma once

#include "content_source/ContentSourceTypes.h"
#include "content_source/ExtraInfo.h"

#include <cstdint>
#include <memory>
#include <string>

namespace content_source {

// One shareable window: id, rectangle, name and the platform facts (an ExtraInfoWin). Copies clone
// the extra information.
class ShareWindowInfo {
public:
    ShareWindowInfo() = default;
    virtual ~ShareWindowInfo() = default;
    ShareWindowInfo(const ShareWindowInfo& other);
    ShareWindowInfo& operator=(const ShareWindowInfo& other);

    int64_t windowId = 0;
    Rect rect;
    std::string name; // the title, or the lower-case process file name when the title is empty
    std::unique_ptr<ExtraInfo> extraInfo;
};

} // namespace content_source
