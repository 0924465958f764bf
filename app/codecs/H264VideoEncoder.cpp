/*
 * Drives one x264 encoder that opens itself on the first frame and reopens when the frame size or
 * an open-time setting changes. BGRA input is converted into the encoder's own picture, while I420
 * input is passed on as it lies; both then go through encodePicture, which picks the frame type,
 * copies out the bytes and feeds the statistics. Setters that need a new encoder only clear
 * mvIsOpen, and ready acts on that at the next frame.
 */
#include "codecs/H264VideoEncoder.h"

#include "codecs/H264VideoEncoderLogger.h"

#include <pixels/ColorConvert.h>

#include <chrono>
#include <cstring>
#include <string>

namespace {
// Five seconds in nanoseconds, the unit of now().
constexpr int64_t kStatisticsIntervalNs = 5000000000LL;
}

H264VideoEncoder::H264VideoEncoder(int mode, std::shared_ptr<const X264Library> library,
                                   std::function<int64_t()> clockNs)
    : mvMode(mode), mvLib(library ? std::move(library) : X264Library::defaultLibrary()),
      mvClockNs(std::move(clockNs)), mvLogger(new H264VideoEncoderLogger)
{
    // The zeroed width and height also differ from a real frame size, so ready treats the first
    // frame as a size change.
    std::memset(&mvParam, 0, sizeof(mvParam));
    std::memset(&mvInput, 0, sizeof(mvInput));
    std::memset(&mvOutput, 0, sizeof(mvOutput));
    if (mvLib) {
        mvLib->pictureInit(&mvInput);
        mvLib->pictureInit(&mvOutput);
    }
}

H264VideoEncoder::~H264VideoEncoder()
{
    // Closing comes first because close still writes to the logger.
    close();
    delete mvLogger;
}

