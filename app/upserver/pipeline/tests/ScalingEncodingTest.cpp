// Scaling (padding, bilinear downscale against a reference) and the H.264 encoding element (size
// rule, bitrate, restarts with the real encoder; refinement with a scripted encoder).
#include "LogCapture.h"

#include "upserver/pipeline/UPElementMessage.h"
#include "upserver/pipeline/UPFrameBudget.h"
#include "upserver/pipeline/UPH264EncodingElement.h"
#include "upserver/pipeline/UPScalingElement.h"
#include "upserver/pipeline/UPScreenGrabberData.h"

#include "codecs/H264VideoEncoderLogger.h"
#include "codecs/VideoEncoder.h"
#include "codecs/X264Library.h"
#include "eds/EDSScreenGrabberImage.h"

#include "testsupport/Pictures.h"
#include "testsupport/Process.h"
#include "testsupport/TempDir.h"

#include <pixels/ColorConvert.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <memory>
#include <thread>
#include <vector>

namespace {

// A screen item with its two pictures; the test holds the pool's reference.
struct Item {
    explicit Item(int width, int height, int number = 1) : data(new UPScreenGrabberData(number, nullptr))
    {
        data->mpRef(QString());
        auto* picture = new EDSScreenGrabberImage(number);
        picture->mpSetProperties(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint8_t* p = picture->scanLine(y) + 4 * x;
                p[0] = uint8_t(x * 255 / std::max(1, width - 1));
                p[1] = uint8_t(y * 255 / std::max(1, height - 1));
                p[2] = uint8_t((x + y) & 0xff);
                p[3] = 0xff;
            }
        data->setImage(picture);
        data->setTargetImage(new EDSScreenGrabberImage(number + 1000));
    }
    ~Item() { data->mpUnRef(QString()); }
    UPScreenGrabberData* data;
};

// Reference bilinear sample with centre alignment and replicated borders.
double bilinear(const EDSScreenGrabberImage& src, double sx, double sy, int c)
{
    auto clampi = [](int v, int hi) { return std::min(std::max(v, 0), hi); };
    sx = std::min(std::max(sx, 0.0), double(src.width() - 1));
    sy = std::min(std::max(sy, 0.0), double(src.height() - 1));
    const int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
    const int x1 = clampi(x0 + 1, src.width() - 1), y1 = clampi(y0 + 1, src.height() - 1);
    const double fx = sx - x0, fy = sy - y0;
    auto at = [&](int x, int y) { return double(src.scanLine(y)[4 * x + c]); };
    return (1 - fy) * ((1 - fx) * at(x0, y0) + fx * at(x1, y0)) + fy * ((1 - fx) * at(x0, y1) + fx * at(x1, y1));
}

class ScriptedEncoder : public VideoEncoder {
public:
    explicit ScriptedEncoder(std::deque<int>* sizes) : sizes(sizes) {}
    ~ScriptedEncoder() override { delete logger; }
    void open(int, int) override {}
    bool encode(const uint8_t*, uint8_t* output, int capacity, int* length, int, int, int* kind) override
    {
        ++encodes;
        const int n = sizes->empty() ? 100 : sizes->front();
        if (!sizes->empty())
            sizes->pop_front();
        if (n > capacity)
            return true; // dropped
        std::fill(output, output + std::min(n, 16), uint8_t(0xab));
        *length = n;
        *kind = 3;
        return true;
    }
    void close() override {}
    void reset() override { ++resets; }
    void setForceIntra(bool) override {}
    void setLogger(H264VideoEncoderLogger* l) override { logger = l; }
    void setStatisticsEnabled(bool) override {}
    void setOpenClEnabled(bool) override {}
    void setBitrate(int kbps) override { bitrates.push_back(kbps); }

