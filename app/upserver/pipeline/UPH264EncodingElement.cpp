#include "upserver/pipeline/UPH264EncodingElement.h"

#include "upserver/pipeline/UPElementMessage.h"
#include "upserver/pipeline/UPScreenGrabberData.h"

#include "codecs/H264VideoEncoder.h"
#include "codecs/H264VideoEncoderLogger.h"
#include "eds/EDSScreenGrabberDataWrapper.h"
#include "eds/EDSScreenGrabberImage.h"

#include <lol/lol.h>

#include <algorithm>
#include <chrono>

namespace {
const QString kLoopOwner = QStringLiteral("UPH264EncodingElement");
constexpr int kRefineStartBytes = 30000; // a larger frame starts refinement
constexpr int kRefineEndBytes = 200;     // a smaller frame ends it
} // namespace

UPH264EncodingElement::UPH264EncodingElement(std::unique_ptr<VideoEncoder> encoder)
    : UPElement(QStringLiteral("EDSH264EncodingElement")), mvEncoder(std::move(encoder))
{
    if (!mvEncoder)
        mvEncoder = std::make_unique<H264VideoEncoder>(0);
    mvEncoder->setLogger(new H264VideoEncoderLogger2ICLogger);
    mvEncoder->setBitrate(mvBitrate);
}

UPH264EncodingElement::~UPH264EncodingElement() = default;

void UPH264EncodingElement::setFramesPerSecond(int fps)
{
    if (fps < 1)
        fps = 1;
    mvFramesPerSecond.store(fps);
    mvFrameInterval.store(int64_t(1000) / fps);
}

void UPH264EncodingElement::mpSetEnabled(bool on)
{
    mvRestartRequested.store(1);
    {
        std::lock_guard<std::mutex> lock(mvMutex);
        mvCredits = 0;
    }
    UPElement::mpSetEnabled(on);
    mvCondition.notify_all(); // a wait for a frame slot ends when the element is disabled
}

int UPH264EncodingElement::credits()
{
    std::lock_guard<std::mutex> lock(mvMutex);
    return mvCredits;
}

bool UPH264EncodingElement::mpProcessMessage(UPElementMessage* message)
{
    if (message->type == UPElementMessage::RestartEncoder) {
        LOL_DEBUG << "[UPH264EncodingElement::mpProcessMessage] Received request to restart encoder.";
        mvRestartRequested.store(1);
        return false; // travels on towards the source
    }
    if (message->type == UPElementMessage::RefinementQuery && isEnabled()) {
        message->refining = mvRefining.load();
        message->lastEncodedFrame = mvLastEncodedFrame.load();
        message->answered = true;
        return true;
    }
    if (message->type == UPElementMessage::FrameCredit && isEnabled()) {
        {
            std::lock_guard<std::mutex> lock(mvMutex);
            ++mvCredits;
            ++mvCreditGeneration;
        }
        mvCondition.notify_all();
        return true;
    }
    return false;
}

void UPH264EncodingElement::mpProcessData(EDSScreenGrabberDataBase* item)
{
    auto* data = dynamic_cast<UPScreenGrabberData*>(item);
    if (!data || !data->image())
        return;
    data->stages.encodeStart = UPFrameStages::now();
    if (data->bitrate != mvBitrate) {
        mvBitrate = data->bitrate;
        LOL_DEBUG << "[UPH264EncodingElement::mpProcessData] Setting bitrate to " << mvBitrate;
        mvEncoder->setBitrate(mvBitrate);
    }
    int expected = 1;
    if (mvRestartRequested.compare_exchange_strong(expected, 0)) {
        mvEncoder->reset();
        data->keyFrame = true;
    }
    EDSScreenGrabberImage* picture = data->image();
    int length = 0;
    int kind = 0;
    const int capacity = std::min(data->payloadCapacity, kMaxEncodedSize);
    if (picture->isI420()) {
        // The encoder's own picture, in the encoded layout (the scaling element saw to it): nothing
        // to convert.
        const pixels::I420Layout& layout = picture->i420();
        if (layout.paddedWidth != data->targetWidth || layout.paddedHeight != data->targetHeight ||
            layout.paddedWidth % 16 != 0 || !picture->data()) {
            LOL_WARNING << "[UPH264EncodingElement::mpProcessData] An I420 picture of " << layout.paddedWidth << "x"
                        << layout.paddedHeight << " is not in the encoded size " << data->targetWidth << "x"
                        << data->targetHeight << ".";
            data->markNotEncoded();
            return;
        }
        mvEncoder->encodeI420(picture->data(), layout, data->payload, capacity, &length, &kind);
        finishFrame(data, length, kind, capacity, layout.paddedWidth, layout.paddedHeight);
        return;
    }
    // A picture of content size that the scaling element left unpadded is padded in the conversion.
    const bool padded = (data->paddingWidth > 0 || data->paddingHeight > 0) &&
                        picture->width() == data->targetWidth - data->paddingWidth &&
                        picture->height() == data->targetHeight - data->paddingHeight;
    const int width = padded ? data->targetWidth : picture->width();
    const int height = padded ? data->targetHeight : picture->height();
    if (width <= 0 || height <= 0 || width % 16 != 0 || height % 2 != 0 || !picture->data() ||
        picture->bytesPerPixel() != 4) {
        LOL_WARNING << "[UPH264EncodingElement::mpProcessData] Width not a multiple of 16 or height not a multiple of 2. Width: "
                    << width << ", height: " << height << ".";
        // Never resend the header and bytes of the item's previous use.
        data->markNotEncoded();
        return;
    }
    if (padded)
        mvEncoder->encodePadded(picture->data(), int(picture->bytesPerLine()), picture->width(), picture->height(),
                                data->payload, capacity, &length, width, height, &kind);
    else
        mvEncoder->encode(picture->data(), data->payload, capacity, &length, width, height, &kind);
    finishFrame(data, length, kind, capacity, width, height);
}