int64_t H264VideoEncoder::now() const
{
    if (mvClockNs)
        return mvClockNs();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void H264VideoEncoder::setLogger(H264VideoEncoderLogger* logger)
{
    // Takes ownership: the logger must come from new, as it is deleted here or in the destructor,
    // and must not be null, as the log calls use it unchecked.
    delete mvLogger;
    mvLogger = logger;
}

void H264VideoEncoder::close()
{
    // Each resource has its own guard, so close may run twice or after an open that failed
    // halfway. The time stamp counter, bitrate, forced-frame count and mvParam are left alone and
    // carry over to the next open.
    if (mvInputAllocated && mvLib)
        mvLib->pictureClean(&mvInput);
    mvInputAllocated = false;
    if (mvHandle && mvLib)
        mvLib->encoderClose(mvHandle);
    mvHandle = nullptr;
    mvNal = nullptr;
    mvNalCount = 0;
    mvIsOpen = false;
    mvLogger->log("H.264 encoder has been closed.");
}

void H264VideoEncoder::reset()
{
    close();
}

void H264VideoEncoder::setStatisticsEnabled(bool on)
{
    mvStatisticsEnabled = on;
    // The old encoder keeps its handle until the next frame, when ready calls open and open closes
    // it first. The setting takes effect there, because it is read only while parameters are
    // built.
    mvIsOpen = false;
}

void H264VideoEncoder::setOpenClEnabled(bool on)
{
    mvOpenClEnabled = on;
    mvIsOpen = false;
}

void H264VideoEncoder::setBitrate(int kbps)
{
    if (kbps == mvBitrateKbps)
        return;
    mvBitrateKbps = kbps;
    // A running encoder takes the new limits without being reopened, so the stream goes on without
    // a restart. With no handle the value is just stored, and open picks it up.
    if (mvHandle) {
        mvParam.rc.i_vbv_max_bitrate = kbps;
        mvParam.rc.i_vbv_buffer_size = kbps;
        mvLib->encoderReconfig(mvHandle, &mvParam);
    }
}

bool H264VideoEncoder::currentParameters(x264_param_t* out) const
{
    if (!mvHandle)
        return false;
    mvLib->encoderParameters(mvHandle, out);
    return true;
}

void H264VideoEncoder::open(int width, int height)
{
    // Releases the previous handle and picture, which would otherwise leak when open runs on an
    // encoder that is still open.
    close();
    mvLogger->log("H264: HOME_GROWN_X264 implementation is up and running.");
    if (!mvLib) {
        // The helper library is missing: nothing can be opened.
        mvLogger->log("H264: x264_encoder_open failed.");
        close();
        return;
    }
    if (mvLib->pictureAlloc(&mvInput, X264_CSP_I420, width, height) < 0) {
        mvLogger->log("H264: Could not allocate the memory for the input picture of x264.");
        close();
        return;
    }
    // Set only after the allocation succeeded, so that close never cleans a picture that has no
    // planes.
    mvInputAllocated = true;
    std::memset(&mvParam, 0, sizeof(mvParam));
    if (mvLib->paramDefaultPreset(&mvParam, "ultrafast", mvStatisticsEnabled ? "zerolatency,psnr" : "zerolatency") < 0) {
        mvLogger->log("H264: Error in x264_param_default_preset. Perhaps wrong preset name.");
        close();
        return;
    }
    // These two fields also serve as the record of the opened size that ready compares with each
    // frame.
    mvParam.i_width = width;
    mvParam.i_height = height;
    // Options that set exactly their own field go through x264's parser; the rest directly.
    auto parse = [this](const char* name, const std::string& value) { mvLib->paramParse(&mvParam, name, value.c_str()); };
    if (mvStatisticsEnabled) {
        mvLogger->log("H264: Encoder statistics will be logged in an interval.");
        mvIntervalStart = now();
        parse("psnr", "1");
        mvPsnrSumY = mvPsnrSumU = mvPsnrSumV = 0;
        mvTotalBytes = mvFrameCount = 0;
        // Starts high so that the first measured frame time below it becomes the minimum.
        mvFrameTimeMinMs = 9999;
        mvFrameTimeSumMs = mvFrameTimeMaxMs = 0;
    }
    if (mvMode == 0) {
        mvParam.i_fps_num = 30;
        mvParam.i_fps_den = 1;
        // A key frame distance of 1073741824 frames amounts to no periodic key frames; recovery
        // comes from the intra refresh set below.
        parse("keyint", std::to_string(1 << 30));
        parse("min-keyint", std::to_string(1 << 30));
        parse("crf", "23.0");
        parse("crf-max", "35.0");
        mvParam.analyse.intra = X264_ANALYSE_I4x4 | X264_ANALYSE_I8x8;
        mvParam.analyse.inter = X264_ANALYSE_I4x4 | X264_ANALYSE_I8x8;
        // The ultrafast preset turns the 8x8 transform off, and x264 drops the I8x8 analysis
        // chosen above without it.
        parse("8x8dct", "1");
    }
    parse("intra-refresh", "1");
    // The rate is in kbit/s and the buffer in kbit, so equal values give a buffer of one second:
    // 10000 allows 10000 kbit.
    parse("vbv-maxrate", std::to_string(mvBitrateKbps));
    parse("vbv-bufsize", std::to_string(mvBitrateKbps));
    if (mvOpenClEnabled) {
        // The zerolatency tune sets the lookahead to 0, but x264's OpenCL code works inside the
        // lookahead, so it gets one frame.
        parse("rc-lookahead", "1");
        parse("opencl", "1");
    }
    mvLogger->log("H.264 encoder is running %s OpenCL support.", mvOpenClEnabled ? "with" : "without");
    mvParam.i_log_level = X264_LOG_WARNING;
    mvHandle = mvLib->encoderOpen(&mvParam);
    if (!mvHandle) {
        mvLogger->log("H264: x264_encoder_open failed.");
        close();
        return;
    }
    mvIsOpen = true;
    mvLogger->log("H.264 encoder has been initialized.");
}

bool H264VideoEncoder::encode(const uint8_t* picture, uint8_t* output, int outputCapacity, int* outputLength, int width,
                              int height, int* frameKind)
{
    // The picture is taken as tightly packed, four bytes per pixel and already at the coded size,
    // so no padding is added.
    return encodePadded(picture, width * 4, width, height, output, outputCapacity, outputLength, width, height,
                        frameKind);
}

bool H264VideoEncoder::ready(int width, int height)
{
    // A new size needs a new encoder and new input planes. After a failed open mvIsOpen stays
    // false, so every later frame tries again.
    if (width != mvParam.i_width || height != mvParam.i_height)
        close();
    if (!mvIsOpen)
        open(width, height);
    return mvIsOpen;
}

bool H264VideoEncoder::encodePadded(const uint8_t* picture, int pictureStride, int pictureWidth, int pictureHeight,
                                    uint8_t* output, int outputCapacity, int* outputLength, int width, int height,
                                    int* frameKind)
{
    // The picture may be smaller than the coded frame but not larger: 1366 columns can be padded
    // to 1376, while the reverse is refused before anything is opened.
    if (pictureWidth > width || pictureHeight > height)
        return false;
    if (!ready(width, height))
        return false;
    const auto conversionStart = std::chrono::steady_clock::now();
    // The padding is written straight into the input planes: the picture is read once.
    pixels::bgraToI420Padded(picture, pictureStride, pictureWidth, pictureHeight, width, height, mvInput.img.plane[0],
                             mvInput.img.i_stride[0], mvInput.img.plane[1], mvInput.img.plane[2],
                             mvInput.img.i_stride[1]);
    mvConversionNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - conversionStart).count();
    return encodePicture(&mvInput, output, outputCapacity, outputLength, frameKind);
}

bool H264VideoEncoder::encodeI420(const uint8_t* planes, const pixels::I420Layout& layout, uint8_t* output,
                                  int outputCapacity, int* outputLength, int* frameKind)
{
    if (!planes || !layout.valid() || !ready(layout.paddedWidth, layout.paddedHeight))
        return false;
    mvConversionNs = 0;
    // The caller's planes, read by x264 during the call (x264 copies the picture into its own frame
    // before it returns); the input picture's own planes stay as they are.
    x264_picture_t picture = mvInput;
    // Only the local copy of the struct is redirected. Pointing mvInput itself at the caller's
    // planes would make close hand them to pictureClean.
    picture.img.i_csp = X264_CSP_I420;
    picture.img.i_plane = 3;
    picture.img.i_stride[0] = layout.yStride;
    picture.img.i_stride[1] = picture.img.i_stride[2] = layout.uvStride;
    picture.img.plane[0] = const_cast<uint8_t*>(layout.y(planes));
    picture.img.plane[1] = const_cast<uint8_t*>(layout.u(planes));
    picture.img.plane[2] = const_cast<uint8_t*>(layout.v(planes));
    return encodePicture(&picture, output, outputCapacity, outputLength, frameKind);
}

