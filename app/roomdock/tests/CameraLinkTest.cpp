// The camera link against the python room dock (tests/peers/roomdock/fake_room_dock.py): plain TCP
// where the test allows it, TLS with the laptop as server otherwise; the camera pipeline end to end
// with a real JPEG that ffprobe decodes.
#include "roomdock/CameraPipeline.h"
#include "roomdock/CameraProtocol.h"
#include "roomdock/PlaceholderFrame.h"

#include "RoomDockPeer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/Process.h"
#include "testsupport/TempDir.h"
#include "testsupport/WaitUntil.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using roomdockpeer::RoomDockPeer;

// Both strings are hex dumps of 20-byte messages, and their first byte, 14, is that length. The
// shorter commands further down follow the same rule, with 0c for twelve bytes and 04 for four.
const std::string kVersionHex = "1400000502000000030000000000000000000000";
// The numbers are little-endian 32-bit values: 00050000 is 1280, d0020000 is 720 and 0f000000 is
// 15. The string therefore matches start(1280, 720, 15) alone, and a test that starts with another
// size or rate cannot compare against it.
const std::string kStartHex = "140000010000000000050000d00200000f000000";

std::string pki(const std::string& name) { return testsupport::readFile(testsupport::sourceDir() + "/tests/pki/" + name); }


// Frames as the callback hands them, kept for the test thread.
struct Frames {
    // Guards the vector, because the link delivers frames while the test thread is polling
    // count().
    std::mutex mutex;
    std::vector<Bytes> frames;
    // The returned function holds a pointer to this object, so a Frames must outlive the protocol
    // or pipeline it is given to. The tests ensure that by declaring it first. The bytes are
    // copied during the call, so they stay readable after the caller reuses its buffer.
    std::function<void(const uint8_t*, int64_t)> callback()
    {
        return [this](const uint8_t* data, int64_t length) {
            std::lock_guard<std::mutex> lock(mutex);
            frames.emplace_back(data, data + length);
        };
    }
    size_t count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return frames.size();
    }
    // Returns a copy, since a frame arriving later may reallocate the vector and invalidate a
    // reference. An index that has not arrived yet throws std::out_of_range, so wait on count()
    // first.
    Bytes at(size_t i)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return frames.at(i);
    }
};

// What the peer sends as the data of frame `counter` of `size` bytes.
Bytes pattern(size_t size, int counter)
{
    // Byte i is (31 * i + counter) modulo 256. For counter 0 the data begins 0, 31, 62, and byte 9
    // is 279 - 256 = 23. Counter 1 shifts every byte by one, so neighbouring frames differ from
    // their first byte on and cannot be mistaken for each other.
    Bytes out(size);
    for (size_t i = 0; i < size; ++i)
        out[i] = uint8_t((i * 31 + size_t(counter)) & 0xFF);
    return out;
}

bool startsWith(const Bytes& whole, const Bytes& prefix)
{
    // The size test must come first: std::equal walks the whole prefix and would read past the end
    // of a shorter frame. Prefixes are compared because delivered frames are longer than the data
    // that was sent.
    return whole.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), whole.begin());
}

// Parameters for a link without certificates. The callback in them refers to the given Frames,
// which has to stay alive as long as the protocol does.
lpconference::CameraProtocol::Parameters plain(uint16_t port, Frames& frames)
{
    lpconference::CameraProtocol::Parameters p;
    p.address = "127.0.0.1";
    p.port = port;
    p.frameCallback = frames.callback();
    p.allowPlainTcp = true;
    return p;
}

