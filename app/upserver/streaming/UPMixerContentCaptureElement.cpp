/*
 * Captures up to two content sources and mixes their frames into pictures for the next pipeline
 * element. Empty items arrive through mpPushData and wait on a free list; a frame event on a
 * source's thread takes one, fills it from the current frames by layout and pushes it on, or puts
 * it back if that fails. mvSourcesMutex is for sources and layouts, mvStatsMutex for counters and
 * the crop, mvFreeDatasMutex for the list; where they nest, mvSourcesMutex comes first. Frame
 * events just try for it, so a reconfiguration costs frames but does not block a source's thread.
 */
#include "upserver/streaming/UPMixerContentCaptureElement.h"

#include "upserver/pipeline/UPScreenGrabberData.h"
#include "upserver/streaming/UPContentSourceListener.h"

#include "codecs/EDSTimestampProvider.h"
#include "content_source/Frame.h"
#include "eds/EDSScreenGrabberImage.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

namespace upserver {

namespace {
// Owner name given to the wrappers on the free list; mpGetFreeData takes its reference under
// kFreeDataOwner instead.
const QString kOwner = QStringLiteral("UPTolviCapturingElement");

int64_t msSince(UPMixerContentCaptureElement::Clock::time_point t, UPMixerContentCaptureElement::Clock::time_point now)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(now - t).count();
}

QString typeName(int type)
{
    switch (type) {
    case 0: return QStringLiteral("Unknown");
    case 1: return QStringLiteral("Desktop");
    case 2: return QStringLiteral("Window");
    case 3: return QStringLiteral("Camera");
    default: return QStringLiteral("Null");
    }
}

// The range is checked before the table is indexed, so a result added later reads as
// "UnknownError" until it gets a name here.
QString resultName(int result)
{
    static const char* names[] = {"OK", "SystemError", "SystemSetup", "InactiveSourceError", "InactiveSourceMinimized",
                                  "NotExisting"};
    return result >= 0 && result <= 5 ? QString::fromLatin1(names[result]) : QStringLiteral("UnknownError");
}

// Text that is not a JSON object yields type 4 and id 0, the null source, as does an object
// without these keys. Going through QVariant lets sourceID be a number or a numeric string.
void parseDescription(const QString& text, int& type, int64_t& id)
{
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    const QString sourceType = object.value(QStringLiteral("sourceType")).toString();
    type = sourceType == QLatin1String("Window") ? 2 : sourceType == QLatin1String("Desktop") ? 1 : 4;
    id = object.value(QStringLiteral("sourceID")).toVariant().toLongLong();
}

// The size must match exactly, since copyInto does no scaling and derives the length of a source
// row from the target width.
bool frameFits(const content_source::Frame* frame, int width, int height)
{
    const content_source::Size size = frame->getSize();
    if (size.width == width && size.height == height)
        return true;
    LOL_ERROR << "[upserver::`anonymous-namespace'::isFrameFitsLayout] Frame not fit, source:" << size.width << "x"
              << size.height << " target: " << width << "x" << height;
    return false;
}

// Source rows are read without padding, rect.width() * 4 bytes each, so the frame must have
// exactly the size of the rectangle; callers check this and the data size first. Target rows go
// through scanLine and may be padded. For a rectangle with left 960 and width 960, each row puts
// 3840 bytes at offset 3840.
void copyInto(EDSScreenGrabberImage* image, const content_source::Frame* frame, const QRect& rect)
{
    const int rowBytes = rect.width() * 4;
    const uint8_t* source = frame->getData();
    for (int y = 0; y < rect.height(); ++y)
        std::memcpy(image->scanLine(rect.top() + y) + size_t(rect.left()) * 4, source + size_t(y) * rowBytes,
                    size_t(rowBytes));
}
} // namespace

// One source's listener: accounting, the element's frame event, throttling and statistics.
class UPMixerContentCaptureElement::EventHandler : public content_source::IContentSource::EventListener {
public:
    // The pointers are not owned. A handler is tied to one source object, so configure makes a new
    // one whenever a source is replaced.
    EventHandler(UPMixerContentCaptureElement* element, int index, content_source::IContentSource* source)
        : mvElement(element), mvIndex(index), mvSource(source)
    {
    }
    void onFrameUpdated(content_source::IContentSource::RenderResult result) override
    {
        // The order matters: account needs the mix time and the pause of the previous round, which
        // the two calls after it overwrite. No lock is held between the steps, so the pause in
        // throttle does not hold up the other source.
        mvElement->account(mvIndex, mvSource);
        mvElement->onFrameUpdated(mvIndex, mvSource, result);
        mvElement->throttle(mvIndex, mvSource);
        mvElement->printStatistics();
    }
    void onSourceLost() override
    {
        mvElement->onSourceLost(mvIndex, mvSource);
        mvElement->resetStatistics();
    }
    void onNativeResolutionChanged(int32_t width, int32_t height) override
    {
        LOL_DEBUG << "[UPMixerContentCaptureElement::EventHandler::onNativeResolutionChanged] width = " << width
                  << " height = " << height;
    }
    void onNativeRotationChanged(int32_t rotation) override
    {
        LOL_DEBUG << "[UPMixerContentCaptureElement::onNativeRotationChanged] rotation: " << rotation;
    }
    void onSourceMinimized() override { mvElement->onSourceMinimized(mvIndex, mvSource); }

private:
    UPMixerContentCaptureElement* mvElement;
    int mvIndex;
    content_source::IContentSource* mvSource;
};

