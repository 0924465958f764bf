#pragma once

#include "upserver/nodes/VideoSourceNodeListener.h"

#include <QObject>
#include <QString>

namespace upserver {

// Turns a stream's source events into what the session and its strategy take: content-source event
// texts (compact JSON, for the session's onContentSourceEventNotifed) and the pointer-in-picture
// answer (for the strategy's onDataContainsCursor). The calls come from the pipeline worker and the
// capture engines' threads; the signals reach receivers in other threads queued.
class VideoSourceNodeListenerImp : public QObject, public VideoSourceNodeListener {
    Q_OBJECT
public:
    using QObject::QObject;

    void onFrameUpdated(const content_source::Rect& coordinate, const content_source::Rect& content,
                        int coordinateMode) override;
    void onDataContainsCursor(bool contains) override;
    // Only for a desktop (1) or a window (2).
    void onSourceLost(int sourceType, int64_t sourceId) override;
    void onSourceNotCapturable(int sourceType, int64_t sourceId) override;
    void onSourceMinimized(int sourceType, int64_t sourceId) override;
    void onNativeResolutionChanged(int, int, int, int64_t) override {}

signals:
    void sgContentSourceEventNotify(QString event);
    void sgDataContainsCursor(bool contains);

private:
    void sourceEvent(const char* type, int sourceType, int64_t sourceId);
};

} // namespace upserver
