#pragma once

#include <pixels/ColorConvert.h>
#include <pixels/I420Layout.h>

#include <cstdint>
#include <cstring>
#include <vector>

class H264VideoEncoderLogger;

// One picture in, one encoded frame out. Pictures are width x height pixels of 4 bytes (blue,
// green, red, unused), rows packed. A frame longer than `outputCapacity` is dropped (length 0).
class VideoEncoder {
public:
    virtual ~VideoEncoder() = default;
    virtual void open(int width, int height) = 0;
    // False only when no encoder could be opened. The caller zeroes *outputLength and *frameKind:
    // they stay untouched when no frame comes out. Kinds: 1 key frame, 2 B, 3 P.
    virtual bool encode(const uint8_t* picture, uint8_t* output, int outputCapacity, int* outputLength, int width,
                        int height, int* frameKind) = 0;
    // Encodes a picture of pictureWidth x pictureHeight pixels (rows of pictureStride bytes) as a
    // frame of width x height whose area right of and below the picture is black. Encoders that
    // convert the picture anyway pad in that conversion (no copy); this default pads a copy.
    virtual bool encodePadded(const uint8_t* picture, int pictureStride, int pictureWidth, int pictureHeight,
                              uint8_t* output, int outputCapacity, int* outputLength, int width, int height,
                              int* frameKind)
    {
        if (pictureWidth > width || pictureHeight > height || pictureWidth < 0 || pictureHeight < 0)
            return false;
        std::vector<uint8_t> padded(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
        for (int row = 0; row < pictureHeight; ++row)
            std::memcpy(padded.data() + static_cast<size_t>(row) * width * 4,
                        picture + static_cast<size_t>(row) * pictureStride, static_cast<size_t>(pictureWidth) * 4);
        return encode(padded.data(), output, outputCapacity, outputLength, width, height, frameKind);
    }
    // Encodes a picture that is already the encoder's own (I420 planes at `planes`, laid out as
    // `layout`) as a frame of layout.paddedWidth x layout.paddedHeight, without converting it again.
    // Encoders that take 32-bit pictures get it back as such from this default.
    virtual bool encodeI420(const uint8_t* planes, const pixels::I420Layout& layout, uint8_t* output, int outputCapacity,
                            int* outputLength, int* frameKind)
    {
        if (!planes || !layout.valid())
            return false;
        std::vector<uint8_t> picture(static_cast<size_t>(layout.paddedWidth) * layout.paddedHeight * 4);
        pixels::i420ToBgrx(planes, layout, 0, 0, layout.paddedWidth, layout.paddedHeight, picture.data(),
                           layout.paddedWidth * 4);
        return encode(picture.data(), output, outputCapacity, outputLength, layout.paddedWidth, layout.paddedHeight,
                      frameKind);
    }
    virtual void close() = 0;
    virtual void reset() = 0;
    virtual void setForceIntra(bool on) = 0;
    virtual void setLogger(H264VideoEncoderLogger* logger) = 0; // takes ownership
    virtual void setStatisticsEnabled(bool on) = 0;
    virtual void setOpenClEnabled(bool on) = 0;
    virtual void setBitrate(int kbps) = 0;
    // Steady-clock nanoseconds the last encode spent converting the picture into the encoder's
    // input (diagnostics; 0 when not measured).
    virtual int64_t lastConversionNs() const { return 0; }
};