    std::deque<int>* sizes;
    H264VideoEncoderLogger* logger = nullptr;
    int encodes = 0;
    int resets = 0;
    std::vector<int> bitrates;
};

// Upstream of the encoder: hands out free items with a "GrabFreeData" reference.
class FreeSource : public UPElement {
public:
    FreeSource() : UPElement(QStringLiteral("source")) {}
    EDSScreenGrabberDataBase* mpGetFreeData() override
    {
        if (free.empty())
            return nullptr;
        UPScreenGrabberData* item = free.front();
        free.pop_front();
        item->mpRef(kFreeDataOwner);
        return item;
    }
    std::deque<UPScreenGrabberData*> free;
};

class Sink : public UPElement {
public:
    Sink() : UPElement(QStringLiteral("sink")) {}
    void mpProcessData(EDSScreenGrabberDataBase* item) override
    {
        auto* d = dynamic_cast<UPScreenGrabberData*>(item);
        pushed.push_back(d);
        sizes.push_back(d->encodedSize);
        keys.push_back(d->keyFrame);
        types.push_back(d->header.frameType);
    }
    std::vector<UPScreenGrabberData*> pushed;
    std::vector<int> sizes;
    std::vector<bool> keys;
    std::vector<int> types;
};

bool haveX264()
{
    return X264Library::load("libx264.so.164") != nullptr;
}

} // namespace

TEST(UPScalingElementTest, PaddingAndScalingCases)
{
    UPScalingElement scaling;
    scaling.mpSetEnabled(true);

    { // content size, no padding: untouched
        Item item(1280, 720);
        item.data->targetWidth = 1280;
        item.data->targetHeight = 720;
        EDSScreenGrabberImage* before = item.data->image();
        scaling.mpPushData(item.data);
        EXPECT_EQ(item.data->image(), before);
        EXPECT_EQ(item.data->image()->width(), 1280);
    }
    { // 1366x768 into 1376x768: copied with 10 black columns at the right
        Item item(1366, 768);
        item.data->targetWidth = 1376;
        item.data->targetHeight = 768;
        item.data->paddingWidth = 10;
        EDSScreenGrabberImage* original = item.data->image();
        scaling.mpPushData(item.data);
        const EDSScreenGrabberImage* out = item.data->image();
        ASSERT_NE(out, original);
        ASSERT_EQ(out->size(), QSize(1376, 768));
        bool same = true, black = true;
        for (int y = 0; y < 768; ++y) {
            same = same && std::equal(out->scanLine(y), out->scanLine(y) + 1366 * 4, original->scanLine(y));
            black = black && std::all_of(out->scanLine(y) + 1366 * 4, out->scanLine(y) + 1376 * 4,
                                         [](uint8_t b) { return b == 0; });
        }
        EXPECT_TRUE(same);
        EXPECT_TRUE(black);
    }
    { // 1920x1080 into 1280x720: bilinear over the whole target
        Item item(1920, 1080);
        item.data->targetWidth = 1280;
        item.data->targetHeight = 720;
        const EDSScreenGrabberImage* src = item.data->image();
        scaling.mpPushData(item.data);
        const EDSScreenGrabberImage* out = item.data->image();
        ASSERT_EQ(out->size(), QSize(1280, 720));
        int worst = 0;
        for (int y = 0; y < 720; y += 7)
            for (int x = 0; x < 1280; x += 5)
                for (int c = 0; c < 3; ++c) {
                    const double ref = bilinear(*src, (x + 0.5) * 1.5 - 0.5, (y + 0.5) * 1.5 - 0.5, c);
                    worst = std::max(worst, int(std::lround(std::abs(ref - out->scanLine(y)[4 * x + c]))));
                }
        EXPECT_LE(worst, 1);
    }
    { // scaled with padding: 2560x1440 into 1920x1088 with 8 black rows
        Item item(2560, 1440);
        item.data->targetWidth = 1920;
        item.data->targetHeight = 1088;
        item.data->paddingHeight = 8;
        scaling.mpPushData(item.data);
        const EDSScreenGrabberImage* out = item.data->image();
        ASSERT_EQ(out->size(), QSize(1920, 1088));
        EXPECT_NE(out->scanLine(1079)[4 * 1900], 0);
        EXPECT_TRUE(std::all_of(out->scanLine(1080), out->scanLine(1080) + 1920 * 4 * 8,
                                [](uint8_t b) { return b == 0; }));
    }
    { // no target picture or undetermined size: nothing happens
        Item item(640, 480);
        item.data->targetWidth = -1;
        EDSScreenGrabberImage* before = item.data->image();
        scaling.mpPushData(item.data);
        EXPECT_EQ(item.data->image(), before);
    }
}

