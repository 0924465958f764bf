#pragma once

#include "upserver/streaming/UPStreamDescription.h"

#include <QRect>
#include <QSize>

namespace upserver {

// The preferred description of the session's video streams for a captured screen: the screen
// scaled into the maximum resolution (keeping its aspect ratio) when sender-side scaling is on,
// rounded up to multiples of 16 with the difference as padding. A strategy's own preference
// (both sides at least 1) replaces the computed size. Without scaling, a screen larger than the
// maximum cannot be sent: the result stays undetermined (-1, -1, 0, 0).
struct StreamResolutionInput {
    QRect capturedScreenRect;
    QSize maximumResolution{1920, 1080};
    bool senderSideScalingEnabled = true;
    bool useNewMacCapturingEngine = false;
    QSize strategyPreferred{-1, -1};
};

UPStreamDescription computePreferredStreamDescription(const StreamResolutionInput& input);

} // namespace upserver
