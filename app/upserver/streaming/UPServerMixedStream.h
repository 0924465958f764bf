#pragma once

#include "upserver/streaming/UPServerStreams.h"

#include <cstdint>
#include <memory>

class UPScreenGrabberThread;
struct UPScreenGrabberParameters;

namespace upserver {

class StreamsSession;

// Streams type 2: one "Content" stream on the element pipeline whose capturing element mixes the
// shared content with a second content (a meeting window) by two layouts. Towards the session the
// first content is stream type 0, the second type 1; the Base Unit sees one stream, added when the
// first of the two contents wants it and removed when the last one leaves. Adapts the session's
// record to an ultrawide receiver display. No moderation, no thumbnails. Session thread only.
class UPServerMixedStream : public UPServerStreams {
    Q_OBJECT
public:
    UPServerMixedStream(StreamsSession* server, UPScreenGrabberParameters* parameters);
    ~UPServerMixedStream() override;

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
    bool isThumbnailRunning() override { return false; }
    void startModeration() override {}
    void stopModeration() override {}
    void registerSourcesForThumbnails(const unifiedprotocol::RegisterSourcesForThumbnailsParams&) override {}
    void unRegisterSourcesForThumbnails(const unifiedprotocol::UnregisterSourcesForThumbnailsParams&) override {}
    void addSourceToDisplay(const unifiedprotocol::AddSourceToDisplayParams&) override {}
    void removeSourceFromDisplay(const unifiedprotocol::RemoveSourceFromDisplayParams&) override {}

    UPScreenGrabberThread* screenGrabberThread() const { return mvScreenGrabberThread.get(); }
    int displayUseCount() const { return mvDisplayUseCount; }

private:
    class SecondContentControlImpl;
    void addToBaseUnitDisplay(bool only);
    void removeFromBaseUnitDisplay();

    std::shared_ptr<StreamCompositor> mvCompositorHandler;
    StreamsSession* mvServer;                // not owned
    UPScreenGrabberParameters* mvParameters; // the session's record: written here (ultrawide)
    std::unique_ptr<UPScreenGrabberThread> mvScreenGrabberThread;
    bool mvContentMixerEnabled = false;
    bool mvSecondContentOnDisplay = false;
    int mvDisplayUseCount = 0;
    bool mvFirstContentOnDisplay = false;
    int mvContentSourceType = 0;
    int64_t mvContentSourceId = 0;
    std::unique_ptr<SecondContentControlImpl> mvSecondContentControl;
};

} // namespace upserver
