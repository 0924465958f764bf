// The screen chain end to end: a pattern source in place of the desktop grab, then the real
// thread-change, scaling (8 rows of padding), H.264 encoding and video output elements, to the
// scripted data-plane peer. The pool of 10 is the acknowledgement window, and what arrives decodes.
#include "DataPlanePeer.h"

#include "upserver/pipeline/UPCapturingElementBase.h"
#include "upserver/pipeline/UPH264EncodingElement.h"
#include "upserver/pipeline/UPPipeline.h"
#include "upserver/pipeline/UPScalingElement.h"
#include "upserver/pipeline/UPScreenGrabberData.h"
#include "upserver/pipeline/UPScreenGrabberEndElement.h"
#include "upserver/pipeline/UPTCPVideoCommunication.h"
#include "upserver/pipeline/UPThreadChangeElement.h"
#include "upserver/pipeline/UPVideoOutputElement.h"

#include "codecs/X264Library.h"
#include "eds/EDSScreenGrabberImage.h"

#include "testsupport/Process.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace pipelinetest;

namespace {

constexpr int W = 320, H = 232, PAD = 8;

// Fills each item with a pattern that moves with the frame number, synchronously.
class PatternSource : public UPCapturingElementBase {
public:
    void mpPushData(EDSScreenGrabberDataBase* item) override
    {
        auto* d = dynamic_cast<UPScreenGrabberData*>(item);
        if (d && d->image() && d->image()->mpSetProperties(W, H, QImage::Format_RGB32)) {
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    uint8_t* p = d->image()->scanLine(y) + 4 * x;
                    p[0] = uint8_t(x + 3 * d->frameNumber);
                    p[1] = uint8_t(y * 2);
                    p[2] = uint8_t((x ^ y) + d->frameNumber);
                    p[3] = 0;
                }
            d->timestamp = d->frameNumber * 735;
        }
        UPElement::mpPushData(item);
    }
};

class ChainGrabber : public UPPipeline {
public:
    explicit ChainGrabber(EDSConnectionClient* client) : UPPipeline(nullptr)
    {
        setTcpStreamingParameters(QStringLiteral("127.0.0.1"), client);
        setDescriptor(QStringLiteral("chain/1/1/video"));
    }
    ~ChainGrabber() override { stop(); }

    // One tick of the owner: an item when one is free, else the frame is skipped.
    void tick()
    {
        auto* item = dynamic_cast<UPScreenGrabberData*>(getData());
        if (!item) {
            ++skipped;
            return;
        }
        if (!item->image()) {
            item->setImage(new EDSScreenGrabberImage(item->type()));
            item->setTargetImage(new EDSScreenGrabberImage(item->type() + 100));
        }
        item->targetWidth = W;
        item->targetHeight = H + PAD;
        item->paddingHeight = PAD;
        item->bitrate = 2000;
        item->frameNumber = ++frameNumber;
        element(QStringLiteral("UPCapturingElement"))->mpPushData(item);
    }

    UPVideoOutputElement* output = nullptr;
    uint32_t frameNumber = 0;
    int skipped = 0;

protected:
    EDSScreenGrabberDataBase* createData(EDSTimestampProvider* clock) override
    {
        return new UPScreenGrabberData(pool().size() + 1, clock);
    }
    void createElements() override
    {
        output = new UPVideoOutputElement(connectionClient(), host(), descriptor());
        UPElement* chain[] = {new PatternSource, new UPThreadChangeElement, new UPScalingElement,
                              new UPH264EncodingElement, output, new UPScreenGrabberEndElement};
        for (size_t i = 0; i + 1 < std::size(chain); ++i)
            linkElements(chain[i], chain[i + 1]);
        for (UPElement* e : chain)
            addElement(e);
    }
    void destroyElements() override
    {
        removeAllElements();
        releasePool();
    }
};

} // namespace

TEST(ElementChainTest, PoolIsTheAckWindowAndTheStreamDecodes)
{
    if (!X264Library::load("libx264.so.164") || testsupport::findProgram("ffprobe").empty())
        GTEST_SKIP() << "libx264.so.164 or ffprobe is missing";
    DataPlanePeer peer;
    LoopbackConnectionClient client(peer.port());
    ChainGrabber grabber(&client);
    grabber.start();
    grabber.resume();
    grabber.output->mpSetKeys(QString::fromStdString(peer.encryptionKey),
                              QString::fromStdString(peer.authenticationKey));
    ASSERT_TRUE(waitUntil([&] { return peer.connected == 1 && grabber.output->communication()->isConnected(); }));

    // Acknowledgements withheld: exactly ten frames go out, the owner skips the rest.
    for (int i = 0; i < 25; ++i) {
        grabber.tick();
        spin(15);
    }
    ASSERT_TRUE(waitUntil([&] { return peer.frames.size() == 10; }));
    spin(200);
    EXPECT_EQ(peer.frames.size(), 10u);
    EXPECT_GT(grabber.skipped, 0);
    EXPECT_EQ(peer.frames[0].header.word2, 1); // the first frame is a key frame

    // One acknowledgement frees one item: the next tick sends again.
    peer.ack(peer.frames[0].header.value2);
    ASSERT_TRUE(waitUntil([&] {
        grabber.tick();
        return peer.frames.size() == 11;
    }));

    // Acknowledging as frames arrive keeps the stream flowing.
    size_t acked = 1;
    ASSERT_TRUE(waitUntil(
        [&] {
            while (acked < peer.frames.size())
                peer.ack(peer.frames[acked++].header.value2);
            grabber.tick();
            return peer.frames.size() >= 40;
        },
        15000));
    grabber.stop();

    testsupport::TempDir dir;
    {
        std::ofstream out(dir.file("out.h264"), std::ios::binary);
        for (const auto& f : peer.frames)
            out.write(reinterpret_cast<const char*>(f.data.data()), std::streamsize(f.data.size()));
    }
    const auto probe = testsupport::runProcess(
        "ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                    "stream=width,height,nb_read_frames", "-of", "csv=p=0", dir.file("out.h264")});
    ASSERT_EQ(probe.exitCode, 0) << probe.error;
    EXPECT_EQ(probe.output, "320,240," + std::to_string(peer.frames.size()) + "\n");
    const auto decode = testsupport::runProcess("ffmpeg", {"-v", "error", "-i", dir.file("out.h264"), "-f", "null", "-"});
    EXPECT_EQ(decode.exitCode, 0);
    EXPECT_EQ(decode.error, "");
}
