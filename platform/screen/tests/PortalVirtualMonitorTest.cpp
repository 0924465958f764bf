// A virtual monitor's pictures (read newest first, in place, from its own stream) for a grab that
// hands them to the encoder: converted once a picture into the encoder's own layout, the same
// picture handed again as it is, a grab of part of the monitor left to the 32-bit grabs.
#include "../src/PortalScreen.h"

#include "screen/VirtualMonitors.h"

#include <pixels/ColorConvert.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using platform::screen::PortalScreen;
using platform::screen::Screen;
using platform::screen::VirtualMonitorPictures;
using platform::screencast::StreamFrame;

namespace {

constexpr int kMonitorWidth = 64, kMonitorHeight = 36;
const QRect kPlace(1920, 0, kMonitorWidth, kMonitorHeight); // right of the desktop's own screen

// One virtual monitor whose newest picture the test sets.
class OneMonitor : public VirtualMonitorPictures {
public:
    bool reading() const override { return true; }
    bool pictureHolding(const QRect& rect, const QList<QRect>&, StreamFrame* picture, QRect* place) const override
    {
        if (!kPlace.contains(rect))
            return false;
        *picture = newest;
        *place = kPlace;
        return true;
    }
    // A new picture in a buffer of its own, rows longer than the picture, all of `rgb`.
    void show(uint32_t rgb)
    {
        const int stride = kMonitorWidth * 4 + 32;
        auto bytes = std::make_shared<std::vector<uint8_t>>(size_t(stride) * kMonitorHeight, 0x33);
        for (int y = 0; y < kMonitorHeight; ++y)
            for (int x = 0; x < kMonitorWidth; ++x) {
                uint8_t* p = bytes->data() + size_t(y) * stride + size_t(x) * 4;
                p[0] = uint8_t(rgb);
                p[1] = uint8_t(rgb >> 8);
                p[2] = uint8_t(rgb >> 16);
            }
        newest.pixels = std::shared_ptr<const uint8_t>(bytes, bytes->data());
        newest.width = kMonitorWidth;
        newest.height = kMonitorHeight;
        newest.stride = stride;
        ++newest.sequence;
    }
    StreamFrame newest;
};

uint8_t lumaOf(uint32_t rgb)
{
    const uint8_t bgrx[4] = {uint8_t(rgb), uint8_t(rgb >> 8), uint8_t(rgb >> 16), 0};
    uint8_t y[4], u[1], v[1];
    pixels::bgraToI420(bgrx, 4, 1, 1, y, 2, u, v, 1);
    return y[0];
}

} // namespace

TEST(PortalVirtualMonitor, PicturesForTheEncoderAreConvertedOnceAPicture)
{
    auto monitor = std::make_shared<OneMonitor>();
    platform::screen::setVirtualMonitorPictures(monitor);
    {
        PortalScreen screen;
        EXPECT_FALSE(screen.grabForEncoder(kPlace).pixels) << "a picture before the monitor sent one";
        monitor->show(0x20c040);
        const Screen::SharedGrab first = screen.grabForEncoder(kPlace);
        ASSERT_TRUE(first.pixels && first.keeper);
        EXPECT_EQ(first.i420, pixels::I420Layout::padded16(kMonitorWidth, kMonitorHeight));
        EXPECT_EQ(first.pixels[size_t(kMonitorHeight / 2) * first.i420.yStride + kMonitorWidth / 2], lumaOf(0x20c040));
        EXPECT_EQ(screen.grabForEncoder(kPlace).pixels, first.pixels) << "the same picture converted again";
        monitor->show(0xe05020);
        const Screen::SharedGrab second = screen.grabForEncoder(kPlace);
        ASSERT_TRUE(second.pixels);
        EXPECT_NE(second.pixels, first.pixels) << "a picture still held was written";
        EXPECT_EQ(second.pixels[size_t(kMonitorHeight / 2) * second.i420.yStride + kMonitorWidth / 2], lumaOf(0xe05020));
        EXPECT_EQ(first.pixels[size_t(kMonitorHeight / 2) * first.i420.yStride + kMonitorWidth / 2], lumaOf(0x20c040));
        // Part of the monitor: the 32-bit grab copies it.
        EXPECT_FALSE(screen.grabForEncoder(QRect(kPlace.x() + 8, 0, 32, 16)).pixels);
        std::vector<uint8_t> part(32 * 16 * 4);
        EXPECT_TRUE(screen.grab(QRect(kPlace.x() + 8, 0, 32, 16), part.data()));
        EXPECT_EQ(part[2], 0xe0);
    }
    platform::screen::setVirtualMonitorPictures(nullptr);
}
