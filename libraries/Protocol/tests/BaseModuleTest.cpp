// The base module of a client engine against a scripted peer: set-up checks, capability parsing,
// received set-up and show-message requests, error texts.

#include "ModuleHarness.h"

#include <unifiedprotocol/Exceptions.h>

using namespace unifiedprotocol;
using namespace unifiedprotocol_testsupport;

namespace {

class DummyExtension : public ExtensionModule {
public:
    DummyExtension(Platform* platform, Protocol* protocol, Version version)
        : ExtensionModule(platform, protocol, version)
    {
    }
    void handleResponse(const std::string&, const JsonRpcMessage&, unifiedprotocol::UserData) override {}
    void handleMessage(const JsonRpcMessage&, const std::vector<char>&) override {}
    void handleMessage(const JsonRpcMessage&) override {}
};

using BaseModuleFixture = ScriptedClient;

Capability withModules(std::vector<OptionalModuleCapability> optional,
                       std::vector<ExtensionModuleCapability> extensions)
{
    Capability capability;
    capability.optionalModules = std::move(optional);
    capability.extensionModules = std::move(extensions);
    return capability;
}

const std::string PEER_CAPS =
    R"({"jsonrpc":"2.0","method":"base.capsNotification","params":{"modules":[{"name":"compositor","supportedRoleTypes":["server"]},{"name":"pointer","supportedRoleTypes":["client"]},{"name":"lumaportal","supportedRoleTypes":["server"],"versions":["1.0","1.2"]}],"canResumeSession":true}})";

} // namespace

