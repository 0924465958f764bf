#pragma once

#include "upserver/streaming/ContentLayout.h"
#include "upserver/streaming/SecondContentControl.h"
#include "upserver/streaming/UPServerStreams.h"

#include <QRect>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>

struct UPScreenGrabberParameters;

namespace upserver {

class StreamsSession;

// The session's one strategy holder: owns the active strategy, forwards every call to it, and
// replaces it when the Base Unit's number of streams or the second-content settings change,
// replaying what the session handed down. Starts with the null strategy. Session thread only.
class StreamsDelegate : public UPServerStreams, public SecondContentControl {
    Q_OBJECT
public:
    // Builds the strategy of a streams type (1 simple, 2 mixed, 3 mixed V2, 4 multi-stream, other
    // values null). Tests
    // replace it; the default builds the real strategies.
    using StrategyFactory =
        std::function<std::unique_ptr<UPServerStreams>(int type, StreamsSession*, UPScreenGrabberParameters*)>;

    StreamsDelegate(StreamsSession* server, UPScreenGrabberParameters* parameters, StrategyFactory factory = {});
    ~StreamsDelegate() override;

    static std::unique_ptr<UPServerStreams> createStrategy(int type, StreamsSession* server,
                                                           UPScreenGrabberParameters* parameters);

    void setNumberOfStreams(int count);
    // (-1, -1) unless the active strategy has a preference of its own (the mixed stream V2).
    QSize getPreferredResolution() const;
    int streamsType() const { return mvStreamsType; }
    UPServerStreams* activeStreams() const { return mvActiveStreams.get(); }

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
    SecondContentControl* getSecondContentControl() override { return this; }
    bool isThumbnailRunning() override;
    void startModeration() override;
    void stopModeration() override;
    void registerSourcesForThumbnails(const unifiedprotocol::RegisterSourcesForThumbnailsParams& params) override;
    void unRegisterSourcesForThumbnails(const unifiedprotocol::UnregisterSourcesForThumbnailsParams& params) override;
    void addSourceToDisplay(const unifiedprotocol::AddSourceToDisplayParams& params) override;
    void removeSourceFromDisplay(const unifiedprotocol::RemoveSourceFromDisplayParams& params) override;

    void setUsingMixedStreamV2(bool enabled) override;
    void setSecondContentCapturing(bool enabled) override;
    void addSecondContentToDisplay(const QString& sourceInfo) override;
    void removeSecondContentFromDisplay() override;
    bool isLayoutAvailable() override;
    void setLayout(const ContentLayout& firstLayout, const ContentLayout& secondLayout) override;
    void setSecondContentCrop(const QRect& cropRect) override;

signals:
    // A new strategy is active and the remembered state is replayed into it; what is not
    // remembered here (content source, display state) is the session's to repeat.
    void sgStreamsTypeChanged(int type);

private:
    void setStreamsType(int type);
    SecondContentControl* activeControl() const;

    StrategyFactory mvFactory;
    unifiedprotocol::Version mvCompositorVersion;
    std::shared_ptr<StreamCompositor> mvCompositorHandler;
    std::shared_ptr<StreamModeration> mvModerationHandler;
    StreamsSession* mvServer;
    UPScreenGrabberParameters* mvParameters;
    std::optional<bool> mvSecondContentCapturing;
    bool mvUsingMixedStreamV2 = false;
    int mvNumberOfStreams = 0;
    int mvStreamsType = 0;
    QString mvSessionID;
    std::unique_ptr<UPServerStreams> mvActiveStreams; // never null
    ContentLayout mvFirstLayout;
    ContentLayout mvSecondLayout;
    QRect mvSecondContentCrop;
};

} // namespace upserver
