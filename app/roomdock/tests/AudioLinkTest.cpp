// The audio link against real peers on loopback: the DTLS client against openssl s_server, and the
// whole pipeline against dtls_relay and the python3 room dock (tone both ways, keep-alives when
// idle, redial of a silent room dock).
#include "AudioPeers.h"

#include "roomdock/AudioPipeline.h"
#include "roomdock/BunitaConnectionWrapper.h"
#include "roomdock/ConnectionSettings.h"
#include "roomdock/ControlProtocolConnectionInterface.h"

#include "testsupport/LogCapture.h"
#include "testsupport/Process.h"
#include "testsupport/TempDir.h"
#include "testsupport/WaitUntil.h"

#include <bunita/src/generic/log.h>
#include <certificatehelper/Csr.h>
#include <certificatehelper/Name.h>
#include <certificatehelper/PrivateKey.h>

#include <gtest/gtest.h>
#include <json/json.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <thread>

using namespace lpconference;

namespace {

std::string fileText(const std::string& path);

std::string pki() { return testsupport::sourceDir() + "/tests/pki"; }

// A key and a certificate issued by the test CA for a request made the way the session makes it.
struct SessionPair {
    std::string keyPem;
    std::string certificatePem;
    SessionPair()
    {
        using namespace certificatehelper;
        const PrivateKey key = PrivateKey::createRsaKey(2048);
        keyPem = key.serialize(PEM);
        Name name;
        name.addEntry(Name::C, "BE");
        name.addEntry(Name::O, "Velto");
        name.addEntry(Name::CN, "Lumaportal-client-1");
        Csr csr;
        csr.setSubjectName(name);
        csr.setPublicKey(key.getPublicKey());
        csr.sign(key, SHA256);
        const auto r = testsupport::runProcess("openssl",
                                               {"x509", "-req", "-CA", pki() + "/ca.pem", "-CAkey", pki() + "/ca.key",
                                                "-set_serial", "77", "-days", "2", "-sha256"},
                                               csr.serialize(PEM), 60000);
        EXPECT_EQ(r.exitCode, 0) << r.error;
        certificatePem = r.output;
    }
};

uint16_t freeUdpPort()
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    close(fd);
    return ntohs(a.sin_port);
}

// Whether something has bound the UDP port on loopback.
bool udpPortBound(uint16_t port)
{
    char needle[32];
    std::snprintf(needle, sizeof needle, "0100007F:%04X ", unsigned(port));
    return fileText("/proc/net/udp").find(needle) != std::string::npos;
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Frequency of a tone from its rising zero crossings, interpolated.
double frequency(const std::vector<double>& x)
{
    // The median spacing of rising zero crossings: a dropout (a busy machine) costs a few spacings,
    // not the pitch.
    std::vector<double> spacings;
    double previous = -1;
    for (size_t i = 1; i < x.size(); ++i)
        if (x[i - 1] < 0 && x[i] >= 0) {
            const double at = double(i - 1) + (-x[i - 1]) / (x[i] - x[i - 1]);
            if (previous >= 0)
                spacings.push_back(at - previous);
            previous = at;
        }
    if (spacings.empty())
        return 0;
    std::nth_element(spacings.begin(), spacings.begin() + long(spacings.size() / 2), spacings.end());
    return 48000.0 / spacings[spacings.size() / 2];
}

struct NoControl : ControlProtocolConnectionInterface {
    bool isConnected() override { return false; }
    bool connect(const ConnectionSettings&) override { return false; }
    bool disconnect() override { return false; }
    void setMicActive(bool) override {}
    void requestTakeover() override {}
};

Pipeline::Configuration configuration(const SessionPair& pair, uint16_t port)
{
    Pipeline::Configuration c;
    c.host = "127.0.0.1";
    c.port = port;
    c.certificatePem = pair.certificatePem;
    c.keyPem = pair.keyPem;
    c.caCertificate = pki() + "/ca.pem";
    c.minimumDelayMs = 50.0f;
    c.period = [] { return std::chrono::milliseconds(10); };
    c.level = [] { return int16_t(0); };
    c.diagnostics = [] { return AudioDeviceDiagnostics(); };
    return c;
}

std::unique_ptr<AudioPipeline> pipelineWithoutControl()
{
    AudioPipeline::Environment e;
    e.makeControl = [] { return std::make_unique<NoControl>(); };
    return std::make_unique<AudioPipeline>(std::make_unique<BunitaConnectionWrapper>(), e);
}

} // namespace

