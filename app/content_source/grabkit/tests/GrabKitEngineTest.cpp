#include "content_source/DisplayHelper.h"
#include "content_source/grabkit/CGrabKit.h"
#include "content_source/grabkit/DirtyRectList.h"

#include <display/FakeDisplay.h>
#include <screen/FakeScreen.h>

#include <gtest/gtest.h>

#include <pixels/ColorConvert.h>

#include <QImage>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

using namespace grabkit;

namespace {

using Clock = std::chrono::steady_clock;

struct Block {
    int left, top, right, bottom, index, count, clear, refreshing;
    uint32_t dataSize;
    Clock::time_point at;
    int answered; // what the callback returned for it
};

// A 64 x 48 desktop on one screen, captured through the fake screen layer.
class GrabKitEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        display->displayConfig = true;
        display->devices = {{"\\\\.\\DISPLAY1", "gpu",
                             platform::display::AttachedToDesktop | platform::display::PrimaryDevice, "", ""}};
        display->sources = {{"\\\\.\\DISPLAY1", true, 64, 48, 32, 0, 0, "Panel"}};
        content_source::helper::setDisplay(std::make_shared<platform::display::FakeDisplay>(display));
        screen->picture = QImage(64, 48, QImage::Format_RGB32);
        screen->picture.fill(Qt::white);
        engine = std::make_unique<CGrabKit>(
            [s = screen] { return std::make_unique<platform::screen::FakeScreen>(s); });
    }
    void TearDown() override
    {
        engine.reset();
        content_source::helper::setDisplay(nullptr);
    }

    static int callback(CFrameBufferBase::IMAGE_BLOCK* b, void* user, uint32_t)
    {
        auto* self = static_cast<GrabKitEngine*>(user);
        std::lock_guard<std::mutex> l(self->mutex);
        const int answer = self->answer;
        self->blocks.push_back({b->rectLeft, b->rectTop, b->rectRight, b->rectBottom, b->blockIndex, b->blockCount,
                                b->clearFlag, b->refreshing, b->dataSize, Clock::now(), answer});
        return answer;
    }

    std::vector<Block> take()
    {
        std::lock_guard<std::mutex> l(mutex);
        auto out = blocks;
        blocks.clear();
        return out;
    }

    template <class Pred>
    bool waitFor(Pred pred, int ms = 3000)
    {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end) {
            {
                std::lock_guard<std::mutex> l(mutex);
                if (pred(blocks))
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    // Whether a spell of the given length passes without a block (before the deadline); drops the
    // blocks seen until then.
    bool quietFor(int ms, int deadlineMs = 5000)
    {
        const auto end = Clock::now() + std::chrono::milliseconds(deadlineMs);
        take();
        while (Clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            if (take().empty())
                return true;
        }
        return false;
    }

    // Paints all the rectangles at once: no frame sees only some of them.
    void paint(std::initializer_list<std::pair<QRect, Qt::GlobalColor>> rects)
    {
        std::lock_guard<std::mutex> l(screen->mutex);
        for (const auto& [r, c] : rects)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    screen->picture.setPixel(x, y, QColor(c).rgb());
    }

    std::shared_ptr<platform::display::FakeDisplayState> display = std::make_shared<platform::display::FakeDisplayState>();
    std::shared_ptr<platform::screen::FakeScreenState> screen = std::make_shared<platform::screen::FakeScreenState>();
    std::unique_ptr<CGrabKit> engine;
    std::mutex mutex;
    std::vector<Block> blocks;
    std::atomic<int> answer{0};
};

bool isNoChange(const Block& b)
{
    return b.left == -1 && b.top == -1 && b.right == -1 && b.bottom == -1;
}

} // namespace

