// The client and server objects from the factories: accept handshake, both directions, accept
// validation, counters of the server, on the manual clock over the in-memory pair.
#include "StreamHarness.h"

#include <unifiedprotocoldataplane/DataPlaneFactories.h>
#include <unifiedprotocoldataplane/DataPlaneServer.h>

#include <unifiedprotocol_testsupport/FakePlatform.h>
#include <unifiedprotocol_testsupport/InMemoryChannel.h>

#include <gtest/gtest.h>

using namespace unifiedprotocoldataplane;
using namespace unifiedprotocol_testsupport;
using namespace dataplanetest;

namespace {

// Most significant byte first: be64(11) is seven zero bytes and then 0x0b.
std::string be64(uint64_t v)
{
    std::string s;
    for (int i = 7; i >= 0; --i)
        s += char(v >> (8 * i));
    return s;
}

// A plain accept message: prefix, flag, four counters, then `extra` bytes; or cut to `payloadSize`.
std::string acceptBytes(uint8_t flag, size_t payloadSize)
{
    // One flag byte and four 8-byte counters make 33 bytes. A payloadSize of 32 therefore cuts the
    // last counter short, and 40 appends seven filler bytes.
    std::string payload = std::string(1, char(flag)) + be64(11) + be64(22) + be64(33) + be64(44);
    payload.resize(payloadSize, '\x7f');
    // The length field counts the two type bytes and the payload but not itself: a 33-byte payload
    // gives 35, and 39 bytes in total.
    const uint32_t length = static_cast<uint32_t>(payload.size() + 2);
    return std::string{char(length >> 24), char(length >> 16), char(length >> 8), char(length), 0, 1} + payload;
}

// A real client facing a bare channel end, so that a test can play the server byte by byte. The
// client owns `end`, which is kept as a raw pointer for injecting and inspecting bytes. The
// platform is declared first and so destroyed last, after the client and the peer that were built
// on it.
struct ClientOnRawEnd {
    ClientOnRawEnd()
    {
        InMemoryChannelPair pair(&platform);
        end = pair.takeClientEnd();
        peer.reset(pair.takeServerEnd());
        peer->connect();
        client = createDataPlaneClient(&platform);
        client->setEventListener(&listener);
        client->setKeys(encryptionKey(), authenticationKey());
        client->setChannel(std::unique_ptr<unifiedprotocol::Channel>(end));
        platform.runDue();
    }
    void feed(const std::string& bytes)
    {
        end->inject(bytes);
        platform.runDue();
    }
    FakePlatform platform;
    RecordingListener listener;
    InMemoryChannel* end = nullptr;
    std::unique_ptr<InMemoryChannel> peer;
    std::unique_ptr<DataPlaneClient> client;
};

} // namespace

