/*
 * Each mpProcessData takes one grabbed item and changes it in place: its image, its changed region
 * or its encoded output. Scaling and padding draw into the item's work image and then swap the
 * two, so the next element finds the result as the item's image. The difference finder fills the
 * changed region that the block encoder reads. An item without an image passes through untouched.
 */
#include "eds/EDSProcessingElements.h"

#include "codecs/EDSCodec.h"
#include "content_source/grabkit/tolviscale.h"
#include "eds/EDSImageHelpers.h"
#include "eds/EDSLocalCommunication.h"
#include "eds/EDSScreenGrabberImage.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <cstring>

namespace {
// The timer starts on the first call and is shared by all elements that were given no clock of
// their own, so values count from that call.
int64_t avSyncClockMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}
} // namespace

// ---- EDSAVSyncElement

EDSAVSyncElement::EDSAVSyncElement(Clock aClock)
    : EDSScreenGrabberElement(QStringLiteral("EDSAVSyncElement")), mvClock(aClock ? std::move(aClock) : Clock(&avSyncClockMs))
{
    // A failed connection is only logged. The channel object stays, and later messages are queued
    // to it all the same.
    mvChannel = new EDSLocalCommunication(QStringLiteral("avsynctest"));
    if (mvChannel->mpStartCommunication(1))
        LOL_DEBUG << "Connected with AVSyncTestHelper.";
    else
        LOL_DEBUG << "Not connected with AVSyncTestHelper.";
}

EDSAVSyncElement::~EDSAVSyncElement()
{
    delete mvChannel;
}

QRect EDSAVSyncElement::patternRect(int frameWidth)
{
    // For a width of 1920 the corners are (1720, 0) and (1919, 199). A frame narrower than 200
    // gives a negative left edge, and painting is clipped to the frame.
    return QRect(QPoint(frameWidth - 200, 0), QPoint(frameWidth - 1, 199));
}

int EDSAVSyncElement::mfGetPatternState() const
{
    std::lock_guard<std::mutex> lock(mvMutex);
    return mvPatternState;
}

void EDSAVSyncElement::send(const QString& text)
{
    // The lambda holds this pointer and a copy of the text, not the element, because it runs later
    // from an event queue.
    EDSLocalCommunication* channel = mvChannel;
    // In the channel's own thread; a channel deleted meanwhile drops the call.
    QMetaObject::invokeMethod(
        channel, [channel, text] { channel->mpSendMessage(text); }, Qt::QueuedConnection);
}

void EDSAVSyncElement::mpProcessData(EDSScreenGrabberDataBase* apData)
{
    auto* data = static_cast<EDSScreenGrabberData*>(apData);
    if (!data->mvAVSyncTest || !data->image())
        return;
    EDSScreenGrabberImage* image = data->image();
    int state = 0;
    {
        // The state and the last reported square change under the lock; the painting below needs
        // only the copied state and runs without it.
        std::lock_guard<std::mutex> lock(mvMutex);
        const int64_t now = mvClock();
        const auto turnBlack = [&] {
            // The sound belongs to the change from white to black, so the very first black phase
            // starts silently.
            if (mvPatternState == 2)
                send(QStringLiteral("playsound"));
            mvPatternState = 1;
            send(QStringLiteral("color:black"));
            mvPatternStart = now;
        };
        // At most one step is made per frame, and each phase counts from the frame that began it.
        // With a first frame at 1000 ms, white starts on the first frame from 21000 ms on; if that
        // is at 21030, black returns from 26030 on.
        if (mvPatternState == 0)
            turnBlack();
        else if (mvPatternState == 1 && now - mvPatternStart >= 20000) {
            mvPatternState = 2;
            send(QStringLiteral("color:white"));
            mvPatternStart = now;
        } else if (mvPatternState == 2 && now - mvPatternStart >= 5000)
            turnBlack();
        const QRect square = patternRect(image->width());
        // The initial bottom of -1 can't match 199, so the first marked frame reports its square.
        // After that only a new frame width sends another message.
        if (square.left() != mvLastX1 || square.top() != mvLastY1 || square.right() != mvLastX2
            || square.bottom() != mvLastY2) {
            mvLastX1 = square.left();
            mvLastY1 = square.top();
            mvLastX2 = square.right();
            mvLastY2 = square.bottom();
            send(QStringLiteral("location:%1:%2:%3:%4")
                     .arg(mvLastX1)
                     .arg(mvLastY1)
                     .arg(mvLastX2 - mvLastX1 + 1)
                     .arg(mvLastY2 - mvLastY1 + 1));
        }
        state = mvPatternState;
    }
    // This QImage wraps the frame's memory without copying it, so the painter writes straight into
    // the item's image.
    QImage frame(image->data(), image->width(), image->height(), static_cast<int>(image->bytesPerLine()),
                 image->format());
    QPainter painter(&frame);
    painter.setPen(Qt::NoPen);
    painter.fillRect(patternRect(image->width()), state == 1 ? Qt::black : Qt::white);
}