// Each way of dropping a SourcePtr, by reset or by assignment, passes through here, so a source is
// stopped and closed before it is deleted.
void UPMixerContentCaptureElement::SourceDeleter::operator()(content_source::IContentSource* source) const
{
    if (!source)
        return;
    source->stop();
    source->close();
    delete source;
}

UPMixerContentCaptureElement::UPMixerContentCaptureElement(EDSTimestampProvider* timestampProvider,
                                                           UPContentSourceListener* listener,
                                                           CaptureSourceServices services)
    : UPCapturingElementBase(QStringLiteral("UPCapturingElement")),
      mvContentSourceListener(listener),
      mvEDSTimestampProvider(timestampProvider),
      mvServices(services.withDefaults(true))
{
    // Type 4 is the null source. Both pointers hold an object from the start, which is why the
    // other methods call through them without a null check.
    mvSource1 = SourcePtr(mvServices.createSource(4, 0).release());
    mvSource2 = SourcePtr(mvServices.createSource(4, 0).release());
    mvStatisticsStart = mvStatistics.lastFrame1 = mvStatistics.lastFrame2 = Clock::now();
    LOL_DEBUG << "[UPMixerContentCaptureElement::UPMixerContentCaptureElement]";
}

UPMixerContentCaptureElement::~UPMixerContentCaptureElement()
{
    // The sources' threads end before anything they call into goes.
    std::lock_guard<std::mutex> lock(mvSourcesMutex);
    // The sources go before the handlers that their threads call. Holding mvSourcesMutex meanwhile
    // does not block those threads, because the callbacks use try_to_lock on it.
    mvSource1.reset();
    mvSource2.reset();
    mvEventHandler1.reset();
    mvEventHandler2.reset();
    std::lock_guard<std::mutex> freeLock(mvFreeDatasMutex);
    mvFreeDatas.clear();
}

bool UPMixerContentCaptureElement::isNullSource(const content_source::IContentSource* source)
{
    return !source || source->getSourceType() == content_source::SourceTypeNone;
}

bool UPMixerContentCaptureElement::isRunning(const content_source::IContentSource* source)
{
    return !isNullSource(source) && source->getState() == content_source::IContentSource::Started;
}

// Both ends of the range are allowed, and isfinite refuses NaN and infinity. A sum such as x +
// width may exceed 1; layoutRect cuts that at the edge.
bool UPMixerContentCaptureElement::isValidLayout(const ContentLayout& l)
{
    auto unit = [](double v) { return std::isfinite(v) && v >= 0.0 && v <= 1.0; };
    return unit(l.x) && unit(l.y) && unit(l.width) && unit(l.height);
}

