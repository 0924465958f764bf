#pragma once

#include "upserver/nodes/NodeFactories.h"
#include "upserver/streaming/SecondContentControl.h"
#include "upserver/streaming/UPServerStreams.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>

struct UPScreenGrabberParameters;

namespace upserver {

class StreamsSession;
class VideoSourceNodeListenerImp;
class VideoStreamBase;

// Streams type 4, for Base Units that take two streams: the shared content as stream 0 ("Content",
// "/1/1/video") and the second content as stream 1 ("TalkingHeads", "/1/2/video"), one node-pipeline
// video stream each. A stream runs only while the Base Unit shows it and the session's grabbing is
// not paused; the strategy's own pause holds stream 0 only. Its own second-content control.
// Session thread only; the streams have their own threads.
class UPServerMultiStream : public UPServerStreams, public SecondContentControl {
    Q_OBJECT
public:
    UPServerMultiStream(StreamsSession* server, UPScreenGrabberParameters* parameters, NodeFactories factories = {});
    ~UPServerMultiStream() override;

    void setCompositorProtocolHandler(std::shared_ptr<StreamCompositor> handler,
                                      const unifiedprotocol::Version& compositorVersion) override;
    void setModerationProtocolHandler(std::shared_ptr<StreamModeration> handler) override;
    void startPipeline(const QString& sessionID) override;
    void pausePipeline() override;
    void resumePipeline() override;
    void updateCompositorProtocolHandler() override;
    void updateScreenGrabberParameters() override;
    void backupComposition() override {}
    void addToDisplay(bool only) override;
    void removeFromDisplay() override;
    void setContentSource(const QString& sourceInfo) override;
    void onIsOnDisplay(upserver::StreamType type) override;
    void onIsNotOnDisplay(upserver::StreamType type, unifiedprotocol::ErrorCodes error) override;
    SecondContentControl* getSecondContentControl() override { return this; }
    bool isThumbnailRunning() override { return false; }
    void startModeration() override {}
    void stopModeration() override {}
    void registerSourcesForThumbnails(const unifiedprotocol::RegisterSourcesForThumbnailsParams&) override {}
    void unRegisterSourcesForThumbnails(const unifiedprotocol::UnregisterSourcesForThumbnailsParams&) override {}
    void addSourceToDisplay(const unifiedprotocol::AddSourceToDisplayParams&) override {}
    void removeSourceFromDisplay(const unifiedprotocol::RemoveSourceFromDisplayParams&) override {}

    void setUsingMixedStreamV2(bool) override {}
    void setSecondContentCapturing(bool enabled) override;
    void addSecondContentToDisplay(const QString& sourceInfo) override;
    void removeSecondContentFromDisplay() override;
    bool isLayoutAvailable() override { return false; }
    void setLayout(const ContentLayout&, const ContentLayout&) override {}
    void setSecondContentCrop(const QRect& cropRect) override;

    VideoStreamBase* stream(int index) const;

private:
    void updatePipelineState();
    void resumeStreaming(int index);
    bool onDisplay(int index) { return mvOnDisplay[index].load(); }

    std::shared_ptr<StreamCompositor> mvCompositorHandler;
    StreamsSession* mvServer;                // not owned
    UPScreenGrabberParameters* mvParameters; // read only
    bool mvPaused = false;
    bool mvSecondContentCapturing = false;
    std::map<int, std::unique_ptr<VideoStreamBase>> mvStreams;
    std::map<int, std::atomic<bool>> mvOnDisplay;
    int mvContentSourceType = 0;
    int64_t mvContentSourceId = 0;
    std::shared_ptr<VideoSourceNodeListenerImp> mvSourceListener;
};

} // namespace upserver
