// The capturing element over the Tolvi engine, against a recording engine: filling items from frame
// blocks, the drop rules, the start settings, restarts and the recorded display state.
#include "CaptureTestSupport.h"

#include "upserver/streaming/UPTolviCapturingElement.h"

#include "content_source/grabkit/DisplayState.h"
#include "content_source/grabkit/HookLibrary.h"

#include <testsupport/LogCapture.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace capturetest;
using testsupport::LogCapture;

namespace {

class TolviElementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grabkit::resetDisplayState();
        LogCapture::instance().clear();
    }
    std::unique_ptr<UPTolviCapturingElement> make(int method, QRect rect, bool virtualProcessor = false)
    {
        auto element = std::make_unique<UPTolviCapturingElement>(
            method, nullptr, 1, rect.left(), rect.top(), rect.right(), rect.bottom(), 0,
            [log = engine] { return std::make_unique<RecordingEngine>(log); }, virtualProcessor);
        element->setNext(&recorder);
        return element;
    }
    std::shared_ptr<EngineLog> engine = std::make_shared<EngineLog>();
    Recorder recorder;
};

// A width x height block whose pixel (x, y) holds y * 1000 + x.
struct Block {
    Block(int width, int height, bool bottomUp, bool cursor = false) : pixels(size_t(width) * height)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[size_t(y) * width + x] = uint32_t(y * 1000 + x);
        block.pBits = reinterpret_cast<uint8_t*>(pixels.data());
        block.frameWidth = uint32_t(width);
        block.frameHeight = uint32_t(height);
        block.bottomUp = bottomUp ? 1 : 0;
        block.cursorFlag = cursor ? 1 : 0;
    }
    std::vector<uint32_t> pixels;
    grabkit::CFrameBufferBase::IMAGE_BLOCK block;
};

uint32_t pixel(const QImage& image, int x, int y) { return reinterpret_cast<const uint32_t*>(image.constScanLine(y))[x] & 0xFFFFFFu; }

} // namespace

TEST_F(TolviElementTest, FillsItemsTopDownAndReportsTheOrientationChangeOnce)
{
    auto element = make(3, QRect(0, 0, 64, 48));
    element->mpSetEnabled(true);
    ASSERT_TRUE(element->isStarted());
    Items items(4);
    for (auto* item : items.list)
        element->mpPushData(item);

    Block reversed(64, 48, true, true), upright(64, 48, false);
    EXPECT_EQ(element->mpProcessFrame(&reversed.block, 77), 0);
    EXPECT_EQ(element->mpProcessFrame(&reversed.block, 78), 0);
    EXPECT_EQ(element->mpProcessFrame(&upright.block, 79), 0);
    ASSERT_EQ(recorder.count(), 3u);
    EXPECT_EQ(recorder.credits, 3);
    // Reversed: the first row is the block's last.
    EXPECT_EQ(pixel(recorder.pictures[0], 5, 0), 47u * 1000 + 5);
    EXPECT_EQ(pixel(recorder.pictures[0], 5, 47), 5u);
    EXPECT_EQ(pixel(recorder.pictures[2], 5, 0), 5u);
    EXPECT_EQ(pixel(recorder.pictures[2], 63, 47), 47u * 1000 + 63);
    EXPECT_TRUE(recorder.cursor[0]);
    EXPECT_FALSE(recorder.cursor[2]);
    EXPECT_EQ(LogCapture::instance().count("Frame is reversed."), 1);
    EXPECT_EQ(LogCapture::instance().count("Frame is no longer reversed."), 1);
    EXPECT_EQ(element->queuedFreeData(), 1);
}

TEST_F(TolviElementTest, DropsFramesItCannotFill)
{
    auto element = make(3, QRect(0, 0, 64, 48));
    element->mpSetEnabled(true);
    Block frame(64, 48, false);
    // No free item: dropped without a word.
    EXPECT_EQ(element->mpProcessFrame(&frame.block, 1), 0);
    EXPECT_EQ(LogCapture::instance().count("No frame available."), 0);

    Items items(2);
    element->mpPushData(items.list[0]);
    Block other(32, 48, false);
    EXPECT_EQ(element->mpProcessFrame(&other.block, 2), -1);
    EXPECT_EQ(LogCapture::instance().count("Mismatch in framebuffer size! -> Expected: 64x48 Actual: 32x48"), 1);
    // The item is free again: its pictures are gone and only the test's reference remains.
    EXPECT_EQ(items.list[0]->image(), nullptr);
    EXPECT_EQ(items.list[0]->referenceCount(), 1u);
    EXPECT_EQ(recorder.count(), 0u);
}

