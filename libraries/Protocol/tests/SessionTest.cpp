// Client and server engines run the base namespace end to end: capabilities, module set-up through
// the factory, the two extension modules on top, closed modules and resuming a lost session.

#include "ModuleHarness.h"

#include <hostflowmodule/ClaimHostRoleResult.h>
#include <lumaportalmodule/LumaportalModuleClient.h>
#include <unifiedprotocol/CompositorModuleClient.h>
#include <unifiedprotocol/CompositorModuleServer.h>
#include <unifiedprotocol/ModuleFactory.h>
#include <unifiedprotocol/PointerModuleClient.h>
#include <unifiedprotocol/PointerModuleServer.h>

using namespace unifiedprotocol;
using namespace unifiedprotocol_testsupport;

namespace {

Capability capabilityFor(SupportedRoleTypes role, bool canResume)
{
    Capability capability;
    capability.optionalModules = {{MT_COMPOSITOR, {role}}, {MT_POINTER, {role}}};
    capability.extensionModules = {
        {"lumaportal",
         {role},
         {Version(1, 0), Version(1, 1), Version(1, 2), Version(1, 3), Version(1, 5), Version(1, 6)}},
        {"hostflow", {role}, {Version(1, 0)}}};
    capability.canResumeSession = canResume;
    capability.canShowMessages = true;
    return capability;
}

JsonRpcMessage notification(const std::string& method, const std::string& params)
{
    return JsonRpcMessage(R"({"jsonrpc":"2.0","method":")" + method + R"(","params":)" + params + "}");
}

struct Session : PairedEngines {
    RecordingLumaportalListener lumaportalListener;
    std::shared_ptr<RecordingHostFlowListener> hostFlowListener = std::make_shared<RecordingHostFlowListener>();
    std::unique_ptr<LumaportalModuleClient> lumaportal;
    std::shared_ptr<hostflow::HostFlowModuleClient> hostFlow;
    std::unique_ptr<RecordingExtension> serverLumaportal;
    std::unique_ptr<RecordingExtension> serverHostFlow;

    // Capabilities both ways, then the client sets up compositor, pointer, "lumaportal" 1.6 and
    // "hostflow" 1.0; the server accepts with its own extension objects.
    void setUpModules(bool canResume = false)
    {
        establish();
        client.getBaseModule()->setCapability(capabilityFor(SRT_CLIENT, canResume));
        server.getBaseModule()->setCapability(capabilityFor(SRT_SERVER, canResume));
        pump();
        ASSERT_EQ(clientBase.caps.size(), 1u);
        ASSERT_EQ(serverBase.caps.size(), 1u);
        lumaportal = std::make_unique<LumaportalModuleClient>(&clientPlatform, &client, Version(1, 6));
        lumaportal->setEventListener(&lumaportalListener);
        hostFlow = std::make_shared<hostflow::HostFlowModuleClient>(&clientPlatform, &client, Version(1, 0));
        hostFlow->setEventListener(hostFlowListener);
        serverLumaportal = std::make_unique<RecordingExtension>(&serverPlatform, &server, Version(1, 6));
        serverHostFlow = std::make_unique<RecordingExtension>(&serverPlatform, &server, Version(1, 0));
        serverBase.onSetupRequest = [this](std::shared_ptr<BaseModule::IncomingSetupModules> request) {
            request->sendReply({{"hostflow", Version(1, 0), serverHostFlow.get()},
                                {"lumaportal", Version(1, 6), serverLumaportal.get()}});
        };
        SetupModulesParams modules;
        modules.optionalModules = {MT_POINTER, MT_COMPOSITOR};
        modules.extensionModules = {{"lumaportal", Version(1, 6), lumaportal.get()},
                                    {"hostflow", Version(1, 0), hostFlow.get()}};
        client.getBaseModule()->setupModules(modules, 7);
        pump();
    }

