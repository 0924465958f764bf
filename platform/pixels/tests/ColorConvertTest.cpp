/*
 * Checks the BGRA to I420 conversion against three yardsticks: hand-set values for flat colours, a
 * picture converted by ffmpeg, and a scalar formula that must match byte for byte. The tests feed
 * a packed string of four-byte pixels through convert(), which sizes tight planes and returns them
 * for comparison. The exact test runs the same noise through reference(). The padded variant is
 * judged by the plain conversion, so its result relies on the earlier tests holding.
 */
#include "pixels/ColorConvert.h"

#include "testsupport/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

struct I420 {
    std::string y, u, v;
};

I420 convert(const std::string& bgra, int w, int h)
{
    I420 out;
    // Chroma dimensions round up so an odd last column or row still gets a sample: 5x3 gives 3x2.
    const int cw = (w + 1) / 2, ch = (h + 1) / 2;
    out.y.assign(static_cast<size_t>(w) * h, '\0');
    out.u.assign(static_cast<size_t>(cw) * ch, '\0');
    out.v.assign(static_cast<size_t>(cw) * ch, '\0');
    // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning void.
    // After a refusal the planes are still returned and compared.
    EXPECT_TRUE(pixels::bgraToI420(reinterpret_cast<const uint8_t*>(bgra.data()), w * 4, w, h,
                                   reinterpret_cast<uint8_t*>(&out.y[0]), w, reinterpret_cast<uint8_t*>(&out.u[0]),
                                   reinterpret_cast<uint8_t*>(&out.v[0]), cw));
    return out;
}

std::string solid(int w, int h, uint8_t b, uint8_t g, uint8_t r)
{
    // The braces build a four-character string, so zero colour bytes and the zero fourth byte are
    // kept; a C string would end at the first zero.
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
        // 15 is 5 x 3 luma samples, and the 6 below is 3 x 2 chroma samples. The int casts print
        // numbers, since a uint8_t would stream as a character.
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
    // Stops here on an empty picture, because convert() would have the converter read w * h * 4
    // bytes from it.
    ASSERT_FALSE(src.empty());
    const I420 ours = convert(src, w, h);
    const std::string ref = testsupport::ffmpegConvert(src, "bgra", w, h, "scale=out_color_matrix=bt601:out_range=tv",
                                                       "yuv420p");
    // One and a half times the luma size holds because both dimensions are even. It must pass
    // first: substr throws when its start lies past the end of a short result.
    ASSERT_EQ(ref.size(), ours.y.size() * 3 / 2);
    EXPECT_GE(testsupport::psnr(ours.y, ref.substr(0, ours.y.size())), 40.0);
    // The reference holds U and then V after the luma, hence the joining order.
    EXPECT_GE(testsupport::psnr(ours.u + ours.v, ref.substr(ours.y.size())), 35.0);
}

namespace {

// The conversion written out per sample, as the header states it: the vector path must give exactly
// these values for every pixel, whatever the width (vector blocks and the tail).
I420 reference(const std::string& bgra, int w, int h)
{
    I420 out;
    const int cw = (w + 1) / 2, ch = (h + 1) / 2;
    // Coordinates past the edge repeat the last pixel: at width 5, the third chroma block reads
    // columns 4 and 5, and 5 becomes 4. The uint8_t cast keeps bytes above 127 positive where char
    // is signed.
    auto at = [&](int x, int y, int c) {
        return int(static_cast<uint8_t>(bgra[(static_cast<size_t>(std::min(y, h - 1)) * w + std::min(x, w - 1)) * 4 + c]));
    };
    // Luma is 16.16 fixed point, with 1 << 15 rounding to nearest. White gives (56296 * 255 +
    // 1048576 + 32768) >> 16 = 235.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.y += static_cast<char>((16843 * at(x, y, 2) + 33030 * at(x, y, 1) + 6423 * at(x, y, 0) + (16 << 16) +
                                        (1 << 15)) >> 16);
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            // Sums of four pixels stay undivided; the shift of 18 instead of 16 does the division,
            // so rounding happens once. Each chroma row's weights add up to zero, which puts any
            // grey at exactly 128.
            int s[3] = {0, 0, 0};
            for (int c = 0; c < 3; ++c)
                s[c] = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c);
            out.u += static_cast<char>((-9699 * s[2] - 19071 * s[1] + 28770 * s[0] + (128 << 18) + (1 << 17)) >> 18);
            out.v += static_cast<char>((28770 * s[2] - 24117 * s[1] - 4653 * s[0] + (128 << 18) + (1 << 17)) >> 18);
        }
    return out;
}

