// The "lumaportal" and "hostflow" extension modules on a client engine with a scripted Base Unit.

#include "ModuleHarness.h"

#include <hostflowmodule/ClaimHostRoleResult.h>
#include <hostflowmodule/HostFlowModuleClient.h>
#include <lumaportalmodule/LumaportalModuleClient.h>
#include <unifiedprotocol/Exceptions.h>

#include <json/value.h>

using namespace unifiedprotocol;

namespace {

JsonRpcMessage baseUnitNotification(const std::string& params)
{
    return JsonRpcMessage(R"({"jsonrpc":"2.0","method":"lumaportal.baseUnitNotification","params":)" + params + "}");
}

const std::string ALL_KEYS =
    R"({"baseUnitVersion":"4.10","clientVersion":"4.32","clientGEN2Version":"2.5","clientGEN3Version":"3.7",
  "buttonFirmwareVersion":"fw9","roomName":"Fjord","baseunitSerialNumber":"1863","accessPointIPAddress":"10.0.0.1",
  "wiredIPAddress":"192.168.1.9","clientModeIPAddress":"172.16.0.4","sonicHandoffSupported":true,
  "hardwareVersion":"hw3","audioAvailable":false})";

} // namespace

// Which members are read at which agreed version.
TEST(LumaportalModuleClient, BaseUnitNotificationByAgreedVersion)
{
    unifiedprotocol_testsupport::FakePlatform platform;
    struct Row {
        Version version;
        std::string params;
        BaseUnitNotificationParams expected;
    };
    const auto record = [](std::string gen2, std::string gen3, std::string serial, std::string addresses, bool sonic,
                           std::string hardware, bool audio) {
        BaseUnitNotificationParams p;
        p.baseUnitVersion = "4.10";
        p.clientGen2Version = std::move(gen2);
        p.clientGen3Version = std::move(gen3);
        p.buttonFirmwareVersion = "fw9";
        p.roomName = "Fjord";
        p.baseUnitSerialNumber = std::move(serial);
        if (!addresses.empty()) {
            p.accessPointIPAddress = "10.0.0.1";
            p.wiredIPAddress = "192.168.1.9";
            p.clientModeIPAddress = "172.16.0.4";
        }
        p.sonicHandoffSupported = sonic;
        p.hardwareVersion = std::move(hardware);
        p.audioAvailable = audio;
        return p;
    };
    BaseUnitNotificationParams onlyGen3;
    onlyGen3.clientGen3Version = "3.7";
    BaseUnitNotificationParams absentAt16;
    absentAt16.audioAvailable = false;
    BaseUnitNotificationParams nullsAt10;
    BaseUnitNotificationParams numberRoom;
    numberRoom.roomName = "7";
    numberRoom.baseUnitSerialNumber = "true";
    const std::vector<Row> rows = {
        {Version(1, 0), ALL_KEYS, record("4.32", "4.32", "", "", false, "", true)},
        {Version(1, 2), ALL_KEYS, record("2.5", "3.7", "1863", "yes", false, "", true)},
        {Version(1, 3), ALL_KEYS, record("2.5", "3.7", "1863", "yes", true, "", true)},
        {Version(1, 4), ALL_KEYS, record("2.5", "3.7", "1863", "yes", true, "hw3", true)},
        {Version(1, 6), ALL_KEYS, record("2.5", "3.7", "1863", "yes", true, "hw3", false)},
        {Version(1, 3), R"({"clientGEN3Version":"3.7"})", onlyGen3},
        {Version(1, 6), R"({})", absentAt16},
        {Version(1, 0), R"({"roomName":null,"clientVersion":null,"baseUnitVersion":null})", nullsAt10},
        {Version(1, 2), R"({"roomName":7,"baseunitSerialNumber":true,"wiredIPAddress":null})", numberRoom},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(versionToString(row.version) + " " + row.params);
        RecordingLumaportalListener listener;
        LumaportalModuleClient module(&platform, nullptr, row.version);
        module.setEventListener(&listener);
        module.handleMessage(baseUnitNotification(row.params));
        ASSERT_EQ(listener.notifications.size(), 1u);
        const auto& got = listener.notifications[0];
        const auto& want = row.expected;
        EXPECT_EQ(got.baseUnitVersion, want.baseUnitVersion);
        EXPECT_EQ(got.clientGen2Version, want.clientGen2Version);
        EXPECT_EQ(got.clientGen3Version, want.clientGen3Version);
        EXPECT_EQ(got.buttonFirmwareVersion, want.buttonFirmwareVersion);
        EXPECT_EQ(got.roomName, want.roomName);
        EXPECT_EQ(got.baseUnitSerialNumber, want.baseUnitSerialNumber);
        EXPECT_EQ(got.accessPointIPAddress, want.accessPointIPAddress);
        EXPECT_EQ(got.wiredIPAddress, want.wiredIPAddress);
        EXPECT_EQ(got.clientModeIPAddress, want.clientModeIPAddress);
        EXPECT_EQ(got.sonicHandoffSupported, want.sonicHandoffSupported);
        EXPECT_EQ(got.hardwareVersion, want.hardwareVersion);
        EXPECT_EQ(got.audioAvailable, want.audioAvailable);
    }
}

