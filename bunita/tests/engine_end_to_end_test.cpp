// The whole engine as a host runs it: the factory with the dummy speakerphone, the selector and
// its claims, and remote clients over DTLS (socat's DTLS client fed by the python3 RaDAd peer),
// each networked test alone in a network namespace of its own.

#include "audio_test_support.h"
#include "scripted_host.h"

#include <bunita/src/processing/radad_codec.h>

#include <testsupport/NamespacedTest.h>
#include <testsupport/Process.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

namespace {

using namespace bunitatest;

const char* const kMarker = "BUNITA_ENGINE_E2E_INNER";
const int32_t kPort = 47160; // inside the test's own namespace only

std::string pki(const std::string& name) { return testsupport::sourceDir() + "/tests/pki/" + name; }

// The host's log: a standalone logger drained by the factory's logging loop into this list.
class HostLog {
public:
    HostLog()
    {
        bunita::installStandaloneLogger();
        bunita::setLogCallback([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.push_back(line.size() > 9 ? line.substr(9) : line);
        });
    }
    ~HostLog() { bunita::removeStandaloneLogger(); }
    std::vector<std::string> lines()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    bool has(const std::string& text) { return contains(lines(), text); }
    bool waitFor(const std::string& text, std::chrono::milliseconds t = std::chrono::seconds(20))
    {
        return testsupport::waitUntil([&] { return has(text); }, t);
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

void setDtlsEnvironment(testsupport::ScopedEnv& env)
{
    env.set("BUNITA_DTLS_CERT_FILE", pki("roomdock.pem"));
    env.set("BUNITA_DTLS_KEY_FILE", pki("roomdock.key"));
    env.set("BUNITA_DTLS_CA_FILE", pki("ca.pem"));
    env.set("BUNITA_SIGGEN", "");
    env.unset("BUNITA_DUMMY_AUDIO_SYSTEM_TYPE");
    env.unset("BUNITA_DUMMY_REC_OUTPUT");
    env.unset("BUNITA_WAVEDUMP");
}

// One run of the DTLS client peer on its own thread.
class Peer {
public:
    Peer(std::vector<std::string> options)
    {
        std::vector<std::string> args = {testsupport::sourceDir() + "/tests/peers/radad/radad_dtls_client.py",
                                         "--port", std::to_string(kPort), "--cert", pki("laptop.pem"), "--key",
                                         pki("laptop.key"), "--ca", pki("ca.pem"), "--commonname", "Room Dock"};
        args.insert(args.end(), options.begin(), options.end());
        m_thread = std::thread([this, args] {
            m_result = testsupport::runProcess("/usr/bin/python3", args, "", 90000);
        });
    }
    Json::Value result()
    {
        if (m_thread.joinable())
            m_thread.join();
        Json::Value answer;
        std::istringstream in(m_result.output);
        in >> answer;
        EXPECT_EQ(m_result.exitCode, 0) << m_result.error;
        return answer;
    }
    ~Peer()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
    testsupport::ProcessResult m_result;
};

TEST(EngineEndToEnd, ARoomDockClientPlaysHearsAndTimesOut)
{
    if (!testsupport::runsInOwnNetworkNamespace("EngineEndToEnd.ARoomDockClientPlaysHearsAndTimesOut", kMarker))
        return;
    testsupport::TempDir dir;
    const std::string recording = dir.file("speaker.wav");
    testsupport::ScopedEnv env;
    setDtlsEnvironment(env);
    HostLog log;
    {
        bunita::BunitaFactory factory({kPort, 1, recording, {}});
        ScriptedHost host;
        host.start();
        host.selector().addDevice(bunita::DeviceInfo(bunita::kDeviceSpeakerphone, 0));
        ASSERT_TRUE(log.waitFor("DTLS ENABLED (CA VERIFICATION ENABLED)!"));
        // The new speakerphone is claimed and opened once, then closed for lack of streams.
        ASSERT_TRUE(log.waitFor("DeviceSelector : Closing roomdock cause of inactive stream."));
        ASSERT_TRUE(testsupport::waitUntil([&] { return host.releaseCount() == 1; }));

        Peer peer({"--audio", "4", "--linger", "13"});
        ASSERT_TRUE(testsupport::waitUntil([&] { return host.requestCount() == 2; }, std::chrono::seconds(30)));
        EXPECT_TRUE((host.lastRequest() == bunita::peripheral::DeviceClaim{0, {0, 1, 2}}));
        ASSERT_TRUE(host.waitState("Roomdock"));
        ASSERT_TRUE(log.waitFor("ConnectionHandler : Connection activated : 127.0.0.1:"));
        // Audio stops: after more than 2000 ms without streams the devices close and the claim goes back.
        ASSERT_TRUE(testsupport::waitUntil([&] { return host.releaseCount() == 2; }, std::chrono::seconds(30)));
        EXPECT_TRUE(host.waitState("Initializing"));
        const Json::Value answer = peer.result();
        ASSERT_TRUE(log.waitFor("ConnectionHandler : Connection closed    : 127.0.0.1:"));
        const auto lines = log.lines();
        const auto closed = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("Connection closed    : 127.0.0.1:") != std::string::npos;
        });
        EXPECT_NE(closed->find("[A] [TIMEOUT]"), std::string::npos) << *closed;

        // The microphone: the engine's test tone.
        const Json::Value& mic = answer["microphone"];
        ASSERT_TRUE(mic.isObject()) << answer["socat"].asString();
        for (const char* side : {"left", "right"}) {
            EXPECT_NEAR(mic[side]["frequency"].asDouble(), 1125.0, 5.0);
            EXPECT_NEAR(mic[side]["rms_dbfs"].asDouble(), -6.0, 0.5);
        }
        // After the audio: the microphone stops once the stream has been idle (a second of the
        // engine's, later on a busy machine, where the peer's packets reach it late) and does not
        // start again; 16-byte keep-alives follow, several times a second. A microphone that never
        // stopped would leave no keep-alives after its last packet before the peer leaves.
        const double end = answer["audio_end"].asDouble();
        double lastMicrophone = -1;
        for (const Json::Value& r : answer["received"])
            if (r[1].asInt() != 16)
                lastMicrophone = std::max(lastMicrophone, r[0].asDouble());
        EXPECT_GT(lastMicrophone, 0.0) << "no microphone packet";
        size_t keepAlives = 0;
        for (const Json::Value& r : answer["received"]) {
            const double t = r[0].asDouble();
            if (t > lastMicrophone + 0.5 && t < lastMicrophone + 8.5)
                keepAlives += r[1].asInt() == 16;
        }
        EXPECT_GE(keepAlives, 16u) << "the microphone's last packet came at " << lastMicrophone
                                   << " s, the audio ended at " << end << " s";
    }