TEST(DirtyScan, JoinDistanceAndLastWord)
{
    const int w = 16, h = 64;
    std::vector<uint32_t> cur(w * h, 0), prev(w * h, 0);
    cur[10 * w + 3] = 1;
    cur[30 * w + 5] = 1;
    cur[50 * w + w - 1] = 1; // only the row's last word
    DirtyRectList list;
    CGrabKitCore::dirtyScan(cur.data(), prev.data(), w, h, 32, w, 32, list);
    // Rows 10, 30 and 50 lie 20 rows apart: one rectangle at distance 32, three at 19.
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.rects()[0], (DirtyRect{3, 10, 15, 50}));
    list.clear();
    CGrabKitCore::dirtyScan(cur.data(), prev.data(), w, h, 32, w, 19, list);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.rects()[0], (DirtyRect{3, 10, 3, 10}));
    EXPECT_EQ(list.rects()[2], (DirtyRect{15, 50, 15, 50}));
    EXPECT_EQ(prev, std::vector<uint32_t>(w * h, 0)); // the stop marks were taken back

    std::vector<uint32_t> a(w * h, 0), b(w * h, 0);
    a[10 * w] = 7;
    a[50 * w] = 7;
    list.clear();
    CGrabKitCore::dirtyScan(a.data(), b.data(), w, h, 32, w, 32, list);
    ASSERT_EQ(list.count(), 2); // 40 rows apart
    EXPECT_EQ(list.rects()[1], (DirtyRect{0, 50, 0, 50}));

    // 16-bit rows: two pixels per word.
    std::vector<uint32_t> c16(8 * 4, 0), p16(8 * 4, 0);
    c16[1 * 8 + 7] = 0xFFFF0000u;
    list.clear();
    CGrabKitCore::dirtyScan(c16.data(), p16.data(), 16, 4, 16, 8, 32, list);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.rects()[0], (DirtyRect{14, 1, 15, 1}));
}

TEST(DirtyRectList, AddAndMergedCost)
{
    DirtyRectList list;
    list.add({0, 0, 9, 9});
    list.add({2, 2, 3, 3}); // inside: nothing
    EXPECT_EQ(list.count(), 1);
    list.add({0, 0, 19, 19}); // swallows the first
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.rects()[0], (DirtyRect{0, 0, 19, 19}));

    DirtyRectList merged;
    merged.addMerged({0, 0, 9, 9});
    merged.addMerged({10, 0, 19, 9}); // neighbours: the box costs no more than the two
    ASSERT_EQ(merged.count(), 1);
    EXPECT_EQ(merged.rects()[0], (DirtyRect{0, 0, 19, 9}));
    merged.addMerged({500, 500, 509, 509}); // far away: kept apart
    EXPECT_EQ(merged.count(), 2);

    DirtyRectList sub;
    sub.add({0, 0, 9, 9});
    sub.subtract({0, 0, 4, 9});
    ASSERT_EQ(sub.count(), 1);
    EXPECT_EQ(sub.rects()[0], (DirtyRect{5, 0, 9, 9}));
}

TEST(GrabKitRotation, Table)
{
    const DirtyRect r{1, 2, 3, 4};
    EXPECT_EQ(CGrabKitCore::rotateRect(r, 10, 8, 0), r);
    EXPECT_EQ(CGrabKitCore::rotateRect(r, 10, 8, 1), (DirtyRect{3, 1, 5, 3}));
    EXPECT_EQ(CGrabKitCore::rotateRect(r, 10, 8, 2), (DirtyRect{6, 3, 8, 5}));
    EXPECT_EQ(CGrabKitCore::rotateRect(r, 10, 8, 3), (DirtyRect{2, 6, 4, 8}));
}

TEST_F(GrabKitEngine, SetterClamps)
{
    CGrabKitCore& core = engine->core();
    EXPECT_EQ(core.maxFps(), 30);
    EXPECT_EQ(core.mouseIntervalMs(), 14);
    EXPECT_EQ(core.rectDist(), 32);
    EXPECT_EQ(core.maxFrameTime(), 250);
    for (int fps : {0, -5}) {
        engine->SetMaxFPS(fps);
        EXPECT_EQ(core.maxFps(), 1);
    }
    engine->SetMaxMouseFPS(100);
    EXPECT_EQ(core.mouseIntervalMs(), 14);
    engine->SetMaxMouseFPS(30);
    EXPECT_EQ(core.mouseIntervalMs(), 33);
    engine->SetRotation(7);
    EXPECT_EQ(core.rotation(), 0);
    engine->SetRotation(3);
    int w = 0, h = 0;
    engine->GetWindowSize(&w, &h);
    EXPECT_EQ(w, 48);
    EXPECT_EQ(h, 64);
    engine->SetRotation(0);
    uint16_t bits = 0;
    engine->GetWindowBitCount(&bits);
    EXPECT_EQ(bits, 32);

    engine->SetBitCount(5);
    EXPECT_EQ(core.colorFormat(), 3u);
    EXPECT_EQ(core.bitCount(), 32);
    engine->SetRGB565(true);
    engine->SetBitCount(16);
    EXPECT_EQ(core.colorFormat(), 2u);
    EXPECT_EQ(core.bitCount(), 16);
    engine->SetRGB565(false);
    EXPECT_EQ(core.colorFormat(), 1u);
    engine->SetBitCount(12);
    EXPECT_EQ(core.colorFormat(), 8u);
    engine->SetColorFormat(6);
    EXPECT_EQ(core.bitCount(), 32);

    Point p{0, 0};
    engine->SetCursorPosition(&p);
    EXPECT_FALSE(core.cursorUpdatePending());
    p = {5, 5};
    engine->SetCursorPosition(&p);
    EXPECT_TRUE(core.cursorUpdatePending());
}

