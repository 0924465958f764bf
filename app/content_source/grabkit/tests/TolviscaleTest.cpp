#include "content_source/grabkit/tolviscale.h"

#include <pixels/Resizer.h>

#include "testsupport/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

namespace {

const uint8_t* u8(const std::string& s)
{
    return reinterpret_cast<const uint8_t*>(s.data());
}
uint8_t* u8(std::string& s)
{
    return reinterpret_cast<uint8_t*>(&s[0]);
}

struct Nv12 {
    std::string y, uv;
};

Nv12 toNv12(const std::string& bgra, int w, int h, int variant)
{
    tolviscale::forceNv12Variant(variant);
    const int pitch = w + (w & 1);
    Nv12 out{std::string(static_cast<size_t>(pitch) * h, '\x55'), std::string(static_cast<size_t>(pitch) * ((h + 1) / 2), '\x55')};
    EXPECT_EQ(tolviscale::rgb32ToNv12(u8(bgra), u8(out.y), u8(out.uv), w, h, pitch), 0);
    tolviscale::forceNv12Variant(-1);
    return out;
}

std::string pixel(uint8_t b, uint8_t g, uint8_t r)
{
    return {static_cast<char>(b), static_cast<char>(g), static_cast<char>(r), '\0'};
}

// Index of the first differing byte, or -1 (keeps binary pictures out of failure messages).
long firstDifference(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return static_cast<long>(std::min(a.size(), b.size()));
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return static_cast<long>(i);
    return -1;
}

} // namespace

TEST(TolviscaleNv12, PrimaryColoursGiveTheKnownBytes)
{
    struct Case {
        uint8_t b, g, r, y, u, v;
    };
    const Case cases[] = {{0, 0, 255, 75, 0x56, 0xFF}, {255, 0, 0, 29, 0xFD, 0x6B}, {255, 255, 255, 255, 0x80, 0x80}};
    for (const Case& c : cases) {
        for (int variant : {0, 1, 2}) {
            // 16 pixels: two SIMD blocks would cover them; 17 leaves a plain tail with an odd last pixel.
            for (int w : {16, 17}) {
                std::string row;
                for (int i = 0; i < w; ++i)
                    row += pixel(c.b, c.g, c.r);
                const Nv12 n = toNv12(row + row, w, 2, variant);
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(static_cast<uint8_t>(n.y[x]), c.y) << variant << " w " << w << " x " << x;
                for (int x = 0; x < w; x += 2) {
                    ASSERT_EQ(static_cast<uint8_t>(n.uv[x]), c.u) << variant << " w " << w << " x " << x;
                    ASSERT_EQ(static_cast<uint8_t>(n.uv[x + 1]), c.v) << variant << " w " << w << " x " << x;
                }
            }
        }
    }
}

TEST(TolviscaleNv12, VariantsAreByteIdentical)
{
    const int h = 6;
    const std::string full = testsupport::ffmpegTestFrames("testsrc2", 64, h, "bgra");
    ASSERT_EQ(full.size(), 64u * h * 4);
    for (int w : {64, 63, 37, 8, 9, 1}) {
        std::string src;
        for (int y = 0; y < h; ++y)
            src += full.substr(static_cast<size_t>(y) * 256, static_cast<size_t>(w) * 4);
        const Nv12 plain = toNv12(src, w, h, 0);
        for (int variant : {1, 2}) {
            const Nv12 simd = toNv12(src, w, h, variant);
            EXPECT_EQ(firstDifference(simd.y, plain.y), -1) << "width " << w << " variant " << variant;
            EXPECT_EQ(firstDifference(simd.uv, plain.uv), -1) << "width " << w << " variant " << variant;
        }
    }
}