std::string noise(int w, int h, uint32_t seed)
{
    std::string s(static_cast<size_t>(w) * h * 4, '\0');
    for (char& c : s) {
        // Unsigned arithmetic wraps, so a seed gives the same bytes on every run. The top byte is
        // used because the low bits of such a generator repeat quickly.
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    return s;
}

} // namespace

TEST(BgraToI420, EverySampleAsTheFormulaAtAnyWidth)
{
    // 16-pixel vector blocks, tails of every length, odd widths and heights.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{16, 2}, {32, 4}, {47, 3}, {65, 5}, {1, 1}, {1920, 4}}) {
        // The fourth byte is noise too, and reference() ignores it, so a converter that let it
        // leak into a sample would fail.
        const std::string src = noise(w, h, uint32_t(w * 31 + h));
        const I420 ours = convert(src, w, h), ref = reference(src, w, h);
        EXPECT_EQ(ours.y, ref.y) << w << "x" << h;
        EXPECT_EQ(ours.u, ref.u) << w << "x" << h;
        EXPECT_EQ(ours.v, ref.v) << w << "x" << h;
    }
}

TEST(BgraToI420, PaddedIsThePictureWithBlackRightAndBelow)
{
    // 40x6 picture in a 48x10 frame (rows of a larger stride): the picture's samples as unpadded,
    // black (16 / 128) in the padding.
    const int w = 40, h = 6, ow = 48, oh = 10, stride = 50 * 4;
    const std::string tight = noise(w, h, 7);
    // Each row has 200 bytes, of which 160 are picture; the 0x55 filler would show up if the
    // converter took the stride for the width.
    std::string strided(static_cast<size_t>(stride) * h, '\x55');
    for (int y = 0; y < h; ++y)
        strided.replace(static_cast<size_t>(y) * stride, static_cast<size_t>(w) * 4, tight, static_cast<size_t>(y) * w * 4,
                        static_cast<size_t>(w) * 4);
    // Prefilled with 1, which is neither 16 nor 128, so a padding sample left unwritten fails.
    std::string y(static_cast<size_t>(ow) * oh, '\x01'), u(static_cast<size_t>(ow / 2) * (oh / 2), '\x01'), v = u;
    ASSERT_TRUE(pixels::bgraToI420Padded(reinterpret_cast<const uint8_t*>(strided.data()), stride, w, h, ow, oh,
                                         reinterpret_cast<uint8_t*>(&y[0]), ow, reinterpret_cast<uint8_t*>(&u[0]),
                                         reinterpret_cast<uint8_t*>(&v[0]), ow / 2));
    const I420 plain = convert(tight, w, h);
    for (int row = 0; row < oh; ++row)
        for (int x = 0; x < ow; ++x) {
            const uint8_t expected = row < h && x < w ? static_cast<uint8_t>(plain.y[row * w + x]) : 16;
            ASSERT_EQ(static_cast<uint8_t>(y[row * ow + x]), expected) << x << "," << row;
        }
    for (int row = 0; row < oh / 2; ++row)
        for (int x = 0; x < ow / 2; ++x) {
            // In chroma samples the picture is 20x3 inside a 24x5 plane; halving is exact because
            // all four dimensions are even.
            const bool inside = row < h / 2 && x < w / 2;
            ASSERT_EQ(static_cast<uint8_t>(u[row * (ow / 2) + x]), inside ? static_cast<uint8_t>(plain.u[row * (w / 2) + x]) : 128);
            ASSERT_EQ(static_cast<uint8_t>(v[row * (ow / 2) + x]), inside ? static_cast<uint8_t>(plain.v[row * (w / 2) + x]) : 128);
        }
    // A frame 38 wide cannot hold a picture 40 wide and must be refused.
    EXPECT_FALSE(pixels::bgraToI420Padded(reinterpret_cast<const uint8_t*>(tight.data()), w * 4, w, h, w - 2, h,
                                          reinterpret_cast<uint8_t*>(&y[0]), ow, reinterpret_cast<uint8_t*>(&u[0]),
                                          reinterpret_cast<uint8_t*>(&v[0]), ow / 2));
}
