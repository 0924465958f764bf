#include "InProcessButton.h"
#include "button/gen4/ButtonObserver.h"
#include "button/gen4/DongleCryptoProvider.h"
#include "button/gen4/DongleInformation.h"
#include "button/gen4/DongleLedStateController.h"
#include "button/gen4/DonglePeripheralStateController.h"

#include <bg4ctl/getters.h>
#include <bg4ctl/setters.h>

#include <gtest/gtest.h>
#include <testsupport/LogCapture.h>
#include <testsupport/WaitUntil.h>

#include <system_error>
#include <thread>

using namespace donglecontroller;
using testsupport::LogCapture;

namespace {

using Lines = std::vector<std::pair<int, std::string>>;

// The services over the real device sync, wired to a Button in this process.
struct Gen4ServicesFixture : ::testing::Test {
    Gen4ServicesFixture()
    {
        LogCapture::instance().clear();
        sync = bg4ctl::createButtonGen4DeviceSync({5, std::chrono::milliseconds(10000)}, observer);
        button.attach(*sync);
    }
    ~Gen4ServicesFixture() override
    {
        sync->disconnect();
        button.detach();
        sync.reset();
    }
    Lines lines(const std::string& text) { return LogCapture::instance().matching(text); }

    buttongen4peer::InProcessButton button;
    std::shared_ptr<ButtonsEventsListeners> listeners = std::make_shared<ButtonsEventsListeners>();
    std::shared_ptr<ButtonObserver> observer = std::make_shared<ButtonObserver>(listeners);
    std::shared_ptr<bg4ctl::ButtonGen4DeviceSync> sync;
};

// A Button whose answers the test sets per request kind.
struct Refusing {
    std::atomic<uint32_t> cameraStatus{0}, speakerphoneStatus{0}, clientStateStatus{0};
    static uint32_t peripheral(void* user, const bg4ctl_keyvalueblob_t* blob)
    {
        auto* self = static_cast<Refusing*>(user);
        bool flag = false;
        if (bg4ctl_keyvalueblob_get_boolean_entry(blob, 1, &flag))
            return self->cameraStatus;
        return self->speakerphoneStatus;
    }
    static uint32_t clientState(void* user, uint32_t) { return static_cast<Refusing*>(user)->clientStateStatus; }
};

} // namespace

TEST_F(Gen4ServicesFixture, LedStatesMapAndClientStatesAreSent)
{
    DongleLedStateController led(sync);
    const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0};
    for (uint32_t state = 0; state <= 10; ++state) {
        button.ledState = state;
        EXPECT_EQ(led.getLedState(), expected[state]) << "Button LED state " << state;
    }

    led.setLedStateDefault();
    led.setLedStateReadyToShare();
    led.setLedStateSharing();
    led.setLedStateAuthenticationFailed();
    led.setLedStateClientExited();
    led.setLedStateClientUnreachable();
    EXPECT_EQ(button.seen().clientStates, (std::vector<uint32_t>{0, 1, 6, 7, 8})) << "the default sends nothing";
    EXPECT_TRUE(lines("failed with status").empty());

    Refusing refusing;
    refusing.clientStateStatus = 1;
    bg4ctl_setters_registerClientStateHandler(bg4ctl_getSetters(button.context()), &Refusing::clientState, &refusing);
    led.setLedStateSharing();
    const auto failed = lines("[setLedStateSharing] failed with status: ");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].first, 3);

    sync->disconnect();
    LogCapture::instance().clear();
    EXPECT_EQ(led.getLedState(), 0);
    EXPECT_EQ(lines("[DongleLedStateController::getLedState] failed with status: ").size(), 1u);

    std::weak_ptr<bg4ctl::ButtonGen4DeviceSync> none;
    DongleLedStateController gone(none);
    gone.setLedStateSharing();
    EXPECT_EQ(gone.getLedState(), 0);
}

TEST_F(Gen4ServicesFixture, PairingStateIsOneTwoOrZero)
{
    DongleInformation info(sync, listeners);
    button.paired = 1;
    EXPECT_EQ(info.getPairingState(), 1);
    button.paired = 0;
    EXPECT_EQ(info.getPairingState(), 2);
    DongleInformation gone(std::weak_ptr<bg4ctl::ButtonGen4DeviceSync>{}, listeners);
    EXPECT_EQ(gone.getPairingState(), 0) << "without a Button: unknown, not unpaired";
}

