/*
 * Builds a chain of elements that captures, scales, encodes and sends pictures, and feeds it with
 * reusable data items. A self-renewing timer drives it: each tick takes free items, gives them an
 * image and a temp image, and pushes them into the capturing element. Reference counts under owner
 * names decide when items and images can be used again. New parameters are stored first and then
 * applied to the elements found by name, which also happens when the chain is built. Teardown
 * stops the capture, waits for the items to be let go, and only then removes the elements and
 * buffers.
 */
#include "upserver/streaming/UPScreenGrabber.h"

#include "upserver/pipeline/UPCapturingElementBase.h"
#include "upserver/pipeline/UPH264EncodingElement.h"
#include "upserver/pipeline/UPScalingElement.h"
#include "upserver/pipeline/UPScreenGrabberData.h"
#include "upserver/pipeline/UPScreenGrabberEndElement.h"
#include "upserver/pipeline/UPThreadChangeElement.h"
#include "upserver/pipeline/UPVideoOutputElement.h"
#include "upserver/streaming/CaptureElementFactory.h"
#include "upserver/streaming/UPConnectionMonitorLink.h"
#include "upserver/streaming/UPMixerContentCaptureElement.h"
#include "upserver/streaming/UPWindowContentCaptureElement.h"

#include "codecs/EDSTimestampProxy.h"
#include "codecs/VideoEncoder.h"
#include "eds/EDSScreenGrabberImage.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <atomic>
#include <mutex>

namespace {
// Shared by all grabbers in the process, so numbers do not repeat between them; atomic because
// grabbers may run on different threads.
std::atomic<int> gDataCounter{1};
std::atomic<int> gImageCounter{1};
std::atomic<int> gTempImageCounter{1};
std::mutex gApplyMutex; // parameter application of all grabbers (screen and thumbnail)
const QString kVideoSignalOwner = QStringLiteral("sgVideoDataAvailable");
} // namespace

UPScreenGrabber::UPScreenGrabber(EDSTimestampProxy* timestampProxy, bool, const QString& ownerName,
                                 upserver::grabber_factory::CaptureElementMaker captureElementMaker)
    : UPPipeline(timestampProxy), mvTickTimer(new QTimer(this)), mvStatsTimer(new QTimer(this)), mvOwnerName(ownerName),
      mvCaptureElementMaker(std::move(captureElementMaker))
{
    // Single shot, because tick arms it again itself: a slow tick delays the next one instead of
    // letting timeouts follow back to back.
    mvTickTimer->setSingleShot(true);
    mvTickTimer->setInterval(kTickMs);
    connect(mvTickTimer, &QTimer::timeout, this, &UPScreenGrabber::onTickTimeout);
    mvStatsTimer->setInterval(kStatsMs);
    connect(mvStatsTimer, &QTimer::timeout, this, &UPScreenGrabber::onStatsTimeout);
}

UPScreenGrabber::~UPScreenGrabber()
{
    // stop() runs destroyElements while this object is still a UPScreenGrabber.
    stop();
    // Usually empty by now, as destroyElements releases both lists; releasing an empty list does
    // nothing.
    releaseImages(mvImages);
    releaseImages(mvTempImages);
}

UPCapturingElementBase* UPScreenGrabber::capturingElement() const
{
    return findElement<UPCapturingElementBase>(QStringLiteral("UPCapturingElement"));
}

namespace {
// Which capturing element an engine type gets: the desktop grab (1) or the Tolvi/window one.
bool desktopGrab(int engineType) { return engineType == 1; }
} // namespace