TEST_F(GrabKitEngine, OpenSizesAndFailures)
{
    ASSERT_EQ(engine->Open(&callback, this, 0, 0), 0);
    int w = 0, h = 0;
    engine->GetFrameBufSize(&w, &h);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
    engine->SetColorFormat(1);
    ASSERT_EQ(engine->Open(&callback, this, 33, 10), 0);
    engine->GetFrameBufSize(&w, &h);
    EXPECT_EQ(w, 34); // 16-bit rows padded to 4 bytes
    engine->SetRotation(1);
    engine->SetColorFormat(3);
    ASSERT_EQ(engine->Open(&callback, this, 20, 30), 0); // width argument is the output height
    engine->GetFrameBufSize(&w, &h);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 30);
    display->sources.clear();
    EXPECT_LT(engine->Open(&callback, this, 0, 0), 0);
}

TEST_F(GrabKitEngine, BlocksClearChangeStillAndNegativeAnswer)
{
    engine->SetMaxFPS(100);
    ASSERT_EQ(engine->Open(&callback, this, 64, 48), 0);
    ASSERT_TRUE(engine->Start());
    EXPECT_EQ(engine->GetState(), 1);
    // First frame: one clear block of the whole image.
    ASSERT_TRUE(waitFor([](const std::vector<Block>& b) { return !b.empty(); }));
    auto got = take();
    EXPECT_EQ(got[0].clear, 1);
    EXPECT_EQ(got[0].index, 1);
    EXPECT_EQ(got[0].count, 1);
    EXPECT_EQ(got[0].right, 63);
    EXPECT_EQ(got[0].bottom, 47);
    EXPECT_GT(engine->GetFirstFrameTime(), 0);

    // A window "moves": its old and new places change; blocks cover both (with one pixel of margin).
    paint({{QRect(5, 5, 10, 8), Qt::red}});
    ASSERT_TRUE(waitFor([](const std::vector<Block>& b) {
        for (const auto& x : b)
            if (!isNoChange(x))
                return true;
        return false;
    }));
    take();
    paint({{QRect(5, 5, 10, 8), Qt::white}, {QRect(40, 30, 10, 8), Qt::red}});
    Block changed{};
    ASSERT_TRUE(waitFor([&](const std::vector<Block>& b) {
        for (const auto& x : b)
            if (!isNoChange(x)) {
                changed = x;
                return true;
            }
        return false;
    }));
    EXPECT_EQ(changed.clear, 0);
    EXPECT_LE(changed.left, 4);
    EXPECT_LE(changed.top, 4);
    EXPECT_GE(changed.right, 50);
    EXPECT_GE(changed.bottom, 38);

    // Still screen: no-change blocks (one pixel of data), the sleep between them growing with the
    // still time up to the 250 ms cap. Uncapped, it would have passed 800 ms by the fourth gap of
    // 200 ms or more; the bound of 700 ms leaves room for a busy machine.
    ASSERT_TRUE(waitFor([](const std::vector<Block>& b) { return !b.empty() && isNoChange(b.back()); }));
    take(); // the changed frame's blocks, if it had more than one
    const auto longGaps = [](const std::vector<Block>& b) {
        std::vector<long> gaps;
        for (size_t i = 1; i < b.size(); ++i) {
            const long ms = std::chrono::duration_cast<std::chrono::milliseconds>(b[i].at - b[i - 1].at).count();
            if (ms >= 200)
                gaps.push_back(ms);
        }
        return gaps;
    };
    ASSERT_TRUE(waitFor([&](const std::vector<Block>& b) { return longGaps(b).size() >= 4; }, 10000));
    got = take();
    for (const auto& b : got) {
        EXPECT_TRUE(isNoChange(b));
        EXPECT_EQ(b.dataSize, 4u);
    }
    const auto gaps = longGaps(got);
    EXPECT_LE(std::min(gaps[2], gaps[3]), 700);

    // A negative answer makes the next frame a clear one.
    answer = -1;
    ASSERT_TRUE(waitFor([](const std::vector<Block>& b) {
        for (const auto& x : b)
            if (x.answered < 0)
                return true;
        return false;
    }));
    answer = 0;
    ASSERT_TRUE(waitFor([](const std::vector<Block>& b) {
        bool refused = false;
        for (const auto& x : b) {
            if (refused && x.clear)
                return true;
            refused |= x.answered < 0;
        }
        return false;
    }));
    engine->Stop();
    EXPECT_EQ(engine->GetState(), 0);
}

