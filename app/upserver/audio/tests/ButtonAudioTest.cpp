// The Button's audio: the Gen2/Gen3 grabber's control commands, the Gen4 capture's chunks (time
// stamp of the first packet, tag of the one that closed the chunk) as the data plane receives
// them, its packet pool, and the whole road from a python3 device side on the simulated HID link.
#include "upserver/AudioGrabberFactory.h"
#include "upserver/audio/AudioDataPool.h"
#include "upserver/audio/DongleGen3AudioGrabber.h"
#include "upserver/audio/DongleGen4AudioCapture.h"
#include "upserver/audio/UPAudioGrabberThread.h"
#include "upserver/audio/UPAudioGrabberWorker.h"

#include "button/EDSUSBDongleConnection.h"
#include "button/tests/RecordingDongleConnection.h"
#include "codecs/EDSTimestampProvider.h"

#include "AudioOutputLink.h"
#include "DataPlanePeer.h"

#include <hid/SimulatedHidLinks.h>
#include <registry/RegistryKey.h>

#include "testsupport/Process.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace {

using pipelinetest::DataPlanePeer;
using pipelinetest::LoopbackConnectionClient;
using pipelinetest::waitUntil;

// Exercises Button audio at three levels: the command bytes a grabber writes to a recording
// connection, the packet pool by itself, and the Gen4 capture running in its grabber thread
// against a loopback data plane peer. Packets enter the capture either by direct call or from a
// scripted device on a local socket, are gathered into chunks and arrive at the peer as a header
// and payload. Capture work is asynchronous, so the tests wait on the peer's media or the
// capture's counters between steps. The connection must be accepted before the first packet, as
// earlier sound is lost.
class FixedClock : public EDSTimestampProvider {
public:
    // A constant that none of the packets use: a chunk stamped from the clock instead of from its
    // packet would show 99.
    uint32_t getTimestamp() override { return 99; }
};

// Builds the expected wire form: one code byte, the payload length as four bytes with the highest
// first, then the payload. Code 19 with the 12 bytes of "abc/edsaudio" starts 13 00 00 00 0c; an
// empty payload still carries four zero length bytes.
QByteArray command(uint8_t code, const QByteArray& payload)
{
    QByteArray bytes(1, char(code));
    const uint32_t n = uint32_t(payload.size());
    bytes.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
    return bytes + payload;
}

TEST(DongleGen3AudioGrabber, OpensOnceOnResumeAndClosesOnPauseAndDestruction)
{
    // Declared outside the block so that it outlives the grabber and still holds the command sent
    // by its destructor.
    RecordingDongleConnection connection;
    {
        upserver::DongleGen3AudioGrabber grabber(&connection);
        EXPECT_EQ(grabber.getAudioFormat().audioSampleRate, 22050);
        EXPECT_EQ(grabber.getAudioFormat().audioFormat, EDSCommon::Classic);
        grabber.resumeGrabbing(); // no descriptor yet
        grabber.startGrabbing();
        // Neither resume nor start may send anything while the descriptor is empty, as the open
        // command carries it.
        EXPECT_TRUE(connection.sentCommands().empty());
        grabber.setDescriptor(QStringLiteral("abc"));
        grabber.resumeGrabbing();
        grabber.resumeGrabbing();
        grabber.pauseGrabbing();
        grabber.pauseGrabbing();
        // Left open on purpose: the last close command in the expected list can then only come
        // from the destructor.
        grabber.resumeGrabbing();
    }
    const std::vector<QByteArray> expected = {
        command(19, "abc/edsaudio"), command(20, ""), command(19, "abc/edsaudio"), command(20, "")};
    EXPECT_EQ(connection.sentCommands(), expected);
    // Compares with literal bytes, so a mistake in the helper's length order cannot cancel out
    // against itself.
    EXPECT_EQ(expected.front().toHex(), QByteArray("130000000c") + QByteArray("abc/edsaudio").toHex());
}

