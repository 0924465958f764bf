#pragma once

#include "upserver/streaming/SecondContentControl.h"
#include "upserver/streaming/UPServerStreams.h"

namespace upserver {

// The strategy that does nothing: the delegate's placeholder before the Base Unit's facts arrive,
// and the stand-in for strategies this client does not build. Handlers handed to it are released.
class NullStreams : public UPServerStreams, public SecondContentControl {
    Q_OBJECT
public:
    NullStreams() = default;

    void setCompositorProtocolHandler(std::shared_ptr<StreamCompositor>, const unifiedprotocol::Version&) override {}
    void setModerationProtocolHandler(std::shared_ptr<StreamModeration>) override {}
    void startPipeline(const QString&) override {}
    void pausePipeline() override {}
    void resumePipeline() override {}
    void updateCompositorProtocolHandler() override {}
    void updateScreenGrabberParameters() override {}
    void backupComposition() override {}
    void addToDisplay(bool) override {}
    void removeFromDisplay() override {}
    void setContentSource(const QString&) override {}
    void onIsOnDisplay(upserver::StreamType) override {}
    void onIsNotOnDisplay(upserver::StreamType, unifiedprotocol::ErrorCodes) override {}
    SecondContentControl* getSecondContentControl() override { return this; }
    bool isThumbnailRunning() override { return false; }
    void startModeration() override {}
    void stopModeration() override {}
    void registerSourcesForThumbnails(const unifiedprotocol::RegisterSourcesForThumbnailsParams&) override {}
    void unRegisterSourcesForThumbnails(const unifiedprotocol::UnregisterSourcesForThumbnailsParams&) override {}
    void addSourceToDisplay(const unifiedprotocol::AddSourceToDisplayParams&) override {}
    void removeSourceFromDisplay(const unifiedprotocol::RemoveSourceFromDisplayParams&) override {}

    void setUsingMixedStreamV2(bool) override {}
    void setSecondContentCapturing(bool) override {}
    void addSecondContentToDisplay(const QString&) override {}
    void removeSecondContentFromDisplay() override {}
    bool isLayoutAvailable() override { return false; }
    void setLayout(const ContentLayout&, const ContentLayout&) override {}
    void setSecondContentCrop(const QRect&) override {}
};

} // namespace upserver
