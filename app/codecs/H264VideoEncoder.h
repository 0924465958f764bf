#pragma once

#include "codecs/VideoEncoder.h"
#include "codecs/X264Library.h"

#include <functional>
#include <memory>

// The one H.264 encoder (x264 through X264Library). Mode 0: sharing-session settings (30 fps,
// intra refresh without periodic IDR, CRF 23 capped at 35, I4x4+I8x8 analysis, 8x8 transform);
// mode 1: extended-desktop settings (x264's defaults under the same preset). Both: preset
// "ultrafast", tune "zerolatency", VBV bound = bitrate. Used by one thread at a time.
class H264VideoEncoder : public VideoEncoder {
public:
    // `library` null: the process's default x264; `clockNs` replaces the steady clock (statistics).
    explicit H264VideoEncoder(int mode, std::shared_ptr<const X264Library> library = nullptr,
                              std::function<int64_t()> clockNs = {});
    ~H264VideoEncoder() override;
    H264VideoEncoder(const H264VideoEncoder&) = delete;
    H264VideoEncoder& operator=(const H264VideoEncoder&) = delete;

    void open(int width, int height) override;
    bool encode(const uint8_t* picture, uint8_t* output, int outputCapacity, int* outputLength, int width, int height,
                int* frameKind) override;
    bool encodePadded(const uint8_t* picture, int pictureStride, int pictureWidth, int pictureHeight, uint8_t* output,
                      int outputCapacity, int* outputLength, int width, int height, int* frameKind) override;
    // x264 reads the planes themselves (it copies each picture into its own frame as it encodes).
    bool encodeI420(const uint8_t* planes, const pixels::I420Layout& layout, uint8_t* output, int outputCapacity,
                    int* outputLength, int* frameKind) override;
    void close() override;
    void reset() override;
    void setForceIntra(bool on) override { mvForceIntra = on; }
    void setLogger(H264VideoEncoderLogger* logger) override;
    void setStatisticsEnabled(bool on) override;
    void setOpenClEnabled(bool on) override;
    void setBitrate(int kbps) override;
    int64_t lastConversionNs() const override { return mvConversionNs; }

    bool isOpen() const { return mvIsOpen; }
    int bitrate() const { return mvBitrateKbps; }
    int forcedIntraCount() const { return mvForcedIntraCount; }
    // The running x264 encoder's parameters (x264_encoder_parameters); false while closed.
    bool currentParameters(x264_param_t* out) const;

private:
    int64_t now() const;
    void statistics(int bytes);
    // Opens for width x height where needed; false when no encoder opens.
    bool ready(int width, int height);
    // Encodes `picture` (the input picture, or one over the caller's planes) with the frame types and
    // statistics as encode does.
    bool encodePicture(x264_picture_t* picture, uint8_t* output, int outputCapacity, int* outputLength, int* frameKind);

    const int mvMode;
    std::shared_ptr<const X264Library> mvLib;
    std::function<int64_t()> mvClockNs;
    H264VideoEncoderLogger* mvLogger;
    x264_param_t mvParam;
    x264_t* mvHandle = nullptr;
    x264_picture_t mvInput;
    x264_picture_t mvOutput;
    bool mvInputAllocated = false;
    x264_nal_t* mvNal = nullptr;
    int mvNalCount = 0;
    bool mvIsOpen = false;
    int mvBitrateKbps = 10000;
    bool mvOpenClEnabled = false;
    bool mvStatisticsEnabled = false;
    bool mvForceIntra = false;
    int mvForcedIntraCount = 0; // never reset: five forced I frames per instance
    bool mvForceIdrNext = false; // after a dropped (oversize) frame
    int64_t mvPts = 0;
    int64_t mvConversionNs = 0;
    int64_t mvIntervalStart = 0, mvFrameStart = 0;
    float mvPsnrSumY = 0, mvPsnrSumU = 0, mvPsnrSumV = 0;
    int mvTotalBytes = 0, mvFrameCount = 0;
    int mvFrameTimeMinMs = 9999, mvFrameTimeSumMs = 0, mvFrameTimeMaxMs = 0;
};
