// The two desktop routines nothing calls yet: the cursor drawn into a frame and monitor power,
// over the scriptable screen.
#include "eds/EDSDesktop.h"
#include "eds/EDSScreenGrabberImage.h"
#include "eds/VirtualMonitorStreams.h"

#include <display/AnnouncedMonitors.h>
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

namespace {

// A virtual monitor's stream whose newest picture the test sets.
struct ScriptedStream : platform::screencast::PipeWireStream {
    platform::screencast::StreamFrame frame;
    platform::screencast::StreamFrame latest() const override { return frame; }
    bool waitNewer(uint64_t after, int, platform::screencast::StreamFrame* out) override
    {
        if (frame.sequence <= after)
            return false;
        *out = frame;
        return true;
    }
    bool ended() const override { return false; }
    QString endReason() const override { return {}; }
};

// What the desktop holds of the test's stream.
struct ForwardingStream : platform::screencast::PipeWireStream {
    explicit ForwardingStream(std::shared_ptr<ScriptedStream> to) : to(std::move(to)) {}
    std::shared_ptr<ScriptedStream> to;
    platform::screencast::StreamFrame latest() const override { return to->latest(); }
    bool waitNewer(uint64_t after, int timeoutMs, platform::screencast::StreamFrame* out) override
    {
        return to->waitNewer(after, timeoutMs, out);
    }
    bool ended() const override { return false; }
    QString endReason() const override { return {}; }
};

platform::screencast::StreamFrame solidFrame(int width, int height, uint32_t pixel)
{
    auto pixels = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels->size(); i += 4)
        std::memcpy(pixels->data() + i, &pixel, 4);
    platform::screencast::StreamFrame frame;
    frame.pixels = std::shared_ptr<const uint8_t>(pixels, pixels->data());
    frame.width = width;
    frame.height = height;
    frame.stride = width * 4;
    frame.sequence = 1;
    return frame;
}

} // namespace

// A grab of the virtual monitor (where the display layer shows the monitor its driver announced:
// here right of the others, the compositor not having said) reads the monitor's stream; any other
// rect reads the screen; a virtual monitor with no picture yet is black, never the
// screen's pixels at that place; an unplugged monitor is the screen's again.
TEST(EDSDesktopVirtualMonitor, GrabsOfTheVirtualMonitorReadItsStream)
{
    constexpr uint32_t kScreen = 0xFF102030u, kStream = 0xFF20C040u;
    auto state = std::make_shared<platform::screen::FakeScreenState>();
    state->picture = QImage(96, 24, QImage::Format_RGB32);
    state->picture.fill(kScreen);
    state->monitors = {{QStringLiteral("DP-1"), QRect(0, 0, 64, 24), true, 60, {}}};
    auto stream = std::make_shared<ScriptedStream>();
    std::vector<uint32_t> asked;
    auto monitors = std::make_shared<edscommon::VirtualMonitorStreams>(
        [&](int fd, uint32_t node, QString*, int width, int height) -> std::unique_ptr<platform::screencast::PipeWireStream> {
            asked = {uint32_t(fd), node, uint32_t(width), uint32_t(height)};
            return std::make_unique<ForwardingStream>(stream);
        });
    EDSDesktop desktop(std::make_unique<platform::screen::FakeScreen>(state), monitors);
    const platform::virtualdisplay::VirtualStream plugged{"VIRTUAL-0", -1, 52, 32, 24};
    ASSERT_TRUE(monitors->streamAdded(plugged, nullptr));
    platform::display::announceVirtualMonitor({"VIRTUAL-0", "", 32, 24, false, 0, 0});
    EXPECT_EQ(asked, (std::vector<uint32_t>{uint32_t(-1), 52, 32, 24}));

    struct Case {
        const char* name;
        QRect rect;
        bool picture;
        uint32_t expected;
    } cases[] = {
        {"the virtual monitor, no picture yet", QRect(64, 0, 32, 24), false, 0xFF000000u},
        {"the virtual monitor", QRect(64, 0, 32, 24), true, kStream},
        {"the same size on the primary", QRect(0, 0, 32, 24), true, kScreen},
        {"another size off the primary", QRect(64, 0, 16, 24), true, kScreen},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        stream->frame = k.picture ? solidFrame(32, 24, kStream) : platform::screencast::StreamFrame{};
        EDSScreenGrabberImage frame;
        ASSERT_TRUE(desktop.mfGrabScreenRect(k.rect, false, &frame));
        ASSERT_EQ(frame.width(), k.rect.width());
        for (const QPoint& p : {QPoint(0, 0), QPoint(k.rect.width() - 1, k.rect.height() - 1)})
            EXPECT_EQ(*reinterpret_cast<const uint32_t*>(frame.data() + p.y() * frame.bytesPerLine() + p.x() * 4) | 0xFF000000u,
                      k.expected) << p.x() << "," << p.y();
    }
    monitors->streamRemoved(plugged);
    platform::display::withdrawVirtualMonitor("VIRTUAL-0");
    EDSScreenGrabberImage frame;
    ASSERT_TRUE(desktop.mfGrabScreenRect(QRect(64, 0, 32, 24), false, &frame));
    EXPECT_EQ(*reinterpret_cast<const uint32_t*>(frame.data()) | 0xFF000000u, kScreen);
}
