// The video and audio output elements against a scripted data-plane peer on loopback (port 0):
// key gate, key-frame gate, acknowledgement matching with its log limit, enable toggles,
// reconnection after a drop, and audio media messages with the mute switch.
#include "DataPlanePeer.h"
#include "LogCapture.h"

#include "upserver/pipeline/UPAudioGrabberData.h"
#include "upserver/pipeline/UPAudioOutputElement.h"
#include "upserver/pipeline/UPElementMessage.h"
#include "upserver/pipeline/UPScreenGrabberData.h"
#include "upserver/pipeline/UPTCPAudioCommunication.h"
#include "upserver/pipeline/UPTCPVideoCommunication.h"
#include "upserver/pipeline/UPVideoOutputElement.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

using namespace unifiedprotocoldataplane;
using namespace pipelinetest;

namespace {

// Upstream of the output element: counts the restart requests that reach it.
class Upstream : public UPElement {
public:
    Upstream() : UPElement(QStringLiteral("upstream")) {}
    bool mpProcessMessage(UPElementMessage* m) override
    {
        if (m->type == UPElementMessage::RestartEncoder)
            ++restarts;
        return true;
    }
    std::atomic<int> restarts{0};
};

// An encoded frame item whose pool reference the test holds.
struct Frame {
    Frame(uint32_t number, bool key, int size = 300) : data(new UPScreenGrabberData(int32_t(number), nullptr))
    {
        data->mpRef(QString());
        data->frameNumber = number;
        data->keyFrame = key;
        data->header = UPScreenGrabberData::Header{1, uint16_t(key ? 1 : 3), 640, 368, 1000 + number, number};
        data->encodedSize = data->payloadSize = size;
        for (int i = 0; i < size; ++i)
            data->payload[i] = uint8_t(number + i);
    }
    ~Frame() { data->mpUnRef(QString()); }
    uint32_t refs() const { return data->referenceCount(); }
    UPScreenGrabberData* data;
};

class VideoOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LogCapture::instance().clear();
        client = std::make_unique<LoopbackConnectionClient>(peer.port());
        element = std::make_unique<UPVideoOutputElement>(client.get(), QStringLiteral("127.0.0.1"),
                                                         QStringLiteral("session/1/1/video"));
    }
    void TearDown() override
    {
        element.reset();
        client.reset();
    }
    void enable()
    {
        upstream.setNext(element.get());
        element->setPrevious(&upstream);
        upstream.mpSetEnabled(true);
        element->mpSetEnabled(true);
    }
    void connect()
    {
        enable();
        element->mpSetKeys(QString::fromStdString(peer.encryptionKey), QString::fromStdString(peer.authenticationKey));
        ASSERT_TRUE(waitUntil([&] { return peer.connected == 1 && element->communication()->isConnected(); }));
    }
    void push(Frame& f) { element->mpPushData(f.data); }
    UPTCPVideoCommunication* comm() { return element->communication(); }

    DataPlanePeer peer;
    std::unique_ptr<LoopbackConnectionClient> client;
    Upstream upstream;
    std::unique_ptr<UPVideoOutputElement> element;
};

} // namespace

