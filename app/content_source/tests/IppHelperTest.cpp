#include "content_source/IppHelper.h"

#include <lol/lol.h>
#include <pixels/Resizer.h>

#include "testsupport/Pictures.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

struct Capture : lol::LogHandler {
    // Never destroyed: the handler stays installed and threads may still log while the process exits.
    static std::mutex& mutex;
    static std::vector<std::string>& lines;
    void write(int, const std::string& message, const lol::TimePoint&) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(message);
    }
};
std::mutex& Capture::mutex = *new std::mutex;
std::vector<std::string>& Capture::lines = *new std::vector<std::string>;

std::vector<std::string> takeLines()
{
    static bool installed = false;
    if (!installed) {
        lol::addGlobalHandler(std::make_unique<Capture>());
        installed = true;
    }
    std::lock_guard<std::mutex> lock(Capture::mutex);
    auto out = Capture::lines;
    Capture::lines.clear();
    return out;
}

uint8_t* u8(std::string& s)
{
    return reinterpret_cast<uint8_t*>(&s[0]);
}

} // namespace

TEST(IppHelper, CleanBufferAndItsFailures)
{
    takeLines();
    std::string pic(6 * 2 * 4, '\x7f');
    EXPECT_TRUE(content_source::ipp_helper::cleanBuffer(u8(pic), 6, 2));
    EXPECT_EQ(pic, std::string(48, '\0'));
    EXPECT_FALSE(content_source::ipp_helper::cleanBuffer(nullptr, 6, 2));
    EXPECT_FALSE(content_source::ipp_helper::cleanBuffer(u8(pic), 0, 2));
    const auto lines = takeLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "[content_source::ipp_helper::cleanBuffer] ippiSet_8u_C4R failed -8");
    EXPECT_EQ(lines[1], "[content_source::ipp_helper::cleanBuffer] ippiSet_8u_C4R failed -6");
}

TEST(IppHelper, ScalesIntoARectangleOfALargerPicture)
{
    const std::string src = testsupport::ffmpegTestFrames("testsrc2", 64, 36, "bgra");
    ASSERT_FALSE(src.empty());
    // Target: a 100 x 50 canvas, the picture goes to (10, 5) at 32 x 18; the rest stays untouched.
    std::string canvas(100 * 50 * 4, '\x11');
    uint8_t* rect = u8(canvas) + (5 * 100 + 10) * 4;
    ASSERT_TRUE(content_source::ipp_helper::scale(reinterpret_cast<const uint8_t*>(src.data()), 64, 36, 64 * 4, rect, 32,
                                                  18, 100 * 4));
    std::string expect(32 * 18 * 4, '\0');
    pixels::resize(reinterpret_cast<const uint8_t*>(src.data()), 64, 36, 256, u8(expect), 32, 18, 128, 4,
                   pixels::ResizeMode::Linear);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool inside = x >= 10 && x < 42 && y >= 5 && y < 23;
            const std::string got = canvas.substr((y * 100 + x) * 4, 4);
            const std::string want = inside ? expect.substr(((y - 5) * 32 + x - 10) * 4, 4) : std::string(4, '\x11');
            ASSERT_EQ(got, want) << x << "," << y;
        }
    takeLines();
    EXPECT_FALSE(content_source::ipp_helper::scale(nullptr, 0, 36, 0, rect, 32, 18, 400));
    const auto lines = takeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "[content_source::ipp_helper::scale] ippiResizeGetSize_8u failed -6");
}
