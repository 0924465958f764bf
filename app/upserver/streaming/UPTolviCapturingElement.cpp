/*
 * Captures a screen through an engine and sends each frame on in a reusable item. Free items
 * arrive through mpPushData, which queues them under mvMutex and counts them in a semaphore. The
 * engine calls mpProcessFrame, which takes one item, copies or borrows the pixels and pushes the
 * item to the next element. Starting and stopping both empty the queue, so items have to be pushed
 * after a start. With frame rate control on, unchanged and too early pictures are held back, while
 * the force and pending flags keep a needed one from being forgotten.
 */
#include "upserver/streaming/UPTolviCapturingElement.h"
#include "content_source/IContentSource.h"

#include "upserver/pipeline/UPElementMessage.h"
#include "upserver/pipeline/UPScreenGrabberData.h"
#include "upserver/streaming/UPGrabKitTimestampProvider.h"

#include "content_source/grabkit/CGrabKit.h"
#include "content_source/grabkit/DisplayState.h"
#include "content_source/grabkit/HookLibrary.h"
#include "eds/EDSScreenGrabberImage.h"

#include <lol/lol.h>
#include <screen/screen.h>

#include <algorithm>
#include <cstring>
#include <string>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace {
const QString kOwner = QStringLiteral("UPTolviCapturingElement");
constexpr uint32_t kSrcCopy = 0x00CC0020;
// Differs from kSrcCopy only in the bit 0x40000000. mpStartCapture picks this one for method 3 and
// the plain one for method 2.
constexpr uint32_t kSrcCopyCaptureBlt = 0x40CC0020;

// The context is the element pointer that mpStartCapture hands to Open, so the element must
// outlive the open engine.
int frameCallback(grabkit::CFrameBufferBase::IMAGE_BLOCK* block, void* context, uint32_t timestamp)
{
    return static_cast<UPTolviCapturingElement*>(context)->mpProcessFrame(block, timestamp);
}

// The brand text comes from three leaves, 0x80000002 to 0x80000004, with four 4-byte registers
// each: 3 * 16 = 48 bytes. A processor without these leaves counts as not virtual, and so does
// every other architecture.
bool readBrandIsVirtual()
{
#if defined(__x86_64__) || defined(__i386__)
    char brand[48] = {};
    unsigned int regs[4] = {};
    if (__get_cpuid_max(0x80000000, nullptr) < 0x80000004)
        return false;
    for (unsigned int leaf = 0; leaf < 3; ++leaf) {
        __get_cpuid(0x80000002 + leaf, &regs[0], &regs[1], &regs[2], &regs[3]);
        std::memcpy(brand + leaf * 16, regs, 16);
    }
    return UPTolviCapturingElement::brandNamesVirtualProcessor(brand, 48);
#else
    return false;
#endif
}
} // namespace

// Forwards the engine's source-lost notice; the engine holds it weakly.
class UPTolviCapturingElement::EventHandler : public grabkit::GrabKitListener {
public:
    explicit EventHandler(UPTolviCapturingElement* element) : mvElement(element) {}
    void onScreenLost(int64_t screenId) override { mvElement->onGrabKitScreenLost(screenId); }
    void onCaptureLost(int64_t, platform::screen::CaptureLoss why) override
    {
        using platform::screen::CaptureLoss;
        using Reason = content_source::IContentSource::LossReason;
        // Any cause without a case of its own is reported as Uncapturable.
        const Reason reason = why == CaptureLoss::Cancelled ? Reason::Cancelled
                              : why == CaptureLoss::Ended   ? Reason::EndedByDesktop
                              : why == CaptureLoss::WindowClosed ? Reason::WindowClosed
                              : why == CaptureLoss::Unanswered ? Reason::Unanswered
                              : why == CaptureLoss::TimedOut   ? Reason::DialogTimedOut
                                                            : Reason::Uncapturable;
        mvElement->onGrabKitCaptureLost(static_cast<int>(reason));
    }

private:
    UPTolviCapturingElement* mvElement;
};

