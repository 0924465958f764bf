// The control connection in authenticated mode against the Button's end of the secure channel
// (cryptutils' own implementation, with the test PKI): writes wait until the channel is secure, the
// secure message loop, payload sizes, shut-down; and the marker setting that selects the mode.
#include "button/EDSUSBDongleConnection.h"
#include "button/link/CBlockCircularBuffer.h"

#include <cryptutils/SecureDongleCommunication.h>
#include <registry/RegistryKey.h>

#include <testsupport/LogCapture.h>
#include <testsupport/Process.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <vector>

using cryptutils::SecureDongleCommunication;

namespace {

std::string pki(const char* name) { return testsupport::sourceDir() + "/tests/pki/" + name; }

// A key folder as the secure channel reads it: "certificate" and "privateKey".
std::string keyFolder(const testsupport::TempDir& dir, const char* name, const char* certificate, const char* key)
{
    const std::string folder = dir.file(name);
    ::mkdir(folder.c_str(), 0700);
    testsupport::writeFile(folder + "/certificate", testsupport::readFile(pki(certificate)));
    testsupport::writeFile(folder + "/privateKey", testsupport::readFile(pki(key)));
    return folder;
}

QByteArray controlMessage(uint8_t command, const QByteArray& payload)
{
    QByteArray m(5, '\0');
    m[0] = char(command);
    m[1] = char(payload.size() >> 24);
    m[2] = char(payload.size() >> 16);
    m[3] = char(payload.size() >> 8);
    m[4] = char(payload.size());
    return m + payload;
}

struct SecurePair {
    testsupport::TempDir dir;
    std::shared_ptr<CBlockCircularBuffer> in = std::make_shared<CBlockCircularBuffer>(1 << 20, "in", 4096);
    std::shared_ptr<CBlockCircularBuffer> out = std::make_shared<CBlockCircularBuffer>(1 << 20, "out", 4096);
    std::unique_ptr<EDSUSBDongleConnection> client;
    std::unique_ptr<SecureDongleCommunication> button;

    SecurePair()
    {
        ButtonEventCallbacks callbacks;
        callbacks.pressed = [](int64_t) {};
        callbacks.released = [](int64_t) {};
        client = std::make_unique<EDSUSBDongleConnection>(
            nullptr, in, out, QStringLiteral("control"), true, QString::fromStdString(pki("ca.pem")),
            QString::fromStdString(keyFolder(dir, "client", "other.pem", "other.key")), callbacks);
        button = cryptutils::createSecureDongleCommunication(pki("ca.pem"), keyFolder(dir, "button", "server.pem", "server.key"));
    }

    // What the client wrote to the link since the last call.
    QByteArray written()
    {
        const uint32_t n = out->getNumBytesForRead();
        QByteArray bytes(int(n), '\0');
        if (n)
            out->read(bytes.data(), n, true);
        return bytes;
    }

    // The Button's answer to the client's authentication request.
    QByteArray response(const QByteArray& request)
    {
        EXPECT_TRUE(button->handleAuthenticationRequest(reinterpret_cast<const uint8_t*>(request.constData()),
                                                        uint32_t(request.size())));
        std::vector<uint8_t> buffer(4096);
        uint32_t length = 0;
        EXPECT_TRUE(button->createAuthenticationResponse(buffer.data(), 4096, &length));
        return QByteArray(reinterpret_cast<const char*>(buffer.data()), int(length));
    }

    QByteArray seal(const QByteArray& plain)
    {
        std::vector<uint8_t> buffer(4096);
        uint32_t length = 0;
        EXPECT_TRUE(button->encryptPayload(buffer.data(), 4096, &length,
                                           reinterpret_cast<const uint8_t*>(plain.constData()), uint32_t(plain.size())));
        return QByteArray(reinterpret_cast<const char*>(buffer.data()), int(length));
    }

    // Splits secure messages written by the client and opens the payloads: one entry per message,
    // the plain bytes of a payload or "kind:N" for others.
    std::vector<QByteArray> open(const QByteArray& bytes)
    {
        std::vector<QByteArray> out;
        uint32_t at = 0;
        while (at < uint32_t(bytes.size())) {
            uint32_t size = 0;
            const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData()) + at;
            const auto kind = button->getMessageType(data, uint32_t(bytes.size()) - at, &size);
            if (size == 0)
                break;
            if (kind == SecureDongleCommunication::MT_PAYLOAD) {
                std::vector<uint8_t> plain(4096);
                uint32_t plainSize = 0;
                EXPECT_TRUE(button->decryptPayload(data, size, plain.data(), 4096, &plainSize));
                out.emplace_back(reinterpret_cast<const char*>(plain.data()), int(plainSize));
            } else {
                out.push_back("kind:" + QByteArray::number(int(kind)));
            }
            at += size;
        }
        return out;
    }

