#include "pixels/Resizer.h"

#include "testsupport/Pictures.h"

#include <gtest/gtest.h>

#include <string>

using pixels::ResizeMode;

namespace {

std::string resizeBgra(const std::string& src, int sw, int sh, int dw, int dh, ResizeMode mode, int channels = 4)
{
    std::string out(static_cast<size_t>(dw) * dh * channels, '\0');
    EXPECT_TRUE(pixels::resize(reinterpret_cast<const uint8_t*>(src.data()), sw, sh, sw * channels,
                               reinterpret_cast<uint8_t*>(&out[0]), dw, dh, dw * channels, channels, mode));
    return out;
}

} // namespace

TEST(Resizer, SameSizeIsIdentityInEveryMode)
{
    const std::string src = testsupport::ffmpegTestFrames("testsrc2", 64, 48, "bgra");
    ASSERT_EQ(src.size(), 64u * 48 * 4);
    for (ResizeMode m : {ResizeMode::Nearest, ResizeMode::Linear, ResizeMode::Cubic, ResizeMode::SuperSampling,
                         ResizeMode::Lanczos})
        EXPECT_EQ(resizeBgra(src, 64, 48, 64, 48, m), src) << static_cast<int>(m);
}

TEST(Resizer, PixelCentreGeometryAndReplicatedBorders)
{
    // One row 0, 100, 200, 250 (single channel repeated in all four bytes).
    std::string src;
    for (int v : {0, 100, 200, 250})
        src += std::string(4, static_cast<char>(v));
    // 4 -> 2 nearest picks the pixels under the centres 1.0 and 3.0.
    std::string n = resizeBgra(src, 4, 1, 2, 1, ResizeMode::Nearest);
    EXPECT_EQ(static_cast<uint8_t>(n[0]), 100);
    EXPECT_EQ(static_cast<uint8_t>(n[4]), 250);
    // 4 -> 2 linear: centres fall at 0.5 and 2.5 -> averages.
    std::string l = resizeBgra(src, 4, 1, 2, 1, ResizeMode::Linear);
    EXPECT_EQ(static_cast<uint8_t>(l[0]), 50);
    EXPECT_EQ(static_cast<uint8_t>(l[4]), 225);
    // 4 -> 8 linear: the first output centre (-0.25) replicates pixel 0, the last (3.25) pixel 3.
    std::string up = resizeBgra(src, 4, 1, 8, 1, ResizeMode::Linear);
    EXPECT_EQ(static_cast<uint8_t>(up[0]), 0);
    EXPECT_EQ(static_cast<uint8_t>(up[7 * 4]), 250);
    EXPECT_EQ(static_cast<uint8_t>(up[1 * 4]), 25); // centre 0.25
    // 4 -> 2 super-sampling averages each pair.
    std::string s = resizeBgra(src, 4, 1, 2, 1, ResizeMode::SuperSampling);
    EXPECT_EQ(static_cast<uint8_t>(s[0]), 50);
    EXPECT_EQ(static_cast<uint8_t>(s[4]), 225);
    // Lanczos may overshoot; results stay clamped to bytes and flat areas stay flat.
    std::string flat(16 * 4, static_cast<char>(77));
    std::string lz = resizeBgra(flat, 4, 4, 7, 3, ResizeMode::Lanczos);
    EXPECT_EQ(lz, std::string(7 * 3 * 4, static_cast<char>(77)));
}

TEST(Resizer, RejectsBadArguments)
{
    pixels::Resizer r;
    EXPECT_FALSE(r.prepare(0, 10, 10, 10, 4, ResizeMode::Linear));
    EXPECT_FALSE(r.prepare(10, 10, 10, 10, 2, ResizeMode::Linear));
    EXPECT_FALSE(r.prepare(10, 10, 10, 10, 4, static_cast<ResizeMode>(3)));
    EXPECT_FALSE(r.isPrepared());
}

// Four channels with two taps on both axes take a 16-bit road of their own; three channels the
// general one: the same bytes, shrinking and growing (an odd width ends in the road's scalar tail).
TEST(Resizer, ThreeChannelsMatchFourChannels)
{
    const std::string bgra = testsupport::ffmpegTestFrames("testsrc2", 96, 64, "bgra");
    const std::string bgr = testsupport::ffmpegTestFrames("testsrc2", 96, 64, "bgr24");
    ASSERT_FALSE(bgra.empty());
    const int sizes[][2] = {{40, 30}, {144, 96}, {145, 97}, {96, 64}};
    for (const auto& size : sizes)
        for (ResizeMode m : {ResizeMode::Linear, ResizeMode::Cubic, ResizeMode::Lanczos, ResizeMode::SuperSampling}) {
            const int w = size[0], h = size[1];
            const std::string a = resizeBgra(bgra, 96, 64, w, h, m);
            const std::string b = resizeBgra(bgr, 96, 64, w, h, m, 3);
            for (size_t p = 0; p < size_t(w) * h; ++p)
                ASSERT_EQ(a.substr(p * 4, 3), b.substr(p * 3, 3)) << static_cast<int>(m) << " " << w << "x" << h << " pixel " << p;
        }
}

// Our resizes against libswscale on a real test picture (alpha byte ignored).
TEST(Resizer, MatchesSwscale)
{
    struct Case {
        int sw, sh, dw, dh;
        ResizeMode mode;
        const char* flags;
    };
    // Screen-like ratios at a size that keeps the test quick.
    const Case cases[] = {
        {960, 540, 640, 360, ResizeMode::Linear, "bilinear"},
        {640, 360, 960, 540, ResizeMode::Linear, "bilinear"},
        {960, 540, 480, 270, ResizeMode::SuperSampling, "area"},
        {960, 540, 640, 360, ResizeMode::SuperSampling, "area"},
    };
    const std::string large = testsupport::ffmpegTestFrames("testsrc2", 960, 540, "bgra");
    const std::string small = testsupport::ffmpegTestFrames("testsrc2", 640, 360, "bgra");
    for (const Case& c : cases) {
        const std::string& src = c.sw == 960 ? large : small;
        ASSERT_FALSE(src.empty());
        const std::string ours = resizeBgra(src, c.sw, c.sh, c.dw, c.dh, c.mode);
        const std::string ref = testsupport::ffmpegConvert(
            src, "bgra", c.sw, c.sh,
            "scale=" + std::to_string(c.dw) + ":" + std::to_string(c.dh) + ":flags=" + c.flags, "bgra");
        const double db = testsupport::psnr(ours, ref, 4, 3);
        EXPECT_GE(db, 35.0) << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh << " " << c.flags;
    }
}