// Only a change between type 1 and the others rebuilds the chain: 1 to 2 does, 2 to 3 does not and
// reaches the existing element through applyCaptureParameters. A mixing grabber is not rebuilt
// here.
void UPScreenGrabber::setScreenGrabberParameters(const UPScreenGrabberParameters& parameters)
{
    // The session's first parameters arrive after the start: when they ask for the other kind of
    // capturing element, the chain is built again with it.
    const bool rebuild = isStarted() && !mvContentMixer &&
                         desktopGrab(parameters.captureEngineType) != desktopGrab(mvParameters.captureEngineType);
    // Must be stored before the restart, since createElements reads the engine type and rates from
    // mvParameters.
    mvParameters = parameters;
    if (rebuild) {
        LOL_DEBUG << "[UPScreenGrabber::setScreenGrabberParameters] engine type " << parameters.captureEngineType
                  << ": the capturing element is made again";
        stop();
        start();
    }
    applyCaptureParameters();
    startElements();
}

void UPScreenGrabber::setContentSource(const QString& sourceInfo)
{
    // Only the window-content and mixing elements take a source; the desktop element has none.
    UPCapturingElementBase* capturing = capturingElement();
    // Both casts give null when there is no capturing element, so a source set without a chain is
    // dropped, not kept for later.
    if (auto* mixer = dynamic_cast<upserver::UPMixerContentCaptureElement*>(capturing))
        mixer->setContentSource(sourceInfo);
    else if (auto* window = dynamic_cast<upserver::UPWindowContentCaptureElement*>(capturing))
        window->setContentSource(sourceInfo);
}

void UPScreenGrabber::setContentSource2(const QString& sourceInfo)
{
    if (auto* mixer = dynamic_cast<upserver::UPMixerContentCaptureElement*>(capturingElement()))
        mixer->setContentSource2(sourceInfo);
}

void UPScreenGrabber::setLayout(const upserver::ContentLayout& first, const upserver::ContentLayout& second)
{
    if (auto* mixer = dynamic_cast<upserver::UPMixerContentCaptureElement*>(capturingElement()))
        mixer->setLayout(first, second);
}

void UPScreenGrabber::setSecondContentCrop(const QRect& cropRect)
{
    if (auto* mixer = dynamic_cast<upserver::UPMixerContentCaptureElement*>(capturingElement()))
        mixer->setSecondContentCrop(cropRect);
}

void UPScreenGrabber::backupComposition()
{
    UPCapturingElementBase* capturing = capturingElement();
    // The request is passed on for engine types 2 and 3 only; for others it is ignored.
    if (capturing && (mvParameters.captureEngineType == 2 || mvParameters.captureEngineType == 3))
        capturing->backupComposition();
}

void UPScreenGrabber::onContentSourceEvent(QString event)
{
    emit sgContentSourceEventNotify(event);
}

EDSScreenGrabberDataBase* UPScreenGrabber::createData(EDSTimestampProvider* timestampProvider)
{
    return new UPScreenGrabberData(gDataCounter.fetch_add(1), timestampProvider);
}

UPCapturingElementBase* UPScreenGrabber::createCaptureElement(float loadFactor)
{
    // The constructor passes an EDSTimestampProxy to the base class; the cast relies on
    // timestampProvider() returning that object.
    auto* proxy = static_cast<EDSTimestampProxy*>(timestampProvider());
    // A maker given to the constructor replaces the default factory and receives the same
    // arguments.
    if (mvCaptureElementMaker)
        return mvCaptureElementMaker(mvParameters, loadFactor, proxy, this, mvContentMixer);
    return upserver::grabber_factory::createCaptureElement(mvParameters, loadFactor, proxy, this, mvContentMixer);
}

