/*
 * Captures either the screen, through the inherited engine, or one window, through a content
 * source; mvTolviMode says which of the two a call reaches. setContentSource changes between them
 * in a fixed order: open the new source, disable, drain, flip the flag, enable. In window mode the
 * grabber's empty items wait in a second free list, and onFrameUpdated takes one per picture,
 * copies the pixels in and hands it to the next element. Frame positions, losses and failed
 * openings go to the listener as JSON text. The frame path runs on the source's thread, so the
 * source has to be gone before the members it uses.
 */
#include "upserver/streaming/UPWindowContentCaptureElement.h"

#include "upserver/pipeline/UPScreenGrabberData.h"
#include "upserver/streaming/UPContentSourceListener.h"

#include "codecs/EDSTimestampProvider.h"
#include "content_source/Frame.h"
#include "eds/DesktopInterface.h"
#include "eds/EDSScreenGrabberImage.h"

#include <QFont>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace upserver {

namespace {
// Handed to the wrapper of each item queued in window mode; the text is the base class's name, not
// this class's.
const QString kOwner = QStringLiteral("UPTolviCapturingElement");

// Gives the frame event its text for a render result: 3 becomes InactiveSourceError, and a number
// outside 0 to 3, such as 4 or -1, becomes UnknownError.
QString resultName(int result)
{
    switch (result) {
    case 0: return QStringLiteral("OK");
    case 1: return QStringLiteral("SystemError");
    case 2: return QStringLiteral("SystemSetup");
    case 3: return QStringLiteral("InactiveSourceError");
    default: return QStringLiteral("UnknownError");
    }
}

QJsonObject rectObject(const content_source::Rect& r)
{
    return QJsonObject{{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
}
} // namespace

// Forwards a window source's events to the element, with the source that raised them.
class UPWindowContentCaptureElementEventHandler : public content_source::IContentSource::EventListener {
public:
    // Both pointers are borrowed. The element must outlive the source, which its destructor
    // ensures by dropping the source before anything else.
    UPWindowContentCaptureElementEventHandler(UPWindowContentCaptureElement* element,
                                              content_source::IContentSource* source)
        : mvElement(element), mvSource(source)
    {
    }
    void onFrameUpdated(content_source::IContentSource::RenderResult result) override
    {
        // The raising source goes along, so the frame is fetched from it and not from
        // mvContentSource, which another thread may be replacing.
        mvElement->onFrameUpdated(mvSource, result);
    }
    void onSourceLost() override { mvElement->onSourceLost(static_cast<int>(mvSource->getLossReason())); }
    void onNativeResolutionChanged(int32_t w, int32_t h) override { mvElement->onNativeResolutionChanged(w, h); }
    void onNativeRotationChanged(int32_t r) override { mvElement->onNativeRotationChanged(r); }
    void onSourceMinimized() override { mvElement->onSourceMinimized(); }

private:
    UPWindowContentCaptureElement* mvElement;
    content_source::IContentSource* mvSource;
};

// Run by every reset of mvContentSource, so replacing or clearing that pointer is enough to end
// the frame events. The order matters: stop, then close, then delete.
void UPWindowContentCaptureElement::SourceDeleter::operator()(content_source::IContentSource* source) const
{
    if (!source)
        return;
    source->stop();
    source->close();
    delete source;
}

// The unnamed integer is accepted and ignored. The timestamp provider goes to the base for engine
// frames and is also kept here, because window frames get their time in onFrameUpdated.
UPWindowContentCaptureElement::UPWindowContentCaptureElement(int capturingMethod, EDSTimestampProvider* timestampProvider,
                                                             int screenId, int left, int top, int right, int bottom,
                                                             int captureValue, int, UPContentSourceListener* listener,
                                                             CaptureSourceServices services,
                                                             EngineFactory engineFactory,
                                                             std::optional<bool> virtualProcessor)
    : UPTolviCapturingElement(capturingMethod, timestampProvider, screenId, left, top, right, bottom, captureValue,
                              std::move(engineFactory), virtualProcessor),
      mvContentSourceListener(listener),
      mvServices(services.withDefaults(true)),
      mvEDSTimestampProvider(timestampProvider)
{
    LOL_DEBUG << "[UPWindowContentCaptureElement::UPWindowContentCaptureElement]";
}

UPWindowContentCaptureElement::~UPWindowContentCaptureElement()
{
    LOL_DEBUG << "[UPWindowContentCaptureElement::~UPWindowContentCaptureElement]";
    // The source's thread ends first: no frame event may reach a half-destroyed element.
    mvContentSource.reset();
    {
        std::lock_guard<std::mutex> lock(mvContentMutex);
        mvContentFreeDatas.clear();
    }
    // Dropped only now, when the source that calls into it no longer exists.
    mvWindowEventHandler.reset();
}

// Calls the listener directly on the current thread: the source's thread for frame events, the
// caller's thread for events raised by setContentSource. Without a listener the event is dropped.
void UPWindowContentCaptureElement::notify(const QString& event)
{
    if (mvContentSourceListener)
        mvContentSourceListener->onContentSourceEvent(event);
}

// The first mpSetEnabled must run while the flag still says window mode, so that it stops the
// window source; the second runs after the flip and so reaches the engine. Flipping first would
// leave the window source running. The element ends up enabled, whatever it was before.
void UPWindowContentCaptureElement::switchToTolviMode()
{
    if (mvTolviMode)
        return;
    mpSetEnabled(false);
    releasePendingData();
    mvTolviMode = true;
    mpSetEnabled(true);
}

// mvWindowId keeps its old value. That does no harm after a switch to the screen, since a window
// request in Tolvi mode opens a source without comparing ids.
void UPWindowContentCaptureElement::destroyContentSource()
{
    mvContentSource.reset();
}

// Text that is not a JSON object parses to an empty one and is ignored, as is an object without a
// sourceType; an unknown type changes nothing.
void UPWindowContentCaptureElement::setContentSource(const QString& sourceInfo)
{
    const QJsonObject object = QJsonDocument::fromJson(sourceInfo.toUtf8()).object();
    if (!object.contains(QStringLiteral("sourceType")))
        return;
    const QString type = object.value(QStringLiteral("sourceType")).toString();
    // Going through a variant accepts the id as a JSON number or as decimal text: 123 and "123"
    // both give 123. A missing or unreadable id gives 0.
    const qint64 id = object.value(QStringLiteral("sourceID")).toVariant().toLongLong();
    if (type == QLatin1String("Window")) {
        LOL_DEBUG << "[UPWindowContentCaptureElement::setContentSource] content window source selected";
        if (mvTolviMode) {
            // Not enabled: no share shows yet. Should the window not open, the screen (the engine's
            // default) is no share the person asked for: nothing goes.
            const bool starting = !isEnabled();
            // Opened before anything is torn down: if this fails during a running share, the
            // engine simply carries on.
            if (!initContentSourceCaptureEngine(id)) {
                if (starting && !mvWithheld) {
                    LOL_WARNING << "[UPWindowContentCaptureElement::setContentSource] the share starts for window "
                                << id << ", which cannot be captured: nothing else is captured for it";
                    mvWithheld = true;
                }
                return;
            }
            mvWithheld = false;
            releasePendingData();
            mpSetEnabled(false);
            // Drained a second time because the grabber can hand in items between the first drain
            // and the end of the disabling. Both drains and the disabling come before the flag
            // flips, so they still act on the engine.
            releasePendingData();
            mvTolviMode = false;
            mpSetEnabled(true);
        } else if (id != mvWindowId) {
            // Window to window: a failed opening leaves the previous window running, and asking
            // again for the current id does nothing.
            if (!initContentSourceCaptureEngine(id))
                return;
            releasePendingData();
            // While disabled, the new source stays open but idle; the next mpSetEnabled(true)
            // starts it.
            if (mvContentEnabled && mvContentSource)
                mvContentSource->start();
        }
    } else if (type == QLatin1String("Desktop")) {
        LOL_DEBUG << "[UPWindowContentCaptureElement::setContentSource] desktop source selected";
        // Has to come first: while the screen is withheld the element is already in Tolvi mode, so
        // switchToTolviMode returns at once and only this call can start the engine.
        endWithholding();
        switchToTolviMode();
        destroyContentSource();
        if (object.contains(QStringLiteral("sourceID")) && id != 0) {
            // The id and the desktop configuration share no number, so the screen is found by its
            // device name. The first match gets the request; without a match none is sent.
            const QString name = QString::fromStdString(mvServices.screenName(id));
            const EDSDesktopConfiguration configuration = edscommon::desktopinterface::getDesktopConfiguration();
            for (const EDSScreenInfo& screen : configuration.screens) {
                if (screen.deviceName != name)
                    continue;
                EDSExtDesktopRequest request;
                request.displayId = screen.id;
                request.mode = mvServices.isPrimaryScreen(id) ? 0 : 1; // an extended screen: on
                edscommon::desktopinterface::requestExtendedDesktop(request);
                break;
            }
        }
    } else if (type == QLatin1String("Init")) {
        endWithholding();
        switchToTolviMode();
        destroyContentSource();
        mvTolviMode = true;
        // Forgets the window, so the element stands as if no window had been chosen.
        mvWindowId = 0;
        mvContentEnabled = false;
    }
}

// Opens a source for the window and adopts it only on success. On false, the previous source, its
// id and its output size are untouched. The adopted source is not started here; that is left to
// the caller.
bool UPWindowContentCaptureElement::initContentSourceCaptureEngine(int64_t windowId)
{
    std::unique_ptr<content_source::IContentSource> created = mvServices.createSource(2, windowId);
    if (!created) {
        reportNotCapturable(windowId, "no source");
        return false;
    }
    content_source::IContentSource* source = created.get();
    auto handler = std::make_shared<UPWindowContentCaptureElementEventHandler>(this, source);
    source->setEventListener(handler);
    const QRect rect = captureRect();
    // The same two numbers are kept as mvOutputWidth and mvOutputHeight, and a frame must match
    // them exactly to be passed on. An invalid rectangle gives 0 by 0.
    const int width = rect.isValid() ? rect.width() : 0;
    const int height = rect.isValid() ? rect.height() : 0;
    source->setAspectRatioMode(content_source::KeepAspectRatio);
    source->setOutputColorFormat(content_source::ARGB_32BPP_X888);
    source->setOutputResolution(width, height);
    source->setFrameInterval(33, 100);
    const content_source::IContentSource::RenderResult opened = source->open();
    if (opened != content_source::IContentSource::Success) {
        // Moved into a pointer with SourceDeleter, because the plain unique_ptr would delete the
        // source without stopping and closing it.
        std::unique_ptr<content_source::IContentSource, SourceDeleter> discard(created.release());
        discard.reset(); // closed and deleted before anyone hears of it
        reportNotCapturable(windowId, "open answered " + std::to_string(int(opened)));
        return false;
    }
    // The new source is open: the previous one is stopped, closed and deleted.
    mvWindowId = windowId;
    mvValidFrameSeen = false;
    mvOutputWidth = width;
    mvOutputHeight = height;
    mvContentSource.reset(created.release());
    // Replaced after the previous source is gone, so that the old handler outlives the source that
    // calls it.
    mvWindowEventHandler = std::move(handler);
    // The new source's first frame goes on whatever it shows (its thread starts after this).
    mvLastPictureWidth = mvLastPictureHeight = 0;
    // Also lets that frame past the frame rate check.
    requestForcedFrame();
    return true;
}

// The id is sent as text because JSON numbers are commonly read as doubles, which are exact only
// up to 2^53: 9007199254740993 would arrive as 9007199254740992.
void UPWindowContentCaptureElement::reportNotCapturable(int64_t windowId, const std::string& why)
{
    LOL_WARNING << "[UPWindowContentCaptureElement::initContentSourceCaptureEngine] window " << windowId
                << " cannot be captured (" << why << "); the current source goes on";
    notify(QString::fromUtf8(QJsonDocument(QJsonObject{{"type", "onSourceNotCapturable"},
                                                       {"SourceType", "Window"},
                                                       {"SourceID", QString::number(windowId)}})
                                 .toJson(QJsonDocument::Compact)));
}

// The exchange tests and clears the mark in one step, so a second call does nothing. The engine
// starts only if the last mpSetEnabled asked for it, a wish that is recorded even while the screen
// is withheld.
void UPWindowContentCaptureElement::endWithholding()
{
    if (!mvWithheld.exchange(false))
        return;
    LOL_INFO << "[UPWindowContentCaptureElement::setContentSource] a new source: the screen is no longer withheld";
    if (mvTolviMode && mvEnableWanted)
        UPTolviCapturingElement::mpSetEnabled(true);
}

// Notes the wish first, then follows one of three paths: withheld keeps the engine off, Tolvi mode
// passes the value to the engine, window mode starts or stops the source.
void UPWindowContentCaptureElement::mpSetEnabled(bool enabled)
{
    LOL_DEBUG << "[UPWindowContentCaptureElement::mpSetEnabled] aEnabled = " << enabled;
    mvEnableWanted = enabled;
    if (mvTolviMode && mvWithheld) {
        UPTolviCapturingElement::mpSetEnabled(false); // the window asked for cannot be taken: no screen instead
        return;
    }
    if (mvTolviMode) {
        UPTolviCapturingElement::mpSetEnabled(enabled);
        return;
    }
    // Skips the direct base class on purpose: its version would act on the screen engine, while
    // here only the enabled state is to be set.
    UPCapturingElementBase::mpSetEnabled(enabled);
    mvContentEnabled = enabled;
    if (enabled) {
        // Set before the start, so that the source's first frame already finds the request.
        requestForcedFrame();
        if (mvContentSource)
            mvContentSource->start();
    } else {
        if (mvContentSource)
            mvContentSource->stop();
        // Drained after the stop, so that frame events do not take items from the list while it is
        // being emptied.
        releasePendingData();
    }
}

void UPWindowContentCaptureElement::mpPushData(EDSScreenGrabberDataBase* item)
{
    if (!item)
        return;
    // In Tolvi mode the base's push runs with this lock held, so its list lock nests inside
    // mvContentMutex. Code holding the base's lock must not take this one, or the two could
    // deadlock.
    std::lock_guard<std::mutex> lock(mvContentMutex);
    if (mvTolviMode) {
        UPTolviCapturingElement::mpPushData(item);
        return;
    }
    mvContentFreeDatas.emplace_back(kOwner, item);
    // Released once the item is in the list, so that whoever gets the unit finds an item to go
    // with it.
    mvContentFreeDataCount.release(1);
}

// Reaches the base only. An open window source keeps the output size it was opened with; a new
// rectangle counts for the next window opened.
void UPWindowContentCaptureElement::mpSetCaptureProperties(const QRect& rectangle, bool layered, int value,
                                                           int screenId, int method)
{
    LOL_DEBUG << "[UPWindowContentCaptureElement::mpSetCaptureProperties]";
    UPTolviCapturingElement::mpSetCaptureProperties(rectangle, layered, value, screenId, method);
}

void UPWindowContentCaptureElement::backupComposition()
{
    UPTolviCapturingElement::backupComposition();
}

// Empties both lists, whichever mode is on. The inner block ends before drain because drain takes
// the same mutex itself, and a std::mutex locked twice by one thread deadlocks. It can take a
// while, as drain may wait for each unit.
void UPWindowContentCaptureElement::releasePendingData()
{
    {
        std::lock_guard<std::mutex> lock(mvContentMutex);
        LOL_DEBUG << "[UPWindowContentCaptureElement::releaseScreenGrabberData]";
        detachPictures(mvContentFreeDatas);
        LOL_DEBUG << "[UPWindowContentCaptureElement::drainDatas]";
    }
    drain(mvContentFreeDataCount, mvContentMutex, mvContentFreeDatas);
    UPTolviCapturingElement::releasePendingData();
}

void UPWindowContentCaptureElement::onGrabKitSourceLost()
{
    LOL_WARNING << "[UPWindowContentCaptureElement::onGrabKitSourceLost]";
    onSourceLost();
}

// Sends the id with the event, for example {"type":"onSourceLost","ScreenID":7}, so a vanished
// screen can be told from the other losses.
void UPWindowContentCaptureElement::onGrabKitScreenLost(int64_t screenId)
{
    LOL_WARNING << "[UPWindowContentCaptureElement::onGrabKitSourceLost] screen " << screenId;
    notify(QStringLiteral("{\"type\":\"onSourceLost\",\"ScreenID\":%1}").arg(screenId));
}

// Runs on the source's thread for each frame event: decides whether the picture may go on, takes a
// free item, fills it, pushes it and reports the frame. Without frame-rate control the first step
// is skipped and every frame tries for an item.
void UPWindowContentCaptureElement::onFrameUpdated(content_source::IContentSource* source,
                                                   content_source::IContentSource::RenderResult result)
{
    if (!source)
        return;
    std::shared_ptr<content_source::Frame> frame = source->getFrame();
    // With frame-rate control (the screen stream), as the Tolvi engine does: a frame whose picture
    // did not change goes on only while the encoder still refines the last one (or when a start or
    // an encoder restart asks for one), and never sooner than the frame rate allows; a change held
    // back shows in the next frame, which the source delivers within its longest interval.
    bool repeat = false;
    const bool control = isFrameRateControlEnabled();
    if (control && frame && frame->getData()) {
        const bool forced = forcedFrame();
        // Checked before the comparison, because pictureChanged also stores the picture. A frame
        // compared and then skipped would look unchanged next time, and its change would be lost.
        if (!forced && !withinFrameRate()) {
            reportFrame(frame.get(), result); // the session still hears where the window is
            return;
        }
        const content_source::Size size = frame->getSize();
        // The source hands out its last frame again (the same buffer with the same capture time)
        // when the window did not change: known unchanged without reading it.
        const bool again = frame->getTimestamp() != std::numeric_limits<int64_t>::min() &&
                           frame->getTimestamp() == mvLastPictureTimestamp && frame->getData() == mvLastPictureData &&
                           mvLastPictureWidth == size.width && mvLastPictureHeight == size.height;
        // A buffer shorter than the full picture counts as changed without being compared, since
        // the comparison would read past its end. The size check further down then keeps it from
        // being sent.
        const bool changed = frame->getDataSize() < size.width * size.height * 4 ||
                             (!again && pictureChanged(frame->getData(), size.width, size.height));
        mvLastPictureTimestamp = frame->getTimestamp();
        mvLastPictureData = frame->getData();
        if (!changed && !forced) {
            if (!encoderRefinesSince(mvLastContentForwarded)) {
                reportFrame(frame.get(), result); // nothing new for the Base Unit, but for the session
                return;
            }
            // Reached only by an unchanged picture sent for the encoder's sake. An unchanged
            // picture sent on a forced request keeps repeat false.
            repeat = true;
        }
    }
    // Does not wait: with no free item the frame is dropped and the source's thread goes on.
    if (!mvContentFreeDataCount.tryAcquire(1)) {
        // Width 0 matches no real frame, so it defeats both the same-buffer shortcut and the size
        // test in pictureChanged.
        if (control)
            mvLastPictureWidth = 0; // not passed on: the picture counts as new next time
        return;
    }
    if (!frame) {
        mvContentFreeDataCount.release(1); // no item taken: the unit stays with its item
        return;
    }
    EDSScreenGrabberDataWrapper wrapper;
    {
        std::lock_guard<std::mutex> lock(mvContentMutex);
        if (mvContentFreeDatas.empty()) {
            LOL_WARNING << "[UPWindowContentCaptureElement::onFrameUpdated] No frame available.";
            mvContentFreeDataCount.release(1);
            if (control)
                mvLastPictureWidth = 0;
            return;
        }
        wrapper = std::move(mvContentFreeDatas.front());
        mvContentFreeDatas.pop_front();
    }
    auto* item = dynamic_cast<UPScreenGrabberData*>(wrapper.data());
    if (!item)
        return;
    // Read once, so that the check, the copy and the notice below work with the same window and
    // size even if a new window is chosen meanwhile.
    const int64_t window = mvWindowId;
    const bool inFront = mvServices.isForegroundWindow(window);
    const int width = mvOutputWidth;
    const int height = mvOutputHeight;
    const content_source::Size size = frame->getSize();
    EDSScreenGrabberImage* image = item->image();
    // The order counts: the image is given its size before its buffer is asked for, and the byte
    // check bounds the copy below. For 1280 by 720 the frame must hold at least 1280 * 720 * 4 =
    // 3686400 bytes.
    const bool fits = size.width == width && size.height == height && frame->getData() && image &&
                      image->mpSetProperties(width, height, QImage::Format_RGB32) && image->data() &&
                      frame->getDataSize() >= width * height * 4;
    if (!fits) {
        // Never push a picture this frame did not fill (it may hold another window's pixels): the
        // item goes back to the free list.
        std::lock_guard<std::mutex> lock(mvContentMutex);
        mvContentFreeDatas.push_back(std::move(wrapper));
        mvContentFreeDataCount.release(1);
    } else {
        item->containsCursor = !inFront;
        item->frameTimer.restart();
        item->timestamp = mvEDSTimestampProvider ? mvEDSTimestampProvider->getTimestamp() : 0;
        // A single block copy works because both sides hold 4-byte pixels with no padding between
        // rows.
        std::memcpy(image->data(), frame->getData(), size_t(width) * size_t(height) * 4);
        if (result == content_source::IContentSource::Success)
            mvValidFrameSeen = true;
        else if (!mvValidFrameSeen && !inFront)
            paintForegroundNotice(image->data(), width, height);
        item->repeatsPicture = repeat;
        item->stages = UPFrameStages{};
        // Both stages share one time, taken after the copy.
        item->stages.grabbed = item->stages.filled = UPFrameStages::now();
        item->stages.refinement = repeat;
        if (control) {
            // Cleared only here, with a filled item about to leave. Each earlier return keeps the
            // request alive for the next frame.
            clearForcedFrame();
            // Noted before the push, since the next element may use the item as soon as it has it.
            mvLastContentForwarded = item->frameNumber;
            noteForwarded();
        }
        if (UPElement* following = next())
            following->mpPushData(item);
    }
    // Also reached when the picture did not fit, so the listener still learns where the window is.
    reportFrame(frame.get(), result);
}

// Leaves before building any JSON when nobody listens, as this can run for every frame.
// "coordinate" carries the frame rectangle and "rect" the content rectangle.
void UPWindowContentCaptureElement::reportFrame(const content_source::Frame* frame,
                                                content_source::IContentSource::RenderResult result)
{
    if (!mvContentSourceListener || !frame)
        return;
    const content_source::Size size = frame->getSize();
    QJsonObject param{{"coordinate", rectObject(frame->getFrameRect())},
                      {"rect", rectObject(frame->getContentRect())},
                      {"size", QJsonObject{{"width", size.width}, {"height", size.height}}},
                      {"id", qint64(frame->getSourceId())},
                      {"result", resultName(result)}};
    QJsonObject event{{"type", "onFrameUpdated"}, {"param", param}};
    notify(QString::fromUtf8(QJsonDocument(event).toJson(QJsonDocument::Compact)));
}

// Answers whether the picture differs from the kept one and makes it the kept one, so a second
// call with the same pixels returns false. At 1280 by 720 a row is 5120 bytes, and one changed row
// costs one copy of that size.
bool UPWindowContentCaptureElement::pictureChanged(const uint8_t* pixels, int width, int height)
{
    // Compared and kept row by row: an unchanged frame costs a read, a change the changed rows.
    const size_t row = size_t(width) * 4;
    if (mvLastPicture.size() != row * size_t(height))
        mvLastPicture.assign(row * size_t(height), 0);
    // The size is compared as well as the bytes: 1280 by 720 and 720 by 1280 need equally large
    // buffers, so the kept one is not reset between them. It also makes an all-black first picture
    // count as new against a zeroed buffer.
    bool changed = mvLastPictureWidth != width || mvLastPictureHeight != height;
    // No early exit at the first difference: the remaining rows must be brought up to date too, or
    // the next comparison would use stale ones.
    for (int y = 0; y < height; ++y) {
        uint8_t* kept = mvLastPicture.data() + size_t(y) * row;
        const uint8_t* now = pixels + size_t(y) * row;
        if (std::memcmp(kept, now, row) != 0) {
            std::memcpy(kept, now, row);
            changed = true;
        }
    }
    mvLastPictureWidth = width;
    mvLastPictureHeight = height;
    return changed;
}

void UPWindowContentCaptureElement::paintForegroundNotice(uint8_t* pixels, int width, int height)
{
    if (!pixels || width <= 0 || height <= 0)
        return;
    // Wraps the caller's memory without copying it, so the painter draws straight into the
    // outgoing picture.
    QImage picture(pixels, width, height, width * 4, QImage::Format_RGB32);
    QPainter painter(&picture);
    // Centred vertically: at height 720 the band starts at 312 and ends at 408. Below 96 the start
    // is negative, and the painter clips what lies outside.
    const QRect band(0, (height - 96) / 2, width, 96);
    painter.fillRect(band, Qt::black);
    QFont font(QStringLiteral("Times"), 12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(band, Qt::AlignCenter, QStringLiteral("Please bring the window to foreground"));
}

void UPWindowContentCaptureElement::onGrabKitCaptureLost(int reason)
{
    LOL_WARNING << "[UPWindowContentCaptureElement::onGrabKitCaptureLost] reason " << reason;
    onSourceLost(reason);
}

// Only reports; the source and the mode stay as they are until the next setContentSource. Reason 0
// sends the bare event, while 2 sends {"type":"onSourceLost","Reason":2}.
void UPWindowContentCaptureElement::onSourceLost(int reason)
{
    LOL_WARNING << "[UPWindowContentCaptureElement::onSourceLost]";
    if (reason == 0)
        notify(QStringLiteral("{\"type\":\"onSourceLost\"}"));
    else
        notify(QStringLiteral("{\"type\":\"onSourceLost\",\"Reason\":%1}").arg(reason));
}

void UPWindowContentCaptureElement::onSourceMinimized()
{
    LOL_WARNING << "[UPWindowContentCaptureElement::onSourceMinimized]";
    notify(QStringLiteral("{\"type\":\"onSourceMinimized\"}"));
}

// Logged only: the output size was fixed when the source was opened and does not follow the
// window.
void UPWindowContentCaptureElement::onNativeResolutionChanged(int32_t width, int32_t height)
{
    LOL_DEBUG << "[UPWindowContentCaptureElement::onNativeResolutionChanged] width = " << width
              << " height = " << height;
}

void UPWindowContentCaptureElement::onNativeRotationChanged(int32_t)
{
    LOL_DEBUG << "[UPWindowContentCaptureElement::onNativeRotationChanged] ";
}

} // namespace upserver