TEST_F(BaseModuleFixture, SetupModulesRefusals)
{
    connect();
    inject(PEER_CAPS);
    DummyExtension lumaportal(&platform, &protocol, Version(1, 2));
    DummyExtension lumaportal13(&platform, &protocol, Version(1, 3));
    const std::set<SupportedRoleTypes> client{SRT_CLIENT};
    const std::set<SupportedRoleTypes> server{SRT_SERVER};
    enum Kind { PARAMETER, NOT_CONFIGURED, OPERATION };
    struct Row {
        const char* name;
        Capability local;
        SetupModulesParams request;
        Kind kind;
        std::string parameter;
        std::string value; // the value of InvalidParameterError, else a text the message holds
    };
    const auto optional = [](std::set<ModuleType> modules) {
        SetupModulesParams params;
        params.optionalModules = std::move(modules);
        return params;
    };
    const auto extension = [](ExtensionModule* object, Version version) {
        SetupModulesParams params;
        params.extensionModules = {{"lumaportal", version, object}};
        return params;
    };
    const Capability full = withModules({{MT_COMPOSITOR, client}, {MT_POINTER, client}},
                                        {{"lumaportal", client, {Version(1, 2), Version(1, 3)}}});
    const std::vector<Row> rows = {
        {"core module", full, optional({MT_COMPOSITOR, MT_AUTHENTICATION}), PARAMETER, "name", "authentication"},
        {"missing locally", withModules({}, {}), optional({MT_COMPOSITOR}), PARAMETER, "compositor",
         "module not supported at local end"},
        {"missing at the peer", withModules({{MT_RESOURCE, client}}, {}), optional({MT_RESOURCE}), PARAMETER,
         "resource", "module not supported at remote end"},
        {"local role not client", withModules({{MT_COMPOSITOR, server}}, {}), optional({MT_COMPOSITOR}), PARAMETER,
         "supportedRoleTypes", "Invalid Role at local end"},
        {"peer role not server", full, optional({MT_POINTER}), PARAMETER, "supportedRoleTypes",
         "Invalid Role at remote end"},
        {"extension version not announced locally", full, extension(&lumaportal13, Version(1, 0)), PARAMETER, "version",
         "Invalid version"},
        {"extension version not announced by the peer", full, extension(&lumaportal13, Version(1, 3)), PARAMETER,
         "version", "Invalid version"},
        {"extension missing at the peer", withModules({}, {{"hostflow", client, {Version(1, 0)}}}),
         [&] {
             SetupModulesParams p;
             p.extensionModules = {{"hostflow", Version(1, 0), &lumaportal}};
             return p;
         }(),
         PARAMETER, "hostflow", "module not supported at remote end"},
        {"extension without object", full, extension(nullptr, Version(1, 2)), NOT_CONFIGURED, "moduleObject", "null"},
        {"empty request", full, SetupModulesParams(), NOT_CONFIGURED, "modules", "null"},
        {"already configured", full, optional({MT_COMPOSITOR}), OPERATION, "compositor", "already configured"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        announce(row.local);
        if (row.kind == OPERATION)
            protocol.createOptionalModule(MT_COMPOSITOR, MR_CLIENT);
        try {
            module().setupModules(row.request);
            ADD_FAILURE() << "no exception";
        } catch (const InvalidParameterError& e) {
            EXPECT_EQ(row.kind, PARAMETER);
            EXPECT_EQ(e.getParameter(), row.parameter);
            EXPECT_EQ(e.getValue(), row.value);
            EXPECT_EQ(e.getModule(), MT_BASE);
        } catch (const ParameterNotConfiguredError& e) {
            EXPECT_EQ(row.kind, NOT_CONFIGURED);
            EXPECT_EQ(e.getParameter(), row.parameter);
            EXPECT_NE(e.getMessage().find(row.value), std::string::npos) << e.getMessage();
        } catch (const InvalidOperationError& e) {
            EXPECT_EQ(row.kind, OPERATION);
            EXPECT_EQ(e.getOperation(), row.parameter);
            EXPECT_NE(e.getMessage().find(row.value), std::string::npos) << e.getMessage();
        }
        EXPECT_TRUE(sent().empty());
    }
    // Checks pass: optional modules by ascending number first, "version" only on extensions.
    protocol.removeOptionalModule(MT_COMPOSITOR, MR_CLIENT);
    announce(withModules({{MT_POINTER, client}, {MT_COMPOSITOR, client}}, {{"lumaportal", client, {Version(1, 2)}}}));
    inject(
        R"({"jsonrpc":"2.0","method":"base.capsNotification","params":{"modules":[{"name":"pointer","supportedRoleTypes":["server"]},{"name":"compositor","supportedRoleTypes":["server"]},{"name":"lumaportal","supportedRoleTypes":["server"],"versions":["1.2"]}]}})");
    SetupModulesParams good;
    good.optionalModules = {MT_POINTER, MT_COMPOSITOR};
    good.extensionModules = {{"lumaportal", Version(1, 2), &lumaportal}};
    module().setupModules(good, 5);
    const auto texts = sent();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(
        texts[0],
        R"({"id":4,"jsonrpc":"2.0","method":"base.setupModules","params":[{"name":"compositor"},{"name":"pointer"},{"name":"lumaportal","version":"1.2"}]})"
        "\n");
    // A reply that is not exactly "OK" creates nothing.
    inject(R"({"jsonrpc":"2.0","id":4,"result":"ok"})");
    ASSERT_EQ(base.setupReplies.size(), 1u);
    EXPECT_TRUE(base.setupReplies[0].first.set);
    EXPECT_EQ(base.setupReplies[0].first.code, 1000);
    EXPECT_EQ(base.setupReplies[0].first.message, "NotOk");
    EXPECT_EQ(base.setupReplies[0].second, 5);
    EXPECT_TRUE(base.configured.empty());
    EXPECT_EQ(protocol.getExtensionModule("lumaportal", MR_CLIENT), nullptr);
}

TEST_F(BaseModuleFixture, CapabilitiesGoOutInOrderAndRespectTheVersion)
{
    connect("1.1");
    Capability capability;
    module().setEventListener(nullptr);
    EXPECT_THROW(module().setCapability(capability), ListenerNotConfiguredError) << "listener checked first";
    module().setEventListener(&base);
    module().setCapability(capability);
    auto texts = sent();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(R"("params":{"canResumeSession":false,"canShowMessages":false})"), std::string::npos)
        << texts[0];
    capability.optionalModules = {{MT_MODERATION, {SRT_CLIENT}}};
    capability.extensionModules = {{"lumaportal", {SRT_SERVER, SRT_CLIENT}, {Version(1, 3), Version(1, 0)}}};
    capability.canResumeSession = true;
    module().setCapability(capability);
    texts = sent();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(
        texts[0].find(
            R"("params":{"canResumeSession":true,"canShowMessages":false,"modules":[{"name":"moderation","supportedRoleTypes":["client"]},{"name":"lumaportal","supportedRoleTypes":["client","server"],"versions":["1.0","1.3"]}]})"),
        std::string::npos)
        << texts[0];
    // Remote control is refused at 1.1; the local capability keeps its previous value.
    Capability refused;
    refused.optionalModules = {{MT_REMOTECONTROL, {SRT_CLIENT}}};
    try {
        module().setCapability(refused);
        FAIL();
    } catch (const InvalidParameterError& e) {
        EXPECT_EQ(e.getParameter(), "modules");
        EXPECT_EQ(e.getValue(), "remotecontrol");
    }
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(module().localCanResumeSession());
    // A send refused by the state becomes JsonError.
    protocol.setState(new Completed(&protocol));
    EXPECT_THROW(module().setCapability(Capability()), JsonError);
    EXPECT_EQ(module().getLocalCapability().optionalModules.size(), 1u);
}

