#pragma once

#include "content_source/ContentSourceTypes.h"

#include <cstdint>

namespace upserver {

// What a source node reports to its stream's owner. Frame and pointer calls come from the pipeline
// worker, source events from the capture engine's thread.
class VideoSourceNodeListener {
public:
    virtual ~VideoSourceNodeListener() = default;
    // A new frame without the pointer drawn in: the capture frame's two rectangles and the source type.
    virtual void onFrameUpdated(const content_source::Rect& coordinate, const content_source::Rect& content,
                                int coordinateMode) = 0;
    // Whether the picture holds the pointer; only when the answer changes.
    virtual void onDataContainsCursor(bool contains) = 0;
    virtual void onSourceLost(int sourceType, int64_t sourceId) = 0;
    virtual void onSourceMinimized(int sourceType, int64_t sourceId) = 0;
    virtual void onNativeResolutionChanged(int width, int height, int sourceType, int64_t sourceId) = 0;
    // A window chosen as the source could not be opened; the source before it goes on.
    virtual void onSourceNotCapturable(int /*sourceType*/, int64_t /*sourceId*/) {}
};

} // namespace upserver
