#pragma once

#include "eds/EDSScreenGrabberDataBase.h"

#include <pixels/I420Layout.h>

#include <QImage>
#include <QSize>

#include <memory>

// A frame in a raw pixel buffer of its own, reused across frames: mpSetProperties adapts it to each
// frame's size and format, and the buffer only grows. Row y starts at data() + y * bytesPerLine().
// One thread writes the pixels (the grabber that took it from its pool); readers come after hand-over.
// An image may also show pixels it does not own (borrow): a capture buffer kept alive by a keeper,
// read without a copy. Such pixels are read-only; mpSetProperties, mpClear and releaseBorrowed
// return the image to its own buffer (whose pixels are then undefined until written).
// An image may also hold the encoder's own picture (isI420: planes of i420(), borrowed or in its own
// buffer, see setI420): its format is then Format_Invalid, width and height the picture's, and
// bytesPerPixel 0, so that code reading 32-bit pixels passes it by.
class EDSScreenGrabberImage : public EDSScreenGrabberDataBase {
public:
    using TimeSource = int64_t (*)(void*);

    explicit EDSScreenGrabberImage(int32_t id = 0, TimeSource timeSource = nullptr, void* timeSourceArg = nullptr);
    ~EDSScreenGrabberImage() override;

    // RGB32 and ARGB32: 4 bytes per pixel; RGB888: 3, lines rounded up to 4 bytes. False when the
    // buffer cannot be allocated or the format is not one of those (the image then keeps no bytes).
    bool mpSetProperties(int32_t width, int32_t height, QImage::Format format);

    // Writers size the image first (mpSetProperties), which ends a borrow.
    uint8_t* data() { return mvBorrowed ? const_cast<uint8_t*>(mvBorrowed) : mvBuffer; }
    const uint8_t* data() const { return mvBorrowed ? mvBorrowed : mvBuffer; }
    uint8_t* scanLine(int y) { return data() + static_cast<size_t>(y) * mvBytesPerLine; }
    const uint8_t* scanLine(int y) const { return data() + static_cast<size_t>(y) * mvBytesPerLine; }

    // Shows `pixels` (height rows of bytesPerLine bytes, 4 bytes a pixel) while holding `keeper`.
    void borrow(const uint8_t* pixels, int32_t width, int32_t height, uint32_t bytesPerLine, QImage::Format format,
                std::shared_ptr<const void> keeper);
    // Shows the encoder's own picture at `planes` (laid out as `layout`) while holding `keeper`.
    void borrowI420(const uint8_t* planes, const pixels::I420Layout& layout, std::shared_ptr<const void> keeper);
    // Makes the own buffer an I420 picture of `layout` (contents undefined until written); false when
    // it cannot be allocated.
    bool setI420(const pixels::I420Layout& layout);
    bool isI420() const { return mvI420.valid(); }
    const pixels::I420Layout& i420() const { return mvI420; }
    // Lets go of borrowed pixels (no-op otherwise); the image then describes an empty picture.
    void releaseBorrowed();
    bool isBorrowed() const { return mvBorrowed != nullptr; }
    // What keeps the borrowed pixels as they are (null when nothing is borrowed).
    const std::shared_ptr<const void>& borrowedKeeper() const { return mvKeeper; }
    int32_t width() const { return mvWidth; }
    int32_t height() const { return mvHeight; }
    QSize size() const { return QSize(mvWidth, mvHeight); }
    QImage::Format format() const { return mvFormat; }
    uint32_t byteSize() const { return mvByteSize; }
    uint32_t bytesPerLine() const { return mvBytesPerLine; }
    uint32_t bytesPerPixel() const { return mvBytesPerPixel; }
    uint32_t capacity() const { return mvCapacity; }
    int64_t captureTime() const { return mvCaptureTime; }

    void mpClear();
    void mpStampCaptureTime();
    // A copy as a QImage (an I420 picture converted to RGB32).
    QImage toQImage() const;

private:
    // The image's description as an I420 picture of `layout`.
    void describeI420(const pixels::I420Layout& layout);

    uint8_t* mvBuffer = nullptr;
    const uint8_t* mvBorrowed = nullptr;
    std::shared_ptr<const void> mvKeeper;
    uint32_t mvCapacity = 0;
    int32_t mvWidth = -1;
    int32_t mvHeight = -1;
    QImage::Format mvFormat = QImage::Format_Invalid;
    uint32_t mvByteSize = 0;
    uint32_t mvBytesPerLine = 0;
    uint32_t mvBytesPerPixel = 0;
    int64_t mvCaptureTime = 0;
    pixels::I420Layout mvI420; // valid: the pixels are planes of this layout
    TimeSource mvTimeSource;
    void* mvTimeSourceArg;
};