TEST(CameraProtocol, FramesOverTheLongerBufferPlaceholderAndCommands)
{
    // Five deliveries are expected from this script: three frames, then one placeholder for each
    // of the two statuses of 1. The status 5 between them separates the two, so the second
    // placeholder is a reaction to a new change.
    RoomDockPeer peer("camera", {"--plain", "--status", "0", "--frame", "5000", "--frame", "3000", "--frame", "3000",
                                 "--after-status", "1", "--after-status", "5", "--after-status", "1"});
    const uint16_t port = peer.waitUntilListening();
    ASSERT_NE(port, 0);
    Frames frames;
    auto protocol = std::make_unique<lpconference::CameraProtocol>(plain(port, frames));
    EXPECT_TRUE(protocol->isConnected());
    protocol->start(1280, 720, 15);
    ASSERT_TRUE(testsupport::waitUntil([&] { return frames.count() >= 5; }));
    // 5 000 bytes travel as 5 060, 3 000 as 3 036; the third frame is assembled in the first one's
    // buffer and comes out as long as it.
    EXPECT_EQ(frames.at(0).size(), 5060u);
    EXPECT_TRUE(startsWith(frames.at(0), pattern(5000, 0)));
    // Delivered lengths are whole multiples of 1012: 3000 bytes need three units, 3036, and 5000
    // bytes need five, 5060.
    EXPECT_EQ(frames.at(1).size(), 3036u);
    EXPECT_TRUE(startsWith(frames.at(1), pattern(3000, 1)));
    EXPECT_EQ(frames.at(2).size(), 5060u);
    // Just the 3000 sent bytes are compared. What follows them in the 5060 is left open, so a
    // consumer must not take the length of a delivered frame for the length of its image.
    EXPECT_TRUE(startsWith(frames.at(2), pattern(3000, 2)));
    // Stopped (wire 1) twice: the placeholder each time; wire 5 (library 0) nothing.
    const Bytes placeholder(lpconference::placeholderFrame,
                            lpconference::placeholderFrame + lpconference::placeholderFrameSize);
    EXPECT_EQ(frames.at(3), placeholder);
    EXPECT_EQ(frames.at(4), placeholder);
    EXPECT_EQ(lpconference::placeholderFrameSize, 33265u);
    // The library's numbering differs from the wire's. The last status sent was 1 and reads back
    // as 3; elsewhere in these tests wire 0 reads back as 2.
    EXPECT_EQ(protocol->getStatus(), 3u);

    // The latest frame can be fetched while the stream runs, and stop() has to clear it so that no
    // stale picture is served afterwards.
    EXPECT_FALSE(protocol->getLatestFrame().empty());
    // The order of these three calls matters, as the report joins their messages into one string.
    // Control 32 goes out as control 0, and the 7 appears as 07000000.
    protocol->setUvcValue(32, 7);
    protocol->requestOwnership();
    protocol->stop();
    EXPECT_TRUE(protocol->getLatestFrame().empty());
    // The link is torn down before the report and the final frame count are read, so nothing can
    // be added to either while they are compared.
    protocol.reset();

    const Json::Value r = peer.report();
    ASSERT_EQ(r["sessions"].size(), 1u);
    EXPECT_EQ(r["sessions"][0]["first"].asString(), kVersionHex) << "Version first on the TCP connection";
    EXPECT_EQ(r["sessions"][0]["second"].asString(), kStartHex);
    EXPECT_EQ(r["sessions"][0]["rest"].asString(), "0c00000400000000070000000400000a04000002")
        << "SetControl for control 0, RequestOwnership, Stop";
    // Still five: neither stop() nor the destructor hands out another frame or placeholder.
    EXPECT_EQ(frames.count(), 5u);
}