TEST_F(TolviElementTest, VirtualProcessorFramesAlwaysClaimTheCursor)
{
    auto element = make(3, QRect(0, 0, 16, 16), true);
    element->mpSetEnabled(true);
    Items items(1);
    element->mpPushData(items.list[0]);
    Block frame(16, 16, false, false);
    element->mpProcessFrame(&frame.block, 1);
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_TRUE(recorder.cursor[0]);
    const char brand[48] = "Intel(R) Virtual CPU @ 2.0GHz";
    EXPECT_TRUE(UPTolviCapturingElement::brandNamesVirtualProcessor(brand, 48));
    EXPECT_FALSE(UPTolviCapturingElement::brandNamesVirtualProcessor("AMD EPYC virtual", 16));
}

TEST_F(TolviElementTest, StartSettingsByMethod)
{
    struct Case {
        int method;
        int ropCalls;
        uint32_t rop;
        bool invalidLogged;
    };
    for (const Case& c : {Case{2, 1, 0x00CC0020u, false}, Case{3, 1, 0x40CC0020u, false}, Case{5, 0, 0u, true}}) {
        SCOPED_TRACE(c.method);
        grabkit::resetDisplayState();
        LogCapture::instance().clear();
        engine = std::make_shared<EngineLog>();
        auto element = make(c.method, QRect(0, 0, 640, 360));
        element->mpSetMaximumFramesPerSecond(60);
        element->mpSetEnabled(true);
        EXPECT_EQ(engine->ropCalls, c.ropCalls);
        EXPECT_EQ(engine->rop, c.rop);
        EXPECT_EQ(engine->openWidth, 640);
        EXPECT_EQ(engine->maxFps, 60);
        EXPECT_EQ(engine->screen, 1);
        EXPECT_EQ(LogCapture::instance().count("mvCapturingMethod parameter is invalid. Exiting."), c.invalidLogged ? 1 : 0);
        const grabkit::DisplayStateRecord record = grabkit::displayStateRecord();
        EXPECT_EQ(record.emulationOnlyWrites, c.invalidLogged ? 0 : 1);
        EXPECT_EQ(record.compositionRestores, c.method == 3 ? 1 : 0);
    }
}

TEST_F(TolviElementTest, EmptyRectangleTakesTheEngineSize)
{
    auto element = make(3, QRect(QPoint(0, 0), QPoint(-1, -1)));
    element->mpSetEnabled(true);
    EXPECT_EQ(engine->openWidth, 800);
    EXPECT_EQ(engine->openHeight, 600);
    // Frames of that size are taken.
    Items items(1);
    element->mpPushData(items.list[0]);
    Block frame(800, 600, false);
    EXPECT_EQ(element->mpProcessFrame(&frame.block, 1), 0);
    EXPECT_EQ(recorder.count(), 1u);
}

TEST_F(TolviElementTest, RestartsOnlyWhenPropertiesChange)
{
    auto element = make(2, QRect(0, 0, 640, 360));
    element->mpSetEnabled(true);
    ASSERT_EQ(engine->opens, 1);
    element->mpSetEnabled(true); // the grabber enables its elements with every parameter update
    EXPECT_EQ(engine->opens, 1);
    EXPECT_EQ(engine->closes, 0);
    element->mpSetCaptureProperties(QRect(0, 0, 640, 360), false, 0, 1, 2);
    EXPECT_EQ(engine->opens, 1);
    const int restoresBefore = grabkit::displayStateRecord().compositionRestores;
    element->mpSetCaptureProperties(QRect(0, 0, 640, 360), false, 0, 1, 3);
    EXPECT_EQ(engine->opens, 2);
    EXPECT_EQ(engine->closes, 1);
    EXPECT_EQ(engine->rop, 0x40CC0020u);
    EXPECT_EQ(grabkit::displayStateRecord().compositionRestores, restoresBefore + 1);
    EXPECT_EQ(LogCapture::instance().count("Tolvi ADVANCED capturing engine is running."), 1);
    // A failed open leaves it stopped: a change then does not start it.
    engine->openResult = -3;
    element->mpSetCaptureProperties(QRect(0, 0, 320, 180), false, 0, 1, 3);
    EXPECT_FALSE(element->isStarted());
    EXPECT_EQ(LogCapture::instance().count("Tolvicapturing engine open failed, return value -3"), 1);
    element->mpSetCaptureProperties(QRect(0, 0, 640, 180), false, 0, 1, 3);
    EXPECT_EQ(engine->opens, 3);
}

