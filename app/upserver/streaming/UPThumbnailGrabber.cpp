/*
 * Turns captured screen pictures into encoded thumbnails at a fixed interval. Two single-shot
 * timers share that interval: tick requests a capture, and onSendThumbnail encodes whatever
 * picture storePicture kept last. Both handlers rearm their own timer, so the cycle lasts until
 * startElements finds the grabber stopped or paused. The picture and its ready flag cross threads
 * and are touched only under the lock.
 */
#include "upserver/streaming/UPThumbnailGrabber.h"

#include "upserver/pipeline/UPCapturingElementBase.h"
#include "upserver/pipeline/UPScreenGrabberData.h"
#include "upserver/pipeline/UPThreadChangeElement.h"
#include "upserver/pipeline/UPThumbnailGrabberEndElement.h"
#include "upserver/streaming/ThumbnailEncoding.h"

#include <QTimer>

#include <lol/lol.h>

#include <mutex>

namespace {
std::mutex gPictureMutex; // guards mvImage and mvImageReady of every thumbnail grabber
} // namespace

UPThumbnailGrabber::UPThumbnailGrabber(EDSTimestampProxy* timestampProxy, bool isButtonConnection)
    : UPScreenGrabber(timestampProxy, isButtonConnection, QStringLiteral("UPThumbnailGrabber")),
      mvSendTimer(new QTimer(this))
{
    mvSendTimer->setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the Base Unit asked for this interval at least.
    mvSendTimer->setTimerType(Qt::PreciseTimer);
    connect(mvSendTimer, &QTimer::timeout, this, &UPThumbnailGrabber::onSendThumbnail);
}

UPThumbnailGrabber::~UPThumbnailGrabber()
{
    stop(); // the chain's end element reports here: tear it down while this part still exists
}

void UPThumbnailGrabber::setThumbnailType(int type)
{
    // The cast turns negative values into huge ones, so one comparison admits exactly 0, 1 and 2;
    // for anything else the old type stays.
    if (unsigned(type) <= 2)
        mvThumbnailType = type;
}

void UPThumbnailGrabber::updateThumbnailResolution(int width, int height)
{
    LOL_DEBUG << "UPThumbnailGrabber::updateThumbnailResolution width <" << width << "> height <" << height << ">";
    // The Base Unit's wish becomes a picture this grabber allocates: nothing beyond a 4K frame.
    if (width > kMaximumThumbnailWidth || height > kMaximumThumbnailHeight) {
        LOL_ERROR << "[UPThumbnailGrabber::updateThumbnailResolution] " << width << "x" << height
                  << " exceeds the largest thumbnail (" << kMaximumThumbnailWidth << "x" << kMaximumThumbnailHeight
                  << "); the size stays " << mvThumbnailWidth << "x" << mvThumbnailHeight;
        return;
    }
    // A wish below 320x180 in either direction is ignored, so 640x100 changes nothing. Width and
    // height change only together.
    if (width >= 320 && height >= 180) {
        mvThumbnailWidth = width;
        mvThumbnailHeight = height;
    }
}

void UPThumbnailGrabber::updateThumbnailTimeInterval(uint milliseconds)
{
    LOL_DEBUG << "UPThumbnailGrabber::updateThumbnailTimeInterval <" << milliseconds << "> msec";
    if (milliseconds < 1000)
        return;
    // Capped at one day, 86,400,000 ms, which fits an int. startElements then runs the timers with
    // the new interval, or stops them when the grabber is not running.
    mvTimeInterval = int(std::min<uint>(milliseconds, 24u * 3600u * 1000u));
    mvTickTimer->stop();
    startElements();
}

void UPThumbnailGrabber::setParameters(const UPScreenGrabberParameters& parameters)
{
    mvParameters = parameters;
    applyCaptureParameters();
}

void UPThumbnailGrabber::storePicture(const QImage& picture)
{
    std::lock_guard<std::mutex> lock(gPictureMutex);
    // A deep copy, since the caller's pixels may not outlive this call. A picture not sent yet is
    // replaced.
    mvImage = picture.copy();
    mvImageReady = true;
}

void UPThumbnailGrabber::createElements()
{
    // Percent becomes a factor from 0.01 to 1: 0 gives 0.01, 50 gives 0.5 and 150 gives 1.
    const float loadFactor = std::min(1.0f, std::max(0.01f, float(mvParameters.loadPercent) / 100.0f));
    UPCapturingElementBase* capturing = createCaptureElement(loadFactor);
    capturing->mpSetMaximumFramesPerSecond(1);
    addElement(capturing);

    auto* threadChange = new UPThreadChangeElement();
    threadChange->setLoadFactor(loadFactor);
    addElement(threadChange);
    linkElements(capturing, threadChange);

    auto* end = new UPThumbnailGrabberEndElement(this);
    addElement(end);
    linkElements(threadChange, end);
    applyCaptureParameters();
}

void UPThumbnailGrabber::startElements()
{
    LOL_DEBUG << "UPThumbnailGrabber::handlePauseStateChanged";
    UPPipeline::startElements();
    if (!isStarted() || isPaused()) {
        mvTickTimer->stop();
        mvSendTimer->stop();
        mvStatsTimer->stop();
    } else {
        mvTickTimer->start(mvTimeInterval);
        mvSendTimer->start(mvTimeInterval);
        tick();
        {
            // Clearing the flag keeps a picture from before a pause from being sent. The lock
            // needs its own scope because onSendThumbnail takes the same non-recursive mutex.
            std::lock_guard<std::mutex> lock(gPictureMutex);
            mvImageReady = false;
        }
        onSendThumbnail();
    }
    applyCaptureParameters();
}

void UPThumbnailGrabber::tick()
{
    if (!isStarted() || isPaused())
        return;
    // Rearmed before the checks, so an interval without a stream size or a free item is skipped
    // and does not end the cycle.
    mvTickTimer->start(mvTimeInterval);
    const UPStreamDescription& description = mvParameters.actualStreamDescription;
    if (description.width < 0 || description.height < 0)
        return;
    UPCapturingElementBase* capturing = capturingElement();
    if (!capturing)
        return;
    UPScreenGrabberData* item = getFreeData();
    if (!item)
        return;
    feed(item, capturing);
    item->mpUnRef(ownerName());
}

void UPThumbnailGrabber::onSendThumbnail()
{
    if (!isStarted() || isPaused())
        return;
    mvSendTimer->start(mvTimeInterval);
    QImage picture;
    {
        std::lock_guard<std::mutex> lock(gPictureMutex);
        if (!mvImageReady)
            return;
        // This copy only shares the pixels, so the lock is short and encoding runs outside it.
        // storePicture replaces mvImage and never writes into shared pixels.
        picture = mvImage;
    }
    const QSize size(mvThumbnailWidth, mvThumbnailHeight);
    const QByteArray bytes = upserver::encodeThumbnail(picture, size, mvThumbnailType);
    if (bytes.isEmpty())
        return;
    emit sgSendThumbnail(bytes, size, mvThumbnailType);
    // The interval counts from the emission: scaling and encoding take varying time, and two
    // thumbnails must never follow closer than the interval the Base Unit asked for.
    mvSendTimer->start(mvTimeInterval);
}