TEST_F(BaseModuleFixture, ReceivedCapabilitiesDropMalformedEntries)
{
    connect();
    struct Row {
        const char* name;
        std::string params;
        size_t optional;
        size_t extensions;
        bool canResume;
        const char* logLine; // empty: none expected
    };
    const std::vector<Row> rows = {
        {"roles in any order, client first",
         R"({"modules":[{"name":"compositor","supportedRoleTypes":["server","client"]}]})", 1, 0, false, ""},
        {"optional entry without roles",
         R"({"modules":[{"name":"compositor"},{"name":"pointer","supportedRoleTypes":["server"]}]})", 1, 0, false,
         "Inavlid optional module  :Invalid/missing of role in optional module"},
        {"non-string role", R"({"modules":[{"name":"compositor","supportedRoleTypes":[1]}]})", 0, 0, false,
         " :Invalid optional module role received."},
        {"versions null",
         R"({"modules":[{"name":"hostflow","supportedRoleTypes":["server"],"versions":null},{"name":"pointer","supportedRoleTypes":["server"]}]})",
         1, 0, false, " :Invalid/missing of version in extension module"},
        {"extension without name", R"({"modules":[{"supportedRoleTypes":["server"],"versions":["1.0"]}]})", 0, 0, false,
         " :Invalid module name recieved in extension module."},
        {"unknown name is module 9", R"({"modules":[{"name":"teleporter","supportedRoleTypes":["server"]}]})", 1, 0,
         false, "[BaseModule::stringToModule]: extended module =teleporter"},
        {"canResumeSession as a string", R"({"canResumeSession":"yes"})", 0, 0, false,
         "invalid canResumeSession received canResumeSession."},
        {"empty params", R"({})", 0, 0, false, ""},
        {"extension kept",
         R"({"modules":[{"name":"hostflow","supportedRoleTypes":["Server"],"versions":["1.0"]}],"canResumeSession":true})",
         0, 1, true, "[BaseModule::stringToSupportedRoleTypes]: string =Server"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        platform.clearLog();
        const size_t before = base.caps.size();
        inject(R"({"jsonrpc":"2.0","method":"base.capsNotification","params":)" + row.params + "}");
        ASSERT_EQ(base.caps.size(), before + 1);
        const Capability& peer = module().getPeerCapability();
        EXPECT_EQ(peer.optionalModules.size(), row.optional);
        EXPECT_EQ(peer.extensionModules.size(), row.extensions);
        EXPECT_EQ(peer.canResumeSession, row.canResume);
        if (*row.logLine) {
            EXPECT_TRUE(platform.logContains(row.logLine)) << platform.allLogText();
        }
    }
    EXPECT_EQ(module().getPeerCapability().extensionModules[0].roles, std::set<SupportedRoleTypes>{SRT_CLIENT});
    inject(
        R"({"jsonrpc":"2.0","method":"base.capsNotification","params":{"modules":[{"name":"compositor","supportedRoleTypes":["server","client"]}]}})");
    EXPECT_EQ(module().getPeerCapability().optionalModules[0].roles,
              (std::set<SupportedRoleTypes>{SRT_CLIENT, SRT_SERVER}));
    EXPECT_TRUE(module().getPeerCapability().extensionModules.empty()) << "each notification replaces the last";

    // A non-object element mid-array: the entries before it stay, the listener hears nothing.
    const size_t before = base.caps.size();
    inject(
        R"({"jsonrpc":"2.0","method":"base.capsNotification","params":{"modules":[{"name":"pointer","supportedRoleTypes":["server"]},7,{"name":"resource","supportedRoleTypes":["server"]}],"canResumeSession":true}})");
    EXPECT_EQ(base.caps.size(), before);
    EXPECT_TRUE(platform.logContains("[BaseModule: handleNotification]: error in notification parsing = "));
    ASSERT_EQ(module().getPeerCapability().optionalModules.size(), 1u);
    EXPECT_EQ(module().getPeerCapability().optionalModules[0].module, MT_POINTER);
    EXPECT_FALSE(module().peerCanResumeSession());
    EXPECT_EQ(stateName(protocol), "CONNECTED");
}

TEST_F(BaseModuleFixture, ReceivedSetupRequestsAndTheirAnswers)
{
    connect("1.9");
    struct Row {
        const char* name;
        std::string params;
        std::string answer; // the exact text we send back
    };
    const std::string head =
        R"({"error":{"code":1004,"message":"Invalid parameter received: parameter is invalid/missing in setupModule Request,)";
    const std::vector<Row> rows = {
        {"params an object", "{}", head + R"( :Params field should be array type,"},"id":9,"jsonrpc":"2.0"})"},
        {"extension without name", R"([{"version":"1.0"}])",
         head + R"(name :Parameter is required,"},"id":9,"jsonrpc":"2.0"})"},
        {"name and version mistyped", R"([{"name":3,"version":1},{"name":null}])",
         head +
             R"(name :Required type is string,version :Required type is string,name :Required type is string,"},"id":9,"jsonrpc":"2.0"})"},
        {"element not an object", R"([5])", R"({"error":{"code":1004,"message":"Invalid parameter received)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        inject(R"({"jsonrpc":"2.0","id":9,"method":"base.setupModules","params":)" + row.params + "}");
        const auto texts = sent();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].rfind(row.answer, 0), 0u) << texts[0];
    }
    EXPECT_TRUE(base.setupRequests.empty());

    // {"name":"compositor","version":null} is the optional module 3; an unknown name is 9.
    inject(
        R"({"jsonrpc":"2.0","id":10,"method":"base.setupModules","params":[{"name":"compositor","version":null},{"name":"gizmo"}]})");
    ASSERT_EQ(base.setupRequests.size(), 1u);
    auto request = base.setupRequests[0];
    EXPECT_EQ(request->getModules().optionalModules, (std::set<ModuleType>{MT_COMPOSITOR, MT_EXTENDED}));
    // 3006 goes to a 1.9 peer as 3002 with the text of 3002.
    request->sendError(EC_WIRED_FALLBACK_IN_USE);
    EXPECT_EQ(sent(),
              (std::vector<std::string>{R"({"error":{"code":3002,"message":"Screen is full"},"id":10,"jsonrpc":"2.0"})"
                                        "\n"}));
    EXPECT_THROW(request->sendReply(), InvalidOperationError);

    // An extension request: sendReply() is the wrong form; a wrong version keeps the handle open.
    inject(
        R"({"jsonrpc":"2.0","id":11,"method":"base.setupModules","params":[{"name":"lumaportal","version":"1.0"}]})");
    ASSERT_EQ(base.setupRequests.size(), 2u);
    request = base.setupRequests[1];
    EXPECT_THROW(request->sendReply(), ParameterNotConfiguredError);
    DummyExtension wrong(&platform, &protocol, Version(1, 1));
    DummyExtension right(&platform, &protocol, Version(1, 0));
    try {
        request->sendReply({{"lumaportal", Version(1, 0), &wrong}});
        FAIL();
    } catch (const InvalidParameterError& e) {
        EXPECT_EQ(e.getParameter(), "lumaportal");
        EXPECT_EQ(e.getValue(), "invalid version");
    }
    EXPECT_THROW(request->sendReply({}), InvalidOperationError);
    EXPECT_TRUE(sent().empty());
    request->sendReply({{"lumaportal", Version(9, 9), &right}});
    EXPECT_EQ(sent(), (std::vector<std::string>{R"({"id":11,"jsonrpc":"2.0","result":"OK"})"
                                                "\n"}));
    EXPECT_EQ(protocol.getExtensionModule("lumaportal", MR_SERVER), &right);
    ASSERT_EQ(base.configured.size(), 1u);
    EXPECT_EQ(base.configured[0].role, SRT_SERVER);
    EXPECT_TRUE(base.configured[0].modules.empty());
    EXPECT_THROW(request->sendReply({{"lumaportal", Version(1, 0), &right}}), InvalidOperationError);
    protocol.removeExtensionModule("lumaportal", MR_SERVER);

    // An unparsable version text reaches the engine, which answers 1006.
    inject(R"({"jsonrpc":"2.0","id":12,"method":"base.setupModules","params":[{"name":"x","version":"one"}]})");
    const auto texts = sent();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(R"("code":1006)"), std::string::npos) << texts[0];
}