    // Authenticates the client (the Button's response in one read).
    bool authenticate()
    {
        client->mpStartAuthentication();
        const QByteArray request = written();
        client->mpReceiveBytes(response(request));
        return client->mpIsAuthenticationEnabled() && button->isSecure();
    }
};

} // namespace

TEST(SecureControlChannel, WritesWaitForTheChannelAndGoSealedAfterTheRequest)
{
    SecurePair pair;
    QSignalSpy authenticated(pair.client.get(), &EDSUSBDongleConnection::sgAuthenticated);
    pair.client->mpSendControlCommand(26);
    EXPECT_TRUE(pair.written().isEmpty()); // nothing in the clear before the channel is secure

    pair.client->mpStartAuthentication();
    const QByteArray request = pair.written();
    ASSERT_FALSE(request.isEmpty());
    uint32_t size = 0;
    EXPECT_EQ(pair.button->getMessageType(reinterpret_cast<const uint8_t*>(request.constData()), uint32_t(request.size()), &size),
              SecureDongleCommunication::MT_AUTH_REQ);

    // The response split over two reads: the first half waits, the second completes it.
    const QByteArray response = pair.response(request);
    pair.client->mpReceiveBytes(response.left(response.size() / 2));
    EXPECT_EQ(authenticated.count(), 0);
    EXPECT_EQ(pair.client->secureInputBuffer().size(), response.size() / 2);
    pair.client->mpReceiveBytes(response.mid(response.size() / 2));
    ASSERT_EQ(authenticated.count(), 1);
    EXPECT_TRUE(pair.client->secureInputBuffer().isEmpty());

    const auto sealed = pair.open(pair.written());
    ASSERT_EQ(sealed.size(), 1u);
    EXPECT_EQ(sealed[0].toHex().toStdString(), "1a00000000");

    // 10000 bytes go as three payloads of at most 4076 plain bytes.
    const QByteArray big(10000, 'x');
    EXPECT_EQ(pair.client->mpWrite(big), 10000);
    const auto parts = pair.open(pair.written());
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].size(), 4076);
    EXPECT_EQ(parts[1].size(), 4076);
    EXPECT_EQ(parts[2].size(), 1848);
    EXPECT_EQ(parts[0] + parts[1] + parts[2], big);
}

TEST(SecureControlChannel, SecureLoopHandlesWhatTheButtonSends)
{
    auto& log = testsupport::LogCapture::instance();
    SecurePair pair;
    ASSERT_TRUE(pair.authenticate());
    pair.written();
    QSignalSpy mfct(pair.client.get(), &EDSUSBDongleConnection::sgGetMfctInfoReceived);

    // Two payloads in one read: both handled, in order.
    const QByteArray first = pair.seal(controlMessage(26, "SN1"));
    const QByteArray second = pair.seal(controlMessage(28, "MAC"));
    pair.client->mpReceiveBytes(first + second);
    ASSERT_EQ(mfct.count(), 2);
    EXPECT_EQ(mfct.at(0).at(1).toString(), QStringLiteral("SN1"));
    EXPECT_EQ(mfct.at(1).at(1).toString(), QStringLiteral("MAC"));

    // An unexpected authentication request, then a valid payload in the same read: the request is
    // logged and skipped, the payload handled at once.
    testsupport::TempDir other;
    auto stranger = cryptutils::createSecureDongleCommunication(pki("ca.pem"), keyFolder(other, "k", "server.pem", "server.key"));
    std::vector<uint8_t> buffer(4096);
    uint32_t length = 0;
    ASSERT_TRUE(stranger->createAuthenticationRequest(buffer.data(), 4096, &length));
    const QByteArray unexpected(reinterpret_cast<const char*>(buffer.data()), int(length));
    log.clear();
    pair.client->mpReceiveBytes(unexpected + pair.seal(controlMessage(29, "1.0")));
    EXPECT_EQ(log.count(QStringLiteral("MT_AUTH_REQ, nMessageSize = %1").arg(length).toStdString()), 1);
    EXPECT_EQ(log.count("Unexpected Authentication Request!"), 1);
    EXPECT_EQ(log.count(QStringLiteral("Could not handle this message!, nMessageSize = %1").arg(length).toStdString()), 1);
    ASSERT_EQ(mfct.count(), 3);
    EXPECT_EQ(mfct.at(2).at(1).toString(), QStringLiteral("1.0"));

    // Bytes that start no secure message are dropped (one line for the run) and the payload after
    // them is handled.
    log.clear();
    pair.client->mpReceiveBytes(QByteArray("garbage!") + pair.seal(controlMessage(26, "SN2")));
    EXPECT_EQ(log.count("Could not handle this message!, nMessageSize = 0"), 1);
    ASSERT_EQ(mfct.count(), 4);
    EXPECT_TRUE(pair.client->secureInputBuffer().isEmpty());

    // A shut-down the Button did not sign: refused with an error message in the clear.
    log.clear();
    pair.client->mpReceiveBytes(QByteArray("\xF0\x03\x00\x04\x05" "AAAAA", 10));
    EXPECT_EQ(log.count("MT_SHUTDOWN received!"), 1);
    const auto answer = pair.written();
    ASSERT_GE(answer.size(), 4);
    EXPECT_EQ(uint8_t(answer[1]), 5);
    EXPECT_TRUE(answer.contains("Shutdown not authorized!"));

    // An announced message that never completes: past 8192 bytes the input is flushed.
    log.clear();
    QByteArray partial("\xF0\x04\xFF\xFF", 4);
    pair.client->mpReceiveBytes(partial + QByteArray(5000, '\0'));
    EXPECT_EQ(pair.client->secureInputBuffer().size(), 5004);
    pair.client->mpReceiveBytes(QByteArray(5000, '\0'));
    EXPECT_EQ(log.count("Encrypted message buffer exceeds limit, FLUSHING!"), 1);
    EXPECT_TRUE(pair.client->secureInputBuffer().isEmpty());
}

