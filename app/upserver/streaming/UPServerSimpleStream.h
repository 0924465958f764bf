#pragma once

#include "upserver/streaming/UPServerStreams.h"

#include <QByteArray>
#include <QSize>

#include <cstdint>
#include <memory>
#include <vector>

class UPScreenGrabberThread;
class UPThumbnailGrabberThread;
struct UPScreenGrabberParameters;

namespace upserver {

class StreamsSession;

// Streams type 1: the "Content" stream over the element pipeline in a screen grabber thread, plus
// sender thumbnails from a thumbnail grabber thread while a moderator asks for them. The only
// strategy that serves moderation. No second content. Lives in the session's thread; the grabbers
// are driven by queued calls and report back by queued signals.
class UPServerSimpleStream : public UPServerStreams {
    Q_OBJECT
public:
    UPServerSimpleStream(StreamsSession* server, UPScreenGrabberParameters* parameters);
    ~UPServerSimpleStream() override;

    void setCompositorProtocolHandler(std::shared_ptr<StreamCompositor> handler,
                                      const unifiedprotocol::Version& compositorVersion) override;
    void setModerationProtocolHandler(std::shared_ptr<StreamModeration> handler) override;
    void startPipeline(const QString& sessionID) override;
    void pausePipeline() override;
    void resumePipeline() override;
    void updateCompositorProtocolHandler() override;
    void updateScreenGrabberParameters() override;
    void backupComposition() override;
    void addToDisplay(bool only) override;
    void removeFromDisplay() override;
    void setContentSource(const QString& sourceInfo) override;
    void onIsOnDisplay(upserver::StreamType type) override;
    void onIsNotOnDisplay(upserver::StreamType type, unifiedprotocol::ErrorCodes error) override;
    SecondContentControl* getSecondContentControl() override;
    bool isThumbnailRunning() override { return !mvThumbnailStopped; }
    void startModeration() override;
    void stopModeration() override;
    void registerSourcesForThumbnails(const unifiedprotocol::RegisterSourcesForThumbnailsParams& params) override;
    void unRegisterSourcesForThumbnails(const unifiedprotocol::UnregisterSourcesForThumbnailsParams& params) override;
    void addSourceToDisplay(const unifiedprotocol::AddSourceToDisplayParams& params) override;
    void removeSourceFromDisplay(const unifiedprotocol::RemoveSourceFromDisplayParams& params) override;

    UPScreenGrabberThread* screenGrabberThread() const { return mvScreenGrabberThread.get(); }
    UPThumbnailGrabberThread* thumbnailGrabberThread() const { return mvThumbnailGrabberThread.get(); }

public slots:
    void onStartThumbnails(uint width, uint height, uint timeInterval, uint mimeType);
    void onStopThumbnails();
    void onIsModeratorExist(bool exists);
    void onSourceNotificationsEvent(std::vector<unifiedprotocol::SourcesNotificationParams> params);
    void onDisplayNotificationEvent(unifiedprotocol::DisplayNotificationsParams params);
    void sendThumbnail(QByteArray image, QSize size, int thumbnailType);

private:
    std::shared_ptr<StreamCompositor> mvCompositorHandler;
    StreamsSession* mvServer;                 // not owned
    UPScreenGrabberParameters* mvParameters;  // the session's record: read only here
    std::unique_ptr<UPScreenGrabberThread> mvScreenGrabberThread;
    std::unique_ptr<UPThumbnailGrabberThread> mvThumbnailGrabberThread;
    std::vector<uint8_t> mvThumbnailBytes;
    bool mvThumbnailStopped = true;
    std::unique_ptr<SecondContentControl> mvSecondContentControl;
    std::shared_ptr<StreamModeration> mvModerationHandler;
};

} // namespace upserver