void UPScreenGrabber::createElements()
{
    // Pause the threads by the CPU share; 0 % would divide by zero in the pause rule.
    const float loadShare = std::min(1.0f, std::max(0.01f, float(mvParameters.loadPercent) / 100.0f));
    // A rate that truncates to 0 is raised to 1. The load share above is limited in the same way:
    // 50 gives 0.5, 0 gives 0.01 and 150 gives 1.0.
    const int fps = std::max(1, int(mvParameters.framesPerSecond));

    UPCapturingElementBase* capturing = createCaptureElement(loadShare);
    capturing->mpSetMaximumFramesPerSecond(fps);
    capturing->setFrameRateControlEnabled(true);
    // The chain below only scales and encodes: a screen cast's pictures may come as the encoder takes them.
    capturing->setEncoderPicturesWelcome(true);
    addElement(capturing);

    // The same load share goes to the capturing element and to this one, so both sides of the
    // thread change are throttled alike.
    auto* threadChange = new UPThreadChangeElement();
    threadChange->setLoadFactor(loadShare);
    addElement(threadChange);
    linkElements(capturing, threadChange);

    auto* scaling = new UPScalingElement();
    scaling->setPaddingLeftToEncoder(true); // the encoder below pads while it converts
    scaling->mpSetEnabled(true);
    addElement(scaling);
    linkElements(threadChange, scaling);

    auto* encoder = new UPH264EncodingElement();
    addElement(encoder);
    linkElements(scaling, encoder);
    encoder->setFrameRateControlEnabled(true);
    encoder->setFramesPerSecond(fps);

    auto* output = new UPVideoOutputElement(connectionClient(), host(), descriptor());
    connect(output, &UPOutputElement::sgLinkEvent, this, &UPScreenGrabber::sgLinkEvent);
    addElement(output);
    linkElements(encoder, output);

    auto* end = new UPScreenGrabberEndElement();
    addElement(end);
    // Decided only while the chain is built: a later change of audioAvailable takes effect at the
    // next rebuild.
    if (mvParameters.audioAvailable) {
        // The process-wide monitor is held, not owned: the link element is what the pipeline deletes.
        auto* monitor = new UPConnectionMonitorLink();
        addElement(monitor);
        linkElements(output, monitor);
        linkElements(monitor, end);
    } else {
        linkElements(output, end);
    }

    // Pre-fill the pool (at most its limit) so that the first frames need no allocation.
    QList<UPScreenGrabberData*> taken;
    // The items stay referenced while they are collected, so each round has to find or create
    // another one. The loop ends early when getFreeData runs out of items or images.
    while (taken.size() < kPoolLimit) {
        UPScreenGrabberData* item = getFreeData();
        if (!item)
            break;
        taken.append(item);
    }
    // The images are detached before the hold is dropped, so the waiting items do not tie up
    // buffers.
    for (UPScreenGrabberData* item : taken) {
        item->setImage(nullptr);
        item->setTargetImage(nullptr);
        item->mpUnRef(mvOwnerName);
    }
    // The new elements know nothing yet of the pause state, capture area or keys.
    applyCaptureParameters();
}

void UPScreenGrabber::applyCaptureParameters()
{
    // Held to the end of the function. The mutex is not recursive, so nothing called from here may
    // come back into this function on the same thread.
    std::lock_guard<std::mutex> lock(gApplyMutex);
    UPCapturingElementBase* capturing = capturingElement();
    auto* output = findElement<UPVideoOutputElement>(QStringLiteral("UPVideoOutputElement"));
    auto* threadChange = findElement<UPThreadChangeElement>(QStringLiteral("UPThreadChangeElement"));
    if (threadChange) {
        // Paused, every picture stops here: nothing is encoded or sent. What was painted meanwhile
        // was looked at and dropped; on resume the room still gets the current picture, also from a
        // screen that has been still since: every parameter update enables the elements again
        // (startElements), and an enabled capturing element passes its next picture on whatever it
        // shows.
        const bool wasPaused = threadChange->isPaused();
        const uint64_t heldBack = threadChange->setPaused(mvParameters.grabbingPaused);
        if (!wasPaused && mvParameters.grabbingPaused)
            LOL_INFO << "[UPScreenGrabber::applyCaptureParameters] Paused: no picture goes to the Base Unit until resumed.";
        if (wasPaused && !mvParameters.grabbingPaused)
            LOL_INFO << "[UPScreenGrabber::applyCaptureParameters] Resumed; " << heldBack
                     << " pictures were held back while paused.";
    }
    // The frame rate may change while sharing (the Base Unit's limit arrives with its information).
    const int fps = std::max(1, int(mvParameters.framesPerSecond));
    if (auto* encoder = findElement<UPH264EncodingElement>(QStringLiteral("EDSH264EncodingElement")))
        encoder->setFramesPerSecond(fps);
    // Leaves the limit alone when the capturing element has its frame rate control switched off.
    if (capturing && capturing->isFrameRateControlEnabled())
        capturing->mpSetMaximumFramesPerSecond(fps);
    if (capturing)
        capturing->mpSetCaptureProperties(mvParameters.captureRect, mvParameters.captureSwitch, mvParameters.rotation,
                                          mvParameters.screenId, mvParameters.captureEngineType);
    // No data connection before both keys are known.
    if (output && mvParameters.hasKeys())
        output->mpSetKeys(mvParameters.encryptionKey, mvParameters.authenticationKey);
}