TEST(SecureControlChannel, DisconnectSendsASignedShutdown)
{
    SecurePair pair;
    ASSERT_TRUE(pair.authenticate());
    pair.client->mpConnect();
    ASSERT_TRUE(pair.client->mpIsReady());
    pair.written();
    pair.client->mpDisconnect();
    const QByteArray shutdown = pair.written();
    ASSERT_FALSE(shutdown.isEmpty());
    EXPECT_TRUE(pair.button->handleShutdownMessage(reinterpret_cast<const uint8_t*>(shutdown.constData()),
                                                   uint32_t(shutdown.size())));
}

TEST(SecureControlChannel, TheMarkerSettingChoosesTheMode)
{
    struct Case {
        const char* name;
        const char* content; // nullptr: no file
        bool authenticated;
    };
    const std::vector<Case> cases = {
        {"TRUE and more", "TRUE\nanything", true},
        {"lower case", "true", false},
        {"cut short", "TRU", false},
        {"empty file", "", false},
        {"no file", nullptr, false},
    };
    testsupport::TempDir dir;
    testsupport::ScopedEnv env;
    env.set("XDG_CONFIG_HOME", dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string marker = dir.file(std::string("marker-") + c.name);
        if (c.content)
            testsupport::writeFile(marker, c.content);
        registry::RegistryKey key(registry::Hive::CurrentUser, QStringLiteral("Software\\Velto\\Lumaportal Client\\Button"));
        key.setValue(QStringLiteral("AuthMarkerFile"), QString::fromStdString(marker));
        key.sync();
        EXPECT_EQ(EDSUSBDongleConnection::authMarkerPath().toStdString(), marker);
        EDSUSBDongleConnection connection;
        EXPECT_EQ(connection.mpIsAuthenticationEnabled(), c.authenticated);
    }
    {
        registry::RegistryKey key(registry::Hive::CurrentUser, QStringLiteral("Software\\Velto\\Lumaportal Client\\Button"));
        key.remove(QStringLiteral("AuthMarkerFile"));
        key.sync();
    }
    EXPECT_EQ(EDSUSBDongleConnection::authMarkerPath().toStdString(), "/.usbauth");
}

TEST(SecureControlChannel, PlainModeSendsWritesUnchangedAndNoShutdown)
{
    auto in = std::make_shared<CBlockCircularBuffer>(1 << 16, "in", 4096);
    auto out = std::make_shared<CBlockCircularBuffer>(1 << 16, "out", 4096);
    EDSUSBDongleConnection connection(nullptr, in, out, QStringLiteral("control"), false, QString(), QString(),
                                      ButtonEventCallbacks());
    ASSERT_FALSE(connection.mpIsAuthenticationEnabled());
    connection.mpConnect();
    connection.mpSendControlCommand(26);
    connection.mpDisconnect();
    QByteArray bytes(int(out->getNumBytesForRead()), '\0');
    out->read(bytes.data(), uint32_t(bytes.size()), true);
    EXPECT_EQ(bytes.toHex().toStdString(), "1a00000000");
}
