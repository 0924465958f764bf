// The room-dock session of a network session, end to end in a network namespace of its own: the
// test Base Unit signs the session's request; the simulated bus, virtual camera and virtual audio
// driver stand in for the PC's drivers; the room dock is fake_room_dock.py (speakerphone control on
// 1235, camera on 9999) and dtls_relay with audio_peer.py (audio on 1234). A meeting application
// thread plays a 1 kHz tone into the virtual speaker, records the virtual microphone and opens the
// virtual camera.
#include "SessionFixture.h"

#include "AudioPeers.h"
#include "PeerHostFeatures.h"
#include "PeerRoomDockReceiver.h"
#include "RoomDockPeer.h"
#include "roomdock/RoomDockSessionManager.h"

#include "roomdock/RoomDockPlatform.h"
#include "roomdock/RoomDockSession.h"
#include "roomdockbus/SimulatedRoomDockBus.h"
#include "testsupport/NamespacedTest.h"
#include "testsupport/TempDir.h"
#include "testsupport/TrustedTestPki.h"
#include "virtualaudio/SimulatedSpeakerphoneDriver.h"
#include "virtualcamera/SimulatedCamera.h"

#include <json/json.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <thread>

using namespace sessiontest;
using DeviceType = lpconference::RoomDockSession::DeviceType;

namespace {

const char* kMarker = "LUMA_ROOMDOCK_E2E_NETNS";

std::vector<uint8_t> pythonPlugIn(uint32_t serial, const std::string& hardwareId)
{
    const std::string program = "import struct,sys\nsys.stdout.write((struct.pack('<II', 8, " +
                                std::to_string(serial) + ") + sys.argv[1].encode('utf-16-le') + b'\\0\\0\\0\\0').hex())";
    const auto r = testsupport::runProcess("/usr/bin/python3", {"-c", program, hardwareId}, "", 30000);
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < r.output.size(); i += 2)
        out.push_back(uint8_t(std::stoi(r.output.substr(i, 2), nullptr, 16)));
    return out;
}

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

struct Events {
    std::mutex mutex;
    std::vector<std::string> lines;
    lpconference::RoomDockSession::Callbacks callbacks(const std::string& who)
    {
        auto add = [this, who](const char* what, DeviceType t) {
            std::lock_guard<std::mutex> lock(mutex);
            lines.push_back(who + " " + what + " " + std::to_string(int(t)));
        };
        lpconference::RoomDockSession::Callbacks c;
        c.deviceCreated = [add](DeviceType t) { add("created", t); };
        c.deviceRemoved = [add](DeviceType t) { add("removed", t); };
        c.streamStarted = [add](DeviceType t) { add("started", t); };
        c.streamStopped = [add](DeviceType t) { add("stopped", t); };
        return c;
    }
    int count(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return int(std::count(lines.begin(), lines.end(), line));
    }
    std::vector<std::string> all()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return lines;
    }
};

class RoomDockEndToEnd : public Session {};

} // namespace

