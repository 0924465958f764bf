/*
 * Fits the picture held by a pipeline item to the size its encoder expects. Target size minus
 * padding gives the content area, and picture format and size then decide between leaving it
 * alone, padding a copy, or scaling. Each path that makes a new picture writes it into the item's
 * target image and swaps the two images, so later elements read the result through image(). The
 * source then sits in the target slot, where its borrowed buffer is released. When a path gives up
 * early, the item keeps its original picture.
 */
#include "upserver/pipeline/UPScalingElement.h"

#include "upserver/pipeline/UPScreenGrabberData.h"

#include "eds/EDSScreenGrabberImage.h"

#include <pixels/I420Scale.h>
#include <pixels/Resizer.h>

#include <lol/lol.h>

#include <cstring>

void UPScalingElement::mpProcessData(EDSScreenGrabberDataBase* item)
{
    auto* data = dynamic_cast<UPScreenGrabberData*>(item);
    // Target sizes start at -1, so an item whose target was never set is left untouched.
    if (!data || !data->image() || !data->targetImage() || data->targetWidth < 0 || data->targetHeight < 0)
        return;
    const int contentWidth = data->targetWidth - data->paddingWidth;
    // With a target of 1920x1088 and padding 0x8 the content is 1920x1080: a 1920x1080 picture
    // needs only padding, a 2560x1440 one is scaled.
    const int contentHeight = data->targetHeight - data->paddingHeight;
    // Tested before the size, because an I420 picture has to match the whole plane layout and not
    // just width and height.
    if (data->image()->isI420()) {
        fitI420(data);
    } else if (data->image()->width() == contentWidth && data->image()->height() == contentHeight) {
        if (!mvPaddingLeftToEncoder)
            addPaddingWithoutScaling(data);
    }
    else
        scaleWithPadding(data);
    data->stages.scaled = UPFrameStages::now();
}

void UPScalingElement::fitI420(UPScreenGrabberData* item)
{
    EDSScreenGrabberImage* picture = item->image();
    const pixels::I420Layout wanted = pixels::I420Layout::of(item->targetWidth - item->paddingWidth,
                                                             item->targetHeight - item->paddingHeight, item->targetWidth,
                                                             item->targetHeight);
    if (!wanted.valid() || picture->i420() == wanted || !picture->data())
        return;
    EDSScreenGrabberImage* target = item->targetImage();
    if (!target->setI420(wanted) || !target->data()) {
        LOL_WARNING << "[UPScalingElement::fitI420] cannot allocate memory for scaling";
        return;
    }
    pixels::scaleI420(picture->data(), picture->i420(), target->data(), wanted, pixels::ResizeMode::Linear);
    item->swapImages();
    item->targetImage()->releaseBorrowed(); // the capture's picture is scaled: back to its pool
}

void UPScalingElement::addPaddingWithoutScaling(UPScreenGrabberData* item)
{
    if (item->paddingWidth == 0 && item->paddingHeight == 0)
        return;
    EDSScreenGrabberImage* picture = item->image();
    EDSScreenGrabberImage* target = item->targetImage();
    const int width = picture->width();
    const int height = picture->height();
    if (!picture->data() || picture->bytesPerPixel() != 4)
        return;
    // The target takes the picture's own format, so rows can be copied without conversion.
    if (!target->mpSetProperties(width + item->paddingWidth, height + item->paddingHeight, picture->format()) ||
        !target->data()) {
        LOL_WARNING << "[UPScalingElement::addPaddingWithoutScaling] cannot allocate memory for padding";
        return;
    }
    target->mpClear();
    // Only the pixels of a row are copied, row by row, since the wider target has its own line
    // length.
    const size_t rowBytes = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(target->scanLine(y), picture->scanLine(y), rowBytes);
    item->swapImages();
    item->targetImage()->releaseBorrowed(); // the capture buffer is copied: back to the engine
}

void UPScalingElement::scaleWithPadding(UPScreenGrabberData* item)
{
    EDSScreenGrabberImage* picture = item->image();
    EDSScreenGrabberImage* target = item->targetImage();
    if (!picture->data() || picture->bytesPerPixel() != 4 || picture->width() < 1 || picture->height() < 1)
        return;
    // Without a target buffer the item keeps its picture: the encoder never sees a picture without
    // pixels (an unscaled size then fails its size rule and the frame is not sent).
    if (!target->mpSetProperties(item->targetWidth, item->targetHeight, QImage::Format_RGB32) || !target->data()) {
        LOL_WARNING << "[UPScalingElement::scaleWithPadding] cannot allocate memory for scaling";
        return;
    }
    // Clearing first blackens whatever the resize doesn't cover. If padding uses up a whole
    // dimension (height 8, padding 8), the resize is skipped and the frame stays black.
    target->mpClear();
    const int contentWidth = item->targetWidth - item->paddingWidth;
    const int contentHeight = item->targetHeight - item->paddingHeight;
    if (contentWidth >= 1 && contentHeight >= 1) {
        pixels::resize(picture->data(), picture->width(), picture->height(), int(picture->bytesPerLine()),
                       target->data(), contentWidth, contentHeight, int(target->bytesPerLine()), 4,
                       pixels::ResizeMode::Linear);
    }
    item->swapImages();
    item->targetImage()->releaseBorrowed(); // the capture buffer is scaled: back to the engine
}