    void TearDown() override
    {
        // The registries only borrow the extension objects: forget them before they go.
        for (const char* name : {"lumaportal", "hostflow"}) {
            client.removeExtensionModule(name, MR_CLIENT);
            server.removeExtensionModule(name, MR_SERVER);
        }
    }
};

} // namespace

TEST_F(Session, SetupCreatesTheFactoryClassesOnBothSides)
{
    setUpModules();
    // The capabilities arrived as announced.
    const Capability& seenByClient = clientBase.caps[0];
    ASSERT_EQ(seenByClient.optionalModules.size(), 2u);
    EXPECT_EQ(seenByClient.optionalModules[0].module, MT_COMPOSITOR);
    EXPECT_EQ(seenByClient.optionalModules[0].roles, std::set<SupportedRoleTypes>{SRT_SERVER});
    ASSERT_EQ(seenByClient.extensionModules.size(), 2u);
    EXPECT_EQ(seenByClient.extensionModules[0].versions.size(), 6u);

    const auto requests = clientWrote("base.setupModules");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(
        requests[0].find(
            R"("params":[{"name":"compositor"},{"name":"pointer"},{"name":"lumaportal","version":"1.6"},{"name":"hostflow","version":"1.0"}])"),
        std::string::npos)
        << requests[0];
    ASSERT_EQ(serverWrote("\"result\":\"OK\"").size(), 1u);

    ASSERT_EQ(serverBase.configured.size(), 1u);
    EXPECT_EQ(serverBase.configured[0].role, SRT_SERVER);
    ASSERT_EQ(serverBase.configured[0].modules.size(), 2u);
    EXPECT_EQ(serverBase.configured[0].modules[0].module, MT_COMPOSITOR);
    EXPECT_NE(dynamic_cast<CompositorModuleServer*>(serverBase.configured[0].modules[0].moduleObject), nullptr);
    EXPECT_NE(dynamic_cast<PointerModuleServer*>(serverBase.configured[0].modules[1].moduleObject), nullptr);

    ASSERT_EQ(clientBase.configured.size(), 1u);
    EXPECT_EQ(clientBase.configured[0].role, SRT_CLIENT);
    ASSERT_EQ(clientBase.configured[0].modules.size(), 2u);
    auto* compositor = dynamic_cast<CompositorModuleClient*>(clientBase.configured[0].modules[0].moduleObject);
    ASSERT_NE(compositor, nullptr);
    EXPECT_EQ(compositor->getFeatures(), compositorFeatures(client.getVersion()));
    EXPECT_NE(dynamic_cast<PointerModuleClient*>(clientBase.configured[0].modules[1].moduleObject), nullptr);
    EXPECT_EQ(client.getOptionalModule(MT_COMPOSITOR, MR_CLIENT), compositor);
    ASSERT_EQ(clientBase.setupReplies.size(), 1u);
    EXPECT_FALSE(clientBase.setupReplies[0].first.set);
    EXPECT_EQ(clientBase.setupReplies[0].second, 7);
    EXPECT_EQ(client.getExtensionModule("lumaportal", MR_CLIENT), lumaportal.get());
    EXPECT_EQ(client.getExtensionModule("hostflow", MR_CLIENT), hostFlow.get());
    EXPECT_EQ(server.getExtensionModule("lumaportal", MR_SERVER), serverLumaportal.get());

    // The extensions run on top: the Button identity goes out, the Base Unit's facts come in, and a
    // host-role claim is answered.
    lumaportal->sendClientNotification({"SN-1", "00:11", "fw-2", "R9861500"});
    const int32_t claim = hostFlow->sendRequestToClaimHostRole(true);
    pump();
    ASSERT_EQ(serverLumaportal->messages.size(), 1u);
    EXPECT_EQ(serverLumaportal->messages[0].params()["buttonModel"].asString(), "R9861500");
    ASSERT_EQ(serverHostFlow->messages.size(), 1u);
    EXPECT_TRUE(serverHostFlow->messages[0].params()["allowedTakeOver"].asBool());
    JsonRpcMessage reply;
    reply.setType(RPC_REPLY);
    reply.setId(JsonRpcID(claim));
    reply.setResult("RejectedNotAllowed");
    server.sendMessage(reply);
    JsonRpcMessage facts = notification("lumaportal.baseUnitNotification",
                                        R"({"roomName":"Fjord","baseunitSerialNumber":"1863","audioAvailable":true})");
    server.sendMessage(facts);
    pump();
    EXPECT_EQ(hostFlowListener->replies, std::vector<int32_t>{hostflow::CHR_REJECTED_NOT_ALLOWED});
    EXPECT_TRUE(hostFlow->pendingClaims().empty());
    ASSERT_EQ(lumaportalListener.notifications.size(), 1u);
    EXPECT_EQ(lumaportalListener.notifications[0].roomName, "Fjord");
    EXPECT_EQ(lumaportalListener.notifications[0].baseUnitSerialNumber, "1863");
}

