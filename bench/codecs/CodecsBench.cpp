// One run: (a) H264VideoEncoder mode 0 on 60 testsrc2 frames (1920x1080 BGRA, in memory) five times
// over, conversion included, against ffmpeg's libx264 with the same options; (b) BGRA->I420,
// BGRA->NV12 and the linear 1920x1080 -> 1280x720 resize against libswscale (bilinear).
#include "codecs/H264VideoEncoder.h"
#include "codecs/H264VideoEncoderLogger.h"
#include "content_source/grabkit/tolviscale.h"

#include <pixels/ColorConvert.h>
#include <pixels/Resizer.h>

#include "testsupport/Pictures.h"
#include "testsupport/Process.h"
#include "testsupport/TempDir.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Times this project's encoder and pixel routines against ffmpeg and libswscale on the same
// generated pictures. All frames are made up front and held in memory, and a lambda hands them out
// in rotation to each in-process loop, while the ffmpeg encoder reads them from a temporary file.
// Each side's whole loop is timed once by seconds(), and the totals become rates and ratios in
// which a higher number favours our code. Buffers, contexts and the resizer are set up outside the
// timed parts.
constexpr int W = 1920, H = 1080, FRAMES = 60, LOOPS = 5;

// Drops the encoder's log messages, so that formatting and printing them does not count towards
// its time.
struct Quiet : H264VideoEncoderLogger {
    void log(const char*, ...) override {}
};

// Uses the steady clock, so a change of the system time during a run cannot distort the result.
// This is wall time, not CPU time, so work spread over several threads counts once.
double seconds(const std::function<void()>& work)
{
    const auto t0 = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Takes seconds per picture, not rates, which is why the ratio is theirs over ours: 0.002 s
// against 0.001 s prints 500/s and 1000/s with ratio 0.50.
void report(const char* what, double ours, double theirs, double target)
{
    const double ratio = theirs / ours; // speed ratio: our rate / their rate
    std::printf("%-28s ours %8.1f/s  reference %8.1f/s  ratio %.2f (target >= %.2f)%s\n", what, 1.0 / ours * 1.0,
                1.0 / theirs, ratio, target, ratio >= target ? "" : "  BELOW TARGET");
}

} // namespace