TEST(DataPlaneClientServer, HandshakeAndTrafficBothWays)
{
    FakePlatform platform;
    InMemoryChannelPair pair(&platform);
    // Kept as raw pointers to inspect the ends after setChannel has taken ownership; they are
    // valid as long as the client and the server hold them.
    InMemoryChannel* clientEnd = pair.takeClientEnd();
    InMemoryChannel* serverEnd = pair.takeServerEnd();
    RecordingListener cl, sl;
    auto client = createDataPlaneClient(&platform);
    auto server = createDataPlaneServer(&platform);
    client->setEventListener(&cl);
    server->setEventListener(&sl);
    client->setKeys(encryptionKey(), authenticationKey());
    server->setKeys(encryptionKey(), authenticationKey());
    // The server splits the range into quarters of q = 2^22: it sends ciphers from the base,
    // receives them from base + q, and uses base + 2q and base + 3q for sending and receiving
    // authenticators.
    server->setNonceRange(1u << 20, 1u << 24);
    client->setChannel(std::unique_ptr<unifiedprotocol::Channel>(clientEnd));
    EXPECT_EQ(cl.connected, 0); // the byte channel is up, the data plane is not
    server->setChannel(std::unique_ptr<unifiedprotocol::Channel>(serverEnd));
    // The server's first bytes: the 39-byte plain accept, length 35, type 1, flag 1, swapped counters.
    const uint64_t q = 1u << 22;
    const std::string expected = std::string{0, 0, 0, 35, 0, 1, 1} + be64((1u << 20) + q) + be64(1u << 20) +
                                 be64((1u << 20) + 3 * q) + be64((1u << 20) + 2 * q);
    EXPECT_EQ(serverEnd->written().substr(0, 39), expected);
    // Small deliveries make the receiver put the accept and the later messages together from
    // fragments.
    clientEnd->setDelivery(InMemoryChannel::Delivery::ByteByByte);
    platform.runDue();
    EXPECT_EQ(cl.connected, 1);
    EXPECT_EQ(sl.connected, 1);

    const auto data = pattern(5000, 1);
    ASSERT_TRUE(client->sendFrame(frameHeader(1, 5000), data.data(), 5000));
    ASSERT_TRUE(client->sendMediaData(mediaHeader(2), data.data(), 100));
    ASSERT_TRUE(server->sendAck(FrameAck{1, 0, 0, 0, 9}));
    ASSERT_TRUE(server->sendFrame(frameHeader(3, 10), data.data(), 10));
    ASSERT_TRUE(server->sendMediaData(mediaHeader(4), data.data(), 1));
    platform.advance(2500); // alive messages both ways
    ASSERT_EQ(sl.frames.size(), 1u);
    EXPECT_EQ(sl.frames[0].data, data);
    ASSERT_EQ(sl.media.size(), 1u);
    EXPECT_TRUE(sameMediaHeader(sl.media[0].header, mediaHeader(2)));
    ASSERT_EQ(cl.acks.size(), 1u);
    EXPECT_EQ(cl.acks[0].value4, 9u);
    ASSERT_EQ(cl.frames.size(), 1u);
    EXPECT_EQ(cl.frames[0].data, std::vector<uint8_t>(data.begin(), data.begin() + 10));
    ASSERT_EQ(cl.media.size(), 1u);
    EXPECT_TRUE(cl.disconnects.empty() && sl.disconnects.empty()) << platform.allLogText();

    // With everything delivered, the send counter of one side must equal the receive counter of
    // the other, separately for cipher and authenticator. A message counted on one side only would
    // break these equalities.
    const StreamNonces c = client->nonces();
    const StreamNonces s = server->nonces();
    EXPECT_EQ(c.sendCipher, s.receiveCipher);
    EXPECT_EQ(c.receiveCipher, s.sendCipher);
    EXPECT_EQ(c.sendAuthenticator, s.receiveAuthenticator);
    EXPECT_EQ(c.receiveAuthenticator, s.sendAuthenticator);
    EXPECT_EQ(c.sendCipher, (1u << 20) + q + 2 + 2);  // two messages and two alives
    EXPECT_EQ(s.sendCipher, (1u << 20) + 3 + 2);      // three messages and two alives
}

TEST(DataPlaneClientServer, AcceptValidation)
{
    struct Case {
        uint8_t flag;
        size_t payload;
        const char* log; // null: accepted
    };
    // The flag must be exactly 1 and the payload at least 33 bytes. Both neighbours of the valid
    // flag and the size just below the minimum are tried.
    const Case cases[] = {
        {1, 33, nullptr},
        {1, 40, nullptr}, // the last 7 bytes are ignored
        {1, 32, "[DataPacketStreamClientSide::parseAcceptMessage] Wrong message size. Shutting down connection."},
        {0, 33, "[DataPacketStreamClientSide::parseAcceptMessage] Message not encrypted. Shutting down connection."},
        {2, 33, "[DataPacketStreamClientSide::parseAcceptMessage] Message not encrypted. Shutting down connection."},
    };
    for (const Case& c : cases) {
        ClientOnRawEnd t;
        t.feed(acceptBytes(c.flag, c.payload));
        t.platform.advance(3000);
        if (!c.log) {
            EXPECT_EQ(t.listener.connected, 1) << c.payload;
            EXPECT_TRUE(t.listener.disconnects.empty());
            // The accept itself uses up no counter: the receive values are still the 22 and 44 it
            // carried, while the send values moved from 11 and 33 by one for each alive message.
            const StreamNonces n = t.client->nonces();
            EXPECT_EQ(n.sendCipher, 11u + 3u); // three alives sent since
            EXPECT_EQ(n.receiveCipher, 22u);
            EXPECT_EQ(n.sendAuthenticator, 33u + 3u);
            EXPECT_EQ(n.receiveAuthenticator, 44u);
            EXPECT_EQ(t.end->written().size(), 3u * 22u);
            continue;
        }
        EXPECT_TRUE(t.platform.logContains(c.log)) << int(c.flag) << "/" << c.payload;
        EXPECT_EQ(t.listener.connected, 0);
        // A refused accept still produces a disconnect, though connected was never reported. Only
        // the first entry is compared, so further disconnect reports do not fail the test.
        ASSERT_FALSE(t.listener.disconnects.empty());
        EXPECT_EQ(t.listener.disconnects.front(), "shutdown");
        EXPECT_TRUE(t.end->written().empty()); // no alive messages
        EXPECT_EQ(t.client->nonces().sendCipher, 0u);
    }
}

