/*
 * Runs the grab loop: wait for the next frame slot, wait for news of a change, take a queued item,
 * grab into it, then forward it or give it back. The first two waits apply only under frame-rate
 * control. Each wait returns to the top of the loop, so stop requests and changed settings are
 * seen before anything is grabbed. stopCapturing may be called from another thread and ends both
 * kinds of wait, the rest on the condition variable and the wait on the change watch.
 */
#include "upserver/pipeline/UPCapturingThread.h"

#include "upserver/pipeline/UPCapturingElement.h"
#include "upserver/pipeline/UPElementMessage.h"
#include "upserver/pipeline/UPLoadPause.h"
#include "upserver/pipeline/UPScreenGrabberData.h"

#include "codecs/EDSTimestampProvider.h"
#include "eds/Desktop.h"
#include "eds/DesktopInterface.h"
#include "eds/EDSScreenGrabberImage.h"

#include <lol/lol.h>
#include <windows/windows.h>

#include <QElapsedTimer>
#include <QRect>

#include <algorithm>
#include <cstring>

namespace {
constexpr int kIdleSleepMs = 10;
constexpr qint64 kAliveLogMs = 60000;
using Clock = std::chrono::steady_clock;
} // namespace

// The load factor is read once here, so a later change on the element reaches the next thread, not
// this one.
UPCapturingThread::UPCapturingThread(uint32_t index, UPCapturingElement* element, int left, int top, int width,
                                     int height, bool layered)
    : mvIndex(index), mvElement(element), mvLeft(left), mvTop(top), mvWidth(width), mvHeight(height),
      mvLayered(layered), mvLoadFactor(element->loadFactor())
{
}

UPCapturingThread::~UPCapturingThread()
{
    stopCapturing();
}

void UPCapturingThread::startCapturing()
{
    mvStopRequested.store(false);
    start(QThread::InheritPriority);
}

void UPCapturingThread::stopCapturing()
{
    {
        // Set under the mutex so that the flag cannot change between restUntil's check and its
        // sleep; the notification would then be missed and the rest would run its full time.
        std::lock_guard<std::mutex> lock(mvRestMutex);
        mvStopRequested.store(true);
    }
    mvRestCondition.notify_all();
    {
        // The flag is already set here: if run has not stored the watch yet, its loop condition
        // sees the flag instead. The mutex keeps run from resetting the pointer during the wake.
        std::lock_guard<std::mutex> lock(mvWatchMutex);
        if (mvWatch)
            mvWatch->wake();
    }
    // Returns at once when the thread has ended or never started, so the destructor may call this
    // again.
    wait();
}

void UPCapturingThread::restUntil(Clock::time_point until)
{
    std::unique_lock<std::mutex> lock(mvRestMutex);
    mvRestCondition.wait_until(lock, until, [this] { return mvStopRequested.load(); });
}

bool UPCapturingThread::pictureChanged(const EDSScreenGrabberImage* picture)
{
    const uint8_t* pixels = picture->data();
    const size_t bytes = size_t(picture->byteSize());
    // The last picture lies either in the held desktop buffer or in the own copy, never in both.
    const uint8_t* last = mvLastKeeper ? mvLastShown : mvLastPicture.data();
    // Sizes are compared first, so memcmp reads no further than both pictures reach: going from
    // 1920 x 1080 to 1280 x 720 is a change without a byte compared. The initial size of -1 makes
    // the first picture a change.
    if (picture->width() == mvLastWidth && picture->height() == mvLastHeight && mvLastBytes == bytes &&
        (bytes == 0 || std::memcmp(last, pixels, bytes) == 0))
        return false;
    mvLastWidth = picture->width();
    mvLastHeight = picture->height();
    mvLastBytes = bytes;
    // Holding the keeper keeps the pixels valid after the item is gone. The swap frees the copy's
    // memory, which clear() would keep allocated. A borrowed picture without a keeper is copied.
    if (picture->isBorrowed() && picture->borrowedKeeper()) {
        mvLastKeeper = picture->borrowedKeeper();
        mvLastShown = pixels;
        std::vector<uint8_t>().swap(mvLastPicture);
    } else {
        mvLastKeeper.reset();
        mvLastShown = nullptr;
        mvLastPicture.assign(pixels, pixels + bytes);
    }
    return true;
}

bool UPCapturingThread::grabWithoutChange()
{
    return mvElement->forcedFramePending() || encoderRefines();
}

bool UPCapturingThread::encoderRefines()
{
    // The query is answered in place while it passes down the chain, so the result can be read
    // right after sending. With frame 12 forwarded last, an answer naming frame 11 gives false.
    UPElementMessage query;
    query.direction = UPElementMessage::TowardsSink;
    query.type = UPElementMessage::RefinementQuery;
    mvElement->sendDownstream(&query);
    // An answer about an older frame means the last one is still on its way: ask again next time.
    return query.answered && query.refining && query.lastEncodedFrame == mvLastForwarded;
}