// ---- EDSScalingElement

void EDSScalingElement::mpProcessData(EDSScreenGrabberDataBase* apData)
{
    auto* data = static_cast<EDSScreenGrabberData*>(apData);
    EDSScreenGrabberImage* frame = data->image();
    if (!frame || data->mvTargetWidth < 0 || data->mvTargetHeight < 0)
        return;
    if (data->mvTargetWidth == frame->width() && data->mvTargetHeight == frame->height())
        return;
    if (frame->width() <= 0 || frame->height() <= 0 || data->mvTargetWidth == 0 || data->mvTargetHeight == 0)
        return;
    if (!data->workImage()) {
        auto* work = new EDSScreenGrabberImage(0);
        data->mpSetWorkImage(work); // the item's reference keeps it
    }
    EDSScreenGrabberImage* work = data->workImage();
    // On failure the swap is not reached and the item keeps its unscaled image. The work buffer's
    // address is read only after this call has set its size.
    if (!work->mpSetProperties(data->mvTargetWidth, data->mvTargetHeight, QImage::Format_RGB32))
        return;
    tolviscale::scaleRgb32(frame->data(), frame->width(), frame->height(), work->data(), data->mvTargetWidth,
                           data->mvTargetHeight, 0);
    data->swapImages();
    // The old region was measured in the size before scaling, so the whole new frame counts as
    // changed. A region not yet valid is left for later elements.
    if (data->mvChangedRegionValid)
        data->mvChangedRegion = QRegion(0, 0, data->mvTargetWidth, data->mvTargetHeight);
}

// ---- EDSPaddingElement

void EDSPaddingElement::mpProcessData(EDSScreenGrabberDataBase* apData)
{
    auto* data = static_cast<EDSScreenGrabberData*>(apData);
    EDSScreenGrabberImage* frame = data->image();
    EDSScreenGrabberImage* work = data->workImage();
    // No work image is created here, unlike in scaling; an item without one goes on unpadded.
    if (!frame || (data->mvRightPadding == 0 && data->mvBottomPadding == 0) || !work)
        return;
    if (data->mvRightPadding < 0 || data->mvBottomPadding < 0 || frame->bytesPerPixel() != 4)
        return;
    if (!work->mpSetProperties(frame->width() + data->mvRightPadding, frame->height() + data->mvBottomPadding,
                               frame->format()))
        return;
    // Clearing comes first, as the padding is simply what the row copies don't cover. A 1918 pixel
    // row with 2 columns of padding gets 7672 bytes copied, and its last 8 stay cleared.
    work->mpClear();
    const size_t rowBytes = static_cast<size_t>(frame->width()) * 4;
    for (int y = 0; y < frame->height(); ++y)
        std::memcpy(work->scanLine(y), frame->scanLine(y), rowBytes);
    data->swapImages();
}

// ---- EDSH264EncodingElement