    // The speaker: the peer's 1 kHz tone reached the recording.
    const std::vector<int16_t> left = readWavLeft(recording);
    size_t first = 0, last = left.size();
    while (first < left.size() && std::abs(left[first]) < 100)
        ++first;
    while (last > first && std::abs(left[last - 1]) < 100)
        --last;
    ASSERT_GT(last - first, 48000u * 2) << "sounding samples";
    const size_t from = first + 24000, to = last - 24000;
    const auto stat = soxStat(recording, {"trim", std::to_string(from) + "s", std::to_string(to - from) + "s", "remix", "1"});
    // The speaker stream's resampler follows the sender's clock (python's 10 ms sleeps), so the
    // pitch may sit a little off while its buffer settles.
    EXPECT_NEAR(soxValue(stat.output, "Rough   frequency:"), 1000.0, 15.0) << stat.output;
}

TEST(EngineEndToEnd, TheSecondClientWaitsItsTurnAndANewConnectionReplacesTheOld)
{
    if (!testsupport::runsInOwnNetworkNamespace(
            "EngineEndToEnd.TheSecondClientWaitsItsTurnAndANewConnectionReplacesTheOld", kMarker))
        return;
    testsupport::ScopedEnv env;
    setDtlsEnvironment(env);
    HostLog log;
    bunita::BunitaFactory factory({kPort, 1, "", {}});
    ScriptedHost host;
    host.start();
    host.selector().addDevice(bunita::DeviceInfo(bunita::kDeviceSpeakerphone, 0));
    ASSERT_TRUE(log.waitFor("DTLS ENABLED (CA VERIFICATION ENABLED)!"));

    const auto t0 = std::chrono::steady_clock::now();
    const auto since = [&](double s) { return t0 + std::chrono::milliseconds(int(s * 1000)); };
    Peer first({"--audio", "4", "--linger", "4"});
    Peer second({"--bind", "127.0.0.2", "--delay", "1", "--audio", "7", "--linger", "1"});
    // While the first still lingers, a new connection from its address replaces it.
    std::this_thread::sleep_until(since(6.0));
    Peer third({"--audio", "1", "--linger", "0.5"});

    const Json::Value a = first.result();
    const Json::Value b = second.result();
    third.result();
    ASSERT_TRUE(log.waitFor("[Invalidated by new connection]"));
    const auto lines = log.lines();
    EXPECT_TRUE(contains(lines, "ConnectionHandler : Invalidated oldconnection"));
    const auto invalidated = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("[Invalidated by new connection]") != std::string::npos;
    });
    EXPECT_NE(invalidated->find("Connection closed    : 127.0.0.1:"), std::string::npos) << *invalidated;

    // The first peer had the microphone; the second only after the first was silent > 1000 ms.
    ASSERT_TRUE(a["microphone"].isObject()) << a["socat"].asString();
    ASSERT_TRUE(b["microphone"].isObject()) << b["socat"].asString();
    // Both peers' times count on the machine's monotonic clock.
    const double firstEnd = a["start"].asDouble() + a["audio_end"].asDouble();
    double secondFirstMic = -1;
    for (const Json::Value& r : b["received"])
        if (r[1].asInt() > 16) {
            secondFirstMic = b["start"].asDouble() + r[0].asDouble();
            break;
        }
    EXPECT_GT(secondFirstMic, firstEnd + 0.9);
    EXPECT_NEAR(b["microphone"]["left"]["frequency"].asDouble(), 1125.0, 5.0);
}

