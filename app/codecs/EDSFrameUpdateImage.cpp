/*
 * Manages a picture of up to three planes whose memory is either its own or borrowed from the
 * caller. Each way of filling it passes through clear(), which frees owned planes and resets the
 * description, before ownsPlanes takes its new value. The kind selects the layout: 1 is four bytes
 * a pixel, 2 is three, 7 is two, and 3 is one full plane with two of half size.
 */
#include "codecs/EDSFrameUpdateImage.h"

#include <lol/lol.h>

#include <QImageWriter>

#include <cstdlib>
#include <cstring>

EDSFrameUpdateImage::EDSFrameUpdateImage() = default;

EDSFrameUpdateImage::~EDSFrameUpdateImage()
{
    clear();
}

void EDSFrameUpdateImage::clear()
{
    for (uint32_t i = 0; i < planeCount && i < 3; ++i) {
        // Borrowed planes are just forgotten; their memory stays with whoever passed it in.
        if (ownsPlanes)
            std::free(planes[i]);
        planes[i] = nullptr;
        planeBytes[i] = 0;
        planeWidths[i] = 0;
        planeHeights[i] = 0;
    }
    planeCount = 0;
    kind = 0;
    width = height = 0;
    totalBytes = 0;
    visibleLeft = visibleTop = visibleWidth = visibleHeight = 0;
    externalHandle = 0;
    hasExternalHandle = false;
}

// Overwrites the plane's pointer without freeing it, so the old planes must be cleared first. New
// memory is zero-filled, and a plane of zero bytes stays null.
void EDSFrameUpdateImage::setPlane(int index, int planeWidth, int planeHeight, int pitch, bool allocateMemory)
{
    planeWidths[index] = planeWidth;
    planeHeights[index] = planeHeight;
    pitches[index] = pitch;
    // Memory always covers pitch x rows, so rows written at the recorded pitch stay inside.
    const size_t bytes = static_cast<size_t>(pitch) * static_cast<size_t>(planeHeight);
    planeBytes[index] = allocateMemory ? static_cast<uint32_t>(bytes) : 0;
    planes[index] = allocateMemory && bytes ? static_cast<uint8_t*>(std::calloc(bytes, 1)) : nullptr;
}

void EDSFrameUpdateImage::allocate(int w, int h, int k)
{
    // The same size and kind keep the present planes and their contents, which spares an
    // allocation per frame; nothing is zeroed then.
    if (w == width && h == height && k == kind)
        return;
    clear();
    ownsPlanes = true;
    width = w;
    height = h;
    kind = k;
    switch (k) {
    case 1: planeCount = 1; setPlane(0, w, h, w * 4, true); break;
    case 2: planeCount = 1; setPlane(0, w, h, w * 3, true); break;
    case 7: planeCount = 1; setPlane(0, w, h, w * 2, true); break;
    case 3: {
        // Odd sizes are rounded down to even ones, and the half-size pitch up to a multiple of 32.
        // For 100 x 50, cw is 50, ch 25 and chromaPitch 64, so the planes take 6400, 1600 and 1600
        // bytes.
        const int cw = w / 2, ch = h / 2;
        const int chromaPitch = (cw + 31) / 32 * 32;
        planeCount = 3;
        setPlane(0, 2 * cw, 2 * ch, 2 * chromaPitch, true);
        setPlane(1, cw, ch, chromaPitch, true);
        setPlane(2, cw, ch, chromaPitch, true);
        break;
    }
    default: planeCount = 0; break;
    }
    totalBytes = 0;
    for (uint32_t i = 0; i < planeCount; ++i)
        totalBytes += planeBytes[i];
    visibleLeft = visibleTop = 0;
    visibleWidth = w;
    visibleHeight = h;
    hasExternalHandle = false;
    externalHandle = 0;
}

