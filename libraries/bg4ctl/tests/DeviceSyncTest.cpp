// The blocking facade against the in-process Button: values, older protocol versions, the
// listener, disconnect and time-outs, pairing configuration and files.
#include "bg4ctl/ButtonGen4DeviceSync.h"
#include "bg4ctl/EnumNames.h"

#include "InProcessButton.h"

#include <osa/trace.h>

#include "testsupport/Process.h"
#include "testsupport/TempDir.h"
#include "testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <numeric>

using bg4ctl::statusCode;
using buttongen4peer::InProcessButton;

namespace {

struct Heard : bg4ctl::ButtonListener {
    std::mutex mutex;
    std::vector<std::string> lines;
    bg4ctl::statusCode getterAnswer = bg4ctl::NotImplemented;
    void add(std::string line)
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(std::move(line));
    }
    std::vector<std::string> get()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return lines;
    }
    void onQuickButtonEvent(bool e) override { add(std::string("quick ") + (e ? "released" : "pressed")); }
    void onMainButtonEvent(bool e) override { add(std::string("main ") + (e ? "released" : "pressed")); }
    void onStatusChangeKind0(bool f) override { add(std::string("kind0 ") + (f ? "true" : "false")); }
    void onStatusChangeKind1(bool f) override { add(std::string("kind1 ") + (f ? "true" : "false")); }
    void onLogMessage(uint32_t level, const std::string& text) override { add("log " + std::to_string(level) + " " + text); }
    statusCode onGetterRequest(const std::vector<uint8_t>&, std::vector<uint8_t>& answer) override
    {
        answer.assign(3, 1);
        return getterAnswer;
    }
    void onEventReport(bg4ctl::EventReportBlob& report) override
    {
        const char* text = bg4ctl_keyvalueblob_get_string_entry(report.blob(), 1);
        add(std::string("event ") + (text ? text : "?"));
    }
    void onRoomdockStatusChange(uint32_t first, uint32_t second) override
    {
        add("dock " + std::to_string(first) + " " + std::to_string(second));
    }
};

// Trace lines, as the osa channel hands them out.
std::mutex g_traceMutex;
std::vector<std::string> g_traces;
bool keepTrace(int32_t, const char* line)
{
    std::lock_guard<std::mutex> lock(g_traceMutex);
    g_traces.emplace_back(line);
    return true;
}
std::vector<std::string> traces()
{
    std::lock_guard<std::mutex> lock(g_traceMutex);
    return g_traces;
}

struct DeviceSyncFixture : ::testing::Test {
    // A reply time-out no busy machine reaches: "at once" below means "without waiting for it" (a
    // call that waited would hold the test until ctest's own time-out ends it).
    explicit DeviceSyncFixture(std::chrono::milliseconds timeout = std::chrono::minutes(10)) : replyTimeout(timeout)
    {
        listener = std::make_shared<Heard>();
        facade = bg4ctl::createButtonGen4DeviceSync({5, timeout}, listener);
        button.attach(*facade);
    }
    ~DeviceSyncFixture() override
    {
        facade->disconnect();
        button.detach();
        facade.reset();
    }
    std::chrono::milliseconds replyTimeout;
    // Set by the Button's receive worker when a test has the Button ask the client something:
    // declared before the Button, so that it outlives the Button's workers even when a failed
    // ASSERT ends the test before the answer came.
    std::promise<std::pair<uint32_t, uint32_t>> buttonsAnswer;
    InProcessButton button;
    std::shared_ptr<Heard> listener;
    std::unique_ptr<bg4ctl::ButtonGen4DeviceSync> facade;
};

