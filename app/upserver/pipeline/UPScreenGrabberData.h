#pragma once

#include "upserver/pipeline/UPData.h"
#include "upserver/pipeline/UPFrameTimeline.h"

#include <QElapsedTimer>

#include <cstdint>

class EDSScreenGrabberImage;

// The screen-frame item: captured picture, scaling target and the encoded H.264 frame in the
// 1 MiB payload (allocated once, reused for the item's life).
class UPScreenGrabberData : public UPData {
public:
    static constexpr int kPayloadCapacity = 1048576;

    // The 16-byte video frame header record in host order; the data plane writes it big-endian.
    struct Header {
        uint16_t version = 0;
        uint16_t frameType = 0; // 1 key, 2 B, 3 P, 0 other
        uint16_t width = 0;
        uint16_t height = 0;
        uint32_t timestamp = 0;
        uint32_t frameNumber = 0;
    };
    static_assert(sizeof(Header) == 16, "the header record is 16 bytes");

    UPScreenGrabberData(int32_t itemNumber, EDSTimestampProvider* timestampProvider);
    ~UPScreenGrabberData() override;

    // Both swap the held picture: the old one loses its "UPScreenGrabberData" reference, the new
    // one gains one. Null clears.
    void setImage(EDSScreenGrabberImage* image);
    void setTargetImage(EDSScreenGrabberImage* image);
    EDSScreenGrabberImage* image() const { return mvImage; }
    EDSScreenGrabberImage* targetImage() const { return mvTargetImage; }
    // Exchanges image and targetImage without touching references (both stay held by this item).
    void swapImages();

    // Moves the current picture into `freeItem` for re-encoding (refinement): when both have an
    // image they are swapped; the free item takes over padding, bitrate and cursor flag, restarts
    // its frameTimer and clears keyFrame. Target size, timestamp and frameNumber stay untouched.
    static void takeOverImage(UPScreenGrabberData* freeItem, UPScreenGrabberData* current);

    // Marks the item as carrying no encoded frame: output elements skip it.
    void markNotEncoded();

    int64_t sendDuration = 0;   // steady-clock microseconds of the last data-plane send
    int targetWidth = -1;
    int targetHeight = -1;
    int paddingWidth = 0;
    int paddingHeight = 0;
    uint32_t frameNumber = 0;
    QElapsedTimer frameTimer;
    int bitrate = 0;            // kbit/s requested from the encoder
    bool containsCursor = false;
    bool keyFrame = false;
    // Set by a capturing element that found the picture unchanged and sends it again only so that
    // the encoder refines it; such an item keeps the refinement state of the picture before it.
    bool repeatsPicture = false;
    Header header;
    int encodedSize = 0;
    UPFrameStages stages; // diagnostics: where the frame spent its time

private:
    EDSScreenGrabberImage* mvImage = nullptr;
    EDSScreenGrabberImage* mvTargetImage = nullptr;
};