// A mistyped peer value drops the record inside the module; the engine logs and the session goes on.
TEST_F(Session, MistypedExtensionValuesDropTheRecordAndTheSessionGoesOn)
{
    setUpModules();
    for (const auto& bad : {notification("lumaportal.baseUnitNotification", R"({"sonicHandoffSupported":"yes"})"),
                            notification("hostflow.hostRoleHasBeenClaimed", R"({"other":1})"),
                            notification("lumaportal.baseUnitNotification", R"({"roomName":{"a":1}})")}) {
        JsonRpcMessage copy = bad;
        server.sendMessage(copy);
        pump();
    }
    EXPECT_TRUE(lumaportalListener.notifications.empty());
    EXPECT_TRUE(hostFlowListener->claimed.empty());
    size_t caught = 0;
    for (const auto& line : clientPlatform.logLines())
        caught += line.level == LOG_WARNING && line.text.rfind("[Protocol::packetReceived] ", 0) == 0;
    EXPECT_EQ(caught, 3u);
    EXPECT_TRUE(clientPlatform.logContains("Mandatory parameter: allowedTakeOver"));
    EXPECT_TRUE(clientPlatform.logContains(
        "[HostFlowModuleClient::handleNotification]: allowedTakeOver parameter should be present"));
    EXPECT_EQ(stateName(client), "CONNECTED");

    JsonRpcMessage good = notification("hostflow.hostRoleHasBeenClaimed", R"({"allowedTakeOver":false})");
    server.sendMessage(good);
    JsonRpcMessage lost = notification("hostflow.hostRoleClaimLost", "{}");
    server.sendMessage(lost);
    pump();
    EXPECT_EQ(hostFlowListener->claimed, std::vector<bool>{false});
    EXPECT_EQ(hostFlowListener->lost, 1);
}

