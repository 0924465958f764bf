// DataPacketStream on the manual clock over the in-memory channel pair: reassembly, the encrypted
// exchange, tampering, send refusals, alive supervision and statistics.
#include "StreamHarness.h"

#include <unifiedprotocoldataplane/DataPacketStream.h>
#include <unifiedprotocoldataplane/SalsaEncryption.h>
#include <unifiedprotocoldataplane/VMACAuthentication.h>

#include <unifiedprotocol_testsupport/FakePlatform.h>
#include <unifiedprotocol_testsupport/InMemoryChannel.h>

#include <gtest/gtest.h>

using namespace unifiedprotocoldataplane;
using namespace unifiedprotocol_testsupport;
using namespace dataplanetest;

namespace {

std::unique_ptr<DataPacketStream> makeStream(FakePlatform* platform, uint32_t bufferSize = kDataPlaneBufferSize)
{
    auto set = createEncryptionSet();
    return std::make_unique<DataPacketStream>(platform, std::move(set.sendCipher), std::move(set.receiveCipher),
                                              std::move(set.sendAuthenticator), std::move(set.receiveAuthenticator),
                                              bufferSize);
}

std::string be32(uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

std::string plainMessage(uint16_t type, const std::string& body)
{
    return be32(static_cast<uint32_t>(body.size() + 2)) + std::string{char(type >> 8), char(type)} + body;
}

std::string frameBody(uint32_t number, size_t dataLength)
{
    uint8_t header[FrameHeader::kSize];
    serialize(frameHeader(number, static_cast<uint32_t>(dataLength)), header, sizeof(header));
    const auto data = pattern(dataLength, number);
    return std::string(reinterpret_cast<char*>(header), sizeof(header)) + std::string(data.begin(), data.end());
}

// One stream on one end of an in-memory pair; the test holds the other end and speaks raw bytes.
struct SingleStream {
    explicit SingleStream(uint32_t bufferSize = kDataPlaneBufferSize)
    {
        InMemoryChannelPair pair(&platform);
        end = pair.takeClientEnd();
        other.reset(pair.takeServerEnd());
        other->connect();
        stream = makeStream(&platform, bufferSize);
        stream->setEventListener(&listener);
        stream->setKeys(encryptionKey(), authenticationKey());
        stream->setChannel(std::unique_ptr<unifiedprotocol::Channel>(end));
        platform.runDue();
    }
    // Encrypted mode with counters that a sealer stream can mirror.
    void encrypt()
    {
        stream->setNonces(1000, 2000, 3000, 4000);
        stream->enableEncryption();
    }
    void feed(const std::string& bytes)
    {
        end->inject(bytes);
        platform.runDue();
    }

    FakePlatform platform;
    RecordingListener listener;
    InMemoryChannel* end = nullptr; // owned by the stream
    std::unique_ptr<InMemoryChannel> other;
    std::unique_ptr<DataPacketStream> stream;
};

// Seals messages for a SingleStream in encrypted mode (its receive counters are our send counters).
struct Sealer {
    explicit Sealer(FakePlatform* platform)
    {
        InMemoryChannelPair pair(platform);
        end = pair.takeClientEnd();
        sink.reset(pair.takeServerEnd());
        stream = makeStream(platform);
        stream->setKeys(encryptionKey(), authenticationKey());
        stream->setChannel(std::unique_ptr<unifiedprotocol::Channel>(end));
        stream->setNonces(2000, 1000, 4000, 3000);
        stream->enableEncryption();
    }
    std::string take()
    {
        std::string bytes = end->written();
        end->clearWritten();
        return bytes;
    }
    InMemoryChannel* end = nullptr;
    std::unique_ptr<InMemoryChannel> sink;
    std::unique_ptr<DataPacketStream> stream;
};

} // namespace

TEST(DataPacketStreamReassembly, PartialSplitAndBurstDelivery)
{
    SingleStream s;
    const std::string message = plainMessage(50, frameBody(1, 10));
    // Four bytes: the length stays unread; a fifth lets it be read.
    s.feed(message.substr(0, 4));
    EXPECT_EQ(s.end->bytesAvailable(), 4);
    s.feed(message.substr(4, 1));
    EXPECT_EQ(s.end->bytesAvailable(), 1);
    EXPECT_TRUE(s.listener.frames.empty());
    s.feed(message.substr(5));
    ASSERT_EQ(s.listener.frames.size(), 1u);
    EXPECT_TRUE(sameFrameHeader(s.listener.frames[0].header, frameHeader(1, 10)));
    EXPECT_EQ(s.listener.frames[0].data, pattern(10, 1));
    // Plain: payload + 22 per delivered message.
    EXPECT_EQ(s.stream->statistics().receivedBytes, 30u + 22u);

    // One message over many events.
    s.end->setDelivery(InMemoryChannel::Delivery::ByteByByte);
    s.feed(plainMessage(50, frameBody(2, 300)));
    ASSERT_EQ(s.listener.frames.size(), 2u);
    EXPECT_EQ(s.listener.frames[1].data, pattern(300, 2));

    // Three in one event, in order.
    s.end->setDelivery(InMemoryChannel::Delivery::Burst);
    s.feed(plainMessage(50, frameBody(3, 5)) + plainMessage(50, frameBody(4, 0)) + plainMessage(50, frameBody(5, 64)));
    ASSERT_EQ(s.listener.frames.size(), 5u);
    for (uint32_t i = 2; i < 5; ++i)
        EXPECT_EQ(s.listener.frames[i].header.value1, i + 1);
    EXPECT_EQ(s.end->bytesAvailable(), 0);

    // A frame body below 20 bytes is counted but not delivered; an unknown type is logged and dropped.
    const uint32_t framesBefore = s.stream->statistics().receivedFrames;
    s.feed(plainMessage(50, std::string(19, 'x')) + plainMessage(7, "zz"));
    EXPECT_EQ(s.stream->statistics().receivedFrames, framesBefore + 1);
    EXPECT_EQ(s.listener.frames.size(), 5u);
    EXPECT_TRUE(s.platform.logContains("[DataPacketStream] Unhandled message type 7"));
    EXPECT_TRUE(s.listener.disconnects.empty());
}

TEST(DataPacketStreamReassembly, RefusedLengths)
{
    struct Case {
        const char* name;
        bool encrypted;
        std::string bytes;
        const char* log;
    };
    const Case cases[] = {
        {"too big", false, be32(1048573) + "x", "[DataPacketStream] Message too big 1048573 for buffer"},
        {"plain, no room for the type", false, be32(1) + "x",
         "[DataPacketStream] Too few bytes for message. Shutting down connection."},
        {"encrypted 17", true, be32(17) + std::string(17, '\0'),
         "[DataPacketStream] Too few bytes for encrypted message. Shutting down connection."},
    };
    for (const Case& c : cases) {
        SingleStream s;
        if (c.encrypted)
            s.encrypt();
        s.feed(c.bytes);
        EXPECT_TRUE(s.platform.logContains(c.log)) << c.name << "\n" << s.platform.allLogText();
        ASSERT_FALSE(s.listener.disconnects.empty()) << c.name;
        EXPECT_EQ(s.listener.disconnects.front(), "shutdown") << c.name; // then the channel's own report
        EXPECT_EQ(s.end->disconnectCalls(), 1) << c.name;
    }
    // Encrypted length 18 is an alive message: accepted, both receive counters advance.
    SingleStream s;
    s.encrypt();
    Sealer sealer(&s.platform);
    ASSERT_TRUE(sealer.stream->sendAlive());
    const std::string alive = sealer.take();
    ASSERT_EQ(alive.size(), 22u);
    EXPECT_EQ(alive.substr(0, 6), be32(18) + std::string(1, 0) + std::string(1, 5));
    s.feed(alive);
    EXPECT_TRUE(s.listener.disconnects.empty()) << s.platform.allLogText();
    EXPECT_EQ(s.stream->nonces().receiveCipher, 2001u);
    EXPECT_EQ(s.stream->nonces().receiveAuthenticator, 4001u);
    EXPECT_EQ(s.stream->statistics().receivedBytes, 22u); // encrypted: exactly the bytes on the wire
}

TEST(DataPacketStreamEncrypted, TamperedFrameIsRefused)
{
    struct Case {
        int offset; // -1: untouched
        uint8_t flip;
        const char* log;
    };
    // A frame of 100 data bytes: 6 prefix + 120 ciphertext + 16 tag = 142 bytes, length 138.
    const Case cases[] = {
        {-1, 0, nullptr},
        {3, 0x02, "[DataPacketStream] VMAC failure. MT=50. Shutting down connection."}, // length 136
        {0, 0x01, "[DataPacketStream] Message too big 16777354 for buffer"},
        {5, 0x01, "[DataPacketStream] VMAC failure. MT=51. Shutting down connection."},
        {6, 0x80, "[DataPacketStream] VMAC failure. MT=50. Shutting down connection."},
        {70, 0x01, "[DataPacketStream] VMAC failure. MT=50. Shutting down connection."},
        {141, 0x40, "[DataPacketStream] VMAC failure. MT=50. Shutting down connection."},
    };
    for (const Case& c : cases) {
        SingleStream s;
        s.encrypt();
        Sealer sealer(&s.platform);
        const auto data = pattern(100, 9);
        ASSERT_TRUE(sealer.stream->sendFrame(frameHeader(9, 100), data.data(), 100));
        // A valid alive right behind it must not be read once the connection is shut down.
        ASSERT_TRUE(sealer.stream->sendAlive());
        std::string bytes = sealer.take();
        ASSERT_EQ(bytes.size(), 142u + 22u);
        if (c.offset >= 0)
            bytes[c.offset] = static_cast<char>(bytes[c.offset] ^ c.flip);
        s.feed(bytes);
        if (!c.log) {
            ASSERT_EQ(s.listener.frames.size(), 1u);
            EXPECT_EQ(s.listener.frames[0].data, data);
            EXPECT_TRUE(s.listener.disconnects.empty());
            EXPECT_EQ(s.stream->nonces().receiveCipher, 2002u);
            continue;
        }
        EXPECT_TRUE(s.platform.logContains(c.log)) << c.offset << "\n" << s.platform.allLogText();
        EXPECT_TRUE(s.listener.frames.empty()) << c.offset;
        ASSERT_FALSE(s.listener.disconnects.empty()) << c.offset;
        EXPECT_EQ(s.listener.disconnects.front(), "shutdown") << c.offset;
        EXPECT_EQ(s.platform.countLog("VMAC failure") + s.platform.countLog("Message too big"), 1u) << c.offset;
        EXPECT_EQ(s.end->disconnectCalls(), 1) << c.offset;
    }
}

// Two streams in encrypted mode exchange every message type both ways; all four counters stay in step.
TEST(DataPacketStreamEncrypted, BothDirectionsWithCountersInStep)
{
    FakePlatform platform;
    InMemoryChannelPair pair(&platform);
    InMemoryChannel* aEnd = pair.takeClientEnd();
    InMemoryChannel* bEnd = pair.takeServerEnd();
    RecordingListener la, lb;
    auto a = makeStream(&platform);
    auto b = makeStream(&platform);
    a->setEventListener(&la);
    b->setEventListener(&lb);
    for (auto* s : {a.get(), b.get()})
        s->setKeys(encryptionKey(), authenticationKey());
    a->setChannel(std::unique_ptr<unifiedprotocol::Channel>(aEnd));
    b->setChannel(std::unique_ptr<unifiedprotocol::Channel>(bEnd));
    const uint64_t top = UINT64_MAX - 1; // the counters wrap on the way
    a->setNonces(top, 5, 7, 9);
    b->setNonces(5, top, 9, 7);
    a->enableEncryption();
    b->enableEncryption();
    EXPECT_EQ(la.connected, 1);
    bEnd->setDelivery(InMemoryChannel::Delivery::ByteByByte);

    const auto big = pattern(70000, 3);
    ASSERT_TRUE(a->sendFrame(frameHeader(1, 70000), big.data(), 70000));
    ASSERT_TRUE(a->sendMediaData(mediaHeader(2), big.data(), 333));
    ASSERT_TRUE(b->sendAck(FrameAck{1, 2, 3, 4, 5}));
    ASSERT_TRUE(b->sendFrame(frameHeader(3, 0), nullptr, 0));
    ASSERT_TRUE(b->sendMediaData(mediaHeader(4), nullptr, 0));
    platform.runDue();
    ASSERT_EQ(lb.frames.size(), 1u);
    EXPECT_TRUE(sameFrameHeader(lb.frames[0].header, frameHeader(1, 70000)));
    EXPECT_EQ(lb.frames[0].data, big);
    ASSERT_EQ(lb.media.size(), 1u);
    EXPECT_TRUE(sameMediaHeader(lb.media[0].header, mediaHeader(2)));
    EXPECT_EQ(lb.media[0].data, std::vector<uint8_t>(big.begin(), big.begin() + 333));
    ASSERT_EQ(la.acks.size(), 1u);
    EXPECT_EQ(la.acks[0].frameNumber, 1u);
    EXPECT_EQ(la.acks[0].value4, 5u);
    ASSERT_EQ(la.frames.size(), 1u);
    EXPECT_TRUE(la.frames[0].data.empty());
    ASSERT_EQ(la.media.size(), 1u);

    // Alive messages every second keep both sides up and move the counters too.
    platform.advance(3500);
    EXPECT_TRUE(la.disconnects.empty() && lb.disconnects.empty()) << platform.allLogText();
    const StreamNonces na = a->nonces();
    const StreamNonces nb = b->nonces();
    EXPECT_EQ(na.sendCipher, nb.receiveCipher);
    EXPECT_EQ(na.receiveCipher, nb.sendCipher);
    EXPECT_EQ(na.sendAuthenticator, nb.receiveAuthenticator);
    EXPECT_EQ(na.receiveAuthenticator, nb.sendAuthenticator);
    EXPECT_EQ(na.sendCipher, top + 2 + 3); // two messages and three alives, through 2^64 - 1 to 3
    EXPECT_EQ(na.sendAuthenticator, 7u + 5u);
    EXPECT_EQ(nb.sendCipher, 5u + 3u + 3u);
}

TEST(DataPacketStreamEncrypted, RefusesWhatCannotLeaveWhole)
{
    // Largest frame: 4 + (20 + data + 2 + 16) <= 1,048,576.
    SingleStream s;
    s.encrypt();
    std::vector<uint8_t> data(1048535, 0x33);
    const StreamNonces before = s.stream->nonces();
    EXPECT_FALSE(s.stream->sendFrame(frameHeader(1, 1048535), data.data(), 1048535));
    EXPECT_TRUE(s.platform.logContains("[DataPacketStream] Message too big 1048573 for sending"));
    EXPECT_TRUE(s.end->written().empty());
    EXPECT_EQ(s.stream->nonces().sendCipher, before.sendCipher);
    EXPECT_EQ(s.stream->nonces().sendAuthenticator, before.sendAuthenticator);
    EXPECT_EQ(s.stream->statistics().sentMessages, 0u);
    ASSERT_TRUE(s.stream->sendFrame(frameHeader(1, 1048534), data.data(), 1048534));
    EXPECT_EQ(s.end->written().size(), 1048576u);
    EXPECT_EQ(s.stream->nonces().sendCipher, before.sendCipher + 1);

    // Encrypted mode without keys: nothing leaves, nothing moves.
    FakePlatform platform;
    InMemoryChannelPair pair(&platform);
    InMemoryChannel* end = pair.takeClientEnd();
    std::unique_ptr<InMemoryChannel> other(pair.takeServerEnd());
    auto keyless = makeStream(&platform);
    keyless->setChannel(std::unique_ptr<unifiedprotocol::Channel>(end));
    keyless->enableEncryption();
    EXPECT_FALSE(keyless->sendAlive());
    EXPECT_TRUE(platform.logContains("[DataPacketStream] No key for an encrypted message. Message of type 5 not sent."));
    EXPECT_TRUE(end->written().empty());
    EXPECT_EQ(keyless->nonces().sendCipher, 0u);

    // No channel at all.
    auto lonely = makeStream(&platform);
    EXPECT_FALSE(lonely->sendAlive());
    EXPECT_TRUE(platform.logContains("[DataPacketStream] No connection to write available."));
}

TEST(DataPacketStreamSupervision, AliveTimeoutIsStrictlyAboveFourSeconds)
{
    struct Case {
        int64_t lastBytesAt;
        bool shutDown;
    };
    for (const Case& c : {Case{3999, true}, Case{4000, false}}) {
        SingleStream s;
        s.encrypt(); // t = 0; checks at 4000, 8000, ...
        s.platform.advance(c.lastBytesAt);
        s.feed("\x01"); // any byte refreshes the time of the last received bytes
        s.platform.advance(8000 - c.lastBytesAt);
        EXPECT_EQ(s.listener.disconnects.empty(), !c.shutDown) << c.lastBytesAt;
        if (c.shutDown) {
            EXPECT_EQ(s.listener.disconnects[0], "shutdown");
            EXPECT_TRUE(s.platform.logContains("[DataPacketStream] Connection broken due to lack of alive messages. "
                                               "Last message was received 4001 msecs ago"));
            // Alive sending stops with the shut-down; the progress timer goes on.
            const size_t written = s.end->written().size();
            const size_t statistics = s.listener.statistics.size();
            s.platform.advance(3000);
            EXPECT_EQ(s.end->written().size(), written);
            EXPECT_EQ(s.listener.statistics.size(), statistics + 3);
        }
    }
}

// This side's thread held up for longer than the alive time-out (a long call on its event loop, a
// busy machine): the peer's messages wait unread, and the overdue check comes before they are read.
// That check does not end the connection; the next one, on time, judges the silence as always.
TEST(DataPacketStreamSupervision, AStallOfThisSideDoesNotEndALiveConnection)
{
    for (const bool peerSpokeDuringTheStall : {true, false}) {
        SCOPED_TRACE(peerSpokeDuringTheStall);
        SingleStream s;
        s.encrypt(); // t = 0; checks at 4000, 8000, ...
        s.platform.advance(1000);
        s.feed("\x01");
        s.platform.stall(5600); // t = 6600: the check due at 4000 comes now, 2600 msecs late
        if (peerSpokeDuringTheStall)
            s.feed("\x01"); // read only after the late check
        else
            s.platform.runDue();
        EXPECT_TRUE(s.listener.disconnects.empty()) << s.platform.allLogText();
        EXPECT_TRUE(s.platform.logContains("[DataPacketStream] Alive check 2600 msecs late")) << s.platform.allLogText();
        s.platform.advance(4000); // the next check, on time
        EXPECT_EQ(s.listener.disconnects.empty(), peerSpokeDuringTheStall) << s.platform.allLogText();
        if (peerSpokeDuringTheStall) {
            s.platform.advance(4000); // and then silence: ended as always
        }
        ASSERT_FALSE(s.listener.disconnects.empty());
        EXPECT_EQ(s.listener.disconnects[0], "shutdown");
    }
}

TEST(DataPacketStreamSupervision, StatisticsOnTicksZeroSixteenThirtyTwoAndWithoutProgress)
{
    FakePlatform platform;
    InMemoryChannelPair pair(&platform);
    InMemoryChannel* aEnd = pair.takeClientEnd();
    InMemoryChannel* bEnd = pair.takeServerEnd();
    RecordingListener la;
    auto a = makeStream(&platform);
    auto b = makeStream(&platform);
    a->setEventListener(&la);
    a->setKeys(encryptionKey(), authenticationKey());
    b->setKeys(encryptionKey(), authenticationKey());
    a->setChannel(std::unique_ptr<unifiedprotocol::Channel>(aEnd));
    b->setChannel(std::unique_ptr<unifiedprotocol::Channel>(bEnd));
    a->setNonces(1, 2, 3, 4);
    b->setNonces(2, 1, 4, 3);
    a->enableEncryption();
    b->enableEncryption();
    // Steady alive traffic from b; a's first tick comes before b's first alive arrives.
    platform.advance(33000);
    ASSERT_EQ(la.statistics.size(), 3u) << platform.allLogText();
    EXPECT_EQ(la.statistics[0].values.ticks, 0u);
    EXPECT_EQ(la.statistics[1].values.ticks, 16u);
    EXPECT_EQ(la.statistics[2].values.ticks, 32u);
    EXPECT_EQ(platform.countLog("NO PROGRESS"), 2u); // one tick of each stream
    const auto& steady = la.statistics[1];
    EXPECT_EQ(steady.intervalMs, 1000u);
    EXPECT_EQ(steady.values.receivedMessages, 1u);
    EXPECT_EQ(steady.values.receivedBytes, 22u);
    EXPECT_EQ(steady.values.sentMessages, 1u);
    EXPECT_EQ(steady.values.sentBytes, 22u);
    EXPECT_EQ(steady.values.totalReceivedBytes, 16u * 22u);
    // b falls silent: every tick reports, with ticks reset.
    b.reset();
    platform.advance(1000); // b's last alive, sent at 33000, counts for this tick
    platform.clearLog();
    la.statistics.clear();
    platform.advance(3000);
    ASSERT_EQ(la.statistics.size(), 3u);
    for (const auto& report : la.statistics)
        EXPECT_EQ(report.values.ticks, 0u);
    EXPECT_TRUE(platform.logContains("[DataPacketStream] NO PROGRESS. Last bytes were received 2000 msecs ago."))
        << platform.allLogText();
}