// Needs an open encoder, which both callers ensure through ready. outputLength is written only
// when bytes are copied, so a caller that presets it to 0 can recognise a call that gave no data.
bool H264VideoEncoder::encodePicture(x264_picture_t* picture, uint8_t* output, int outputCapacity, int* outputLength,
                                     int* frameKind)
{
    picture->i_type = X264_TYPE_AUTO;
    if (mvForceIntra && mvForcedIntraCount < 5) {
        ++mvForcedIntraCount;
        picture->i_type = X264_TYPE_I;
    }
    if (mvForceIdrNext) {
        mvForceIdrNext = false;
        picture->i_type = X264_TYPE_IDR;
    }
    // Grows by one per picture and is not restarted by close, so time stamps keep rising across
    // reopened encoders.
    picture->i_pts = mvPts++;
    if (mvStatisticsEnabled)
        mvFrameStart = now();
    const int n = mvLib->encoderEncode(mvHandle, &mvNal, &mvNalCount, picture, &mvOutput);
    if (n < 0) {
        mvLogger->log("H264: x264_encoder_encode failed.");
    } else {
        // A result of 0 means that x264 has no frame to hand out for this call.
        if (n > 0) {
            if (n > outputCapacity) {
                // Never write past the caller's buffer: drop the frame and restart the stream
                // with a key frame, since the receiver now misses a reference.
                mvLogger->log("H264: Encoded frame of %d bytes does not fit the output buffer of %d bytes; frame dropped.",
                              n, outputCapacity);
                mvForceIdrNext = true;
            } else {
                // x264 places the payloads of all NAL units of a frame one after another, so n
                // bytes from the first one cover the whole frame.
                std::memcpy(output, mvNal[0].p_payload, static_cast<size_t>(n));
                *outputLength = n;
            }
        }
        if (mvStatisticsEnabled)
            statistics(n);
    }
    // Intra frames are reported as 1, B frames as 2 and P frames as 3; another type leaves the
    // caller's value unchanged.
    switch (mvOutput.i_type) {
    case X264_TYPE_IDR:
    case X264_TYPE_I: *frameKind = 1; break;
    case X264_TYPE_P: *frameKind = 3; break;
    case X264_TYPE_BREF:
    case X264_TYPE_B: *frameKind = 2; break;
    default: break;
    }
    return true;
}

void H264VideoEncoder::statistics(int bytes)
{
    const int64_t t = now();
    // Frames inside the interval are only summed up. The first one that ends later, say 5.1 s
    // after the start, triggers the report and restarts the interval without being counted itself.
    if (t - mvIntervalStart <= kStatisticsIntervalNs) {
        mvTotalBytes += bytes;
        mvPsnrSumY += static_cast<float>(mvOutput.prop.f_psnr[0]);
        mvPsnrSumU += static_cast<float>(mvOutput.prop.f_psnr[1]);
        mvPsnrSumV += static_cast<float>(mvOutput.prop.f_psnr[2]);
        // Whole milliseconds, rounded down: 7,900,000 ns counts as 7.
        const int ms = static_cast<int>((t - mvFrameStart) / 1000000);
        mvFrameTimeMinMs = ms < mvFrameTimeMinMs ? ms : mvFrameTimeMinMs;
        mvFrameTimeMaxMs = ms > mvFrameTimeMaxMs ? ms : mvFrameTimeMaxMs;
        mvFrameTimeSumMs += ms;
        ++mvFrameCount;
        return;
    }
    // Also guards the averages against division by zero.
    if (mvFrameCount != 0) {
        mvLogger->log("H264: Encoding statistics Avg-PSNR-Y=%0.2f, Avg-PSNR-Cb=%0.2f, Avg-PSNR-Cr=%0.2f, TotalBytes=%d",
                      mvPsnrSumY / mvFrameCount, mvPsnrSumU / mvFrameCount, mvPsnrSumV / mvFrameCount, mvTotalBytes);
        mvLogger->log("Encoding inter frame time statistics: Min=%d, Avg= %d, Max=%d", mvFrameTimeMinMs,
                      mvFrameTimeSumMs / mvFrameCount, mvFrameTimeMaxMs);
    } else {
        mvLogger->log("Encoding inter frame time statistics: No frame has been detected. Perhaps there was no change on "
                      "the content.");
    }
    mvIntervalStart = t;
    mvPsnrSumY = mvPsnrSumU = mvPsnrSumV = 0;
    mvTotalBytes = mvFrameCount = 0;
    mvFrameTimeMinMs = 9999;
    mvFrameTimeSumMs = mvFrameTimeMaxMs = 0;
}