TEST_F(Session, ClosedModulesAreRemovedOnBothSidesAndAnsweredOnce)
{
    setUpModules();
    ClosedModulesParams close;
    close.optionalModules[MT_COMPOSITOR] = {SRT_SERVER};
    server.getBaseModule()->closeModules(close);
    EXPECT_EQ(server.getOptionalModule(MT_COMPOSITOR, MR_SERVER), nullptr);
    pump();
    EXPECT_EQ(client.getOptionalModule(MT_COMPOSITOR, MR_CLIENT), nullptr);
    EXPECT_NE(client.getOptionalModule(MT_POINTER, MR_CLIENT), nullptr);
    ASSERT_EQ(clientBase.closed.size(), 1u);
    EXPECT_FALSE(clientBase.closed[0].notAllDeleted);
    EXPECT_EQ(clientBase.closed[0].modules.optionalModules.at(MT_COMPOSITOR), std::set<SupportedRoleTypes>{SRT_CLIENT});
    const auto answers = clientWrote("base.closedModulesNotification");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_NE(answers[0].find(R"("params":[{"name":"compositor","roles":["client"]}])"), std::string::npos)
        << answers[0];
    // The server finds its half gone already: reported, not answered again.
    ASSERT_EQ(serverBase.closed.size(), 1u);
    EXPECT_TRUE(serverBase.closed[0].notAllDeleted);
    EXPECT_EQ(serverWrote("base.closedModulesNotification").size(), 1u);

    // The same notification again removes nothing and sends nothing.
    JsonRpcMessage again =
        notification("base.closedModulesNotification", R"([{"name":"compositor","roles":["server"]}])");
    server.sendMessage(again);
    pump();
    ASSERT_EQ(clientBase.closed.size(), 2u);
    EXPECT_TRUE(clientBase.closed[1].notAllDeleted);
    EXPECT_TRUE(clientPlatform.logContains("[BaseModule: deleteModules]: module already deleted"));
    EXPECT_EQ(clientWrote("base.closedModulesNotification").size(), 1u);
    EXPECT_NE(client.getOptionalModule(MT_POINTER, MR_CLIENT), nullptr);

    // Closed on both ends, the module can be set up again.
    SetupModulesParams again2;
    again2.optionalModules = {MT_COMPOSITOR};
    serverBase.onSetupRequest = [](std::shared_ptr<BaseModule::IncomingSetupModules> request) { request->sendReply(); };
    client.getBaseModule()->setupModules(again2);
    pump();
    EXPECT_NE(client.getOptionalModule(MT_COMPOSITOR, MR_CLIENT), nullptr);
    EXPECT_NE(server.getOptionalModule(MT_COMPOSITOR, MR_SERVER), nullptr);
}

// ---- resuming a lost session

namespace {

struct Resume : Session {
    // The second connection: a fresh channel pair and a fresh server engine that receives the
    // resuming "protocol.connect" and hands the channel to the engine holding the session.
    InMemoryChannelPair secondPair{&clientPlatform};
    InMemoryChannel* secondClientEnd = secondPair.takeClientEnd();
    InMemoryChannel* secondServerEnd = secondPair.takeServerEnd();
    DefaultPacketChannel secondClientChannel{&clientPlatform, secondClientEnd};
    DefaultPacketChannel secondServerChannel{&serverPlatform, secondServerEnd};
    RecordingProtocolListener secondServerListener;
    RecordingAuthListener secondServerAuth;
    Protocol secondServer{&serverPlatform, false};

    void TearDown() override
    {
        // The engines forget the second channels before those go away.
        if (client.getPacketChannel() == &secondClientChannel)
            client.disconnectedEvent("test over");
        if (server.getPacketChannel() == &secondServerChannel)
            server.disconnectedEvent("test over");
        Session::TearDown();
    }

    void loseConnection()
    {
        setUpModules(true);
        ASSERT_TRUE(client.getBaseModule()->localCanResumeSession());
        ASSERT_TRUE(client.getBaseModule()->peerCanResumeSession());
        clientEnd->disconnect();
        clientPlatform.runDue(); // both ends hear it now: the 15,000 ms resume timers start at this instant
        ASSERT_EQ(clientListener.resumeStarted, 1);
        ASSERT_EQ(serverListener.resumeStarted, 1);
        ASSERT_EQ(stateName(client), "RESUME_SESSION");
    }

    void startResume()
    {
        ProtocolConfig config = server.getLocalConfig();
        secondServer.configure(config);
        secondServer.setProtocolEventListener(&secondServerListener);
        secondServer.setPacketChannel(&secondServerChannel);
        secondServer.getAuthenticationModule()->setEventListener(&secondServerAuth);
        answerNullAuthentication(client, clientAuth, secondServerAuth);
        clientListener.onOpened = [this] { client.getAuthenticationModule()->authenticationNegotiate({AT_NULL}); };
        client.resumeSession(&secondClientChannel, JsonRpcID());
    }
};

} // namespace