bool UPTolviCapturingElement::brandNamesVirtualProcessor(const char* brand, int length)
{
    // The length is passed because a text that fills all 48 bytes has no closing zero. The search
    // is case-sensitive.
    return std::string(brand, size_t(length)).find("Virtual") != std::string::npos;
}

bool UPTolviCapturingElement::runsOnVirtualProcessor()
{
    // The processor is read on the first call only; initialisation of a local static is
    // thread-safe, so later callers share the result.
    static const bool isVirtual = readBrandIsVirtual();
    return isVirtual;
}

// Prepares the engine but does not start it; that takes mpSetEnabled(true). The timestamp provider
// has to exist before mpCreateGrabKit, which hands its plain pointer to the engine.
UPTolviCapturingElement::UPTolviCapturingElement(int capturingMethod, EDSTimestampProvider* timestampProvider,
                                                 int screenId, int left, int top, int right, int bottom,
                                                 int captureValue, EngineFactory engineFactory,
                                                 std::optional<bool> virtualProcessor)
    : UPCapturingElementBase(QStringLiteral("UPCapturingElement")),
      mvEngineFactory(std::move(engineFactory)),
      mvCapturingMethod(capturingMethod),
      mvVirtualProcessor(virtualProcessor.value_or(runsOnVirtualProcessor()))
{
    LOL_DEBUG << "[UPTolviCapturingElement::UPTolviCapturingElement] Begin";
    mvTimestampProvider = std::make_unique<UPGrabKitTimestampProvider>(timestampProvider);
    // QRect takes these corners as inclusive: left 0 and right 1919 make a width of 1920.
    UPCapturingElementBase::mpSetCaptureProperties(QRect(QPoint(left, top), QPoint(right, bottom)), false,
                                                   captureValue, screenId, capturingMethod);
    setUpCaptureEnvironment();
    mpCreateGrabKit();
    LOL_DEBUG << "[UPTolviCapturingElement::UPTolviCapturingElement] End";
}

// The order matters: the capture stops while the members used by mpProcessFrame still exist, and
// the engine goes before the timestamp provider it points to.
UPTolviCapturingElement::~UPTolviCapturingElement()
{
    stopCapture();
    grabkit::restoreDisplaySettings();
    if (mvGrabKit) {
        LOL_DEBUG << "Releasing Tolvi capture engine.";
        mvGrabKit.reset();
    }
    mvTimestampProvider.reset();
    std::lock_guard<std::mutex> lock(mvMutex);
    mvFreeDatas.clear();
    mvEventHandler.reset();
}

// BASIC asks for composition off, ADVANCED for the saved state back (both recorded only); any other
// method leaves it alone.
void UPTolviCapturingElement::switchComposition(int method)
{
    if (method == 2) {
        LOL_INFO << "Tolvi BASIC capturing engine is running.";
        grabkit::setDesktopCompositionEnabled(false); // recorded, never switched for other programs
    } else if (method == 3) {
        LOL_INFO << "Tolvi ADVANCED capturing engine is running.";
        grabkit::restoreDesktopCompositionState();
    }
}

void UPTolviCapturingElement::setUpCaptureEnvironment()
{
    // Saved before anything is switched, so that method 3 has a state to go back to. With an
    // invalid method the helper stays unmarked until mpSetCaptureProperties brings a valid one.
    grabkit::saveDesktopCompositionState();
    if (mvCapturingMethod != 2 && mvCapturingMethod != 3) {
        LOL_INFO << "mvCapturingMethod parameter is invalid. Exiting.";
        return;
    }
    switchComposition(mvCapturingMethod);
    markCaptureHelper();
}

void UPTolviCapturingElement::markCaptureHelper()
{
    // Both the constructor and every change of properties may come here; the settings below are
    // made once per element.
    if (mvEnvironmentSet)
        return;
    mvEnvironmentSet = true;
    grabkit::stopCaptureHelper(true);
    // Recorded only: the machine-wide value is remembered and put back, never changed.
    grabkit::setDirectDrawEmulationOnly(1);
}

