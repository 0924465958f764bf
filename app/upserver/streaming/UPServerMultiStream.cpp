/*
 * Runs two independent video streams, one for the shared content and one for a second content, and
 * decides when each may send. Requests to show or hide go to the compositor, and the Base Unit's
 * notices set the flags in mvOnDisplay. Whatever changes a flag or a pause calls
 * updatePipelineState(), which pauses or resumes both streams from the current state.
 * Second-content calls take effect only after setSecondContentCapturing(true).
 */
#include "upserver/streaming/UPServerMultiStream.h"

#include "upserver/nodes/VideoSourceNodeListenerImp.h"
#include "upserver/nodes/VideoStream.h"
#include "upserver/streaming/StreamCompositor.h"
#include "upserver/streaming/StreamStrategySupport.h"
#include "upserver/streaming/StreamsSession.h"
#include "upserver/streaming/UPScreenGrabberParameters.h"

#include <algorithm>

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <sys/syscall.h>
#include <unistd.h>

namespace upserver {

namespace {
// Any index other than 1 is logged as "Content".
const char* streamName(int index) { return index == 1 ? "TalkingHeads" : "Content"; }
// The argument is joined to the text by the compiler, so it must be a string literal. The opening
// bracket is left open, and each use closes it with the "]" it writes next.
#define MULTI_LOG(operation) LOL_INFO << "[upserver::UPServerMultiStream::" operation
} // namespace

UPServerMultiStream::UPServerMultiStream(StreamsSession* server, UPScreenGrabberParameters* parameters,
                                         NodeFactories factories)
    : mvServer(server), mvParameters(parameters)
{
    mvSourceListener = std::make_shared<VideoSourceNodeListenerImp>();
    connect(mvSourceListener.get(), &VideoSourceNodeListenerImp::sgContentSourceEventNotify, server,
            &StreamsSession::onContentSourceEventNotifed);
    connect(mvSourceListener.get(), &VideoSourceNodeListenerImp::sgDataContainsCursor, this,
            &UPServerStreams::onDataContainsCursor);
    MULTI_LOG("UPServerMultiStream") << "] Creating video streams in thread " << long(syscall(SYS_gettid));
    const std::string host = strategy::hostOf(server->getAddress()).toStdString();
    // The factories are passed on without std::move, because the second stream below needs them
    // too.
    mvStreams[0] = std::make_unique<VideoStream>(host, server->getConnectionClient(), server->getTimestampProxy(),
                                                 factories);
    mvStreams[0]->setVideoSourceNodeListener(mvSourceListener);
    // The content stream's data connection tells the session's share whether it carries frames.
    mvStreams[0]->setLinkEventHandler([server](int event) {
        QMetaObject::invokeMethod(server, "onDataLinkEvent", Qt::QueuedConnection, Q_ARG(int, event));
    });
    // This stream gets no source listener and no link handler, so source, cursor and link events
    // come from stream 0 alone.
    mvStreams[1] = std::make_unique<VideoStream>(host, server->getConnectionClient(), server->getTimestampProxy(),
                                                 factories);
}

UPServerMultiStream::~UPServerMultiStream()
{
    mvSourceListener.reset();
    mvOnDisplay.clear();
    mvStreams.clear();
    mvCompositorHandler.reset();
}

// Looks the index up with find(), so an unknown one gives nullptr and does not leave an empty
// entry in the map, which the loops over mvStreams would then dereference. The stream stays owned
// here.
VideoStreamBase* UPServerMultiStream::stream(int index) const
{
    auto it = mvStreams.find(index);
    return it == mvStreams.end() ? nullptr : it->second.get();
}

void UPServerMultiStream::setCompositorProtocolHandler(std::shared_ptr<StreamCompositor> handler,
                                                       const unifiedprotocol::Version&)
{
    mvCompositorHandler = std::move(handler);
}

void UPServerMultiStream::setModerationProtocolHandler(std::shared_ptr<StreamModeration>) {}

// Connects both streams with the same pair of keys, or neither if the keys are not set yet; the
// call must then be repeated. Whether a stream is on display plays no part here, as that only
// decides about pause and resume.
void UPServerMultiStream::startPipeline(const QString& sessionID)
{
    if (!mvParameters->hasKeys()) {
        MULTI_LOG("startPipeline") << "] ID: " << sessionID << " Keys still empty.";
        return;
    }
    MULTI_LOG("startPipeline") << "] ID: " << sessionID;
    const std::string encryption = mvParameters->encryptionKey.toStdString();
    const std::string authentication = mvParameters->authenticationKey.toStdString();
    mvStreams[0]->connect((sessionID + QStringLiteral("/1/1/video")).toStdString(), encryption, authentication);
    mvStreams[1]->connect((sessionID + QStringLiteral("/1/2/video")).toStdString(), encryption, authentication);
}

void UPServerMultiStream::pausePipeline()
{
    MULTI_LOG("pausePipeline") << "]";
    mvPaused = true;
    updatePipelineState();
}

void UPServerMultiStream::resumePipeline()
{
    MULTI_LOG("resumePipeline") << "]";
    mvPaused = false;
    updatePipelineState();
}

void UPServerMultiStream::updateCompositorProtocolHandler()
{
    MULTI_LOG("updateCompositorProtocolHandler") << "]";
    if (!mvCompositorHandler)
        return;
    // The compositor is told the preferred descriptions, while the streams themselves work with
    // the actual ones set in updateScreenGrabberParameters().
    mvCompositorHandler->setStreamDescription(upserver::Content,
                                              mvParameters->preferredStreamDescriptions[upserver::Content]);
    mvCompositorHandler->setStreamDescription(upserver::TalkingHeads,
                                              mvParameters->preferredStreamDescriptions[upserver::TalkingHeads]);
}

void UPServerMultiStream::updateScreenGrabberParameters()
{
    MULTI_LOG("updateScreenGrabberParameters") << "]";
    // Both streams keep to the session's frame rate, as the element pipeline's streams do.
    for (auto& stream : mvStreams)
        stream.second->setFramesPerSecond(std::max(1, int(mvParameters->framesPerSecond)));
    mvStreams[0]->setStreamingDescription(mvParameters->actualStreamDescriptions[upserver::Content]);
    mvStreams[1]->setStreamingDescription(mvParameters->actualStreamDescriptions[upserver::TalkingHeads]);
    // The default screen is looked up again, as screenId may have changed since the source was
    // set.
    if (mvContentSourceType == 1 && mvContentSourceId == 0)
        mvStreams[0]->setSharingContent(1, mvParameters->screenId);
    updatePipelineState();
}

// Only asks for the display. The stream stays paused until onIsOnDisplay() sets its flag, so no
// frames are sent for a request the Base Unit has not confirmed.
void UPServerMultiStream::addToDisplay(bool only)
{
    MULTI_LOG("addToDisplay") << "] only:" << (only ? 1 : 0);
    if (!mvCompositorHandler)
        return;
    mvCompositorHandler->addToDisplay(upserver::Content, only);
    mvCompositorHandler->startNegotiation(upserver::Content);
}

void UPServerMultiStream::removeFromDisplay()
{
    MULTI_LOG("removeFromDisplay") << "]";
    if (mvCompositorHandler)
        mvCompositorHandler->removeFromDisplay(upserver::Content);
    // Cleared without waiting for the Base Unit, so sending stops at once. When the notice does
    // come, onIsNotOnDisplay() finds the flag already false and only passes the news on.
    mvOnDisplay[0] = false;
    updatePipelineState();
}

void UPServerMultiStream::setContentSource(const QString& sourceInfo)
{
    MULTI_LOG("setContentSource") << "]";
    strategy::parseSource(sourceInfo, mvContentSourceType, mvContentSourceId);
    // The screen's id is put in for this call only, and the member keeps its 0. With source (1, 0)
    // and screenId 7 the stream gets (1, 7), and a later parameter update still sees the default
    // screen and can follow a change.
    const int64_t id = (mvContentSourceType == 1 && mvContentSourceId == 0) ? mvParameters->screenId : mvContentSourceId;
    // Type 0 (neither desktop nor window) is the stream's "no capture".
    mvStreams[0]->setSharingContent(mvContentSourceType == 0 ? 4 : mvContentSourceType, id);
}

void UPServerMultiStream::onIsOnDisplay(upserver::StreamType type)
{
    MULTI_LOG("onIsOnDisplay") << "] type:" << streamName(type);
    // Shown without a chosen source: the session's screen is captured. The member type stays 0, so
    // this is done again on the next such notice.
    if (type == upserver::Content && mvContentSourceType == 0)
        mvStreams[0]->setSharingContent(1, mvParameters->screenId);
    // A repeated notice leaves the streams alone but is still passed on to the session.
    if (!onDisplay(type)) {
        mvOnDisplay[type] = true;
        updatePipelineState();
    }
    emit mvServer->sgIsOnDisplay(type);
}

void UPServerMultiStream::onIsNotOnDisplay(upserver::StreamType type, unifiedprotocol::ErrorCodes error)
{
    MULTI_LOG("onIsNotOnDisplay") << "]" << streamName(type);
    if (onDisplay(type)) {
        mvOnDisplay[type] = false;
        updatePipelineState();
    }
    emit mvServer->sgIsNotOnDisplay(type, error);
}

// Switches the second content on or off as a whole. Switching on only opens the gate for the other
// second-content calls; nothing is shown by it.
void UPServerMultiStream::setSecondContentCapturing(bool enabled)
{
    MULTI_LOG("setSecondContentCapturing") << "] " << (enabled ? "enabled" : "disabled");
    if (enabled) {
        mvSecondContentCapturing = true;
        return;
    }
    // Must come before the flag is cleared: the removal returns early when capturing is off, and
    // the content would stay on display.
    removeSecondContentFromDisplay();
    mvSecondContentCapturing = false;
}

void UPServerMultiStream::addSecondContentToDisplay(const QString& sourceInfo)
{
    MULTI_LOG("addSecondContentToDisplay") << "]";
    if (!mvSecondContentCapturing)
        return;
    int type = 0;
    int64_t id = 0;
    strategy::parseSource(sourceInfo, type, id);
    // The source is set before the display is asked for, so it is in place when the stream is
    // resumed. Type 0 becomes 4, as in setContentSource().
    mvStreams[1]->setSharingContent(type == 0 ? 4 : type, id);
    if (mvCompositorHandler) {
        mvCompositorHandler->addToDisplay(upserver::TalkingHeads, false);
        mvCompositorHandler->startNegotiation(upserver::TalkingHeads);
    }
}

void UPServerMultiStream::removeSecondContentFromDisplay()
{
    MULTI_LOG("removeSecondContentFromDisplay") << "]";
    if (!mvSecondContentCapturing)
        return;
    if (mvCompositorHandler)
        mvCompositorHandler->removeFromDisplay(upserver::TalkingHeads);
    mvOnDisplay[1] = false;
    updatePipelineState();
}

// A crop that arrives while capturing is off is dropped and not kept for later.
void UPServerMultiStream::setSecondContentCrop(const QRect& cropRect)
{
    MULTI_LOG("setSecondContentCrop") << "]";
    if (mvSecondContentCapturing)
        mvStreams[1]->setSourceCrop(cropRect);
}

// Applies the whole state to both streams each time, so callers need not know what was set before.
// Example: with mvPaused set and both contents on display, stream 0 is paused and stream 1
// resumes; with grabbingPaused set, both are paused whatever the display shows.
void UPServerMultiStream::updatePipelineState()
{
    if (mvParameters->grabbingPaused) {
        MULTI_LOG("updatePipelineState") << "] Pause all streams.";
        mvStreams[0]->pause();
        mvStreams[1]->pause();
        return;
    }
    if (mvPaused)
        mvStreams[0]->pause();
    else
        resumeStreaming(0);
    resumeStreaming(1);
}

void UPServerMultiStream::resumeStreaming(int index)
{
    // A stream no notice has come for yet counts as not shown, since the map creates its flag as
    // false on first use.
    if (onDisplay(index)) {
        MULTI_LOG("resumeStreaming") << "] on display, resume stream " << streamName(index);
        mvStreams[index]->resume();
    } else {
        MULTI_LOG("resumeStreaming") << "] not on display, pause stream " << streamName(index);
        mvStreams[index]->pause();
    }
}

} // namespace upserver
