#pragma once

#include "content_source/ContentSourceTypes.h"

#include <cstdint>
#include <limits>

namespace content_source {

// Value of getTimestamp for a frame whose time stamp was never written.
constexpr int64_t kTimestampNeverWritten = std::numeric_limits<int64_t>::min();

// One captured picture plus what describes it. Rows are packed (width x bytes per pixel), top row first.
class Frame {
public:
    virtual ~Frame() = default;
    virtual int64_t getSourceId() const = 0;
    virtual int32_t getSourceType() const = 0;
    // Where the captured content lies on the virtual desktop.
    virtual Rect getFrameRect() const = 0;
    // Where the picture lies inside the pixel buffer; the rest is black border.
    virtual Rect getContentRect() const = 0;
    virtual Size getSize() const = 0;
    virtual int32_t getRotation() const = 0;
    virtual ColorFormat getColorFormat() const = 0;
    // Nanoseconds of the monotonic clock at capture; kTimestampNeverWritten when not set.
    virtual int64_t getTimestamp() const = 0;
    virtual int32_t getDataSize() const = 0;
    virtual const uint8_t* getData() const = 0;
    // True when the pointer is already drawn into the picture or reported hidden.
    virtual bool getCursorFlag() const = 0;
};

} // namespace content_source
