/*
 * Decouples the caller of mpPushData from the rest of the chain through a queue guarded by
 * mvMutex. A push appends a referenced item and releases a semaphore permit; run() takes a permit,
 * removes the oldest item and pushes it to next() on its own thread. mvCondition serves both a
 * producer waiting for room and the thread's rest between items. Stopping sets mvStop first, then
 * wakes both sides, joins the thread and drops what is still queued.
 */
#include "upserver/pipeline/UPThreadChangeElement.h"

#include "upserver/pipeline/UPData.h"
#include "upserver/pipeline/UPLoadPause.h"
#include "upserver/pipeline/UPScreenGrabberData.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QElapsedTimer>

#include <chrono>

namespace {
constexpr int kProducerWaitMs = 33;
constexpr qint64 kAliveLogMs = 60000;
std::atomic<uint64_t> gHeldBackTotal{0};
std::atomic<uint32_t> gFirstHeldBackFrame{0};
} // namespace

uint32_t UPThreadChangeElement::firstHeldBackFrame()
{
    return gFirstHeldBackFrame.load();
}

uint64_t UPThreadChangeElement::heldBackTotal()
{
    return gHeldBackTotal.load();
}

uint64_t UPThreadChangeElement::setPaused(bool on)
{
    // Only the change to paused zeroes the count: after three held-back items, a repeated
    // setPaused(true) and a later setPaused(false) both return 3, and the next pause starts at 0.
    if (on && !mvPaused.load())
        mvHeldBack.store(0);
    mvPaused.store(on);
    return mvHeldBack.load();
}

UPThreadChangeElement::UPThreadChangeElement() : UPElement(QStringLiteral("UPThreadChangeElement"))
{
    // The thread's system name (the encoder's worker threads inherit it): what a profile shows.
    setObjectName(QStringLiteral("UPThreadChange"));
    mvStop.store(false);
}

UPThreadChangeElement::~UPThreadChangeElement()
{
    stopThread();
    {
        std::lock_guard<std::mutex> lock(mvMutex);
        mvQueue.clear();
    }
    mvCondition.notify_all();
}

void UPThreadChangeElement::mpSetEnabled(bool on)
{
    if (isEnabled() == on)
        return;
    setEnabledFlag(on);
    if (on)
        startThread();
    else
        stopThread();
}

void UPThreadChangeElement::startThread()
{
    // The owner may already have started the thread right after creating the element.
    if (mvStop.load() || !isRunning()) {
        // A thread that was told to stop must finish before mvStop is cleared, or it could miss
        // the request and keep running.
        if (isRunning())
            wait();
        mvStop.store(false);
        start(QThread::InheritPriority);
    }
}

void UPThreadChangeElement::stopThread()
{
    // The exchange lets one caller do the shutdown; a later call returns without waiting for the
    // thread.
    if (mvStop.exchange(true))
        return;
    // The extra permit wakes a thread blocked on an empty queue. The join runs without mvMutex,
    // because run() needs that mutex to finish.
    mvSemaphore.release();
    mvCondition.notify_all();
    wait();
    QVector<EDSScreenGrabberDataWrapper> dropped;
    {
        std::lock_guard<std::mutex> lock(mvMutex);
        dropped.swap(mvQueue);
    }
    // The references go when `dropped` ends, outside the lock.
}

void UPThreadChangeElement::mpPushData(EDSScreenGrabberDataBase* item)
{
    if (!isEnabled()) {
        UPElement::mpPushData(item);
        return;
    }
    if (!item)
        return;
    if (mvPaused.load()) {
        auto* screen = dynamic_cast<UPScreenGrabberData*>(item);
        // fetch_add returns the old count, so just the first item of a pause can set the frame
        // number.
        if (mvHeldBack.fetch_add(1) == 0 && screen)
            gFirstHeldBackFrame.store(screen->frameNumber);
        gHeldBackTotal.fetch_add(1);
        // What the paused share saw (a test waits for it to know a paint reached the share).
        if (screen && !screen->repeatsPicture)
            LOL_DEBUG << "[UPThreadChangeElement] paused: a new picture held back (frame " << screen->frameNumber << ")";
        return;
    }
    std::unique_lock<std::mutex> lock(mvMutex);
    mvQueue.append(EDSScreenGrabberDataWrapper(name(), item));
    // With A still queued, pushing B makes the size 2 and the producer waits; once run() takes A
    // the size is 1 and the push returns.
    mvSemaphore.release();
    // The producer stays at most one item ahead of the element's thread.
    while (mvQueue.size() > 1 && !mvStop.load())
        mvCondition.wait_for(lock, std::chrono::milliseconds(kProducerWaitMs));
}

EDSScreenGrabberDataBase* UPThreadChangeElement::mpGetFreeData()
{
    std::unique_lock<std::mutex> lock(mvMutex, std::try_to_lock);
    if (!lock.owns_lock() || !mvQueue.isEmpty())
        return nullptr;
    return previous() ? previous()->mpGetFreeData() : nullptr;
}

int UPThreadChangeElement::queuedCount()
{
    std::lock_guard<std::mutex> lock(mvMutex);
    return mvQueue.size();
}

void UPThreadChangeElement::run()
{
    QElapsedTimer alive;
    alive.start();
    while (!mvStop.load()) {
        // Checked between items only, so an idle thread blocked in acquire() logs nothing.
        if (alive.elapsed() > kAliveLogMs) {
            LOL_DEBUG << "[UPThreadChangeElement::run] Thread " << name() << " is still running.";
            alive.restart();
        }
        mvSemaphore.acquire();
        if (mvStop.load())
            break;
        EDSScreenGrabberDataWrapper taken;
        {
            std::lock_guard<std::mutex> lock(mvMutex);
            // Permits can outlast their items when a stop drops the queue, so a wake-up may find
            // nothing here.
            if (!mvQueue.isEmpty())
                taken = mvQueue.takeFirst();
        }
        mvCondition.notify_all();
        if (!dynamic_cast<UPData*>(taken.data()))
            continue;
        if (auto* screen = dynamic_cast<UPScreenGrabberData*>(taken.data()))
            screen->stages.dequeued = UPFrameStages::now();
        QElapsedTimer work;
        work.start();
        if (next())
            next()->mpPushData(taken.data());
        // Gives up the reference before the rest, so the item is not held through the pause.
        taken = EDSScreenGrabberDataWrapper();
        const int64_t pause = UPLoadPause::pauseMs(loadFactor(), work.elapsed());
        if (pause > 0) {
            // Rests, but a stop request ends the rest at once.
            std::unique_lock<std::mutex> lock(mvMutex);
            mvCondition.wait_for(lock, std::chrono::milliseconds(pause), [this] { return mvStop.load(); });
        }
    }
}
