/*
 * Runs the H.264 encoder against the installed libx264 and checks four kinds of result: the stream
 * as a probe and ffmpeg read it, the kind reported for a frame, the log lines, and the parameters
 * read back. The tests share one library handle and are skipped where it cannot be loaded. Most
 * frames pass through one helper that feeds them in order and joins the packets, so the encoder's
 * state carries over from call to call within a test. Loggers and clocks write to or read from
 * locals of the test, which are therefore declared before the encoder.
 */
#include "codecs/H264VideoEncoder.h"

#include "CodecTestSupport.h"
#include "testsupport/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::shared_ptr<const X264Library> system264()
{
    // Loaded once, on the first call. A null result is kept too, so after a failed load the later
    // tests skip without trying again.
    static std::shared_ptr<const X264Library> lib = X264Library::load("libx264.so.164");
    return lib;
}

struct Encoded {
    std::string stream;
    std::vector<int> kinds;
};

// The offset wraps at the end of the input, so one picture can be fed many times: at 640 x 360 a
// frame has 921600 bytes, and for i = 3 the offset is 2764800 % 921600 = 0. The input must hold a
// whole number of frames and at least one, otherwise the read runs past its end or the modulo
// divides by zero.
Encoded encodeFrames(H264VideoEncoder& encoder, const std::string& frames, int w, int h, int count)
{
    Encoded out;
    std::vector<uint8_t> buffer(static_cast<size_t>(w) * h * 4);
    const size_t frameBytes = static_cast<size_t>(w) * h * 4;
    for (int i = 0; i < count; ++i) {
        int length = 0, kind = 0;
        EXPECT_TRUE(encoder.encode(reinterpret_cast<const uint8_t*>(frames.data()) + (i * frameBytes) % frames.size(),
                                   buffer.data(), static_cast<int>(buffer.size()), &length, w, h, &kind));
        out.stream.append(reinterpret_cast<const char*>(buffer.data()), length);
        out.kinds.push_back(kind);
    }
    return out;
}

class Encoder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip raised in SetUp also keeps the test body from running, so the bodies can rely on
        // a loaded library.
        if (!system264())
            GTEST_SKIP() << "libx264.so.164 is not installed";
    }
};

} // namespace

TEST_F(Encoder, Mode0StreamDecodesWithTheSessionSettings)
{
    const int w = 640, h = 360;
    const std::string frames = testsupport::ffmpegTestFrames("testsrc2", w, h, "bgra", 30);
    // Stops here if ffmpeg delivered too little, because the helper below would divide by zero on
    // empty input.
    ASSERT_EQ(frames.size(), static_cast<size_t>(w) * h * 4 * 30);
    std::vector<std::string> lines; // outlives the encoder, which logs while it closes
    H264VideoEncoder encoder(0, system264());
    encoder.setLogger(new RecordingLogger(&lines));
    encoder.setBitrate(6000);
    const Encoded e = encodeFrames(encoder, frames, w, h, 30);

    const ProbeResult probe = probeH264(e.stream);
    ASSERT_EQ(probe.types.size(), 30u);
    EXPECT_EQ(probe.width, w);
    EXPECT_EQ(probe.height, h);
    EXPECT_EQ(probe.types[0], "I");
    EXPECT_EQ(std::count(probe.types.begin(), probe.types.end(), "P"), 29); // no periodic IDR
    EXPECT_EQ(e.kinds[0], 1);
    EXPECT_EQ(std::count(e.kinds.begin(), e.kinds.end(), 3), 29);

    // x264 writes its effective options as text into an SEI message, so this checks what the
    // library really used. Both vbv values follow the bitrate of 6000 set above.
    const std::string sei = x264Settings(e.stream);
    for (const char* option : {"keyint=infinite", "intra_refresh=1", "crf=23.0", "crf_max=35.0", "analyse=0x3:0x3",
                               "8x8dct=1", "vbv_maxrate=6000", "vbv_bufsize=6000"})
        EXPECT_NE(sei.find(option), std::string::npos) << option << " in " << sei;
}