TEST(AudioDataPool, ReusesBuffersOfTheSameSizeAndKeepsAtMostMaxPlusOne)
{
    AudioDataPool pool(100);
    AudioPacket first;
    pool.getAudioData(first, 4000);
    // The address is kept to recognise the same memory later; the packet itself gives up ownership
    // when it is returned.
    uint8_t* buffer = first.buffer.get();
    first.timestamp = 5;
    first.tag = 7;
    pool.returnAudioData(std::move(first));
    EXPECT_EQ(first.size, 0);
    AudioPacket same;
    pool.getAudioData(same, 4000);
    EXPECT_EQ(same.buffer.get(), buffer);
    // A reused buffer comes with its stamp and tag cleared, so values from its previous use cannot
    // leak into the next packet.
    EXPECT_EQ(same.timestamp, 0u);
    EXPECT_EQ(same.tag, 0);
    pool.returnAudioData(std::move(same));
    AudioPacket other;
    pool.getAudioData(other, 4096); // logs 4096 received, 4000 expected
    EXPECT_EQ(other.size, 4096);
    EXPECT_NE(other.buffer, nullptr);
    // 102 returns are one more than the pool of 100 may keep, so the last must be dropped whatever
    // was in it before. Their size of 8 differs from the earlier ones, and they are kept all the
    // same.
    for (int i = 0; i < 102; ++i) {
        AudioPacket spare;
        spare.buffer.reset(new uint8_t[8]);
        spare.size = 8;
        pool.returnAudioData(std::move(spare));
    }
    EXPECT_EQ(pool.spareCount(), 101);
}

// A Gen4 capture in its grabber thread, sending to a peer; packets are handed to it as the
// loopback library would (no device: the loopback exists and stays silent).
struct Gen4 {
    // Follows the session's order: address and descriptor, start, keys, then resume. It returns
    // only when both ends are connected, because the output drops chunks until then and the tests
    // count every one.
    Gen4()
        : client(peer.port()), thread([this] {
              return std::make_unique<UPAudioGrabberWorker>(std::make_unique<upserver::DongleGen4AudioCapture>(&clock));
          })
    {
        thread.setTcpStreamingParameters(QStringLiteral("127.0.0.1"), &client);
        thread.setDescriptor(QStringLiteral("gen4"));
        thread.startGrabbing();
        thread.setAudioGrabberParameters(QString::fromStdString(peer.encryptionKey),
                                         QString::fromStdString(peer.authenticationKey));
        thread.resumeGrabbing();
        EXPECT_TRUE(
            waitUntil([&] { return peer.connected == 1 && audiotest::outputLinked(thread.worker()->capture()); }));
    }
    // The cast holds because the factory given to the thread builds exactly this capture type.
    upserver::DongleGen4AudioCapture* capture() const
    {
        return static_cast<upserver::DongleGen4AudioCapture*>(thread.worker()->capture());
    }
    // Runs on the test's thread, and the bytes exist only until the call returns. Effects inside
    // the grabber thread show later, so callers wait for them.
    void packet(uint64_t timestamp, size_t size, uint8_t tag, char fill)
    {
        const std::string bytes(size, fill);
        capture()->onLoopbackPacket(timestamp, reinterpret_cast<const uint8_t*>(bytes.data()), int64_t(size), tag);
    }

    // Members are initialised in this order and the constructor depends on it: the configuration
    // directory is set before anything looks for devices, the peer has a port before the client
    // asks for it, and the clock exists before the thread. Destruction runs backwards, so the
    // thread ends first, while clock, peer and client are still there.
    testsupport::TempDir dir;
    testsupport::ScopedEnv env;
    // No simulated links: the capture's loopback finds no device (set before the capture exists).
    bool configured = [this] {
        env.set("XDG_CONFIG_HOME", dir.file("config"));
        return true;
    }();
    FixedClock clock;
    DataPlanePeer peer;
    LoopbackConnectionClient client;
    UPAudioGrabberThread thread;
};

