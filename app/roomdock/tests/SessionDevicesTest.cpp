// The session devices over the simulated bus driver: the plug-in and unplug records, the wait for
// the virtual devices to appear, removal order and the variants' rules.
#include "FakeDevices.h"

#include "roomdock/DevicesImpl.h"
#include "roomdock/ExternalSessionDevices.h"
#include "roomdock/WindowsSessionDevices.h"

#include "testsupport/LogCapture.h"
#include "testsupport/Process.h"
#include "testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace lpconference;
using namespace roomdocktest;
using roomdockbus::SimulatedRoomDockBus;
using DeviceType = RoomDockSession::DeviceType;

namespace {

std::vector<uint8_t> fromHex(const std::string& hex)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// What python3 packs for a plug-in request.
std::vector<uint8_t> pythonPlugIn(uint32_t serial, const std::string& hardwareId)
{
    const std::string program = "import struct,sys\nsys.stdout.write((struct.pack('<II', 8, " +
                                std::to_string(serial) + ") + sys.argv[1].encode('utf-16-le') + b'\\0\\0\\0\\0').hex())";
    const auto r = testsupport::runProcess("/usr/bin/python3", {"-c", program, hardwareId}, "", 30000);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    return fromHex(r.output);
}

struct Rig {
    explicit Rig(bool busPresent = true, DevicesImpl::Timing timing = {60, std::chrono::milliseconds(2)})
        : bus(std::make_shared<SimulatedRoomDockBus>(busPresent)), journal(std::make_shared<Journal>())
    {
        auto maker = std::make_unique<FakeMaker>(bus, journal);
        FakeMaker* raw = maker.get();
        devices = std::make_unique<DevicesImpl>(
            std::make_unique<WindowsSessionDevices>(bus, [raw] { return raw->makeSpeakerphone(); }), std::move(maker),
            timing);
    }
    RoomDockSession::PeripheralInfo info(bool camera, bool audio)
    {
        RoomDockSession::PeripheralInfo i;
        i.cameraConnected = camera;
        i.speakerConnected = audio;
        i.callbacks.deviceCreated = [this](DeviceType t) { journal->add("created " + std::to_string(int(t))); };
        i.callbacks.deviceRemoved = [this](DeviceType t) { journal->add("removed " + std::to_string(int(t))); };
        return i;
    }
    std::shared_ptr<SimulatedRoomDockBus> bus;
    std::shared_ptr<Journal> journal;
    std::unique_ptr<DevicesImpl> devices;
};

} // namespace