TEST_F(TolviElementTest, DisablingDrainsTheFreeList)
{
    auto element = make(3, QRect(0, 0, 64, 48));
    element->mpSetEnabled(true);
    Items items(3);
    for (auto* item : items.list)
        element->mpPushData(item);
    element->mpSetEnabled(false);
    EXPECT_FALSE(element->isStarted());
    EXPECT_EQ(element->queuedFreeData(), 0);
    for (auto* item : items.list) {
        EXPECT_EQ(item->image(), nullptr);
        EXPECT_EQ(item->referenceCount(), 1u);
    }
    // Enabled again, it starts with an empty list and the stop's extra units are gone.
    element->mpSetEnabled(true);
    Block frame(64, 48, false);
    EXPECT_EQ(element->mpProcessFrame(&frame.block, 1), 0);
    EXPECT_EQ(LogCapture::instance().count("No frame available."), 0);
    EXPECT_EQ(element->mpGetFreeData(), nullptr);
}

TEST_F(TolviElementTest, DisplayStateIsRecordedAndPutBack)
{
    grabkit::stopCaptureHelper(false);
    {
        auto element = make(3, QRect(0, 0, 64, 48));
        const grabkit::DisplayStateRecord during = grabkit::displayStateRecord();
        EXPECT_GE(during.compositionSaves, 1);
        EXPECT_EQ(during.compositionRestores, 1);
        EXPECT_EQ(during.emulationOnlyWrites, 1);
        EXPECT_EQ(during.wantedEmulationOnly, 1u);
        EXPECT_TRUE(grabkit::HookLibrary::enabled());
        element->mpSetEnabled(true);
    }
    const grabkit::DisplayStateRecord after = grabkit::displayStateRecord();
    EXPECT_EQ(after.emulationOnlyWrites, 2);
    EXPECT_EQ(after.wantedEmulationOnly, 0u); // the value read before the change, not a forced 0
    EXPECT_EQ(engine->closes, 1);
    EXPECT_EQ(LogCapture::instance().count("Releasing Tolvi capture engine."), 1);
}

TEST_F(TolviElementTest, SourceLostIsOnlyLogged)
{
    auto element = make(3, QRect(0, 0, 64, 48));
    ASSERT_TRUE(engine->listener);
    engine->listener->onScreenLost(1);
    EXPECT_EQ(LogCapture::instance().count("[UPTolviCapturingElement::onGrabKitSourceLost]"), 1);
}

namespace {

// Next element of a screen stream: records what is passed on and answers the refinement query as
// an encoder would (refining or not, about the last frame it got).
class EncoderStandIn : public UPElement {
public:
    EncoderStandIn() : UPElement(QStringLiteral("encoder")) { mpSetEnabled(true); }
    void mpPushData(EDSScreenGrabberDataBase* base) override
    {
        auto* item = dynamic_cast<UPScreenGrabberData*>(base);
        frames.push_back(item ? item->frameNumber : 0);
        repeats.push_back(item && item->repeatsPicture);
    }
    void mpSendMessage(UPElementMessage* message) override
    {
        if (message->type == UPElementMessage::FrameCredit)
            ++credits;
        if (message->type == UPElementMessage::RefinementQuery) {
            message->answered = true;
            message->refining = refining;
            message->lastEncodedFrame = frames.empty() ? 0 : frames.back();
        }
    }
    std::vector<uint32_t> frames;
    std::vector<bool> repeats;
    int credits = 0;
    bool refining = false;
};

} // namespace