TEST(DongleGen4AudioCapture, FiveOf1920MakeAChunkClosedByTheSixth)
{
    Gen4 gen4;
    EXPECT_EQ(gen4.thread.getAudioFormat().audioSampleRate, 48000);
    EXPECT_EQ(gen4.thread.getAudioFormat().audioChannelAmount, 2);
    EXPECT_EQ(gen4.thread.getAudioFormat().audioFormat, EDSCommon::LPCM);
    for (int i = 0; i < 5; ++i)
        gen4.packet(1000 + i, 1920, uint8_t(10 + i), char('a' + i));
    pipelinetest::spin(200);
    EXPECT_TRUE(gen4.peer.media.empty()) << "a chunk goes out only when a packet does not fit";
    // Five packets fill 9600 bytes; a sixth would make 11520, over the 10240 limit, so it pushes
    // the others out.
    gen4.packet(1005, 1920, 55, 'f');
    ASSERT_TRUE(waitUntil([&] { return gen4.peer.media.size() == 1; }));
    const auto& [header, payload] = gen4.peer.media.front();
    EXPECT_EQ(payload.size(), 9600u);
    // The stamp is the first packet's 1000, while the tag 55 belongs to the sixth, whose own bytes
    // are not in this payload.
    EXPECT_EQ(header.value64, 1000u);
    EXPECT_EQ(header.bytes[3], 55);
    EXPECT_EQ(header.value2, 48000u);
    EXPECT_EQ(header.bytes[0], 2);
    EXPECT_EQ(header.bytes[1], 16);
    EXPECT_EQ(payload[0], 'a');
    EXPECT_EQ(payload[9599], 'e');
    ASSERT_TRUE(waitUntil([&] { return gen4.capture()->gatheredBytes() == 1920; })) << "the sixth starts the next";
}

TEST(DongleGen4AudioCapture, AFullChunkWaitsAndALargerPacketGoesAlone)
{
    Gen4 gen4;
    // Exactly the limit still fits, and reaching it does not send the chunk.
    gen4.packet(1, 10240, 1, 'x');
    ASSERT_TRUE(waitUntil([&] { return gen4.capture()->gatheredBytes() == 10240; }));
    pipelinetest::spin(100);
    EXPECT_TRUE(gen4.peer.media.empty());
    // One byte over the limit can never be gathered: the waiting chunk goes first, keeping the
    // order, then this packet by itself, leaving nothing gathered.
    gen4.packet(2, 10241, 2, 'y');
    ASSERT_TRUE(waitUntil([&] { return gen4.peer.media.size() == 2; }));
    EXPECT_EQ(gen4.peer.media[0].second.size(), 10240u);
    EXPECT_EQ(gen4.peer.media[0].first.value64, 1u);
    EXPECT_EQ(gen4.peer.media[1].second.size(), 10241u);
    EXPECT_EQ(gen4.peer.media[1].first.value64, 2u);
    EXPECT_EQ(gen4.peer.media[1].first.bytes[3], 2);
    EXPECT_EQ(gen4.capture()->gatheredBytes(), 0);
}

TEST(DongleGen4AudioCapture, PauseDropsTheGatheredChunk)
{
    Gen4 gen4;
    gen4.packet(1, 1920, 1, 'a');
    gen4.packet(2, 1920, 1, 'b');
    ASSERT_TRUE(waitUntil([&] { return gen4.capture()->gatheredBytes() == 3840; }));
    gen4.thread.pauseGrabbing();
    // Pausing takes effect in the grabber thread. Waiting for zero makes sure the next packet
    // meets a paused capture.
    ASSERT_TRUE(waitUntil([&] { return gen4.capture()->gatheredBytes() == 0; }));
    gen4.packet(3, 1920, 1, 'c'); // not capturing: ignored
    gen4.thread.resumeGrabbing();
    // Packets handed over before capturing resumes would be ignored, and six are needed to close a
    // chunk.
    ASSERT_TRUE(waitUntil([&] { return gen4.capture()->isCapturing(); }));
    for (int i = 0; i < 6; ++i)
        gen4.packet(10 + i, 1920, 9, char('k' + i));
    ASSERT_TRUE(waitUntil([&] { return gen4.peer.media.size() == 1; }));
    // Stamp 10 and 'k' show that neither the two packets from before the pause nor the one during
    // it survived.
    EXPECT_EQ(gen4.peer.media[0].first.value64, 10u);
    EXPECT_EQ(gen4.peer.media[0].second[0], 'k');
}

