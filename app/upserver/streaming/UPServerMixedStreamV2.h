#pragma once

#include "upserver/nodes/NodeFactories.h"
#include "upserver/streaming/UPServerStreams.h"

#include <QSize>

#include <cstdint>
#include <memory>

struct UPScreenGrabberParameters;

namespace upserver {

class StreamsSession;
class VideoMixedStream;

// Streams type 3: the "Content" stream on the node pipeline, one mixed stream of the shared content
// and an optional second content. Towards the session the first content is stream type 0, the
// second type 1; the Base Unit stream is added by the first of them and removed by the last. Picks
// its preferred resolution and takes over an ultrawide room display. Session thread only.
class UPServerMixedStreamV2 : public UPServerStreams {
    Q_OBJECT
public:
    UPServerMixedStreamV2(StreamsSession* server, UPScreenGrabberParameters* parameters, NodeFactories factories = {});
    ~UPServerMixedStreamV2() override;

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
    SecondContentControl* getSecondContentControl() override;
    bool isThumbnailRunning() override { return false; }
    void startModeration() override {}
    void stopModeration() override {}
    void registerSourcesForThumbnails(const unifiedprotocol::RegisterSourcesForThumbnailsParams&) override {}
    void unRegisterSourcesForThumbnails(const unifiedprotocol::UnregisterSourcesForThumbnailsParams&) override {}
    void addSourceToDisplay(const unifiedprotocol::AddSourceToDisplayParams&) override {}
    void removeSourceFromDisplay(const unifiedprotocol::RemoveSourceFromDisplayParams&) override {}

    // Both contents shown: the first receiver display; else the shown content's native size; else
    // (-1, -1).
    QSize getPreferredResolution();
    // A source's native size changed (the listener's thread): rechecked only while it is shown alone.
    void onSourceResolutionChanged(bool second);

    VideoMixedStream* stream() const { return mvStream.get(); }
    int displayUsers() const { return mvDisplayUsers; }

private:
    class SecondContentControlImpl;
    class PrimaryListener;
    class SecondListener;
    void updatePipelineState();
    void registerDisplayUser(bool only);
    void unregisterDisplayUser();
    void checkPreferredResolution();

    std::shared_ptr<StreamCompositor> mvCompositorHandler;
    StreamsSession* mvServer;                // not owned
    UPScreenGrabberParameters* mvParameters; // the session's record: written here (ultrawide)
    std::unique_ptr<VideoMixedStream> mvStream;
    bool mvSecondContentCapturing = false;
    bool mvSecondOnDisplay = false;
    int mvDisplayUsers = 0;
    bool mvPrimaryOnDisplay = false;
    int mvContentType = 0;
    int64_t mvContentSourceId = 0;
    bool mvPaused = false;
    QSize mvPreferredResolution{0, 0};
    std::unique_ptr<SecondContentControlImpl> mvSecondContentControl;
    std::shared_ptr<PrimaryListener> mvPrimaryListener;
    std::shared_ptr<SecondListener> mvSecondListener;
};

} // namespace upserver