void EDSFrameUpdateImage::mpFromQImage(const QImage& source)
{
    // RGB32 has the same four-byte layout but an undefined alpha byte; the conversion makes it
    // opaque.
    const QImage image = source.format() == QImage::Format_RGB32 ? source.convertToFormat(QImage::Format_ARGB32) : source;
    int k = 0;
    if (image.format() == QImage::Format_ARGB32)
        k = 1;
    else if (image.format() == QImage::Format_RGB888)
        k = 2;
    // A null image ends here too, and the previous picture is dropped rather than kept.
    if (k == 0 || image.isNull()) {
        LOL_WARNING << "[EDSFrameUpdateImage::mpFromQImage] Image format (" << static_cast<int>(source.format())
                    << ") not supported.";
        clear();
        return;
    }
    allocate(image.width(), image.height(), k);
    const size_t row = static_cast<size_t>(image.width()) * (k == 1 ? 4 : 3);
    // Copied row by row because QImage pads rows to four bytes: at width 5, kind 2 has a pitch of
    // 15 here but 16 in the QImage.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(planes[0] + y * static_cast<size_t>(pitches[0]), image.constScanLine(y), row);
}

QImage EDSFrameUpdateImage::toQImage() const
{
    if (kind != 1 || !planes[0])
        return QImage();
    // The QImage shares the plane's memory instead of copying it, so it must not be used after
    // this object is cleared, refilled or destroyed.
    return QImage(planes[0], width, height, pitches[0], QImage::Format_ARGB32);
}

EDSFrameUpdateImage* EDSFrameUpdateImage::clone() const
{
    auto* copy = new EDSFrameUpdateImage;
    copy->kind = kind;
    copy->width = width;
    copy->height = height;
    copy->totalBytes = totalBytes;
    copy->planeCount = planeCount;
    for (uint32_t i = 0; i < planeCount && i < 3; ++i)
        copy->setPlane(static_cast<int>(i), planeWidths[i], planeHeights[i], pitches[i], planeBytes[i] != 0);
    return copy;
}

void EDSFrameUpdateImage::zeroPlanes()
{
    for (uint32_t i = 0; i < planeCount && i < 3; ++i)
        if (planes[i])
            std::memset(planes[i], 0, planeBytes[i]);
}

void EDSFrameUpdateImage::wrapPlane(int k, int w, int h, uint8_t* data)
{
    // Must come before ownsPlanes changes, or the old planes would be leaked or borrowed memory
    // freed.
    clear();
    ownsPlanes = false;
    kind = k;
    width = w;
    height = h;
    planeCount = 1;
    planes[0] = data;
    planeWidths[0] = w;
    planeHeights[0] = h;
    // Rows are taken as tightly packed; data with padded rows needs wrapPlanes, which accepts a
    // pitch.
    pitches[0] = k == 2 ? w * 3 : w * 4;
    visibleWidth = w;
    visibleHeight = h;
}

void EDSFrameUpdateImage::wrapPlanes(int k, uint32_t count, int w, int h, const int* widths, const int* pitchList,
                                     const int* heights, uint8_t* const* data)
{
    clear();
    ownsPlanes = false;
    kind = k;
    width = w;
    height = h;
    // Further planes are ignored, as the arrays hold three.
    planeCount = count > 3 ? 3 : count;
    for (uint32_t i = 0; i < planeCount; ++i) {
        planes[i] = data[i];
        planeWidths[i] = widths[i];
        pitches[i] = pitchList[i];
        planeHeights[i] = heights[i];
    }
    visibleWidth = w;
    visibleHeight = h;
}

void EDSFrameUpdateImage::allocatePlanes(int k, uint32_t count, int w, int h, const int* widths, const int* pitchList,
                                         const int* heights)
{
    clear();
    ownsPlanes = true;
    kind = k;
    width = w;
    height = h;
    planeCount = count > 3 ? 3 : count;
    for (uint32_t i = 0; i < planeCount; ++i)
        setPlane(static_cast<int>(i), widths[i], heights[i], pitchList[i], true);
    visibleWidth = w;
    visibleHeight = h;
}

void EDSFrameUpdateImage::describe(int k, uint32_t value, int w, int h, int vw, int vh, int vl, int vt)
{
    clear();
    kind = k;
    width = w;
    height = h;
    visibleWidth = vw;
    visibleHeight = vh;
    visibleLeft = vl;
    visibleTop = vt;
    // Set after clear(), which resets the handle. No plane is filled in, so toQImage() gives a
    // null image for such a description.
    externalHandle = value;
    hasExternalHandle = true;
    ownsPlanes = false;
}

bool saveJpeg(const QImage& image, QIODevice* device, int quality)
{
    QImageWriter writer(device, "jpeg");
    writer.setQuality(quality);
    // False when encoding or writing fails; the device stays the caller's.
    return writer.write(image);
}
