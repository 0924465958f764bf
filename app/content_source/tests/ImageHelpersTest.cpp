#include "content_source/FrameImp.h"
#include "content_source/ImageHelpers.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace content_source;

TEST(ImageHelpers, AspectRectTable)
{
    struct Case {
        Size in, out;
        AspectRatioMode mode;
        Rect expected;
    } cases[] = {
        {{1920, 1080}, {1000, 1000}, KeepAspectRatio, {0, 219, 1000, 562}},
        {{1920, 1080}, {1000, 1000}, KeepNativeSize, {0, 0, 1920, 1080}},
        {{1920, 1080}, {1000, 1000}, IgnoreAspectRatio, {0, 0, 1000, 1000}},
        {{640, 480}, {1920, 1080}, KeepAspectRatio, {240, 0, 1440, 1080}},
        {{1280, 1024}, {1920, 1080}, KeepAspectRatio, {285, 0, 1350, 1080}},
    };
    for (const auto& c : cases) {
        Rect r;
        ASSERT_TRUE(computeAspectRect(c.in, c.out, c.mode, r));
        EXPECT_EQ(r, c.expected) << c.in.width << "x" << c.in.height << " mode " << c.mode;
    }
    Rect r;
    EXPECT_FALSE(computeAspectRect({0, 10}, {10, 10}, KeepAspectRatio, r));
    EXPECT_FALSE(computeAspectRect({10, 10}, {10, -1}, IgnoreAspectRatio, r));
}

TEST(ImageHelpers, GrayHistogramAndRects)
{
    std::vector<uint8_t> white(4 * 3 * 4, 0xFF), black(4 * 3 * 4, 0), gray(4 * 3, 7);
    ASSERT_TRUE(convertToGray(ImageView(white.data(), 4, 3, ARGB_32BPP_X888), ImageView(gray.data(), 4, 3, GRAY_8BPP)));
    EXPECT_EQ(gray, std::vector<uint8_t>(12, 255));
    ASSERT_TRUE(convertToGray(ImageView(black.data(), 4, 3, ARGB_32BPP_8888), ImageView(gray.data(), 4, 3, GRAY_8BPP)));
    EXPECT_EQ(gray, std::vector<uint8_t>(12, 0));
    EXPECT_FALSE(convertToGray(ImageView(black.data(), 4, 3, RGB_24BPP_888), ImageView(gray.data(), 4, 3, GRAY_8BPP)));

    gray = {0, 0, 0, 255, 255, 255, 255, 255, 10, 10, 10, 10};
    const auto h = computeLuminanceHistogram(ImageView(gray.data(), 4, 3, GRAY_8BPP));
    ASSERT_EQ(h.size(), 256u);
    EXPECT_FLOAT_EQ(h[0], 0.25f);
    EXPECT_FLOAT_EQ(h[255], 5.0f / 12);
    EXPECT_NEAR(std::accumulate(h.begin(), h.end(), 0.0f), 1.0f, 1e-6);
    EXPECT_TRUE(computeLuminanceHistogram(ImageView(white.data(), 4, 3, ARGB_32BPP_X888)).empty());

    EXPECT_TRUE(isRectInside({1, 1, 2, 2}, {0, 0, 3, 3}));
    EXPECT_FALSE(isRectInside({1, 1, 3, 2}, {0, 0, 3, 3}));
    EXPECT_TRUE(doRectsIntersect({0, 0, 10, 10}, {10, 10, 5, 5})); // closed ranges touch
    EXPECT_FALSE(doRectsIntersect({0, 0, 10, 10}, {11, 0, 5, 5}));
    EXPECT_EQ(bitsPerPixel(NV12_12BPP), 24);
    EXPECT_EQ(bitsPerPixel(Unsupported), 0);
}

TEST(FrameImp, DefaultsAndSharedBuffer)
{
    FrameImp f(5, 1);
    EXPECT_EQ(f.getColorFormat(), ARGB_32BPP_X888);
    EXPECT_EQ(f.getTimestamp(), INT64_MIN);
    EXPECT_EQ(f.getDataSize(), 0);
    EXPECT_EQ(f.getData(), nullptr);
    f.setBuffer(std::make_shared<std::vector<uint8_t>>(16, 3));
    FrameImp copy(f);
    EXPECT_EQ(copy.getData(), f.getData());
    EXPECT_EQ(copy.getDataSize(), 16);
}