TEST_F(DeviceSyncFixture, OperationsReturnTheButtonsValues)
{
    EXPECT_EQ(facade->setClientState(4), bg4ctl::Ok);
    facade->setSendFunction(nullptr); // keeps the function in place
    bg4ctl_ledState led = bg4ctl_led_invalid;
    EXPECT_EQ(facade->getLedState(led), bg4ctl::Ok);
    EXPECT_EQ(led, 3u);
    bool paired = false;
    EXPECT_EQ(facade->isPaired(paired), bg4ctl::Ok);
    EXPECT_TRUE(paired);
    bg4ctl::ManufacturingInfoBlob info;
    EXPECT_EQ(facade->getManufacturingInfo(info), bg4ctl::Ok);
    ASSERT_TRUE(info.getString(bg4ctl::MI_KEY_serialNumber));
    EXPECT_STREQ(info.getString(bg4ctl::MI_KEY_serialNumber), "SN-0002");
    EXPECT_STREQ(info.getString(bg4ctl::MI_KEY_buttonType), "1 GEN4.0");
    bg4ctl::ConnectionInfoBlob connection;
    EXPECT_EQ(facade->getConnectionInfo(connection), bg4ctl::Ok);
    EXPECT_STREQ(connection.getString(bg4ctl::CI_KEY_meetingRoomName), "Room 1");
    bool internal = false;
    EXPECT_TRUE(connection.getBoolean(bg4ctl::CI_KEY_internalAccessPoint, internal));
    EXPECT_TRUE(internal);
    bg4ctl::PeripheralStateBlob peripheral;
    peripheral.addBoolean(bg4ctl::PS_KEY_cameraOwnershipRequest, true);
    peripheral.addBoolean(bg4ctl::PS_KEY_speakerphoneOwnershipRequest, true);
    EXPECT_EQ(facade->setPeripheralState(peripheral), bg4ctl::Ok);
    std::vector<uint8_t> certificate;
    EXPECT_EQ(facade->getCertificate(certificate), bg4ctl::Ok);
    EXPECT_EQ(certificate, std::vector<uint8_t>(1200, 0xC2));
    std::vector<uint8_t> answer;
    EXPECT_EQ(facade->signEcdsaData(std::vector<uint8_t>(100, 1), answer), bg4ctl::Ok);
    EXPECT_EQ(answer.size(), 32u);
    EXPECT_EQ(answer[0], 100u);
    EXPECT_EQ(facade->getSessionVerificationKey(std::vector<uint8_t>(16, 2), answer), bg4ctl::Ok);
    EXPECT_EQ(answer[0], 16u);
    EXPECT_EQ(facade->signHmacData(std::vector<uint8_t>(5000, 3), answer), bg4ctl::Ok);
    EXPECT_EQ(answer[0], uint8_t(5000));
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(facade->signHmacData(std::vector<uint8_t>(5001, 3), answer), bg4ctl::InvalidPayload);
    EXPECT_LT(std::chrono::steady_clock::now() - before, replyTimeout) << "refused at once";
    EXPECT_TRUE(answer.empty());
    uint16_t major = 0;
    uint16_t minor = 0;
    EXPECT_EQ(facade->getProtocolVersion(major, minor), bg4ctl::Ok);
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 6);

    const InProcessButton::Seen seen = button.seen();
    EXPECT_EQ(seen.clientStates, std::vector<uint32_t>{4});
    EXPECT_EQ(seen.peripheralKeys, (std::vector<uint32_t>{1, 2}));
    ASSERT_EQ(seen.challenges.size(), 3u) << "the refused one never left";
    EXPECT_EQ(seen.challenges[2].size(), 5000u);
}

