// The plain and TLS protocol channels against real peers on loopback: openssl s_server with the
// project's test chain and python3 echo peers, through the protocol library's packet channel.
#include "LogLines.h"
#include "PeerProcess.h"

#include "connection/EDSAbstractConnection.h"
#include "connection/EDSAbstractConnectionTLSChannel.h"
#include "connection/EDSNetworkConnectionClient.h"
#include "connection/MyPlatform.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

#include <unifiedprotocol/DefaultPacketChannel.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace connectiontest;

namespace {

// LUMA_SOURCE_DIR must be set, since sourcePath() builds on it; without it the path would start at
// the file system root.
QString pki(const QString& name) { return sourcePath(QStringLiteral("tests/pki/") + name); }

std::string readText(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

// Reasons are kept in the order heard, so a test can tell the first cause from later ones and
// notice a repeated report.
struct Events : unifiedprotocol::ChannelEventListener {
    int connected = 0;
    int data = 0;
    std::vector<std::string> reasons;
    void dataAvailableEvent() override { ++data; }
    void connectedEvent() override { ++connected; }
    void disconnectedEvent(std::string reason) override { reasons.push_back(reason); }
};

// Port 0 lets the system choose a free port, which the caller then reads from the ACCEPT line. The
// server takes one connection (-naccept 1), so each test starts its own. With a single cipher and
// a single group allowed, the handshake succeeds only if the channel offers both.
std::unique_ptr<PeerProcess> startSServer(const QString& certificate, const QString& key)
{
    return std::make_unique<PeerProcess>(
        QStringLiteral("openssl"),
        QStringList{"s_server", "-accept", "127.0.0.1:0", "-cert", pki(certificate), "-key", pki(key), "-tls1_2",
                    "-cipher", "ECDHE-ECDSA-AES256-GCM-SHA384", "-groups", "sect283k1", "-naccept", "1"});
}

// Returns a channel that is configured but not yet connected, so callers can still set the
// listener, the pin and the time-out. The caller must take ownership, either in a unique_ptr or by
// handing it to a packet channel. The client object ends with this function while the connection
// stays in use.
EDSAbstractConnectionTLSChannel* makeTlsChannel(quint16 port)
{
    EDSNetworkConnectionClient client;
    EDSAbstractConnection* connection = client.mpAddConnection(QString(), QStringLiteral("127.0.0.1:%1").arg(port));
    auto* channel = new EDSAbstractConnectionTLSChannel(connection, true);
    channel->addCaCertificate(pki(QStringLiteral("ca.pem")));
    channel->addCipher(QStringLiteral("ECDHE-ECDSA-AES256-GCM-SHA384"));
    return channel;
}

struct PeerCase {
    const char* name;
    const char* certificate;
    const char* key;
    // In the table this decides what an unparsable pin means: refusal when true, a handshake
    // without pinning when false. An empty pin is accepted even when true.
    bool pinningRequired;
    // False means that setPinnedCertificate() is never called, which differs from calling it with
    // an empty text: with pinning required, the channel waits in the first case and goes on in the
    // second.
    bool setPin;
    const char* pin; // file under tests/pki, "" for an empty text, "garbage" for an unparsable one
    bool accepted;
    const char* reason; // the reason heard when refused
    const char* logLine; // a line that must be logged
};

class PeerTable : public ::testing::TestWithParam<PeerCase> {
protected:
    // Runs once before the rows of the table. The other TLS tests call initResources() themselves,
    // so it has to tolerate repeated calls within one process.
    static void SetUpTestSuite() { EDSAbstractConnectionTLSChannel::initResources(); }
};

// Each row runs one server and one connection attempt, waits for the first event of either kind
// and then checks the branch that the row expects. The log line is checked in both branches.
TEST_P(PeerTable, AcceptsOrRefusesTheBaseUnit)
{
    const PeerCase& c = GetParam();
    auto server = startSServer(QString::fromLatin1(c.certificate), QString::fromLatin1(c.key));
    const quint16 port = server->waitForPort(QStringLiteral("ACCEPT 127\\.0\\.0\\.1:(\\d+)"));
    ASSERT_NE(port, 0) << server->errors().toStdString();
    // Empties the log, so the expected line has to come from this connection attempt.
    takeLines();

    Events events;
    // Declared after the listener and therefore destroyed before it, so the channel never outlives
    // the object it reports to.
    std::unique_ptr<EDSAbstractConnectionTLSChannel> channel(makeTlsChannel(port));
    channel->setEventListener(&events);
    channel->setPinningRequired(c.pinningRequired);
    if (c.setPin) {
        // The garbage text has a PEM opening line but no certificate, so it is not empty and fails
        // only when parsed.
        const std::string pin = std::string(c.pin) == "garbage" ? std::string("-----BEGIN CERTIFICATE-----\nnope\n")
                                : std::string(c.pin).empty()    ? std::string()
                                                                 : readText(pki(QString::fromLatin1(c.pin)));
        channel->setPinnedCertificate(pin);
    }
    // Before the session is encrypted a write accepts nothing and returns 0. It is not an error:
    // the handshake that follows still succeeds in the accepted rows.
    EXPECT_EQ(channel->write("early", 5), 0);
    channel->connect();
    // Either event ends the wait, so an unexpected refusal shows up at once and not after eight
    // seconds.
    ASSERT_TRUE(spinUntil([&] { return events.connected > 0 || !events.reasons.empty(); }, 8000));
    // Leaves time for a second event to arrive; otherwise the checks for exactly one connect and
    // no reasons could pass too early.
    spinFor(50);
    const auto logged = takeLines();
    EXPECT_TRUE(anyContains(logged, c.logLine)) << c.logLine;
    if (c.accepted) {
        EXPECT_EQ(events.connected, 1);
        EXPECT_TRUE(events.reasons.empty()) << events.reasons.front();
        EXPECT_EQ(channel->protocolVersion(), QStringLiteral("TLSv1.2"));
        EXPECT_EQ(channel->cipherName(), QStringLiteral("ECDHE-ECDSA-AES256-GCM-SHA384"));
        EXPECT_EQ(channel->write("hello base unit\n", 16), 16);
        EXPECT_TRUE(server->waitForOutput(QStringLiteral("hello base unit"), 5000)) << server->output().toStdString();
        server->write("hello client\n");
        // Waits for all 13 bytes of the greeting, newline included, because a read made earlier
        // could return just a part of it.
        ASSERT_TRUE(spinUntil([&] { return channel->bytesAvailable() >= 13; }, 5000));
        // Zero-filled, so the 13 bytes read are followed by the terminator that the string
        // comparison needs.
        char buffer[64] = {};
        EXPECT_EQ(channel->read(buffer, sizeof(buffer)), 13);
        EXPECT_STREQ(buffer, "hello client\n");
    } else {
        EXPECT_EQ(events.connected, 0);
        // The refusal comes first; the peer's reaction (close, reset) may follow.
        ASSERT_FALSE(events.reasons.empty());
        EXPECT_EQ(events.reasons[0], c.reason);
        EXPECT_EQ(channel->write("late", 4), 0); // never encrypted: nothing goes out
    }
}

// ReissuedSameKey presents another certificate than the pinned one but with the same key, and
// passes: the pin compares public keys, not whole certificates. OtherKey is refused by the pin,
// SelfSigned by the chain although no pin is set. The first field becomes the test name, so it
// must be unique and a valid identifier part.
INSTANTIATE_TEST_SUITE_P(
    Chains, PeerTable,
    ::testing::Values(
        PeerCase{"NoPin", "server.pem", "server.key", false, false, "", true, "",
                 "Skipping certificate pinning as no pinned key was set."},
        PeerCase{"ReissuedSameKey", "server-reissued.pem", "server.key", false, true, "server.pem", true, "",
                 "Pinned public key set."},
        PeerCase{"OtherKey", "other.pem", "other.key", false, true, "server.pem", false,
                 "Server sent wrong certificate.", "Peer certificate does not match pinned certificate."},
        PeerCase{"SelfSigned", "selfsigned.pem", "selfsigned.key", false, false, "", false,
                 "Could not validate the certificate.", "Could not validate the certificate."},
        // An empty answer of the Button pins nothing: the chain alone decides, with the warning.
        PeerCase{"RequiredEmptyPin", "server.pem", "server.key", true, true, "", true, "",
                 "Skipping certificate pinning as no pinned key was set."},
        PeerCase{"RequiredUnparsablePin", "server.pem", "server.key", true, true, "garbage", false,
                 "Server sent wrong certificate.", "Failed to parse certificate!"},
        PeerCase{"UnrequiredUnparsablePin", "server.pem", "server.key", false, true, "garbage", true, "",
                 "Skipping certificate pinning as no pinned key was set."}),
    [](const ::testing::TestParamInfo<PeerCase>& info) { return std::string(info.param.name); });

// With pinning required and no pin set, the handshake is held and not refused. Setting the pin
// must resume it by itself, as connect() is not called again.
TEST(TlsChannel, RequiredPinArrivingLateCompletesTheHandshake)
{
    EDSAbstractConnectionTLSChannel::initResources();
    auto server = startSServer(QStringLiteral("server.pem"), QStringLiteral("server.key"));
    const quint16 port = server->waitForPort(QStringLiteral("ACCEPT 127\\.0\\.0\\.1:(\\d+)"));
    ASSERT_NE(port, 0);
    Events events;
    std::unique_ptr<EDSAbstractConnectionTLSChannel> channel(makeTlsChannel(port));
    channel->setEventListener(&events);
    channel->setPinningRequired(true);
    channel->connect();
    // Long enough on loopback for the handshake to reach the point where it needs the pin; with a
    // much shorter wait the next two checks would prove nothing.
    spinFor(400);
    EXPECT_EQ(events.connected, 0);
    ASSERT_TRUE(events.reasons.empty()) << events.reasons.front(); // waiting is no read error
    channel->setPinnedCertificate(readText(pki("server.pem")));
    ASSERT_TRUE(spinUntil([&] { return events.connected > 0 || !events.reasons.empty(); }, 5000));
    EXPECT_EQ(events.connected, 1);
    EXPECT_TRUE(events.reasons.empty());
    // The held handshake must not count as an error, because after an error the channel refuses
    // writes, as WritesFailAfterAnError shows.
    EXPECT_EQ(channel->errorCount(), 0);
}

// A TCP peer that accepts and never answers the ClientHello.
TEST(TlsChannel, SilentPeerIsReportedOnceWhetherItStaysOrGoes)
{
    EDSAbstractConnectionTLSChannel::initResources();
    for (const bool peerCloses : {false, true}) {
        QTcpServer server;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        Events events;
        std::unique_ptr<EDSAbstractConnectionTLSChannel> channel(makeTlsChannel(server.serverPort()));
        channel->setEventListener(&events);
        // Set before connect(), and short enough to expire within the 800 ms that each round waits
        // below.
        channel->setConnectionFailedTimeout(300);
        channel->connect();
        ASSERT_TRUE(spinUntil([&] { return server.hasPendingConnections(); }, 3000));
        // The socket is a child of the server in Qt. Declared later, it is deleted first and so
        // leaves the server's child list before the server goes.
        std::unique_ptr<QTcpSocket> accepted(server.nextPendingConnection());
        // Keeps the peer's close, at about 100 ms, ahead of the 300 ms time-out, so the second
        // round tests the loss and not the time-out.
        spinFor(100);
        if (peerCloses)
            accepted->close();
        // Carries both rounds well past the 300 ms limit: the silent peer must have been reported
        // by then, and a time-out wrongly left running after the close would have shown up as an
        // extra reason.
        spinFor(700);
        // A closing peer also raises the socket's own error; the loss itself is heard once, and the
        // handshake time-out no longer fires after it.
        EXPECT_EQ(std::count(events.reasons.begin(), events.reasons.end(), "Socket disconnected"), 1)
            << "peerCloses " << peerCloses;
        EXPECT_EQ(events.reasons.size(), peerCloses ? 2u : 1u);
        EXPECT_EQ(events.connected, 0);
    }
}

struct Packets : unifiedprotocol::PacketChannelEventListener {
    std::vector<unifiedprotocol::Packet> received;
    int connected = 0;
    std::vector<std::string> reasons;
    void packetReceived(const unifiedprotocol::Packet& packet) override { received.push_back(packet); }
    void connectedEvent() override { ++connected; }
    void disconnectedEvent(std::string reason) override { reasons.push_back(reason); }
};

// Builds packets until headers, JSON and binary parts together reach at least 1048576 bytes. The
// content depends only on the index, so a run can be repeated exactly.
std::vector<unifiedprotocol::Packet> megabyteOfPackets()
{
    std::vector<unifiedprotocol::Packet> packets;
    size_t total = 0;
    for (int i = 0; total < (1u << 20); ++i) {
        unifiedprotocol::Packet packet;
        packet.json = "{\"jsonrpc\":\"2.0\",\"method\":\"echo\",\"id\":" + std::to_string(i) + "}";
        // Binary sizes run from 300 to 1999 and wrap around: packet 0 has 300 bytes, packet 1 has
        // 337, and packet 46 has 302 because 1702 % 1700 is 2. Packet borders therefore fall at
        // changing places in the stream. The fill below depends on both the position and the
        // index, so shifted or swapped data is noticed.
        packet.binary.resize(size_t(300 + (i * 37) % 1700));
        for (size_t k = 0; k < packet.binary.size(); ++k)
            packet.binary[k] = char((k * 31 + size_t(i)) & 0xff);
        // The 16 is the packet header, the same amount that send() adds to its result in
        // HandshakeWithSServerThenFirstPacket.
        total += 16 + packet.json.size() + packet.binary.size();
        packets.push_back(std::move(packet));
    }
    return packets;
}

// Sends the same packets over either kind of channel to the echo script and compares what returns,
// first packet by packet and then as raw transcripts.
void echoMegabyte(bool tls)
{
    EDSAbstractConnectionTLSChannel::initResources();
    QStringList arguments{sourcePath("app/connection/tests/peers/echo.py")};
    if (tls)
        arguments << "--tls" << pki("server.pem") << pki("server.key");
    PeerProcess peer(QStringLiteral("/usr/bin/python3"), arguments);
    const quint16 port = peer.waitForPort(QStringLiteral("PORT (\\d+)"));
    ASSERT_NE(port, 0) << peer.errors().toStdString();

    MyPlatform platform;
    EDSNetworkConnectionClient client;
    EDSAbstractConnection* connection = client.mpAddConnection(QString(), QStringLiteral("127.0.0.1:%1").arg(port));
    // Held through the base type, so the recording and the packet channel below work alike for
    // plain TCP and TLS.
    EDSAbstractConnectionChannel* channel = nullptr;
    if (tls) {
        auto* tlsChannel = new EDSAbstractConnectionTLSChannel(connection, true);
        tlsChannel->addCaCertificate(pki(QStringLiteral("ca.pem")));
        tlsChannel->addCipher(QStringLiteral("ECDHE-ECDSA-AES256-GCM-SHA384"));
        tlsChannel->setPinnedCertificate(readText(pki("server.pem")));
        channel = tlsChannel;
    } else {
        channel = new EDSAbstractConnectionChannel(connection, true);
    }
    // Recording has to start before the first packet is sent, since the last check looks at the
    // very first bytes of the transcript.
    channel->startRecordingReceived();
    channel->startRecordingSent();
    unifiedprotocol::DefaultPacketChannel packets(&platform, channel); // owns the channel
    Packets events;
    packets.setEventListener(&events);
    packets.connect();
    ASSERT_TRUE(spinUntil([&] { return events.connected > 0 || !events.reasons.empty(); }, 8000));
    ASSERT_EQ(events.connected, 1);
    if (tls) {
        EXPECT_TRUE(peer.waitForOutput(QStringLiteral("HANDSHAKE TLSv1.2 ECDHE-ECDSA-AES256-GCM-SHA384"), 3000));
    }

    const auto sent = megabyteOfPackets();
    QByteArray plaintext;
    for (const auto& packet : sent) {
        ASSERT_GT(packets.send(packet), 0);
        plaintext.append(QByteArray(16, '\0'));
        QCoreApplication::processEvents(); // small writes, interleaved with the pump
    }
    // A disconnect also ends the wait, so a broken stream is reported at once with its reason and
    // not after a minute.
    ASSERT_TRUE(spinUntil([&] { return events.received.size() >= sent.size() || !events.reasons.empty(); }, 60000));
    ASSERT_TRUE(events.reasons.empty()) << events.reasons.front();
    ASSERT_EQ(events.received.size(), sent.size());
    // Comparing by index checks the order as well as the content. The assertions stop at the first
    // difference, where hundreds of packets could otherwise each print a failure.
    for (size_t i = 0; i < sent.size(); ++i) {
        ASSERT_EQ(events.received[i].json, sent[i].json) << i;
        ASSERT_EQ(events.received[i].binary, sent[i].binary) << i;
    }
    // Nothing precedes the TLS ClientHello (a handshake record, 0x16), nor the first packet header.
    EXPECT_TRUE(peer.output().contains(tls ? QStringLiteral("FIRST 16") : QStringLiteral("FIRST 00")))
        << peer.output().toStdString();
    // The transcripts hold plaintext on both channels: the sent one has at least the 1 MiB that
    // was built, equals the echoed one byte for byte, and starts with the packet header. Encrypted
    // records would differ between the two directions.
    EXPECT_GE(channel->recordedSent().size(), 1 << 20);
    EXPECT_EQ(channel->recordedSent(), channel->recordedReceived());
    EXPECT_EQ(channel->recordedSent().left(2), QByteArray("\x00\x01", 2));
}

// The protocol library's packet channel over our TLS channel against s_server: the library hears
// connectedEvent only once the session is encrypted, and its first packet arrives in plaintext there.
TEST(PacketChannel, HandshakeWithSServerThenFirstPacket)
{
    EDSAbstractConnectionTLSChannel::initResources();
    auto server = startSServer(QStringLiteral("server.pem"), QStringLiteral("server.key"));
    const quint16 port = server->waitForPort(QStringLiteral("ACCEPT 127\\.0\\.0\\.1:(\\d+)"));
    ASSERT_NE(port, 0);
    MyPlatform platform;
    EDSAbstractConnectionTLSChannel* channel = makeTlsChannel(port);
    unifiedprotocol::DefaultPacketChannel packets(&platform, channel);
    // Samples the state inside the callback, because a check made after the wait could not show
    // whether the session was already encrypted when the library was told. The base handler is
    // still called, as the wait below relies on its counter.
    struct : Packets {
        EDSAbstractConnectionTLSChannel* channel = nullptr;
        bool encryptedAtConnect = false;
        void connectedEvent() override
        {
            encryptedAtConnect = channel->isEncrypted();
            Packets::connectedEvent();
        }
    } events;
    // Must be set before connect(), since the callback dereferences it.
    events.channel = channel;
    packets.setEventListener(&events);
    packets.connect();
    ASSERT_TRUE(spinUntil([&] { return events.connected > 0 || !events.reasons.empty(); }, 8000));
    ASSERT_EQ(events.connected, 1);
    EXPECT_TRUE(events.encryptedAtConnect);
    EXPECT_EQ(channel->protocolVersion(), QStringLiteral("TLSv1.2"));
    EXPECT_EQ(channel->cipherName(), QStringLiteral("ECDHE-ECDSA-AES256-GCM-SHA384"));
    unifiedprotocol::Packet packet;
    packet.json = "{\"jsonrpc\":\"2.0\",\"method\":\"hello\"}";
    // The result counts the header and the JSON; the binary part is empty. The text has 34
    // characters, so 50 is expected.
    EXPECT_EQ(packets.send(packet), int64_t(16 + packet.json.size()));
    // The zero bytes of the packet header do not hide the JSON after them, since PeerProcess turns
    // them into spaces when it collects the output.
    EXPECT_TRUE(server->waitForOutput(QStringLiteral("\"method\":\"hello\""), 5000)) << server->output().toStdString();
    EXPECT_TRUE(server->output().contains(QStringLiteral("CIPHER is ECDHE-ECDSA-AES256-GCM-SHA384")));
}

TEST(PacketChannel, MegabyteEchoesIntactOverTls) { echoMegabyte(true); }
TEST(PacketChannel, MegabyteEchoesIntactOverPlainTcp) { echoMegabyte(false); }

// Here the handshake succeeds and the session breaks only after the first write. From then on the
// channel stays unusable for writing.
TEST(TlsChannel, WritesFailAfterAnError)
{
    EDSAbstractConnectionTLSChannel::initResources();
    PeerProcess peer(QStringLiteral("/usr/bin/python3"),
                     {sourcePath("app/connection/tests/peers/echo.py"), "--tls", pki("server.pem"),
                      pki("server.key"), "garbage"});
    const quint16 port = peer.waitForPort(QStringLiteral("PORT (\\d+)"));
    ASSERT_NE(port, 0);
    Events events;
    std::unique_ptr<EDSAbstractConnectionTLSChannel> channel(makeTlsChannel(port));
    channel->setEventListener(&events);
    channel->connect();
    ASSERT_TRUE(spinUntil([&] { return events.connected > 0 || !events.reasons.empty(); }, 8000));
    ASSERT_EQ(events.connected, 1);
    EXPECT_EQ(channel->write("ping", 4), 4);
    ASSERT_TRUE(spinUntil([&] { return !events.reasons.empty(); }, 5000));
    // rfind with position 0 tests for a prefix; the rest of the message is left open because it
    // carries the error detail.
    EXPECT_EQ(events.reasons[0].rfind("[processBios] SSL_read Error: ", 0), 0u) << events.reasons[0];
    EXPECT_GE(channel->errorCount(), 1);
    // After an error a write returns -1, unlike the 0 returned before encryption. It also reports
    // a reason of its own, which is why the next check looks at the last one.
    EXPECT_EQ(channel->write("pong", 4), -1);
    EXPECT_EQ(events.reasons.back().rfind("[writeData] Trying to write to connection which has ssl errors: ", 0), 0u);
}

// isConnected() stays true before the connect and after the loss, so it cannot tell whether the
// socket is open; the connection's mpIsConnected() is what the test asks for that.
TEST(TlsChannel, PlainChannelDisconnectIsDeferred)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    EDSNetworkConnectionClient client;
    Events events;
    EDSAbstractConnectionChannel channel(
        client.mpAddConnection(QString(), QStringLiteral("127.0.0.1:%1").arg(server.serverPort())), true);
    EXPECT_TRUE(channel.isConnected()); // the role, before any connect
    channel.setEventListener(&events);
    channel.connect();
    ASSERT_TRUE(spinUntil([&] { return events.connected == 1; }, 3000));
    channel.disconnect();
    EXPECT_TRUE(channel.connection()->mpIsConnected()); // closes on the next turn of the loop
    ASSERT_TRUE(spinUntil([&] { return !events.reasons.empty(); }, 3000));
    // Exactly one reason is expected, and the plain channel spells it in lower case where the TLS
    // channel says "Socket disconnected".
    EXPECT_EQ(events.reasons, std::vector<std::string>{"socket disconnected"});
    EXPECT_TRUE(channel.isConnected());
}

// Covers two things on one connection: which bytes enter the transcripts as recording is switched
// on and off, and what the peer and the listener notice when the channel is deleted.
TEST(TlsChannel, PlainTranscriptsAndQuietTeardown)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    EDSNetworkConnectionClient client;
    Events events;
    auto channel = std::make_unique<EDSAbstractConnectionChannel>(
        client.mpAddConnection(QString(), QStringLiteral("127.0.0.1:%1").arg(server.serverPort())), true);
    channel->setEventListener(&events);
    channel->connect();
    // Waits for both ends, because the client may hear of the connection before the server has its
    // side queued, and nextPendingConnection() would then return null.
    ASSERT_TRUE(spinUntil([&] { return events.connected == 1 && server.hasPendingConnections(); }, 3000));
    std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());

    channel->startRecordingSent();
    channel->startRecordingReceived();
    EXPECT_EQ(channel->write("one", 3), 3);
    // Stopping affects the transcript alone: "two" is still sent, as the peer's final eleven bytes
    // show.
    channel->stopRecordingSent();
    EXPECT_EQ(channel->write("two", 3), 3);
    channel->startRecordingSent();
    channel->clearRecordedSent(); // clearing keeps recording
    EXPECT_EQ(channel->write("three", 5), 5);
    EXPECT_EQ(channel->recordedSent(), QByteArray("three"));

    peer->write("abc");
    ASSERT_TRUE(spinUntil([&] { return channel->bytesAvailable() == 3; }, 3000));
    char buffer[8] = {};
    // Received bytes are recorded when they are read, not when they arrive. All three came in
    // while recording was on, yet "c" is read after the stop and is left out.
    EXPECT_EQ(channel->read(buffer, 2), 2);
    channel->stopRecordingReceived();
    EXPECT_EQ(channel->read(buffer, 8), 1);
    EXPECT_EQ(channel->recordedReceived(), QByteArray("ab"));

    // Deleting a channel with an open socket closes it; the listener hears nothing of it.
    channel.reset();
    QByteArray got;
    ASSERT_TRUE(spinUntil(
        [&] {
            // Collects inside the loop while waiting for the close, since the data may arrive in
            // several pieces; the read after the loop picks up anything that came together with
            // the close.
            got += peer->readAll();
            return peer->state() == QAbstractSocket::UnconnectedState;
        },
        3000));
    got += peer->readAll();
    // Gives a late notification the chance to arrive before the listener is checked for silence.
    spinFor(50);
    EXPECT_TRUE(events.reasons.empty());
    EXPECT_EQ(got, QByteArray("onetwothree"));
}

} // namespace