void UPScreenGrabber::startElements()
{
    // The base class goes first; the state checked below decides whether the timers run or stop.
    UPPipeline::startElements();
    if (isStarted() && !isPaused()) {
        // This runs at each parameter update too. Restarting an active timer would push the
        // statistics back each time.
        if (!mvStatsTimer->isActive())
            mvStatsTimer->start();
        // Called directly, so feeding begins at once instead of one interval later; tick then arms
        // the timer.
        onTickTimeout();
    } else {
        mvTickTimer->stop();
        mvStatsTimer->stop();
    }
    applyCaptureParameters();
}

void UPScreenGrabber::onTickTimeout()
{
    // A timeout that arrives after a stop or pause ends the cycle, because the timer is not armed
    // again. startElements sets it going once more.
    if (!isStarted() || isPaused())
        return;
    tick();
}

void UPScreenGrabber::tick()
{
    // Armed before the checks, so the early returns below still leave a next tick scheduled, and
    // feeding begins by itself once the size becomes valid.
    mvTickTimer->start(kTickMs);
    const UPStreamDescription& description = mvParameters.actualStreamDescription;
    // Only negative sizes stop here; 0 is passed on to the elements.
    if (description.width < 0 || description.height < 0) {
        LOL_DEBUG << "[UPScreenGrabber::onTickTimeout]: not adding frames to pipeline because resolution is not valid ...";
        return;
    }
    UPCapturingElementBase* capturing = capturingElement();
    if (!capturing)
        return;
    QElapsedTimer budget;
    budget.start();
    // The time is checked before each item, not during it, so one slow push can overrun the
    // budget. Running out of free items ends the tick earlier and so limits how many pictures are
    // under way.
    while (budget.elapsed() < kTickBudgetMs) {
        UPScreenGrabberData* item = getFreeData();
        if (!item)
            break;
        feed(item, capturing);
        // Drops only the hold taken in getFreeData. An element that still works on the item after
        // mpPushData returns needs a reference of its own.
        item->mpUnRef(mvOwnerName);
    }
}

void UPScreenGrabber::feed(UPScreenGrabberData* item, UPCapturingElementBase* capturing)
{
    // Read before the push, so the flag cannot yet describe the picture about to be captured.
    emit sgDataContainsCursor(item->containsCursor);
    const UPStreamDescription& description = mvParameters.actualStreamDescription;
    item->targetWidth = description.width;
    item->targetHeight = description.height;
    item->paddingWidth = description.horPadding;
    item->paddingHeight = description.verPadding;
    item->frameNumber = uint32_t(++mvFrameCounter);
    item->bitrate = mvParameters.bitrate;
    // dumpStatistics reads this timer to tell how long ago the item was last fed.
    item->ageTimer.start();
    item->frameTimer.start();
    // Items are reused, so the per-picture fields are cleared; otherwise values from the item's
    // previous picture would travel on with the new one.
    item->keyFrame = false;
    item->repeatsPicture = false;
    item->payloadSize = 0;
    item->encodedSize = 0;
    item->stages = UPFrameStages{};
    capturing->mpPushData(item);
}

