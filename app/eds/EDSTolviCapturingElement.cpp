/*
 * Runs the process-wide GrabKit engine as a capture source and copies its frames into items that
 * other code pushes in. Construction picks the method, makes or reuses the engine and starts it;
 * from then on the engine calls mpProcessFrame, which takes one semaphore permit and one pending
 * item per frame, fills the item and hands it to mvNext. mvMutex guards the pending list, while
 * atomics carry the stop and pause state between the threads. A stop must wake a waiting callback
 * before it closes the engine.
 */
#include "eds/EDSTolviCapturingElement.h"

#include "codecs/EDSTimestampProvider.h"
#include "content_source/grabkit/CGrabKit.h"
#include "content_source/grabkit/DisplayState.h"
#include "content_source/grabkit/HookLibrary.h"
#include "eds/EDSScreenGrabberImage.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <cstring>

namespace {
const QString kOwner = QStringLiteral("EDSTolviCapturingElement");
constexpr uint32_t kSrcCopy = 0x00CC0020;
constexpr uint32_t kSrcCopyCaptureBlt = 0x40CC0020;

// Guards both the engine pointer and the factory below.
std::mutex gEngineMutex;
grabkit::CGrabKit* gEngine = nullptr;
EDSTolviCapturingElement::EngineFactory gEngineFactory;

// The lock covers only the reading of the pointer. Callers use the engine after it is released, so
// the engine must not be deleted while an element still works with it.
grabkit::CGrabKit* engine()
{
    std::lock_guard<std::mutex> lock(gEngineMutex);
    return gEngine;
}

// The context is the element that mpStartCapture passed to Open.
int frameCallback(grabkit::CFrameBufferBase::IMAGE_BLOCK* block, void* context, uint32_t timestamp)
{
    return static_cast<EDSTolviCapturingElement*>(context)->mpProcessFrame(block, timestamp);
}
} // namespace

uint32_t EDSGrabKitTimestampProvider::getTimestamp()
{
    return mvProvider ? mvProvider->getTimestamp() : 0;
}

EDSTolviCapturingElement::EDSTolviCapturingElement(int aCapturingMethod, EDSTimestampProvider* apProvider,
                                                   int aScreenNumber, int aX1, int aY1, int aX2, int aY2,
                                                   int aRotation)
    : EDSCapturingElementBase(kOwner), mvScreenNumber(aScreenNumber), mvCapturingMethod(aCapturingMethod)
{
    LOL_DEBUG << "[EDSTolviCapturingElement::EDSTolviCapturingElement] Begin";
    // The adapter must exist before mpCreateGrabKit, which hands it to the engine.
    mvTimestampAdapter = std::make_unique<EDSGrabKitTimestampProvider>(apProvider);
    // Both corners belong to the area: aX1 0 and aX2 1919 give a width of 1920.
    mvWidth = aX2 - aX1 + 1;
    mvHeight = aY2 - aY1 + 1;
    mvRotation = aRotation;
    mpSelectCapturingMethod();
    mpCreateGrabKit();
    mpStartCapture();
    LOL_DEBUG << "[EDSTolviCapturingElement::EDSTolviCapturingElement] End";
}

EDSTolviCapturingElement::~EDSTolviCapturingElement()
{
    // Capture stops first, so that no frame callback runs into an element that is being taken
    // apart.
    mpStopCapture();
    grabkit::restoreDesktopCompositionState();
    grabkit::setDirectDrawEmulationOnly(0);
    grabkit::restoreDisplaySettings();
    // The engine outlives this element: it must not keep calling into the adapter.
    if (grabkit::CGrabKit* grabKit = engine())
        grabKit->setTimestampProvider(nullptr);
    mvTimestampAdapter.reset();
}

void EDSTolviCapturingElement::setEngineFactory(EngineFactory aFactory)
{
    std::lock_guard<std::mutex> lock(gEngineMutex);
    gEngineFactory = std::move(aFactory);
}