TEST_F(DeviceSyncFixture, OlderButtonsFallBackToTheFirstRecordAndCertificate)
{
    for (uint32_t minor : {2u, 3u, 4u}) {
        SCOPED_TRACE(minor);
        button.version = 0x00010000u | minor;
        button.answerManufacturingInfoV2 = false;
        bg4ctl::ManufacturingInfoBlob info;
        ASSERT_EQ(facade->getManufacturingInfo(info), bg4ctl::Ok);
        EXPECT_EQ(info.count(), 12u);
        EXPECT_STREQ(info.getString(bg4ctl::MI_KEY_serialNumber), "SN-0001");
        EXPECT_STREQ(info.getString(bg4ctl::MI_KEY_minimumSupportedVersionNumber), "4.0.0");
        uint64_t numbers = 0;
        ASSERT_TRUE(info.getUint64(bg4ctl::MI_KEY_numbers12, numbers));
        EXPECT_EQ(numbers, minor >= 3 ? 7u + (uint64_t(3) << 32) : 0u);
        uint32_t number3 = 99;
        ASSERT_TRUE(info.getUint32(bg4ctl::MI_KEY_number3, number3));
        EXPECT_EQ(number3, minor == 4 ? 9u : 0u);
        EXPECT_STREQ(info.getString(bg4ctl::MI_KEY_text8), "4.1.0") << "repeats text field 4";
        EXPECT_STREQ(info.getString(bg4ctl::MI_KEY_text9), "iso-4.1") << "repeats text field 5";
    }
    // A 1.5 Button is asked for the first certificate only, without waiting for the second.
    button.version = 0x00010005;
    bool paired = false;
    ASSERT_EQ(facade->isPaired(paired), bg4ctl::Ok); // a message at 1.5 has arrived
    const size_t asked = button.seen().getterTypes.size();
    std::vector<uint8_t> certificate;
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(facade->getCertificate(certificate), bg4ctl::Ok);
    EXPECT_LT(std::chrono::steady_clock::now() - before, replyTimeout);
    EXPECT_EQ(certificate, std::vector<uint8_t>(900, 0xC1));
    const std::vector<uint32_t> types = button.seen().getterTypes;
    EXPECT_EQ(std::vector<uint32_t>(types.begin() + long(asked), types.end()), std::vector<uint32_t>{4});
}

TEST_F(DeviceSyncFixture, NotificationsReachTheListener)
{
    bg4ctl_notifications* n = bg4ctl_getNotifications(button.context());
    for (uint32_t type : {0u, 1u, 2u})
        bg4ctl_notifications_sendButtonEvent(n, button.device(), type, type == 1 ? 0 : 1, 1000);
    for (uint32_t kind : {0u, 1u, 2u})
        bg4ctl_notifications_sendStatusChange(n, button.device(), kind, kind == 0, 1000);
    bg4ctl_notifications_sendLogMessage(n, button.device(), 3, "hello from the button", 1000);
    std::vector<uint8_t> storage(256);
    bg4ctl_keyvalueblob_helper_t* h = bg4ctl_keyvalueblob_init(storage.data(), 256);
    bg4ctl_keyvalueblob_add_string_entry(h, 1, "report");
    bg4ctl_notifications_sendEventReport(n, button.device(), bg4ctl_keyvalueblob_retrieve_handle(h), 1000);
    h = bg4ctl_keyvalueblob_init(storage.data(), 256);
    bg4ctl_keyvalueblob_add_uint32_entry(h, 1, 5);
    bg4ctl_notifications_sendRoomdockStatusChange(n, button.device(), bg4ctl_keyvalueblob_retrieve_handle(h), 1000);
    bg4ctl_keyvalueblob_add_uint32_entry(h, 2, 6);
    bg4ctl_notifications_sendRoomdockStatusChange(n, button.device(), bg4ctl_keyvalueblob_retrieve_handle(h), 1000);

    // The Button asks for a session verification key; the listener does not implement it.
    bg4ctl_getters_registerSessionVerificationKeyReply(
        bg4ctl_getGetters(button.context()),
        [](void* u, uint32_t status, const uint8_t*, uint32_t length, uint32_t) {
            static_cast<std::promise<std::pair<uint32_t, uint32_t>>*>(u)->set_value({status, length});
        }, &buttonsAnswer);
    uint32_t counter = 0;
    const uint8_t challenge[4] = {1, 2, 3, 4};
    ASSERT_TRUE(bg4ctl_getters_getSessionVerificationKey(bg4ctl_getGetters(button.context()), button.device(),
                                                         challenge, 4, &counter));
    auto future = buttonsAnswer.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(future.get(), std::make_pair(1u, 0u)) << "status 1 and an empty answer";

    ASSERT_TRUE(testsupport::waitUntil([&] { return listener->get().size() >= 7; }));
    // The log line travels at normal priority and may be overtaken; the urgent ones keep their order.
    std::vector<std::string> heard = listener->get();
    heard.erase(std::remove(heard.begin(), heard.end(), "log 3 hello from the button"), heard.end());
    EXPECT_EQ(listener->get().size(), 7u);
    EXPECT_EQ(heard, (std::vector<std::string>{"main released", "quick pressed", "kind0 true", "kind1 false",
                                               "event report", "dock 5 6"}));
}

