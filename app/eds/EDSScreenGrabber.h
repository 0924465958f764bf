#pragma once

#include "eds/EDSThread.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QPaintDevice;
class EDSGrabberHost;
class EDSScreenGrabberDataBase;
class EDSScreenGrabberImage;
class EDSScreenGrabberThread;
class EDSTimestampProvider;
namespace edscommon {
class Desktop;
}

// Runs on the grabber thread: builds the element chain, hands it free items at the host's frame rate
// and tears it down (streaming), or captures one preview frame. Setters of the owning thread write
// the flags and numbers directly (atomics) and the target size under the grabber mutex.
class EDSScreenGrabber : public QObject {
    Q_OBJECT
public:
    EDSScreenGrabber(EDSGrabberHost* apServer, EDSScreenGrabberThread* apThread, EDSTimestampProvider* apProvider);
    ~EDSScreenGrabber() override;

    void mpRun(bool aPreview);
    void mpRunInStreamingMode();
    void mpRunPreview();

    // Pool accessors: the first free item (moved to the pool's end), a new one while the pool is below
    // `limit`, else wait in 10 ms steps. Data items wait until the stop request; images give up after
    // more than 1000 ms.
    EDSScreenGrabberDataBase* mfGetFreeData(std::vector<EDSScreenGrabberDataBase*>& aPool, int aLimit,
                                            int64_t* apWaited);
    EDSScreenGrabberImage* mfGetScreenGrabberImage(std::vector<EDSScreenGrabberDataBase*>& aPool, int aLimit,
                                                   int64_t* apWaited);

    void mpPaintOverrideOverlay(QPaintDevice* apDevice);
    void mpPaintOnTopOverlay(QPaintDevice* apDevice);
    void mpPaintInputDesktopMessage(QPaintDevice* apDevice);

    void mpSetTargetResolution(int aWidth, int aHeight, int aRightPadding, int aBottomPadding);

    // Milliseconds between frames at `rate` frames per second (truncated); 0: no pacing.
    static int frameIntervalMs(float rate) { return rate > 0.0f ? static_cast<int>(1000.0f / rate) : 0; }

    std::atomic<bool> mvCaptureAlphaBlending{false};
    std::atomic<bool> mvRefreshRequested{false};
    std::atomic<bool> mvPreviewRequested{false};
    std::atomic<bool> mvPaused{false};
    std::atomic<bool> mvStopRequested{false};
    std::atomic<bool> mvOverrideActive{false};
    std::atomic<bool> mvAVSyncTest{false};
    std::atomic<bool> mvCompositionBackupRequested{false};
    std::atomic<int> mvScreenNumber{0};
    std::atomic<int> mvX1{0}, mvY1{0}, mvX2{-1}, mvY2{-1};
    std::atomic<int> mvRotation{0};
    // Changed only while the thread is stopped.
    QString mvOverrideOverlay;
    QString mvInputDesktopMessage;
    QString mvOnTopOverlay;

private:
    void writeStatistics(const std::vector<EDSScreenGrabberDataBase*>& dataPool,
                         const std::vector<EDSScreenGrabberDataBase*>& imagePool, int64_t sinceReportMs,
                         int64_t waitedData, int64_t waitedImages, int64_t paused, class EDSThreadChangeElement* first);

    EDSGrabberHost* mvServer;
    EDSTimestampProvider* mvTimestampProvider;
    QString mvThreadDesktopName;
    EDSScreenGrabberThread* mvThread;
    int mvFrameCounter = 0;
    std::unique_ptr<edscommon::Desktop> mvDesktop;
    std::mutex mvMutex; // target size and padding
    int mvTargetWidth = -1, mvTargetHeight = -1;
    int mvRightPadding = 0, mvBottomPadding = 0;
};

// The grabber thread: keeps every capture parameter across runs and forwards changes to the current
// run's grabber. Its operations are called on the server's thread.
class EDSScreenGrabberThread : public EDSThread {
public:
    EDSScreenGrabberThread(EDSGrabberHost* apServer, EDSTimestampProvider* apProvider);
    ~EDSScreenGrabberThread() override;

    void mpStart(bool aPreview);
    // Sets the grabber's stop request every 50 ms until the run has ended. A run that has not ended
    // after 8050 ms is logged as an error and waited for further: a running thread is never left
    // behind (its object would be deleted under it).
    void mpStop();
    void mpPause();
    void mpResume();

    void mpSetCaptureAlphaBlending(bool aOn);
    void mpSetAVSyncTest(bool aOn);
    void mpSetScreenID(int aScreen);
    void mpSetScreenRect(int aX1, int aY1, int aX2, int aY2);
    void mpSetRotation(int aRotation);
    void mpSetTargetResolution(int aWidth, int aHeight, int aRightPadding, int aBottomPadding);
    void mpSetOnTopOverlay(const QString& aOverlay);
    void mpSetInputDesktopMessage(const QString& aOverlay);
    void mpSetOverrideOverlay(const QString& aOverlay);
    void mpClearOverrideOverlay();
    void mpRequestRefresh();
    void mpRequestPreview();
    void mpRequestCompositionBackup();

    bool mfIsPaused() const { return mvPaused.load(); }
    bool mfIsOverrideActive() const { return mvOverrideActive; }
    QString mfGetOnTopOverlay() const { return mvOnTopOverlay; }
    QString mfGetInputDesktopMessage() const { return mvInputDesktopMessage; }
    QString mfGetOverrideOverlay() const { return mvOverrideOverlay; }

    static QString defaultInputDesktopMessage();

protected:
    void run() override;

private:
    template <class F> void withGrabber(F f)
    {
        std::lock_guard<std::mutex> lock(mvGrabberMutex);
        if (mvGrabber)
            f(mvGrabber);
    }
    void restartWithOverlay(const std::function<void()>& store);

    EDSGrabberHost* mvServer;
    std::mutex mvGrabberMutex; // guards mvGrabber against its deletion at the end of a run
    EDSScreenGrabber* mvGrabber = nullptr;
    EDSTimestampProvider* mvTimestampProvider;
    std::atomic<bool> mvPaused{true};
    bool mvCaptureAlphaBlending = false;
    bool mvAVSyncTest = false;
    bool mvOverrideActive = false;
    std::atomic<bool> mvPreviewMode{false};
    int mvScreenNumber;
    int mvX1 = 0, mvY1 = 0, mvX2 = -1, mvY2 = -1;
    int mvRotation = 0;
    int mvTargetWidth = -1, mvTargetHeight = -1;
    QString mvOverrideOverlay;
    QString mvInputDesktopMessage;
    QString mvOnTopOverlay;
    int mvRightPadding = 0, mvBottomPadding = 0;
};