TEST(UPH264EncodingElementTest, RealEncoderKeyFramesHeaderAndSizeRule)
{
    if (!haveX264())
        GTEST_SKIP() << "libx264.so.164 is not installed";
    LogCapture::instance().clear();
    UPH264EncodingElement encoder;
    Sink sink;
    sink.mpSetEnabled(true);
    encoder.setNext(&sink);
    sink.setPrevious(&encoder);
    encoder.mpSetEnabled(true);

    Item a(320, 240, 1), b(320, 240, 2);
    a.data->bitrate = 6000;
    b.data->bitrate = 6000;
    a.data->timestamp = 1234;
    a.data->frameNumber = 41;
    b.data->frameNumber = 42;
    encoder.mpPushData(a.data);
    encoder.mpPushData(b.data);
    ASSERT_EQ(sink.pushed.size(), 2u);
    EXPECT_TRUE(sink.keys[0]);
    EXPECT_EQ(sink.types[0], 1);
    EXPECT_GT(sink.sizes[0], 0);
    EXPECT_FALSE(sink.keys[1]);
    const UPScreenGrabberData::Header& h = a.data->header;
    EXPECT_EQ(h.version, 1);
    EXPECT_EQ(h.width, 320);
    EXPECT_EQ(h.height, 240);
    EXPECT_EQ(h.timestamp, 1234u);
    EXPECT_EQ(h.frameNumber, 41u);
    EXPECT_EQ(a.data->payloadSize, a.data->encodedSize);
    EXPECT_EQ(std::vector<uint8_t>(a.data->payload, a.data->payload + 4), (std::vector<uint8_t>{0, 0, 0, 1}));

    // A restart request from the output element makes the next frame a key frame again.
    UPElementMessage restart;
    sink.mpForwardMessage(&restart);
    encoder.mpPushData(b.data);
    EXPECT_TRUE(sink.keys.back());
    // So does an enable change.
    encoder.mpSetEnabled(false);
    encoder.mpSetEnabled(true);
    encoder.mpPushData(a.data);
    EXPECT_TRUE(sink.keys.back());

    // 1366 wide: warned, not encoded, the old header is not kept.
    Item odd(1366, 768, 3);
    odd.data->bitrate = 6000;
    odd.data->header.frameType = 3;
    odd.data->encodedSize = odd.data->payloadSize = 5000;
    encoder.mpPushData(odd.data);
    EXPECT_EQ(LogCapture::instance().count(
                  "Width not a multiple of 16 or height not a multiple of 2. Width: 1366, height: 768."),
              1);
    EXPECT_EQ(odd.data->encodedSize, 0);
    EXPECT_EQ(odd.data->payloadSize, 0);
    EXPECT_EQ(odd.data->header.frameType, 0);
    EXPECT_FALSE(odd.data->keyFrame);
}