int main()
{
    const std::string frames = testsupport::ffmpegTestFrames("testsrc2", W, H, "bgra", FRAMES);
    // A short or empty result would make the frame lambda point past the end of the string, so the
    // size must match exactly: 1920 x 1080 x 4 x 60 = 497,664,000 bytes.
    if (frames.size() != static_cast<size_t>(W) * H * 4 * FRAMES) {
        std::fprintf(stderr, "ffmpeg could not make the test frames\n");
        return 1;
    }
    const size_t frameBytes = static_cast<size_t>(W) * H * 4;
    // Wraps around after the last frame, so index 60 gives frame 0 again and callers can loop
    // beyond FRAMES.
    auto frame = [&](int i) { return reinterpret_cast<const uint8_t*>(frames.data()) + (i % FRAMES) * frameBytes; };

    // (a) encoder
    auto lib = X264Library::load("libx264.so.164");
    if (!lib) {
        std::fprintf(stderr, "libx264.so.164 is missing\n");
        return 1;
    }
    H264VideoEncoder encoder(0, lib);
    encoder.setLogger(new Quiet);
    // The same figure as vbv-maxrate and vbv-bufsize in the ffmpeg options below; change them
    // together.
    encoder.setBitrate(6000);
    // Sized like one raw frame, 8,294,400 bytes, and reused for each encoded picture, as only the
    // time matters here.
    std::vector<uint8_t> out(frameBytes);
    const double ours = seconds([&] {
        for (int i = 0; i < FRAMES * LOOPS; ++i) {
            int length = 0, kind = 0;
            encoder.encode(frame(i), out.data(), static_cast<int>(out.size()), &length, W, H, &kind);
        }
    });
    testsupport::TempDir tmp;
    // Written before the clock starts, so ffmpeg's time includes its own start and reading the
    // file, but not making it.
    testsupport::writeFile(tmp.file("frames.raw"), frames);
    const double theirs = seconds([&] {
        // A stream_loop of 4 means four repeats after the first pass, five in all, which has to
        // agree with LOOPS for both sides to encode 300 frames.
        testsupport::runProcess(
            "ffmpeg", {"-v", "error", "-stream_loop", "4", "-f", "rawvideo", "-pix_fmt", "bgra", "-s", "1920x1080", "-i",
                       tmp.file("frames.raw"), "-c:v", "libx264", "-preset", "ultrafast", "-tune", "zerolatency",
                       "-x264-params",
                       "fps=30:keyint=infinite:min-keyint=infinite:crf=23:crf-max=35:partitions=i4x4,i8x8:8x8dct=1:"
                       "intra-refresh=1:vbv-maxrate=6000:vbv-bufsize=6000",
                       "-f", "null", "-"},
            std::string(), 600000);
    });
    const int total = FRAMES * LOOPS;
    std::printf("H.264 mode 0, %d frames 1920x1080: ours %.1f fps, ffmpeg/libx264 %.1f fps, ratio %.2f (target >= 0.87)\n",
                total, total / ours, total / theirs, theirs / ours);

    // (b) pixel library against libswscale
    const int cw = W / 2, ch = H / 2;
    // 4:2:0 chroma has half the width and height: u and v hold 960 x 540 = 518,400 bytes each, and
    // uv holds both interleaved, 1920 x 540 = 1,036,800 bytes.
    std::vector<uint8_t> y(static_cast<size_t>(W) * H), u(static_cast<size_t>(cw) * ch), v(u.size()), uv(static_cast<size_t>(W) * ch);
    std::vector<uint8_t> small(1280u * 720 * 4);
    // 120 conversions, so each of the 60 frames is used twice.
    const int reps = FRAMES * 2;

    SwsContext* toI420 = sws_getContext(W, H, AV_PIX_FMT_BGRA, W, H, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    SwsContext* toNv12 = sws_getContext(W, H, AV_PIX_FMT_BGRA, W, H, AV_PIX_FMT_NV12, SWS_BILINEAR, nullptr, nullptr, nullptr);
    SwsContext* down = sws_getContext(W, H, AV_PIX_FMT_BGRA, 1280, 720, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);

    const double oursI420 = seconds([&] {
        for (int i = 0; i < reps; ++i)
            pixels::bgraToI420(frame(i), W * 4, W, H, y.data(), W, u.data(), v.data(), cw);
    });
    const double swsI420 = seconds([&] {
        for (int i = 0; i < reps; ++i) {
            const uint8_t* src[1] = {frame(i)};
            const int srcStride[1] = {W * 4};
            uint8_t* dst[3] = {y.data(), u.data(), v.data()};
            // I420 has three planes, with the chroma strides half the luma stride.
            const int dstStride[3] = {W, cw, cw};
            sws_scale(toI420, src, srcStride, 0, H, dst, dstStride);
        }
    });
    const double oursNv12 = seconds([&] {
        for (int i = 0; i < reps; ++i)
            tolviscale::rgb32ToNv12(frame(i), y.data(), uv.data(), W, H, W);
    });
    const double swsNv12 = seconds([&] {
        for (int i = 0; i < reps; ++i) {
            const uint8_t* src[1] = {frame(i)};
            const int srcStride[1] = {W * 4};
            uint8_t* dst[2] = {y.data(), uv.data()};
            // NV12 interleaves U and V, so a chroma row holds 960 pairs and is as long as a luma
            // row, 1920 bytes.
            const int dstStride[2] = {W, W};
            sws_scale(toNv12, src, srcStride, 0, H, dst, dstStride);
        }
    });
    pixels::Resizer resizer;
    // Prepared once for this pair of sizes, as the swscale context is, so the loops compare only
    // the scaling itself.
    resizer.prepare(W, H, 1280, 720, 4, pixels::ResizeMode::Linear);
    const double oursResize = seconds([&] {
        for (int i = 0; i < reps; ++i)
            resizer.run(frame(i), W * 4, small.data(), 1280 * 4);
    });
    const double swsResize = seconds([&] {
        for (int i = 0; i < reps; ++i) {
            const uint8_t* src[1] = {frame(i)};
            const int srcStride[1] = {W * 4};
            uint8_t* dst[1] = {small.data()};
            const int dstStride[1] = {1280 * 4};
            sws_scale(down, src, srcStride, 0, H, dst, dstStride);
        }
    });
    std::printf("%d frames each:\n", reps);
    // Dividing by reps turns the loop's total into the seconds per picture that report expects:
    // 0.24 s over 120 gives 0.002 s.
    report("BGRA->I420", oursI420 / reps, swsI420 / reps, 0.67);
    report("BGRA->NV12", oursNv12 / reps, swsNv12 / reps, 0.67);
    report("linear 1920x1080->1280x720", oursResize / reps, swsResize / reps, 0.5);
    sws_freeContext(toI420);
    sws_freeContext(toNv12);
    sws_freeContext(down);
    return 0;
}
