#include "upserver/streaming/UPServerMixedStream.h"

#include "upserver/streaming/SecondContentControl.h"
#include "upserver/streaming/StreamCompositor.h"
#include "upserver/streaming/StreamStrategySupport.h"
#include "upserver/streaming/StreamsSession.h"
#include "upserver/streaming/UPScreenGrabberParameters.h"
#include "upserver/streaming/UPScreenGrabberThread.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <sys/syscall.h>
#include <unistd.h>

namespace upserver {

class UPServerMixedStream::SecondContentControlImpl : public SecondContentControl {
public:
    explicit SecondContentControlImpl(UPServerMixedStream* owner) : mvOwner(owner) {}

    void setUsingMixedStreamV2(bool) override {}
    void setSecondContentCapturing(bool enabled) override
    {
        LOL_DEBUG << "[UPServerMixedStream::setSecondContentCapturing] enabled=" << (enabled ? 1 : 0);
        mvOwner->mvContentMixerEnabled = enabled;
        mvOwner->mvScreenGrabberThread->enableContentMixer(enabled);
    }
    void addSecondContentToDisplay(const QString& sourceInfo) override
    {
        LOL_DEBUG << "[UPServerMixedStream::addSecondContentToDisplay] " << sourceInfo;
        mvOwner->mvScreenGrabberThread->setContentSource2(sourceInfo);
        if (mvOwner->mvSecondContentOnDisplay)
            return;
        mvOwner->mvSecondContentOnDisplay = true;
        mvOwner->addToBaseUnitDisplay(false);
        if (mvOwner->mvFirstContentOnDisplay)
            emit mvOwner->mvServer->sgIsOnDisplay(upserver::TalkingHeads);
    }
    void removeSecondContentFromDisplay() override
    {
        LOL_DEBUG << "[UPServerMixedStream::removeSecondContentFromDisplay]";
        if (!mvOwner->mvSecondContentOnDisplay)
            return;
        mvOwner->mvSecondContentOnDisplay = false;
        mvOwner->removeFromBaseUnitDisplay();
        mvOwner->mvScreenGrabberThread->setContentSource2(strategy::nullSourceDescriptor());
        emit mvOwner->mvServer->sgIsNotOnDisplay(upserver::TalkingHeads, unifiedprotocol::ErrorCodes(0));
    }
    bool isLayoutAvailable() override { return true; }
    void setLayout(const ContentLayout& first, const ContentLayout& second) override
    {
        mvOwner->mvScreenGrabberThread->setLayout(first, second);
    }
    void setSecondContentCrop(const QRect& cropRect) override
    {
        mvOwner->mvScreenGrabberThread->setSecondContentCrop(cropRect);
    }

private:
    UPServerMixedStream* mvOwner;
};

UPServerMixedStream::UPServerMixedStream(StreamsSession* server, UPScreenGrabberParameters* parameters)
    : mvServer(server), mvParameters(parameters)
{
    qRegisterMetaType<unifiedprotocol::DisplayNotificationsParams>("unifiedprotocol::DisplayNotificationsParams");
    qRegisterMetaType<std::vector<unifiedprotocol::SourcesNotificationParams>>(
        "std::vector<unifiedprotocol::SourcesNotificationParams>");
    qRegisterMetaType<unifiedprotocol::ModerationSendThumbnailParams>("unifiedprotocol::ModerationSendThumbnailParams");
    LOL_DEBUG << "[UPServerMixedStream::UPServer] Creating screen grabber in thread " << long(syscall(SYS_gettid));
    mvScreenGrabberThread =
        std::make_unique<UPScreenGrabberThread>(server->getTimestampProxy(), server->isButtonConnection());
    connect(mvScreenGrabberThread.get(), &UPScreenGrabberThread::sgContentSourceEventNotify, server,
            &StreamsSession::onContentSourceEventNotifed);
    connect(mvScreenGrabberThread.get(), &UPScreenGrabberThread::sgLinkEvent, server, &StreamsSession::onDataLinkEvent);
    mvScreenGrabberThread->setTcpStreamingParameters(strategy::hostOf(server->getAddress()),
                                                     server->getConnectionClient());
    mvSecondContentControl = std::make_unique<SecondContentControlImpl>(this);
    connect(mvScreenGrabberThread.get(), &UPScreenGrabberThread::sgDataContainsCursor, this,
            &UPServerStreams::onDataContainsCursor);
}

UPServerMixedStream::~UPServerMixedStream()
{
    mvSecondContentControl.reset();
    mvScreenGrabberThread.reset();
    mvCompositorHandler.reset();
}

void UPServerMixedStream::setCompositorProtocolHandler(std::shared_ptr<StreamCompositor> handler,
                                                       const unifiedprotocol::Version&)
{
    mvCompositorHandler = std::move(handler);
}

void UPServerMixedStream::setModerationProtocolHandler(std::shared_ptr<StreamModeration>) {}

void UPServerMixedStream::startPipeline(const QString& sessionID)
{
    mvScreenGrabberThread->setDescriptor(sessionID + QStringLiteral("/1/1/video"));
    mvScreenGrabberThread->start();
}

void UPServerMixedStream::pausePipeline() { mvScreenGrabberThread->pause(); }
void UPServerMixedStream::resumePipeline() { mvScreenGrabberThread->resume(); }

void UPServerMixedStream::updateCompositorProtocolHandler()
{
    if (mvCompositorHandler)
        mvCompositorHandler->setStreamDescription(upserver::Content, mvParameters->preferredStreamDescription);
}

void UPServerMixedStream::updateScreenGrabberParameters()
{
    if (!mvScreenGrabberThread)
        return;
    QSize display;
    const bool ultrawide = mvCompositorHandler && strategy::findUltrawide(mvCompositorHandler->getDisplays(), display);
    LOL_INFO << "[UPServerMixedStream::updateScreenGrabberParameters] isUltrawideDisplaySupported=" << (ultrawide ? 1 : 0);
    if (ultrawide) {
        const int w = display.width();
        const int h = display.height();
        LOL_INFO << "[UPServerMixedStream::updateScreenGrabberParameters] UltrawideDisplaySupported: width=" << w
                 << ", height=" << h;
        mvParameters->preferredStreamDescription.width = w;
        mvParameters->preferredStreamDescription.height = h;
        mvParameters->actualStreamDescription.width = w;
        mvParameters->actualStreamDescription.height = h;
        mvParameters->captureRect = QRect(QPoint(0, 0), QPoint(w - 1, h - 1));
    }
    mvScreenGrabberThread->setScreenGrabberParameters(*mvParameters);
    if (mvContentSourceType == 1 && mvContentSourceId == 0)
        mvScreenGrabberThread->setContentSource(strategy::screenDescriptor(mvParameters->screenId));
}

void UPServerMixedStream::backupComposition() { mvScreenGrabberThread->backupComposition(); }

void UPServerMixedStream::addToDisplay(bool only)
{
    LOL_DEBUG << "[UPServerMixedStream::addToDisplay]";
    if (mvFirstContentOnDisplay)
        return;
    mvFirstContentOnDisplay = true;
    addToBaseUnitDisplay(only);
}

void UPServerMixedStream::removeFromDisplay()
{
    LOL_DEBUG << "[UPServerMixedStream::removeFromDisplay]";
    if (!mvFirstContentOnDisplay)
        return;
    mvFirstContentOnDisplay = false;
    removeFromBaseUnitDisplay();
    mvScreenGrabberThread->setContentSource(strategy::nullSourceDescriptor());
    // The second content keeps the stream: no take-back goes to the Base Unit, none is answered. The
    // first content is out of the picture now, and said so, or its take-back would wait for good.
    if (mvSecondContentOnDisplay)
        emit mvServer->sgIsNotOnDisplay(upserver::Content, unifiedprotocol::ErrorCodes(0));
}

void UPServerMixedStream::setContentSource(const QString& sourceInfo)
{
    LOL_INFO << "[" << "upserver::UPServerMixedStream::setContentSource" << "]";
    strategy::parseSource(sourceInfo, mvContentSourceType, mvContentSourceId);
    QString descriptor = sourceInfo;
    if (mvContentSourceType == 1 && mvContentSourceId == 0)
        descriptor = strategy::screenDescriptor(mvParameters->screenId);
    mvScreenGrabberThread->setContentSource(descriptor);
}

void UPServerMixedStream::onIsOnDisplay(upserver::StreamType type)
{
    if (type != upserver::Content)
        return;
    LOL_INFO << "[" << "upserver::UPServerMixedStream::onIsOnDisplay" << "] type:" << "Content";
    if (mvFirstContentOnDisplay) {
        if (mvContentSourceType == 0)
            mvScreenGrabberThread->setContentSource(strategy::screenDescriptor(mvParameters->screenId));
        emit mvServer->sgIsOnDisplay(upserver::Content);
        return;
    }
    if (mvSecondContentOnDisplay)
        emit mvServer->sgIsOnDisplay(upserver::TalkingHeads);
}

void UPServerMixedStream::onIsNotOnDisplay(upserver::StreamType type, unifiedprotocol::ErrorCodes error)
{
    if (type != upserver::Content)
        return;
    mvFirstContentOnDisplay = false;
    mvSecondContentOnDisplay = false;
    mvDisplayUseCount = 0;
    if (mvScreenGrabberThread) {
        mvScreenGrabberThread->setContentSource(strategy::nullSourceDescriptor());
        mvScreenGrabberThread->setContentSource2(strategy::nullSourceDescriptor());
    }
    emit mvServer->sgIsNotOnDisplay(upserver::Content, error);
    emit mvServer->sgIsNotOnDisplay(upserver::TalkingHeads, error);
}

SecondContentControl* UPServerMixedStream::getSecondContentControl() { return mvSecondContentControl.get(); }

void UPServerMixedStream::addToBaseUnitDisplay(bool only)
{
    strategy::addDisplayUser(mvDisplayUseCount, mvCompositorHandler.get(), mvServer, only, "UPServerMixedStream");
}

void UPServerMixedStream::removeFromBaseUnitDisplay()
{
    strategy::removeDisplayUser(mvDisplayUseCount, mvCompositorHandler.get(), "UPServerMixedStream");
}

} // namespace upserver
