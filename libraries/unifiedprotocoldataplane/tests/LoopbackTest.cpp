// Real sockets on 127.0.0.1: our client against our server, and our client against the independent
// python peer (pycryptodome's Salsa20 and a VMAC written from the published algorithm).
#include "AcceptedTcpChannel.h"
#include "LoopbackTcpListener.h"
#include "StreamHarness.h"

#include <unifiedprotocoldataplane/DataPlaneFactories.h>
#include <unifiedprotocoldataplane/DataPlaneServer.h>
#include <unifiedprotocoldataplane/SalsaEncryption.h>
#include <unifiedprotocoldataplane/VMACAuthentication.h>

#include <unifiedprotocol_testsupport/EventLoopPlatform.h>
#include <unifiedprotocol_testsupport/LoopbackTcpChannel.h>
#include <unifiedprotocol_testsupport/PythonPeer.h>

#include <gtest/gtest.h>

using namespace unifiedprotocoldataplane;
using namespace unifiedprotocol_testsupport;
using namespace dataplanetest;

TEST(DataPlaneLoopback, ClientAndServerOverTcp)
{
    EventLoopPlatform loop(4.0); // alive messages every 250 ms of wall time; time-out after 1 s of silence
    RecordingListener cl, sl;
    auto client = createDataPlaneClient(&loop);
    auto server = createDataPlaneServer(&loop);
    client->setEventListener(&cl);
    server->setEventListener(&sl);
    client->setKeys(encryptionKey(), authenticationKey());
    server->setKeys(encryptionKey(), authenticationKey());
    server->setNonceRange(UINT64_MAX - 100, 400);
    LoopbackTcpListener listener(&loop, [&](int fd) {
        server->setChannel(std::make_unique<AcceptedTcpChannel>(&loop, fd));
    });
    ASSERT_NE(listener.port(), 0);
    // The accept can be read during setChannel, before the loop has seen the connect complete (and the
    // support channel refuses writes until then): wait for the channel too.
    auto channel = std::make_unique<LoopbackTcpChannel>(&loop, listener.port());
    LoopbackTcpChannel* clientChannel = channel.get(); // owned by the client
    client->setChannel(std::move(channel));
    ASSERT_TRUE(loop.runUntil([&] { return cl.connected == 1 && sl.connected == 1 && clientChannel->isConnected(); },
                              5000))
        << loop.allLogText();

    const auto data = pattern(60000, 4);
    for (uint32_t i = 1; i <= 3; ++i)
        ASSERT_TRUE(client->sendFrame(frameHeader(i, 20000 * i), data.data(), 20000 * i));
    ASSERT_TRUE(client->sendMediaData(mediaHeader(1), data.data(), 960));
    ASSERT_TRUE(server->sendAck(FrameAck{3, 1, 2, 3, 4}));
    ASSERT_TRUE(server->sendFrame(frameHeader(9, 1234), data.data(), 1234));
    ASSERT_TRUE(loop.runUntil([&] { return sl.frames.size() == 3 && sl.media.size() == 1 && cl.acks.size() == 1 &&
                                           cl.frames.size() == 1; },
                              5000))
        << loop.allLogText();
    for (uint32_t i = 1; i <= 3; ++i)
        EXPECT_EQ(sl.frames[i - 1].data, std::vector<uint8_t>(data.begin(), data.begin() + 20000 * i));
    EXPECT_EQ(cl.frames[0].data, std::vector<uint8_t>(data.begin(), data.begin() + 1234));

    // Let alive messages cross for about three seconds of the platform's clock.
    loop.runUntil([] { return false; }, 800);
    EXPECT_TRUE(cl.disconnects.empty() && sl.disconnects.empty()) << loop.allLogText();
    const StreamNonces c = client->nonces();
    const StreamNonces s = server->nonces();
    // The client's send counters start at base + range / 4 = 2^64 - 1 and wrap.
    const uint64_t start = UINT64_MAX;
    EXPECT_GE(c.sendCipher - start, 6u); // four messages and at least two alives
    EXPECT_EQ(c.receiveCipher, s.sendCipher);
    EXPECT_EQ(c.receiveAuthenticator, s.sendAuthenticator);
    // An alive of ours may still be in flight; the server has taken all that arrived.
    EXPECT_LE(s.receiveCipher - start, c.sendCipher - start);
    EXPECT_EQ(s.receiveCipher - s.receiveAuthenticator, c.sendCipher - c.sendAuthenticator);
}