bool EDSTolviCapturingElement::releaseCaptureEngine()
{
    LOL_DEBUG << "Releasing Tolvi capture engine.";
    // Held through the delete, so a concurrent engine() call gets either the old pointer before it
    // or null after it. The next element then makes a new engine.
    std::lock_guard<std::mutex> lock(gEngineMutex);
    if (!gEngine)
        return false;
    delete gEngine;
    gEngine = nullptr;
    return true;
}

bool EDSTolviCapturingElement::mpSelectCapturingMethod()
{
    grabkit::saveDesktopCompositionState();
    if (mvCapturingMethod == 2) {
        LOL_INFO << "Tolvi BASIC capturing engine is running.";
        grabkit::setDesktopCompositionEnabled(false); // recorded only
    } else if (mvCapturingMethod == 3) {
        LOL_INFO << "Tolvi ADVANCED capturing engine is running.";
        grabkit::restoreDesktopCompositionState();
    } else {
        LOL_INFO << "mvCapturingMethod parameter is invalid. Exiting.";
        return false;
    }
    grabkit::stopCaptureHelper(true);
    grabkit::setDirectDrawEmulationOnly(1); // recorded only, never written machine-wide
    return true;
}

// An existing engine is kept, but the adapter is set each time, because the destructor of the
// previous element took its own away. The result is true even when the factory gave null; the
// other methods check for that themselves.
bool EDSTolviCapturingElement::mpCreateGrabKit()
{
    LOL_DEBUG << "[EDSTolviCapturingElement::mpCreateGrabKit] Creating Tolvi capture engine.";
    std::lock_guard<std::mutex> lock(gEngineMutex);
    if (!gEngine) {
        if (gEngineFactory)
            gEngine = gEngineFactory().release();
        else
            gEngine = new grabkit::CGrabKit();
    }
    if (gEngine)
        gEngine->setTimestampProvider(mvTimestampAdapter.get());
    return true;
}

void EDSTolviCapturingElement::mpStartCapture()
{
    // A stop leaves permits with no items behind them (1 to wake the callback and 100 after
    // Close). Left in place, they would let frames through before any item was pushed.
    while (mvSemaphore.available() > 0 && mvSemaphore.tryAcquire(1, 10)) {
    }
    mvStopRequested.store(false);
    grabkit::CGrabKit* grabKit = engine();
    if (!grabKit)
        return;
    if (mvCapturingMethod == 2)
        grabKit->SetRasterOperation(kSrcCopy);
    else if (mvCapturingMethod == 3)
        grabKit->SetRasterOperation(kSrcCopyCaptureBlt);
    grabKit->SetScreenCapture(mvScreenNumber);
    LOL_DEBUG << "[EDSTolviCapturingElement::mpStartCapture] Initializing Tolvi capture engine. ScreenID: "
              << mvScreenNumber << " Width: " << mvWidth << " Height: " << mvHeight;
    // An area of 0 to -1 in either direction gives a size of 0, which selects the engine's own
    // window size. This must be settled before Open, since mpProcessFrame compares each frame with
    // these values.
    if (mvWidth == 0 || mvHeight == 0) {
        grabKit->GetWindowSize(&mvWidth, &mvHeight);
        LOL_DEBUG << "[EDSTolviCapturingElement::mpStartCapture] Width and height is retrieved from GrabKit. Width: "
                  << mvWidth << " Height: " << mvHeight;
    }
    grabKit->SetRotation(0);
    grabKit->SetRectDist(10000);
    uint16_t bitCount = 0;
    grabKit->GetWindowBitCount(&bitCount);
    grabKit->SetCursorMode(false);
    grabKit->SetMaxFPS(30);
    grabKit->SetBitCount(4);
    LOL_DEBUG << "[EDSTolviCapturingElement::mpStartCapture] Opening Tolvicapturing engine.";
    grabKit->Open(&frameCallback, this, mvWidth, mvHeight);
    LOL_DEBUG << "[EDSTolviCapturingElement::mpStartCapture] Starting Tolvicapturing engine.";
    grabKit->Start();
    LOL_DEBUG << "[EDSTolviCapturingElement::mpStartCapture] Tolvi capture engine started.";
}

void EDSTolviCapturingElement::mpRestartCapture()
{
    mpStopCapture();
    mpStartCapture();
}