TEST(UPH264EncodingElementTest, BitrateFollowsItemsOnce)
{
    LogCapture::instance().clear();
    std::deque<int> sizes;
    auto owned = std::make_unique<ScriptedEncoder>(&sizes);
    ScriptedEncoder* enc = owned.get();
    UPH264EncodingElement encoder(std::move(owned));
    encoder.mpSetEnabled(true);
    EXPECT_EQ(enc->bitrates, std::vector<int>{6000});
    Item item(64, 32);
    item.data->bitrate = 4000;
    for (int i = 0; i < 3; ++i)
        encoder.mpPushData(item.data);
    EXPECT_EQ(enc->bitrates, (std::vector<int>{6000, 4000}));
    EXPECT_EQ(LogCapture::instance().count("[UPH264EncodingElement::mpProcessData] Setting bitrate to 4000"), 1);
    EXPECT_EQ(enc->resets, 1); // the enable
}

TEST(UPH264EncodingElementTest, RefinementRunsUntilSmallOrCredited)
{
    struct Case {
        const char* name;
        std::deque<int> sizes;
        int creditsBefore;
        size_t expectedPushes;
        int creditsAfter;
    };
    const Case cases[] = {
        {"refines until under 200", {40000, 20000, 150}, 0, 3, 0},
        {"credits 3: none", {40000}, 3, 1, 2},
        {"credit 1 consumed then refines", {40000, 100}, 1, 2, 0},
        {"10000 bytes does not start", {10000}, 0, 1, 0},
    };
    for (const Case& c : cases) {
        std::deque<int> sizes = c.sizes;
        UPH264EncodingElement encoder(std::make_unique<ScriptedEncoder>(&sizes));
        encoder.setFrameRateControlEnabled(true);
        FreeSource source;
        Sink sink;
        source.setNext(&encoder);
        encoder.setPrevious(&source);
        encoder.setNext(&sink);
        sink.setPrevious(&encoder);
        source.mpSetEnabled(true);
        sink.mpSetEnabled(true);
        encoder.mpSetEnabled(true);
        std::vector<std::unique_ptr<Item>> spare;
        for (int i = 0; i < 4; ++i) {
            spare.push_back(std::make_unique<Item>(64, 32, 10 + i));
            source.free.push_back(spare.back()->data);
        }
        for (int i = 0; i < c.creditsBefore; ++i) {
            UPElementMessage credit;
            credit.direction = UPElementMessage::TowardsSink;
            credit.type = UPElementMessage::FrameCredit;
            encoder.mpSendMessage(&credit);
        }
        Item first(64, 32, 1);
        EDSScreenGrabberImage* picture = first.data->image();
        encoder.mpPushData(first.data);
        EXPECT_EQ(sink.pushed.size(), c.expectedPushes) << c.name;
        EXPECT_EQ(encoder.credits(), c.creditsAfter) << c.name;
        if (c.expectedPushes > 1) { // the same picture travels on in the free item
            EXPECT_EQ(sink.pushed.back()->image(), picture) << c.name;
        }
        for (auto& s : spare)
            EXPECT_EQ(s->data->referenceCount(), 1u) << c.name;
    }
}

TEST(UPH264EncodingElementTest, ACreditEndsTheRefinementWait)
{
    std::deque<int> sizes{40000, 40000, 40000};
    UPH264EncodingElement encoder(std::make_unique<ScriptedEncoder>(&sizes));
    encoder.setFrameRateControlEnabled(true);
    encoder.setFramesPerSecond(1); // a 1000 ms interval
    FreeSource source;
    encoder.setPrevious(&source);
    source.setNext(&encoder);
    source.mpSetEnabled(true);
    encoder.mpSetEnabled(true);
    Item spare(64, 32, 5);
    source.free.push_back(spare.data);
    Item first(64, 32, 1);
    std::thread creditor([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        UPElementMessage credit;
        credit.direction = UPElementMessage::TowardsSink;
        credit.type = UPElementMessage::FrameCredit;
        encoder.mpSendMessage(&credit);
    });
    const auto t0 = std::chrono::steady_clock::now();
    encoder.mpPushData(first.data);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    creditor.join();
    EXPECT_LT(ms, 900);
    EXPECT_EQ(source.free.size(), 1u); // no free item was taken
    EXPECT_EQ(encoder.credits(), 1);
}

