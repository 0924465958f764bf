/*
 * Feeds one mixed video stream from up to two content sources and tells the session which of them
 * is on display. Calls from the session set two on-display flags and a shared user count, then
 * change the sources of mvStream. Notices from the Base Unit come back through onIsOnDisplay() and
 * onIsNotOnDisplay(), which turn news of the one stream into news of the first or second content.
 * Each change of what is shown leads to checkPreferredResolution(), which asks the compositor for
 * a new size only when it differs from the last one. Source listeners feed the same check when a
 * native size changes.
 */
#include "upserver/streaming/UPServerMixedStreamV2.h"

#include "upserver/nodes/VideoMixedStream.h"
#include "upserver/nodes/VideoSourceNodeListenerImp.h"
#include "upserver/streaming/SecondContentControl.h"
#include "upserver/streaming/StreamCompositor.h"
#include "upserver/streaming/StreamStrategySupport.h"
#include "upserver/streaming/StreamsSession.h"
#include "upserver/streaming/UPScreenGrabberParameters.h"

#include <algorithm>

#include <QThread>

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <sys/syscall.h>
#include <unistd.h>

namespace upserver {

// The primary source's events: lost and minimised sources and the cursor go on, frame updates not.
class UPServerMixedStreamV2::PrimaryListener : public VideoSourceNodeListenerImp {
public:
    explicit PrimaryListener(UPServerMixedStreamV2* owner) : mvOwner(owner) {}
    void onFrameUpdated(const content_source::Rect&, const content_source::Rect&, int) override {}
    void onNativeResolutionChanged(int, int, int, int64_t) override { mvOwner->onSourceResolutionChanged(false); }

private:
    // A plain back pointer: it stays valid because the owner's destructor ends the stream, and
    // with it these calls, before the owner is gone.
    UPServerMixedStreamV2* mvOwner;
};

// The second source's events: only its native size matters.
class UPServerMixedStreamV2::SecondListener : public VideoSourceNodeListener {
public:
    explicit SecondListener(UPServerMixedStreamV2* owner) : mvOwner(owner) {}
    void onFrameUpdated(const content_source::Rect&, const content_source::Rect&, int) override {}
    void onDataContainsCursor(bool) override {}
    void onSourceLost(int, int64_t) override {}
    void onSourceMinimized(int, int64_t) override {}
    void onNativeResolutionChanged(int, int, int, int64_t) override { mvOwner->onSourceResolutionChanged(true); }

private:
    UPServerMixedStreamV2* mvOwner;
};

// Translates second-content requests into changes of the owner's flags, user count and stream. It
// keeps no state of its own, so the first content's methods and these work on the same picture of
// what is shown.
class UPServerMixedStreamV2::SecondContentControlImpl : public SecondContentControl {
public:
    explicit SecondContentControlImpl(UPServerMixedStreamV2* owner) : o(owner) {}
    void setUsingMixedStreamV2(bool) override {}
    void setSecondContentCapturing(bool enabled) override
    {
        LOL_DEBUG << "[UPServerMixedStreamV2::setSecondContentCapturing] enabled=" << (enabled ? 1 : 0);
        o->mvSecondContentCapturing = enabled;
    }
    void addSecondContentToDisplay(const QString& sourceInfo) override
    {
        LOL_DEBUG << "[UPServerMixedStreamV2::addSecondContentToDisplay] " << sourceInfo;
        // Both values go to the stream as parsed; unlike the first content's, they are not kept,
        // so a later parameter update does not apply the second source again.
        int type = 0;
        int64_t id = 0;
        strategy::parseSource(sourceInfo, type, id);
        o->mvStream->setSecondSharingContent(type, id);
        // Adding again while already shown only swaps the source: the content is counted once,
        // however often this is called.
        if (!o->mvSecondOnDisplay) {
            o->mvSecondOnDisplay = true;
            o->registerDisplayUser(false);
            // With the first content already up, the stream is on display and this content merely
            // joins it, so the session is told here. If the second content comes alone,
            // onIsOnDisplay() reports it when the Base Unit's notice arrives.
            if (o->mvPrimaryOnDisplay)
                emit o->mvServer->sgIsOnDisplay(upserver::TalkingHeads);
        }
        // Outside the guard on purpose of the swap case: a new source may have another native size
        // although the flag did not change.
        o->checkPreferredResolution();
    }
    void removeSecondContentFromDisplay() override
    {
        LOL_DEBUG << "[UPServerMixedStreamV2::removeSecondContentFromDisplay]";
        // The guard keeps a removal without an earlier add from lowering the user count, which
        // could take the stream from the first content.
        if (o->mvSecondOnDisplay) {
            o->mvSecondOnDisplay = false;
            o->unregisterDisplayUser();
        }
        // Type 4 with id 0 detaches the source; this is done even if the content was not marked as
        // shown.
        o->mvStream->setSecondSharingContent(4, 0);
        // With the first content left, the wanted size goes from the room display's back to that
        // content's own. With nothing left the check is skipped, as getPreferredResolution() would
        // answer (-1, -1).
        if (o->mvPrimaryOnDisplay)
            o->checkPreferredResolution();
    }
    bool isLayoutAvailable() override { return true; }
    void setLayout(const ContentLayout& first, const ContentLayout& second) override
    {
        o->mvStream->setLayouts(first, second);
    }
    void setSecondContentCrop(const QRect& cropRect) override { o->mvStream->setSecondSourceCrop(cropRect); }

private:
    UPServerMixedStreamV2* o;
};

// Builds the listeners first, since the stream is handed them as soon as it exists. The server and
// the parameters are used through plain pointers for the whole life of the object, so both must
// outlive it.
UPServerMixedStreamV2::UPServerMixedStreamV2(StreamsSession* server, UPScreenGrabberParameters* parameters,
                                             NodeFactories factories)
    : mvServer(server), mvParameters(parameters)
{
    mvPrimaryListener = std::make_shared<PrimaryListener>(this);
    mvSecondListener = std::make_shared<SecondListener>(this);
    connect(mvPrimaryListener.get(), &VideoSourceNodeListenerImp::sgContentSourceEventNotify, server,
            &StreamsSession::onContentSourceEventNotifed);
    connect(mvPrimaryListener.get(), &VideoSourceNodeListenerImp::sgDataContainsCursor, this,
            &UPServerStreams::onDataContainsCursor);
    LOL_DEBUG << "[UPServerMixedStreamV2::UPServer] Creating screen grabber in thread " << long(syscall(SYS_gettid));
    mvStream = std::make_unique<VideoMixedStream>(strategy::hostOf(server->getAddress()).toStdString(),
                                                  server->getConnectionClient(), server->getTimestampProxy(),
                                                  std::move(factories));
    mvStream->setVideoSourceNodeListener(mvPrimaryListener);
    // The content stream's data connection tells the session's share whether it carries frames.
    mvStream->setLinkEventHandler([server](int event) {
        // Queued, so the slot runs in the session's thread whichever thread reports the event. The
        // lambda holds the session and not this object.
        QMetaObject::invokeMethod(server, "onDataLinkEvent", Qt::QueuedConnection, Q_ARG(int, event));
    });
    mvStream->setSecondVideoSourceNodeListener(mvSecondListener);
    mvSecondContentControl = std::make_unique<SecondContentControlImpl>(this);
}

UPServerMixedStreamV2::~UPServerMixedStreamV2()
{
    // The control works on mvStream through its owner, so it goes before the stream does.
    mvSecondContentControl.reset();
    mvStream.reset(); // its threads end before the listeners go
    mvPrimaryListener.reset();
    mvSecondListener.reset();
    mvCompositorHandler.reset();
}

void UPServerMixedStreamV2::setCompositorProtocolHandler(std::shared_ptr<StreamCompositor> handler,
                                                         const unifiedprotocol::Version&)
{
    mvCompositorHandler = std::move(handler);
}

void UPServerMixedStreamV2::setModerationProtocolHandler(std::shared_ptr<StreamModeration>) {}

// Connects the stream under the session's name: session "s1" gives "s1/1/1/video". Without keys
// nothing is connected and nothing is remembered, so the call has to be made again once the keys
// are there.
void UPServerMixedStreamV2::startPipeline(const QString& sessionID)
{
    if (!mvParameters->hasKeys()) {
        LOL_INFO << "[upserver::UPServerMixedStreamV2::startPipeline] ID: " << sessionID << " Keys still empty.";
        return;
    }
    mvStream->connect((sessionID + QStringLiteral("/1/1/video")).toStdString(),
                      mvParameters->encryptionKey.toStdString(), mvParameters->authenticationKey.toStdString());
}

// Sets this strategy's own pause, which is kept apart from the session's grabbingPaused so that
// lifting one does not lift the other.
void UPServerMixedStreamV2::pausePipeline()
{
    LOL_INFO << "[upserver::UPServerMixedStreamV2::pausePipeline]";
    mvPaused = true;
    updatePipelineState();
}

void UPServerMixedStreamV2::resumePipeline()
{
    LOL_INFO << "[upserver::UPServerMixedStreamV2::resumePipeline]";
    mvPaused = false;
    updatePipelineState();
}

// Works out the running state afresh from both pause flags. For example, resumePipeline() while
// grabbingPaused is set still ends in pause(); the stream resumes when a later parameter update
// finds both flags clear.
void UPServerMixedStreamV2::updatePipelineState()
{
    if (mvParameters->grabbingPaused || mvPaused)
        mvStream->pause();
    else
        mvStream->resume();
}

void UPServerMixedStreamV2::updateCompositorProtocolHandler()
{
    if (mvCompositorHandler)
        mvCompositorHandler->setStreamDescription(upserver::Content, mvParameters->preferredStreamDescription);
}

// Brings the stream in line with the session's parameter record: screen, size, frame rate and
// pause state. It has to run after the record changes, because the stream is given values and does
// not follow the record by itself.
void UPServerMixedStreamV2::updateScreenGrabberParameters()
{
    LOL_INFO << "[upserver::UPServerMixedStreamV2::updateScreenGrabberParameters]";
    // Type 1 with id 0 names no particular screen, so the record's screenId is used. It is read
    // again here because it may have changed since setContentSource().
    if (mvContentType == 1 && mvContentSourceId == 0)
        mvStream->setSharingContent(1, mvParameters->screenId);
    QSize display;
    // Without a compositor there is no display list to search, and the sizes in the record stay as
    // they are.
    const bool ultrawide = mvCompositorHandler && strategy::findUltrawide(mvCompositorHandler->getDisplays(), display);
    LOL_INFO << "[UPServerMixedStreamV2::updateScreenGrabberParameters] isUltrawideDisplaySupported=" << (ultrawide ? 1 : 0);
    if (ultrawide) {
        const int w = display.width();
        const int h = display.height();
        LOL_INFO << "[UPServerMixedStreamV2::updateScreenGrabberParameters] UltrawideDisplaySupported: width=" << w
                 << ", height=" << h;
        // The preferred and the actual size are both overwritten in the session's record, so
        // updateCompositorProtocolHandler() will also announce the ultrawide size from now on.
        mvParameters->preferredStreamDescription.width = w;
        mvParameters->preferredStreamDescription.height = h;
        mvParameters->actualStreamDescription.width = w;
        mvParameters->actualStreamDescription.height = h;
        // A QRect made from two points includes both corners, hence the minus one: for 3440x1440
        // the lower right corner is (3439, 1439) and width() gives 3440.
        mvParameters->captureRect = QRect(QPoint(0, 0), QPoint(w - 1, h - 1));
    }
    // The rate is cut to a whole number and kept at 1 or more, so a value of 0 reaches the stream
    // as 1.
    mvStream->setFramesPerSecond(std::max(1, int(mvParameters->framesPerSecond)));
    // Has to follow the ultrawide step, which may just have replaced this description.
    mvStream->setStreamingDescription(mvParameters->actualStreamDescription);
    if (mvContentType == 1 && mvContentSourceId == 0)
        mvStream->setSharingContent(1, mvParameters->screenId);
    // grabbingPaused is part of the same record, so the pause state is worked out again at the
    // end, with the new settings in place.
    updatePipelineState();
}

// Marks the first content as shown and counts it as a user of the stream once, even if called
// again. If the second content is already up, the wanted size changes here from its native size to
// the first room display's.
void UPServerMixedStreamV2::addToDisplay(bool only)
{
    LOL_DEBUG << "[UPServerMixedStreamV2::addToDisplay]";
    if (!mvPrimaryOnDisplay) {
        mvPrimaryOnDisplay = true;
        registerDisplayUser(only);
    }
    checkPreferredResolution();
}

void UPServerMixedStreamV2::removeFromDisplay()
{
    LOL_DEBUG << "[UPServerMixedStreamV2::removeFromDisplay]";
    if (mvPrimaryOnDisplay) {
        mvPrimaryOnDisplay = false;
        unregisterDisplayUser();
    }
    // Detaches the source but leaves mvContentType and mvContentSourceId as they were.
    mvStream->setSharingContent(4, 0);
    if (mvSecondOnDisplay) {
        checkPreferredResolution();
        // The second content keeps the stream: no take-back goes to the Base Unit, none is answered;
        // the first content is out of the picture now, and said so.
        emit mvServer->sgIsNotOnDisplay(upserver::Content, unifiedprotocol::ErrorCodes(0));
    }
}

// Keeps the parsed type and id in members, because updateScreenGrabberParameters() and
// onIsOnDisplay() later decide by them. The id stays 0 for the default screen, so a changed
// screenId can still be picked up.
void UPServerMixedStreamV2::setContentSource(const QString& sourceInfo)
{
    LOL_INFO << "[upserver::UPServerMixedStreamV2::setContentSource]";
    strategy::parseSource(sourceInfo, mvContentType, mvContentSourceId);
    if (mvContentType == 1 && mvContentSourceId == 0)
        mvStream->setSharingContent(1, mvParameters->screenId);
    else
        mvStream->setSharingContent(mvContentType, mvContentSourceId);
}

// The Base Unit knows one stream only, so its notice is given to a content by the flags: to the
// first if that is shown, otherwise to the second. With neither flag set the notice is dropped.
void UPServerMixedStreamV2::onIsOnDisplay(upserver::StreamType type)
{
    if (type != upserver::Content)
        return;
    LOL_INFO << "[upserver::UPServerMixedStreamV2::onIsOnDisplay] type:" << "Content";
    if (mvPrimaryOnDisplay) {
        // No usable source was set before the stream came up, so the session's screen is captured
        // instead.
        if (mvContentType == 0)
            mvStream->setSharingContent(1, mvParameters->screenId);
        emit mvServer->sgIsOnDisplay(upserver::Content);
        return;
    }
    if (mvSecondOnDisplay)
        emit mvServer->sgIsOnDisplay(upserver::TalkingHeads);
}

// The stream is gone for both contents at once, so both flags and sources are cleared and both
// stream types are reported, whichever was shown.
void UPServerMixedStreamV2::onIsNotOnDisplay(upserver::StreamType type, unifiedprotocol::ErrorCodes error)
{
    if (type != upserver::Content)
        return;
    mvPrimaryOnDisplay = false;
    mvSecondOnDisplay = false;
    // Set to zero directly instead of through unregisterDisplayUser(), since the stream is already
    // off the display. The next add counts as the first again.
    mvDisplayUsers = 0;
    mvStream->setSharingContent(4, 0);
    mvStream->setSecondSharingContent(4, 0);
    emit mvServer->sgIsNotOnDisplay(upserver::Content, error);
    emit mvServer->sgIsNotOnDisplay(upserver::TalkingHeads, error);
}

SecondContentControl* UPServerMixedStreamV2::getSecondContentControl() { return mvSecondContentControl.get(); }

void UPServerMixedStreamV2::registerDisplayUser(bool only)
{
    strategy::addDisplayUser(mvDisplayUsers, mvCompositorHandler.get(), mvServer, only, "UPServerMixedStreamV2");
}

void UPServerMixedStreamV2::unregisterDisplayUser()
{
    strategy::removeDisplayUser(mvDisplayUsers, mvCompositorHandler.get(), "UPServerMixedStreamV2");
}

// Example with a first room display of 1920x1080, a first content of 2560x1440 and a second of
// 1280x720: both shown gives 1920x1080, the first alone 2560x1440, the second alone 1280x720. If
// both are shown but no display is known, it falls through to the first content's size.
QSize UPServerMixedStreamV2::getPreferredResolution()
{
    if (mvPrimaryOnDisplay && mvSecondOnDisplay) {
        const std::vector<QSize> displays = mvCompositorHandler ? mvCompositorHandler->getDisplays()
                                                                : std::vector<QSize>();
        if (!displays.empty()) {
            const QSize first = displays.front();
            LOL_DEBUG << "[upserver::UPServerMixedStreamV2::getPreferredResolution] Mixed content, w: "
                      << first.width() << " ,h: " << first.height();
            return first;
        }
    }
    if (mvPrimaryOnDisplay) {
        const std::pair<int, int> size = mvStream->getPrimaryNativeSize();
        LOL_DEBUG << "[upserver::UPServerMixedStreamV2::getPreferredResolution] Primary, w: " << size.first
                  << " ,h: " << size.second;
        return QSize(size.first, size.second);
    }
    if (mvSecondOnDisplay) {
        const std::pair<int, int> size = mvStream->getSecondNativeSize();
        LOL_DEBUG << "[upserver::UPServerMixedStreamV2::getPreferredResolution] 2nd, w: " << size.first
                  << " ,h: " << size.second;
        return QSize(size.first, size.second);
    }
    LOL_DEBUG << "[upserver::UPServerMixedStreamV2::getPreferredResolution] no source";
    return QSize(-1, -1);
}

// Remembers the last size asked for, so repeated events with the same result send no request. It
// is called only while at least one content is shown, which keeps the "no source" answer away from
// the compositor.
void UPServerMixedStreamV2::checkPreferredResolution()
{
    const QSize preferred = getPreferredResolution();
    if (preferred == mvPreferredResolution)
        return;
    mvPreferredResolution = preferred;
    if (mvCompositorHandler)
        mvCompositorHandler->requestTargetResolution(preferred);
}

void UPServerMixedStreamV2::onSourceResolutionChanged(bool second)
{
    // Called on a source's thread: the check runs in the session's thread, where the state lives
    // (dropped when the strategy is gone by then).
    if (thread() != QThread::currentThread()) {
        QMetaObject::invokeMethod(this, [this, second] { onSourceResolutionChanged(second); }, Qt::QueuedConnection);
        return;
    }
    // A source that is hidden does not influence the wanted size, and with both shown the room
    // display decides it, so only a source shown alone leads to a check.
    const bool alone = second ? (mvSecondOnDisplay && !mvPrimaryOnDisplay) : (mvPrimaryOnDisplay && !mvSecondOnDisplay);
    if (alone)
        checkPreferredResolution();
}

} // namespace upserver