// Keeps an engine that already exists. A factory may yield none, which is why the code that uses
// mvGrabKit tests it first.
bool UPTolviCapturingElement::mpCreateGrabKit()
{
    LOL_DEBUG << "[UPTolviCapturingElement::mpCreateGrabKit] Creating Tolvi capture engine.";
    if (!mvGrabKit) {
        mvGrabKit = mvEngineFactory ? mvEngineFactory() : std::make_unique<grabkit::CGrabKit>();
        // The element keeps the owning pointer, since the engine's weak one would not keep the
        // handler alive.
        mvEventHandler = std::make_shared<EventHandler>(this);
        if (mvGrabKit)
            mvGrabKit->SetListener(mvEventHandler);
    }
    // Only the real engine takes the provider; another kind of engine from the factory runs
    // without it.
    if (auto* grabKit = dynamic_cast<grabkit::CGrabKit*>(mvGrabKit.get()))
        grabKit->setTimestampProvider(mvTimestampProvider.get());
    return true;
}

void UPTolviCapturingElement::mpSetEnabled(bool enabled)
{
    UPCapturingElementBase::mpSetEnabled(enabled);
    if (!enabled) {
        stopCapture();
        return;
    }
    // The grabber enables its elements again with every parameter update, and the session sends
    // several as a share starts: an engine that already runs with the same properties goes on
    // (closing and opening it again costs a second or more and gains nothing; a change of
    // properties restarts it through mpSetCaptureProperties). Its next frame goes on whatever it
    // shows, as after a start.
    if (mvStarted) {
        mvForceFrame.store(true);
        return;
    }
    mpStartCapture();
}

void UPTolviCapturingElement::mpPushData(EDSScreenGrabberDataBase* item)
{
    if (!item)
        return;
    {
        // The item is queued before its unit is released. The other way round, mpProcessFrame
        // could win a unit and find the list still empty.
        std::lock_guard<std::mutex> lock(mvMutex);
        mvFreeDatas.emplace_back(kOwner, item);
    }
    mvFreeDataCount.release(1);
}

// Never waits: a busy lock counts as no free item, and the caller gets null. On success the caller
// owns a reference under kFreeDataOwner and has to give it back.
EDSScreenGrabberDataBase* UPTolviCapturingElement::mpGetFreeData()
{
    std::unique_lock<std::mutex> lock(mvMutex, std::try_to_lock);
    if (!lock.owns_lock() || !mvFreeDataCount.tryAcquire(1))
        return nullptr;
    if (mvFreeDatas.empty()) {
        mvFreeDataCount.release(1); // the unit belongs to no item: give it back
        return nullptr;
    }
    EDSScreenGrabberDataWrapper wrapper = std::move(mvFreeDatas.front());
    mvFreeDatas.pop_front();
    auto* item = dynamic_cast<UPData*>(wrapper.data());
    // Taken while the wrapper still holds its own reference, so the item cannot vanish in between.
    if (item)
        item->mpRef(kFreeDataOwner);
    return item;
}

int UPTolviCapturingElement::queuedFreeData()
{
    std::lock_guard<std::mutex> lock(mvMutex);
    return int(mvFreeDatas.size());
}

void UPTolviCapturingElement::mpSetCaptureProperties(const QRect& rectangle, bool layered, int value, int screenId,
                                                     int method)
{
    // Equal properties must not get past this point, because a running engine would be closed and
    // opened again for nothing.
    if (!differs(rectangle, layered, value, screenId, method) && method == mvCapturingMethod)
        return;
    mvCapturingMethod = method;
    switchComposition(method);
    // An element made before the session named its method (the grabber starts first) gets the rest
    // of the environment with the first valid one.
    if (method == 2 || method == 3)
        markCaptureHelper();
    UPCapturingElementBase::mpSetCaptureProperties(rectangle, layered, value, screenId, method);
    // The engine reads screen, size and raster operation only when it starts, so a running one is
    // restarted with the new values.
    if (mvStarted)
        mpStartCapture();
}

void UPTolviCapturingElement::mpSetMaximumFramesPerSecond(int fps)
{
    UPCapturingElementBase::mpSetMaximumFramesPerSecond(fps);
    if (mvStarted && mvGrabKit) {
        // A running engine takes the new rate at once; a stopped one gets it from mpStartCapture.
        mvGrabKit->SetMaxFPS(maximumFramesPerSecond());
        applyIdleFrameTime();
    }
}

