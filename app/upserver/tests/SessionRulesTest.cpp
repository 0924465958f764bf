// Tables of the session's rules: control port, connect-request identity, capabilities, the
// "lumaportal" version choice and the provider's software HMAC against openssl.
#include "testsupport/Process.h"
#include "testsupport/TempDir.h"
#include "upserver/UPBaseProtocolHandler.h"
#include "upserver/UPCryptoProvider.h"
#include "upserver/UPPlatform.h"
#include "upserver/UPServer.h"

#include <cryptutils/CryptoProviderListener.h>
#include <lol/LogHandler.h>
#include <lol/lol.h>
#include <unifiedprotocol/BaseModuleTypes.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace unifiedprotocol;

namespace {

TEST(PortRule, PlainOnlyOn6541)
{
    struct Row {
        const char* address;
        bool tls;
    };
    for (const Row& r : {Row{"10.0.0.1:6541", false}, Row{"10.0.0.1:6542", true}, Row{"10.0.0.1:abc", true},
                         Row{"10.0.0.1", true}, Row{"127.0.0.1:443", true}})
        EXPECT_EQ(UPServer::usesTls(QString::fromLatin1(r.address)), r.tls) << r.address;
}

TEST(Identity, ButtonFlagAndUserNameShapeTheConnectRequest)
{
    struct Row {
        bool button;
        const char* userName;
        const char* productName;
    };
    for (const Row& r : {Row{false, "", "Lumaportal App"}, Row{true, "", "Lumaportal Button"},
                         Row{false, "Ann \xc3\xa9", "Lumaportal App"}, Row{true, "Bob", "Lumaportal Button"}}) {
        UPServer server(QStringLiteral("127.0.0.1:6542"), QStringLiteral("4.1.2"), r.button, nullptr,
                        QByteArray("unused"));
        server.setIdentity(QStringLiteral("Velto"), QStringLiteral("{guid}"), QStringLiteral("corr"));
        server.setUserName(QString::fromUtf8(r.userName));
        const ProtocolConfig c = server.protocolConfiguration();
        EXPECT_EQ(c.productName, r.productName);
        EXPECT_EQ(c.userName, r.userName);
        EXPECT_EQ(c.productRange, "Lumaportal");
        EXPECT_EQ(c.os, "Windows");
        EXPECT_EQ(c.vendor, "Velto");
        EXPECT_EQ(c.guid, "{guid}");
        EXPECT_EQ(c.productVersion, "4.1.2");
        std::vector<Version> versions(c.versions.begin(), c.versions.end());
        ASSERT_EQ(versions.size(), 13u);
        for (uint16_t i = 0; i < 13; ++i)
            EXPECT_EQ(versions[i], Version(1, i));
    }
}

std::vector<std::pair<int, std::set<SupportedRoleTypes>>> modulesOf(const Capability& c)
{
    std::vector<std::pair<int, std::set<SupportedRoleTypes>>> out;
    for (const auto& m : c.optionalModules)
        out.emplace_back(m.module, m.roles);
    return out;
}

TEST(Capabilities, DependOnTheNegotiatedVersion)
{
    using Mods = std::vector<std::pair<int, std::set<SupportedRoleTypes>>>;
    const std::set<SupportedRoleTypes> C{SRT_CLIENT}, CS{SRT_CLIENT, SRT_SERVER};
    EXPECT_EQ(modulesOf(UPBaseProtocolHandler::capabilityFor(Version(1, 0))),
              (Mods{{MT_COMPOSITOR, C}, {MT_POINTER, C}, {MT_ROOMDOCK, C}, {MT_RESOURCE, C}}));
    EXPECT_EQ(modulesOf(UPBaseProtocolHandler::capabilityFor(Version(1, 1))),
              (Mods{{MT_COMPOSITOR, C}, {MT_POINTER, C}, {MT_ROOMDOCK, C}, {MT_RESOURCE, CS}, {MT_WHITEBOARD, C},
                    {MT_MODERATION, C}}));
    EXPECT_EQ(modulesOf(UPBaseProtocolHandler::capabilityFor(Version(1, 2))),
              (Mods{{MT_COMPOSITOR, C}, {MT_POINTER, C}, {MT_ROOMDOCK, C}, {MT_RESOURCE, CS}, {MT_WHITEBOARD, C},
                    {MT_MODERATION, C}, {MT_REMOTECONTROL, C}}));
    const Capability c = UPBaseProtocolHandler::capabilityFor(Version(1, 12));
    ASSERT_EQ(c.extensionModules.size(), 2u);
    EXPECT_EQ(c.extensionModules[0].name, "lumaportal");
    EXPECT_EQ(c.extensionModules[0].versions, (std::set<Version>{Version(1, 0), Version(1, 1), Version(1, 2),
                                                                  Version(1, 3), Version(1, 5), Version(1, 6)}));
    EXPECT_EQ(c.extensionModules[1].name, "hostflow");
    EXPECT_FALSE(c.canShowMessages);
    EXPECT_TRUE(c.canResumeSession);
}

TEST(Capabilities, ProductModuleVersionChoice)
{
    struct Row {
        std::vector<Version> offered;
        const char* name;
        Version expected;
    };
    for (const Row& r : {Row{{Version(1, 0), Version(1, 9)}, "lumaportal", Version(1, 6)},
                         Row{{Version(1, 2), Version(1, 4)}, "lumaportal", Version(1, 3)},
                         Row{{Version(1, 5)}, "lumaportal", Version(1, 5)},
                         Row{{Version(1, 5)}, "Lumaportal", Version(1, 0)}, Row{{}, "", Version(1, 0)}}) {
        Capability peer;
        if (*r.name) {
            ExtensionModuleCapability e;
            e.name = r.name;
            e.versions.insert(r.offered.begin(), r.offered.end());
            peer.extensionModules.push_back(e);
        }
        EXPECT_EQ(UPBaseProtocolHandler::productModuleVersion(peer), r.expected) << r.name;
    }
}

struct Answers : cryptutils::CryptoProviderListener {
    std::vector<std::pair<cryptutils::CallbackStates, std::string>> hmac;
    void onEcdsaSignResult(cryptutils::CallbackStates, std::string) override {}
    void onHmacSignResult(cryptutils::CallbackStates s, std::string r) override { hmac.emplace_back(s, r); }
    void onVerifySessionKeyResult(cryptutils::CallbackStates, std::string) override {}
};

TEST(CryptoProvider, SoftwareHmacMatchesOpenssl)
{
    if (testsupport::findProgram("openssl").empty())
        GTEST_SKIP() << "openssl not installed";
    UPCryptoProvider provider;
    Answers answers;
    provider.setListener(&answers);
    const std::string data = "authentication transcript\nline two";
    const std::string keyHex = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
    const std::string keyBase64 = QByteArray::fromHex(QByteArray::fromStdString(keyHex)).toBase64().toStdString();
    provider.hmacSignWithKey(keyBase64, reinterpret_cast<const uint8_t*>(data.data()), uint32_t(data.size()),
                             cryptutils::CallbackStates::ClientPerform);
    provider.hmacSignWithKey(std::string(), reinterpret_cast<const uint8_t*>(data.data()), uint32_t(data.size()),
                             cryptutils::CallbackStates::ClientVerify);
    const auto r = testsupport::runProcess("openssl", {"dgst", "-sha256", "-mac", "HMAC", "-macopt",
                                                       "hexkey:" + keyHex, "-binary"},
                                           data);
    ASSERT_EQ(r.exitCode, 0) << r.error;
    ASSERT_EQ(answers.hmac.size(), 2u);
    EXPECT_EQ(answers.hmac[0].first, cryptutils::CallbackStates::ClientPerform);
    EXPECT_EQ(answers.hmac[0].second, QByteArray::fromStdString(r.output).toBase64().toStdString());
    // An empty key answers at once with an empty text, under the caller's state.
    EXPECT_EQ(answers.hmac[1].first, cryptutils::CallbackStates::ClientVerify);
    EXPECT_EQ(answers.hmac[1].second, "");
}

} // namespace

