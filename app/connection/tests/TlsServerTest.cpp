// The TLS channel in the server role against openssl s_client on loopback, with the project's
// test chain: what a client that follows the Base Unit rules gets, and which clients are refused.
#include "LogLines.h"
#include "PeerProcess.h"

#include "connection/EDSAbstractConnectionTLSChannel.h"
#include "connection/EDSNetworkConnection.h"
#include "testsupport/Process.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace connectiontest;

namespace {

const QString kCipher = QStringLiteral("ECDHE-ECDSA-AES256-GCM-SHA384");

QString pki(const QString& name) { return sourcePath(QStringLiteral("tests/pki/") + name); }

struct Events : unifiedprotocol::ChannelEventListener {
    int connected = 0;
    std::vector<std::string> reasons;
    void dataAvailableEvent() override {}
    void connectedEvent() override { ++connected; }
    void disconnectedEvent(std::string reason) override { reasons.push_back(reason); }
};

// One accepted loopback connection with a server channel around it; the client is s_client.
class TlsServer : public ::testing::Test {
protected:
    // clientArguments come after the common ones (connect, TLS 1.2 at most unless overridden).
    bool start(const QStringList& clientArguments, const QString& certificate = QStringLiteral("server.pem"),
               const QString& key = QStringLiteral("server.key"), bool verifyPeer = false)
    {
        if (!m_listener.listen(QHostAddress::LocalHost, 0))
            return false;
        m_client = std::make_unique<PeerProcess>(
            QStringLiteral("openssl"),
            QStringList{"s_client", "-connect", QStringLiteral("127.0.0.1:%1").arg(m_listener.serverPort()),
                        "-CAfile", pki("ca.pem"), "-verify_return_error", "-nocommands", "-ign_eof"} +
                clientArguments);
        if (!spinUntil([&] { return m_listener.hasPendingConnections(); }, 5000))
            return false;
        QTcpSocket* socket = m_listener.nextPendingConnection();
        m_channel = std::make_unique<EDSAbstractConnectionTLSChannel>(new EDSNetworkConnection(socket), false);
        m_channel->setCertificateFile(pki(certificate));
        m_channel->setPrivateKeyFile(pki(key));
        m_channel->addCipher(kCipher);
        m_channel->setConnectionFailedTimeout(m_handshakeWaitMs);
        if (verifyPeer) {
            m_channel->setVerifyPeer(true);
            m_channel->addCaCertificatePem(readPem(pki("ca.pem")));
        }
        m_channel->setEventListener(&m_events);
        EXPECT_EQ(m_channel->write("early", 5), 0); // nothing before the handshake
        return m_channel->connect();
    }
    bool settled(int timeoutMs = 30000)
    {
        return spinUntil([&] { return m_events.connected > 0 || !m_events.reasons.empty(); }, timeoutMs);
    }
    static QByteArray readPem(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    // How long the channel waits for the handshake: short where the wait running out is the case,
    // else long enough for a loaded machine.
    int m_handshakeWaitMs = 20000;
    QTcpServer m_listener;
    std::unique_ptr<PeerProcess> m_client;
    Events m_events;
    std::unique_ptr<EDSAbstractConnectionTLSChannel> m_channel;
};

const QStringList kBaseUnitClient = {"-tls1_2", "-cipher", "ECDHE-ECDSA-AES256-GCM-SHA384", "-groups", "sect283k1"};

TEST_F(TlsServer, AcceptsATls12ClientAndCarriesDataBothWays)
{
    ASSERT_TRUE(start(kBaseUnitClient));
    ASSERT_TRUE(settled()) << m_client->errors().toStdString();
    ASSERT_EQ(m_events.connected, 1) << (m_events.reasons.empty() ? "" : m_events.reasons.front());
    EXPECT_EQ(m_channel->protocolVersion(), QStringLiteral("TLSv1.2"));
    EXPECT_EQ(m_channel->cipherName(), kCipher);

    // The client checked our chain against the test CA and agreed on sect283k1.
    ASSERT_TRUE(m_client->waitForOutput(QStringLiteral("Verify return code: 0 (ok)"), 5000))
        << m_client->output().toStdString();
    EXPECT_TRUE(m_client->output().contains(QStringLiteral("sect283k1")));

    // Client to server: many records, in order, nothing lost or doubled.
    QByteArray up;
    for (int i = 0; up.size() < 48 * 1024; ++i)
        up += QByteArray::number(i).rightJustified(7, '0') + " from the client\n";
    m_client->write(up);
    QByteArray received;
    ASSERT_TRUE(spinUntil(
        [&] {
            char buffer[1000];
            int n;
            while ((n = m_channel->read(buffer, sizeof(buffer))) > 0)
                received.append(buffer, n);
            return received.size() >= up.size();
        },
        10000))
        << received.size();
    EXPECT_EQ(received, up);

    // Server to client, in small writes: one stream on the other side.
    QByteArray down;
    for (int i = 0; i < 2000; ++i) {
        const QByteArray line = "server line " + QByteArray::number(i) + "\n";
        ASSERT_EQ(m_channel->write(line.constData(), line.size()), line.size());
        down += line;
    }
    ASSERT_TRUE(m_client->waitForOutput(QStringLiteral("server line 1999\n"), 10000));
    EXPECT_TRUE(m_client->output().contains(QString::fromLatin1(down)));
    EXPECT_EQ(m_channel->errorCount(), 0);
    EXPECT_TRUE(m_events.reasons.empty());
}

struct RefusalCase {
    const char* name;
    QStringList client;    // s_client arguments after the common ones
    const char* key;       // the server's private key file
    bool verifyPeer;
    const char* reason;    // the beginning of the first reason the listener hears
};

class TlsServerRefusal : public TlsServer, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(TlsServerRefusal, NeverConnectsAndTellsTheListenerOnce)
{
    const RefusalCase& c = GetParam();
    const bool waitRunsOut = std::string(c.reason) == "Socket disconnected";
    m_handshakeWaitMs = waitRunsOut ? 1500 : 20000;
    ASSERT_TRUE(start(c.client, QStringLiteral("server.pem"), QString::fromLatin1(c.key), c.verifyPeer));
    ASSERT_TRUE(settled()) << m_client->errors().toStdString();
    spinFor(200);
    EXPECT_EQ(m_events.connected, 0);
    ASSERT_FALSE(m_events.reasons.empty());
    EXPECT_EQ(m_events.reasons.front().rfind(c.reason, 0), 0u) << m_events.reasons.front();
    EXPECT_EQ(m_channel->write("late", 4), 0);
    // The refusal is told once; the client's reaction to it (close, reset) may follow.
    std::string all;
    for (const std::string& reason : m_events.reasons)
        all += reason + " | ";
    EXPECT_EQ(std::count_if(m_events.reasons.begin(), m_events.reasons.end(),
                            [&](const std::string& reason) { return reason.rfind(c.reason, 0) == 0; }),
              1)
        << all;
    // Whatever the client already believed, it is gone once the channel is.
    m_channel.reset();
    EXPECT_TRUE(m_client->waitForExit(5000));
    EXPECT_FALSE(m_client->output().contains(QStringLiteral("late")));
}

INSTANTIATE_TEST_SUITE_P(
    Clients, TlsServerRefusal,
    ::testing::Values(
        // Base Units speak TLS 1.2 at most.
        RefusalCase{"Tls13Only", {"-tls1_3"}, "server.key", false, "SSL handshake failed. Error code "},
        // No shared group: the only key exchange on offer is sect283k1.
        RefusalCase{"OtherGroup", {"-tls1_2", "-groups", "prime256v1"}, "server.key", false,
                    "SSL handshake failed. Error code "},
        // Asked for a certificate, the client sends none.
        RefusalCase{"NoClientCertificate", kBaseUnitClient, "server.key", true, "SSL handshake failed. Error code "},
        // A certificate of the test chain made for servers only (no client use).
        RefusalCase{"ServerOnlyCertificateAsClient",
                    kBaseUnitClient + QStringList{"-cert", pki("other.pem"), "-key", pki("other.key")}, "server.key",
                    true, "Could not validate the certificate."},
        // The client's certificate does not chain to the trusted CA.
        RefusalCase{"SelfSignedClient",
                    kBaseUnitClient + QStringList{"-cert", pki("selfsigned.pem"), "-key", pki("selfsigned.key")},
                    "server.key", true, "Could not validate the certificate."},
        // The server's key does not belong to its certificate: no TLS engine, the wait runs out.
        RefusalCase{"KeyNotMatchingCertificate", kBaseUnitClient, "other.key", false, "Socket disconnected"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// A client certificate that the trusted CA issued for client use is taken; no pin on the server
// side, so the warning. The certificate is made here from the test CA's key.
TEST_F(TlsServer, VerifiedClientCertificateIsAccepted)
{
    testsupport::TempDir dir;
    const std::string key = dir.file("client.key"), request = dir.file("client.csr"),
                      certificate = dir.file("client.pem"), extensions = dir.file("client.ext");
    testsupport::writeFile(extensions, "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature\n"
                                       "extendedKeyUsage=clientAuth\n");
    const std::string ca = pki("ca.pem").toStdString(), caKey = pki("ca.key").toStdString();
    for (const std::vector<std::string>& step :
         {std::vector<std::string>{"ecparam", "-name", "sect283k1", "-genkey", "-noout", "-out", key},
          std::vector<std::string>{"req", "-new", "-key", key, "-subj", "/O=Lumaportal Test/CN=Client", "-out", request},
          std::vector<std::string>{"x509", "-req", "-in", request, "-CA", ca, "-CAkey", caKey, "-set_serial", "77",
                                   "-days", "2", "-extfile", extensions, "-out", certificate}}) {
        const auto result = testsupport::runProcess("openssl", step, std::string(), 20000);
        ASSERT_EQ(result.exitCode, 0) << step.front() << ": " << result.error;
    }

    takeLines();
    ASSERT_TRUE(start(kBaseUnitClient + QStringList{"-cert", QString::fromStdString(certificate), "-key",
                                                    QString::fromStdString(key)},
                      QStringLiteral("server.pem"), QStringLiteral("server.key"), true));
    ASSERT_TRUE(settled()) << m_client->errors().toStdString();
    EXPECT_EQ(m_events.connected, 1) << (m_events.reasons.empty() ? "" : m_events.reasons.front());
    EXPECT_TRUE(anyContains(takeLines(), "Skipping certificate pinning as no pinned key was set."));
    EXPECT_EQ(m_channel->write("ok\n", 3), 3);
    EXPECT_TRUE(m_client->waitForOutput(QStringLiteral("ok\n"), 5000));
}

} // namespace