TEST(SessionDevices, PlugInAndUnplugRecordsAreWhatTheBusDriverReads)
{
    Rig rig;
    EXPECT_EQ(WindowsSessionDevices::plugInRequest(1, WindowsSessionDevices::kCameraHardwareId),
              pythonPlugIn(1, WindowsSessionDevices::kCameraHardwareId));
    EXPECT_EQ(WindowsSessionDevices::plugInRequest(2, WindowsSessionDevices::kAudioHardwareId).size(), 138u)
        << "8 header bytes and the 130-byte multi-string";
    ASSERT_TRUE(rig.devices->createDevicesIfNeeded(rig.info(true, true)));
    rig.devices->removeDevices();
    const auto requests = rig.bus->requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].code, 0x2A4000u);
    EXPECT_EQ(requests[0].input, pythonPlugIn(1, WindowsSessionDevices::kCameraHardwareId));
    EXPECT_EQ(requests[1].input, pythonPlugIn(2, WindowsSessionDevices::kAudioHardwareId));
    EXPECT_EQ(requests[2].code, 0x2A4004u);
    EXPECT_EQ(requests[2].input, (std::vector<uint8_t>{16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(SessionDevices, CreationWaitsForTheDevicesThatAppear)
{
    struct Case {
        const char* name;
        bool camera, audio;
        int cameraPolls, audioPolls; // -1: never appears
        std::vector<std::string> created;
        bool any;
    };
    const Case cases[] = {
        {"both at once", true, true, 0, 0, {"created 0", "created 1"}, true},
        {"audio after 3 polls", true, true, 0, 3, {"created 1", "created 0"}, true},
        {"camera only", true, false, 2, 0, {"created 1"}, true},
        {"audio never", true, true, 1, -1, {"created 1"}, true},
        {"nothing ever", true, true, -1, -1, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(true, {8, std::chrono::milliseconds(1)});
        rig.bus->setAppearAfterPolls(1, c.cameraPolls);
        rig.bus->setAppearAfterPolls(2, c.audioPolls);
        EXPECT_EQ(rig.devices->createDevicesIfNeeded(rig.info(c.camera, c.audio)), c.any);
        std::vector<std::string> created;
        for (const auto& e : rig.journal->all())
            if (e.rfind("created", 0) == 0)
                created.push_back(e);
        EXPECT_EQ(created, c.created);
        EXPECT_EQ(rig.bus->isPlugged(2), c.audio);
    }
}

TEST(SessionDevices, NothingAskedForPlugsNothingIn)
{
    Rig rig;
    EXPECT_FALSE(rig.devices->createDevicesIfNeeded(rig.info(false, false)));
    EXPECT_TRUE(rig.bus->requests().empty());
}

TEST(SessionDevices, CancelEndsTheWaitAtOnce)
{
    Rig rig(true, {60, std::chrono::seconds(30)});
    rig.bus->setAppearAfterPolls(1, -1);
    std::atomic<bool> done{false};
    std::thread creating([&] {
        rig.devices->createDevicesIfNeeded(rig.info(true, false));
        done = true;
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return !rig.bus->requests().empty(); }));
    rig.devices->cancelCreation();
    // One attempt interval is 30 s: ending well before shows the wait did not run out.
    EXPECT_TRUE(testsupport::waitUntil([&] { return done.load(); }, std::chrono::seconds(10)));
    creating.join();
}

TEST(SessionDevices, RemovalUnplugsReportsSpeakerphoneThenCameraAndDeletesCameraFirst)
{
    Rig rig;
    ASSERT_TRUE(rig.devices->createDevicesIfNeeded(rig.info(true, true)));
    rig.journal->entries.clear();
    rig.devices->removeDevices();
    EXPECT_EQ(rig.journal->all(), (std::vector<std::string>{"stop audio", "stop camera", "removed 0", "removed 1",
                                                            "delete camera", "delete audio"}));
    EXPECT_FALSE(rig.bus->isPlugged(1));
    rig.journal->entries.clear();
    rig.devices->removeDevices();
    EXPECT_TRUE(rig.journal->all().empty()) << "no device: no callback";
    EXPECT_EQ(rig.bus->requests().size(), 3u) << "and no unplug";
}

TEST(SessionDevices, WithoutBusNothingLoadsAndTheDriverIsReportedMissing)
{
    auto& log = testsupport::LogCapture::instance();
    log.clear();
    Rig rig(false);
    EXPECT_EQ(log.count("[WindowsSessionDevices] No active device interfaces found. Bus driver loading might have "
                        "failed"),
              1);
    EXPECT_FALSE(rig.devices->isSupported());
    EXPECT_FALSE(rig.devices->loadAudioDevice());
    EXPECT_FALSE(rig.devices->createDevicesIfNeeded(rig.info(true, true)));
    EXPECT_EQ(log.count("[DevicesImpl::createDevices] Failed to load video device into bus"), 1);
    EXPECT_EQ(log.count("[DevicesImpl::createDevices] Failed to load audio device into bus"), 1);
}

TEST(SessionDevices, AudioIsPluggedInOnceUntilUnplugged)
{
    Rig rig;
    EXPECT_TRUE(rig.devices->loadAudioDevice());
    EXPECT_TRUE(rig.devices->loadAudioDevice());
    EXPECT_EQ(rig.bus->requests().size(), 1u);
    rig.bus->setFailure("A device attached to the system is not functioning.");
    auto& log = testsupport::LogCapture::instance();
    log.clear();
    EXPECT_FALSE(rig.devices->createDevicesIfNeeded(rig.info(true, false)));
    EXPECT_EQ(log.count("[WindowsSessionDevices] PlugInDevice - PlugIn failed A device attached to the system is not "
                        "functioning."),
              1);
}

TEST(SessionDevices, SpeakerphoneRules)
{
    Rig rig;
    EXPECT_THROW(
        try { rig.devices->registerSpeakerphone(std::make_shared<NoSpeakerphone>()); } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "This implementation doesn't allow external speakerphones!");
            throw;
        },
        std::runtime_error);

    // External devices: no driver; no audio device before a speakerphone is registered.
    auto bus = std::make_shared<SimulatedRoomDockBus>();
    auto journal = std::make_shared<Journal>();
    auto external = std::make_unique<ExternalSessionDevices>();
    ExternalSessionDevices* rawExternal = external.get();
    DevicesImpl devices(std::move(external), std::make_unique<FakeMaker>(bus, journal), {3, std::chrono::milliseconds(1)});
    EXPECT_TRUE(devices.isSupported());
    RoomDockSession::PeripheralInfo info;
    info.speakerConnected = true;
    EXPECT_FALSE(devices.createDevicesIfNeeded(info));
    devices.registerSpeakerphone(std::make_shared<NoSpeakerphone>());
    EXPECT_TRUE(rawExternal->createSpeakerphone());
}
