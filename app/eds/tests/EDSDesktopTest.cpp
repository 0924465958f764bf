// The two desktop routines nothing calls yet: the cursor drawn into a frame and monitor power,
// over the scriptable screen.
#include "eds/EDSDesktop.h"
#include "eds/EDSScreenGrabberImage.h"

#include <screen/FakeScreen.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kGrey = 0xFF808080u;

struct Fixture {
    std::shared_ptr<platform::screen::FakeScreenState> state = std::make_shared<platform::screen::FakeScreenState>();
    EDSDesktop desktop{std::make_unique<platform::screen::FakeScreen>(state)};
    EDSScreenGrabberImage frame;

    Fixture()
    {
        frame.mpSetProperties(32, 24, QImage::Format_RGB32);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x)
                at(x, y) = kGrey;
    }
    uint32_t& at(int x, int y)
    {
        return *reinterpret_cast<uint32_t*>(frame.data() + static_cast<size_t>(y) * frame.bytesPerLine() + x * 4);
    }
    // A 4 x 3 cursor, hot spot (1, 1), shown at `x`, `y`; `pixels` premultiplied ARGB, row by row.
    void cursor(int x, int y, std::vector<uint32_t> pixels)
    {
        state->cursorX = x;
        state->cursorY = y;
        state->cursorHandle = 7;
        state->cursor.width = 4;
        state->cursor.height = 3;
        state->cursor.hotX = 1;
        state->cursor.hotY = 1;
        state->cursor.argb = std::move(pixels);
    }
};

constexpr uint32_t R = 0xFFFF0000u, B = 0xFF0000FFu, T = 0;

} // namespace

TEST(EDSDesktopCursor, DrawnPixelsAtTheHotSpotCorrectedPlace)
{
    Fixture f;
    // Left half opaque red, right half transparent, one blue pixel.
    f.cursor(10, 5, {R, R, T, T, R, B, T, T, R, R, T, T});
    ASSERT_TRUE(f.desktop.mfDrawCursor(&f.frame));
    const uint32_t cursorAt[3][4] = {{R, R, kGrey, kGrey}, {R, B, kGrey, kGrey}, {R, R, kGrey, kGrey}};
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool inside = x >= 9 && x < 13 && y >= 4 && y < 7;
            const uint32_t expected = inside ? cursorAt[y - 4][x - 9] : kGrey;
            EXPECT_EQ(f.at(x, y) & 0xFFFFFFu, expected & 0xFFFFFFu) << x << "," << y;
        }
}

TEST(EDSDesktopCursor, ClippedAtTheEdgeAndRefusedWhenHiddenOrNoFrame)
{
    Fixture f;
    f.cursor(0, 0, {R, R, R, R, R, R, R, R, R, R, R, R}); // drawn from (-1, -1)
    ASSERT_TRUE(f.desktop.mfDrawCursor(&f.frame));
    EXPECT_EQ(f.at(0, 0) & 0xFFFFFFu, R & 0xFFFFFFu);
    EXPECT_EQ(f.at(2, 1) & 0xFFFFFFu, R & 0xFFFFFFu);
    EXPECT_EQ(f.at(3, 0) & 0xFFFFFFu, kGrey & 0xFFFFFFu);
    EXPECT_EQ(f.at(0, 2) & 0xFFFFFFu, kGrey & 0xFFFFFFu);

    Fixture hidden;
    hidden.cursor(10, 5, {R, R, R, R, R, R, R, R, R, R, R, R});
    hidden.state->cursorHandle = 0;
    EXPECT_FALSE(hidden.desktop.mfDrawCursor(&hidden.frame));
    EXPECT_EQ(hidden.at(10, 5), kGrey);
    EXPECT_FALSE(hidden.desktop.mfDrawCursor(nullptr));
}

TEST(EDSDesktopPower, OffAndOnThroughTheScreenLayer)
{
    Fixture f;
    f.state->powerOffActive = false;
    EXPECT_TRUE(f.desktop.mpSetMonitorPower(false));
    EXPECT_FALSE(f.state->monitorOn);
    EXPECT_TRUE(f.state->powerOffActive);
    EXPECT_EQ(f.state->powerOffTimeout, 100);
    EXPECT_EQ(f.state->powerCalls, (std::vector<std::string>{"timeout 100", "active 1", "power 0"}));

    f.state->powerCalls.clear();
    EXPECT_TRUE(f.desktop.mpSetMonitorPower(true));
    EXPECT_TRUE(f.state->monitorOn);
    EXPECT_FALSE(f.state->powerOffActive); // no idle power-off while the monitors are wanted on
    EXPECT_EQ(f.state->powerCalls, (std::vector<std::string>{"active 0", "power 1"}));

    // A display without power management: nothing switched, and both say so.
    Fixture none;
    none.state->powerManagement = false;
    EXPECT_FALSE(none.desktop.mpSetMonitorPower(false));
    EXPECT_FALSE(none.desktop.mpSetMonitorPower(true));
    EXPECT_TRUE(none.state->monitorOn);
}