void EDSTolviCapturingElement::mpStopCapture()
{
    // The request first, so that a callback woken by the release sees it.
    mvStopRequested.store(true);
    // Wakes a callback blocked in mpProcessFrame; otherwise Close would wait for an engine thread
    // that itself waits for an item.
    mvSemaphore.release(1);
    grabkit::CGrabKit* grabKit = engine();
    if (!grabKit)
        return;
    LOL_DEBUG << "Stopping Tolvi capture engine.";
    grabKit->Close();
    LOL_DEBUG << "Stopping Tolvi capture engine. After Close().";
    LOL_DEBUG << "Stopping Tolvi capture engine. Releasing pending data items.";
    mvSemaphore.release(100);
    {
        std::lock_guard<std::mutex> lock(mvMutex);
        mvPending.clear();
    }
    LOL_DEBUG << "Stopping Tolvi capture engine. Pending data items released.";
}

// Adds one permit per item. The permit comes after the item is in the list, and a callback woken
// by it still waits for mvMutex before it looks there.
void EDSTolviCapturingElement::mpPushData(EDSScreenGrabberDataBase* apData)
{
    std::lock_guard<std::mutex> lock(mvMutex);
    mvPending.emplace_back(kOwner, apData);
    mvSemaphore.release(1);
}

int EDSTolviCapturingElement::mfGetPendingCount() const
{
    std::lock_guard<std::mutex> lock(mvMutex);
    return static_cast<int>(mvPending.size());
}

bool EDSTolviCapturingElement::mpSetCaptureArea(int aX, int aY, int aWidth, int aHeight, bool aCaptureAlphaBlending,
                                                int aRotation)
{
    if (!EDSCapturingElementBase::mpSetCaptureArea(aX, aY, aWidth, aHeight, aCaptureAlphaBlending, aRotation))
        return false;
    // The engine is given its size in Open, so an accepted area takes effect only through a stop
    // and a start. A refused area leaves the running capture alone.
    mpRestartCapture();
    mpRestartCapture();
    return true;
}

void EDSTolviCapturingElement::mpSetPaused(bool aPaused)
{
    // A repeated call must not move the counter, or a waiting frame would be dropped although
    // nothing had changed.
    if (aPaused == mvPaused.load())
        return;
    mvPaused.store(aPaused);
    mvPauseChanges.fetch_add(1);
    if (grabkit::CGrabKit* grabKit = engine()) {
        if (aPaused)
            grabKit->Pause();
        else
            grabKit->Resume();
    }
}

void EDSTolviCapturingElement::mpRefresh()
{
    if (grabkit::CGrabKit* grabKit = engine())
        grabKit->RefreshScreen();
}

