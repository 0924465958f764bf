#pragma once

#include "eds/EDSScreenGrabberDataBase.h"
#include "eds/EDSScreenGrabberDataWrapper.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QRegion>
#include <QSemaphore>
#include <QString>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

class EDSScreenGrabberImage;
class EDSTimestampProvider;

// Milliseconds a threaded stage rests after `workMs` of work so that it stays at the share `load`
// of one processor: min(1000, (1 - load) x work / load), truncated; 0 when there is nothing to rest.
int edsPacingSleepMs(int64_t workMs, float load);

// One stage of the capture chain. Pushing an item references it under the element's name, lets the
// element work on it (when enabled), hands it to the next element and releases the reference, all
// on the pushing thread.
class EDSScreenGrabberElement {
public:
    explicit EDSScreenGrabberElement(const QString& aName);
    virtual ~EDSScreenGrabberElement();
    EDSScreenGrabberElement(const EDSScreenGrabberElement&) = delete;
    EDSScreenGrabberElement& operator=(const EDSScreenGrabberElement&) = delete;

    virtual void mpPushData(EDSScreenGrabberDataBase* apData);
    virtual void mpProcessData(EDSScreenGrabberDataBase* apData);

    void mpSetEnabled(bool aEnabled) { mvEnabled.store(aEnabled); }
    bool mfIsEnabled() const { return mvEnabled.load(); }
    void mpSetNextElement(EDSScreenGrabberElement* apNext) { mvNext = apNext; }
    EDSScreenGrabberElement* mfGetNextElement() const { return mvNext; }
    void mpSetMaximumCPULoad(float aLoad);
    float mfGetMaximumCPULoad() const { return mvMaximumCPULoad.load(); }
    QString mfGetName() const { return mvName; }

protected:
    // Only before the first item arrives.
    void setName(const QString& aName) { mvName = aName; }

    EDSScreenGrabberElement* mvNext = nullptr;
    std::atomic<bool> mvEnabled{true};
    QString mvName;
    std::atomic<uint32_t> mvLastTimestamp{0};
    std::atomic<float> mvMaximumCPULoad{0.5f};
};

// The first element of a chain: fills pushed free items with captured frames.
class EDSCapturingElementBase : public EDSScreenGrabberElement {
public:
    explicit EDSCapturingElementBase(const QString& aName) : EDSScreenGrabberElement(aName) {}

    // Stores the six values when any differs; true when something changed.
    virtual bool mpSetCaptureArea(int aX, int aY, int aWidth, int aHeight, bool aCaptureAlphaBlending,
                                  int aRotation);
    virtual void mpRefresh() {}
    virtual void mpSetPaused(bool aPaused) { Q_UNUSED(aPaused) }
    virtual void mpStopCapture() {}

protected:
    int mvX = 0, mvY = 0, mvWidth = 0, mvHeight = 0;
    int mvRotation = 0;
    bool mvCaptureAlphaBlending = false;
};

// One frame on its way through the chain. The item holds a reference "EDSScreenGrabberData" on each
// of its two images.
class EDSScreenGrabberData : public EDSScreenGrabberDataBase {
public:
    EDSScreenGrabberData(int aId, EDSTimestampProvider* apProvider);
    ~EDSScreenGrabberData() override;

    void mpSetImage(EDSScreenGrabberImage* apImage);
    void mpSetWorkImage(EDSScreenGrabberImage* apImage);
    EDSScreenGrabberImage* image() const { return mvImage; }
    EDSScreenGrabberImage* workImage() const { return mvWorkImage; }
    // Exchanges frame and work image (both keep their references).
    void swapImages() { std::swap(mvImage, mvWorkImage); }

    int mvTargetWidth = -1;
    int mvTargetHeight = -1;
    int mvRightPadding = 0;
    int mvBottomPadding = 0;
    QRegion mvChangedRegion;
    bool mvChangedRegionValid = false;
    QByteArray mvEncodedOutput;
    uint32_t mvTimestamp = 0;
    int mvFrameNumber = 0;
    int mvLatency = 0;
    int mvFrameInterval = 0;
    QElapsedTimer mvAgeTimer;
    EDSTimestampProvider* mvTimestampProvider;
    bool mvAVSyncTest = false;
    int mvCodecType = 0;
    QElapsedTimer mvLastUseTimer;

private:
    EDSScreenGrabberImage* mvImage = nullptr;
    EDSScreenGrabberImage* mvWorkImage = nullptr;
};

// Queues pushed items and continues the chain on a thread of its own; paced by its CPU share.
// A disabled element passes items through synchronously.
class EDSThreadChangeElement : public QThread, public EDSScreenGrabberElement {
public:
    EDSThreadChangeElement();
    ~EDSThreadChangeElement() override;

    void mpSetName(const QString& aName) { setName(aName); }
    void mpPushData(EDSScreenGrabberDataBase* apData) override;
    void mpStart();
    // Ends the thread; queued items stay referenced until the destructor.
    void mpStop();
    int mfGetQueueSize() const;

    // Milliseconds the worker slept for pacing so far (diagnostics and tests).
    int64_t mfGetPacingSleepTotal() const { return mvSleptMs.load(); }

protected:
    void run() override;

private:
    std::atomic<bool> mvStopRequest{false};
    mutable std::mutex mvMutex;
    std::vector<EDSScreenGrabberDataBase*> mvQueue;
    QSemaphore mvSemaphore{0};
    std::atomic<int64_t> mvSleptMs{0};
};

// The chain's end: drops the images, measures the frame rate and signals finished frames.
class EDSDataPropagationElement : public QObject, public EDSScreenGrabberElement {
    Q_OBJECT
public:
    // Milliseconds of a monotonic clock; tests script it.
    using Clock = std::function<int64_t()>;
    explicit EDSDataPropagationElement(Clock aClock = {});

    void mpProcessData(EDSScreenGrabberDataBase* apData) override;

signals:
    void sgVideoDataAvailable(EDSScreenGrabberDataWrapper aData);
    void sgActualFrameRateInfoAvailable(float aFrameRate);

private:
    Clock mvClock;
    int64_t mvFrameRateStart = 0;
    bool mvFrameRateTimerStarted = false;
    int mvCount = 0;
    int64_t mvLogStart = 0;
};