TEST(LumaportalModuleClient, DropsWhatItDoesNotHandle)
{
    unifiedprotocol_testsupport::FakePlatform platform;
    RecordingLumaportalListener listener;
    LumaportalModuleClient module(&platform, nullptr, Version(1, 3));
    module.handleMessage(baseUnitNotification(R"({"roomName":"none yet"})"));
    EXPECT_TRUE(platform.logContains("[LumaportalModuleClient::handleBaseUnitNotification]: _eventListener not set"));
    module.setEventListener(&listener);
    // A mistyped value raises the JSON library's error for the engine; the listener hears nothing.
    EXPECT_THROW(module.handleMessage(baseUnitNotification(R"({"sonicHandoffSupported":"yes"})")), Json::LogicError);
    EXPECT_THROW(module.handleMessage(baseUnitNotification(R"({"roomName":[1]})")), Json::LogicError);
    platform.clearLog();
    module.handleMessage(JsonRpcMessage(R"({"jsonrpc":"2.0","method":"lumaportal.other","params":{}})"));
    module.handleMessage(
        JsonRpcMessage(R"({"jsonrpc":"2.0","id":4,"method":"lumaportal.baseUnitNotification","params":{}})"));
    EXPECT_TRUE(platform.logLines().empty());
    module.handleMessage(JsonRpcMessage(R"({"jsonrpc":"2.0","id":4,"result":"OK"})"));
    EXPECT_TRUE(platform.logContains("[LumaportalModuleClient::handleMessage]: Invalid MessageType Received"));
    EXPECT_TRUE(listener.notifications.empty());
}

using ExtensionOnEngine = ScriptedClient;

TEST_F(ExtensionOnEngine, ClientNotificationCarriesExactlyTheFourKeys)
{
    connect();
    LumaportalModuleClient module(&platform, &protocol, Version(1, 6));
    EXPECT_THROW(module.sendClientNotification(ClientNotificationParams()), ListenerNotConfiguredError);
    EXPECT_TRUE(sent().empty());
    RecordingLumaportalListener listener;
    module.setEventListener(&listener);
    module.sendClientNotification(ClientNotificationParams());
    module.sendClientNotification({"SN", "00:1b:2c", "2.1", "R9861500"});
    EXPECT_EQ(
        sent(),
        (std::vector<std::string>{
            R"({"jsonrpc":"2.0","method":"lumaportal.clientNotification","params":{"buttonFirmwareVersion":"","buttonMACAddress":"","buttonModel":"","buttonSerialNumber":""}})"
            "\n",
            R"({"jsonrpc":"2.0","method":"lumaportal.clientNotification","params":{"buttonFirmwareVersion":"2.1","buttonMACAddress":"00:1b:2c","buttonModel":"R9861500","buttonSerialNumber":"SN"}})"
            "\n"}));
    protocol.setState(new Completed(&protocol));
    try {
        module.sendClientNotification(ClientNotificationParams());
        FAIL();
    } catch (const JsonError& e) {
        EXPECT_EQ(e.getModule(), MT_EXTENDED);
    }
    EXPECT_TRUE(platform.logContains("[LumaportalModuleClient::sendClientNotification] "));
}

