#include "pixels/ColorConvert.h"

#include "testsupport/Pictures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct I420 {
    std::string y, u, v;
};

I420 convert(const std::string& bgra, int w, int h)
{
    I420 out;
    const int cw = (w + 1) / 2, ch = (h + 1) / 2;
    out.y.assign(static_cast<size_t>(w) * h, '\0');
    out.u.assign(static_cast<size_t>(cw) * ch, '\0');
    out.v.assign(static_cast<size_t>(cw) * ch, '\0');
    EXPECT_TRUE(pixels::bgraToI420(reinterpret_cast<const uint8_t*>(bgra.data()), w * 4, w, h,
                                   reinterpret_cast<uint8_t*>(&out.y[0]), w, reinterpret_cast<uint8_t*>(&out.u[0]),
                                   reinterpret_cast<uint8_t*>(&out.v[0]), cw));
    return out;
}

std::string solid(int w, int h, uint8_t b, uint8_t g, uint8_t r)
{
    std::string s;
    for (int i = 0; i < w * h; ++i)
        s += std::string{static_cast<char>(b), static_cast<char>(g), static_cast<char>(r), '\0'};
    return s;
}

} // namespace

TEST(BgraToI420, StudioRangeValues)
{
    struct Case {
        uint8_t b, g, r, y, u, v;
    };
    const Case cases[] = {
        {255, 255, 255, 235, 128, 128},
        {0, 0, 0, 16, 128, 128},
        {0, 0, 255, 82, 90, 240},
        {255, 0, 0, 41, 240, 110},
        {0, 255, 0, 145, 54, 34},
    };
    for (const Case& c : cases) {
        // Odd sizes: the last column and row repeat their pixels, so flat pictures stay flat.
        const I420 p = convert(solid(5, 3, c.b, c.g, c.r), 5, 3);
        EXPECT_EQ(p.y, std::string(15, static_cast<char>(c.y))) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_EQ(p.u, std::string(6, static_cast<char>(c.u)));
        EXPECT_EQ(p.v, std::string(6, static_cast<char>(c.v)));
    }
}

TEST(BgraToI420, ChromaIsTheMeanOfEach2x2Block)
{
    // Left column white, right column black: chroma of a neutral block stays 128, luma per pixel.
    std::string px = solid(1, 1, 255, 255, 255) + solid(1, 1, 0, 0, 0);
    const I420 p = convert(px + px, 2, 2);
    EXPECT_EQ(static_cast<uint8_t>(p.y[0]), 235);
    EXPECT_EQ(static_cast<uint8_t>(p.y[1]), 16);
    EXPECT_EQ(static_cast<uint8_t>(p.u[0]), 128);
    // Half red, half black: Cr = 128 + 0.439 * 127.5 = 184.
    std::string rb = solid(1, 1, 0, 0, 255) + solid(1, 1, 0, 0, 0);
    EXPECT_EQ(static_cast<uint8_t>(convert(rb + rb, 2, 2).v[0]), 184);
}

TEST(BgraToI420, CloseToSwscaleBt601)
{
    const int w = 640, h = 360;
    const std::string src = testsupport::ffmpegTestFrames("testsrc2", w, h, "bgra");
    ASSERT_FALSE(src.empty());
    const I420 ours = convert(src, w, h);
    const std::string ref = testsupport::ffmpegConvert(src, "bgra", w, h, "scale=out_color_matrix=bt601:out_range=tv",
                                                       "yuv420p");
    ASSERT_EQ(ref.size(), ours.y.size() * 3 / 2);
    EXPECT_GE(testsupport::psnr(ours.y, ref.substr(0, ours.y.size())), 40.0);
    EXPECT_GE(testsupport::psnr(ours.u + ours.v, ref.substr(ours.y.size())), 35.0);
}