// Frames start one frame interval apart at the least, captured and refined alike; a picture sent
// again as a repeat keeps the refinement state of the one before it, and the refinement query
// answers that state with the number of the last encoded frame.
TEST(UPFrameBudget, PicturesAtTheRateNeverWaitFasterOnesKeepToIt)
{
    using namespace std::chrono;
    using Clock = UPFrameBudget::Clock;
    const Clock::time_point t0{};
    const auto T = milliseconds(33);
    // A source at the frame rate with arrivals jittering by 40 % of the interval: never held back.
    UPFrameBudget atRate;
    atRate.setInterval(T);
    for (int k = 0; k < 100; ++k) {
        const Clock::time_point at = t0 + k * T + (k % 2 ? 13ms : -13ms) + 1s;
        EXPECT_LE(atRate.availableAt(1), at) << "picture " << k;
        atRate.spend(at);
    }
    // A source four times faster: each picture starts when the budget allows; over any stretch the
    // frames stay within the rate plus the budget's capacity.
    UPFrameBudget fast;
    fast.setInterval(T);
    std::vector<Clock::time_point> starts;
    for (int k = 0; k < 200; ++k) {
        const Clock::time_point arrival = t0 + k * (T / 4);
        const Clock::time_point start = std::max(arrival, fast.availableAt(1));
        fast.spend(start);
        starts.push_back(start);
    }
    for (size_t i = 0; i < starts.size(); ++i)
        for (size_t j = i; j < starts.size() && starts[j] - starts[i] < 1s; ++j)
            EXPECT_LE(int(j - i + 1), 1000 / 33 + 1 + UPFrameBudget::kCapacity);
    // A refinement pass waits for the full budget: one interval after a frame at the rate, and the
    // next picture at the rate still finds its credit.
    UPFrameBudget refine;
    refine.setInterval(T);
    refine.spend(t0);
    EXPECT_EQ(refine.availableAt(UPFrameBudget::kCapacity), t0 + T);
    refine.spend(t0 + T);          // the pass
    EXPECT_LE(refine.availableAt(1), t0 + T + 2ms); // a picture right after it goes at once
}