void UPH264EncodingElement::finishFrame(UPScreenGrabberData* data, int length, int kind, int capacity, int width,
                                        int height)
{
    data->stages.converted = data->stages.encodeStart + mvEncoder->lastConversionNs();
    data->stages.encoded = UPFrameStages::now();
    if (length <= 0 || length > capacity) {
        // Failed open or an oversize frame (the encoder dropped it and makes the next one a key frame).
        data->markNotEncoded();
        return;
    }
    UPScreenGrabberData::Header header;
    header.version = 1;
    header.frameType = (kind >= 1 && kind <= 3) ? uint16_t(kind) : 0;
    header.width = uint16_t(width);
    header.height = uint16_t(height);
    header.timestamp = data->timestamp;
    header.frameNumber = data->frameNumber;
    data->header = header;
    data->encodedSize = length;
    data->payloadSize = length;
    data->keyFrame = header.frameType == 1;
}

void UPH264EncodingElement::noteEncoded(const UPScreenGrabberData* upstreamItem, bool refining)
{
    mvRefining.store(refining);
    if (upstreamItem)
        mvLastEncodedFrame.store(upstreamItem->frameNumber);
}

void UPH264EncodingElement::mpPushData(EDSScreenGrabberDataBase* item)
{
    if (!item)
        return;
    using Clock = std::chrono::steady_clock;
    EDSScreenGrabberDataWrapper hold(kLoopOwner, item);
    EDSScreenGrabberDataBase* current = item;
    // Once the loop ends the picture is encoded for good: a capture buffer it borrowed goes back to
    // the engine at once (a later refinement repeat brings the engine's own picture again).
    struct ReleasePicture {
        EDSScreenGrabberDataBase*& current;
        ~ReleasePicture()
        {
            if (auto* data = dynamic_cast<UPScreenGrabberData*>(current))
                if (data->image())
                    data->image()->releaseBorrowed();
        }
    } releasePicture{current};
    auto* first = dynamic_cast<UPScreenGrabberData*>(item);
    // A picture sent again for refinement goes on from the state of the picture before it.
    bool refining = first && first->repeatsPicture && mvRefining.load();
    bool firstPass = true;
    for (;;) {
        bool paced = isEnabled() && mvFrameRateControl.load();
        // The budget's interval follows the frame rate (the Base Unit's limit may arrive while
        // sharing): 1 s / fps exactly, so that the frames never exceed the rate.
        mvBudget.setInterval(std::chrono::nanoseconds(1000000000LL / std::max(1, mvFramesPerSecond.load())));
        // A picture from upstream is encoded at once: the capturing element keeps its pictures to
        // the frame rate (a refinement pass has waited for the budget already).
        const Clock::time_point t0 = Clock::now();
        if (paced)
            mvBudget.spend(t0);
        if (isEnabled())
            mpProcessData(current);
        if (next())
            next()->mpPushData(current);
        if (!isEnabled() || !mvFrameRateControl.load())
            return;
        auto* data = dynamic_cast<UPScreenGrabberData*>(current);
        if (!data)
            return;
        const int n = data->encodedSize;
        if (n < kRefineEndBytes)
            refining = false;
        else if (n > kRefineStartBytes)
            refining = true;
        // A pass on a free item keeps the upstream item's number: when the loop ends for want of a
        // free item, the capturing side still sees its frame handled and sends the picture again.
        noteEncoded(firstPass ? data : nullptr, refining);
        if (!refining)
            return;
        {
            std::unique_lock<std::mutex> lock(mvMutex);
            if (firstPass) {
                mvCredits = mvCredits >= 2 ? mvCredits - 1 : 0;
                firstPass = false;
            }
            if (mvCredits >= 1)
                return; // a newer picture is on its way
            // One frame interval after this frame started, and with the budget full again: the
            // pass leaves a credit for the next picture from upstream, which then never waits.
            const Clock::time_point deadline =
                std::max(t0 + std::chrono::milliseconds(mvFrameInterval.load()), mvBudget.availableAt(UPFrameBudget::kCapacity));
            const uint64_t generation = mvCreditGeneration;
            if (deadline > Clock::now() &&
                mvCondition.wait_until(lock, deadline, [&] { return mvCreditGeneration != generation || !isEnabled(); }))
                return; // woken by a credit (or disabled)
        }
        EDSScreenGrabberDataBase* freeItem = previous() ? previous()->mpGetFreeData() : nullptr;
        if (!freeItem)
            return;
        auto* freeData = dynamic_cast<UPScreenGrabberData*>(freeItem);
        if (freeData) {
            UPScreenGrabberData::takeOverImage(freeData, data);
            freeData->stages = UPFrameStages{};
            freeData->stages.refinement = true;
        }
        hold = EDSScreenGrabberDataWrapper(kLoopOwner, freeItem);
        freeItem->mpUnRef(kFreeDataOwner);
        current = freeItem;
    }
}