void EDSH264EncodingElement::mpProcessData(EDSScreenGrabberDataBase* apData)
{
    auto* data = static_cast<EDSScreenGrabberData*>(apData);
    EDSScreenGrabberImage* frame = data->image();
    if (!frame || !mvCodec)
        return;
    const int w = frame->width();
    const int h = frame->height();
    // A 1366 x 768 frame fails here (1366 % 16 is 6), while 10 columns of right padding make it
    // 1376 and let it through.
    if (w > 0 && h > 0 && w % 16 == 0 && h % 2 == 0) {
        mvCodec->setTimestamp(data->mvTimestamp);
        mvCodec->setOutputBuffer(&data->mvEncodedOutput);
        mvCodec->beginFrame(frame, w, h);
        mvCodec->endFrame();
        // The codec wrote into this item's own buffer; taking the pointer back keeps it from
        // pointing into an item that may be gone by the next frame.
        mvCodec->setOutputBuffer(nullptr);
    } else {
        LOL_WARNING << "[EDSH264EncodingElement::mpProcessData] Width not a multiple of 16 or height not a multiple "
                       "of 2. Width: "
                    << w << ", height: " << h;
    }
}

// ---- EDSFindDifferencesElement

EDSFindDifferencesElement::~EDSFindDifferencesElement()
{
    if (mvPrevious)
        mvPrevious->mpUnRef(mvName);
}

void EDSFindDifferencesElement::mpProcessData(EDSScreenGrabberDataBase* apData)
{
    auto* data = static_cast<EDSScreenGrabberData*>(apData);
    EDSScreenGrabberImage* frame = data->image();
    if (!frame || data->mvChangedRegionValid)
        return;
    // The comparison walks both images with one width and height, so after a size change the old
    // frame is dropped and the new one counts as changed throughout.
    if (mvPrevious && mvPrevious->size() != frame->size()) {
        mvPrevious->mpUnRef(mvName);
        mvPrevious = nullptr;
    }
    if (mvPrevious) {
        data->mvChangedRegion = findChangedBlocks(32, mvPrevious->data(), frame->data(), frame->width(),
                                                  frame->height(), static_cast<int>(frame->bytesPerPixel()));
        mvPrevious->mpUnRef(mvName);
    } else {
        data->mvChangedRegion += QRect(0, 0, frame->width(), frame->height());
    }
    // The reference keeps this frame's pixels alive until the next comparison, or until the
    // destructor releases it.
    mvPrevious = frame;
    mvPrevious->mpRef(mvName);
    data->mvChangedRegionValid = true;
}

// ---- EDSEncodingElement

void EDSEncodingElement::mpProcessData(EDSScreenGrabberDataBase* apData)
{
    auto* data = static_cast<EDSScreenGrabberData*>(apData);
    EDSScreenGrabberImage* frame = data->image();
    if (!frame || !mvCodec)
        return;
    QElapsedTimer timer;
    timer.start();
    if (!data->mvChangedRegionValid)
        data->mvChangedRegion += QRect(0, 0, frame->width(), frame->height());
    mvCodec->setTimestamp(data->mvTimestamp);
    mvCodec->setOutputBuffer(&data->mvEncodedOutput);
    // No frame is passed here; the pixels reach the codec through encodeRegion and refine.
    mvCodec->beginFrame(nullptr, frame->width(), frame->height());
    if (!data->mvChangedRegion.isEmpty())
        mvCodec->encodeRegion(data->mvFrameNumber, frame, data->mvChangedRegion);
    // Refinement gets what encoding left of the interval: with 40 ms and 25 used it has 15, with
    // 35 used the remaining 5 are raised to 10. It also runs when nothing changed.
    const int budget = std::max(10, data->mvFrameInterval - static_cast<int>(timer.elapsed()));
    mvCodec->refine(budget, frame);
    mvCodec->endFrame();
    mvCodec->setOutputBuffer(nullptr);
}
