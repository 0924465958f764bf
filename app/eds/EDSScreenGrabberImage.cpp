#include "eds/EDSScreenGrabberImage.h"

#include <lol/lol.h>
#include <pixels/ColorConvert.h>

#include <cstdlib>
#include <cstring>

EDSScreenGrabberImage::EDSScreenGrabberImage(int32_t id, TimeSource timeSource, void* timeSourceArg)
    : EDSScreenGrabberDataBase(id), mvTimeSource(timeSource), mvTimeSourceArg(timeSourceArg)
{
    mpSetProperties(0, 0, QImage::Format_RGB32);
}

EDSScreenGrabberImage::~EDSScreenGrabberImage()
{
    std::free(mvBuffer);
}

void EDSScreenGrabberImage::borrow(const uint8_t* pixels, int32_t width, int32_t height, uint32_t bytesPerLine,
                                   QImage::Format format, std::shared_ptr<const void> keeper)
{
    mvI420 = pixels::I420Layout();
    mvBorrowed = pixels;
    mvKeeper = std::move(keeper);
    mvWidth = width;
    mvHeight = height;
    mvFormat = format;
    mvBytesPerPixel = 4;
    mvBytesPerLine = bytesPerLine;
    mvByteSize = bytesPerLine * static_cast<uint32_t>(height);
}

void EDSScreenGrabberImage::borrowI420(const uint8_t* planes, const pixels::I420Layout& layout,
                                       std::shared_ptr<const void> keeper)
{
    mvBorrowed = planes;
    mvKeeper = std::move(keeper);
    describeI420(layout);
}

void EDSScreenGrabberImage::describeI420(const pixels::I420Layout& layout)
{
    mvI420 = layout;
    mvWidth = layout.width;
    mvHeight = layout.height;
    mvFormat = QImage::Format_Invalid;
    mvBytesPerPixel = 0;
    mvBytesPerLine = static_cast<uint32_t>(layout.yStride);
    mvByteSize = static_cast<uint32_t>(layout.bytes);
}

bool EDSScreenGrabberImage::setI420(const pixels::I420Layout& layout)
{
    releaseBorrowed();
    if (!layout.valid() || layout.bytes > UINT32_MAX)
        return false;
    if (layout.bytes > mvCapacity) {
        std::free(mvBuffer);
        mvBuffer = static_cast<uint8_t*>(std::calloc(layout.bytes, 1));
        mvCapacity = mvBuffer ? static_cast<uint32_t>(layout.bytes) : 0;
        if (!mvBuffer) {
            mvI420 = pixels::I420Layout();
            mvWidth = mvHeight = 0;
            mvByteSize = 0;
            LOL_ERROR << "Could not allocate " << layout.bytes << " bytes for an I420 image of " << layout.width << ":"
                      << layout.height << ".";
            return false;
        }
    }
    describeI420(layout);
    return true;
}

void EDSScreenGrabberImage::releaseBorrowed()
{
    if (!mvBorrowed)
        return;
    mvBorrowed = nullptr;
    mvKeeper.reset();
    mvI420 = pixels::I420Layout();
    // The own buffer holds no picture: the next mpSetProperties describes it afresh.
    mvWidth = mvHeight = 0;
    mvByteSize = 0;
    mvFormat = QImage::Format_Invalid;
}

bool EDSScreenGrabberImage::mpSetProperties(int32_t width, int32_t height, QImage::Format format)
{
    releaseBorrowed();
    mvI420 = pixels::I420Layout(); // an own I420 picture is one no longer
    if (width == mvWidth && height == mvHeight && format == mvFormat)
        return true;
    bool known = true;
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        mvBytesPerPixel = 4;
        mvBytesPerLine = static_cast<uint32_t>(width) * 4;
        break;
    case QImage::Format_RGB888:
        mvBytesPerPixel = 3;
        mvBytesPerLine = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
        break;
    default:
        known = false;
        LOL_ERROR << "Unhandled image format " << static_cast<int>(format)
                  << " in EDSScreenGrabberImage::mpSetProperties.";
        break;
    }
    const uint64_t bytes = known ? static_cast<uint64_t>(mvBytesPerLine) * static_cast<uint32_t>(height) : 0;
    if (!known) {
        // An image in a format nobody can read is a failed set-up, not an empty success; the
        // image keeps its previous frame description.
        return false;
    }
    if (bytes > UINT32_MAX || width < 0 || height < 0) {
        LOL_ERROR << "Could not allocate " << bytes << " bytes for image with format " << width << ":" << height
                  << ":" << mvBytesPerPixel << ".";
        return false;
    }
    if (bytes != 0 && bytes > mvCapacity) {
        std::free(mvBuffer);
        mvBuffer = static_cast<uint8_t*>(std::calloc(bytes, 1));
        if (!mvBuffer) {
            mvCapacity = 0;
            mvByteSize = 0;
            LOL_ERROR << "Could not allocate " << bytes << " bytes for image with format " << width << ":" << height
                      << ":" << mvBytesPerPixel << ".";
            return false;
        }
        mvCapacity = static_cast<uint32_t>(bytes);
    }
    mvByteSize = static_cast<uint32_t>(bytes);
    mvWidth = width;
    mvHeight = height;
    mvFormat = format;
    return true;
}

void EDSScreenGrabberImage::mpClear()
{
    if (mvI420.valid()) {
        // Black, as a cleared 32-bit picture is.
        const pixels::I420Layout layout = mvI420;
        if (mvBorrowed && !setI420(layout))
            return;
        std::memset(mvBuffer, 16, layout.uOffset);
        std::memset(mvBuffer + layout.uOffset, 128, layout.bytes - layout.uOffset);
        return;
    }
    if (mvBorrowed) {
        const int32_t width = mvWidth, height = mvHeight;
        const QImage::Format format = mvFormat;
        releaseBorrowed();
        mpSetProperties(width, height, format);
    }
    if (mvBuffer)
        std::memset(mvBuffer, 0, mvCapacity);
}

void EDSScreenGrabberImage::mpStampCaptureTime()
{
    mvCaptureTime = mvTimeSource ? mvTimeSource(mvTimeSourceArg) : 0;
}

QImage EDSScreenGrabberImage::toQImage() const
{
    if (mvI420.valid()) {
        QImage image(mvWidth, mvHeight, QImage::Format_RGB32);
        if (data() && !image.isNull())
            pixels::i420ToBgrx(data(), mvI420, 0, 0, mvWidth, mvHeight, image.bits(), int(image.bytesPerLine()));
        return image;
    }
    QImage image(mvWidth, mvHeight, mvFormat);
    const size_t bytes = static_cast<size_t>(image.sizeInBytes());
    if (data() && (mvBorrowed || mvCapacity >= bytes) && !image.isNull() && mvBytesPerLine * uint64_t(mvHeight) >= bytes)
        std::memcpy(image.bits(), data(), bytes);
    return image;
}
