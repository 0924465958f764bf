// The capture engine wrapper over a recording stand-in of the older engine: what it sets up, which
// blocks become frames, and where the time stamps come from.
#include "Fakes.h"

#include <GrabKitEngine.h>

#include <codecs/EDSTimestampProvider.h>

#include <gtest/gtest.h>

namespace {

// The recorded calls go as text into a vector owned by the test, so order and arguments can be
// compared in one step. Overrides with an empty body leave no trace, and a call to them cannot
// make a comparison fail.
class RecordingGrabKit : public grabkit::CFrameBufferBase {
public:
    explicit RecordingGrabKit(std::vector<std::string>& calls) : calls(calls) {}
    void SetListener(std::shared_ptr<grabkit::GrabKitListener>) override {}
    void SetCursorMode(bool on) override { calls.push_back("cursor " + std::to_string(on)); }
    void SetScreenCapture(int id) override { calls.push_back("screen " + std::to_string(id)); }
    void SetCaptureWindow(uint64_t, bool) override {}
    void SetRasterOperation(uint32_t rop) override
    {
        char text[32];
        // Eight upper-case digits with leading zeros give a fixed form, so 0xCC0020 is recorded as
        // "rop 00CC0020". With the prefix and the final zero that takes 13 of the 32 bytes.
        std::snprintf(text, sizeof text, "rop %08X", rop);
        calls.push_back(text);
    }
    void SetRotation(int r) override { calls.push_back("rotation " + std::to_string(r)); }
    void GetWindowSize(int* w, int* h) override
    {
        *w = 1280;
        *h = 720;
    }
    void GetWindowBitCount(uint16_t* b) override { *b = 32; }
    void SetMaxFPS(int fps) override { calls.push_back("fps " + std::to_string(fps)); }
    void SetMaxMouseFPS(int) override {}
    void SetColorFormat(uint32_t) override {}
    void SetRectDist(int rows) override { calls.push_back("rectdist " + std::to_string(rows)); }
    void SetMaxFrameTime(int) override {}
    int Open(int (*cb)(IMAGE_BLOCK*, void*, uint32_t), void* user, int w, int h) override
    {
        // The callback and its user pointer are kept so that the test can play the older engine
        // and push blocks through the same entry the wrapper registered.
        callback = cb;
        userData = user;
        calls.push_back("open " + std::to_string(w) + "x" + std::to_string(h));
        return 0;
    }
    void GetFrameBufSize(int*, int*) override {}
    int GetFirstFrameTime() override { return 0; }
    bool Start() override
    {
        calls.push_back("start");
        return true;
    }
    void RefreshScreen() override {}
    void Pause() override {}
    void Resume() override {}
    int GetState() override { return 0; }
    void SetCursorScale(double) override {}
    void SetCursorPosition(const grabkit::Point*) override {}
    void Stop() override { calls.push_back("stop"); }
    void Close() override { calls.push_back("close"); }
    void SetBitCount(uint16_t bits) override { calls.push_back("bits " + std::to_string(bits)); }
    void SetRGB565(bool) override {}

    std::vector<std::string>& calls;
    int (*callback)(IMAGE_BLOCK*, void*, uint32_t) = nullptr;
    void* userData = nullptr;
};

// The constant differs from the one buttonClock() returns, so a frame's time stamp tells which of
// the two sources was asked.
struct Stamps : EDSTimestampProvider {
    uint32_t getTimestamp() override { return 777; }
};

uint32_t buttonClock() { return 555; }

struct Seen {
    std::vector<CaptureFrameInfo> frames;
};

// The frame description is copied, but its pixel pointer still refers to the test's own buffer,
// which therefore has to outlive the collected frames.
int collect(const CaptureFrameInfo* frame, void* context)
{
    static_cast<Seen*>(context)->frames.push_back(*frame);
    return 0;
}

// The steps build on each other: the same engine is set up, switched through its modes, fed before
// it has a callback, then started and fed again. The call list is cleared in between so that each
// comparison covers one step.
TEST(GrabKitEngineTest, SetupModesAndFrames)
{
    std::vector<std::string> calls;
    auto fake = std::make_unique<RecordingGrabKit>(calls);
    RecordingGrabKit* grab = fake.get();
    GrabKitEngine engine(std::move(fake), &buttonClock);

    engine.setup(2, true);
    // The whole list is compared, so a missing, extra or reordered call fails too. The rotation
    // recorded is 0 although setup() was told that the screen is rotated.
    EXPECT_EQ(calls, (std::vector<std::string>{"rotation 0", "rop 00CC0020", "rectdist 10000", "screen 2", "cursor 1",
                                               "fps 30", "bits 4"}));
    calls.clear();
    for (int mode : {1, 2, 3, 4})
        engine.setMode(mode);
    // Four modes leave only two entries, so two of them do not change the raster operation.
    EXPECT_EQ(calls, (std::vector<std::string>{"rop 00CC0020", "rop 40CC0020"}));

    // Before a callback is set the engine's frames go nowhere.
    grabkit::CFrameBufferBase::IMAGE_BLOCK block;
    std::vector<uint8_t> pixels(16 * 8 * 4, 1);
    block.pBits = pixels.data();
    block.frameWidth = 16;
    block.frameHeight = 8;
    block.blockIndex = 1;
    block.blockCount = 1;
    // The static entry gets the wrapper through its user argument and answers 0 even though there
    // is nobody to pass the frame to.
    EXPECT_EQ(GrabKitEngine::onFrame(&block, &engine, 0), 0);

    Seen seen;
    calls.clear();
    engine.setCallback(&collect, &seen, 16, 8);
    engine.start();
    // Starting first stops and closes the older engine, even on the first start, and then opens it
    // with the size given to setCallback.
    EXPECT_EQ(calls, (std::vector<std::string>{"stop", "close", "open 16x8", "start"}));
    ASSERT_EQ(grab->userData, &engine);
    block.blockIndex = 1;
    block.blockCount = 2; // not the series' last block
    // Block 1 of 2 is swallowed and block 2 of 2 becomes a frame. With the later bottom-up block,
    // three calls therefore yield two frames.
    grab->callback(&block, grab->userData, 0);
    block.blockIndex = 2;
    grab->callback(&block, grab->userData, 0);
    Stamps stamps;
    // The provider is set between two frames on a running engine and is used from the next frame
    // on; the first frame keeps the clock's 555.
    engine.setTimestampProvider(&stamps);
    block.bottomUp = 1;
    grab->callback(&block, grab->userData, 0);
    ASSERT_EQ(seen.frames.size(), 2u);
    EXPECT_EQ(seen.frames[0].timestamp, 555u) << "the Button clock without a provider";
    EXPECT_EQ(seen.frames[1].timestamp, 777u);
    // The size covers the whole picture at four bytes a pixel, 16 x 8 x 4 = 512, although the
    // frame was announced by the last block of a series.
    EXPECT_EQ(seen.frames[0].byteSize, 16u * 8u * 4u);
    EXPECT_EQ(seen.frames[0].bottomUp, 0);
    EXPECT_EQ(seen.frames[1].bottomUp, 1);

    int w = 0, h = 0, bits = 0;
    engine.getWindowSize(w, h);
    engine.getBitsPerPixel(bits);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_EQ(bits, 32);
}

} // namespace