TEST_F(VideoOutputTest, KeysOpenTheConnectionOnceAndTheFirstFrameSentIsAKeyFrame)
{
    enable();
    Frame early(1, true);
    push(early); // not connected: dropped, nothing kept
    EXPECT_EQ(early.refs(), 1u);
    EXPECT_EQ(LogCapture::instance().count("Ignoring frame because connection is not yet set up."), 1);

    element->mpSetKeys(QString(), QString::fromStdString(peer.authenticationKey));
    spin(200);
    EXPECT_EQ(client->attempts(), 0u); // never without both keys
    EXPECT_FALSE(element->keysSet());

    element->mpSetKeys(QString::fromStdString(peer.encryptionKey), QString::fromStdString(peer.authenticationKey));
    element->mpSetKeys(QStringLiteral("b3RoZXI="), QStringLiteral("b3RoZXI=")); // ignored: the first pair stays
    ASSERT_TRUE(waitUntil([&] { return peer.connected == 1 && comm()->isConnected(); }));
    EXPECT_TRUE(waitUntil([&] { return upstream.restarts.load() == 1; }));
    spin(100);
    ASSERT_EQ(client->attempts(), 1u);
    EXPECT_EQ(client->requests[0].first, QStringLiteral("session/1/1/video"));
    EXPECT_EQ(client->requests[0].second, QStringLiteral("127.0.0.1:6545"));
    EXPECT_EQ(peer.descriptors, std::vector<QString>{QStringLiteral("session/1/1/video")});

    Frame p1(1, false), k2(2, true), p3(3, false), notEncoded(4, false, 0), k5(5, true);
    notEncoded.data->header.frameType = 3; // stale header of an earlier use
    push(p1);
    push(k2);
    push(p3);
    push(notEncoded);
    push(k5);
    ASSERT_TRUE(waitUntil([&] { return peer.frames.size() == 3; }));
    spin(50);
    ASSERT_EQ(peer.frames.size(), 3u);
    EXPECT_EQ(peer.frames[0].header.value2, 2u);
    EXPECT_EQ(peer.frames[1].header.value2, 3u);
    EXPECT_EQ(peer.frames[2].header.value2, 5u);
    const FrameHeader& h = peer.frames[0].header;
    EXPECT_EQ(h.word1, 1);
    EXPECT_EQ(h.word2, 1);
    EXPECT_EQ(h.word3, 640);
    EXPECT_EQ(h.word4, 368);
    EXPECT_EQ(h.value1, 1002u);
    EXPECT_EQ(h.dataLength, 300u);
    EXPECT_EQ(peer.frames[0].data, std::vector<uint8_t>(k2.data->payload, k2.data->payload + 300));
    EXPECT_EQ(p1.refs(), 1u);
    EXPECT_EQ(notEncoded.refs(), 1u);
    EXPECT_EQ(k2.refs(), 2u); // waiting for its acknowledgement
    EXPECT_EQ(comm()->outstandingCount(), 3);
    EXPECT_GE(k2.data->sendDuration, 0);
}

TEST_F(VideoOutputTest, AcknowledgementsRemoveFramesInOrderWithBoundedWarnings)
{
    connect();
    Frame f5(5, true), f6(6, false), f7(7, false);
    push(f5);
    push(f6);
    push(f7);
    ASSERT_TRUE(waitUntil([&] { return comm()->outstandingCount() == 3; }));
    peer.ack(7);
    ASSERT_TRUE(waitUntil([&] { return comm()->outstandingCount() == 0; }));
    const auto already = LogCapture::instance().matching("[UPTCPVideoCommunication::videoAckEvent] We got already an ACK nr");
    ASSERT_EQ(already.size(), 2u);
    EXPECT_NE(already[0].second.find("ACK nr 7 while oldest item in header queue is still nr 5"), std::string::npos);
    EXPECT_NE(already[1].second.find("ACK nr 7 while oldest item in header queue is still nr 6"), std::string::npos);
    EXPECT_EQ(already[0].first, lol::Warning);
    EXPECT_TRUE(f5.refs() == 1u && f6.refs() == 1u && f7.refs() == 1u);

    push(f5);
    push(f6);
    ASSERT_TRUE(waitUntil([&] { return comm()->outstandingCount() == 2; }));
    peer.ack(4);
    ASSERT_TRUE(waitUntil([&] { return comm()->outstandingCount() == 1; }));
    const auto still = LogCapture::instance().matching("We still got an ACK nr 4 while oldest item in header queue is already nr 5");
    ASSERT_EQ(still.size(), 1u);
    EXPECT_EQ(still[0].first, lol::Debug);
    EXPECT_EQ(f5.refs(), 1u);
    EXPECT_EQ(f6.refs(), 2u);

    // An enable toggle drops what is outstanding and resets the warning count.
    element->mpSetEnabled(false);
    element->mpSetEnabled(true);
    EXPECT_EQ(comm()->outstandingCount(), 0);
    EXPECT_EQ(f6.refs(), 1u);

    for (uint32_t i = 0; i < 21; ++i)
        peer.ack(100 + i);
    const std::string stray = "Received ack but there are no outstanding frames.";
    ASSERT_TRUE(waitUntil([&] { return LogCapture::instance().count(stray) == 20; }));
    spin(300);
    Frame probe(30, false);
    push(probe);
    ASSERT_TRUE(waitUntil([&] { return comm()->outstandingCount() == 1; }));
    peer.ack(30);
    ASSERT_TRUE(waitUntil([&] { return comm()->outstandingCount() == 0; }));
    EXPECT_EQ(LogCapture::instance().count(stray), 20);
}

