#pragma once

#include "upserver/pipeline/UPElement.h"

#include "eds/EDSScreenGrabberDataWrapper.h"

#include <QSemaphore>
#include <QThread>
#include <QVector>

#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <mutex>

// Hands pushed items to its own thread, which runs the rest of the chain. The producer is kept at
// most one item ahead (it waits in 33 ms steps), and the thread rests after each item by the load
// factor. The thread runs while the element is enabled; disabling stops it and drops the queue.
class UPThreadChangeElement : public UPElement, public QThread {
public:
    UPThreadChangeElement();
    ~UPThreadChangeElement() override;

    void mpSetEnabled(bool on) override;
    // Disabled: synchronous pass-through; enabled and paused: dropped; enabled: hand-over.
    void mpPushData(EDSScreenGrabberDataBase* item) override;
    // Upstream's free item while the queue is empty and the mutex is free at once; otherwise null.
    EDSScreenGrabberDataBase* mpGetFreeData() override;

    // Paused, pushed items are held back (dropped) and counted. Returns the number held back since
    // the last pause began.
    uint64_t setPaused(bool on);
    bool isPaused() const { return mvPaused.load(); }
    // Items held back by every paused element of the process since it started (diagnostics: what
    // a test waits for to know that a paused share looked at a new picture).
    static uint64_t heldBackTotal();
    // The frame number of the first picture held back since a pause began, by any element of the
    // process (diagnostics: what a test compares the received frames with).
    static uint32_t firstHeldBackFrame();
    int queuedCount();

protected:
    void run() override;

private:
    void startThread();
    void stopThread();

    std::mutex mvMutex;
    std::condition_variable mvCondition;
    QVector<EDSScreenGrabberDataWrapper> mvQueue;
    QSemaphore mvSemaphore{0};
    std::atomic<bool> mvStop{true}; // set while no thread runs
    std::atomic<bool> mvPaused{false};
    std::atomic<uint64_t> mvHeldBack{0}; // since the last pause began
};