// A python3 device side writes RaDAd reports into the simulated HID link; the session's Gen4
// grabber sends 9600-byte chunks of them.
TEST(DongleGen4AudioCapture, RadadReportsFromTheSimulatedLinkReachThePeer)
{
    const std::string python = testsupport::findProgram("python3");
    if (python.empty())
        GTEST_SKIP() << "python3 is not installed";
    testsupport::TempDir dir;
    testsupport::ScopedEnv env;
    env.set("XDG_CONFIG_HOME", dir.file("config"));
    const std::string socketPath = dir.file("gen4-audio.sock");
    {
        // The link must be registered before the grabber is created, so that its capture finds a
        // device. The block closes the key once it is synced.
        registry::RegistryKey key(registry::Hive::CurrentUser, QString::fromLatin1(rawhid::kSimulatedHidKey) + "\\audio");
        key.setValue("Path", QString::fromStdString(socketPath));
        key.setValue("VendorId", "0x2F4E");
        key.setValue("ProductId", "0x0104");
        key.setValue("UsagePage", 129);
        key.setValue("Usage", 141);
        ASSERT_TRUE(key.sync());
    }
    // The script prints READY only after listening, sends after the first input line, and holds
    // the link open until the second. Each report is one message: a zero byte, a 16-byte
    // little-endian header and 1920 bytes of sound. Eleven reports make two chunks of five, and
    // the eleventh closes the second. The lowest level, -20480, still fits the signed 16-bit
    // field.
    const char* script = R"(
import socket, struct, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
s.bind(sys.argv[1]); s.listen(1)
print("READY", flush=True)
c, _ = s.accept()
sys.stdin.readline()
for i in range(11):
    ts = 50000 + i * 10
    level = -256 * i * 8
    payload = bytes([(i * 7 + k) % 256 for k in range(1920)])
    c.send(b"\x00" + struct.pack('<HBBHHIhH', 0xC0BA, 1, 5, 0, 0, ts, level, 1920) + payload)
print("SENT", flush=True)
sys.stdin.readline()
)";
    QProcess device;
    device.start(QString::fromStdString(python), {QStringLiteral("-c"), QString::fromLatin1(script),
                                                  QString::fromStdString(socketPath)});
    // Ends as soon as the link is up; a busy machine starts python slowly.
    ASSERT_TRUE(device.waitForReadyRead(60000)) << "the simulated link did not start";
    ASSERT_EQ(device.readLine().trimmed(), "READY");

    FixedClock clock;
    DataPlanePeer peer;
    LoopbackConnectionClient client(peer.port());
    {
        auto grabber = upserver::grabber_factory::createAudioGrabber(nullptr, true, &clock);
        EXPECT_EQ(grabber->getAudioFormat().audioSampleRate, 48000);
        grabber->setTcpStreamingParameters(QStringLiteral("127.0.0.1"), &client);
        grabber->setDescriptor(QStringLiteral("gen4"));
        grabber->startGrabbing();
        grabber->setAudioGrabberParameters(QString::fromStdString(peer.encryptionKey),
                                           QString::fromStdString(peer.authenticationKey));
        grabber->resumeGrabbing();
        auto* thread = dynamic_cast<UPAudioGrabberThread*>(grabber.get());
        ASSERT_NE(thread, nullptr);
        // The device is told to send only after this, because it sends its eleven reports once and
        // a lost one would leave the second chunk open.
        ASSERT_TRUE(
            waitUntil([&] { return peer.connected == 1 && audiotest::outputLinked(thread->worker()->capture()); }));
        device.write("GO\n");
        ASSERT_TRUE(waitUntil([&] { return peer.media.size() == 2; }, 10000));
        device.write("END\n");
    }
    device.waitForFinished(5000);
    EXPECT_EQ(peer.descriptors.front(), "gen4/1/1/audio");
    for (size_t chunk = 0; chunk < 2; ++chunk) {
        const auto& [header, payload] = peer.media[chunk];
        // Chunk 0 holds reports 0 to 4 and is closed by 5; chunk 1 holds 5 to 9 and is closed by
        // 10. The expected stamps are therefore 50000 and 50050.
        const int first = int(chunk) * 5;
        const int closing = first + 5;
        EXPECT_EQ(payload.size(), 9600u);
        EXPECT_EQ(header.value2, 48000u);
        EXPECT_EQ(header.bytes[0], 2);
        EXPECT_EQ(header.bytes[1], 16);
        EXPECT_EQ(header.value64, uint64_t(50000 + first * 10));
        // The level of the packet that closed the chunk, in 1/256 dB: -8 dB per packet.
        EXPECT_EQ(header.bytes[3], uint8_t(100 + (-256 * closing * 8) * 100 / 20480)) << closing;
        // Looks at the fourth byte of each packet's share, which depends on the report number:
        // report 7 gives 7 * 7 + 3 = 52. Leftover header bytes or swapped packets would shift it.
        for (int p = 0; p < 5; ++p)
            EXPECT_EQ(payload[size_t(p) * 1920 + 3], uint8_t(((first + p) * 7 + 3) % 256));
    }
}

} // namespace