TEST_F(Encoder, StillPictureReachesTheQualityOfTheReferenceConversion)
{
    const int w = 640, h = 360;
    const std::string still = testsupport::ffmpegTestFrames("testsrc2", w, h, "bgra", 1);
    H264VideoEncoder encoder(0, system264());
    encoder.setLogger(new QuietLogger);
    encoder.setBitrate(6000);
    const Encoded e = encodeFrames(encoder, still, w, h, 10);
    testsupport::TempDir tmp;
    testsupport::writeFile(tmp.file("s.h264"), e.stream);
    const auto decoded = testsupport::runProcess(
        "ffmpeg", {"-v", "error", "-f", "h264", "-i", tmp.file("s.h264"), "-f", "rawvideo", "-pix_fmt", "yuv420p", "-"});
    // In yuv420p the two chroma planes add half the luma size: 640 * 360 * 3 / 2 = 345600 bytes.
    const size_t frame = static_cast<size_t>(w) * h * 3 / 2;
    ASSERT_EQ(decoded.output.size(), frame * 10);
    // The reference uses the BT.601 matrix and limited range. An encoder converting with another
    // matrix or range would lose PSNR here however well it compressed.
    const std::string reference =
        testsupport::ffmpegConvert(still, "bgra", w, h, "scale=out_color_matrix=bt601:out_range=tv", "yuv420p");
    // Only the last of the ten frames is compared, after the still picture has had nine frames to
    // improve.
    EXPECT_GE(testsupport::psnr(decoded.output.substr(frame * 9), reference), 38.0);
}

TEST_F(Encoder, SizeChangeReopensInOrderAndGivesAKeyFrame)
{
    std::vector<std::string> lines; // outlives the encoder, which logs while it closes
    H264VideoEncoder encoder(0, system264());
    encoder.setLogger(new RecordingLogger(&lines));
    const std::string small(64 * 32 * 4, '\x40'), large(128 * 64 * 4, '\x40');
    encodeFrames(encoder, small, 64, 32, 2);
    // Drops the messages of the first opening, so the list below holds just those of the size
    // change.
    lines.clear();
    const Encoded e = encodeFrames(encoder, large, 128, 64, 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"H.264 encoder has been closed.", "H.264 encoder has been closed.",
                                               "H264: HOME_GROWN_X264 implementation is up and running.",
                                               "H.264 encoder is running without OpenCL support.",
                                               "H.264 encoder has been initialized."}));
    EXPECT_EQ(e.kinds[0], 1);
}

TEST_F(Encoder, BitrateChangesWithoutReopening)
{
    std::vector<std::string> lines; // outlives the encoder, which logs while it closes
    H264VideoEncoder encoder(0, system264());
    encoder.setLogger(new RecordingLogger(&lines));
    x264_param_t p;
    encoder.setBitrate(10000); // unchanged: nothing
    // No frame has been coded yet, so there is no open encoder to report parameters. The 10000
    // read back after the first frame shows the value it opens with.
    EXPECT_FALSE(encoder.currentParameters(&p));
    const std::string pic(64 * 32 * 4, '\x10');
    encodeFrames(encoder, pic, 64, 32, 1);
    ASSERT_TRUE(encoder.currentParameters(&p));
    EXPECT_EQ(p.rc.i_vbv_max_bitrate, 10000);
    lines.clear();
    encoder.setBitrate(6000);
    encodeFrames(encoder, pic, 64, 32, 1); // x264 takes a reconfiguration over with the next frame
    ASSERT_TRUE(encoder.currentParameters(&p));
    EXPECT_EQ(p.rc.i_vbv_max_bitrate, 6000);
    EXPECT_EQ(p.rc.i_vbv_buffer_size, 6000);
    EXPECT_TRUE(lines.empty()); // no close, no open
}

TEST_F(Encoder, FiveForcedIntraFramesPerInstance)
{
    H264VideoEncoder encoder(0, system264());
    encoder.setLogger(new QuietLogger);
    const std::string frames = testsupport::ffmpegTestFrames("testsrc2", 64, 64, "bgra", 10);
    // Uses up the key frame that opens the stream, so the intra frames counted below come from
    // forcing alone.
    encodeFrames(encoder, frames, 64, 64, 2);
    encoder.setForceIntra(true);
    const Encoded e = encodeFrames(encoder, frames, 64, 64, 8);
    EXPECT_EQ(e.kinds, (std::vector<int>{1, 1, 1, 1, 1, 3, 3, 3}));
    EXPECT_EQ(encoder.forcedIntraCount(), 5);
    encoder.reset(); // the count survives re-opening
    const Encoded again = encodeFrames(encoder, frames, 64, 64, 3);
    // Forcing is still on, but its five frames are spent: the leading 1 is the key frame of the
    // re-opened encoder. A count that started again would give 1, 1, 1.
    EXPECT_EQ(again.kinds, (std::vector<int>{1, 3, 3}));
}