// Runs in the engine's callback and may block there until mpPushData or mpStopCapture releases a
// permit. The stop and pause states are therefore checked again after the wait.
int EDSTolviCapturingElement::mpProcessFrame(const grabkit::CFrameBufferBase::IMAGE_BLOCK* apFrame,
                                             uint32_t aTimestamp)
{
    if (!apFrame)
        return 0;
    // Every block of a series carries the whole image; the series' last one is the frame.
    if (apFrame->blockCount > 0 && apFrame->blockIndex != apFrame->blockCount)
        return 0;
    // Grabbed while paused (a refresh the engine took meanwhile): nothing of it reaches anyone.
    const unsigned pauseChangesAtGrab = mvPauseChanges.load();
    // The flag is read after the counter, so a pause arriving between the two reads still shows as
    // a changed count after the wait.
    if (mvPaused.load())
        return 0;
    // A stopped element never makes the engine wait: its stop joins the engine's thread.
    if (!mvStopRequested.load()) {
        mvWaitingFrames.fetch_add(1);
        mvSemaphore.acquire(1);
        mvWaitingFrames.fetch_sub(1);
    }
    if (mvStopRequested.load()) {
        std::lock_guard<std::mutex> lock(mvMutex);
        mvPending.clear();
        return 0;
    }
    // Grabbed before a pause that came while it waited here for an item: after the resume it would
    // show the screen as it was before the pause. The item waits for the next picture, which the
    // engine takes of the whole screen.
    if (mvPauseChanges.load() != pauseChangesAtGrab) {
        // No item was taken, so the permit goes back: with one item pending the count goes from 1
        // to 0 and back to 1.
        mvSemaphore.release(1);
        LOL_DEBUG << "[EDSTolviCapturingElement::mpProcessFrame] A picture grabbed before the pause is dropped.";
        mpRefresh();
        return 0;
    }
    std::lock_guard<std::mutex> lock(mvMutex);
    // A permit alone does not prove that an item is there, and front() on an empty vector is
    // undefined.
    if (mvPending.empty())
        return 0;
    // The oldest item goes first. mvMutex stays held until the return, also during mvNext's
    // mpPushData, so that call must not come back to this element's mpPushData or
    // mfGetPendingCount on the same thread.
    EDSScreenGrabberDataWrapper wrapper = std::move(mvPending.front());
    mvPending.erase(mvPending.begin());
    // The cast is unchecked: pushed items must be EDSScreenGrabberData.
    auto* data = static_cast<EDSScreenGrabberData*>(wrapper.data());

    data->mvAgeTimer.restart();
    data->mvTimestamp = aTimestamp;
    data->mvChangedRegionValid = true;
    data->mvChangedRegion += QRect(0, 0, mvWidth, mvHeight);
    EDSScreenGrabberImage* image = data->image();
    if (image)
        image->mpSetProperties(mvWidth, mvHeight, QImage::Format_RGB32);

    const int frameWidth = static_cast<int>(apFrame->frameWidth);
    const int frameHeight = static_cast<int>(apFrame->frameHeight);
    bool usable = true;
    // The copy below uses the expected size for both sides. With 1920x1080 expected and 1280x720
    // delivered, it would read past the end of the frame.
    if (frameWidth != mvWidth || frameHeight != mvHeight) {
        LOL_DEBUG << "Mismatch in framebuffer size! -> Expected: " << mvWidth << "x" << mvHeight
                  << " Actual: " << frameWidth << "x" << frameHeight;
        usable = false;
    } else if (!image || !image->data() || !apFrame->pBits) {
        LOL_ERROR << "[EDSTolviCapturingElement::mpProcessFrame] Target buffer is NULL.";
        usable = false;
    }
    if (!usable) {
        // The item is used up without reaching mvNext, and its images are detached so that it
        // carries no picture.
        data->mpSetImage(nullptr);
        data->mpSetWorkImage(nullptr);
        return -1;
    }
    const bool reversed = apFrame->bottomUp != 0;
    // Logged only when the orientation changes, not for every frame.
    if (reversed != mvFrameReversed) {
        mvFrameReversed = reversed;
        if (reversed)
            LOL_WARNING << "[EDSTolviCapturingElement::mpProcessFrame] Frame is reversed.";
        else
            LOL_WARNING << "[EDSTolviCapturingElement::mpProcessFrame] Frame is no longer reversed.";
    }
    // Source rows are taken as packed, 4 bytes per pixel: a width of 1920 gives 7680 bytes per
    // row.
    const size_t rowBytes = static_cast<size_t>(mvWidth) * 4;
    if (reversed) {
        // The first target row comes from the last source row: at height 1080, row 0 is copied
        // from row 1079.
        for (int r = 0; r < mvHeight; ++r)
            std::memcpy(image->scanLine(r), apFrame->pBits + static_cast<size_t>(mvHeight - 1 - r) * rowBytes,
                        rowBytes);
    } else if (image->bytesPerLine() == rowBytes) {
        // A single copy works only when the target rows have no padding; otherwise each row is
        // placed through scanLine.
        std::memcpy(image->data(), apFrame->pBits, rowBytes * static_cast<size_t>(mvHeight));
    } else {
        for (int r = 0; r < mvHeight; ++r)
            std::memcpy(image->scanLine(r), apFrame->pBits + static_cast<size_t>(r) * rowBytes, rowBytes);
    }
    if (mvNext)
        mvNext->mpPushData(data);
    return 0;
}