QRect UPMixerContentCaptureElement::layoutRect(const ContentLayout& layout, int width, int height)
{
    const int left = int(std::trunc(width * layout.x));
    const int top = int(std::trunc(height * layout.y));
    int right = int(std::trunc(width * layout.width)) + left - 1;
    int bottom = int(std::trunc(height * layout.height)) + top - 1;
    // A rectangle reaching past the output is cut at its edge: nothing is ever written outside.
    right = std::min(right, width - 1);
    bottom = std::min(bottom, height - 1);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Gives the extra pause in milliseconds for a source that delivers much slower than asked. With a
// frame interval of 100, a net interval of 179 gives 0, 200 gives the minimum of 30, 230 gives 62,
// and 300 gives the maximum of 125.
int UPMixerContentCaptureElement::throttlePause(int64_t netInterval, int64_t frameInterval)
{
    if (frameInterval <= 0 || netInterval < frameInterval)
        return 0;
    const double ratio = double(netInterval) / double(frameInterval);
    if (ratio < 1.8)
        return 0;
    const int pause = int(std::trunc(125.0 * std::min(1.0, ratio - 1.8)));
    return std::min(125, std::max(30, pause));
}

QRect UPMixerContentCaptureElement::layoutRect1() const
{
    // Copied under the lock, because setLayout can rewrite the rectangle from another thread.
    std::lock_guard<std::mutex> lock(mvSourcesMutex);
    return mvLayoutRect1;
}

QRect UPMixerContentCaptureElement::layoutRect2() const
{
    std::lock_guard<std::mutex> lock(mvSourcesMutex);
    return mvLayoutRect2;
}

int UPMixerContentCaptureElement::source1Type()
{
    std::lock_guard<std::mutex> lock(mvSourcesMutex);
    return mvSource1->getSourceType();
}

int UPMixerContentCaptureElement::source2Type()
{
    std::lock_guard<std::mutex> lock(mvSourcesMutex);
    return mvSource2->getSourceType();
}

int64_t UPMixerContentCaptureElement::source2Id()
{
    std::lock_guard<std::mutex> lock(mvSourcesMutex);
    return mvSource2->getSourceId();
}

QRect UPMixerContentCaptureElement::secondContentCrop()
{
    // The crop belongs to mvStatsMutex and not to mvSourcesMutex, so applySource and
    // setContentSource2 can call this while holding the latter.
    std::lock_guard<std::mutex> lock(mvStatsMutex);
    return mvSecondContentCrop;
}

int UPMixerContentCaptureElement::queuedFreeData()
{
    std::lock_guard<std::mutex> lock(mvFreeDatasMutex);
    return int(mvFreeDatas.size());
}

void UPMixerContentCaptureElement::notify(const QString& event)
{
    if (mvContentSourceListener)
        mvContentSourceListener->onContentSourceEvent(event);
}

void UPMixerContentCaptureElement::setContentSource(const QString& sourceInfo)
{
    LOL_INFO << "[UPMixerContentCaptureElement::setContentSource] param = " << sourceInfo;
    int type = 4;
    int64_t id = 0;
    parseDescription(sourceInfo, type, id);
    // A desktop without an ID means the primary screen. This must happen before applySource, which
    // would turn id 0 into the null source.
    if (type == 1 && id == 0)
        id = mvServices.primaryScreenId();
    mvSource1Type = type;
    mvSource1Id = id;
    std::lock_guard<std::mutex> lock(mvSourcesMutex);
    applySource(1, type, id);
    // Brings the second source in line with its remembered type and ID; if they already match,
    // applySource returns at once.
    applySource(2, mvSource2Type, mvSource2Id);
}

void UPMixerContentCaptureElement::setContentSource2(const QString& sourceInfo)
{
    LOL_INFO << "[UPMixerContentCaptureElement::setContentSource2] param = " << sourceInfo;
    int type = 4;
    int64_t id = 0;
    parseDescription(sourceInfo, type, id);
    mvSource2Type = type;
    mvSource2Id = id;
    if (type == 2 && !mvServices.isValidWindow(id)) {
        mvSource2Type = 4;
        mvSource2Id = 0;
    }
    std::lock_guard<std::mutex> lock(mvSourcesMutex);
    applySource(2, type, id);
    // applySource sets the crop just on a newly created source, so it is set here again for the
    // case where the source stayed the same.
    const QRect crop = secondContentCrop();
    if (crop.x() >= 0 && crop.y() >= 0 && crop.width() > 0 && crop.height() > 0)
        mvSource2->setCropRect(crop.x(), crop.y(), crop.width(), crop.height());
}

// Prepares a fresh source before it is opened; the caller holds mvSourcesMutex. The 32-bit colour
// format must stay, as compose and copyInto count four bytes per pixel.
void UPMixerContentCaptureElement::configure(int index)
{
    content_source::IContentSource* source = (index == 1 ? mvSource1 : mvSource2).get();
    auto handler = std::make_shared<EventHandler>(this, index, source);
    (index == 1 ? mvEventHandler1 : mvEventHandler2) = handler;
    source->setEventListener(handler);
    source->setAspectRatioMode(content_source::KeepAspectRatio);
    source->setOutputColorFormat(content_source::ARGB_32BPP_X888);
    source->setFrameInterval(mvFrameInterval, mvMaximumFrameInterval);
}

// Replaces one source and adapts the other's size to the new situation. The caller holds
// mvSourcesMutex, which also hides the moment in which target is null. The references let the same
// code serve both indexes.
void UPMixerContentCaptureElement::applySource(int index, int type, int64_t id)
{
    SourcePtr& target = index == 1 ? mvSource1 : mvSource2;
    SourcePtr& other = index == 1 ? mvSource2 : mvSource1;
    const QRect& ownRect = index == 1 ? mvLayoutRect1 : mvLayoutRect2;
    const QRect& otherRect = index == 1 ? mvLayoutRect2 : mvLayoutRect1;
    // An unchanged source keeps running; without this check, setting one source would also restart
    // the other.
    if (target->getSourceType() == type && target->getSourceId() == id)
        return;
    // The old capture ends completely before its successor is created.
    target.reset();
    if (type != 4 && id != 0)
        target = SourcePtr(mvServices.createSource(type, id).release());
    else
        target = SourcePtr(mvServices.createSource(4, 0).release());
    if (index == 2) {
        const QRect crop = secondContentCrop();
        if (crop.x() >= 0 && crop.y() >= 0 && crop.width() > 0 && crop.height() > 0)
            target->setCropRect(crop.x(), crop.y(), crop.width(), crop.height());
    }
    configure(index);
    // A source that is alone fills the whole output; two sources each get the size of their layout
    // rectangle. On a 1920x1080 output with two half-width layouts, adding the second source takes
    // the first from 1920 to 960 pixels wide, and removing it restores 1920.
    if (isNullSource(other.get())) {
        target->setOutputResolution(mvOutputWidth, mvOutputHeight);
    } else {
        target->setOutputResolution(ownRect.width(), ownRect.height());
        // The other source is closed around the change of its resolution and reopened with the new
        // one, because its frames must match the size that compose expects.
        other->close();
        if (isNullSource(target.get()))
            other->setOutputResolution(mvOutputWidth, mvOutputHeight);
        else
            other->setOutputResolution(otherRect.width(), otherRect.height());
        other->open();
        if (isEnabled())
            other->start();
    }
    target->open();
    // On a disabled element the source is opened but not started; startCapture does that later.
    if (isEnabled()) {
        target->start();
        resetStatistics();
    }
}

// Turns the layout fractions into pixel rectangles; the caller holds mvSourcesMutex. Without a
// valid capture rectangle the output is taken as 1920x1080.
void UPMixerContentCaptureElement::calculateLayouts()
{
    const QRect output = captureRect();
    mvOutputWidth = output.isValid() ? output.width() : 1920;
    mvOutputHeight = output.isValid() ? output.height() : 1080;
    mvLayoutRect1 = layoutRect(mvLayout1, mvOutputWidth, mvOutputHeight);
    mvLayoutRect2 = layoutRect(mvLayout2, mvOutputWidth, mvOutputHeight);
    auto fractions = [](const ContentLayout& l) {
        return QStringLiteral("%1, %2, %3, %4").arg(l.x).arg(l.y).arg(l.width).arg(l.height);
    };
    auto pixels = [](const QRect& r) {
        return QStringLiteral("%1, %2, %3, %4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
    };
    LOL_INFO << "[UPMixerContentCaptureElement::calculateLayouts] layout1: (" << fractions(mvLayout1) << ") z ="
             << mvLayout1.zOrder;
    LOL_INFO << "[UPMixerContentCaptureElement::calculateLayouts] layout2: (" << fractions(mvLayout2) << ") z ="
             << mvLayout2.zOrder;
    LOL_INFO << "[UPMixerContentCaptureElement::calculateLayouts] _contentLayoutRect1: (" << pixels(mvLayoutRect1)
             << ") z =" << mvLayout1.zOrder;
    LOL_INFO << "[UPMixerContentCaptureElement::calculateLayouts] _contentLayoutRect2: (" << pixels(mvLayoutRect2)
             << ") z =" << mvLayout2.zOrder;
    LOL_INFO << "[UPMixerContentCaptureElement::calculateLayouts] mvRect: (" << pixels(output) << ")";
}

void UPMixerContentCaptureElement::setLayout(const ContentLayout& first, const ContentLayout& second)
{
    // Checked before anything is touched, so a refused layout leaves the sources running with the
    // old one.
    if (!isValidLayout(first) || !isValidLayout(second)) {
        LOL_WARNING << "[UPMixerContentCaptureElement::setLayout] layout fractions outside [0, 1] refused";
        return;
    }
    std::lock_guard<std::mutex> lock(mvSourcesMutex);
    mvPaused = true;
    // Both sources are stopped and closed before the rectangles change and reopened afterwards, so
    // that capture resumes with sizes that match the new layout.
    mvSource1->stop();
    mvSource1->close();
    mvSource2->stop();
    mvSource2->close();
    mvLayout1 = first;
    mvLayout2 = second;
    calculateLayouts();
    // The same rule as in applySource: beside a null source, the remaining one gets the full
    // output size.
    if (isNullSource(mvSource1.get())) {
        mvSource2->setOutputResolution(mvOutputWidth, mvOutputHeight);
    } else if (isNullSource(mvSource2.get())) {
        mvSource1->setOutputResolution(mvOutputWidth, mvOutputHeight);
    } else {
        mvSource1->setOutputResolution(mvLayoutRect1.width(), mvLayoutRect1.height());
        mvSource2->setOutputResolution(mvLayoutRect2.width(), mvLayoutRect2.height());
    }
    mvSource1->open();
    mvSource1->start();
    mvSource2->open();
    mvSource2->start();
    mvPaused = false;
}

void UPMixerContentCaptureElement::setSecondContentCrop(const QRect& crop)
{
    {
        // Stored first, so that a source created from now on picks the crop up in applySource. The
        // block releases mvStatsMutex before mvSourcesMutex is taken; nesting them this way round
        // would reverse the order used in stopCapture and could deadlock.
        std::lock_guard<std::mutex> lock(mvStatsMutex);
        mvSecondContentCrop = crop;
    }
    // A crop with a negative corner or without area is remembered but not handed to the source.
    if (crop.x() >= 0 && crop.y() >= 0 && crop.width() > 0 && crop.height() > 0) {
        std::lock_guard<std::mutex> lock(mvSourcesMutex);
        mvSource2->setCropRect(crop.x(), crop.y(), crop.width(), crop.height());
    }
}

void UPMixerContentCaptureElement::mpSetEnabled(bool enabled)
{
    UPCapturingElementBase::mpSetEnabled(enabled);
    if (enabled)
        startCapture();
    else
        stopCapture();
}

void UPMixerContentCaptureElement::drainFreeList()
{
    // Takes back the units one by one and ends once none has been available for 10 ms, so each
    // call lasts at least that long.
    while (mvFreeDataCount.tryAcquire(1, 10)) {
    }
    // Declared before the lock and therefore destroyed after it: the wrappers are let go once
    // mvFreeDatasMutex is free again.
    std::deque<EDSScreenGrabberDataWrapper> dropped;
    std::lock_guard<std::mutex> lock(mvFreeDatasMutex);
    dropped.swap(mvFreeDatas);
}

void UPMixerContentCaptureElement::startCapture()
{
    // Items left from an earlier run are dropped before the sources can use them.
    drainFreeList();
    {
        std::lock_guard<std::mutex> lock(mvSourcesMutex);
        mvSource1->start();
        resetStatistics();
        mvSource2->start();
        resetStatistics();
    }
    LOL_INFO << "[UPMixerContentCaptureElement::startCapture]";
}

void UPMixerContentCaptureElement::stopCapture()
{
    {
        std::lock_guard<std::mutex> lock(mvSourcesMutex);
        mvSource1->stop();
        mvSource2->stop();
        std::lock_guard<std::mutex> statsLock(mvStatsMutex);
        // The crop ends with the capture, so it must be set again for the next run. mvStatsMutex
        // is taken inside mvSourcesMutex here, the order that other methods must follow.
        mvSecondContentCrop = QRect(0, 0, 0, 0);
    }
    // Runs after the sources have been stopped and outside mvSourcesMutex, so its waiting does not
    // block other calls that need the sources.
    drainFreeList();
    LOL_INFO << "[UPMixerContentCaptureElement::stopCapture]";
}

void UPMixerContentCaptureElement::mpPushData(EDSScreenGrabberDataBase* item)
{
    if (!item)
        return;
    {
        // The item is in the list before its unit is released, so whoever acquires a unit normally
        // finds an item. Swapping the two steps would let a frame event find the list empty.
        std::lock_guard<std::mutex> lock(mvFreeDatasMutex);
        mvFreeDatas.emplace_back(kOwner, item);
    }
    mvFreeDataCount.release(1);
    std::lock_guard<std::mutex> lock(mvStatsMutex);
    ++mvStatistics.receivedItems;
}

EDSScreenGrabberDataBase* UPMixerContentCaptureElement::mpGetFreeData()
{
    // Does not wait: without a free item the caller gets null.
    if (!mvFreeDataCount.tryAcquire(1))
        return nullptr;
    std::lock_guard<std::mutex> lock(mvFreeDatasMutex);
    if (mvFreeDatas.empty()) {
        // The list can be emptied by drainFreeList between the two steps; the unit is then given
        // back.
        mvFreeDataCount.release(1);
        return nullptr;
    }
    EDSScreenGrabberDataWrapper wrapper = std::move(mvFreeDatas.front());
    mvFreeDatas.pop_front();
    auto* item = dynamic_cast<UPData*>(wrapper.data());
    // The caller's reference is taken while the wrapper still holds the item, so there is no
    // moment without an owner. An item that is not a UPData gives null.
    if (item)
        item->mpRef(kFreeDataOwner);
    return item;
}

void UPMixerContentCaptureElement::mpSetCaptureProperties(const QRect& rectangle, bool layered, int value,
                                                          int screenId, int method)
{
    LOL_INFO << "[" << "upserver::UPMixerContentCaptureElement::mpSetCaptureProperties" << "] width:"
             << rectangle.width() << " height:" << rectangle.height();
    UPCapturingElementBase::mpSetCaptureProperties(rectangle, layered, value, screenId, method);
    // The pixel rectangles depend on the capture rectangle, so the current layouts are applied
    // once more. They are copied in a block of their own because setLayout locks the same mutex,
    // which is not recursive.
    ContentLayout first, second;
    {
        std::lock_guard<std::mutex> lock(mvSourcesMutex);
        first = mvLayout1;
        second = mvLayout2;
    }
    setLayout(first, second);
    LOL_INFO << "[UPMixerContentCaptureElement::mpSetCaptureProperties] selected desktop number:" << screenId;
}

void UPMixerContentCaptureElement::mpSetMaximumFramesPerSecond(int fps)
{
    if (fps <= 0)
        return;
    // Whole milliseconds: 30 fps gives 33 and 60 gives 16. Above 1000 fps the interval is 0, which
    // switches off both the rate limit in onFrameUpdated and the pause in throttlePause.
    mvFrameInterval = 1000 / fps;
    {
        std::lock_guard<std::mutex> lock(mvSourcesMutex);
        mvSource1->setFrameInterval(mvFrameInterval, mvMaximumFrameInterval);
        mvSource2->setFrameInterval(mvFrameInterval, mvMaximumFrameInterval);
    }
    LOL_DEBUG << "[UPMixerContentCaptureElement::mpSetMaximumFramesPerSecond] fps = " << fps;
}

// The caller holds mvSourcesMutex. The answer rests on the first source alone: the frame's flag
// for a desktop, and for a window whether it is not in the foreground. Without a first frame, or
// with an empty rectangle on a window, the result is true; other source types give false.
bool UPMixerContentCaptureElement::containsCursor(const content_source::Frame* first)
{
    if (!mvSource1 || !first)
        return true;
    switch (mvSource1->getSourceType()) {
    case content_source::SourceTypeDesktop:
        return first->getCursorFlag();
    case content_source::SourceTypeWindow: {
        const content_source::Rect c = first->getFrameRect();
        const content_source::Rect r = first->getContentRect();
        if (c.width == 0 || c.height == 0 || r.width == 0 || r.height == 0)
            return true;
        return !mvServices.isForegroundWindow(mvSource1->getSourceId());
    }
    default:
        return false;
    }
}

// Fills the item's image and returns false if the frames do not fit, in which case the caller puts
// the item back on the free list. Mode 3 mixes both frames; 1 and 2 copy a single one. The caller
// holds mvSourcesMutex, so sizes and rectangles stay fixed during the copy.
bool UPMixerContentCaptureElement::compose(int mode, UPScreenGrabberData* item, const content_source::Frame* first,
                                           const content_source::Frame* second)
{
    // Timer and timestamp are set before the copying, so the stamp marks the start of the mix and
    // not its end.
    item->frameTimer.restart();
    item->timestamp = mvEDSTimestampProvider ? mvEDSTimestampProvider->getTimestamp() : 0;
    EDSScreenGrabberImage* image = item->image();
    const int width = mvOutputWidth;
    const int height = mvOutputHeight;
    if (image)
        image->mpSetProperties(width, height, QImage::Format_RGB32);
    if (mode == 3) {
        if (!frameFits(first, mvLayoutRect1.width(), mvLayoutRect1.height())
            || !frameFits(second, mvLayoutRect2.width(), mvLayoutRect2.height()))
            return false;
        if (!image || !image->data()) {
            LOL_ERROR << "[upserver::`anonymous-namespace'::copyTwoSources] The destination buffer is null. Return false.";
            return false;
        }
        // The data size is checked before any row is copied, since memcpy has no bounds of its
        // own. A 960x1080 rectangle needs 4147200 bytes. The cast to size_t keeps the product from
        // overflowing an int.
        const size_t needed1 = size_t(mvLayoutRect1.width()) * mvLayoutRect1.height() * 4;
        const size_t needed2 = size_t(mvLayoutRect2.width()) * mvLayoutRect2.height() * 4;
        if (!first->getData() || !second->getData() || size_t(first->getDataSize()) < needed1
            || size_t(second->getDataSize()) < needed2)
            return false;
        // Items are reused and the two rectangles need not cover the output, so an earlier picture
        // would otherwise show in the gaps.
        std::memset(image->data(), 0, size_t(image->bytesPerLine()) * height);
        // The content with the smaller z ends up in front; on equal z the first one.
        if (mvLayout1.zOrder <= mvLayout2.zOrder) {
            copyInto(image, second, mvLayoutRect2);
            copyInto(image, first, mvLayoutRect1);
        } else {
            copyInto(image, first, mvLayoutRect1);
            copyInto(image, second, mvLayoutRect2);
        }
        return true;
    }
    // A single source was given the full output as its resolution, so its frame is compared with
    // that and not with a layout rectangle.
    const content_source::Frame* frame = mode == 1 ? first : second;
    if (!frameFits(frame, width, height))
        return false;
    const bool succeeded = image && image->data() && frame->getData()
                           && size_t(frame->getDataSize()) >= size_t(width) * height * 4;
    if (!succeeded) {
        // Logged just for the first failure after a success, as a lasting fault would otherwise
        // write a line per frame.
        if (mvLastCopySucceeded) {
            if (!image || !image->data())
                LOL_ERROR << "[upserver::`anonymous-namespace'::copyOneSource] The destination buffer is null. Return false.";
            else
                LOL_ERROR << "[upserver::`anonymous-namespace'::copyOneSource] The source buffer is null. Return false.";
        }
        mvLastCopySucceeded = false;
        return false;
    }
    mvLastCopySucceeded = true;
    // Without padding at the row ends one memcpy does the whole picture; otherwise it is copied
    // row by row.
    if (image->bytesPerLine() == uint32_t(width) * 4) {
        std::memcpy(image->data(), frame->getData(), size_t(width) * height * 4);
    } else {
        copyInto(image, frame, QRect(0, 0, width, height));
    }
    return true;
}

// Runs on the thread of whichever source has a new frame and mixes the latest frame of each
// running source. Of two events at the same time, one gets the lock and the other is dropped. The
// lock is held to the end, so the next element and the listener must not call back, on this
// thread, into methods that lock mvSourcesMutex.
void UPMixerContentCaptureElement::onFrameUpdated(int, content_source::IContentSource* eventSource,
                                                  content_source::IContentSource::RenderResult result)
{
    std::unique_lock<std::mutex> lock(mvSourcesMutex, std::try_to_lock);
    if (!lock.owns_lock())
        return; // a reconfiguration runs
    const bool run1 = isRunning(mvSource1.get());
    const bool run2 = isRunning(mvSource2.get());
    const int mode = (run1 && run2) ? 3 : run1 ? 1 : run2 ? 2 : 0;
    std::shared_ptr<content_source::Frame> first = run1 ? mvSource1->getFrame() : nullptr;
    std::shared_ptr<content_source::Frame> second = run2 ? mvSource2->getFrame() : nullptr;
    {
        std::lock_guard<std::mutex> statsLock(mvStatsMutex);
        mvStatistics.mode = mode;
        if (mode == 0)
            return;
        mvStatistics.frame1Width = first ? first->getSize().width : 0;
        mvStatistics.frame1Height = first ? first->getSize().height : 0;
        mvStatistics.frame2Width = second ? second->getSize().width : 0;
        mvStatistics.frame2Height = second ? second->getSize().height : 0;
    }
    const Clock::time_point now = Clock::now();
    // The limit covers both sources together: with an interval of 33 ms, a frame 20 ms after the
    // last mix is dropped, whichever source it came from.
    if (msSince(mvLastMixTime, now) < mvFrameInterval)
        return;
    if ((mode == 3 && (!first || !second)) || (mode == 1 && !first) || (mode == 2 && !second))
        return; // nothing delivered yet
    // When no item is free the frame is dropped, so a source's thread does not wait for the
    // pipeline.
    if (!mvFreeDataCount.tryAcquire(1))
        return;
    EDSScreenGrabberDataWrapper wrapper;
    {
        std::lock_guard<std::mutex> freeLock(mvFreeDatasMutex);
        if (mvFreeDatas.empty()) {
            LOL_WARNING << "[UPMixerContentCaptureElement::onFrameUpdated] No frame available.";
            mvFreeDataCount.release(1); // the unit belongs to no item: give it back
            return;
        }
        wrapper = std::move(mvFreeDatas.front());
        mvFreeDatas.pop_front();
    }
    auto* item = dynamic_cast<UPScreenGrabberData*>(wrapper.data());
    // An item that could not be filled returns to the list together with its unit; without both,
    // the pool would shrink by one with each failure.
    if (!item || !compose(mode, item, first.get(), second.get())) {
        std::lock_guard<std::mutex> freeLock(mvFreeDatasMutex);
        mvFreeDatas.push_back(std::move(wrapper));
        mvFreeDataCount.release(1);
        return;
    }
    // The wrapper keeps its hold on the item until this method returns, so the item stays valid
    // through the push. mvFreeDatasMutex and mvStatsMutex are free here, so the item may come back
    // through mpPushData during the call.
    item->containsCursor = containsCursor(first.get());
    if (next() && !mvPaused)
        next()->mpPushData(item);

    if (mvContentSourceListener) {
        // At least one frame exists here, as the check above returned for a missing one. The event
        // describes the first source if it has a frame, otherwise the second.
        const content_source::Frame* described = first ? first.get() : second.get();
        const bool both = run1 && run2;
        const content_source::Rect coordinate = described->getFrameRect();
        content_source::Rect rect = described->getContentRect();
        // Moves the content rectangle from the frame into the mixed picture: content at x 10 in a
        // frame placed at left 960 is reported at x 970. A single source fills the output and
        // needs no shift.
        if (both && first) {
            rect.x += mvLayoutRect1.left();
            rect.y += mvLayoutRect1.top();
        }
        const int sourceType = eventSource ? eventSource->getSourceType() : 0;
        // coordinateCalculateMode is 0 just for a desktop that is captured alone.
        QJsonObject param{
            {"coordinate", QJsonObject{{"x", coordinate.x}, {"y", coordinate.y}, {"width", coordinate.width},
                                       {"height", coordinate.height}}},
            {"rect", QJsonObject{{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}}},
            {"size", QJsonObject{{"width", mvOutputWidth}, {"height", mvOutputHeight}}},
            {"id", qint64(described->getSourceId())},
            {"result", resultName(int(result))},
            {"coordinateCalculateMode", (both || sourceType != 1) ? 1 : 0}};
        QJsonObject event{{"type", "onFrameUpdated"}, {"param", param}};
        if (sourceType == 1 || sourceType == 2)
            event.insert(QStringLiteral("SourceType"), typeName(sourceType));
        // This is the source that raised the event, while "id" in param belongs to the described
        // frame; with two running sources the two can differ.
        event.insert(QStringLiteral("SourceID"), QString::number(eventSource ? eventSource->getSourceId() : 0));
        notify(QString::fromUtf8(QJsonDocument(event).toJson(QJsonDocument::Compact)));
    }
    std::lock_guard<std::mutex> statsLock(mvStatsMutex);
    ++mvStatistics.mixedFrames;
    // The time from before the copying is stored, so the interval runs from start to start and
    // does not grow by the duration of the mix.
    mvLastMixTime = now;
    // Covers the copying, the push and the listener's call; account subtracts it from the next
    // interval.
    mvStatistics.lastMixMs = msSince(now, Clock::now());
}

void UPMixerContentCaptureElement::account(int index, content_source::IContentSource* source)
{
    const Clock::time_point now = Clock::now();
    std::lock_guard<std::mutex> lock(mvStatsMutex);
    Statistics& s = mvStatistics;
    if (index == 1) {
        ++s.source1Frames;
        // What remains is the time the source itself needed: 100 ms since its last frame, less 10
        // ms of mixing and 30 ms of pause, gives 60. Without the subtraction a pause would
        // lengthen the interval and so lead to further pauses.
        s.netInterval1 = msSince(s.lastFrame1, now) - s.lastMixMs - s.lastPause1;
        s.lastFrame1 = now;
        s.source1Id = source->getSourceId();
        s.source1TypeName = typeName(source->getSourceType());
    } else {
        ++s.source2Frames;
        s.netInterval2 = msSince(s.lastFrame2, now) - s.lastMixMs - s.lastPause2;
        s.lastFrame2 = now;
        s.source2Id = source->getSourceId();
        s.source2TypeName = typeName(source->getSourceType());
    }
}

void UPMixerContentCaptureElement::throttle(int index, content_source::IContentSource* source)
{
    // Other source types are not slowed down, so their lastPause stays 0.
    if (source->getSourceType() != content_source::SourceTypeWindow)
        return;
    int pause = 0;
    {
        std::lock_guard<std::mutex> lock(mvStatsMutex);
        // The pause is stored before the sleep for the next call of account, and the block ends
        // first so that mvStatsMutex is not held while sleeping.
        pause = throttlePause(index == 1 ? mvStatistics.netInterval1 : mvStatistics.netInterval2, mvFrameInterval);
        (index == 1 ? mvStatistics.lastPause1 : mvStatistics.lastPause2) = pause;
    }
    if (pause > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(pause)); // on the source's own thread
}

void UPMixerContentCaptureElement::printStatistics()
{
    const Clock::time_point now = Clock::now();
    QRect rect1, rect2;
    int width = 0, height = 0;
    {
        // If a reconfiguration is running, the report is left to a later frame; the counters keep
        // adding up until then. The sizes are copied so that this lock is gone before mvStatsMutex
        // is taken.
        std::unique_lock<std::mutex> lock(mvSourcesMutex, std::try_to_lock);
        if (!lock.owns_lock())
            return;
        rect1 = mvLayoutRect1;
        rect2 = mvLayoutRect2;
        width = mvOutputWidth;
        height = mvOutputHeight;
    }
    std::lock_guard<std::mutex> lock(mvStatsMutex);
    Statistics& s = mvStatistics;
    const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(now - mvStatisticsStart).count();
    // Whole seconds are compared, so a report comes after 6 seconds at the earliest. 180 frames in
    // 6 seconds are shown as 30 Hz.
    if (seconds <= 5)
        return;
    const double t = double(seconds);
    LOL_INFO << "[UPMixerContentCaptureElement::printStatistics] source1 FPS = " << s.source1Frames / t
             << "Hz , source2 FPS = " << s.source2Frames / t << "Hz , Mixer FPS = " << s.mixedFrames / t
             << "Hz , grabber FPS = " << s.receivedItems / t << "Hz ";
    if (s.mode != 0) {
        // The sizes are logged just when a frame in use differs from its target, the same
        // condition under which compose refuses it.
        bool fit1 = false, fit2 = false;
        if (s.mode == 3) {
            fit1 = s.frame1Width == rect1.width() && s.frame1Height == rect1.height();
            fit2 = s.frame2Width == rect2.width() && s.frame2Height == rect2.height();
        } else if (s.mode == 1) {
            fit1 = s.frame1Width == width && s.frame1Height == height;
        } else {
            fit2 = s.frame2Width == width && s.frame2Height == height;
        }
        const bool allFit = s.mode == 3 ? (fit1 && fit2) : s.mode == 1 ? fit1 : fit2;
        if (!allFit) {
            auto pixels = [](const QRect& r) {
                return QStringLiteral("%1, %2, %3, %4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
            };
            LOL_WARNING << "[UPMixerContentCaptureElement::printStatistics] " << " isFit = " << fit1
                        << ", frame1 size = (" << s.frame1Width << ", " << s.frame1Height << ") _contentLayoutRect1: ("
                        << pixels(rect1) << ") z =" << mvLayout1.zOrder << ", source1Type =" << s.source1TypeName
                        << ", source1Id =" << s.source1Id;
            LOL_WARNING << "[UPMixerContentCaptureElement::printStatistics] " << " isFit = " << fit2
                        << ", frame2 size = (" << s.frame2Width << ", " << s.frame2Height << ") _contentLayoutRect2: ("
                        << pixels(rect2) << ") z =" << mvLayout2.zOrder << ", source2Type =" << s.source2TypeName
                        << ", source2Id =" << s.source2Id;
        }
    }
    // Counters and start time are reset together, so each report covers its own period.
    s.source1Frames = s.source2Frames = s.mixedFrames = s.receivedItems = 0;
    mvStatisticsStart = now;
}

void UPMixerContentCaptureElement::resetStatistics()
{
    std::lock_guard<std::mutex> lock(mvStatsMutex);
    const QRect crop = mvSecondContentCrop;
    mvStatistics = Statistics();
    // The times start at now, so that the next intervals and rates are counted from the reset.
    mvStatistics.lastFrame1 = mvStatistics.lastFrame2 = mvStatisticsStart = Clock::now();
    mvSecondContentCrop = crop;
}

void UPMixerContentCaptureElement::onSourceLost(int index, content_source::IContentSource* source)
{
    if (!source) {
        LOL_WARNING << "[UPMixerContentCaptureElement::onSourceLost] null source";
        return;
    }
    LOL_WARNING << "[UPMixerContentCaptureElement::onSourceLost] id = " << source->getSourceId();
    // Losing the second source is logged but not reported to the listener.
    if (index != 1)
        return;
    const int type = source->getSourceType();
    LOL_INFO << "[UPMixerContentCaptureElement::onSourceLost] type:" << type << " id:" << source->getSourceId();
    // Of the first source's types, just desktop and window are reported, the two that
    // setContentSource can create besides the null source.
    if (type == 1 || type == 2) {
        QJsonObject event{{"type", "onSourceLost"}, {"SourceType", typeName(type)},
                          {"SourceID", QString::number(source->getSourceId())},
                          {"Reason", static_cast<int>(source->getLossReason())}};
        notify(QString::fromUtf8(QJsonDocument(event).toJson(QJsonDocument::Compact)));
    }
}

void UPMixerContentCaptureElement::onSourceMinimized(int index, content_source::IContentSource* source)
{
    if (!source) {
        LOL_WARNING << "[UPMixerContentCaptureElement::onSourceMinimized] null source";
        return;
    }
    // As with a lost source, the listener hears about the first one alone.
    if (index != 1) {
        LOL_WARNING << "[UPMixerContentCaptureElement::onSourceMinimized] people source is minimized";
        return;
    }
    const int type = source->getSourceType();
    LOL_WARNING << "[UPMixerContentCaptureElement::onSourceMinimized] type:" << type << " id:" << source->getSourceId();
    if (type == 1 || type == 2) {
        QJsonObject event{{"type", "onSourceMinimized"}, {"SourceType", typeName(type)},
                          {"SourceID", QString::number(source->getSourceId())}};
        notify(QString::fromUtf8(QJsonDocument(event).toJson(QJsonDocument::Compact)));
    }
}

} // namespace upserver