TEST_F(DeviceSyncFixture, DisconnectEndsEveryWaitAtOnce)
{
    button.silent = true;
    auto paired = std::async(std::launch::async, [&] {
        bool p = true;
        return facade->isPaired(p);
    });
    auto cleared = std::async(std::launch::async, [&] { return facade->clearDataAssetType(2); });
    // Both requests are out (the silent Button swallows them) before the link goes.
    ASSERT_TRUE(testsupport::waitUntil([&] { return button.swallowed >= 2; }));
    const auto before = std::chrono::steady_clock::now();
    facade->disconnect();
    EXPECT_EQ(paired.get(), bg4ctl::ConnectionLost);
    EXPECT_EQ(cleared.get(), bg4ctl::ConnectionLost);
    EXPECT_LT(std::chrono::steady_clock::now() - before, replyTimeout);
    bool p = true;
    EXPECT_EQ(facade->isPaired(p), bg4ctl::ConnectionLost);
    EXPECT_EQ(facade->clearDataAssetType(2), bg4ctl::ConnectionLost);
    bg4ctl::PairingConfig config;
    EXPECT_EQ(facade->getPairingConfig(config), bg4ctl::Fail);
}

struct ShortTimeout : DeviceSyncFixture {
    ShortTimeout()
        : DeviceSyncFixture(std::chrono::milliseconds(300))
    {
    }
};

TEST_F(ShortTimeout, ASilentButtonTimesOutAtTheReplyTimeout)
{
    button.silent = true;
    const auto before = std::chrono::steady_clock::now();
    bg4ctl_ledState led = bg4ctl_led_invalid;
    EXPECT_EQ(facade->getLedState(led), bg4ctl::Timeout);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(300));
    EXPECT_EQ(led, bg4ctl_led_invalid) << "outputs untouched";
}

// ---------------------------------------------------------------------------------------------
// Pairing

void fillAll(InProcessButton& button)
{
    const char* values[30] = {"dp_simpleusb", "osa_logging_info", "true", "s3cr3t", "base-uuid", "1700000000",
                              "wifi", "pass phrase", "wsaAuth_WPA2_PSK", "5180", "10.0.0.1", "base", "aa:bb",
                              "static", "10.0.0.2", "255.255.255.0", "ZH", "false", "2347", "2346", "eap",
                              "identity", "key pass", "30", "true", "false", "4", "17", "Room", "Floor"};
    for (int i = 0; i < 30; ++i)
        button.pairingValues[bg4ctl::pairingParameterNames[i]] = values[i];
}