// Gives out an item with both images or nothing at all. The caller receives it referenced under
// mvOwnerName and must call mpUnRef with that name.
UPScreenGrabberData* UPScreenGrabber::getFreeData()
{
    auto* item = dynamic_cast<UPScreenGrabberData*>(getData());
    if (!item)
        return nullptr;
    item->mpRef(mvOwnerName);
    // Detached before the search below, so that buffers left from the item's last use can be found
    // free again.
    item->setImage(nullptr);
    item->setTargetImage(nullptr);
    EDSScreenGrabberImage* image = getFreeImage(mvImages, gImageCounter);
    EDSScreenGrabberImage* temp = nullptr;
    if (image) {
        image->mpRef(mvOwnerName); // keeps it from being handed out twice while the temp is found
        temp = getFreeImage(mvTempImages, gTempImageCounter);
        if (temp) {
            item->setImage(image);
            item->setTargetImage(temp);
        }
        // Ends the temporary hold on both paths: on success the item has the image, on failure the
        // image goes back to being free.
        image->mpUnRef(mvOwnerName);
    }
    if (!image || !temp) {
        item->mpUnRef(mvOwnerName);
        return nullptr;
    }
    return item;
}

// Reuses the first image nobody else holds, and creates one only when there is none and the limit
// allows it. The result is not referenced for the caller, who must take hold of it before
// searching the same list again.
EDSScreenGrabberImage* UPScreenGrabber::getFreeImage(QList<EDSScreenGrabberImage*>& list, std::atomic<int>& counter)
{
    for (int i = 0; i < list.size(); ++i) {
        EDSScreenGrabberImage* image = list.at(i);
        if (!image->isShared()) {
            // Moving the image to the end makes the search start with those handed out longest
            // ago: with A in use and B free, A, B, C becomes A, C, B.
            list.move(i, list.size() - 1);
            return image;
        }
    }
    if (list.size() >= kImageListLimit)
        return nullptr;
    auto* image = new EDSScreenGrabberImage(counter.fetch_add(1));
    // This is the list's own hold, given up in releaseImages under the same owner. isShared() must
    // not count it, or no image in the list would ever be free.
    image->mpRef(QString());
    list.append(image);
    LOL_DEBUG << "Creating new screen grabber image buffer.";
    return image;
}

void UPScreenGrabber::releaseImages(QList<EDSScreenGrabberImage*>& list)
{
    // Emptied, not only released: a restarted grabber must never hand out a released entry.
    const QList<EDSScreenGrabberImage*> images = std::move(list);
    // A moved-from container is valid but its content is not guaranteed, so it is emptied
    // explicitly.
    list.clear();
    for (EDSScreenGrabberImage* image : images)
        image->mpUnRef(QString());
}

void UPScreenGrabber::destroyElements()
{
    // The source is stopped first and the pipeline paused next, so that no new items enter the
    // chain during the wait; onTickTimeout does nothing while paused.
    if (UPCapturingElementBase* capturing = capturingElement())
        capturing->stopCapture();
    pause();

    int waited = 0;
    bool reported = false;
    // Checks the pool again every 20 ms until no item is held by an owner that matters or the
    // limit is passed. It sleeps on the calling thread, whose event loop does not run meanwhile.
    for (;;) {
        bool failed = false;
        for (EDSScreenGrabberDataBase* item : pool()) {
            if (!item->isShared())
                continue;
            for (const QString& owner : item->owners()) {
                // Holds under the video signal's name do not count, so an item kept only by them
                // does not delay the teardown.
                if (owner.startsWith(kVideoSignalOwner))
                    continue;
                // Only the first blocking owner is logged, not one for each round.
                if (!reported) {
                    LOL_DEBUG << "-> Waiting because <<" << owner << ">> is still locking data item " << item->type()
                              << ".";
                    reported = true;
                }
                failed = true;
                break;
            }
            if (failed)
                break;
        }
        // Comes before the result is checked, so even a teardown with nothing to wait for takes at
        // least 20 ms.
        QThread::msleep(20);
        waited += 20;
        if (!failed)
            break;
        // The sum of the sleeps is compared, not a clock: with a limit of 5000 the loop gives up
        // at 5020. Teardown then continues although items are still held.
        if (waited > kStopWaitMs) {
            LOL_ERROR << "Not all data items were fully processed before screen grabber thread was stopped after five "
                         "seconds.";
            break;
        }
    }
    LOL_DEBUG << "Time waited to process data events: " << waited << " ms.";
    // Users go before what they use: elements work on items, and items refer to images.
    removeAllElements();
    releasePool();
    releaseImages(mvImages);
    releaseImages(mvTempImages);
}