TEST(TolviscaleNv12, OddWidthNeverReadsPastTheRow)
{
    // The last pixel of an odd row pairs with itself: a red pixel followed by blue garbage that
    // belongs to the next row must not change its chroma.
    std::string src = pixel(0, 0, 255) + pixel(0, 0, 255) + pixel(0, 0, 255) + pixel(255, 0, 0) + pixel(255, 0, 0) +
                      pixel(255, 0, 0);
    const Nv12 n = toNv12(src, 3, 2, 0);
    EXPECT_EQ(static_cast<uint8_t>(n.uv[2]), 0x56);
    EXPECT_EQ(static_cast<uint8_t>(n.uv[3]), 0xFF);
}

TEST(TolviscaleNv12, CloseToFullRangeSwscale)
{
    const int w = 640, h = 360;
    const std::string src = testsupport::ffmpegTestFrames("testsrc2", w, h, "bgra");
    const Nv12 ours = toNv12(src, w, h, -1);
    const std::string ref =
        testsupport::ffmpegConvert(src, "bgra", w, h, "scale=out_color_matrix=bt601:out_range=pc", "nv12");
    ASSERT_EQ(ref.size(), ours.y.size() + ours.uv.size());
    EXPECT_GE(testsupport::psnr(ours.y + ours.uv, ref), 35.0);
}

TEST(Tolviscale, SixteenBitConversions)
{
    const uint8_t white565[2] = {0xFF, 0xFF};
    uint8_t px[4] = {0, 0, 0, 0x11};
    tolviscale::rgb565ToRgb32(white565, 1, 1, px);
    EXPECT_EQ(px[0], 0xF8);
    EXPECT_EQ(px[1], 0xFC);
    EXPECT_EQ(px[2], 0xF8);
    EXPECT_EQ(px[3], 0x11); // the fourth byte is not written
    uint8_t back[2] = {};
    tolviscale::rgb32ToRgb565(px, 1, 1, back);
    EXPECT_EQ(back[0], 0xFF);
    EXPECT_EQ(back[1], 0xFF);

    // 5-5-5 round trip keeps the top bits of every channel.
    const std::string src = testsupport::ffmpegTestFrames("testsrc2", 32, 8, "bgra");
    std::string p555(32 * 8 * 2, '\0'), again(32 * 8 * 4, '\0');
    tolviscale::rgb32ToRgb555(u8(src), 32, 8, u8(p555));
    tolviscale::rgb555ToRgb32(u8(p555), 32, 8, u8(again));
    for (size_t i = 0; i < src.size(); ++i) {
        if (i % 4 != 3) {
            ASSERT_EQ(static_cast<uint8_t>(again[i]), static_cast<uint8_t>(src[i]) & 0xF8) << i;
        }
    }
}

TEST(Tolviscale, Rgb565MatchesSwscaleWithoutDither)
{
    const int w = 320, h = 180;
    const std::string src = testsupport::ffmpegTestFrames("testsrc2", w, h, "bgra");
    std::string ours(static_cast<size_t>(w) * h * 2, '\0');
    tolviscale::rgb32ToRgb565(u8(src), w, h, u8(ours));
    const std::string ref = testsupport::ffmpegConvert(src, "bgra", w, h, "", "rgb565le", {"-sws_flags", "neighbor", "-sws_dither", "none"});
    const long at = firstDifference(ours, ref);
    EXPECT_EQ(at, -1) << (at >= 0 && static_cast<size_t>(at) < ref.size() ? static_cast<int>(static_cast<uint8_t>(ours[at])) : -1)
                      << " vs " << (at >= 0 && static_cast<size_t>(at) < ref.size() ? static_cast<int>(static_cast<uint8_t>(ref[at])) : -1);
}