TEST_F(DeviceSyncFixture, PairingConfigurationIsReadFromThirtyShuffledAnswers)
{
    fillAll(button);
    osa_setTraceCallback(&keepTrace);
    bg4ctl::PairingConfig config;
    ASSERT_EQ(facade->getPairingConfig(config), bg4ctl::Ok);
    EXPECT_EQ(config.operationMode, bg4ctl::OperationMode::SimpleUsb);
    EXPECT_EQ(config.logLevel, bg4ctl::LogLevel::Info);
    EXPECT_EQ(config.contentAudioEnable, bg4ctl::Switch::True);
    EXPECT_EQ(config.sharedSecret, "s3cr3t");
    EXPECT_EQ(config.lastPairingEpochTime, bg4ctl::OptionalPointInTime(bg4ctl::PointInTime{17000000000000000LL}));
    EXPECT_EQ(config.passPhrase, "pass phrase");
    EXPECT_EQ(config.authentication, bg4ctl::WsaAuth::WPA2_PSK);
    EXPECT_EQ(config.freqList, 5180);
    EXPECT_EQ(config.networkMode, bg4ctl::AddressMode::Static);
    EXPECT_EQ(config.regionCode, bg4ctl::RegionCode::ZH);
    EXPECT_EQ(config.cniEnabled, bg4ctl::Switch::False);
    EXPECT_EQ(config.rtsThreshold, 2347);
    EXPECT_EQ(config.fragThreshold, 2346);
    EXPECT_EQ(config.eapPassword, "eap");
    EXPECT_EQ(config.identity, "identity");
    EXPECT_EQ(config.privateKeyPassword, "key pass");
    EXPECT_EQ(config.iperfDurationSec, 30);
    EXPECT_EQ(config.iperfUDP, bg4ctl::Switch::True);
    EXPECT_EQ(config.iperfServer, bg4ctl::Switch::False);
    EXPECT_EQ(config.ledScenario, 4);
    EXPECT_EQ(config.txPower, 17);
    EXPECT_EQ(config.meetingRoomName, "Room");
    EXPECT_EQ(config.meetingRoomLocation, "Floor");
    EXPECT_EQ(config.baseLanMacAddress, "aa:bb");
    EXPECT_EQ(config.baseUnitUuid, "base-uuid");
    EXPECT_EQ(config.ssid, "wifi");
    EXPECT_EQ(config.baseIP, "10.0.0.1");
    EXPECT_EQ(config.baseHostname, "base");
    EXPECT_EQ(config.staticIP, "10.0.0.2");
    EXPECT_EQ(config.staticSubnetmask, "255.255.255.0");

    // One parameter unknown to the Button: a warning naming it, the field unset, still Ok.
    button.pairingValues.erase("systemload.txPower");
    ASSERT_EQ(facade->getPairingConfig(config), bg4ctl::Ok);
    EXPECT_FALSE(config.txPower.has_value());
    EXPECT_EQ(config.ledScenario, 4);
    // One refused: Unauthorized, and the record stays as it was.
    button.pairingStatus["network.ssid"] = 2;
    config.meetingRoomName = "mine";
    EXPECT_EQ(facade->getPairingConfig(config), bg4ctl::Unauthorized);
    EXPECT_EQ(config.meetingRoomName, "mine");
    osa_setTraceCallback(nullptr);
    bool warned = false;
    for (const std::string& line : traces()) {
        if (line.find("WARNING:Pairing config element 'systemload.txPower' is unknown on device.") != std::string::npos)
            warned = true;
        for (const char* secret : {"s3cr3t", "pass phrase", "key pass"})
            EXPECT_EQ(line.find(secret), std::string::npos) << "a secret in a trace: " << line;
    }
    EXPECT_TRUE(warned);
}

TEST_F(DeviceSyncFixture, PairingConfigurationIsWrittenInTwoBatches)
{
    bg4ctl::PairingConfig config;
    config.ssid = "wifi";
    config.passPhrase = "pass phrase";
    config.meetingRoomName = std::string(70, 'r');
    config.sharedSecret = "s3cr3t";
    ASSERT_EQ(facade->setPairingConfig(config, false), bg4ctl::Ok);
    InProcessButton::Seen seen = button.seen();
    std::vector<std::string> names;
    for (const auto& w : seen.pairingWrites)
        names.push_back(w.first);
    EXPECT_EQ(names, (std::vector<std::string>{"application.shared_secret", "connection.meetingRoomLocation",
                                               "connection.meetingRoomName", "network.passPhrase", "network.ssid"}));
    EXPECT_EQ(seen.pairingFlags, (std::vector<uint8_t>{0, 0, 0, 0, 1}));
    EXPECT_EQ(seen.pairingWrites[2].second, std::string(63, 'r'));

    // Application part only: no network parameter, the flag on the last one.
    ASSERT_EQ(facade->setPairingConfig(config, true), bg4ctl::Ok);
    seen = button.seen();
    ASSERT_EQ(seen.pairingWrites.size(), 8u);
    EXPECT_EQ(seen.pairingWrites.back().first, "connection.meetingRoomName");
    EXPECT_EQ(seen.pairingFlags.back(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Files

TEST_F(DeviceSyncFixture, SendFileReportsProgressChunkByChunk)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("data.bin");
    std::vector<uint8_t> bytes(10000);
    std::iota(bytes.begin(), bytes.end(), 0);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    std::vector<float> progress;
    ASSERT_EQ(facade->sendFile(7, path, [&](float f) { progress.push_back(f); }, std::chrono::seconds(20)),
              bg4ctl::Ok);
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.5976f, 1.0f, 1.0f}));
    const InProcessButton::Seen seen = button.seen();
    EXPECT_EQ(seen.chunkSizes, (std::vector<uint32_t>{5976, 4024}));
    EXPECT_EQ(seen.fileBytes, bytes);
    ASSERT_EQ(seen.initCounters.size(), 1u);
    EXPECT_EQ(seen.fileCounters, std::vector<uint32_t>(3, seen.initCounters[0]));
    EXPECT_EQ(seen.endValues, std::vector<uint32_t>{0});

    EXPECT_EQ(facade->sendFile(7, dir.file("missing"), [](float) {}, std::chrono::seconds(1)), bg4ctl::Fail);
    EXPECT_EQ(facade->sendFile(7, "", [](float) {}, std::chrono::seconds(1)), bg4ctl::Fail);
    EXPECT_EQ(button.seen().initCounters.size(), 1u) << "nothing sent for a missing file";
}

