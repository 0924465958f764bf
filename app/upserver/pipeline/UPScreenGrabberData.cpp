#include "upserver/pipeline/UPScreenGrabberData.h"

#include "eds/EDSScreenGrabberImage.h"

#include <cstring>
#include <utility>

namespace {
const QString kImageOwner = QStringLiteral("UPScreenGrabberData");

void replace(EDSScreenGrabberImage*& slot, EDSScreenGrabberImage* image)
{
    if (slot == image)
        return;
    if (image)
        image->mpRef(kImageOwner);
    EDSScreenGrabberImage* old = std::exchange(slot, image);
    if (old) {
        // A picture leaving its last item lets go of a borrowed capture buffer at once (the engine
        // has only a few of them); decided before the reference goes, which may be the last one.
        if (old->referenceCount() <= 2) // this item's and the image list's
            old->releaseBorrowed();
        old->mpUnRef(kImageOwner);
    }
}
} // namespace

UPScreenGrabberData::UPScreenGrabberData(int32_t itemNumber, EDSTimestampProvider* provider)
    : UPData(itemNumber, provider, Screen)
{
    payload = new uint8_t[kPayloadCapacity];
    std::memset(payload, 0x30, kPayloadCapacity);
    ownsPayload = true;
    payloadCapacity = kPayloadCapacity;
}

UPScreenGrabberData::~UPScreenGrabberData()
{
    setImage(nullptr);
    setTargetImage(nullptr);
}

void UPScreenGrabberData::setImage(EDSScreenGrabberImage* image)
{
    replace(mvImage, image);
}

void UPScreenGrabberData::setTargetImage(EDSScreenGrabberImage* image)
{
    replace(mvTargetImage, image);
}

void UPScreenGrabberData::swapImages()
{
    std::swap(mvImage, mvTargetImage);
}

void UPScreenGrabberData::takeOverImage(UPScreenGrabberData* freeItem, UPScreenGrabberData* current)
{
    if (!freeItem || !current)
        return;
    if (freeItem->mvImage && current->mvImage)
        std::swap(freeItem->mvImage, current->mvImage); // each item keeps one reference per held picture
    freeItem->paddingWidth = current->paddingWidth;
    freeItem->paddingHeight = current->paddingHeight;
    freeItem->bitrate = current->bitrate;
    freeItem->containsCursor = current->containsCursor;
    freeItem->frameTimer.restart();
    freeItem->keyFrame = false;
}

void UPScreenGrabberData::markNotEncoded()
{
    header = Header{};
    encodedSize = 0;
    payloadSize = 0;
    keyFrame = false;
}
