// Control messages, the Button's clock and the Button services across the link, with the python3
// Button answering.
#include "ButtonDevice.h"

#include "button/DongleCryptoProviderGen3.h"
#include "button/EDSUSBConnectionClient.h"
#include "button/LedStateControllerGen3.h"
#include "button/link/ElapsedTime.h"
#include "button/link/TimestampSync.h"

#include <testsupport/EventLoop.h>

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QMessageAuthenticationCode>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

struct LinkedButton {
    EchoServer echo;
    ButtonDevice device{echo.port()};
    std::unique_ptr<EDSUSBConnectionClient> client;

    bool start()
    {
        if (!device.started())
            return false;
        ButtonEventCallbacks c;
        c.pressed = [](int64_t) {};
        c.released = [](int64_t) {};
        client = std::make_unique<EDSUSBConnectionClient>(nullptr, QString(), QString(), c, 0, 0, device.path(), true);
        QSignalSpy initialized(client.get(), &EDSUSBConnectionClient::sgInitialized);
        return client->isDongleConnectionUp() &&
               testsupport::spinUntil([&] { return initialized.count() > 0; }, 20000);
    }
    EDSUSBDongleConnection* control() { return client->dongleConnection(); }
};

QByteArray message(uint8_t command, const QByteArray& payload)
{
    QByteArray m(5, '\0');
    m[0] = char(command);
    m[1] = char(payload.size() >> 24);
    m[2] = char(payload.size() >> 16);
    m[3] = char(payload.size() >> 8);
    m[4] = char(payload.size());
    return m + payload;
}

} // namespace