// At 30 frames per second the limit is 1000 / 30 = 33 ms. The inner maximum avoids a division by
// zero and the outer one a limit of 0 above 1000 frames per second. Callers must have checked
// mvGrabKit.
void UPTolviCapturingElement::applyIdleFrameTime()
{
    // The engine looks less often the longer the screen stands still (up to its maximum frame
    // time); a screen stream must see a change within one frame interval, so the look-out stays
    // one interval there. An unchanged look costs a grab and a comparison, no copy and no frame.
    if (isFrameRateControlEnabled())
        mvGrabKit->SetMaxFrameTime(std::max(1, 1000 / std::max(1, maximumFramesPerSecond())));
}

bool UPTolviCapturingElement::mpProcessMessage(UPElementMessage* message)
{
    // The restarted encoder needs a picture even if the screen stands still, so the next frame
    // skips both the change test and the rate limit.
    if (message->type == UPElementMessage::RestartEncoder)
        mvForceFrame.store(true);
    return false;
}

bool UPTolviCapturingElement::encoderRefines()
{
    return encoderRefinesSince(mvLastForwarded);
}

// Asks the following elements whether the encoder is still improving the last picture. The query
// lives on the stack, so only an answer written before mpSendMessage returns counts; no next
// element or no answer means no.
bool UPTolviCapturingElement::encoderRefinesSince(uint32_t lastForwarded)
{
    UPElement* following = next();
    if (!following)
        return false;
    UPElementMessage query;
    query.direction = UPElementMessage::TowardsSink;
    query.type = UPElementMessage::RefinementQuery;
    following->mpSendMessage(&query);
    // An answer about an older frame means the last one is still on its way. The encoder's own
    // refinement passes use items queued after it (the free list is first in, first out), whose
    // numbers are higher: an answer about those is about this picture.
    return query.answered && query.refining && int32_t(query.lastEncodedFrame - lastForwarded) >= 0;
}

// Only asks whether one more frame fits, at 30 frames per second with an interval of 33,333,333
// ns. Nothing is spent here, so a frame that is dropped afterwards costs no budget; noteForwarded
// does the spending.
bool UPTolviCapturingElement::withinFrameRate()
{
    mvBudget.setInterval(std::chrono::nanoseconds(1000000000LL / std::max(1, maximumFramesPerSecond())));
    return mvBudget.availableAt(1) <= UPFrameBudget::Clock::now();
}

void UPTolviCapturingElement::noteForwarded()
{
    // Set again because the rate may have changed since the budget was last asked, and a forced
    // frame gets here without withinFrameRate.
    mvBudget.setInterval(std::chrono::nanoseconds(1000000000LL / std::max(1, maximumFramesPerSecond())));
    mvBudget.spend(UPFrameBudget::Clock::now());
}

void UPTolviCapturingElement::backupComposition()
{
    grabkit::saveDesktopCompositionState();
}

// Takes the pictures out of the queued items but leaves the items in the list. The caller holds
// the lock that guards the list.
void UPTolviCapturingElement::detachPictures(std::deque<EDSScreenGrabberDataWrapper>& list)
{
    for (EDSScreenGrabberDataWrapper& wrapper : list)
        if (auto* item = dynamic_cast<UPScreenGrabberData*>(wrapper.data())) {
            item->setImage(nullptr);
            item->setTargetImage(nullptr);
        }
}

void UPTolviCapturingElement::drain(QSemaphore& count, std::mutex& mutex, std::deque<EDSScreenGrabberDataWrapper>& list)
{
    // Takes units until none has come for 10 ms, so an empty semaphore still costs that wait.
    while (count.tryAcquire(1, 10)) {
    }
    std::deque<EDSScreenGrabberDataWrapper> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex);
        dropped.swap(list);
    }
    // The references go here, outside the lock.
}

// The pictures are detached first, so even an item that someone else still references lets go of
// them.
void UPTolviCapturingElement::releasePendingData()
{
    {
        std::lock_guard<std::mutex> lock(mvMutex);
        detachPictures(mvFreeDatas);
    }
    drain(mvFreeDataCount, mvMutex, mvFreeDatas);
}