TEST_F(VideoOutputTest, ReconnectsASecondAfterADropAndWaitsForAKeyFrame)
{
    connect();
    Frame k1(1, true), p2(2, false), k3(3, true);
    push(k1);
    ASSERT_TRUE(waitUntil([&] { return peer.frames.size() == 1; }));
    QElapsedTimer sinceDrop;
    sinceDrop.start();
    peer.drop();
    ASSERT_TRUE(waitUntil([&] { return !comm()->isConnected(); }));
    EXPECT_EQ(comm()->outstandingCount(), 0);
    EXPECT_EQ(k1.refs(), 1u);
    ASSERT_TRUE(waitUntil([&] { return peer.connected == 2 && comm()->isConnected(); }, 8000));
    EXPECT_GE(sinceDrop.elapsed(), 950);
    EXPECT_EQ(client->attempts(), 2u);
    EXPECT_TRUE(waitUntil([&] { return upstream.restarts.load() == 2; }));

    push(p2);
    push(k3);
    ASSERT_TRUE(waitUntil([&] { return peer.frames.size() == 2; }));
    EXPECT_EQ(peer.frames[1].header.value2, 3u);
    EXPECT_EQ(peer.frames[1].connection, 2);
}

TEST(AudioOutputTest, SendsMediaMessagesUnlessMuted)
{
    DataPlanePeer peer;
    LoopbackConnectionClient client(peer.port());
    UPAudioOutputElement element(&client, QStringLiteral("127.0.0.1"), QStringLiteral("session/1/1/audio"));
    element.mpSetEnabled(true);
    element.mpSetKeys(QString::fromStdString(peer.encryptionKey), QString::fromStdString(peer.authenticationKey));
    ASSERT_TRUE(waitUntil([&] { return peer.connected == 1 && element.communication()->isConnected(); }));

    std::vector<uint8_t> samples(480, 0x21);
    auto makeItem = [&](uint64_t stamp) {
        auto* item = new UPAudioGrabberData(nullptr);
        item->mpRef(QString());
        item->payload = samples.data();
        item->payloadSize = int(samples.size());
        item->audioHeader.timestamp = stamp;
        item->audioHeader.sampleRate = 48000;
        item->audioHeader.channelCount = 2;
        item->audioHeader.bitsPerSample = 16;
        item->audioHeader.lastByte = 9;
        return item;
    };
    UPAudioGrabberData* muted = makeItem(1);
    UPAudioGrabberData* sent = makeItem(2);
    element.setMuted(true);
    element.mpPushData(muted);
    element.setMuted(false);
    element.mpPushData(sent);
    ASSERT_TRUE(waitUntil([&] { return peer.media.size() == 1; }));
    spin(50);
    ASSERT_EQ(peer.media.size(), 1u);
    const MediaHeader& h = peer.media[0].first;
    EXPECT_EQ(h.value64, 2u);
    EXPECT_EQ(h.value2, 48000u);
    EXPECT_EQ(h.bytes[0], 2);
    EXPECT_EQ(h.bytes[1], 16);
    EXPECT_EQ(h.bytes[3], 9);
    EXPECT_EQ(peer.media[0].second, samples);
    EXPECT_TRUE(waitUntil([&] { return sent->referenceCount() == 1u; }));
    muted->mpUnRef(QString());
    sent->mpUnRef(QString());
}