TEST_F(ExtensionOnEngine, HostRoleClaimsAndNotifications)
{
    connect();
    auto listener = std::make_shared<RecordingHostFlowListener>();
    auto module = std::make_unique<hostflow::HostFlowModuleClient>(&platform, &protocol, Version(1, 0));
    protocol.addExtensionModule("hostflow", module.get(), MR_CLIENT);
    module->setEventListener(listener);

    // Results: "OK", "RejectedNotAllowed", another text, a number, an error reply -> 0, 1, 2, 2, 2;
    // claims answered out of order.
    std::vector<int32_t> ids;
    for (int i = 0; i < 5; ++i)
        ids.push_back(module->sendRequestToClaimHostRole(i % 2 == 0));
    const auto texts = sent();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0], R"({"id":)" + std::to_string(ids[0]) +
                            R"(,"jsonrpc":"2.0","method":"hostflow.claimHostRole","params":{"allowedTakeOver":true}})"
                            "\n");
    EXPECT_NE(texts[1].find(R"({"allowedTakeOver":false})"), std::string::npos);
    const auto id = [&](int i) { return std::to_string(ids[i]); };
    inject(R"({"jsonrpc":"2.0","id":)" + id(4) + R"(,"error":{"code":1006,"message":"x"}})");
    inject(R"({"jsonrpc":"2.0","id":)" + id(0) + R"(,"result":"OK"})");
    inject(R"({"jsonrpc":"2.0","id":)" + id(3) + R"(,"result":17})");
    inject(R"({"jsonrpc":"2.0","id":)" + id(1) + R"(,"result":"RejectedNotAllowed"})");
    inject(R"({"jsonrpc":"2.0","id":)" + id(2) + R"(,"result":"Maybe"})");
    EXPECT_EQ(listener->replies, (std::vector<int32_t>{2, 0, 2, 1, 2}));
    EXPECT_TRUE(module->pendingClaims().empty());
    EXPECT_TRUE(platform.logContains("[HostFlowModuleClient::handleClaimHostRoleReply]: result:UnknownError"));

    // A repeated reply id: the engine has forgotten it and drops it; handed to the module, the module
    // refuses it, and the engine catches that refusal and carries on.
    inject(R"({"jsonrpc":"2.0","id":)" + id(0) + R"(,"result":"OK"})");
    EXPECT_EQ(listener->replies.size(), 5u);
    JsonRpcMessage stray;
    stray.setType(RPC_REQUEST);
    stray.setMethod("hostflow.claimHostRole");
    const int32_t strayId = protocol.sendRequest(stray, module.get(), 0).asInt();
    sent();
    inject(R"({"jsonrpc":"2.0","id":)" + std::to_string(strayId) + R"(,"result":"OK"})");
    EXPECT_TRUE(platform.logContains(
        "[Protocol::packetReceived] Received wrong value for parameter: requestID, value: " + std::to_string(strayId)))
        << platform.allLogText();
    EXPECT_EQ(listener->replies.size(), 5u);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(stateName(protocol), "CONNECTED");
    try {
        module->handleResponse("hostflow.claimHostRole",
                               JsonRpcMessage(R"({"jsonrpc":"2.0","id":)" + id(0) + R"(,"result":"OK"})"), 0);
        FAIL();
    } catch (const InvalidParameterError& e) {
        EXPECT_EQ(e.getParameter(), "requestID");
        EXPECT_EQ(e.getValue(), id(0));
        EXPECT_EQ(e.getModule(), MT_EXTENDED);
    }
    EXPECT_TRUE(platform.logContains("[HostFlowModuleClient::handleResponse]: reply ID not found"));

    // Notifications; a missing or null "allowedTakeOver" calls nothing and the session goes on.
    for (const char* params : {R"({"allowedTakeOver":false})", R"({"allowedTakeOver":null})", R"({})"})
        inject(std::string(R"({"jsonrpc":"2.0","method":"hostflow.hostRoleHasBeenClaimed","params":)") + params + "}");
    inject(R"({"jsonrpc":"2.0","method":"hostflow.hostRoleClaimLost","params":[1,2]})");
    inject(R"({"jsonrpc":"2.0","method":"hostflow.somethingElse"})");
    EXPECT_EQ(listener->claimed, std::vector<bool>{false});
    EXPECT_EQ(listener->lost, 1);
    EXPECT_EQ(platform.countLog("allowedTakeOver parameter should be present"), 2u);
    EXPECT_TRUE(platform.logContains(
        "[HostFlowModuleClient::handleNotification]: Method is not defined. hostflow.somethingElse "));
    // A request addressed to the module is logged, not answered.
    inject(R"({"jsonrpc":"2.0","id":77,"method":"hostflow.claimHostRole","params":{}})");
    EXPECT_TRUE(platform.logContains(
        "[HostFlowModuleClient::handleMessage]: Unsupport request Received, hostflow.claimHostRole"));
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(stateName(protocol), "CONNECTED");

    // A reply after the listener went: the entry goes, the engine logs the module's error.
    const int32_t late = module->sendRequestToClaimHostRole(false);
    listener.reset();
    inject(R"({"jsonrpc":"2.0","id":)" + std::to_string(late) + R"(,"result":"OK"})");
    EXPECT_TRUE(module->pendingClaims().empty());
    EXPECT_TRUE(platform.logContains("[HostFlowModuleClient::handleClaimHostRoleReply]: _eventListener not set"));

    // Destruction tells a live listener once.
    auto second = std::make_shared<RecordingHostFlowListener>();
    module->setEventListener(second);
    protocol.removeExtensionModule("hostflow", MR_CLIENT);
    module.reset();
    EXPECT_EQ(second->removed, 1);
}

TEST(ClaimHostRoleResult, SharesTheReplyStatusTable)
{
    EXPECT_EQ(hostflow::claimHostRoleResultFromString("OK"), 0);
    EXPECT_EQ(hostflow::claimHostRoleResultFromString("RejectedNotAllowed"), 1);
    EXPECT_EQ(hostflow::claimHostRoleResultFromString("ok"), 2);
    EXPECT_EQ(hostflow::claimHostRoleResultToString(2), "UnknownError");
    EXPECT_EQ(hostflow::claimHostRoleResultToString(3), "");
    for (int value = 0; value < 4; ++value)
        EXPECT_EQ(hostflow::claimHostRoleResultToString(value), replyStatusToString(value));
}
