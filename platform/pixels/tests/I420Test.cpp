// Pictures in the encoder's own layout: a desktop's 32-bit picture converted into it in one pass
// (either byte order, any stride, odd sizes, a window fitted into a screen's frame), the pointer drawn
// into it over its rectangle alone, put back where it moved away, and the picture resized.
#include "pixels/ColorConvert.h"
#include "pixels/I420Layout.h"
#include "pixels/I420Pointer.h"
#include "pixels/I420Scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using pixels::I420Layout;

namespace {

std::vector<uint8_t> noise(size_t bytes, uint32_t seed)
{
    std::vector<uint8_t> out(bytes);
    for (uint8_t& c : out) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<uint8_t>(seed >> 24);
    }
    return out;
}

// A tight 32-bit B, G, R, x picture.
struct Bgrx {
    int width, height;
    std::vector<uint8_t> bytes;
    uint8_t* at(int x, int y) { return bytes.data() + (size_t(y) * width + x) * 4; }
};

// What the encoder took before: the 32-bit picture converted and padded by bgraToI420Padded.
std::vector<uint8_t> expectedI420(const Bgrx& picture, const I420Layout& layout)
{
    std::vector<uint8_t> out(layout.bytes, 0xaa);
    EXPECT_TRUE(pixels::bgraToI420Padded(picture.bytes.data(), picture.width * 4, picture.width, picture.height,
                                         layout.paddedWidth, layout.paddedHeight, layout.y(out.data()), layout.yStride,
                                         layout.u(out.data()), layout.v(out.data()), layout.uvStride));
    return out;
}

// The picture in a producer's own form: rows of `stride` bytes (the rest of a row left over), in
// the given byte order.
std::vector<uint8_t> asProduced(const Bgrx& picture, int stride, pixels::PixelOrder order)
{
    std::vector<uint8_t> out(size_t(stride) * picture.height, 0x5a);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.bytes.data() + (size_t(y) * picture.width + x) * 4;
            uint8_t* q = out.data() + size_t(y) * stride + size_t(x) * 4;
            const bool rgb = order == pixels::PixelOrder::Rgbx;
            q[0] = rgb ? p[2] : p[0];
            q[1] = p[1];
            q[2] = rgb ? p[0] : p[2];
            q[3] = 0x11; // never read
        }
    return out;
}

} // namespace

TEST(I420Layout, PlanesFollowOneAnotherAndPaddingRoundsUpToSixteen)
{
    const I420Layout l = I420Layout::padded16(1920, 1080);
    EXPECT_EQ(l.paddedWidth, 1920);
    EXPECT_EQ(l.paddedHeight, 1088);
    EXPECT_EQ(l.uOffset, size_t(1920) * 1088);
    EXPECT_EQ(l.vOffset, l.uOffset + size_t(960) * 544);
    EXPECT_EQ(l.bytes, size_t(1920) * 1088 * 3 / 2);
    EXPECT_EQ(I420Layout::padded16(5, 3).paddedWidth, 16);
    EXPECT_FALSE(I420Layout::of(10, 10, 8, 10).valid()) << "padded smaller than the picture";
    EXPECT_FALSE(I420Layout::of(10, 10, 11, 10).valid()) << "an odd padded width";
    EXPECT_FALSE(I420Layout::of(0, 10, 16, 16).valid());
}

// Each pixel layout the portals offer (B, G, R, x and R, G, B, x; the fourth byte as alpha or
// unused), rows longer than the picture, odd sizes and vector tails: the samples bgraToI420Padded
// gives the same picture, the padding black.
TEST(ToI420, EitherByteOrderAnyStrideAndOddSizesGiveTheEncodersSamples)
{
    struct Case {
        int width, height, stride;
    } cases[] = {{1920, 4, 1920 * 4}, {47, 5, 64 * 4}, {1, 1, 4}, {65, 3, 66 * 4}, {400, 300, 1600}};
    for (const Case& c : cases)
        for (const pixels::PixelOrder order : {pixels::PixelOrder::Bgrx, pixels::PixelOrder::Rgbx}) {
            SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " stride " +
                         std::to_string(c.stride) + (order == pixels::PixelOrder::Rgbx ? " RGBx" : " BGRx"));
            Bgrx picture{c.width, c.height, noise(size_t(c.width) * c.height * 4, uint32_t(c.width * 7 + c.height))};
            const I420Layout layout = I420Layout::padded16(c.width, c.height);
            const std::vector<uint8_t> produced = asProduced(picture, c.stride, order);
            std::vector<uint8_t> ours(layout.bytes, 0xaa);
            ASSERT_TRUE(pixels::toI420(produced.data(), c.stride, c.width, c.height, order, ours.data(), layout));
            EXPECT_TRUE(ours == expectedI420(picture, layout));
        }
}

