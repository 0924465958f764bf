#include "upserver/streaming/StreamResolution.h"

#include "eds/EDSImageHelpers.h"

#include <QSizeF>

#include <algorithm>
#include <cmath>

namespace upserver {

namespace {
// The largest size of the source's aspect ratio inside the bound, in single precision throughout
// (a double division would turn 1920 / (16/9 as float) into 1079.99999 and so 1079 rows).
QSizeF fitKeepingAspectRatio(float sourceWidth, float sourceHeight, float boundWidth, float boundHeight)
{
    const float aspect = sourceWidth / sourceHeight;
    if (boundWidth / boundHeight > aspect)
        return QSizeF(double(aspect * boundHeight), double(boundHeight));
    const float height = boundWidth / aspect;
    return QSizeF(double(int(boundWidth)), double(int(height)));
}
} // namespace

UPStreamDescription computePreferredStreamDescription(const StreamResolutionInput& in)
{
    const int localWidth = in.capturedScreenRect.width();
    const int localHeight = in.capturedScreenRect.height();
    double width = localWidth;
    double height = localHeight;
    bool undetermined = false;

    if (in.senderSideScalingEnabled) {
        if (in.maximumResolution.width() >= 0 && in.maximumResolution.height() >= 0) {
            int boundWidth = in.maximumResolution.width();
            int boundHeight = in.maximumResolution.height();
            if (!in.useNewMacCapturingEngine) {
                boundWidth = std::min(boundWidth, localWidth);
                boundHeight = std::min(boundHeight, localHeight);
            }
            const QSizeF fitted = fitKeepingAspectRatio(float(localWidth), float(localHeight), float(boundWidth),
                                                        float(boundHeight));
            width = fitted.width();
            height = fitted.height();
        }
    } else if (localWidth > in.maximumResolution.width() || localHeight > in.maximumResolution.height()) {
        // Rounding (-1, -1) up to 16 would give 0 x 0 with padding 1 x 1, a size that looks
        // determined; keep the stream undetermined instead.
        undetermined = true;
    }

    int w = int(std::ceil(width));
    int h = int(std::ceil(height));
    if (in.strategyPreferred.width() >= 1 && in.strategyPreferred.height() >= 1) {
        w = in.strategyPreferred.width();
        h = in.strategyPreferred.height();
        undetermined = false;
    }
    if (undetermined || w < 0 || h < 0)
        return UPStreamDescription();

    const uint32_t roundedWidth = roundUpToMultiple(uint32_t(w), 16);
    const uint32_t roundedHeight = roundUpToMultiple(uint32_t(h), 16);
    return UPStreamDescription(int32_t(roundedWidth), int32_t(roundedHeight), int32_t(roundedWidth) - w,
                               int32_t(roundedHeight) - h);
}

} // namespace upserver
