#pragma once

#include "connection/StreamTypes.h"

#include <QObject>
#include <QString>

#include <unifiedprotocol/ErrorCodes.h>
#include <unifiedprotocol/ModerationTypes.h>
#include <unifiedprotocol/Version.h>

#include <memory>

namespace upserver {

class SecondContentControl;
class StreamCompositor;
class StreamModeration;

// A session's stream strategy: builds the grabbers or pipelines, puts the shared source on the
// Base Unit's display, starts, pauses and resumes the streams, serves moderation and thumbnails.
// Everything runs in the session's thread; onDataContainsCursor may come from another thread.
class UPServerStreams : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~UPServerStreams() override = default;

    virtual void setCompositorProtocolHandler(std::shared_ptr<StreamCompositor> handler,
                                              const unifiedprotocol::Version& compositorVersion) = 0;
    virtual void setModerationProtocolHandler(std::shared_ptr<StreamModeration> handler) = 0;
    virtual void startPipeline(const QString& sessionID) = 0;
    virtual void pausePipeline() = 0;
    virtual void resumePipeline() = 0;
    virtual void updateCompositorProtocolHandler() = 0;
    virtual void updateScreenGrabberParameters() = 0;
    virtual void backupComposition() = 0;
    virtual void addToDisplay(bool only) = 0;
    virtual void removeFromDisplay() = 0;
    virtual void setContentSource(const QString& sourceInfo) = 0;
    virtual void onIsOnDisplay(upserver::StreamType type) = 0;
    virtual void onIsNotOnDisplay(upserver::StreamType type, unifiedprotocol::ErrorCodes error) = 0;
    virtual SecondContentControl* getSecondContentControl() = 0;
    virtual bool isThumbnailRunning() = 0;
    virtual void startModeration() = 0;
    virtual void stopModeration() = 0;
    virtual void registerSourcesForThumbnails(const unifiedprotocol::RegisterSourcesForThumbnailsParams& params) = 0;
    virtual void unRegisterSourcesForThumbnails(const unifiedprotocol::UnregisterSourcesForThumbnailsParams& params) = 0;
    virtual void addSourceToDisplay(const unifiedprotocol::AddSourceToDisplayParams& params) = 0;
    virtual void removeSourceFromDisplay(const unifiedprotocol::RemoveSourceFromDisplayParams& params) = 0;

signals:
    void onDataContainsCursor(bool value);
};

} // namespace upserver