TEST_F(Encoder, OddWidthAndMissingLibraryFailToOpen)
{
    std::vector<std::string> lines; // outlives the encoder, which logs while it closes
    H264VideoEncoder encoder(0, system264());
    encoder.setLogger(new RecordingLogger(&lines));
    const std::string pic(33 * 32 * 4, '\x10');
    // The fill value shows whether a failed call wrote to the output.
    std::vector<uint8_t> out(100000, 0xAB);
    int length = 0, kind = 0;
    EXPECT_FALSE(encoder.encode(reinterpret_cast<const uint8_t*>(pic.data()), out.data(), 100000, &length, 33, 32, &kind));
    EXPECT_EQ(length, 0);
    EXPECT_EQ(out[0], 0xAB);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "H264: x264_encoder_open failed."), lines.end());

    const std::string saved = X264Library::defaultPath();
    // The default path is shared by the whole process, so it is put back at the end. The checks in
    // between are EXPECTs, which do not leave the test early.
    X264Library::setDefaultPath("/nonexistent/libx264.so.164");
    {
        std::vector<std::string> l2;
        H264VideoEncoder missing(1);
        missing.setLogger(new RecordingLogger(&l2));
        const std::string even(32 * 32 * 4, '\x10');
        EXPECT_FALSE(missing.encode(reinterpret_cast<const uint8_t*>(even.data()), out.data(), 100000, &length, 32, 32,
                                    &kind));
        EXPECT_NE(std::find(l2.begin(), l2.end(), "H264: x264_encoder_open failed."), l2.end());
    }
    X264Library::setDefaultPath(saved);
}

TEST_F(Encoder, OversizeFrameIsDroppedAndTheNextIsKey)
{
    std::vector<std::string> lines; // outlives the encoder, which logs while it closes
    H264VideoEncoder encoder(0, system264());
    encoder.setLogger(new RecordingLogger(&lines));
    const std::string frames = testsupport::ffmpegTestFrames("testsrc2", 128, 64, "bgra", 4);
    encodeFrames(encoder, frames, 128, 64, 2);
    std::vector<uint8_t> tiny(8, 0xCD);
    int length = 0, kind = 0;
    // Dropping a frame is not an error: the call returns true with length 0 and leaves the buffer
    // alone.
    ASSERT_TRUE(encoder.encode(reinterpret_cast<const uint8_t*>(frames.data()) + 2 * 128 * 64 * 4, tiny.data(), 8, &length,
                               128, 64, &kind));
    EXPECT_EQ(length, 0);
    EXPECT_EQ(tiny, std::vector<uint8_t>(8, 0xCD));
    EXPECT_NE(lines.back().find("does not fit the output buffer of 8 bytes"), std::string::npos) << lines.back();
    const Encoded next = encodeFrames(encoder, frames, 128, 64, 1);
    // The receiver never got the dropped frame, so a P frame built on it could not be decoded
    // properly. A key frame starts afresh.
    EXPECT_EQ(next.kinds[0], 1);
}

TEST_F(Encoder, StatisticsReportEveryFiveSeconds)
{
    int64_t nowNs = 0;
    std::vector<std::string> lines;
    // The clock returns nanoseconds and reads the local by reference, so assigning 6000000000
    // moves the encoder to 6 s without waiting.
    H264VideoEncoder encoder(0, system264(), [&] { return nowNs; });
    encoder.setLogger(new RecordingLogger(&lines));
    encoder.setStatisticsEnabled(true);
    const std::string frames = testsupport::ffmpegTestFrames("testsrc2", 64, 64, "bgra", 3);
    encodeFrames(encoder, frames, 64, 64, 2); // counted in the first interval
    nowNs = 6000000000LL;
    lines.clear();
    encodeFrames(encoder, frames, 64, 64, 1);
    ASSERT_EQ(lines.size(), 2u);
    // rfind with position 0 tests for a prefix, as the figures after it depend on the library.
    EXPECT_EQ(lines[0].rfind("H264: Encoding statistics Avg-PSNR-Y=", 0), 0u) << lines[0];
    // Both counted frames were coded at time 0, hence the zeros. The 6 s gap before the third
    // frame is not part of this report.
    EXPECT_EQ(lines[1], "Encoding inter frame time statistics: Min=0, Avg= 0, Max=0");
    nowNs = 12000000000LL;
    lines.clear();
    encodeFrames(encoder, frames, 64, 64, 1);
    // The frame coded at 6 s does not show up in this second report, so the PSNR line is absent
    // and the other says that no frame was detected.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Encoding inter frame time statistics: No frame has been detected. Perhaps there was no change "
                        "on the content.");
}