TEST(DataPlaneLoopback, ClientAgainstIndependentPythonPeer)
{
    // Fresh random keys, exported as the compositor exchange would hand them over.
    auto cipher = createSalsaEncryption();
    auto mac = createVMACAuthentication();
    cipher->generateKey();
    mac->generateKey();
    std::string encryption, authentication;
    ASSERT_TRUE(cipher->getKey(encryption));
    ASSERT_TRUE(mac->getKey(authentication));

    PythonPeer peer(DATAPLANE_PEERS "/dataplane_peer.py", {encryption, authentication});
    ASSERT_NE(peer.port(), 0) << peer.output() << peer.errorOutput();
    EventLoopPlatform loop(1.0);
    RecordingListener cl;
    auto client = createDataPlaneClient(&loop);
    client->setEventListener(&cl);
    client->setKeys(encryption, authentication);
    auto channel = std::make_unique<LoopbackTcpChannel>(&loop, peer.port());
    LoopbackTcpChannel* clientChannel = channel.get(); // owned by the client
    client->setChannel(std::move(channel));
    ASSERT_TRUE(loop.runUntil(
        [&] { return (cl.connected == 1 && clientChannel->isConnected()) || !cl.disconnects.empty(); }, 10000));
    ASSERT_EQ(cl.connected, 1) << loop.allLogText() << peer.output();

    const auto d1 = pattern(0, 1), d2 = pattern(1000, 2), d3 = pattern(70000, 3), m1 = pattern(100, 1);
    ASSERT_TRUE(client->sendFrame(frameHeader(1, 0), d1.data(), 0)) << loop.allLogText();
    ASSERT_TRUE(client->sendFrame(frameHeader(2, 1000), d2.data(), 1000));
    ASSERT_TRUE(client->sendFrame(frameHeader(3, 70000), d3.data(), 70000));
    ASSERT_TRUE(client->sendMediaData(mediaHeader(1), m1.data(), 100));
    // The peer answers once it has also seen one of our alive messages (after a second).
    ASSERT_TRUE(loop.runUntil([&] { return cl.frames.size() == 2 || !cl.disconnects.empty(); }, 10000))
        << loop.allLogText() << peer.output();
    ASSERT_EQ(cl.acks.size(), 1u) << peer.output();
    EXPECT_EQ(cl.acks[0].frameNumber, 3u);
    EXPECT_EQ(cl.acks[0].value4, 0xabcdu);
    EXPECT_TRUE(sameFrameHeader(cl.frames[0].header, frameHeader(10, 10)));
    EXPECT_EQ(cl.frames[0].data, pattern(10, 10));
    EXPECT_EQ(cl.frames[1].data, pattern(5000, 11));
    EXPECT_TRUE(cl.disconnects.empty());

    const auto m2 = pattern(100, 2);
    ASSERT_TRUE(client->sendMediaData(mediaHeader(2), m2.data(), 100));
    EXPECT_EQ(peer.finish(10000), 0) << peer.output() << peer.errorOutput();
    EXPECT_EQ(peer.output().rfind("OK frames=3 media=2 alives=", 0), 0u) << peer.output();
    // The peer closes: the channel's own reason reaches the listener.
    EXPECT_TRUE(loop.runUntil([&] { return !cl.disconnects.empty(); }, 5000));
}
