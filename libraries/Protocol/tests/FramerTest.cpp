#include "PacketRecorder.h"

#include <unifiedprotocol/DefaultPacketChannel.h>
#include <unifiedprotocol/JsonRpcGenerator.h>
#include <unifiedprotocol/JsonRpcMessage.h>
#include <unifiedprotocol_testsupport/EventLoopPlatform.h>
#include <unifiedprotocol_testsupport/FakePlatform.h>
#include <unifiedprotocol_testsupport/InMemoryChannel.h>
#include <unifiedprotocol_testsupport/LoopbackTcpChannel.h>
#include <unifiedprotocol_testsupport/PythonPeer.h>

#include <json/value.h>

#include <gtest/gtest.h>

#include <memory>

using namespace unifiedprotocol;
using namespace unifiedprotocol_testsupport;

namespace {

std::string header(uint32_t jsonLength, uint32_t binaryLength, uint16_t version = 1, char reserved = 0)
{
    std::string h(16, reserved);
    h[0] = static_cast<char>(version >> 8);
    h[1] = static_cast<char>(version & 0xff);
    for (int i = 0; i < 4; ++i) {
        h[2 + i] = static_cast<char>((jsonLength >> (24 - 8 * i)) & 0xff);
        h[6 + i] = static_cast<char>((binaryLength >> (24 - 8 * i)) & 0xff);
    }
    return h;
}

std::string frame(const std::string& json, const std::string& binary = std::string())
{
    return header(static_cast<uint32_t>(json.size()), static_cast<uint32_t>(binary.size())) + json + binary;
}

// A packet channel over one end of an in-memory pair; bytes are injected into that end directly.
struct Framer {
    FakePlatform platform;
    InMemoryChannelPair pair{&platform};
    std::unique_ptr<InMemoryChannel> other{pair.takeServerEnd()};
    InMemoryChannel* end = pair.takeClientEnd();
    std::unique_ptr<DefaultPacketChannel> channel{new DefaultPacketChannel(&platform, end)};
    PacketRecorder recorder;

    Framer()
    {
        channel->setEventListener(&recorder);
        channel->connect();
        platform.runDue();
    }
};

// Reports more bytes than a single read hands out, like a transport that returns short counts.
class StingyChannel : public Channel {
public:
    std::string data;
    int maxRead = 3;
    bool connect() override { return true; }
    void disconnect() override {}
    bool isConnected() override { return true; }
    int write(const char*, int size) override { return size; }
    int bytesAvailable() override { return static_cast<int>(data.size()); }
    int read(char* out, int size) override
    {
        const int n = std::min({size, maxRead, static_cast<int>(data.size())});
        data.copy(out, static_cast<size_t>(n));
        data.erase(0, static_cast<size_t>(n));
        return n;
    }
    void notify() { _eventListener->dataAvailableEvent(); }
};

} // namespace

TEST(DefaultPacketChannel, EmptyPacketIsTheBareHeader)
{
    Framer f;
    EXPECT_EQ(f.channel->send(Packet()), 16);
    EXPECT_EQ(f.end->written(), std::string("\x00\x01", 2) + std::string(14, '\0'));

    f.end->inject(f.end->written());
    f.platform.runDue();
    ASSERT_EQ(f.recorder.packets.size(), 1u);
    EXPECT_TRUE(f.recorder.packets[0].json.empty());
    EXPECT_TRUE(f.recorder.packets[0].binary.empty());
}

TEST(DefaultPacketChannel, ByteAtATimeDeliversOnceAfterTheLastByte)
{
    Framer f;
    f.end->setDelivery(InMemoryChannel::Delivery::ByteByByte);
    const std::string bytes = frame("{\"a\":1}", "BIN");
    f.end->inject(bytes);
    for (size_t i = 0; i + 1 < bytes.size(); ++i)
        f.platform.runDue();
    // Header version 7 and non-zero reserved bytes are accepted as usual.
    f.end->inject(header(2, 0, 7, 'r') + "{}");
    f.platform.advance(10);
    ASSERT_EQ(f.recorder.packets.size(), 2u);
    EXPECT_EQ(f.recorder.packets[0].json, "{\"a\":1}");
    EXPECT_EQ(std::string(f.recorder.packets[0].binary.begin(), f.recorder.packets[0].binary.end()), "BIN");
    EXPECT_EQ(f.recorder.packets[1].json, "{}");
}

TEST(DefaultPacketChannel, SecondPacketOfOneNotificationComesOnTheOneMillisecondTick)
{
    for (const std::string& first : {std::string("{\"n\":1}"), std::string()}) {
        Framer f;
        f.end->inject(frame(first) + frame("{\"n\":2}"));
        f.platform.runDue();
        ASSERT_EQ(f.recorder.packets.size(), 1u);
        EXPECT_EQ(f.recorder.packets[0].json, first);
        EXPECT_EQ(f.platform.timerCountWithInterval(1), 1u);
        f.platform.advance(1);
        ASSERT_EQ(f.recorder.packets.size(), 2u);
        EXPECT_EQ(f.recorder.packets[1].json, "{\"n\":2}");
        EXPECT_EQ(f.platform.timerCount(), 0u);
    }
}