TEST(ControlOverLink, TheButtonsAnswersBecomeSignals)
{
    LinkedButton button;
    ASSERT_TRUE(button.start()) << button.device.errors();
    EDSUSBDongleConnection* c = button.control();
    QSignalSpy config(c, &EDSUSBDongleConnection::sgCtrlCmdReturnGetConfigListReceived);
    QSignalSpy parameter(c, &EDSUSBDongleConnection::sgParameterValueRetreived);
    QSignalSpy mfct(c, &EDSUSBDongleConnection::sgGetMfctInfoReceived);
    QSignalSpy baseIp(c, &EDSUSBDongleConnection::sgGetBaseIPReceived);
    QSignalSpy status(c, &EDSUSBDongleConnection::sgGetButtonErrorStatusUpdate);
    QSignalSpy certificate(c, &EDSUSBDongleConnection::sgGetCertificate);
    QSignalSpy pinned(c, &EDSUSBDongleConnection::sgGetPinnedCertificate);
    QSignalSpy unsupported(c, &EDSUSBDongleConnection::sgGetUnSupportedCmd);

    c->mpSendGetConfigListCmd({"network.baseIP", "pairingdevice.version", "application.protocol"});
    c->mpSendGetParameterMessage(QStringLiteral("ssid"));
    c->mpSendControlCommand(26);
    c->mpSendControlCommand(28);
    c->mpSendControlCommand(29);
    c->mpSendGetMfctInfoCmd(QStringLiteral("GetButtonUUID"));
    c->mpSendGetCertificateCmd();
    c->mpSendGetPinnedCertificateCmd();
    button.device.command("send " + message(42, "10.0.0.5").toHex());
    button.device.command("send " + message(43, QByteArray("\x02" "overheated", 11)).toHex());
    ASSERT_TRUE(testsupport::spinUntil([&] { return status.count() == 1 && pinned.count() == 1 && mfct.count() == 4; },
                                       20000))
        << button.device.errors() << status.count() << pinned.count() << mfct.count();

    ASSERT_EQ(config.count(), 1);
    const auto list = config.at(0).at(0).value<QList<ConfigCommand>>();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].name, QStringLiteral("network.baseIP"));
    EXPECT_EQ(list[0].value, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(list[2].value, QStringLiteral("classic"));
    EXPECT_TRUE(config.at(0).at(1).toBool());
    ASSERT_EQ(parameter.count(), 1);
    EXPECT_EQ(parameter.at(0).at(0).toString(), QStringLiteral("ssid"));
    EXPECT_EQ(parameter.at(0).at(1).toString(), QStringLiteral("RoomNet"));
    const std::vector<std::pair<QString, QString>> expected = {{"GetSerial", "SN-0042"},
                                                               {"GetMACAddress", "00:11:22:33:44:55"},
                                                               {"GetVersionNumber", "3.1.4"},
                                                               {"GetButtonUUID", "item-6"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(mfct.at(i).at(0).toString(), expected[size_t(i)].first);
        EXPECT_EQ(mfct.at(i).at(1).toString(), expected[size_t(i)].second);
    }
    ASSERT_EQ(certificate.count(), 1);
    EXPECT_EQ(certificate.at(0).at(0).toByteArray(),
              QByteArray("-----BEGIN CERTIFICATE-----\nMIIBdevicecertificatebody\n-----END CERTIFICATE-----\n"));
    EXPECT_TRUE(pinned.at(0).at(0).toByteArray().isEmpty());
    ASSERT_EQ(unsupported.count(), 1);
    EXPECT_EQ(unsupported.at(0).at(0).toInt(), 59);
    ASSERT_EQ(baseIp.count(), 1);
    EXPECT_EQ(baseIp.at(0).at(0).toString(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(status.at(0).at(0).value<gu8>(), 2);
}

TEST(ControlOverLink, ATimeSyncRoundSetsTheButtonsClock)
{
    LinkedButton button;
    ASSERT_TRUE(button.start()) << button.device.errors();
    const auto ticks = button.device.eventsOf("ticks");
    ASSERT_EQ(ticks.size(), 1u);
    const double origin = ticks[0].value("origin").toDouble();

    TimestampSync& sync = TimestampSync::instance();
    sync.setHold(1); // this side starts the rounds
    ASSERT_FALSE(sync.synced());
    QElapsedTimer round;
    round.start();
    button.control()->mpSendTimeSync();
    ASSERT_TRUE(testsupport::spinUntil([&] { return sync.synced() && sync.exchangeState() == 0; }, 20000));
    const double delayMs = double(round.elapsed());

    const double expected = (localClockSeconds() - origin) * 1000.0;
    const double estimate = double(sync.estimatePeerTime(true));
    EXPECT_NEAR(estimate, expected, delayMs + 2.0);
}

TEST(ControlOverLink, CryptoAndLedServicesGoThroughTheButton)
{
    LinkedButton button;
    ASSERT_TRUE(button.start()) << button.device.errors();
    edsusbcomm::DongleCryptoProviderGen3 crypto(button.control());

    std::vector<std::string> signatures;
    const QByteArray first("first"), second("second");
    crypto.signEcdsaData(reinterpret_cast<const uint8_t*>(first.constData()), uint32_t(first.size()),
                         [&](uint8_t error, std::string s) { signatures.push_back(std::to_string(error) + s); });
    crypto.signEcdsaData(reinterpret_cast<const uint8_t*>(second.constData()), uint32_t(second.size()),
                         [&](uint8_t error, std::string s) { signatures.push_back(std::to_string(error) + s); });
    std::vector<uint8_t> certificate;
    int certificates = 0;
    crypto.getCertificate([&](std::vector<uint8_t> c) {
        certificate = std::move(c);
        ++certificates;
    });
    std::string key, mac;
    const QByteArray challenge("challenge"), data("data to authenticate");
    crypto.getSessionVerificationKey(reinterpret_cast<const uint8_t*>(challenge.constData()), uint32_t(challenge.size()),
                                     [&](uint8_t error, std::string k) { key = std::to_string(error) + k; });
    crypto.signHmacData(reinterpret_cast<const uint8_t*>(data.constData()), uint32_t(data.size()),
                        [&](uint8_t error, std::string m) { mac = std::to_string(error) + m; });
    ASSERT_TRUE(testsupport::spinUntil([&] { return signatures.size() >= 2 && certificates && !key.empty() && !mac.empty(); },
                                       20000));
    testsupport::spinFor(200);

    auto digest = [](const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toStdString(); };
    ASSERT_EQ(signatures.size(), 2u);
    EXPECT_EQ(signatures[0], "0SIG:" + digest(first));
    EXPECT_EQ(signatures[1], "0SIG:" + digest(second));
    EXPECT_EQ(certificates, 1);
    EXPECT_EQ(std::string(certificate.begin(), certificate.end()).rfind("-----BEGIN CERTIFICATE-----", 0), 0u);
    EXPECT_EQ(key, "0" + digest("key:" + challenge));
    EXPECT_EQ(mac, "0" + QMessageAuthenticationCode::hash(data, "button-hmac-key", QCryptographicHash::Sha256).toStdString());

    auto led = button.client->createLedStateController();
    led->setLedStateSharing();
    led->setLedStateClientExited();
    EXPECT_TRUE(button.device.waitForControl("21:000000"));
    EXPECT_TRUE(button.device.waitForControl("21:010100"));
    EXPECT_TRUE(button.device.waitForControl("36:"));
}