TEST_F(Gen4ServicesFixture, InformationIsReadOnRefreshAndLogged)
{
    DongleInformation info(sync, listeners);
    info.logConnectionInfo();
    EXPECT_EQ(lines("meetingRoomName=").at(0).second, "meetingRoomName=");
    EXPECT_EQ(lines("isInternalAccessPoint=").at(0).second, "isInternalAccessPoint=true") << "absent: true";
    EXPECT_EQ(info.getSerialNumber(), "");

    info.refresh();
    EXPECT_EQ(info.getSerialNumber(), "SN-0002");
    EXPECT_EQ(info.getMeetingRoomName(), "Room 1");
    EXPECT_EQ(info.getConnectionInfoEntry4(), "");
    EXPECT_FALSE(info.getVersionNumber().empty());

    LogCapture::instance().clear();
    info.logConnectionInfo();
    info.logManufacturingInfo();
    EXPECT_EQ(lines("[DongleInformation::logConnectionInfo]").size(), 1u);
    EXPECT_EQ(lines("meetingRoomName=").at(0).second, "meetingRoomName=Room 1");
    EXPECT_EQ(lines("meetingRoomLocation=").at(0).second, "meetingRoomLocation=Floor 2");
    EXPECT_EQ(lines("isInternalAccessPoint=").at(0).second, "isInternalAccessPoint=true");
    EXPECT_EQ(lines("serialNumber=").at(0).second, "serialNumber=SN-0002");
    for (const char* name : {"[DongleInformation::logManufacturingInfo]", "macAddress=", "buttonUUID=", "versionNumber=",
                             "ISOVersionNumber=", "articleNumber=", "minimumSupportedVersionNumber="})
        EXPECT_EQ(lines(name).size(), 1u) << name;

    // A failed read keeps what the last one stored.
    sync->disconnect();
    info.refresh();
    EXPECT_EQ(info.getSerialNumber(), "SN-0002");
}

TEST_F(Gen4ServicesFixture, OwnershipIsTrueWhenOneOfTheTwoIsGranted)
{
    DonglePeripheralStateController peripherals(sync, listeners);
    Refusing refusing;
    bg4ctl_setters_registerBlobHandler(bg4ctl_getSetters(button.context()), bg4ctl_setterPeripheralState,
                                       &Refusing::peripheral, &refusing);
    struct Case {
        uint32_t camera, speakerphone;
        bool result;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {1, 0, true, {{3, "[requestOwnership camera] failed with status: Fail"}, {6, "[requestOwnership Speakerphone] successed."}}},
        {0, 0, true, {{6, "[requestOwnership camera] successed."}, {6, "[requestOwnership Speakerphone] successed."}}},
        {1, 2, false, {{3, "[requestOwnership camera] failed with status: Fail"},
                       {3, "[requestOwnership Speakerphone] failed with status: Unauthorized"}}},
    };
    for (const auto& c : cases) {
        refusing.cameraStatus = c.camera;
        refusing.speakerphoneStatus = c.speakerphone;
        LogCapture::instance().clear();
        EXPECT_EQ(peripherals.requestOwnership(), c.result) << c.camera << "," << c.speakerphone;
        EXPECT_EQ(lines("[requestOwnership "), c.lines) << c.camera << "," << c.speakerphone;
    }
    DonglePeripheralStateController gone(std::weak_ptr<bg4ctl::ButtonGen4DeviceSync>{}, listeners);
    LogCapture::instance().clear();
    EXPECT_FALSE(gone.requestOwnership());
    EXPECT_TRUE(lines("[requestOwnership ").empty()) << "without a Button: silent";
}

TEST_F(Gen4ServicesFixture, EachCryptoRequestRunsOnAWorkerOfItsOwn)
{
    DongleCryptoProvider crypto(sync);
    EXPECT_TRUE(crypto.isAvailable());
    EXPECT_TRUE(crypto.isButtonBacked());

    struct Answer {
        uint8_t flag;
        std::string data;
        std::thread::id thread;
    };
    std::mutex mutex;
    std::vector<Answer> answers;
    auto completion = [&](uint8_t flag, std::string data) {
        std::lock_guard<std::mutex> lock(mutex);
        answers.push_back({flag, std::move(data), std::this_thread::get_id()});
    };
    const uint8_t three[3] = {1, 2, 3};
    const uint8_t five[5] = {1, 2, 3, 4, 5};
    crypto.signHmacData(three, 3, completion);
    crypto.signHmacData(five, 5, completion);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        std::lock_guard<std::mutex> lock(mutex);
        return answers.size() == 2;
    }));
    for (const auto& answer : answers) {
        EXPECT_EQ(answer.flag, 0);
        ASSERT_EQ(answer.data.size(), 32u);
        EXPECT_NE(answer.thread, std::this_thread::get_id());
    }
    std::vector<uint8_t> firsts = {uint8_t(answers[0].data[0]), uint8_t(answers[1].data[0])};
    std::sort(firsts.begin(), firsts.end());
    EXPECT_EQ(firsts, (std::vector<uint8_t>{3, 5})) << "each request got its own answer";

    std::vector<uint8_t> certificate;
    std::atomic<bool> certified{false};
    crypto.getCertificate([&](std::vector<uint8_t> c) {
        certificate = std::move(c);
        certified = true;
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return certified.load(); }));
    EXPECT_FALSE(certificate.empty());

    bool pinned = false;
    crypto.getPinnedCertificate([&](std::vector<uint8_t> c) { pinned = c.empty(); });
    EXPECT_TRUE(pinned) << "answered, empty, before returning";

    // The Button gone: (1, empty) from the worker.
    answers.clear();
    sync->disconnect();
    button.detach();
    sync.reset();
    EXPECT_FALSE(crypto.isAvailable());
    crypto.signEcdsaData(three, 3, completion);
    crypto.getSessionVerificationKey(three, 3, completion);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        std::lock_guard<std::mutex> lock(mutex);
        return answers.size() == 2;
    }));
    for (const auto& answer : answers) {
        EXPECT_EQ(answer.flag, 1);
        EXPECT_TRUE(answer.data.empty());
    }
    sync = bg4ctl::createButtonGen4DeviceSync({5, std::chrono::milliseconds(10000)}, observer);
    button.attach(*sync);
}