TEST_F(Resume, ANewChannelCarriesTheSessionWithItsModules)
{
    loseConnection();
    BaseModule* clientBaseModule = client.getBaseModule();
    BaseModule* serverBaseModule = server.getBaseModule();
    Module* compositor = client.getOptionalModule(MT_COMPOSITOR, MR_CLIENT);
    Module* compositorServer = server.getOptionalModule(MT_COMPOSITOR, MR_SERVER);
    startResume();
    pump();
    ASSERT_EQ(secondServerListener.resumeRequests.size(), 1u);
    auto request = secondServerListener.resumeRequests[0];
    EXPECT_EQ(request->getParams().sessionID, server.getSessionID());
    EXPECT_FALSE(server.getSessionID().empty());
    const JsonRpcID id = request->getId();
    request->accept();
    server.resumeSession(secondServerListener.handedOver[0], id);
    pump();

    EXPECT_EQ(stateName(client), "CONNECTED");
    EXPECT_EQ(stateName(server), "CONNECTED");
    EXPECT_EQ(stateName(secondServer), "COMPLETED");
    ASSERT_EQ(clientListener.replies.size(), 2u);
    EXPECT_FALSE(clientListener.replies[1].error.set);
    EXPECT_EQ(clientListener.baseAdded, 1);
    EXPECT_EQ(client.getBaseModule(), clientBaseModule);
    EXPECT_EQ(server.getBaseModule(), serverBaseModule);
    EXPECT_EQ(client.getOptionalModule(MT_COMPOSITOR, MR_CLIENT), compositor);
    EXPECT_EQ(server.getOptionalModule(MT_COMPOSITOR, MR_SERVER), compositorServer);
    EXPECT_EQ(client.getExtensionModule("lumaportal", MR_CLIENT), lumaportal.get());

    // The modules work on the new channel.
    JsonRpcMessage facts = notification("lumaportal.baseUnitNotification", R"({"roomName":"After"})");
    server.sendMessage(facts);
    pump();
    ASSERT_EQ(lumaportalListener.notifications.size(), 1u);
    EXPECT_EQ(lumaportalListener.notifications[0].roomName, "After");
    EXPECT_EQ(clientListener.closed, 0);
}

TEST_F(Resume, ASecondLossDuringTheResumeClosesTheSession)
{
    loseConnection();
    startResume();
    clientPlatform.runDue(); // the new channel comes up; authentication starts
    secondClientEnd->disconnect();
    pump();
    EXPECT_EQ(clientListener.closed, 1);
    EXPECT_EQ(stateName(client), "COMPLETED");
    EXPECT_EQ(client.getOptionalModule(MT_COMPOSITOR, MR_CLIENT), nullptr);
}

TEST_F(Resume, ALossDuringTheResumeStartsAnotherWhileAttemptsRemain)
{
    client.setResumeAttemptsPerLoss(2);
    loseConnection();
    startResume();
    clientPlatform.runDue();
    secondClientEnd->disconnect();
    pump();
    EXPECT_EQ(clientListener.resumeStarted, 2);
    EXPECT_EQ(clientListener.closed, 0);
    EXPECT_EQ(stateName(client), "RESUME_SESSION");
    EXPECT_NE(client.getOptionalModule(MT_COMPOSITOR, MR_CLIENT), nullptr);
    // Without a new channel the resume timer still ends it.
    clientPlatform.advance(15000);
    EXPECT_EQ(clientListener.resumeClosed, 1);
    EXPECT_EQ(stateName(client), "COMPLETED");
}

TEST_F(Resume, NoResumeWithinFifteenSecondsEndsIt)
{
    loseConnection();
    clientPlatform.advance(14999);
    EXPECT_EQ(clientListener.resumeClosed, 0);
    clientPlatform.advance(1);
    EXPECT_EQ(clientListener.resumeClosed, 1);
    EXPECT_EQ(stateName(client), "COMPLETED");
    EXPECT_EQ(clientListener.closed, 0);
}