TEST(UPH264EncodingElementTest, PicturesGoAtOnceRefinementKeepsToTheRateRepeatsCarryIt)
{
    std::deque<int> sizes;
    UPH264EncodingElement encoder(std::make_unique<ScriptedEncoder>(&sizes));
    encoder.setFrameRateControlEnabled(true);
    encoder.setFramesPerSecond(50); // 20 ms
    FreeSource source;
    Sink sink;
    source.setNext(&encoder);
    encoder.setPrevious(&source);
    encoder.setNext(&sink);
    sink.setPrevious(&encoder);
    source.mpSetEnabled(true);
    sink.mpSetEnabled(true);
    encoder.mpSetEnabled(true);
    const auto query = [&] {
        UPElementMessage q;
        q.direction = UPElementMessage::TowardsSink;
        q.type = UPElementMessage::RefinementQuery;
        encoder.mpSendMessage(&q);
        EXPECT_TRUE(q.answered);
        return std::make_pair(q.refining, q.lastEncodedFrame);
    };

    struct Step {
        int bytes;
        bool repeat;
        bool refiningAfter;
    };
    const Step steps[] = {
        {40000, false, true},  // a large new picture starts refinement
        {10000, true, true},   // its repeat in the middle range goes on refining
        {150, true, false},    // a small repeat ends it
        {10000, true, false},  // a later repeat in the middle range does not start it again
        {40000, false, true},
        {10000, false, false}, // a new picture in the middle range starts afresh, not refining
    };
    uint32_t number = 0;
    for (const Step& s : steps) {
        sizes.assign({s.bytes});
        Item item(64, 32, int(++number));
        item.data->frameNumber = number;
        item.data->repeatsPicture = s.repeat;
        // A credit as a capturing element sends it: no free-item refinement inside one push.
        UPElementMessage credit;
        credit.direction = UPElementMessage::TowardsSink;
        credit.type = UPElementMessage::FrameCredit;
        encoder.mpSendMessage(&credit);
        encoder.mpSendMessage(&credit);
        encoder.mpPushData(item.data);
        const auto answer = query();
        EXPECT_EQ(answer.first, s.refiningAfter) << "step " << number;
        EXPECT_EQ(answer.second, number) << "step " << number;
    }
    // Pictures from upstream are encoded as they come (the capturing element keeps them to the rate).
    EXPECT_EQ(sink.pushed.size(), std::size(steps));

    // Refinement passes keep the same spacing.
    source.free.clear();
    std::vector<std::unique_ptr<Item>> spare;
    for (int i = 0; i < 4; ++i) {
        spare.push_back(std::make_unique<Item>(64, 32, 100 + i));
        source.free.push_back(spare.back()->data);
    }
    encoder.mpSetEnabled(false); // an enable change clears the credits the steps left
    encoder.mpSetEnabled(true);
    ASSERT_EQ(encoder.credits(), 0);
    sizes.assign({40000, 20000, 20000, 150});
    const size_t before = sink.pushed.size();
    const auto t0 = std::chrono::steady_clock::now();
    Item first(64, 32, 50);
    encoder.mpPushData(first.data);
    EXPECT_EQ(sink.pushed.size() - before, 4u);
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(3 * 19));

    // Out of free items in the middle of a refinement: the answer stays "refining" under the number
    // of the item that came from upstream, so the capturing side sends the picture again (with the
    // free item's number it would wait for a frame it never sent, and the picture stayed coarse).
    Item extra(64, 32, 200);
    extra.data->frameNumber = 77;
    source.free.assign({extra.data});
    sizes.assign({40000, 20000});
    Item upstream(64, 32, 60);
    upstream.data->frameNumber = 60;
    encoder.mpPushData(upstream.data);
    EXPECT_EQ(query(), std::make_pair(true, uint32_t(60)));
}

namespace {

// An item whose picture is the encoder's own (I420 of width x height, padded to multiples of 16, one
// colour), borrowed from a buffer the test holds, as a screen cast's stream hands it.
struct I420Item {
    I420Item(int width, int height, uint32_t rgb, int number = 1)
        : layout(pixels::I420Layout::padded16(width, height)),
          planes(std::make_shared<std::vector<uint8_t>>(layout.bytes)), data(new UPScreenGrabberData(number, nullptr))
    {
        data->mpRef(QString());
        std::vector<uint8_t> bgrx;
        for (int i = 0; i < width * height; ++i)
            bgrx.insert(bgrx.end(), {uint8_t(rgb), uint8_t(rgb >> 8), uint8_t(rgb >> 16), 0});
        pixels::toI420(bgrx.data(), width * 4, width, height, pixels::PixelOrder::Bgrx, planes->data(), layout);
        auto* picture = new EDSScreenGrabberImage(number);
        picture->borrowI420(planes->data(), layout, planes);
        data->setImage(picture);
        data->setTargetImage(new EDSScreenGrabberImage(number + 1000));
        data->targetWidth = layout.paddedWidth;
        data->targetHeight = layout.paddedHeight;
        data->paddingWidth = layout.paddedWidth - width;
        data->paddingHeight = layout.paddedHeight - height;
        data->bitrate = 6000;
    }
    ~I420Item() { data->mpUnRef(QString()); }
    pixels::I420Layout layout;
    std::shared_ptr<std::vector<uint8_t>> planes;
    UPScreenGrabberData* data;
};

class EncodingFile : public UPElement {
public:
    EncodingFile() : UPElement(QStringLiteral("file")) {}
    void mpProcessData(EDSScreenGrabberDataBase* item) override
    {
        auto* d = dynamic_cast<UPScreenGrabberData*>(item);
        bytes.append(reinterpret_cast<const char*>(d->payload), d->encodedSize);
    }
    QByteArray bytes;
};

} // namespace