TEST(DefaultPacketChannel, PayloadLimitOnReceiveAndSend)
{
    {
        Framer f;
        const std::string json(DefaultPacketChannel::MAX_PAYLOAD - 10, ' ');
        f.end->inject(header(static_cast<uint32_t>(json.size()), 10) + json + std::string(10, 'b'));
        f.platform.advance(5);
        ASSERT_EQ(f.recorder.packets.size(), 1u);
        EXPECT_EQ(f.recorder.packets[0].json.size() + f.recorder.packets[0].binary.size(),
                  static_cast<size_t>(DefaultPacketChannel::MAX_PAYLOAD));
        EXPECT_EQ(f.end->disconnectCalls(), 0);
    }
    {
        // One byte more cannot be reframed: nothing is delivered, the channel closes, later bytes are ignored.
        Framer f;
        f.end->inject(header(static_cast<uint32_t>(DefaultPacketChannel::MAX_PAYLOAD), 1) + frame("{}"));
        f.platform.advance(5);
        EXPECT_TRUE(f.recorder.packets.empty());
        EXPECT_EQ(f.end->disconnectCalls(), 1);
        EXPECT_TRUE(f.platform.logContains("cannot be reframed"));
        EXPECT_EQ(f.recorder.disconnects.size(), 1u);
    }
    {
        Framer f;
        Packet big;
        big.json = std::string(DefaultPacketChannel::MAX_PAYLOAD, ' ');
        big.binary.push_back('x');
        EXPECT_LT(f.channel->send(big), 0);
        EXPECT_TRUE(f.end->written().empty());
        EXPECT_EQ(f.platform.logLines().back().level, LOG_ERROR);
    }
}

TEST(DefaultPacketChannel, DestructionUnregistersPendingContinuation)
{
    Framer f;
    f.end->inject(frame("{}") + frame("{}"));
    f.platform.runDue();
    ASSERT_EQ(f.platform.timerCountWithInterval(1), 1u);
    f.channel.reset();
    EXPECT_EQ(f.platform.timerCountWithInterval(1), 0u);
    f.platform.advance(5); // nothing may reach the destroyed channel
    EXPECT_EQ(f.recorder.packets.size(), 1u);
}

TEST(DefaultPacketChannel, ShortReadsKeepTheFramingState)
{
    FakePlatform platform;
    auto* stingy = new StingyChannel;
    DefaultPacketChannel channel(&platform, stingy);
    PacketRecorder recorder;
    channel.setEventListener(&recorder);
    stingy->data = frame("{\"k\":\"value\"}", "xyz");
    for (int i = 0; i < 20 && recorder.packets.empty(); ++i) {
        stingy->notify();
        platform.advance(1);
    }
    ASSERT_EQ(recorder.packets.size(), 1u);
    EXPECT_EQ(recorder.packets[0].json, "{\"k\":\"value\"}");
    EXPECT_EQ(recorder.packets[0].binary.size(), 3u);
}

// Against a stdlib python3 peer on loopback: its segments are split at random boundaries and carry
// two packets each; every packet arrives once and in order. Our writer's bytes must equal Python's
// canonical json.dumps for a table of messages.
TEST(DefaultPacketChannel, PythonPeerFramingAndCanonicalJson)
{
    const int count = 20;
    PythonPeer peer("framing_peer.py", {std::to_string(count), "7"});
    ASSERT_NE(peer.port(), 0) << peer.errorOutput();
    EventLoopPlatform loop;
    auto* tcp = new LoopbackTcpChannel(&loop, peer.port());
    DefaultPacketChannel channel(&loop, tcp);
    PacketRecorder recorder;
    channel.setEventListener(&recorder);
    ASSERT_TRUE(channel.connect());
    ASSERT_TRUE(loop.runUntil([&] { return recorder.packets.size() >= static_cast<size_t>(count); }, 10000));
    for (int i = 0; i < count; ++i) {
        JsonRpcMessage message(recorder.packets[static_cast<size_t>(i)].json);
        EXPECT_EQ(message.params()["index"].asInt(), i);
    }
    loop.runUntil([] { return false; }, 100);
    EXPECT_EQ(recorder.packets.size(), static_cast<size_t>(count));
    EXPECT_GT(loop.registrationsWithInterval(1), 0);

    const std::vector<std::string> texts = {
        "plain",
        "quote \" backslash \\ slash /",
        std::string("controls \x01\x02\b\f\n\r\t\x1f\x7f end"),
        "non-ASCII \xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
        "",
    };
    const std::vector<JsonRpcID> ids = {JsonRpcID(7), JsonRpcID(3000000000u), JsonRpcID(int64_t(-3000000000LL)),
                                        JsonRpcID(uint64_t(10000000000000000000ULL)), JsonRpcID("id-\xc3\xa9")};
    int sent = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        for (int type : {RPC_REQUEST, RPC_NOTIFICATION, RPC_REPLY, RPC_ERROR}) {
            JsonRpcMessage message;
            message.setType(type);
            message.setMethod("test.echo");
            message.setId(ids[i % ids.size()]);
            Json::Value value(Json::objectValue);
            value["text"] = texts[i];
            value["nested"]["list"].append(texts[i]);
            value["nested"]["number"] = static_cast<Json::Int>(i) - 2;
            value["\xc3\xa9key"] = true;
            if (type == RPC_ERROR) {
                value["code"] = 1004u;
                message.setError(value);
            } else if (type == RPC_REPLY) {
                message.setResult(value);
            } else {
                message.setParams(value);
            }
            Packet packet;
            packet.json = message.toString();
            ASSERT_GT(channel.send(packet), 0);
            ++sent;
        }
    }
    channel.disconnect();
    ASSERT_EQ(peer.finish(10000), 0) << peer.errorOutput();
    EXPECT_EQ(peer.output().substr(0, peer.output().find('\n')),
              "RECEIVED " + std::to_string(sent) + " MISMATCHES 0")
        << peer.output();
}