// A worker that cannot be started: the requester hears (1, empty) instead of an exception.
TEST_F(Gen4ServicesFixture, AWorkerThatCannotStartAnswersAFailure)
{
    DongleCryptoProvider crypto(sync, [](std::function<void()>) {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    std::vector<std::pair<uint8_t, std::string>> answers;
    const uint8_t data[2] = {1, 2};
    EXPECT_NO_THROW(crypto.signHmacData(data, 2, [&](uint8_t f, std::string d) { answers.push_back({f, d}); }));
    EXPECT_NO_THROW(crypto.signEcdsaData(data, 2, [&](uint8_t f, std::string d) { answers.push_back({f, d}); }));
    EXPECT_NO_THROW(crypto.getSessionVerificationKey(data, 2, [&](uint8_t f, std::string d) { answers.push_back({f, d}); }));
    bool certified = false;
    EXPECT_NO_THROW(crypto.getCertificate([&](std::vector<uint8_t>) { certified = true; }));
    EXPECT_EQ(answers, (std::vector<std::pair<uint8_t, std::string>>(3, {1, ""})));
    EXPECT_FALSE(certified);
    EXPECT_EQ(lines("no worker thread").size(), 4u);
}

// What the Button reports on its own reaches the listeners through the real device sync, the
// event report written by the python3 writer.
TEST_F(Gen4ServicesFixture, TheObserverHearsTheButtonThroughTheDeviceSync)
{
    struct Heard : DongleInfo::Listener, PeripheralStateController::Listener, Buttons::Listener {
        void onErrorReportReceived(const std::map<std::string, std::string>& p) override
        {
            std::lock_guard<std::mutex> lock(mutex);
            reports.push_back(p);
        }
        void onRoomdockStatusChange(int d, int s) override
        {
            std::lock_guard<std::mutex> lock(mutex);
            roomdock.push_back({d, s});
        }
        void onMainButtonPressed() override { ++main; }
        void onMainButtonReleased() override {}
        void onQuickButtonPressed() override {}
        void onQuickButtonReleased() override {}
        std::mutex mutex;
        std::vector<std::map<std::string, std::string>> reports;
        std::vector<std::pair<int, int>> roomdock;
        std::atomic<int> main{0};
    };
    auto heard = std::make_shared<Heard>();
    // Registered on the services, heard through the observer: one record.
    DongleInformation info(sync, listeners);
    info.setListener(heard);
    DonglePeripheralStateController peripherals(sync, listeners);
    peripherals.setListener(heard);
    observer->setListener(heard);

    const auto written = testsupport::runProcess(
        "/usr/bin/python3", {testsupport::sourceDir() + "/tests/peers/buttongen4/event_report.py"},
        R"({"type": 1, "count": 2, "properties": [["SSID", "room-net"], ["Message", "cable unplugged"]]})");
    ASSERT_EQ(written.exitCode, 0);
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < written.output.size() && written.output[i] != '\n'; i += 2)
        bytes.push_back(uint8_t(std::stoi(written.output.substr(i, 2), nullptr, 16)));

    bg4ctl_notifications* n = bg4ctl_getNotifications(button.context());
    bg4ctl_notifications_sendEventReport(n, button.device(), bg4ctl_keyvalueblob_create_handle(bytes.data(), uint32_t(bytes.size())), 1000);
    std::vector<uint8_t> storage(256);
    for (auto change : {std::make_pair(1u, 2u), std::make_pair(3u, 9u)}) {
        bg4ctl_keyvalueblob_helper_t* h = bg4ctl_keyvalueblob_init(storage.data(), 256);
        bg4ctl_keyvalueblob_add_uint32_entry(h, 1, change.first);
        bg4ctl_keyvalueblob_add_uint32_entry(h, 2, change.second);
        bg4ctl_notifications_sendRoomdockStatusChange(n, button.device(), bg4ctl_keyvalueblob_retrieve_handle(h), 1000);
    }
    bg4ctl_notifications_sendButtonEvent(n, button.device(), 0, 0, 1000);
    bg4ctl_notifications_sendLogMessage(n, button.device(), 2, "hello from the button", 1000);

    ASSERT_TRUE(testsupport::waitUntil([&] { return lines("[Dongle log] hello from the button").size() == 1; }));
    std::lock_guard<std::mutex> lock(heard->mutex);
    EXPECT_EQ(heard->reports, (std::vector<std::map<std::string, std::string>>{{{"Message", "cable unplugged"}}}));
    EXPECT_EQ(heard->roomdock, (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_EQ(heard->main, 1);
    EXPECT_EQ(lines("[Dongle log] Unknown device type received").size(), 1u);
    EXPECT_TRUE(lines("room-net").empty()) << "SSID is never logged";
}
