// The working room-dock session over fake devices on the simulated bus: the certificate request as
// openssl reads it, the key the devices get, the session thread and the event callbacks.
#include "FakeDevices.h"

#include "roomdock/DevicesImpl.h"
#include "roomdock/RoomDockPlatform.h"
#include "roomdock/RoomDockSessionImpl.h"
#include "roomdock/WindowsSessionDevices.h"

#include "testsupport/LogCapture.h"
#include "testsupport/Process.h"
#include "testsupport/WaitUntil.h"

#include <gtest/gtest.h>

using namespace lpconference;
using namespace roomdocktest;
using roomdockbus::SimulatedRoomDockBus;
using DeviceType = RoomDockSession::DeviceType;

namespace {

testsupport::ProcessResult openssl(const std::vector<std::string>& arguments, const std::string& input)
{
    return testsupport::runProcess("openssl", arguments, input, 60000);
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct SessionRig {
    SessionRig()
        : bus(std::make_shared<SimulatedRoomDockBus>()), journal(std::make_shared<Journal>())
    {
        auto maker = std::make_unique<FakeMaker>(bus, journal);
        FakeMaker* raw = maker.get();
        auto devices = std::make_unique<DevicesImpl>(
            std::make_unique<WindowsSessionDevices>(bus, [raw] { return raw->makeSpeakerphone(); }), std::move(maker),
            DevicesImpl::Timing{60, std::chrono::milliseconds(2)});
        session = std::make_unique<RoomDockSessionImpl>(std::move(devices));
    }
    RoomDockSession::Callbacks recording(const std::string& who)
    {
        RoomDockSession::Callbacks c;
        c.deviceCreated = [this, who](DeviceType t) { journal->add(who + " created " + std::to_string(int(t))); };
        c.deviceRemoved = [this, who](DeviceType t) { journal->add(who + " removed " + std::to_string(int(t))); };
        return c;
    }
    static RoomDockSession::PeripheralInfo everything()
    {
        RoomDockSession::PeripheralInfo info;
        info.cameraName = "Room camera";
        info.cameraConnected = info.speakerConnected = info.microphoneConnected = true;
        return info;
    }
    size_t startCount()
    {
        std::lock_guard<std::mutex> lock(journal->mutex);
        return journal->starts.size();
    }
    std::shared_ptr<SimulatedRoomDockBus> bus;
    std::shared_ptr<Journal> journal;
    std::unique_ptr<RoomDockSessionImpl> session;
};

std::string publicKeyOfRequest(const std::string& csr)
{
    return openssl({"req", "-pubkey", "-noout"}, csr).output;
}

std::string publicKeyOfKey(const std::string& key) { return openssl({"pkey", "-pubout"}, key).output; }

} // namespace

TEST(RoomDockSessionImpl, SigningRequestIsWhatTheBaseUnitExpects)
{
    SessionRig rig;
    const std::string csr = rig.session->createCsrRequest("7f3a");
    ASSERT_FALSE(csr.empty());
    const auto shown = openssl({"req", "-verify", "-noout", "-text"}, csr);
    ASSERT_EQ(shown.exitCode, 0) << shown.error;
    EXPECT_TRUE(contains(shown.output + shown.error, "verify OK"));
    EXPECT_TRUE(contains(shown.output, "Public-Key: (2048 bit)")) << shown.output;
    EXPECT_TRUE(contains(shown.output, "sha256WithRSAEncryption")) << shown.output;
    EXPECT_TRUE(contains(shown.output, "C = BE,")) << shown.output;
    EXPECT_TRUE(contains(shown.output, "O = Velto,")) << shown.output;
    EXPECT_TRUE(contains(shown.output, "CN = Lumaportal-client-7f3a")) << shown.output;
}

TEST(RoomDockSessionImpl, DevicesGetTheLastKeyAndARunningSessionMakesNone)
{
    auto& log = testsupport::LogCapture::instance();
    SessionRig rig;
    const std::string first = rig.session->createCsrRequest("1");
    const std::string second = rig.session->createCsrRequest("1");
    ASSERT_NE(publicKeyOfRequest(first), publicKeyOfRequest(second));

    RoomDockSession::Parameters parameters;
    parameters.host = "127.0.0.1";
    parameters.privateKeyPem = "a key of the caller's";
    rig.session->startSession(parameters, SessionRig::everything());
    ASSERT_TRUE(testsupport::waitUntil([&] { return rig.startCount() == 2; }));
    EXPECT_TRUE(rig.session->createCsrRequest("1").empty()) << "no request while running";

    const auto starts = rig.journal->starts;
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(publicKeyOfKey(starts[0].privateKeyPem), publicKeyOfRequest(second));
    EXPECT_EQ(starts[1].privateKeyPem, starts[0].privateKeyPem);
    EXPECT_EQ(starts[0].host, "127.0.0.1");
    EXPECT_FLOAT_EQ(starts[0].minimumDelay, 50.0f);
    EXPECT_EQ(rig.journal->all()[0], "start audio") << "audio first";

    log.clear();
    rig.session->startSession(parameters, RoomDockSession::PeripheralInfo());
    EXPECT_EQ(log.count("[RoomDockSessionImpl::startSession] another roomdock session is running"), 1);
    EXPECT_TRUE(rig.session->getPeripheralInfo().cameraConnected) << "the first session's information stays";
    rig.session->stopSession();

    // The kept key is used again by the next session.
    rig.journal->starts.clear();
    rig.session->startSession(parameters, SessionRig::everything());
    ASSERT_TRUE(testsupport::waitUntil([&] { return rig.startCount() == 2; }));
    EXPECT_EQ(publicKeyOfKey(rig.journal->starts[0].privateKeyPem), publicKeyOfRequest(second));
}

TEST(RoomDockSessionImpl, WithoutOwnKeyTheParametersKeyIsUsed)
{
    SessionRig rig;
    RoomDockSession::Parameters parameters;
    parameters.privateKeyPem = "a key of the caller's";
    RoomDockSession::PeripheralInfo info;
    info.cameraConnected = true;
    rig.session->startSession(parameters, info);
    ASSERT_TRUE(testsupport::waitUntil([&] { return rig.startCount() == 1; }));
    EXPECT_EQ(rig.journal->starts[0].privateKeyPem, "a key of the caller's");
}

TEST(RoomDockSessionImpl, NothingConnectedStartsNothingAndStillStops)
{
    auto& log = testsupport::LogCapture::instance();
    SessionRig rig;
    log.clear();
    rig.session->stopSession();
    EXPECT_EQ(log.count("[RoomDockSessionImpl::stopSession]"), 0) << "stop without start does nothing";
    rig.session->startSession(RoomDockSession::Parameters(), RoomDockSession::PeripheralInfo());
    rig.session->stopSession();
    EXPECT_TRUE(rig.bus->requests().empty());
    EXPECT_TRUE(rig.journal->all().empty());
    EXPECT_EQ(log.count("[RoomDockSessionImpl::stopSession] roomdock session stopped"), 1);
}

TEST(RoomDockSessionImpl, EventsReachTheCallbacksInstalledAtTheTime)
{
    SessionRig rig;
    rig.session->setCallbacks(rig.recording("first"));
    rig.session->startSession(RoomDockSession::Parameters(), SessionRig::everything());
    ASSERT_TRUE(testsupport::waitUntil([&] { return rig.startCount() == 2; }));
    // A reconnect replaces the manager while the devices run: the later events go to the new one.
    rig.session->setCallbacks(rig.recording("second"));
    EXPECT_THROW(rig.session->registerSpeakerphone(std::make_shared<NoSpeakerphone>()), std::runtime_error);
    rig.session->requestOwnership();
    rig.session->stopSession();
    EXPECT_EQ(rig.journal->all(),
              (std::vector<std::string>{"first created 0", "first created 1", "start audio", "start camera",
                                        "ownership camera", "ownership audio", "stop audio", "stop camera",
                                        "stop audio", "stop camera", "second removed 0", "second removed 1",
                                        "delete camera", "delete audio"}));
    // The session's copy of the information lives on; the installed callbacks are gone.
    EXPECT_TRUE(rig.session->getPeripheralInfo().cameraConnected);
    rig.journal->entries.clear();
    rig.session->startSession(RoomDockSession::Parameters(), SessionRig::everything());
    ASSERT_TRUE(testsupport::waitUntil([&] { return rig.startCount() == 4; }));
    rig.session->stopSession();
    for (const auto& e : rig.journal->all())
        EXPECT_EQ(e.find("created"), std::string::npos) << e;
}

TEST(RoomDockSessionImpl, FactoryKindsAndTheDefaultPlatform)
{
    auto& log = testsupport::LogCapture::instance();
    log.clear();
    auto bus = createRoomDockSession(BusDevices);
    ASSERT_TRUE(dynamic_cast<RoomDockSessionImpl*>(bus.get()));
    EXPECT_FALSE(bus->isAppConferencingSupported()) << "no bus driver on the default platform";
    // Linux has no such driver: one Info line says so, no error claims that a driver failed to load.
    EXPECT_EQ(log.count("[WindowsSessionDevices] No room-dock bus driver on Linux: the room dock's camera and "
                        "speakerphone are not added as devices of this computer"),
              1);
    EXPECT_EQ(log.count("[WindowsSessionDevices] No active device interfaces found."), 0);
    for (const auto& line : log.matching("[WindowsSessionDevices]"))
        EXPECT_EQ(line.first, lol::Info) << line.second;
    auto external = createRoomDockSession(ExternalDevices);
    ASSERT_TRUE(dynamic_cast<RoomDockSessionImpl*>(external.get()));
    EXPECT_TRUE(external->isAppConferencingSupported());
    EXPECT_THROW(createDevices(NoDevices, RoomDockPlatform()), std::runtime_error);
}