// Serves as start and restart alike, closing a running capture first. On failure mvStarted stays
// false, so the next mpSetEnabled(true) tries again.
void UPTolviCapturingElement::mpStartCapture()
{
    stopCapture();
    if (mvStarted)
        return;
    // Items left from before are dropped, so that count and list both begin empty. No frame can go
    // on until new items are pushed.
    drain(mvFreeDataCount, mvMutex, mvFreeDatas);
    mvStopRequested = false;
    mvForceFrame.store(true); // the first frame of a start goes on whatever it shows
    if (!mvGrabKit)
        return;
    if (mvCapturingMethod == 2)
        mvGrabKit->SetRasterOperation(kSrcCopy);
    else if (mvCapturingMethod == 3)
        mvGrabKit->SetRasterOperation(kSrcCopyCaptureBlt);
    // Has to come before GetWindowSize, which is asked about the chosen source.
    mvGrabKit->SetScreenCapture(screenId());
    const QRect rect = captureRect();
    int width = rect.isValid() ? rect.width() : 0;
    int height = rect.isValid() ? rect.height() : 0;
    LOL_DEBUG << "[UPTolviCapturingElement::mpStartCapture] Initializing Tolvi capture engine. ScreenID: " << screenId()
              << " Width: " << width << " Height: " << height;
    // An invalid rectangle has become 0 x 0 above, which means the whole source: the engine then
    // supplies the size.
    if (width == 0 || height == 0) {
        mvGrabKit->GetWindowSize(&width, &height);
        LOL_DEBUG << "[UPTolviCapturingElement::mpStartCapture] Width and height is retrieved from GrabKit. Width: "
                  << width << " Height: " << height;
    }
    // Fixed for the whole run: mpProcessFrame refuses any block of another size.
    mvFrameWidth = width;
    mvFrameHeight = height;
    mvGrabKit->SetRotation(0);
    mvGrabKit->SetRectDist(10000);
    uint16_t bitCount = 0;
    mvGrabKit->GetWindowBitCount(&bitCount);
    mvGrabKit->SetCursorMode(false);
    mvGrabKit->SetMaxFPS(maximumFramesPerSecond());
    applyIdleFrameTime();
    mvGrabKit->SetBitCount(4); // the engine keeps 32-bit pixels for this value
    mvGrabKit->SetEncoderPictures(encoderPicturesWelcome());
    LOL_DEBUG << "[UPTolviCapturingElement::mpStartCapture] Opening Tolvicapturing engine.";
    const int opened = mvGrabKit->Open(&frameCallback, this, width, height);
    if (opened < 0) {
        LOL_ERROR << "[UPTolviCapturingElement::mpStartCapture] Tolvicapturing engine open failed, return value "
                  << opened;
        return;
    }
    LOL_DEBUG << "[UPTolviCapturingElement::mpStartCapture] Tolvicapturing engine opened, return value " << opened;
    if (mvGrabKit->Start()) {
        mvStarted = true;
        mvFirstFrameSent = false;
        mvSinceStart.start();
        LOL_DEBUG << "[UPTolviCapturingElement::mpStartCapture] Tolvi capture engine started.";
    } else {
        LOL_ERROR << "[UPTolviCapturingElement::mpStartCapture] Tolvi capture engine start failed.";
    }
}

// Does nothing unless a capture runs, so it may be called again at any time.
void UPTolviCapturingElement::stopCapture()
{
    if (!mvStarted)
        return;
    mvFreeDataCount.release(1);
    // Set before Close, so that a frame arriving while the engine shuts down empties the queue and
    // does not take an item.
    mvStopRequested = true;
    if (!mvGrabKit)
        return;
    LOL_DEBUG << "Stopping Tolvi capture engine.";
    mvGrabKit->Close();
    LOL_DEBUG << "Stopping Tolvi capture engine. After Close().";
    LOL_DEBUG << "Stopping Tolvi capture engine. Releasing pending data items.";
    // No items stand behind these units; releasePendingData takes them back along with the rest.
    mvFreeDataCount.release(100);
    releasePendingData();
    LOL_DEBUG << "Stopping Tolvi capture engine. Pending data items released.";
    // Cleared last, after the engine is closed and the queue is empty.
    mvStarted = false;
}