// No network: the fallback speaker for a content stream, and a factory destroyed while the room
// dock is open.
TEST(EngineEndToEnd, FallbackForContentAndAStopThatReleasesTheClaim)
{
    testsupport::ScopedEnv env;
    env.unset("BUNITA_DTLS_CERT_FILE");
    env.unset("BUNITA_DTLS_KEY_FILE");
    HostLog log;
    {
        bunita::BunitaFactory factory({0, 1, "", {}});
        ScriptedHost host;
        host.start();
        host.selector().setFallbackAudioDevice("Dummy Speakerphone");
        auto engine = bunita::BunitaFactory::getBunita();
        const int32_t id = engine->addSpeakerStream([] {}, 1, 48000);
        bunita::processing::RadadCodec codec(bunita::processing::RadadCodec::Content);
        std::vector<float> left(3000), right(3000);
        std::vector<uint8_t> packet(codec.getMaxPacketSize());
        ASSERT_EQ(packet.size(), 12016u); // more than any datagram: content never travels the network
        const auto start = std::chrono::steady_clock::now();
        bool content = false;
        for (int n = 0; n < 80 && !content; ++n) {
            for (size_t k = 0; k < left.size(); ++k)
                left[k] = right[k] = 0.25f * std::sin(2.0f * 3.14159265f * 440.0f * float(n * 3000 + k) / 48000.0f);
            const float* channels[] = {left.data(), right.data()};
            uint32_t length = 0;
            codec.encode(channels, 3000, 0.0f, packet.data(), length);
            engine->pushSpeakerData(id, packet.data(), int32_t(length));
            std::this_thread::sleep_until(start + std::chrono::microseconds(62500 * (n + 1)));
            content = host.state() == "Content";
        }
        ASSERT_TRUE(content);
        const auto requests = host.initRequests();
        ASSERT_FALSE(requests.empty());
        bunita::DeviceInitInfo opened;
        opened.fromString(requests.front());
        EXPECT_EQ(opened.get(0).name, "Dummy Speakerphone");
        EXPECT_EQ(opened.get(0).periodSize, 1024u);
        EXPECT_TRUE(log.has("DeviceSelector : Opening \"Dummy Speakerphone\" for fallback usage."));
        engine->removeSpeakerStream(id);
    }
    std::shared_ptr<ScriptedHost::Record> record;
    {
        bunita::BunitaFactory factory({0, 1, "", {}});
        ScriptedHost host;
        record = host.record();
        host.start();
        host.selector().addDevice(bunita::DeviceInfo(bunita::kDeviceSpeakerphone, 0));
        ASSERT_TRUE(host.waitState("Roomdock"));
        EXPECT_EQ(host.releaseCount(), 0u);
    } // the factory goes while the room dock is open
    ASSERT_EQ(record->releaseCount(), 1u);
    EXPECT_TRUE((record->releases[0] == bunita::peripheral::DeviceClaim{0, {0, 1, 2}}));

    // A new factory follows; a host that grants only part of a claim gets it back at once, and
    // the room dock is not opened.
    bunita::BunitaFactory next({0, 1, "", {}});
    ScriptedHost host;
    host.start(ScriptedHost::Partial);
    host.selector().addDevice(bunita::DeviceInfo(bunita::kDeviceSpeakerphone, 0));
    ASSERT_TRUE(log.waitFor("DeviceClaimer : Claim grant : 0 -> unsuccessful for interface(s) [2]"));
    ASSERT_TRUE(log.waitFor("DeviceClaimer : Didn't get grant, waiting for device update for retry"));
    ASSERT_EQ(host.releaseCount(), 1u);
    EXPECT_TRUE((host.releases()[0] == bunita::peripheral::DeviceClaim{0, {0, 1}}));
    EXPECT_EQ(host.state(), "Initializing");
}

} // namespace