TEST_F(GrabKitEngine, PauseDeliversOnlyARequestedRefresh)
{
    engine->SetMaxFPS(100);
    ASSERT_EQ(engine->Open(&callback, this, 32, 24), 0); // scaled: the refresh is super-sampled
    ASSERT_TRUE(engine->Start());
    ASSERT_TRUE(waitFor([](const std::vector<Block>& b) { return !b.empty(); }));
    engine->Pause();
    // A frame under way when it paused may still come: wait for a spell without any block.
    ASSERT_TRUE(quietFor(150));
    paint({{QRect(0, 0, 20, 20), Qt::blue}});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(take().empty());
    engine->RefreshScreen();
    ASSERT_TRUE(waitFor([](const std::vector<Block>& b) { return !b.empty(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto got = take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].refreshing, 1);
    EXPECT_EQ(got[0].clear, 1);
    EXPECT_EQ(got[0].right, 31);
    engine->Resume();
    EXPECT_EQ(engine->GetState(), 1);
    engine->Close();
}

namespace {
struct Seen {
    std::mutex mutex;
    std::vector<std::pair<bool, uint32_t>> frames; // (no-change block, pixel (6, 6))
    int encoderPictures = 0; // blocks of the encoder's own pictures, each kept
};
// Pixel (6, 6) of a block's image as 0xRRGGBB (of the encoder's own picture: as the nearest of the
// colours painted, which the conversion shifts by a step or two).
int notePixel(CFrameBufferBase::IMAGE_BLOCK* b, void* user, uint32_t)
{
    auto* seen = static_cast<Seen*>(user);
    std::lock_guard<std::mutex> l(seen->mutex);
    uint32_t pixel = reinterpret_cast<const uint32_t*>(b->pBits)[6 * 64 + 6] & 0xFFFFFFu;
    if (b->i420.valid()) {
        seen->encoderPictures += b->keeper ? 1 : 0;
        uint8_t bgrx[4];
        pixels::i420ToBgrx(b->pBits, b->i420, 6, 6, 1, 1, bgrx, 4);
        pixel = 0;
        for (const uint32_t painted : {0xFFFFFFu, 0xFF0000u, 0x0000FFu})
            if (std::abs(int(painted >> 16) - bgrx[2]) < 8 && std::abs(int((painted >> 8) & 0xFF) - bgrx[1]) < 8 &&
                std::abs(int(painted & 0xFF) - bgrx[0]) < 8)
                pixel = painted;
    }
    seen->frames.emplace_back(b->rectTop == -1, pixel);
    return 0;
}

// What the engine delivers whatever buffer the screen layer grabs into: the whole first picture, a
// change with the new pixels, then no-change blocks, and a change of a single row on the still screen.
// `encoderPictures` (if given) counts the blocks that carried the encoder's own pictures.
void deliversTheSamePictures(CGrabKit& engine, const std::function<void(QRect, Qt::GlobalColor)>& paint,
                             int* encoderPictures = nullptr)
{
    Seen seen;
    engine.SetMaxFPS(100);
    ASSERT_EQ(engine.Open(&notePixel, &seen, 64, 48), 0);
    ASSERT_TRUE(engine.Start());
    const auto waitSeen = [&](auto pred) {
        const auto end = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < end) {
            {
                std::lock_guard<std::mutex> l(seen.mutex);
                if (pred(seen.frames))
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    };
    const auto changeSeen = [](const auto& f) {
        for (const auto& x : f)
            if (!x.first)
                return true;
        return false;
    };
    ASSERT_TRUE(waitSeen([](const auto& f) { return !f.empty(); }));
    {
        std::lock_guard<std::mutex> l(seen.mutex);
        EXPECT_FALSE(seen.frames[0].first);
        EXPECT_EQ(seen.frames[0].second, 0xFFFFFFu);
        seen.frames.clear();
    }
    paint(QRect(5, 5, 10, 8), Qt::red);
    ASSERT_TRUE(waitSeen(changeSeen));
    {
        std::lock_guard<std::mutex> l(seen.mutex);
        for (const auto& x : seen.frames) {
            if (!x.first) {
                EXPECT_EQ(x.second, 0xFF0000u) << "the changed frame does not show the change";
            }
        }
        seen.frames.clear();
    }
    ASSERT_TRUE(waitSeen([](const auto& f) { return f.size() >= 2; }));
    {
        std::lock_guard<std::mutex> l(seen.mutex);
        for (const auto& x : seen.frames) {
            EXPECT_TRUE(x.first) << "a still screen sends changes";
            EXPECT_EQ(x.second, 0xFF0000u);
        }
        seen.frames.clear();
    }
    // On the still screen one changed row (flatter than the probe's row step) is found all the same.
    paint(QRect(20, 33, 5, 1), Qt::blue);
    EXPECT_TRUE(waitSeen(changeSeen)) << "a one-row change on a still screen was lost";
    engine.Stop();
    std::lock_guard<std::mutex> l(seen.mutex);
    if (encoderPictures)
        *encoderPictures = seen.encoderPictures;
}
} // namespace

// A screen layer that lends its own buffer saves the engine a copy; what the engine delivers stays
// the same.
TEST_F(GrabKitEngine, LentCaptureBufferDeliversTheSamePictures)
{
    screen->lendsBuffer = true;
    deliversTheSamePictures(*engine, [this](QRect r, Qt::GlobalColor c) { paint({{r, c}}); });
    EXPECT_GT(screen->views.load(), 2);
}

// A screen layer that hands the buffer it handed last again while nothing changed (a desktop's
// stream that sends only changes): the engine takes that as no change without reading it, and still
// sees every change, also of one row.
TEST_F(GrabKitEngine, SharedBufferHandedAgainWhileUnchangedDeliversTheSamePictures)
{
    screen->sharesBuffers = true;
    screen->sendsOnlyChanges = true;
    deliversTheSamePictures(*engine, [this](QRect r, Qt::GlobalColor c) { paint({{r, c}}); });
    EXPECT_GT(screen->sharedGrabs.load(), 2);
    // At least the looks that sent the still screen's two no-change blocks.
    EXPECT_GE(screen->sameBufferGrabs.load(), 2) << "the fake never handed its last buffer again";
}

// A screen that makes the encoder's own pictures (a screen cast converting them as they come), for a
// receiver that takes them: the engine hands those on, kept, without a copy, and finds the same
// changes in them (plane by plane), also of one row on a still screen; a picture handed again
// unchanged is no change. A receiver that does not take them gets 32-bit pictures from the same screen.
TEST_F(GrabKitEngine, EncoderPicturesDeliverTheSamePictures)
{
    screen->convertsForEncoder = true;
    screen->sendsOnlyChanges = true;
    engine->SetEncoderPictures(true);
    int kept = 0;
    deliversTheSamePictures(*engine, [this](QRect r, Qt::GlobalColor c) { paint({{r, c}}); }, &kept);
    EXPECT_GT(kept, 2);
    EXPECT_GT(screen->encoderGrabs.load(), 2);
    EXPECT_GE(screen->sameBufferGrabs.load(), 2);
    engine->Close();
    engine->SetEncoderPictures(false);
    paint({{QRect(0, 0, 64, 48), Qt::white}});
    deliversTheSamePictures(*engine, [this](QRect r, Qt::GlobalColor c) { paint({{r, c}}); }, &kept);
    EXPECT_EQ(kept, 0);
}

TEST(PlanesDiffer, AnySampleOfAnyPlaneAndProbedRowsAlone)
{
    const pixels::I420Layout layout = pixels::I420Layout::padded16(40, 30);
    const std::vector<uint8_t> before(layout.bytes, 100);
    EXPECT_FALSE(CGrabKitCore::planesDiffer(before.data(), before.data(), layout, 0, 1));
    struct Case {
        const char* plane;
        size_t offset; // of the changed sample
        int row;       // its row in its plane
    } cases[] = {{"luma", size_t(17) * layout.yStride + 39, 17},
                 {"blue difference", layout.uOffset + size_t(14) * layout.uvStride, 14},
                 {"red difference", layout.vOffset + size_t(3) * layout.uvStride + 19, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plane);
        std::vector<uint8_t> after = before;
        after[c.offset] = 101;
        EXPECT_TRUE(CGrabKitCore::planesDiffer(after.data(), before.data(), layout, 0, 1));
        // A probe of every eighth row sees it only in its own phase.
        for (int phase = 0; phase < 8; ++phase)
            EXPECT_EQ(CGrabKitCore::planesDiffer(after.data(), before.data(), layout, phase, 8), c.row % 8 == phase)
                << "phase " << phase;
    }
}

// A desktop that sends its pictures: the engine delivers what it delivers from a screen read on
// demand.
TEST_F(GrabKitEngine, PicturesTheDesktopSendsDeliverTheSamePictures)
{
    screen->sendsPictures = true;
    deliversTheSamePictures(*engine, [this](QRect r, Qt::GlobalColor c) {
        paint({{r, c}});
        screen->sendPicture();
    });
    EXPECT_GT(screen->pictureWaits.load(), 0) << "the engine never waited for the desktop's pictures";
}

// A picture the desktop sends after a look that found nothing new is looked at when it comes, not
// at the next look of the engine's own pace (a second here): the look is woken by the picture.
TEST_F(GrabKitEngine, APictureTheDesktopSendsIsLookedAtWhenItComes)
{
    screen->sendsPictures = true;
    engine->SetMaxFPS(1);
    engine->SetMaxFrameTime(5000);
    ASSERT_EQ(engine->Open(&callback, this, 64, 48), 0);
    ASSERT_TRUE(engine->Start());
    ASSERT_TRUE(waitFor([](const std::vector<Block>& b) { return !b.empty(); }));
    const auto changeSeen = [](const std::vector<Block>& b) {
        return std::any_of(b.begin(), b.end(), [](const Block& x) { return !isNoChange(x); });
    };
    // A picture sent just as a wait of the engine ended is found by a look of its own: then again.
    bool woken = false;
    for (int attempt = 0; attempt < 5 && !woken; ++attempt) {
        const int waits = screen->pictureWaits.load();
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (screen->pictureWaits.load() == waits && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_GT(screen->pictureWaits.load(), waits) << "the engine never waited for the desktop's next picture";
        take();
        const int news = screen->pictureNews.load();
        paint({{QRect(8 * attempt, 4, 8, 8), Qt::red}});
        screen->sendPicture();
        ASSERT_TRUE(waitFor(changeSeen, 20000)) << "the sent picture's change never came";
        woken = screen->pictureNews.load() > news;
    }
    EXPECT_TRUE(woken) << "no look was woken by a picture";
    engine->Stop();
}

// Looks woken by pictures keep the engine's pace (20 a second): a look that found a change comes a
// frame interval (50 ms) after the one before, one that found nothing new at least a quarter of it,
// however fast the desktop sends pictures (here every millisecond, changed or the same).
TEST_F(GrabKitEngine, LooksWokenByPicturesKeepThePace)
{
    screen->sendsPictures = true;
    engine->SetMaxFPS(20);
    ASSERT_EQ(engine->Open(&callback, this, 64, 48), 0);
    ASSERT_TRUE(engine->Start());
    ASSERT_TRUE(waitFor([](const std::vector<Block>& b) { return !b.empty(); }));
    struct Row {
        const char* name;
        bool changes; // each picture differs from the one before
        int gapMs;    // the least time between two looks
    };
    for (const Row& row : {Row{"changed pictures", true, 50}, Row{"the same picture", false, 50 / 4}}) {
        SCOPED_TRACE(row.name);
        std::atomic<bool> sending{true};
        std::thread desktop([&] {
            for (int n = 0; sending; ++n) {
                if (row.changes)
                    paint({{QRect(n % 64, 0, 1, 1), (n / 64) % 2 ? Qt::red : Qt::blue}});
                screen->sendPicture();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        const int grabs = screen->grabs.load();
        const auto from = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const int looks = screen->grabs.load() - grabs;
        const double spellMs = std::chrono::duration<double, std::milli>(Clock::now() - from).count();
        sending = false;
        desktop.join();
        // Waits are counted in whole milliseconds: a gap may come a millisecond short.
        EXPECT_LE(looks, int(spellMs / (row.gapMs - 1)) + 2) << "in " << spellMs << " ms";
    }
    engine->Stop();
}

namespace {

struct LossListener : GrabKitListener {
    std::mutex mutex;
    std::vector<platform::screen::CaptureLoss> told;
    // A screen gone is told as the X server's screens going are: as the screen lost.
    void onScreenLost(int64_t) override
    {
        std::lock_guard<std::mutex> l(mutex);
        told.push_back(platform::screen::CaptureLoss::ScreenGone);
    }
    void onCaptureLost(int64_t, platform::screen::CaptureLoss why) override
    {
        std::lock_guard<std::mutex> l(mutex);
        told.push_back(why);
    }
    std::vector<platform::screen::CaptureLoss> seen()
    {
        std::lock_guard<std::mutex> l(mutex);
        return told;
    }
};

} // namespace

// A screen that cannot be captured ends the share once, with why: at once when the screen layer
// knows (a server that never gave its pixels, a cancelled dialog, a share the desktop ended, the
// shared screen gone: told as a screen lost), after
// a few seconds of failures when a screen read before stops answering. Never a block of a picture
// that was not read.
TEST_F(GrabKitEngine, UncapturableScreenIsToldOnceWithItsReason)
{
    using platform::screen::CaptureLoss;
    struct Case {
        const char* name;
        bool readFirst;        // the screen is read before it fails
        CaptureLoss layerSays; // what the screen layer answers once grabs fail
        CaptureLoss expected;
        int withinMs;
    };
    const Case cases[] = {
        {"never readable", false, CaptureLoss::Unreadable, CaptureLoss::Unreadable, 2000},
        {"dialog cancelled", false, CaptureLoss::Cancelled, CaptureLoss::Cancelled, 2000},
        {"ended by the desktop", true, CaptureLoss::Ended, CaptureLoss::Ended, 2000},
        {"the shared screen gone", true, CaptureLoss::ScreenGone, CaptureLoss::ScreenGone, 2000},
        {"read, then failing", true, CaptureLoss::NotLost, CaptureLoss::Unreadable, 8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto listener = std::make_shared<LossListener>();
        engine->SetListener(listener);
        engine->SetMaxFPS(100);
        {
            std::lock_guard<std::mutex> l(screen->mutex);
            screen->loss = CaptureLoss::NotLost;
            screen->picture = QImage(64, 48, QImage::Format_RGB32);
            screen->picture.fill(Qt::white);
            if (!c.readFirst)
                screen->picture = QImage();
        }
        take();
        ASSERT_EQ(engine->Open(&callback, this, 64, 48), 0);
        ASSERT_TRUE(engine->Start());
        if (c.readFirst)
            ASSERT_TRUE(waitFor([](const std::vector<Block>& b) { return !b.empty(); }));
        const auto failedAt = Clock::now();
        {
            std::lock_guard<std::mutex> l(screen->mutex);
            screen->picture = QImage();
            screen->loss = c.layerSays;
        }
        take();
        ASSERT_TRUE(waitFor([&](const std::vector<Block>&) { return !listener->seen().empty(); }, c.withinMs));
        if (c.layerSays == CaptureLoss::NotLost) // not before the grace a passing failure gets
            EXPECT_GE(Clock::now() - failedAt, std::chrono::milliseconds(2900));
        EXPECT_TRUE(quietFor(300)) << "blocks of a screen that was not read";
        EXPECT_EQ(listener->seen(), std::vector<CaptureLoss>{c.expected}) << "told once";
        engine->Stop();
        engine->Close();
    }
}