// With frame-rate control on, what goes on is what carries something new: the first frame of a
// start, one item per engine frame, nothing for the engine's no-change blocks, a frame again after
// an encoder restart, a change that found no item sent with the next block, and the picture again
// while the encoder still refines it.
TEST_F(TolviElementTest, PassesOnOnlyWhatCarriesSomethingNew)
{
    auto element = make(3, QRect(0, 0, 32, 16));
    EncoderStandIn encoder;
    element->setNext(&encoder);
    element->setFrameRateControlEnabled(true);
    element->mpSetMaximumFramesPerSecond(1000000); // what goes on, not its pace
    element->mpSetEnabled(true);
    Items items(8);
    int fed = 0;
    const auto feed = [&] {
        items.list[size_t(fed)]->frameNumber = uint32_t(fed + 1);
        element->mpPushData(items.list[size_t(fed++)]);
    };
    Block still(32, 16, false);                // rectangle -1: the engine's no-change block
    Block changed(32, 16, false);
    changed.block.rectLeft = changed.block.rectTop = 0;
    changed.block.rectRight = 31;
    changed.block.rectBottom = 3;
    changed.block.blockIndex = changed.block.blockCount = 1;

    struct Step {
        const char* what;
        std::function<void()> before;
        Block* block;
        uint16_t index, count;
        size_t framesAfter;
        bool repeat;
    };
    const std::vector<Step> steps = {
        {"the first frame after the start goes on unchanged", feed, &still, 0, 0, 1, false},
        {"a no-change block goes nowhere", feed, &still, 0, 0, 1, false},
        {"a change goes on", nullptr, &changed, 1, 1, 2, false},
        {"blocks before a frame's last are skipped", feed, &changed, 1, 3, 2, false},
        {"the frame's last block goes on", nullptr, &changed, 3, 3, 3, false},
        {"after a restart request the next block goes on", [&] {
             UPElementMessage restart;
             restart.direction = UPElementMessage::TowardsSource;
             EXPECT_FALSE(element->mpProcessMessage(&restart));
             feed();
         }, &still, 0, 0, 4, false},
        {"and only that one", feed, &still, 0, 0, 4, false},
        {"while the encoder refines, the picture goes again", [&] { encoder.refining = true; }, &still, 0, 0, 5, true},
        {"once it has converged, nothing", [&] { encoder.refining = false; feed(); }, &still, 0, 0, 5, false},
        {"refinement passes on later items count as this picture's", [&] {
             encoder.refining = true;
             encoder.frames.push_back(40); // a pass on an item queued after the last one
             encoder.repeats.push_back(true);
         }, &still, 0, 0, 7, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.before)
            s.before();
        s.block->block.blockIndex = s.index;
        s.block->block.blockCount = s.count;
        const size_t before = encoder.frames.size();
        element->mpProcessFrame(&s.block->block, 1);
        ASSERT_EQ(encoder.frames.size(), s.framesAfter);
        if (encoder.frames.size() > before) {
            EXPECT_EQ(encoder.repeats.back(), s.repeat);
        }
    }
    EXPECT_EQ(encoder.credits, 6);
    encoder.refining = false;

    // A change that finds no free item is not lost: the next block, a no-change one, carries it.
    while (EDSScreenGrabberDataBase* taken = element->mpGetFreeData())
        taken->mpUnRef(QStringLiteral("GrabFreeData"));
    changed.block.blockIndex = changed.block.blockCount = 1;
    element->mpProcessFrame(&changed.block, 2);
    EXPECT_EQ(encoder.frames.size(), 7u);
    feed();
    element->mpProcessFrame(&still.block, 3);
    EXPECT_EQ(encoder.frames.size(), 8u);
    EXPECT_FALSE(encoder.repeats.back());
}

TEST_F(TolviElementTest, FrameRateReachesARunningEngine)
{
    auto element = make(3, QRect(0, 0, 64, 48));
    element->mpSetMaximumFramesPerSecond(30);
    element->mpSetEnabled(true);
    EXPECT_EQ(engine->maxFps, 30);
    element->mpSetMaximumFramesPerSecond(15);
    EXPECT_EQ(engine->maxFps, 15);
    EXPECT_EQ(engine->opens, 1) << "a frame-rate change needs no restart";
}

// An engine looking faster than the frame rate: pictures beyond it are skipped, never waited for
// (the engine's thread goes on), and the change they carried goes with a later look.
TEST_F(TolviElementTest, PicturesBeyondTheFrameRateGoWithALaterLook)
{
    auto element = make(3, QRect(0, 0, 32, 16));
    EncoderStandIn encoder;
    element->setNext(&encoder);
    element->setFrameRateControlEnabled(true);
    element->mpSetMaximumFramesPerSecond(2); // 500 ms a frame
    element->mpSetEnabled(true);
    Items items(8);
    for (size_t i = 0; i < items.list.size(); ++i) {
        items.list[i]->frameNumber = uint32_t(i + 1);
        element->mpPushData(items.list[i]);
    }
    Block still(32, 16, false);
    Block changed(32, 16, false);
    changed.block.rectLeft = changed.block.rectTop = 0;
    changed.block.rectRight = 31;
    changed.block.rectBottom = 3;
    changed.block.blockIndex = changed.block.blockCount = 1;

    element->mpProcessFrame(&changed.block, 1); // the start's frame
    element->mpProcessFrame(&changed.block, 2); // within the budget of two frames
    element->mpProcessFrame(&changed.block, 3); // beyond the rate: skipped at once
    EXPECT_EQ(encoder.frames.size(), 2u);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (encoder.frames.size() < 3 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        element->mpProcessFrame(&still.block, 4); // later looks see nothing new, but carry the change
    }
    ASSERT_EQ(encoder.frames.size(), 3u);
    EXPECT_FALSE(encoder.repeats.back()) << "the held-back change, not a refinement repeat";
    element->mpProcessFrame(&still.block, 5);
    EXPECT_EQ(encoder.frames.size(), 3u) << "and then nothing";
}