void UPScreenGrabber::onStatsTimeout()
{
    dumpStatistics();
}

namespace {
// Serves both image lists. Images in use are listed with their first owner, the others only
// counted, so "3/5" means three of five are free.
template <class List> void dumpItems(const List& list, const char* label, const char* freeLabel)
{
    int freeCount = 0;
    for (auto* item : list) {
        if (!item->isShared()) {
            ++freeCount;
            continue;
        }
        LOL_DEBUG << "\t\t* " << label << " " << item->type() << " has refcount " << item->referenceCount() << ".";
        const QStringList owners = item->owners();
        LOL_DEBUG << "\t\t -> there are " << owners.size() << " lockers";
        if (!owners.isEmpty())
            LOL_DEBUG << "\t\t -> first one is locked by " << owners.first();
    }
    LOL_DEBUG << "\t\t" << freeLabel << freeCount << "/" << list.size() << ".";
}
} // namespace

void UPScreenGrabber::dumpStatistics()
{
    // Without a log handler the whole report would be built for nothing.
    if (!lol::hasHandlers(lol::getThreadLogger()))
        return;
    LOL_DEBUG << "Screen scraping stats:";
    LOL_DEBUG << "======================";
    auto* threadChange = findElement<UPThreadChangeElement>(QStringLiteral("UPThreadChangeElement"));
    if (!threadChange) {
        LOL_DEBUG << "\tThe capturing thread change element is not exist.";
    } else {
        if (!threadChange->isRunning())
            LOL_DEBUG << "\tThe capturing thread change element is no longer running.";
        LOL_DEBUG << "\t\tNumber of data elements in thread change element: " << threadChange->queuedCount() << ".";
    }
    LOL_DEBUG << (isPaused() ? "\tState: paused" : "\tState: running");
    LOL_DEBUG << "\tFramerate: " << QString::number(double(mvParameters.framesPerSecond)) << " fps";
    LOL_DEBUG << "\tData items:";
    int freeCount = 0;
    for (EDSScreenGrabberDataBase* base : pool()) {
        if (!base->isShared()) {
            ++freeCount;
            continue;
        }
        auto* item = dynamic_cast<UPScreenGrabberData*>(base);
        // The age stays 0 for an item of another type or one whose timer has not been started, as
        // with pre-filled items not yet fed.
        const qint64 age = item && item->ageTimer.isValid() ? item->ageTimer.elapsed() : 0;
        LOL_DEBUG << "\t\t* Data " << base->type() << " has refcount " << base->referenceCount() << " and was last used "
                  << age << " ms ago.";
        const QStringList owners = base->owners();
        LOL_DEBUG << "\t\t -> there are " << owners.size() << " lockers";
        if (!owners.isEmpty())
            LOL_DEBUG << "\t\t -> first one is locked by " << owners.first();
    }
    LOL_DEBUG << "\t\tFree datas: " << freeCount << "/" << pool().size() << ".";
    LOL_DEBUG << "\tImage items:";
    dumpItems(mvImages, "Image", "Free images: ");
    LOL_DEBUG << "\tTemp image items:";
    dumpItems(mvTempImages, "Temp image", "Free temp images: ");
}