TEST(CameraProtocol, OversizedFrameTotalIsSkipped)
{
    auto& log = testsupport::LogCapture::instance();
    log.clear();
    // 9437184 is 9 * 1024 * 1024. The oversized frame comes first, so the test also shows that the
    // receiver finds its place in the stream again and delivers the small frame behind it.
    RoomDockPeer peer("camera", {"--plain", "--frame", "big:9437184", "--frame", "1000"});
    const uint16_t port = peer.waitUntilListening();
    ASSERT_NE(port, 0);
    Frames frames;
    auto protocol = std::make_unique<lpconference::CameraProtocol>(plain(port, frames));
    protocol->start(1280, 720, 15);
    ASSERT_TRUE(testsupport::waitUntil([&] { return frames.count() >= 1; }));
    EXPECT_EQ(frames.at(0).size(), 1012u);
    // The pattern counter is 1 because the skipped frame used up number 0. Its 1000 bytes fill one
    // unit of 1012.
    EXPECT_TRUE(startsWith(frames.at(0), pattern(1000, 1)));
    // Exactly one log line is expected for the whole frame, however many pieces it arrives in.
    EXPECT_EQ(log.count("[CameraProtocol::onFrameData] frame of 9437184 bytes is above the limit"), 1);
    protocol.reset();
    peer.report();
    // The skipped frame must not reach the callback in any form, not even as an empty or partial
    // delivery.
    EXPECT_EQ(frames.count(), 1u);
}

TEST(CameraProtocol, EmptyRootCaWithoutPermissionIsATlsFailure)
{
    auto& log = testsupport::LogCapture::instance();
    log.clear();
    // A listener that accepts (backlog) but never speaks.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Value initialisation leaves the port at zero, which lets bind choose a free one. getsockname
    // then reads the chosen port back into the same structure.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(fd, 8), 0);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    Frames frames;
    // The kernel stores the port in network byte order, hence ntohs before it goes into the
    // parameters.
    auto parameters = plain(ntohs(address.sin_port), frames);
    // With no root certificate set and plain TCP forbidden, the link has to fail. Quietly falling
    // back to an unencrypted connection would make isConnected() true below.
    parameters.allowPlainTcp = false;
    {
        // The first attempt is made inside the constructor, which is why its result and its log
        // lines can be checked without waiting. The inner block destroys the protocol before the
        // listener is closed, so any retry still finds the same silent listener.
        lpconference::CameraProtocol protocol(parameters);
        EXPECT_FALSE(protocol.isConnected());
        EXPECT_GE(log.count("[CameraProtocol::tryToConnect] tls failure: no root CA certificate"), 1);
        // The TLS failure may be logged again by retries, so it is counted with a lower bound,
        // while the notice about retrying is expected once.
        EXPECT_EQ(log.count("lpconference::CameraProtocol failed to connect to RD-Camera, retrying"), 1);
    }
    ::close(fd);
}

TEST(CameraProtocol, RedialsAfterATlsFailure)
{
    auto& log = testsupport::LogCapture::instance();
    log.clear();
    // Two sessions are scripted: one whose certificate the laptop must refuse, then one it
    // accepts. Status 0 is what the wait on getStatus() further down depends on.
    RoomDockPeer peer("camera", {"--bad-tls-first", "--sessions", "2", "--status", "0"});
    const uint16_t port = peer.waitUntilListening();
    ASSERT_NE(port, 0);
    Frames frames;
    lpconference::CameraProtocol::Parameters p;
    p.address = "127.0.0.1";
    p.port = port;
    // No allowPlainTcp here, so the three PEM texts are what the link has to work with. They are
    // passed as contents, not as file names.
    p.rootCaCertificate = pki("ca.pem");
    p.certificate = pki("laptop.pem");
    p.privateKey = pki("laptop.key");
    p.frameCallback = frames.callback();
    auto protocol = std::make_unique<lpconference::CameraProtocol>(p);
    // The self-signed room dock is refused; the next attempt finds the good one.
    ASSERT_TRUE(testsupport::waitUntil([&] { return protocol->isConnected(); }, std::chrono::seconds(30)));
    // Called once the good link is up. The size differs from the one in kStartHex, so this test
    // leaves the second message unchecked.
    protocol->start(640, 480, 30);
    // Wire status 0 reads back as 2, which proves that messages are received over the redialled
    // link and not just that the handshake succeeded.
    ASSERT_TRUE(testsupport::waitUntil([&] { return protocol->getStatus() == 2; }, std::chrono::seconds(20)));
    protocol.reset();
    const Json::Value r = peer.report();
    ASSERT_EQ(r["sessions"].size(), 2u);
    // The refused attempt counts as a session of its own, and the Version message must come first
    // again on the one after it.
    EXPECT_TRUE(r["sessions"][0].isMember("refused"));
    EXPECT_EQ(r["sessions"][1]["first"].asString(), kVersionHex);
    EXPECT_GE(log.count("[CameraProtocol::tryToConnect] tls failure: "), 1);
}