TEST_F(RoomDockEndToEnd, DevicesCameraAudioAndStop)
{
    if (!testsupport::runsInOwnNetworkNamespace("RoomDockEndToEnd.DevicesCameraAudioAndStop", kMarker))
        return;
    testsupport::TrustedTestPki trust;
    testsupport::TempDir dir;
    const std::string pki = testsupport::sourceDir() + "/tests/pki";
    const std::string jpeg = dir.file("frame.jpg");
    ASSERT_EQ(testsupport::runProcess("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=1280x720:rate=1",
                                                 "-frames:v", "1", jpeg},
                                      "", 60000)
                  .exitCode,
              0);

    // The room dock.
    roomdockpeer::RoomDockPeer control("speakerphone", {"--behaviour", "ok"});
    ASSERT_EQ(control.waitUntilListening(), 1235);
    roomdockpeer::RoomDockPeer camera("camera", {"--port", "9999", "--frame", jpeg, "--frame", jpeg});
    ASSERT_EQ(camera.waitUntilListening(), 9999);
    roomdockpeer::AudioPeers audio({"--tone", "440"}, 1234);
    ASSERT_EQ(audio.dtlsPort(), 1234);

    // The PC's drivers.
    auto bus = std::make_shared<roomdockbus::SimulatedRoomDockBus>();
    bus->setAppearAfterPolls(1, 2);
    bus->setAppearAfterPolls(2, 2);
    auto driver = std::make_shared<virtualaudio::SimulatedSpeakerphoneDriver>([bus] { return bus->poll(2); });
    auto virtualCamera = std::make_shared<virtualcamera::SimulatedCamera>();
    lpconference::RoomDockPlatform platform;
    platform.bus = bus;
    platform.audio = driver;
    platform.cameras = std::make_shared<virtualcamera::SimulatedVideoInputs>(
        std::vector<std::shared_ptr<virtualcamera::VideoInput>>{virtualCamera}, [bus] { return bus->poll(1); });
    platform.creationInterval = std::chrono::milliseconds(50);

    Events events;
    std::unique_ptr<client::RoomDockSessionManager> manager;
    beforeConnect = [&] {
        server->setRoomDockSession(lpconference::createRoomDockSession(lpconference::BusDevices, platform));
        manager = std::make_unique<client::RoomDockSessionManager>(server->roomDockSession(), 50.0f);
        manager->registerCallbacks(events.callbacks("first"));
    };
    PeerOptions options;
    options.roomDockCaCertificate = pki + "/ca.pem";
    options.roomDockCaKey = pki + "/ca.key";
    start(options);

    ASSERT_TRUE(spinUntil([&] { return events.count("first created 0") == 1 && events.count("first created 1") == 1; },
                          30000))
        << LogText::all();
    const auto requests = bus->requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0].input, pythonPlugIn(1, "{B6CC589A-2808-49D5-84AB-B0362338C985}\\LumaportalRoomDockDevice"));
    EXPECT_EQ(requests[1].input, pythonPlugIn(2, "{933B1C0E-7239-4113-8A92-C441BE68E6E6}\\LumaportalRoomDockDevice"));

    // The meeting application opens both devices.
    std::atomic<bool> meeting{true};
    std::mutex recordedMutex;
    std::vector<double> recorded;
    virtualCamera->setRunningState(3);
    driver->setStreaming(true);
    std::thread app([&] {
        std::vector<int16_t> frames(960);
        unsigned offset = 0;
        auto next = std::chrono::steady_clock::now();
        while (meeting) {
            for (unsigned i = 0; i < 480; ++i)
                frames[2 * i] = frames[2 * i + 1] =
                    int16_t(16000 * std::sin(2 * M_PI * 1000.0 * (offset + i) / 48000.0));
            offset += 480;
            driver->play(frames.data(), 480);
            const uint32_t got = driver->record(frames.data(), 480);
            std::lock_guard<std::mutex> lock(recordedMutex);
            for (uint32_t i = 0; i < got; ++i)
                recorded.push_back(frames[2 * i]);
            next += std::chrono::milliseconds(10);
            std::this_thread::sleep_until(next);
        }
    });
    ASSERT_TRUE(spinUntil([&] { return virtualCamera->frameCount() >= 2; }, 30000)) << LogText::all();
    ASSERT_TRUE(spinUntil([&] { return events.count("first started 0") == 1; }, 30000));
    spinUntil([] { return false; }, 4000); // four seconds of the meeting
    server->roomDockSession()->requestOwnership();

    // A reconnect replaces the manager while the devices run: the later events reach the new one.
    auto replacement = std::make_unique<client::RoomDockSessionManager>(server->roomDockSession(), 50.0f);
    replacement->registerCallbacks(events.callbacks("second"));
    manager->detachSession();
    manager.reset();
    virtualCamera->setRunningState(0);
    ASSERT_TRUE(spinUntil([&] { return events.count("second stopped 1") == 1; }, 10000));
    meeting = false;
    app.join();
    driver->setStreaming(false);
    ASSERT_TRUE(spinUntil([&] { return events.count("second stopped 0") == 1; }, 10000));

    server->roomDockSession()->stopSession();
    EXPECT_EQ(bus->requests().back().input,
              (std::vector<uint8_t>{16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(bus->requests().back().code, 0x2A4004u);
    const auto all = events.all();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(all.end() - 2, all.end()),
              (std::vector<std::string>{"second removed 0", "second removed 1"}));
    EXPECT_EQ(events.count("first started 1"), 1);
    EXPECT_EQ(events.count("first started 0"), 1);

    // Camera: the last frame is the room dock's picture.
    const auto frames = virtualCamera->frames();
    {
        std::ofstream(dir.file("last.jpg"), std::ios::binary)
            .write(reinterpret_cast<const char*>(frames.back().data()), long(frames.back().size()));
    }
    const auto probe = testsupport::runProcess(
        "ffprobe", {"-v", "error", "-show_entries", "stream=width,height", "-of", "csv=p=0", dir.file("last.jpg")}, "",
        60000);
    EXPECT_EQ(probe.output, "1280,720\n") << probe.error;

    // Audio: the control link, the 1 kHz tone at the room dock, the 440 Hz tone at the microphone.
    // Paused at the first step (mic off), streaming once the application opened the device (mic on).
    const auto report = control.report();
    const std::string fromLaptop =
        report["micActive"].asString() + report["takeover"].asString() + report["rest"].asString();
    EXPECT_EQ(report["micActive"].asString(), "0500000300");
    EXPECT_NE(fromLaptop.find("0500000301"), std::string::npos) << fromLaptop;
    replacement->detachSession();
    server.reset();
    replacement.reset();
    const auto received = audio.received();
    Json::Value request;
    request["op"] = "decode_packets";
    for (const auto& hex : received)
        if (hex.size() == 2 * 502)
            request["packets"].append(hex);
    ASSERT_GT(request["packets"].size(), 100u);
    const auto decoded = testsupport::runProcess(
        "/usr/bin/python3", {testsupport::sourceDir() + "/tests/peers/radad/radad_peer.py"},
        Json::writeString(Json::StreamWriterBuilder(), request), 120000);
    Json::Value answer;
    std::istringstream in(decoded.output);
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &answer, nullptr)) << decoded.error;
    std::vector<double> played;
    for (const auto& v : answer["out0"])
        played.push_back(v.asDouble());
    EXPECT_NEAR(frequency(played), 1000.0, 5.0);
    size_t begin = 0;
    while (begin < recorded.size() && std::abs(recorded[begin]) < 100)
        ++begin;
    ASSERT_LT(begin + 48000, recorded.size());
    EXPECT_NEAR(frequency(std::vector<double>(recorded.begin() + long(begin) + 4800, recorded.end())), 440.0, 5.0);
}