namespace {

// Every log line with its level, for the platform's relay of the engine's messages.
struct LevelLog : lol::LogHandler {
    static std::vector<std::pair<int, std::string>>& lines()
    {
        static std::vector<std::pair<int, std::string>> l;
        return l;
    }
    void write(int level, const std::string& message, const lol::TimePoint&) override
    {
        if (message.find("platform-probe") != std::string::npos)
            lines().push_back({level, message});
    }
};

} // namespace

TEST(SessionPlatform, EngineLinesArePrefixedAtTheClientsLevels)
{
    static const bool installed = [] {
        lol::setMaxLogLevel(lol::Debug);
        lol::addGlobalHandler(std::make_unique<LevelLog>());
        return true;
    }();
    (void)installed;
    LevelLog::lines().clear(); // the handler stays for the process: a repeated run starts afresh
    UPPlatform platform;
    unifiedprotocol::Platform& engineSide = platform;
    engineSide.log(2, "platform-probe %d", 2);
    engineSide.log(9, "platform-probe %d", 9);
    engineSide.log(0, "platform-probe %d", 0);
    ASSERT_EQ(LevelLog::lines().size(), 3u);
    EXPECT_EQ(LevelLog::lines()[0].first, int(lol::Warning));
    EXPECT_EQ(LevelLog::lines()[1].first, int(lol::Debug));
    EXPECT_EQ(LevelLog::lines()[2].first, int(lol::Info));
    for (const auto& line : LevelLog::lines())
        EXPECT_EQ(line.second.rfind("[UnifiedProtocol] ", 0), 0u) << line.second;
    EXPECT_TRUE(engineSide.createGuid().empty());
    EXPECT_TRUE(engineSide.currentDateTime().empty());
    EXPECT_TRUE(engineSide.operatingSystem().empty());
}