TEST(Tolviscale, SetUpCacheAndModes)
{
    tolviscale::releaseBuffers();
    int mode = 8;
    EXPECT_EQ(tolviscale::prepare(10, 10, 20, 10, mode, 1), 0);
    EXPECT_EQ(mode, 2); // super-sampling cannot grow a picture
    mode = 0;
    EXPECT_EQ(tolviscale::prepare(10, 10, 5, 5, mode, 1), 0);
    EXPECT_EQ(mode, 2);

    const int before = tolviscale::setupCount();
    mode = 2;
    EXPECT_EQ(tolviscale::prepare(10, 10, 5, 5, mode, 1), 0);
    EXPECT_EQ(tolviscale::setupCount(), before); // same keys: reused
    EXPECT_EQ(tolviscale::prepare(10, 10, 5, 5, mode, 4), 0);
    EXPECT_EQ(tolviscale::setupCount(), before + 1); // only the format changed: rebuilt

    std::string src(16 * 4, '\x20'), dst(4 * 4, '\x77');
    EXPECT_NE(tolviscale::scale(u8(src), 16, 4, u8(dst), 8, 2, 3, 1), 0); // unknown mode 3
    EXPECT_NE(tolviscale::scale(u8(src), 16, 4, u8(dst), 8, 2, 2, 5), 0); // unknown format
    EXPECT_EQ(dst, std::string(4 * 4, '\x77'));
    mode = 32;
    EXPECT_EQ(tolviscale::prepare(4, 4, 2, 2, mode, 1), -1);
}

TEST(Tolviscale, SixteenBitScaleGoesThroughThirtyTwoBits)
{
    const int sw = 64, sh = 32, dw = 40, dh = 20;
    const std::string bgra = testsupport::ffmpegTestFrames("testsrc2", sw, sh, "bgra");
    std::string s565(static_cast<size_t>(sw) * sh * 2, '\0');
    tolviscale::rgb32ToRgb565(u8(bgra), sw, sh, u8(s565));
    std::string d565(static_cast<size_t>(dw) * dh * 2, '\0');
    ASSERT_EQ(tolviscale::scale(u8(s565), sw * 2, sh, u8(d565), dw * 2, dh, 2, 4), 0);

    std::string s32(static_cast<size_t>(sw) * sh * 4, '\0'), d32(static_cast<size_t>(dw) * dh * 4, '\0');
    tolviscale::rgb565ToRgb32(u8(s565), sw, sh, u8(s32));
    pixels::resize(u8(s32), sw, sh, sw * 4, u8(d32), dw, dh, dw * 4, 4, pixels::ResizeMode::Linear);
    std::string expect(static_cast<size_t>(dw) * dh * 2, '\0');
    tolviscale::rgb32ToRgb565(u8(d32), dw, dh, u8(expect));
    EXPECT_EQ(d565, expect);
}

TEST(Tolviscale, ConcurrentCallersWithDifferentSizesGetCorrectPictures)
{
    // The set-up cache is process-wide; without its lock two callers with different sizes would
    // resize with each other's tables.
    const std::string a = testsupport::ffmpegTestFrames("testsrc2", 160, 90, "bgra");
    const std::string b = testsupport::ffmpegTestFrames("testsrc2", 128, 128, "bgra");
    std::string refA(80 * 45 * 4, '\0'), refB(96 * 64 * 4, '\0');
    pixels::resize(u8(a), 160, 90, 640, u8(refA), 80, 45, 320, 4, pixels::ResizeMode::Linear);
    pixels::resize(u8(b), 128, 128, 512, u8(refB), 96, 64, 384, 4, pixels::ResizeMode::Linear);
    bool okA = true, okB = true;
    auto run = [](const std::string& src, int sw, int sh, int dw, int dh, const std::string& ref, bool& ok) {
        std::string out(ref.size(), '\0');
        for (int i = 0; i < 200; ++i) {
            tolviscale::scaleRgb32(u8(src), sw, sh, u8(out), dw, dh, 2);
            ok = ok && out == ref;
        }
    };
    std::thread ta(run, std::cref(a), 160, 90, 80, 45, std::cref(refA), std::ref(okA));
    std::thread tb(run, std::cref(b), 128, 128, 96, 64, std::cref(refB), std::ref(okB));
    ta.join();
    tb.join();
    EXPECT_TRUE(okA);
    EXPECT_TRUE(okB);
}