// A window's cast of another size than the screen's frame: fitted in as the screen did it before
// (nearest pixel, proportions kept, centred, the bands black), converted in the same pass.
TEST(ToI420, APictureOfAnotherSizeIsFittedIntoTheFrame)
{
    struct Case {
        int srcWidth, srcHeight, width, height;
    } cases[] = {{400, 300, 1280, 720}, {1280, 720, 640, 360}, {333, 777, 1920, 1080}, {16, 8, 47, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.srcWidth) + "x" + std::to_string(c.srcHeight) + " into " +
                     std::to_string(c.width) + "x" + std::to_string(c.height));
        Bgrx source{c.srcWidth, c.srcHeight, noise(size_t(c.srcWidth) * c.srcHeight * 4, uint32_t(c.srcWidth))};
        // The fit written out: black, then each pixel of the fitted rectangle from its nearest.
        const pixels::Fit fit = pixels::fitInto(c.srcWidth, c.srcHeight, c.width, c.height);
        Bgrx fitted{c.width, c.height, std::vector<uint8_t>(size_t(c.width) * c.height * 4, 0)};
        for (int y = 0; y < fit.height; ++y)
            for (int x = 0; x < fit.width; ++x) {
                const int sx = std::min(c.srcWidth - 1, int(x / fit.scale)), sy = std::min(c.srcHeight - 1, int(y / fit.scale));
                std::copy_n(source.at(sx, sy), 4, fitted.at(fit.left + x, fit.top + y));
            }
        EXPECT_TRUE(fit.width == c.width || fit.height == c.height) << "the picture touches two sides";
        const I420Layout layout = I420Layout::padded16(c.width, c.height);
        std::vector<uint8_t> ours(layout.bytes, 0xaa);
        ASSERT_TRUE(pixels::toI420(source.bytes.data(), c.srcWidth * 4, c.srcWidth, c.srcHeight,
                                   pixels::PixelOrder::Bgrx, ours.data(), layout));
        EXPECT_TRUE(ours == expectedI420(fitted, layout));
    }
}

TEST(ToI420, BackToBgrxGivesTheColoursWithinRounding)
{
    const uint32_t colours[] = {0x000000, 0xffffff, 0xff0000, 0x00ff00, 0x0000ff, 0x20c040, 0x808080};
    for (const uint32_t rgb : colours) {
        Bgrx solid{6, 4, {}};
        for (int i = 0; i < 24; ++i)
            solid.bytes.insert(solid.bytes.end(), {uint8_t(rgb), uint8_t(rgb >> 8), uint8_t(rgb >> 16), 0});
        const I420Layout layout = I420Layout::padded16(6, 4);
        std::vector<uint8_t> planar(layout.bytes);
        ASSERT_TRUE(pixels::toI420(solid.bytes.data(), 24, 6, 4, pixels::PixelOrder::Bgrx, planar.data(), layout));
        std::vector<uint8_t> back(2 * 3 * 4);
        pixels::i420ToBgrx(planar.data(), layout, 2, 1, 3, 2, back.data(), 3 * 4);
        for (size_t i = 0; i < back.size(); i += 4)
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(back[i + k], solid.bytes[size_t(k)], 3) << std::hex << rgb << " channel " << k;
    }
}

namespace {

// The pointer as blendPointer draws it into 32-bit pixels (nearest pixel, premultiplied over).
void blendReference(Bgrx& picture, const pixels::PointerPlacement& p)
{
    for (int y = std::max(0, p.top); y < std::min(picture.height, p.top + p.height); ++y)
        for (int x = std::max(0, p.left); x < std::min(picture.width, p.left + p.width); ++x) {
            const uint32_t c = p.shape[size_t(std::min(p.shapeHeight - 1, (y - p.top) * p.shapeHeight / p.height)) * p.shapeWidth +
                                       std::min(p.shapeWidth - 1, (x - p.left) * p.shapeWidth / p.width)];
            const uint32_t a = c >> 24;
            uint8_t* d = picture.at(x, y);
            for (int k = 0; k < 3; ++k)
                d[k] = uint8_t(std::min<uint32_t>(255, ((c >> (8 * k)) & 0xff) + d[k] * (255 - a) / 255));
        }
}

struct Shape {
    int width = 6, height = 5;
    std::vector<uint32_t> pixels;
    Shape()
    {
        // Opaque white edge, opaque black, half-covering blue, and transparent pixels.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(x == 0 || y == 0 ? 0xffffffffu : x == width - 1 ? 0 : y == height - 1 ? 0x80000080u : 0xff000000u);
    }
    pixels::PointerPlacement at(int left, int top, int scale = 1) const
    {
        return pixels::PointerPlacement{pixels.data(), width, height, left, top, width * scale, height * scale};
    }
};

} // namespace

