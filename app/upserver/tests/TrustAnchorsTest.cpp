// The client's trust anchors: a session made as the product makes it (no CA handed in) trusts only the
// built-in CA, a placeholder whose key does not exist, or the CA a deployment names in the machine
// scope; the room dock's chain likewise. The test Base Unit's certificate is issued by the test CA.
#include "SessionFixture.h"

#include "connection/TrustAnchors.h"
#include "testsupport/TempDir.h"
#include "testsupport/TrustedTestPki.h"
#include "upserver/ChainCertificateFile.h"

#include <QFile>

#include <sstream>

#include <sys/stat.h>

static void initUpserverResources() { Q_INIT_RESOURCE(upserver); }

namespace {

using namespace sessiontest;

enum class Where { Nowhere, Machine, UserOnly, MachineMissingFile };

// Puts the installer values where a case wants them, for the life of the object.
struct TrustSetting {
    explicit TrustSetting(Where where)
    {
        ::mkdir(dir.file("machine").c_str(), 0700);
        ::mkdir(dir.file("user").c_str(), 0700);
        env.set("XDG_CONFIG_DIRS", dir.file("machine"));
        env.set("XDG_CONFIG_HOME", dir.file("user"));
        const std::string folder = dir.file(where == Where::UserOnly ? "user/Velto" : "machine/Velto");
        ::mkdir(folder.c_str(), 0700);
        std::string lines = testsupport::trustedTestPkiLines();
        if (where == Where::MachineMissingFile)
            lines = "BaseUnitCACertificate=" + dir.file("absent.pem") + "\nRoomDockChainCertificate=" +
                    dir.file("absent.pem") + "\n";
        if (where != Where::Nowhere)
            testsupport::writeFile(folder + "/Lumaportal Installer.conf", "[General]\n" + lines);
    }
    testsupport::TempDir dir;
    testsupport::ScopedEnv env;
};

struct Case {
    const char* name;
    Where where;
    bool trusted;
};

const Case kCases[] = {
    {"built-in placeholder", Where::Nowhere, false},
    {"machine scope names the test CA", Where::Machine, true},
    {"only the user scope names it", Where::UserOnly, false},
    {"machine scope names a missing file", Where::MachineMissingFile, false},
};

TEST(TrustAnchors, SourcesComeFromTheMachineScopeOnly)
{
    const std::string ca = testsupport::sourceDir() + "/tests/pki/ca.pem";
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TrustSetting setting(c.where);
        const bool named = c.where == Where::Machine || c.where == Where::MachineMissingFile;
        EXPECT_EQ(TrustAnchors::baseUnitCaSource().startsWith(QLatin1Char('/')), named);
        EXPECT_EQ(TrustAnchors::roomDockChainSource().startsWith(QLatin1Char('/')), named);
        if (!named) {
            EXPECT_EQ(TrustAnchors::baseUnitCaSource(), QStringLiteral(":/caCertificate"));
            EXPECT_EQ(TrustAnchors::roomDockChainSource(), QStringLiteral(":/flux9_ChainCertificate"));
        }
        LogText::reset();
        const QByteArray pem = TrustAnchors::baseUnitCaCertificate();
        if (c.where == Where::MachineMissingFile) {
            EXPECT_TRUE(pem.isEmpty()); // never the built-in CA instead of the one the deployment named
            EXPECT_TRUE(LogText::contains("[TrustAnchors::baseUnitCaCertificate] The Base Unit CA"));
        } else {
            EXPECT_TRUE(pem.startsWith("-----BEGIN CERTIFICATE-----"));
            EXPECT_EQ(pem.toStdString() == testsupport::readFile(ca), c.trusted);
        }
    }
}