TEST(AudioLink, OpensslDtlsServerAcceptsOnlyTheSessionsCertificate)
{
    bunita::LogDrainThread bunitaLog([](const std::string&) {}); // the pipeline holds one as well
    const SessionPair pair;
    testsupport::TempDir dir;
    std::ofstream(dir.file("self.pem")) << fileText(pki() + "/roomdock-selfsigned.pem");
    std::ofstream(dir.file("self.key")) << fileText(pki() + "/roomdock-selfsigned.key");
    struct Case {
        const char* name;
        std::string certificate, key;
        bool accepted;
    };
    const Case cases[] = {
        {"issued by the CA", pair.certificatePem, pair.keyPem, true},
        {"self-signed", fileText(dir.file("self.pem")), fileText(dir.file("self.key")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint16_t port = freeUdpPort();
        roomdockpeer::BackgroundProcess server(
            "/usr/bin/openssl",
            {"s_server", "-dtls1_2", "-accept", "127.0.0.1:" + std::to_string(port), "-cert", pki() + "/roomdock.pem",
             "-key", pki() + "/roomdock.key", "-CAfile", pki() + "/ca.pem", "-Verify", "2", "-verify_return_error", "-quiet"},
            dir.file(std::string("server-") + (c.accepted ? "a" : "b")));
        ASSERT_TRUE(server.started());
        ConnectionSettings settings;
        settings.host = "127.0.0.1";
        settings.port = port;
        settings.certificatePem = c.certificate;
        settings.keyPem = c.key;
        settings.caFile = pki() + "/ca.pem";
        ASSERT_TRUE(testsupport::waitUntil([&] { return udpPortBound(port); }, std::chrono::seconds(30)));
        BunitaConnectionWrapper link;
        const bool connected = link.connect(settings);
        EXPECT_EQ(connected, c.accepted);
        if (connected) {
            const uint8_t hello[] = {1, 2, 3};
            EXPECT_TRUE(link.send(hello, sizeof hello));
        }
        link.close();
    }
}

TEST(AudioLink, BadKeyMaterialThrows)
{
    bunita::LogDrainThread bunitaLog([](const std::string&) {});
    BunitaConnectionWrapper link;
    ConnectionSettings settings;
    settings.host = "127.0.0.1";
    settings.port = 9;
    settings.useFiles = true;
    EXPECT_ANY_THROW(link.connect(settings));
    settings.useFiles = false;
    settings.certificatePem = "not a certificate";
    EXPECT_ANY_THROW(link.connect(settings));
    link.close();
}

TEST(AudioLink, ToneBothWaysThroughTheRelay)
{
    const SessionPair pair;
    roomdockpeer::AudioPeers peers({"--tone", "440"});
    ASSERT_NE(peers.dtlsPort(), 0);
    auto pipeline = pipelineWithoutControl();
    Pipeline::AudioHooks hooks;
    pipeline->configure(configuration(pair, peers.dtlsPort()), &hooks);
    pipeline->start();

    // The meeting application: plays a 1 kHz sine and records the microphone, 10 ms at a time.
    std::vector<double> recorded;
    std::vector<int16_t> frames(960);
    const auto begin = std::chrono::steady_clock::now();
    auto next = begin;
    unsigned offset = 0;
    while (std::chrono::steady_clock::now() - begin < std::chrono::seconds(4)) {
        for (unsigned i = 0; i < 480; ++i)
            frames[2 * i] = frames[2 * i + 1] =
                int16_t(16000 * std::sin(2 * M_PI * 1000.0 * (offset + i) / 48000.0));
        offset += 480;
        hooks.speaker(frames.data(), 480);
        if (hooks.microphone(frames.data(), 480))
            for (unsigned i = 0; i < 480; ++i)
                recorded.push_back(frames[2 * i]);
        next += std::chrono::milliseconds(10);
        std::this_thread::sleep_until(next);
    }
    pipeline->stop();
    pipeline.reset();
    const auto received = peers.received();
    EXPECT_EQ(peers.handshakes().size(), 1u);

    Json::Value request;
    request["op"] = "decode_packets";
    int audioPackets = 0;
    for (const auto& hex : received)
        if (hex.size() == 2 * 502) {
            ++audioPackets;
            EXPECT_EQ(hex.substr(0, 8), "bac00105");
            request["packets"].append(hex);
        }
    ASSERT_GT(audioPackets, 100);
    const auto decoded = testsupport::runProcess(
        "/usr/bin/python3", {testsupport::sourceDir() + "/tests/peers/radad/radad_peer.py"},
        Json::writeString(Json::StreamWriterBuilder(), request), 120000);
    ASSERT_EQ(decoded.exitCode, 0) << decoded.error;
    Json::Value answer;
    std::istringstream in(decoded.output);
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &answer, nullptr));
    std::vector<double> played;
    for (const auto& v : answer["out0"])
        played.push_back(v.asDouble());
    EXPECT_NEAR(frequency(played), 1000.0, 5.0);

    // The room dock's tone, after the bridge has filled: drop the leading silence.
    size_t start = 0;
    while (start < recorded.size() && std::abs(recorded[start]) < 100)
        ++start;
    ASSERT_LT(start + 48000, recorded.size()) << "at least a second of the room dock's microphone";
    EXPECT_NEAR(frequency(std::vector<double>(recorded.begin() + long(start) + 4800, recorded.end())), 440.0, 5.0);
}

TEST(AudioLink, IdleSendsOnlyKeepAlivesAndASilentRoomDockIsRedialled)
{
    const SessionPair pair;
    roomdockpeer::AudioPeers peers({});
    ASSERT_NE(peers.dtlsPort(), 0);
    auto pipeline = pipelineWithoutControl();
    Pipeline::AudioHooks hooks;
    pipeline->configure(configuration(pair, peers.dtlsPort()), &hooks);
    // Nothing comes back from the room dock: after 3 s the link is dialled again.
    ASSERT_TRUE(testsupport::waitUntil([&] { return peers.handshakes().size() >= 2; }, std::chrono::seconds(30)));
    pipeline.reset();
    for (const auto& line : peers.handshakes())
        EXPECT_EQ(line.rfind("HANDSHAKE ok", 0), 0u) << line;
    const auto received = peers.received();
    ASSERT_FALSE(received.empty());
    for (const auto& hex : received)
        EXPECT_EQ(hex, "bac00101000000000000000000000000");
}
