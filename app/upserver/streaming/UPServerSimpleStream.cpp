/*
 * Serves a single content stream from a screen grabber thread, with a second thread that makes
 * thumbnails for the Base Unit and for moderation. Session calls are handed to the grabber
 * threads, the compositor handler or the moderation handler, and their signals are passed back to
 * the session. The two handlers are set after construction and may be null, so calls that need one
 * check for it first. The thumbnail thread is created with the object but started only when a
 * moderator is reported.
 */
#include "upserver/streaming/UPServerSimpleStream.h"

#include "upserver/streaming/SecondContentControl.h"
#include "upserver/streaming/StreamCompositor.h"
#include "upserver/streaming/StreamModeration.h"
#include "upserver/streaming/StreamsSession.h"
#include "upserver/streaming/UPScreenGrabberParameters.h"
#include "upserver/streaming/UPScreenGrabberThread.h"
#include "upserver/streaming/UPThumbnailGrabberThread.h"

#include <QStringList>

#include <lol/lol.h>

#include <sys/syscall.h>
#include <unistd.h>

namespace upserver {

namespace {
// The simple stream has no second content.
class NullContentControl : public SecondContentControl {
public:
    void setUsingMixedStreamV2(bool) override {}
    void setSecondContentCapturing(bool) override {}
    void addSecondContentToDisplay(const QString&) override {}
    void removeSecondContentFromDisplay() override {}
    bool isLayoutAvailable() override { return false; }
    void setLayout(const ContentLayout&, const ContentLayout&) override {}
    void setSecondContentCrop(const QRect&) override {}
};
} // namespace

// The second-content control does nothing but is a real object, so callers of
// getSecondContentControl() need no special case for this strategy.
UPServerSimpleStream::UPServerSimpleStream(StreamsSession* server, UPScreenGrabberParameters* parameters)
    : mvServer(server), mvParameters(parameters), mvSecondContentControl(std::make_unique<NullContentControl>())
{
    // Qt must know these types by name before a queued connection can carry them as signal
    // arguments, so they are registered before any connection is made.
    qRegisterMetaType<unifiedprotocol::DisplayNotificationsParams>("unifiedprotocol::DisplayNotificationsParams");
    qRegisterMetaType<std::vector<unifiedprotocol::SourcesNotificationParams>>(
        "std::vector<unifiedprotocol::SourcesNotificationParams>");
    qRegisterMetaType<unifiedprotocol::ModerationSendThumbnailParams>("unifiedprotocol::ModerationSendThumbnailParams");
    qRegisterMetaType<unifiedprotocol::WallpaperNotificationParams>("unifiedprotocol::WallpaperNotificationParams");

    LOL_DEBUG << "[UPServerSimpleStream::UPServer] Creating screen grabber in thread " << long(syscall(SYS_gettid));
    mvScreenGrabberThread =
        std::make_unique<UPScreenGrabberThread>(server->getTimestampProxy(), server->isButtonConnection());
    connect(mvScreenGrabberThread.get(), &UPScreenGrabberThread::sgContentSourceEventNotify, server,
            &StreamsSession::onContentSourceEventNotifed);
    connect(mvScreenGrabberThread.get(), &UPScreenGrabberThread::sgLinkEvent, server, &StreamsSession::onDataLinkEvent);
    // Takes the part before the first colon, so "host:port" gives "host". Empty parts are kept,
    // which means the list has at least one entry and first() is valid even for an empty address.
    const QString host = server->getAddress().split(QLatin1Char(':'), Qt::KeepEmptyParts).first();
    mvScreenGrabberThread->setTcpStreamingParameters(host, server->getConnectionClient());
    connect(mvScreenGrabberThread.get(), &UPScreenGrabberThread::sgDataContainsCursor, this,
            &UPServerStreams::onDataContainsCursor);
    mvThumbnailGrabberThread =
        std::make_unique<UPThumbnailGrabberThread>(server->getTimestampProxy(), server->isButtonConnection());
    // Thumbnails come back as a signal, so sendThumbnail() is where the thread's result meets the
    // compositor handler.
    connect(mvThumbnailGrabberThread.get(), &UPThumbnailGrabberThread::sgSendThumbnail, this,
            &UPServerSimpleStream::sendThumbnail);
}

// The thumbnail thread ends before the compositor handler is let go, because its images are sent
// through that handler.
UPServerSimpleStream::~UPServerSimpleStream()
{
    mvModerationHandler.reset();
    mvSecondContentControl.reset();
    mvThumbnailGrabberThread.reset();
    mvScreenGrabberThread.reset();
    mvCompositorHandler.reset();
}

void UPServerSimpleStream::setCompositorProtocolHandler(std::shared_ptr<StreamCompositor> handler,
                                                        const unifiedprotocol::Version& compositorVersion)
{
    // A null handler is accepted and simply leaves the strategy without a compositor.
    mvCompositorHandler = std::move(handler);
    // Sender thumbnails exist from protocol version 1.1 on.
    if (mvCompositorHandler && unifiedprotocol::Version(1, 0) < compositorVersion) {
        // With version 1.0 the comparison is false and these signals stay unconnected, so the
        // compositor cannot start or stop thumbnails; with 1.1 it is true.
        connect(mvCompositorHandler.get(), &StreamCompositor::sgStartThumbnails, this,
                &UPServerSimpleStream::onStartThumbnails);
        connect(mvCompositorHandler.get(), &StreamCompositor::sgStopThumbnails, this,
                &UPServerSimpleStream::onStopThumbnails);
    }
}

// Wires a moderation handler to the session. Plain replies go from signal to signal, and events
// that need work or logging first go through slots of this class. Without a handler the moderation
// calls below do nothing.
void UPServerSimpleStream::setModerationProtocolHandler(std::shared_ptr<StreamModeration> handler)
{
    mvModerationHandler = std::move(handler);
    StreamModeration* m = mvModerationHandler.get();
    if (!m)
        return;
    StreamsSession* s = mvServer;
    connect(m, &StreamModeration::sgStartModerationAccepted, s, &StreamsSession::sgStartModerationAccepted);
    connect(m, &StreamModeration::sgStartModerationDeclined, s, &StreamsSession::sgStartModerationDeclined);
    connect(m, &StreamModeration::sgStopModerationReply, s, &StreamsSession::sgStopModerationReply);
    connect(m, &StreamModeration::sgSourceNotificationsEvent, this, &UPServerSimpleStream::onSourceNotificationsEvent);
    connect(m, &StreamModeration::sgDisplayNotificationEvent, this, &UPServerSimpleStream::onDisplayNotificationEvent);
    // The session's signal also carries the byte count, which the lambda adds. Although it uses
    // only the session, this object is given as context, so the connection ends when the strategy
    // is destroyed.
    connect(m, &StreamModeration::sgModerationSourceThumbnail, this,
            [s](unifiedprotocol::ModerationSendThumbnailParams params, QByteArray bytes) {
                emit s->sgNewThumbnailReceived(params, bytes.size(), bytes);
            });
    connect(m, &StreamModeration::sgModerationWallpaperNotification, this,
            [s](unifiedprotocol::WallpaperNotificationParams params, QByteArray bytes) {
                emit s->sgModerationWallpaperNotification(params, bytes.size(), bytes);
            });
    connect(m, &StreamModeration::sgIsModeratorExist, this, &UPServerSimpleStream::onIsModeratorExist);
}

// The descriptor is set before the thread starts, so the thread has its stream name from the
// beginning: session "s1" gives "s1/1/1/video".
void UPServerSimpleStream::startPipeline(const QString& sessionID)
{
    mvScreenGrabberThread->setDescriptor(sessionID + QStringLiteral("/1/1/video"));
    mvScreenGrabberThread->start();
}

// Pauses thumbnails along with the screen. It goes through onStopThumbnails() so that the flag and
// the thread change together.
void UPServerSimpleStream::pausePipeline()
{
    mvScreenGrabberThread->pause();
    onStopThumbnails();
}

// Undoes both halves of pausePipeline(). The thumbnail flag is cleared here without regard to who
// set it, so thumbnails stopped by the Base Unit resume as well.
void UPServerSimpleStream::resumePipeline()
{
    mvScreenGrabberThread->resume();
    if (mvThumbnailGrabberThread) {
        mvThumbnailStopped = false;
        mvThumbnailGrabberThread->resume();
    }
}

void UPServerSimpleStream::updateCompositorProtocolHandler()
{
    if (mvCompositorHandler)
        mvCompositorHandler->setStreamDescription(upserver::Content, mvParameters->preferredStreamDescription);
}

// Hands the same record to both grabbers, so screen and thumbnails work from one set of settings.
void UPServerSimpleStream::updateScreenGrabberParameters()
{
    mvScreenGrabberThread->setScreenGrabberParameters(*mvParameters);
    mvThumbnailGrabberThread->setScreenGrabberParameters(*mvParameters);
}

void UPServerSimpleStream::backupComposition()
{
    mvScreenGrabberThread->backupComposition();
}

// Asks the compositor to show the stream. A positive answer comes later through onIsOnDisplay(),
// so returning from here does not mean that anything is shown.
void UPServerSimpleStream::addToDisplay(bool only)
{
    LOL_DEBUG << "[UPServerSimpleStream::addToDisplay]";
    if (!mvCompositorHandler) {
        LOL_WARNING << "[UPServer::addToDisplay] CompositorHandler is not ready yet";
        // With no compositor no answer would ever come, so the session gets a not-on-display
        // notice at once instead of waiting.
        emit mvServer->sgIsNotOnDisplay(upserver::Content, unifiedprotocol::ErrorCodes(1000));
        return;
    }
    mvCompositorHandler->addToDisplay(upserver::Content, only);
    mvCompositorHandler->startNegotiation(upserver::Content);
}

// Takes the stream off the display and then stops the thumbnails. Without a compositor it returns
// before either step, and the thumbnails keep their state.
void UPServerSimpleStream::removeFromDisplay()
{
    LOL_DEBUG << "[UPServer::removeFromDisplay]";
    if (!mvCompositorHandler)
        return;
    mvCompositorHandler->removeFromDisplay(upserver::Content);
    onStopThumbnails();
}

// The description is passed on unparsed; the grabber thread gets the text itself.
void UPServerSimpleStream::setContentSource(const QString& sourceInfo)
{
    mvScreenGrabberThread->setContentSource(sourceInfo);
}

void UPServerSimpleStream::onIsOnDisplay(upserver::StreamType type)
{
    if (type == upserver::Content)
        emit mvServer->sgIsOnDisplay(upserver::Content);
}

// The type is not looked at: whatever stream the notice names, the session hears of Content.
void UPServerSimpleStream::onIsNotOnDisplay(upserver::StreamType, unifiedprotocol::ErrorCodes error)
{
    // While the Base Unit takes thumbnails, a not-on-display notice of the Content stream is swallowed.
    if (isThumbnailRunning())
        return;
    emit mvServer->sgIsNotOnDisplay(upserver::Content, error);
}

SecondContentControl* UPServerSimpleStream::getSecondContentControl()
{
    return mvSecondContentControl.get();
}

// The request is dropped without a notice if there is no moderation handler. Otherwise the outcome
// reaches the session later, through the accepted and declined signals connected in
// setModerationProtocolHandler().
void UPServerSimpleStream::startModeration()
{
    LOL_DEBUG << "[UPServerSimpleStream::startModeration]";
    if (mvModerationHandler)
        mvModerationHandler->startModeration();
}

void UPServerSimpleStream::stopModeration()
{
    LOL_DEBUG << "[UPServerSimpleStream::stopModeration]";
    if (mvModerationHandler)
        mvModerationHandler->stopModeration();
}

// This and the three calls after it pass their parameters on unchanged and, like
// startModeration(), do nothing without a handler.
void UPServerSimpleStream::registerSourcesForThumbnails(const unifiedprotocol::RegisterSourcesForThumbnailsParams& params)
{
    LOL_DEBUG << "[UPServerSimpleStream::registerSourcesForThumbnails]";
    if (mvModerationHandler)
        mvModerationHandler->registerSourcesForThumbnails(params);
}

void UPServerSimpleStream::unRegisterSourcesForThumbnails(
    const unifiedprotocol::UnregisterSourcesForThumbnailsParams& params)
{
    LOL_DEBUG << "[UPServerSimpleStream::unRegisterSourcesForThumbnails]";
    if (mvModerationHandler)
        mvModerationHandler->unRegisterSourcesForThumbnails(params);
}

void UPServerSimpleStream::addSourceToDisplay(const unifiedprotocol::AddSourceToDisplayParams& params)
{
    LOL_DEBUG << "[UPServerSimpleStream::addSourceToDisplay]";
    if (mvModerationHandler)
        mvModerationHandler->addSourceToDisplay(params);
}

void UPServerSimpleStream::removeSourceFromDisplay(const unifiedprotocol::RemoveSourceFromDisplayParams& params)
{
    LOL_DEBUG << "[UPServerSimpleStream::removeSourceFromDisplay]";
    if (mvModerationHandler)
        mvModerationHandler->removeSourceFromDisplay(params);
}

// Applies the Base Unit's wishes for thumbnails and lets the thread run. Size, interval and type
// are set before resume(), so the first picture is already made with them.
void UPServerSimpleStream::onStartThumbnails(uint width, uint height, uint timeInterval, uint mimeType)
{
    LOL_DEBUG << "[UPServerSimpleStream::onStartThumbnails]";
    mvThumbnailStopped = false;
    if (!mvThumbnailGrabberThread)
        return;
    // Both sides must be given: 320x180 is applied, while 320x0 or 0x0 leaves the size as it was.
    if (width > 0 && height > 0)
        mvThumbnailGrabberThread->updateThumbnailResolution(QSize(int(width), int(height)));
    mvThumbnailGrabberThread->updateThumbnailTimeInterval(timeInterval);
    mvThumbnailGrabberThread->setThumbnailType(int(mimeType));
    mvThumbnailGrabberThread->resume();
    // Asking for thumbnails also counts as being on display, so the session is told so although no
    // such notice came through onIsOnDisplay().
    emit mvServer->sgIsOnDisplay(upserver::Content);
}

// Only pauses the thread and does not end it, so onStartThumbnails() or resumePipeline() can go on
// with the same one. It is also called from within the class, by pausePipeline() and
// removeFromDisplay().
void UPServerSimpleStream::onStopThumbnails()
{
    LOL_DEBUG << "[UPServerSimpleStream::onStopThumbnails]";
    mvThumbnailStopped = true;
    if (mvThumbnailGrabberThread)
        mvThumbnailGrabberThread->pause();
}

// Starts the thumbnail thread once there is a moderator to make pictures for. The answer false
// does not stop it; in both cases the session is told.
void UPServerSimpleStream::onIsModeratorExist(bool exists)
{
    if (exists && mvThumbnailGrabberThread) {
        LOL_DEBUG << "[UPServerSimpleStream::onIsModeratorExist] thumbnail pipeline started ";
        mvThumbnailGrabberThread->start();
    }
    emit mvServer->sgIsModeratorExist(exists);
}

void UPServerSimpleStream::onSourceNotificationsEvent(std::vector<unifiedprotocol::SourcesNotificationParams> params)
{
    LOL_DEBUG << "[UPServerSimpleStream::onSourceNotificationsEvent]";
    emit mvServer->sgSourceNotificationsEvent(params);
}

void UPServerSimpleStream::onDisplayNotificationEvent(unifiedprotocol::DisplayNotificationsParams params)
{
    LOL_DEBUG << "[UPServerSimpleStream::onDisplayNotificationEvent]";
    emit mvServer->sgDisplayNotificationEvent(params);
}

// Passes a finished thumbnail from the grabber to the compositor. One that arrives while there is
// no compositor, or while the session is not connected, is dropped and not sent later.
void UPServerSimpleStream::sendThumbnail(QByteArray image, QSize size, int thumbnailType)
{
    LOL_DEBUG << "UPServer::sendThumbnail]";
    // Copies the Qt byte array into the member buffer, the form the compositor call is given. Each
    // picture replaces the one before, so the buffer holds only the latest.
    mvThumbnailBytes.assign(image.constBegin(), image.constEnd());
    if (mvCompositorHandler && mvServer->isConnected())
        mvCompositorHandler->sendThumbnail(size.width(), size.height(), thumbnailType, mvThumbnailBytes);
}

} // namespace upserver