TEST(CameraPipeline, JpegFramesOverTlsAndARedialWithAFreshVersion)
{
    if (testsupport::findProgram("ffmpeg").empty() || testsupport::findProgram("ffprobe").empty())
        GTEST_SKIP() << "ffmpeg is not installed (scripts/install-deps)";
    testsupport::TempDir dir;
    const std::string jpeg = dir.file("f.jpg");
    // Produces a single 1280x720 picture, the same size that kStartHex and the probe results below
    // expect.
    ASSERT_EQ(testsupport::runProcess("ffmpeg", {"-loglevel", "error", "-f", "lavfi", "-i", "testsrc2=s=1280x720",
                                                 "-frames:v", "1", jpeg})
                  .exitCode,
              0);
    const std::string jpegBytes = testsupport::readFile(jpeg);
    // Catches an empty or truncated file here, since an empty prefix would satisfy startsWith for
    // whatever frame arrived.
    ASSERT_GT(jpegBytes.size(), 1000u);

    // Two sessions: the peer drops the first once the ownership request shows that the laptop has
    // taken in its frame and status, and the pipeline's protocol dials again.
    RoomDockPeer peer("camera", {"--sessions", "2", "--drop-after", "4", "--status", "0", "--frame", jpeg,
                                 "--after-status", "1"});
    const uint16_t port = peer.waitUntilListening();
    ASSERT_NE(port, 0);
    // Must be declared before the pipeline: the frame sink keeps a pointer to it, and locals are
    // destroyed in reverse order.
    Frames sink;
    lpconference::Pipeline::Configuration configuration;
    configuration.host = "127.0.0.1";
    configuration.port = port;
    configuration.caCertificate = pki("ca.pem");
    configuration.certificatePem = pki("laptop.pem");
    configuration.keyPem = pki("laptop.key");
    auto collect = sink.callback();
    // The sink is handed a non-const pointer, so this wrapper adapts it to the collector's const
    // signature. It holds its own copy of the collector.
    configuration.frameSink = [collect](unsigned char* data, int64_t length) { collect(data, length); };
    auto pipeline = std::make_unique<lpconference::CameraPipeline>();
    EXPECT_EQ(pipeline->deviceType(), 1);
    // Both calls have to be harmless on a pipeline that has neither configuration nor protocol
    // yet.
    pipeline->stop(); // before the first start: nothing
    pipeline->requestOwnership();
    pipeline->configure(configuration, nullptr);
    ASSERT_TRUE(pipeline->start());
    // Two deliveries make up the first session: the JPEG, then the placeholder caused by status 1.
    // Asking for ownership before both have arrived could end the session too early.
    ASSERT_TRUE(testsupport::waitUntil([&] { return sink.count() >= 2; }, std::chrono::seconds(40)));
    // This request is the four bytes 0400000a, which the report lists as beforeDrop. It triggers
    // the drop, and the second session then repeats frame and placeholder, bringing the count to
    // four.
    pipeline->requestOwnership();
    ASSERT_TRUE(testsupport::waitUntil([&] { return sink.count() >= 4; }, std::chrono::seconds(40)));

    const Bytes frame = sink.at(0);
    // The JPEG is delivered with its padding up to the next multiple of 1012, so the comparison
    // with the file covers the leading bytes.
    EXPECT_EQ(frame.size() % 1012, 0u);
    EXPECT_TRUE(startsWith(frame, Bytes(jpegBytes.begin(), jpegBytes.end())));
    EXPECT_EQ(sink.at(1).size(), 33265u);
    // Placeholders count as frames in the statistics, just as they do in the sink. Reading resets
    // the counters, so a second read here would not give the same number.
    EXPECT_EQ(pipeline->readStatistics().first, sink.count());
    // Probes both kinds of picture. The first shows that a decoder tolerates the padding after the
    // image, the second that the placeholder is a valid JPEG of the same dimensions.
    for (const auto& [name, bytes] : {std::make_pair(std::string("frame.jpg"), frame), std::make_pair(std::string("placeholder.jpg"), sink.at(1))}) {
        testsupport::writeFile(dir.file(name), std::string(bytes.begin(), bytes.end()));
        const auto probe = testsupport::runProcess(
            "ffprobe", {"-v", "error", "-show_entries", "stream=width,height", "-of", "csv=p=0", dir.file(name)});
        EXPECT_EQ(probe.exitCode, 0) << probe.error;
        EXPECT_EQ(probe.output, "1280,720\n") << name;
    }

    pipeline->stop();
    pipeline.reset();
    const Json::Value r = peer.report();
    ASSERT_EQ(r["sessions"].size(), 2u);
    EXPECT_EQ(r["sessions"][0]["first"].asString(), kVersionHex);
    EXPECT_EQ(r["sessions"][0]["second"].asString(), kStartHex);
    EXPECT_EQ(r["sessions"][0]["beforeDrop"].asString(), "0400000a");
    EXPECT_EQ(r["sessions"][1]["first"].asString(), kVersionHex) << "a fresh Version on the new link";
}