// The encoder's own picture from a screen cast: in the encoded layout it passes the scaling element
// as it is and is encoded without a conversion (x264 reads its planes), its buffer let go of once
// encoded; of another size, it is scaled plane by plane into that layout. The room decodes its colour.
TEST(UPEncoderPictures, PassScalingAsTheyAreAndAreEncodedWithoutAConversion)
{
    UPScalingElement scaling;
    scaling.setPaddingLeftToEncoder(true);
    scaling.mpSetEnabled(true);
    { // 1920x1080 in 1920x1088: untouched
        I420Item item(1920, 1080, 0x20c040);
        EDSScreenGrabberImage* before = item.data->image();
        scaling.mpPushData(item.data);
        EXPECT_EQ(item.data->image(), before);
        EXPECT_TRUE(before->isBorrowed());
    }
    { // 1920x1080 into 1280x720: scaled into an I420 picture of that layout, the cast's let go of
        I420Item item(1920, 1080, 0x20c040);
        item.data->targetWidth = 1280;
        item.data->targetHeight = 720;
        item.data->paddingWidth = item.data->paddingHeight = 0;
        scaling.mpPushData(item.data);
        const EDSScreenGrabberImage* out = item.data->image();
        ASSERT_TRUE(out->isI420());
        EXPECT_EQ(out->i420(), pixels::I420Layout::of(1280, 720, 1280, 720));
        EXPECT_EQ(out->data()[size_t(360) * 1280 + 640], item.planes->data()[size_t(540) * 1920 + 960]);
        EXPECT_EQ(item.planes.use_count(), 1) << "the cast's picture is still held after it was scaled";
    }

    if (!haveX264() || testsupport::findProgram("ffmpeg").empty())
        GTEST_SKIP() << "libx264.so.164 or ffmpeg is not installed";
    UPH264EncodingElement encoder;
    EncodingFile file;
    file.mpSetEnabled(true);
    encoder.setNext(&file);
    file.setPrevious(&encoder);
    encoder.mpSetEnabled(true);
    I420Item first(320, 240, 0x20c040, 1), second(320, 240, 0x20c040, 2);
    encoder.mpPushData(first.data);
    encoder.mpPushData(second.data);
    EXPECT_GT(first.data->encodedSize, 0);
    EXPECT_EQ(first.data->header.width, 320);
    EXPECT_EQ(first.data->header.height, 240);
    EXPECT_EQ(first.data->stages.converted, first.data->stages.encodeStart) << "the encoder converted it again";
    EXPECT_EQ(first.planes.use_count(), 1) << "the cast's picture is still held after it was encoded";
    testsupport::TempDir dir;
    QFile out(QString::fromStdString(dir.file("out.h264")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file.bytes);
    out.close();
    const std::vector<uint32_t> colours = testsupport::ffmpegCentreColours(dir.file("out.h264"), "h264");
    ASSERT_EQ(colours.size(), 2u);
    for (const uint32_t colour : colours)
        EXPECT_TRUE(testsupport::colourNear(colour, 0x20c040, 8)) << std::hex << colour;

    // An encoder that takes 32-bit pictures gets it back as such.
    std::deque<int> sizes;
    auto owned = std::make_unique<ScriptedEncoder>(&sizes);
    ScriptedEncoder* scripted = owned.get();
    UPH264EncodingElement plain(std::move(owned));
    plain.mpSetEnabled(true);
    I420Item third(64, 32, 0x20c040, 3);
    plain.mpPushData(third.data);
    EXPECT_EQ(scripted->encodes, 1);
    EXPECT_GT(third.data->encodedSize, 0);
}