TEST_F(BaseModuleFixture, ShowMessageBothWays)
{
    connect("1.9");
    ShowMessageParams params;
    params.message = "Room closes at six";
    params.level = SLL_WARNING;
    EXPECT_THROW(module().showMessage(params), InvalidOperationError) << "the peer did not announce canShowMessages";
    inject(R"({"jsonrpc":"2.0","method":"base.capsNotification","params":{"canShowMessages":true}})");
    ShowMessageParams empty;
    EXPECT_THROW(module().showMessage(empty), ParameterNotConfiguredError);
    EXPECT_TRUE(sent().empty());
    module().showMessage(params, 3);
    EXPECT_EQ(
        sent(),
        (std::vector<std::string>{
            R"({"id":4,"jsonrpc":"2.0","method":"base.showMessage","params":{"level":"warning","message":"Room closes at six","title":""}})"
            "\n"}));
    inject(R"({"jsonrpc":"2.0","id":4,"error":{"code":1004,"message":"nope"}})");
    ASSERT_EQ(base.showReplies.size(), 1u);
    EXPECT_TRUE(base.showReplies[0].first.set);
    EXPECT_EQ(base.showReplies[0].first.code, 1004);
    EXPECT_EQ(base.showReplies[0].first.message, "nope");
    EXPECT_EQ(base.showReplies[0].second, 3);

    struct Row {
        const char* name;
        std::string params;
        std::string error; // empty: reaches the listener
    };
    const std::vector<Row> rows = {
        {"message a number", R"({"message":5})",
         R"({"code":1003,"message":"Required parameter not(/invalid) received: message parameter is invalid/missing in showMessage Request"})"},
        {"no members", R"({})",
         R"({"code":1003,"message":"Required parameter not(/invalid) received: message parameter is invalid/missing in showMessage Request"})"},
        {"level a number", R"({"message":"hi","level":2})",
         R"({"code":1004,"message":"Invalid parameter received:level: reqiured type is string,"})"},
        {"title a number", R"({"message":"hi","title":2})",
         R"({"code":1004,"message":"Invalid parameter received:title :Required type is string,"})"},
        {"unknown level", R"({"message":"hi","level":"loud"})", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        inject(R"({"jsonrpc":"2.0","id":20,"method":"base.showMessage","params":)" + row.params + "}");
        const auto texts = sent();
        if (row.error.empty()) {
            EXPECT_TRUE(texts.empty());
            continue;
        }
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], R"({"error":)" + row.error + R"(,"id":20,"jsonrpc":"2.0"})" + "\n");
    }
    ASSERT_EQ(base.showRequests.size(), 1u);
    EXPECT_EQ(base.showRequests[0]->level, SLL_INFO);
    base.showRequests[0]->sendError(EC_WIRED_FALLBACK_IN_USE);
    EXPECT_EQ(sent(),
              (std::vector<std::string>{R"({"error":{"code":3002,"message":"Screen is full"},"id":20,"jsonrpc":"2.0"})"
                                        "\n"}));
    EXPECT_THROW(base.showRequests[0]->sendReply(), InvalidOperationError);
}