TEST(CameraPipeline, FileBasedKeysAreRefusedAndFramesAfterStopAreDropped)
{
    int created = 0;
    // Keeps the callback that the pipeline gives its protocol, so the test can deliver a frame
    // even after stop(), as a late network thread might.
    std::function<void(const uint8_t*, int64_t)> deliver;
    // A protocol that does nothing, so that every frame in this test comes from an explicit
    // deliver call.
    struct Quiet : lpconference::Protocol {
        void start(int32_t, int32_t, int32_t) override {}
        void stop() override {}
        void requestOwnership() override {}
        std::vector<uint8_t> getLatestFrame() override { return {}; }
    };
    // Replaces the creation of the real protocol. It counts its calls and stores the frame
    // callback in locals captured by reference, which are declared before the pipeline and so
    // outlive it.
    lpconference::CameraPipeline pipeline([&](const std::string&, uint16_t, const std::string&, const std::string&,
                                              const std::string&, std::function<void(const uint8_t*, int64_t)> frame) {
        ++created;
        deliver = std::move(frame);
        return std::unique_ptr<lpconference::Protocol>(new Quiet);
    });
    lpconference::Pipeline::Configuration configuration;
    configuration.useFiles = true;
    pipeline.configure(configuration, nullptr);
    // The refusal has to come before a protocol is created, which the untouched counter confirms.
    EXPECT_THROW(pipeline.start(), std::invalid_argument);
    EXPECT_EQ(created, 0);

    configuration.useFiles = false; // and no frame sink: frames are still counted
    // The same pipeline must be usable after a refused start, once it has been given the corrected
    // configuration.
    pipeline.configure(configuration, nullptr);
    ASSERT_TRUE(pipeline.start());
    const uint8_t bytes[3] = {1, 2, 3};
    deliver(bytes, 3);
    pipeline.stop();
    deliver(bytes, 3);
    // The pair is frames and bytes: one frame of three bytes from the call before stop(), nothing
    // from the one after it.
    EXPECT_EQ(pipeline.readStatistics(), std::make_pair(uint64_t(1), uint64_t(3)));
    // The first read cleared both counters, so a reader gets the amount since its previous read
    // and not a running total.
    EXPECT_EQ(pipeline.readStatistics(), std::make_pair(uint64_t(0), uint64_t(0)));
}

} // namespace