// A default build refuses a Base Unit whose certificate the test CA issued; the machine-scope setting
// admits it. Passing TLS shows as the peer's authentication offer; refusing ends the attempts.
TEST(TrustAnchors, DefaultBuildRefusesTheTestCaBaseUnitAndTheSettingAdmitsIt)
{
    LogText::install();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TrustSetting setting(c.where);
        BaseUnitPeer peer{PeerOptions()};
        ASSERT_TRUE(peer.listen());
        UPServer server(peer.address(), QStringLiteral("4.0.0"), false, std::make_shared<EDSNetworkConnectionClient>());
        server.setAttemptInterval(20);
        int ready = 0;
        int disconnected = 0;
        QObject::connect(&server, &UPServer::sgReadyToShare, [&] { ++ready; });
        QObject::connect(&server, &UPServer::sgDisconnected, [&](unifiedprotocol::ErrorCodes) { ++disconnected; });
        server.connectToBaseUnit();
        ASSERT_TRUE(spinUntil([&] { return ready > 0 || disconnected > 0; }, 60000));
        EXPECT_EQ(ready > 0, c.trusted);
        EXPECT_EQ(disconnected > 0, !c.trusted);
        bool offered = false;
        for (int i = 0; i < peer.sessionCount(); ++i)
            offered = offered || !peer.session(i)->record().offeredBoxTypes.empty();
        EXPECT_EQ(offered, c.trusted);
        server.disconnectFromBaseUnit();
    }
}

// The room dock's chain: the test CA's room dock verifies (openssl) against the chain handed to the
// room-dock session only when the deployment named that chain.
TEST(TrustAnchors, RoomDockChainAdmitsTheTestCaOnlyWhenNamed)
{
    initUpserverResources();
    const std::string openssl = testsupport::findProgram("openssl");
    ASSERT_FALSE(openssl.empty());
    const std::string server = testsupport::sourceDir() + "/tests/pki/server.pem";
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TrustSetting setting(c.where);
        upserver::ChainCertificateFile chain;
        const bool prepared = chain.refresh(TrustAnchors::roomDockChainSource());
        EXPECT_EQ(prepared, c.where != Where::MachineMissingFile); // a missing chain starts no room dock
        if (!prepared)
            continue;
        const auto verify = testsupport::runProcess(
            openssl, {"verify", "-CAfile", chain.fileName().toStdString(), "-purpose", "sslserver", server});
        EXPECT_EQ(verify.exitCode == 0, c.trusted) << verify.output << verify.error;
    }
}

// Public key (PEM) of a certificate or private key file; "" when openssl cannot read it as one.
std::string publicKeyOf(const std::string& openssl, const std::string& path, bool certificate)
{
    const auto result = certificate ? testsupport::runProcess(openssl, {"x509", "-in", path, "-noout", "-pubkey"})
                                    : testsupport::runProcess(openssl, {"pkey", "-in", path, "-pubout"});
    return result.exitCode == 0 ? result.output : std::string();
}

// No private key anywhere in the source tree belongs to a certificate the program carries.
TEST(TrustAnchors, NoKeyOfABuiltInCertificateIsInTheSources)
{
    initUpserverResources();
    TrustAnchors::baseUnitCaCertificate(); // loads the resources of the connection library
    const std::string openssl = testsupport::findProgram("openssl");
    ASSERT_FALSE(openssl.empty());
    testsupport::TempDir dir;
    std::vector<std::string> anchors;
    const QString publisher =
        QString::fromStdString(testsupport::sourceDir() + "/platform/signature/resources/publisherCertificate.pem");
    for (const QString& source : {QStringLiteral(":/caCertificate"), QStringLiteral(":/flux9_ChainCertificate"), publisher}) {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << source.toStdString();
        const std::string path = dir.file("anchor" + std::to_string(anchors.size()) + ".pem");
        testsupport::writeFile(path, file.readAll().toStdString());
        anchors.push_back(publicKeyOf(openssl, path, true));
        ASSERT_FALSE(anchors.back().empty()) << source.toStdString();
    }
    const auto found = testsupport::runProcess(
        "/bin/grep", {"-rlI", "--exclude-dir=.git", "--exclude-dir=build*", "PRIVATE KEY-----", testsupport::sourceDir()});
    std::istringstream files(found.output);
    int keys = 0;
    for (std::string path; std::getline(files, path);) {
        const std::string key = publicKeyOf(openssl, path, false);
        if (key.empty())
            continue; // a source that only mentions the marker
        ++keys;
        for (const std::string& anchor : anchors)
            EXPECT_NE(key, anchor) << path;
    }
    EXPECT_GE(keys, 4) << found.output; // the test PKI's keys were looked at
}

} // namespace