TEST_F(BaseModuleFixture, CloseModulesChecksAndReceivedEntries)
{
    connect("1.9");
    protocol.createOptionalModule(MT_COMPOSITOR, MR_CLIENT);
    protocol.createOptionalModule(MT_POINTER, MR_SERVER);
    DummyExtension extension(&platform, &protocol, Version(1, 0));
    protocol.addExtensionModule("teleporter", &extension, MR_CLIENT);

    // Local checks: nothing is removed or sent when one fails.
    ClosedModulesParams empty;
    EXPECT_THROW(module().closeModules(empty), ParameterNotConfiguredError);
    ClosedModulesParams noRoles;
    noRoles.optionalModules[MT_COMPOSITOR];
    EXPECT_THROW(module().closeModules(noRoles), ParameterNotConfiguredError);
    ClosedModulesParams bothRoles;
    bothRoles.optionalModules[MT_COMPOSITOR] = {SRT_CLIENT, SRT_SERVER};
    try {
        module().closeModules(bothRoles);
        FAIL();
    } catch (const InvalidParameterError& e) {
        EXPECT_EQ(e.getParameter(), "compositor");
        EXPECT_EQ(e.getValue(), "null");
    }
    EXPECT_NE(protocol.getOptionalModule(MT_COMPOSITOR, MR_CLIENT), nullptr);
    EXPECT_TRUE(sent().empty());
    ClosedModulesParams close;
    close.optionalModules[MT_COMPOSITOR] = {SRT_CLIENT};
    close.extensionModules["teleporter"] = {SRT_CLIENT};
    module().closeModules(close);
    EXPECT_EQ(protocol.getOptionalModule(MT_COMPOSITOR, MR_CLIENT), nullptr);
    EXPECT_EQ(protocol.getExtensionModule("teleporter", MR_CLIENT), nullptr);
    EXPECT_EQ(
        sent(),
        (std::vector<std::string>{
            R"({"jsonrpc":"2.0","method":"base.closedModulesNotification","params":[{"name":"compositor","roles":["client"]},{"name":"teleporter","roles":["client"]}]})"
            "\n"}));
    EXPECT_TRUE(base.closed.empty());

    // Received entries: core modules and entries without name or roles are skipped, the first entry
    // of a name wins, and a case variant of "server" reads as the peer's client.
    inject(
        R"({"jsonrpc":"2.0","method":"base.closedModulesNotification","params":[{"name":"authentication","roles":["client"]},{"roles":["client"]},{"name":"pointer"},{"name":"pointer","roles":["SERVER"]},{"name":"pointer","roles":["server"]}]})");
    ASSERT_EQ(base.closed.size(), 1u);
    EXPECT_FALSE(base.closed[0].notAllDeleted);
    EXPECT_EQ(base.closed[0].modules.optionalModules.size(), 1u);
    EXPECT_EQ(base.closed[0].modules.optionalModules.at(MT_POINTER), std::set<SupportedRoleTypes>{SRT_SERVER});
    EXPECT_EQ(protocol.getOptionalModule(MT_POINTER, MR_SERVER), nullptr);
    EXPECT_TRUE(platform.logContains("[BaseModule: handleClosedModulesNotification]: Invalid module name received"));
    EXPECT_TRUE(platform.logContains("[BaseModule::stringToSupportedRoleTypes]: string =SERVER"));
    EXPECT_EQ(
        sent(),
        (std::vector<std::string>{
            R"({"jsonrpc":"2.0","method":"base.closedModulesNotification","params":[{"name":"pointer","roles":["server"]}]})"
            "\n"}));
    // Nothing usable: nothing removed, reported as all removed, no answer.
    inject(R"({"jsonrpc":"2.0","method":"base.closedModulesNotification","params":[]})");
    ASSERT_EQ(base.closed.size(), 2u);
    EXPECT_FALSE(base.closed[1].notAllDeleted);
    EXPECT_TRUE(sent().empty());
    // Not an array, or an element that is not an object: dropped, no event.
    inject(R"({"jsonrpc":"2.0","method":"base.closedModulesNotification","params":{"name":"x"}})");
    inject(R"({"jsonrpc":"2.0","method":"base.closedModulesNotification","params":[3]})");
    EXPECT_EQ(base.closed.size(), 2u);
    // An unknown method of the namespace gets no answer.
    inject(R"({"jsonrpc":"2.0","id":30,"method":"base.somethingNew","params":{}})");
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(stateName(protocol), "CONNECTED");
}