void UPCapturingThread::run()
{
    QElapsedTimer alive;
    alive.start();
    int64_t idleMs = 0;
    std::unique_ptr<edscommon::Desktop> desktop;
    // A failure here does not end the thread: items are still taken, so their queue references are
    // given back.
    try {
        desktop = edscommon::desktopinterface::createDesktop();
    } catch (const std::exception& e) {
        LOL_ERROR << "[UPCapturingThread::run] No desktop: " << e.what();
    }
    const QRect rect(mvLeft, mvTop, mvWidth, mvHeight);
    // Made before the first grab, so that what changes from then on is heard of.
    std::shared_ptr<platform::windows::ChangeWatch> watch;
    if (desktop)
        watch = desktop->mfWatchChanges(rect);
    {
        std::lock_guard<std::mutex> lock(mvWatchMutex);
        mvWatch = watch;
    }
    bool changeHeard = true; // the first grab is due
    while (!mvStopRequested.load()) {
        if (alive.elapsed() > kAliveLogMs) {
            LOL_DEBUG << "Capturing thread " << mvIndex << " is still running.";
            alive.restart();
        }
        // Never grab faster than the frames may leave.
        const bool control = mvElement->isFrameRateControlEnabled();
        mvSlots.setFramesPerSecond(mvElement->pacedFramesPerSecond());
        const Clock::time_point due = mvSlots.nextSlot();
        if (control && Clock::now() < due) {
            restUntil(due);
            continue;
        }
        // Without news of a change nothing is grabbed unless a frame is forced or the encoder
        // refines; the wait for news lasts a frame interval (a forced frame waits no longer).
        if (control && watch && !changeHeard && !grabWithoutChange()) {
            // The cast to whole milliseconds rounds down, and the minimum of 1 keeps a very short
            // interval from turning into a call that does not wait.
            const auto interval = std::chrono::duration_cast<std::chrono::milliseconds>(mvSlots.interval()).count();
            changeHeard = watch->waitForChange(int(std::max<int64_t>(1, interval))) ==
                          platform::windows::ChangeWatch::Wait::Changed;
            continue;
        }
        // Taken only when a grab is due. While the queue is empty, neither the slot nor the news
        // of a change is used up, so the next item is filled without a new change.
        EDSScreenGrabberDataBase* item = mvElement->takeQueuedData();
        auto* data = dynamic_cast<UPScreenGrabberData*>(item);
        if (!data) {
            if (item) // not a screen item: handed back as if never queued
                item->mpUnRef(mvElement->name());
            restUntil(Clock::now() + std::chrono::milliseconds(kIdleSleepMs));
            // Only the waits for items count: three empty rounds give 30 ms, which the pause
            // calculation after the next grab receives.
            idleMs += kIdleSleepMs;
            continue;
        }
        data->timestamp = data->timestampProvider ? data->timestampProvider->getTimestamp() : 0;
        mvSlots.take(Clock::now());
        data->stages = UPFrameStages{};
        data->stages.grabStart = UPFrameStages::now();
        QElapsedTimer grab;
        grab.start();
        // The news until now is what this grab shows.
        if (watch)
            (void)watch->waitForChange(0);
        // Cleared before the grab, so a change that comes during it is left for the next wait to
        // report.
        changeHeard = false;
        const bool grabbed = desktop && data->image() && desktop->mfGrabScreenRectShared(rect, mvLayered, data->image());
        if (!grabbed)
            LOL_ERROR << "Could not grab screen data.";
        // Taken after the grab, so a request that arrived meanwhile is met by this frame; a later
        // one stays pending for the next.
        const bool forced = mvElement->takeForcedFrame();
        // The comparison runs for forced frames too, so the kept picture stays the one last sent
        // on. Without frame-rate control it is skipped and each item goes on.
        const bool changed = !control || !data->image() || pictureChanged(data->image());
        data->repeatsPicture = !forced && !changed;
        data->stages.grabbed = data->stages.filled = UPFrameStages::now();
        data->stages.refinement = data->repeatsPicture;
        // Worked out before forwarding, so the grab time includes the comparison but not the work
        // of the elements below.
        const int64_t pause = UPLoadPause::capturePauseMs(mvLoadFactor, grab.elapsed(), idleMs);
        idleMs = 0;
        if (!data->repeatsPicture || encoderRefines()) {
            // Noted before forwarding, because both branches give up the queue's reference and the
            // item must not be touched afterwards.
            mvLastForwarded = data->frameNumber;
            UPElementMessage credit; // a newer picture is on its way: ends a refinement wait
            credit.direction = UPElementMessage::TowardsSink;
            credit.type = UPElementMessage::FrameCredit;
            mvElement->sendDownstream(&credit);
            mvElement->forwardCapturedData(item);
        } else {
            if (data->image())
                data->image()->releaseBorrowed(); // the desktop's buffer is free again at once
            mvElement->releaseCapturedData(item);
        }
        if (pause > 0)
            restUntil(Clock::now() + std::chrono::milliseconds(pause));
    }
    {
        std::lock_guard<std::mutex> lock(mvWatchMutex);
        mvWatch.reset();
    }
    mvLastKeeper.reset(); // the desktop's buffer goes with the desktop
    mvLastShown = nullptr;
    // Makes the first picture of a later run count as changed.
    mvLastWidth = mvLastHeight = -1;
}