// Before the accept nothing is authenticated: the client drops plain messages of other types.
TEST(DataPlaneClientServer, PlainFrameBeforeAcceptIsDropped)
{
    ClientOnRawEnd t;
    uint8_t header[FrameHeader::kSize];
    serialize(frameHeader(1, 4), header, sizeof(header));
    const std::string body = std::string(reinterpret_cast<char*>(header), sizeof(header)) + "data";
    const uint32_t length = static_cast<uint32_t>(body.size() + 2);
    // Only the low two length bytes are filled in, which is enough for a body this small. The type
    // field holds 50 where an accept has 1.
    t.feed(std::string{0, 0, char(length >> 8), char(length), 0, 50} + body);
    EXPECT_TRUE(t.listener.frames.empty());
    EXPECT_TRUE(t.platform.logContains(
        "[DataPacketStreamClientSide::parseAcceptMessage] Message of type 50 before the accept message dropped."));
    EXPECT_TRUE(t.listener.disconnects.empty());
    // Dropping the early message must leave the stream aligned and usable, so a valid accept right
    // after it still connects.
    t.feed(acceptBytes(1, 33));
    EXPECT_EQ(t.listener.connected, 1);
}

TEST(DataPlaneClientServer, ServerCountersFromRange)
{
    struct Case {
        uint64_t base;
        uint64_t range;
        StreamNonces server; // send cipher, receive cipher, send MAC, receive MAC
    };
    // Six below 2^64, so adding the first quarter of 10 already passes the end of the 64-bit
    // range.
    const uint64_t top = UINT64_MAX - 5;
    // Counters lie at the base plus 0, 1, 2 and 3 times a quarter of the range, rounded down: 42
    // gives 10, hence 10, 20, 30, 40. In the last case three quarters of the largest range still
    // fit in 64 bits, so nothing wraps.
    const Case cases[] = {
        {10, 42, {10, 20, 30, 40}},
        {top, 40, {top, top + 10, top + 20, top + 30}}, // wraps: 4, 14, 24
        {0, UINT64_MAX, {0, UINT64_MAX >> 2, 2 * (UINT64_MAX >> 2), 3 * (UINT64_MAX >> 2)}},
    };
    for (const Case& c : cases) {
        FakePlatform platform;
        InMemoryChannelPair pair(&platform);
        InMemoryChannel* end = pair.takeServerEnd();
        std::unique_ptr<InMemoryChannel> other(pair.takeClientEnd());
        other->connect();
        auto server = createDataPlaneServer(&platform);
        // Must come before setChannel: the counters and the accept are checked straight after that
        // call, without running the platform. No keys are needed, as the accept is sent in plain.
        server->setNonceRange(c.base, c.range);
        server->setChannel(std::unique_ptr<unifiedprotocol::Channel>(end));
        const StreamNonces n = server->nonces();
        EXPECT_EQ(n.sendCipher, c.server.sendCipher) << c.base;
        EXPECT_EQ(n.receiveCipher, c.server.receiveCipher);
        EXPECT_EQ(n.sendAuthenticator, c.server.sendAuthenticator);
        EXPECT_EQ(n.receiveAuthenticator, c.server.receiveAuthenticator);
        // The accept carries them from the client's side: 20, 10, 40, 30 for the first case.
        EXPECT_EQ(end->written().substr(7, 32), be64(c.server.receiveCipher) + be64(c.server.sendCipher) +
                                                    be64(c.server.receiveAuthenticator) +
                                                    be64(c.server.sendAuthenticator));
    }
    EXPECT_EQ(top + 10, 4u);
}
