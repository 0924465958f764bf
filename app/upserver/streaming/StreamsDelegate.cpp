/*
 * Forwards the session's stream calls to one active strategy object and swaps that object when the
 * number of streams or the second-content settings call for another type. Setters whose values
 * must survive a swap store them before forwarding, and setStreamsType replays the stored values
 * into the new strategy. Calls about the second content go through activeControl, which asks the
 * active strategy each time, so no control pointer is kept across a swap. The null strategy stands
 * in between two real ones, which lets the forwards do without null checks.
 */
#include "upserver/streaming/StreamsDelegate.h"

#include "upserver/streaming/NullStreams.h"
#include "upserver/streaming/UPServerMixedStream.h"
#include "upserver/streaming/UPServerMixedStreamV2.h"
#include "upserver/streaming/UPServerMultiStream.h"
#include "upserver/streaming/UPServerSimpleStream.h"

#include <lol/lol.h>

namespace upserver {

// An empty std::function throws when called, so a missing factory is replaced by createStrategy
// here. The delegate begins with the null strategy and type 0, so calls arriving before the first
// setNumberOfStreams already have a receiver.
StreamsDelegate::StreamsDelegate(StreamsSession* server, UPScreenGrabberParameters* parameters, StrategyFactory factory)
    : mvFactory(factory ? std::move(factory) : StrategyFactory(&StreamsDelegate::createStrategy)),
      mvServer(server),
      mvParameters(parameters),
      mvActiveStreams(std::make_unique<NullStreams>())
{
}

StreamsDelegate::~StreamsDelegate()
{
    // Ends the strategy while the delegate's other members still exist; left to member
    // destruction, the layouts and the crop, declared after mvActiveStreams, would go first.
    mvActiveStreams.reset();
}

std::unique_ptr<UPServerStreams> StreamsDelegate::createStrategy(int type, StreamsSession* server,
                                                                 UPScreenGrabberParameters* parameters)
{
    switch (type) {
    case 1:
        LOL_DEBUG << "[upserver::StreamsDelegate::setStreamsType] Switching to Simple Stream";
        return std::make_unique<UPServerSimpleStream>(server, parameters);
    case 2:
        LOL_DEBUG << "[upserver::StreamsDelegate::setStreamsType] Switching to Mixed Stream";
        return std::make_unique<UPServerMixedStream>(server, parameters);
    case 3:
        LOL_DEBUG << "[upserver::StreamsDelegate::setStreamsType] Switching to Mixed Stream V2";
        return std::make_unique<UPServerMixedStreamV2>(server, parameters);
    case 4:
        LOL_DEBUG << "[upserver::StreamsDelegate::setStreamsType] Switching to Multi Stream";
        return std::make_unique<UPServerMultiStream>(server, parameters);
    // Type 0 and unknown numbers end here, so this factory returns an object for every int.
    default:
        return std::make_unique<NullStreams>();
    }
}

SecondContentControl* StreamsDelegate::activeControl() const
{
    return mvActiveStreams->getSecondContentControl();
}

// Asking for the type already active returns at once, so callers can request a type repeatedly
// without restarting a running pipeline.
void StreamsDelegate::setStreamsType(int type)
{
    if (type == mvStreamsType)
        return;
    // The old strategy (threads, pipelines) ends before the new one exists.
    std::unique_ptr<UPServerStreams> placeholder = std::make_unique<NullStreams>();
    std::swap(placeholder, mvActiveStreams);
    placeholder.reset();

    // While the factory runs, mvActiveStreams is the null strategy, so a call that reaches the
    // delegate during construction does not meet a null pointer.
    std::unique_ptr<UPServerStreams> created = mvFactory(type, mvServer, mvParameters);
    if (!created)
        return; // the placeholder stays, the type keeps its old value
    connect(created.get(), &UPServerStreams::onDataContainsCursor, this, &UPServerStreams::onDataContainsCursor);
    std::swap(created, mvActiveStreams); // `created` now holds the placeholder, destroyed at return
    mvStreamsType = type;

    // The optional is empty until the session has set the flag, so a new strategy keeps its own
    // default unless it was told true or false.
    if (mvSecondContentCapturing)
        activeControl()->setSecondContentCapturing(*mvSecondContentCapturing);
    // Both handlers are replayed before startPipeline, so the new pipeline starts with them in
    // place.
    if (mvCompositorHandler) {
        mvActiveStreams->setCompositorProtocolHandler(mvCompositorHandler, mvCompositorVersion);
        mvActiveStreams->updateCompositorProtocolHandler();
    }
    if (mvModerationHandler)
        mvActiveStreams->setModerationProtocolHandler(mvModerationHandler);
    mvActiveStreams->startPipeline(mvSessionID);
    mvActiveStreams->updateScreenGrabberParameters();
    // One layout with a positive width and height is enough to replay the pair; two without any
    // area count as not set.
    if ((mvFirstLayout.width > 0 && mvFirstLayout.height > 0) || (mvSecondLayout.width > 0 && mvSecondLayout.height > 0))
        activeControl()->setLayout(mvFirstLayout, mvSecondLayout);
    if (mvSecondContentCrop.isValid())
        activeControl()->setSecondContentCrop(mvSecondContentCrop);
    // Emitted last, so a receiver that reads streamsType() or calls into the delegate finds the
    // new strategy started and filled.
    emit sgStreamsTypeChanged(type);
}

// The stored count starts at 0, so a first count of 1 already picks a type. With count 2 and
// capturing on the type is 4; with capturing off it is 3 if V2 is in use and 1 otherwise, and a
// later setSecondContentCapturing(true) moves that type 1 on to 4.
void StreamsDelegate::setNumberOfStreams(int count)
{
    if (count == mvNumberOfStreams)
        return;
    mvNumberOfStreams = count;
    if (mvSecondContentCapturing.value_or(false) && count == 2)
        setStreamsType(4);
    else if (mvUsingMixedStreamV2)
        setStreamsType(3);
    else
        setStreamsType(1);
}

QSize StreamsDelegate::getPreferredResolution() const
{
    if (auto* v2 = dynamic_cast<UPServerMixedStreamV2*>(mvActiveStreams.get()))
        return v2->getPreferredResolution();
    return QSize(-1, -1);
}

void StreamsDelegate::setCompositorProtocolHandler(std::shared_ptr<StreamCompositor> handler,
                                                   const unifiedprotocol::Version& compositorVersion)
{
    // Stored before the move below, which leaves the parameter empty; setStreamsType replays this
    // copy.
    mvCompositorHandler = handler;
    mvCompositorVersion = compositorVersion;
    mvActiveStreams->setCompositorProtocolHandler(std::move(handler), compositorVersion);
}

void StreamsDelegate::setModerationProtocolHandler(std::shared_ptr<StreamModeration> handler)
{
    mvModerationHandler = handler;
    mvActiveStreams->setModerationProtocolHandler(std::move(handler));
}

void StreamsDelegate::startPipeline(const QString& sessionID)
{
    // Kept because setStreamsType starts each new strategy with this ID.
    mvSessionID = sessionID;
    mvActiveStreams->startPipeline(sessionID);
}

void StreamsDelegate::pausePipeline() { mvActiveStreams->pausePipeline(); }
void StreamsDelegate::resumePipeline() { mvActiveStreams->resumePipeline(); }
void StreamsDelegate::updateCompositorProtocolHandler() { mvActiveStreams->updateCompositorProtocolHandler(); }
void StreamsDelegate::updateScreenGrabberParameters() { mvActiveStreams->updateScreenGrabberParameters(); }
void StreamsDelegate::backupComposition() { mvActiveStreams->backupComposition(); }
void StreamsDelegate::addToDisplay(bool only) { mvActiveStreams->addToDisplay(only); }
void StreamsDelegate::removeFromDisplay() { mvActiveStreams->removeFromDisplay(); }
void StreamsDelegate::setContentSource(const QString& sourceInfo) { mvActiveStreams->setContentSource(sourceInfo); }
void StreamsDelegate::onIsOnDisplay(upserver::StreamType type) { mvActiveStreams->onIsOnDisplay(type); }
void StreamsDelegate::onIsNotOnDisplay(upserver::StreamType type, unifiedprotocol::ErrorCodes error)
{
    mvActiveStreams->onIsNotOnDisplay(type, error);
}
bool StreamsDelegate::isThumbnailRunning() { return mvActiveStreams->isThumbnailRunning(); }
void StreamsDelegate::startModeration() { mvActiveStreams->startModeration(); }
void StreamsDelegate::stopModeration() { mvActiveStreams->stopModeration(); }
void StreamsDelegate::registerSourcesForThumbnails(const unifiedprotocol::RegisterSourcesForThumbnailsParams& p)
{
    mvActiveStreams->registerSourcesForThumbnails(p);
}
void StreamsDelegate::unRegisterSourcesForThumbnails(const unifiedprotocol::UnregisterSourcesForThumbnailsParams& p)
{
    mvActiveStreams->unRegisterSourcesForThumbnails(p);
}
void StreamsDelegate::addSourceToDisplay(const unifiedprotocol::AddSourceToDisplayParams& p)
{
    mvActiveStreams->addSourceToDisplay(p);
}
void StreamsDelegate::removeSourceFromDisplay(const unifiedprotocol::RemoveSourceFromDisplayParams& p)
{
    mvActiveStreams->removeSourceFromDisplay(p);
}

// Enabling switches at once if there is exactly one stream. Disabling, or enabling with another
// count, just changes the flag, which the next choice of a type reads.
void StreamsDelegate::setUsingMixedStreamV2(bool enabled)
{
    mvUsingMixedStreamV2 = enabled;
    if (enabled && mvNumberOfStreams == 1)
        setStreamsType(3);
}

void StreamsDelegate::setSecondContentCapturing(bool enabled)
{
    // Stored before the switch, because setStreamsType replays it into the new strategy; that is
    // why the switching branch does not forward the flag itself.
    mvSecondContentCapturing = enabled;
    if (enabled && mvStreamsType == 1)
        setStreamsType(mvNumberOfStreams == 2 ? 4 : (mvUsingMixedStreamV2 ? 3 : 2));
    else
        activeControl()->setSecondContentCapturing(enabled);
}

void StreamsDelegate::addSecondContentToDisplay(const QString& sourceInfo)
{
    // With one stream the second content needs a mixed strategy; if it is already active this does
    // nothing. The control is fetched after the switch, as the old strategy's control is gone by
    // then.
    if (mvNumberOfStreams == 1)
        setStreamsType(mvUsingMixedStreamV2 ? 3 : 2);
    activeControl()->addSecondContentToDisplay(sourceInfo);
}

void StreamsDelegate::removeSecondContentFromDisplay() { activeControl()->removeSecondContentFromDisplay(); }
bool StreamsDelegate::isLayoutAvailable() { return activeControl()->isLayoutAvailable(); }

void StreamsDelegate::setLayout(const ContentLayout& firstLayout, const ContentLayout& secondLayout)
{
    mvFirstLayout = firstLayout;
    mvSecondLayout = secondLayout;
    activeControl()->setLayout(firstLayout, secondLayout);
}

void StreamsDelegate::setSecondContentCrop(const QRect& cropRect)
{
    mvSecondContentCrop = cropRect;
    activeControl()->setSecondContentCrop(cropRect);
}

} // namespace upserver