// The pointer drawn into the encoder's picture as into 32-bit pixels (within rounding; chroma per
// 2 x 2 block over a flat background), inside the picture, at its edges, stretched and partly
// outside, and nothing outside its rectangle touched.
TEST(BlendPointerI420, AsDrawnInto32BitPixelsAndOnlyOverItsRectangle)
{
    const int w = 40, h = 30;
    const Shape shape;
    struct Case {
        const char* what;
        pixels::PointerPlacement placement;
    } cases[] = {
        {"inside", shape.at(10, 7)},
        {"on an odd column and row", shape.at(11, 9)},
        {"stretched twice its size", shape.at(4, 4, 2)},
        {"partly left of and above the picture", shape.at(-3, -2)},
        {"partly right of and below the picture", shape.at(w - 4, h - 3)},
        {"beside the picture", shape.at(w + 1, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bgrx flat{w, h, {}};
        for (int i = 0; i < w * h; ++i)
            flat.bytes.insert(flat.bytes.end(), {0x60, 0x40, 0x20, 0});
        const I420Layout layout = I420Layout::padded16(w, h);
        std::vector<uint8_t> ours = expectedI420(flat, layout);
        const std::vector<uint8_t> before = ours;
        pixels::blendPointerI420(ours.data(), layout, c.placement);
        Bgrx drawn = flat;
        blendReference(drawn, c.placement);
        const std::vector<uint8_t> expected = expectedI420(drawn, layout);
        const pixels::Region region = pixels::pointerRegion(layout, c.placement);
        int touched = 0;
        for (size_t i = 0; i < ours.size(); ++i) {
            ASSERT_NEAR(ours[i], expected[i], 2) << "sample " << i;
            if (ours[i] != before[i])
                ++touched;
        }
        // Nothing outside the region's samples changed.
        for (int y = 0; y < layout.paddedHeight; ++y)
            for (int x = 0; x < layout.paddedWidth; ++x) {
                const bool inside = x >= region.left && x < region.left + region.width && y >= region.top &&
                                    y < region.top + region.height;
                if (!inside)
                    ASSERT_EQ(ours[size_t(y) * layout.yStride + x], before[size_t(y) * layout.yStride + x]) << x << "," << y;
            }
        EXPECT_EQ(touched > 0, !region.empty());
        EXPECT_EQ(region.left % 2 + region.top % 2 + region.width % 2 + region.height % 2, 0) << "whole chroma blocks";
    }
}

// A pointer that alone moved: the picture made anew from the one before, the samples under the
// pointer put back, and the pointer drawn where it is now, is the picture drawn afresh there.
TEST(BlendPointerI420, APatchPutsBackWhatLayUnderThePointer)
{
    const int w = 64, h = 48;
    Bgrx source{w, h, noise(size_t(w) * h * 4, 3)};
    const I420Layout layout = I420Layout::padded16(w, h);
    const std::vector<uint8_t> clean = expectedI420(source, layout);
    const Shape shape;
    std::vector<uint8_t> picture = clean;
    pixels::I420Patch patch;
    patch.save(picture.data(), layout, pixels::pointerRegion(layout, shape.at(9, 5)));
    pixels::blendPointerI420(picture.data(), layout, shape.at(9, 5));
    ASSERT_NE(picture, clean);
    std::vector<uint8_t> moved = picture;
    patch.restore(moved.data(), layout);
    EXPECT_EQ(moved, clean) << "the pointer left something behind";
    pixels::blendPointerI420(moved.data(), layout, shape.at(40, 30));
    std::vector<uint8_t> fresh = clean;
    pixels::blendPointerI420(fresh.data(), layout, shape.at(40, 30));
    EXPECT_EQ(moved, fresh);
}

TEST(ScaleI420, ResizesEachPlaneAndBlackensThePadding)
{
    Bgrx solid{64, 36, {}};
    for (int i = 0; i < 64 * 36; ++i)
        solid.bytes.insert(solid.bytes.end(), {0x40, 0xc0, 0x20, 0});
    const I420Layout from = I420Layout::padded16(64, 36), to = I420Layout::padded16(40, 22);
    const std::vector<uint8_t> src = expectedI420(solid, from);
    std::vector<uint8_t> dst(to.bytes, 0xaa);
    ASSERT_TRUE(pixels::scaleI420(src.data(), from, dst.data(), to));
    Bgrx small{40, 22, {}};
    for (int i = 0; i < 40 * 22; ++i)
        small.bytes.insert(small.bytes.end(), {0x40, 0xc0, 0x20, 0});
    EXPECT_EQ(dst, expectedI420(small, to));
}