std::string shell(const std::string& command)
{
    const testsupport::ProcessResult r = testsupport::runProcess("sh", {"-c", command}, "", 30000);
    return r.output;
}

TEST_F(DeviceSyncFixture, FirmwarePackageSendsTheImageOfTheButtonsGeneration)
{
    testsupport::TempDir dir;
    const std::string package = dir.file("fw.pkg");
    // Header, then two images at the offsets it names.
    shell("printf 'VELTOFWG4\\nFWGen:1\\nOffset:200\\nSize:3000\\nFWGen:2\\nOffset:3200\\nSize:7000\\nEND\\n' > " +
          package + " && head -c 10200 /dev/urandom | tail -c +$(( $(wc -c < " + package + ") + 1 )) >> " + package);
    ASSERT_EQ(shell("wc -c < " + package), "10200\n");
    button.buttonType = "2 GEN4.1";
    osa_setTraceCallback(&keepTrace);
    std::vector<float> progress;
    ASSERT_EQ(facade->sendFile(1, package, [&](float f) { progress.push_back(f); }, std::chrono::seconds(20)),
              bg4ctl::Ok);
    const std::string received = dir.file("received.bin");
    const std::vector<uint8_t> bytes = button.seen().fileBytes;
    std::ofstream(received, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    EXPECT_EQ(bytes.size(), 7000u);
    EXPECT_EQ(shell("sha256sum < " + received),
              shell("dd if=" + package + " bs=1 skip=3200 count=7000 2>/dev/null | sha256sum"));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_EQ(progress.back(), 1.0f);

    const std::string exe = dir.file("update.exe");
    shell("head -c 500 /dev/urandom > " + exe);
    const size_t inits = button.seen().initCounters.size();
    EXPECT_EQ(facade->sendFile(1, exe, [](float) {}, std::chrono::seconds(5)), bg4ctl::Fail);
    EXPECT_EQ(button.seen().initCounters.size(), inits);
    // An image outside the file is no image.
    const std::string bad = dir.file("bad.pkg");
    shell("printf 'VELTOFWG4\\nFWGen:2\\nOffset:60\\nSize:9000\\nEND\\n' > " + bad + " && head -c 100 /dev/zero >> " + bad);
    EXPECT_EQ(facade->sendFile(1, bad, [](float) {}, std::chrono::seconds(5)), bg4ctl::Fail);
    osa_setTraceCallback(nullptr);
    bool told = false;
    for (const std::string& line : traces())
        told = told || line.find("Button GEN4.1 detected but FW provided for Button GEN4.0") != std::string::npos;
    EXPECT_TRUE(told);
}

TEST_F(DeviceSyncFixture, GetFileFeedsTheSinkAndDetachesIt)
{
    facade->setSecurityLevel(2);
    button.fileToPush.assign(2500, 0x42);
    std::vector<uint8_t> got;
    ASSERT_EQ(facade->getFile(9, [&](const uint8_t* d, uint32_t n) {
        got.insert(got.end(), d, d + n);
        return true;
    }), bg4ctl::Ok);
    EXPECT_EQ(got, button.fileToPush);

    // A sink that refuses: Fail, and the Button is answered 1 for the chunk.
    EXPECT_EQ(facade->getFile(9, [](const uint8_t*, uint32_t) { return false; }), bg4ctl::Fail);
    ASSERT_TRUE(button.waitSeen([](const InProcessButton::Seen& s) {
        return std::count(s.pushAnswers.begin(), s.pushAnswers.end(), 11u) >= 1;
    }));
}

} // namespace