// Called by the engine for every block. Returns 0 when the frame went on or was left out on
// purpose, and -1 when the item or the picture could not be used.
int UPTolviCapturingElement::mpProcessFrame(const grabkit::CFrameBufferBase::IMAGE_BLOCK* block, uint32_t timestamp)
{
    if (!block)
        return 0;
    bool repeat = false;
    const bool control = isFrameRateControlEnabled();
    // Block numbers count from 1: of three blocks, 1 and 2 return here and 3 carries the frame on.
    if (control) {
        // Every block of a frame carries the whole image: the frame goes on once, with its last.
        if (block->blockCount > 0 && block->blockIndex < block->blockCount)
            return 0;
        const bool noChange = block->rectTop == -1;
        // An unchanged picture passes for one of three reasons: a frame was demanded, an earlier
        // change is still owed, or the encoder is still refining. Only the last makes it a repeat.
        if (noChange && !mvForceFrame.load() && !mvChangePending) {
            if (!encoderRefines())
                return 0; // nothing new: the Base Unit has this picture already
            repeat = true;
        }
    }
    const int64_t grabbed = UPFrameStages::now();
    // A change that comes too early is remembered, not lost. If the screen then stands still, the
    // engine's next report of no change finds mvChangePending set and carries the picture once the
    // budget allows. A repeat leaves no such debt.
    if (control && !mvForceFrame.load() && !withinFrameRate()) {
        mvChangePending = mvChangePending || !repeat;
        return 0;
    }
    // Does not wait for an item, so the engine's callback is not held up; the change stays owed.
    if (!mvFreeDataCount.tryAcquire(1)) {
        mvChangePending = mvChangePending || (control && !repeat);
        return 0;
    }
    EDSScreenGrabberDataWrapper wrapper;
    {
        std::unique_lock<std::mutex> lock(mvMutex);
        if (mvStopRequested) {
            detachPictures(mvFreeDatas);
            std::deque<EDSScreenGrabberDataWrapper> dropped;
            dropped.swap(mvFreeDatas);
            // Unlocked by hand because the dropped list is destroyed before the lock would be, and
            // its references should go without the mutex held.
            lock.unlock();
            while (mvFreeDataCount.tryAcquire(1)) {
            }
            return 0;
        }
        if (mvFreeDatas.empty()) {
            LOL_WARNING << "[UPTolviCapturingElement::mpProcessFrame] No frame available.";
            mvFreeDataCount.release(1); // the unit belongs to no item: give it back
            mvChangePending = mvChangePending || (control && !repeat);
            return 0;
        }
        wrapper = std::move(mvFreeDatas.front());
        mvFreeDatas.pop_front();
    }
    // Sent as soon as an item has left the queue, so it also goes out for a frame that is refused
    // further down.
    if (UPElement* following = next()) {
        UPElementMessage credit;
        credit.direction = UPElementMessage::TowardsSink;
        credit.type = UPElementMessage::FrameCredit;
        following->mpSendMessage(&credit);
    }
    // The wrapper holds its reference until this method returns, which keeps the item valid on
    // every path below.
    auto* item = dynamic_cast<UPScreenGrabberData*>(wrapper.data());
    if (!item)
        return -1;
    const int width = mvFrameWidth;
    const int height = mvFrameHeight;
    item->frameTimer.restart();
    item->timestamp = timestamp;
    EDSScreenGrabberImage* image = item->image();
    // Four bytes per pixel and no padding in the engine's rows: 1920 pixels make 7680 bytes.
    const size_t row = size_t(width) * 4;
    const bool reversed = block->bottomUp != 0;
    // A capture buffer the engine lets us keep is shown as it is (no copy); otherwise copied. The
    // encoder's own picture is always one kept.
    const bool borrow = block->keeper && !reversed && block->pBits;
    const bool encoderPicture = borrow && block->i420.valid();
    if (image && !borrow)
        image->mpSetProperties(width, height, QImage::Format_RGB32);
    // The copy below relies on the expected size and would read past a smaller buffer. The item
    // loses its pictures and does not go on.
    if (int(block->frameWidth) != width || int(block->frameHeight) != height) {
        LOL_DEBUG << "Mismatch in framebuffer size! -> Expected: " << width << "x" << height
                  << " Actual: " << block->frameWidth << "x" << block->frameHeight;
        item->setImage(nullptr);
        item->setTargetImage(nullptr);
        return -1;
    }
    // The keeper is passed along with the pointer, because the image uses the engine's buffer
    // beyond this call.
    if (image && encoderPicture)
        image->borrowI420(block->pBits, block->i420, block->keeper);
    else if (image && borrow)
        image->borrow(block->pBits, width, height, uint32_t(row), QImage::Format_RGB32, block->keeper);
    // Checked after borrowing or sizing, as either may leave the image without data.
    if (!image || !image->data() || !block->pBits) {
        LOL_ERROR << "[UPTolviCapturingElement::mpProcessFrame] Target buffer is NULL.";
        item->setImage(nullptr);
        item->setTargetImage(nullptr);
        return -1;
    }
    // Remembered so that the log gets one line per change of direction and not one per frame.
    if (reversed != mvFrameReversed) {
        mvFrameReversed = reversed;
        if (reversed)
            LOL_WARNING << "[UPTolviCapturingElement::mpProcessFrame] Frame is reversed.";
        else
            LOL_WARNING << "[UPTolviCapturingElement::mpProcessFrame] Frame is no longer reversed.";
    }
    if (borrow) {
        // shown as it is
    } else if (!reversed && image->bytesPerLine() == row) {
        // With equal row lengths and the top row first, one copy moves the whole picture.
        std::memcpy(image->data(), block->pBits, row * size_t(height));
    } else {
        for (int y = 0; y < height; ++y) {
            // A bottom-up picture is turned over: at height 1080, target row 0 comes from source
            // row 1079.
            const int sourceRow = reversed ? height - 1 - y : y;
            std::memcpy(image->scanLine(y), block->pBits + size_t(sourceRow) * row, row);
        }
    }
    // On a virtual processor every frame counts as containing the cursor, whatever the engine
    // reports.
    item->containsCursor = mvVirtualProcessor || block->cursorFlag != 0;
    item->repeatsPicture = repeat;
    // Items are reused, so the times of the previous frame are wiped before the new ones are set.
    item->stages = UPFrameStages{};
    item->stages.grabStart = block->frameStartNs;
    item->stages.grabbed = grabbed;
    item->stages.refinement = repeat;
    item->stages.filled = UPFrameStages::now();
    // Logged once per start; mpStartCapture resets the flag and the clock.
    if (!mvFirstFrameSent) {
        mvFirstFrameSent = true;
        LOL_INFO << "[UPTolviCapturingElement] the capture's first frame goes on " << mvSinceStart.elapsed()
                 << " ms after the engine started";
    }
    if (control) {
        // The flags are cleared only here, once the picture is ready, so a frame refused earlier
        // leaves the demand standing for the next one.
        mvForceFrame.store(false); // an encoder restart asked before now applies to this frame
        mvChangePending = false;
        // Later refinement queries compare the encoder's answer with this number.
        mvLastForwarded = item->frameNumber;
        noteForwarded();
    }
    // The wrapper gives up its reference on return, so the next element needs one of its own to
    // keep the item.
    if (UPElement* following = next())
        following->mpPushData(item);
    return 0;
}

// Screen loss and capture loss both end here. The loss is only logged: the engine is not closed
// and mvStarted keeps its value.
void UPTolviCapturingElement::onGrabKitSourceLost()
{
    LOL_WARNING << "[UPTolviCapturingElement::onGrabKitSourceLost]";
}

void UPTolviCapturingElement::onGrabKitScreenLost(int64_t) { onGrabKitSourceLost(); }

// The number is the LossReason that EventHandler chose, cast to int; it serves the log only.
void UPTolviCapturingElement::onGrabKitCaptureLost(int reason)
{
    LOL_WARNING << "[UPTolviCapturingElement::onGrabKitCaptureLost] reason " << reason;
    onGrabKitSourceLost();
}
