// The connection client against the python3 Button over the simulated HID link: link start-up,
// EDS connections through the Button to an echo server on the loopback address, the network
// requests, channel numbers, the loss of the Button and a Button held by another program.
#include "ButtonDevice.h"

#include "button/EDSUSBConnection.h"
#include "button/EDSUSBConnectionClient.h"
#include "button/link/ButtonEnumeration.h"

#include <registry/RegistryKey.h>

#include <testsupport/EventLoop.h>
#include <testsupport/LogCapture.h>
#include <testsupport/ScopedEnv.h>

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <random>

namespace {

ButtonEventCallbacks callbacks()
{
    ButtonEventCallbacks c;
    c.pressed = [](int64_t) {};
    c.released = [](int64_t) {};
    return c;
}

std::unique_ptr<EDSUSBConnectionClient> initializedClient(ButtonDevice& device)
{
    auto client = std::make_unique<EDSUSBConnectionClient>(nullptr, QString(), QString(), callbacks(), 0, 0,
                                                           device.path(), true);
    if (!client->isDongleConnectionUp())
        return nullptr;
    QSignalSpy initialized(client.get(), &EDSUSBConnectionClient::sgInitialized);
    if (!testsupport::spinUntil([&] { return initialized.count() > 0; }, 20000))
        return nullptr;
    return client;
}

// Connecting as a user does: `mpConnect` right after the connection was added, so the Button's network
// report (which may come at any turn of the event loop after the add) finds it waiting.
struct Connecting {
    explicit Connecting(EDSAbstractConnection* connection) : connected(connection, &EDSAbstractConnection::sgConnected)
    {
        connection->mpConnect();
    }
    bool waited() { return testsupport::spinUntil([&] { return connected.count() > 0; }, 20000); }
    QSignalSpy connected;
};

QByteArray randomBytes(int n, unsigned seed)
{
    std::mt19937 random(seed);
    QByteArray bytes(n, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(random());
    return bytes;
}

} // namespace

TEST(ButtonConnectionClient, PlainLinkCarriesAnEdsConnectionToTheEchoServer)
{
    EDSUSBConnectionClient::resetCommandSupport();
    EchoServer echo;
    ASSERT_GT(echo.port(), 0);
    ButtonDevice device(echo.port());
    ASSERT_TRUE(device.started());

    const QList<USBDeviceMetaData> buttons = findConnectedButtons();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0].connectionType, 1);
    EXPECT_EQ(buttons[0].devicePath, device.path());

    auto client = initializedClient(device);
    ASSERT_TRUE(client) << device.errors();
    EXPECT_EQ(device.eventsOf("reset").size(), 1u);
    EXPECT_TRUE(client->dongleConnection()->mpIsReady());

    QPointer<EDSAbstractConnection> connection =
        client->mpAddConnection(QStringLiteral("coreconnection"), QStringLiteral("10.0.0.5:9876"));
    ASSERT_TRUE(connection);
    Connecting connecting(connection);
    // 2C 00 00 00 0A | channel 2, on, 10.0.0.5, port 9876, 0, mode 2
    ASSERT_TRUE(device.waitForControl("44:02010a00000526940002")) << device.errors();
    ASSERT_TRUE(connecting.waited());
    // The descriptor went first, before sgConnected, as an EDS message.
    ASSERT_TRUE(testsupport::spinUntil([&] { return !echo.firsts().isEmpty(); }, 20000));
    EXPECT_EQ(echo.firsts().value(0).toStdString(), "000e" + QByteArray("coreconnection").toHex().toStdString());

    const QByteArray sent = randomBytes(1 << 20, 7);
    EXPECT_EQ(connection->mpWrite(sent), sent.size());
    QByteArray received;
    ASSERT_TRUE(testsupport::spinUntil(
        [&] {
            received += connection->mpReadAll();
            return received.size() >= sent.size();
        },
        60000))
        << received.size();
    EXPECT_TRUE(received == sent);

    delete connection;
    EXPECT_TRUE(device.waitForControl("8:0200"));
}

TEST(ButtonConnectionClient, ChannelsAreNumberedFromTwoAndReused)
{
    EDSUSBConnectionClient::resetCommandSupport();
    EchoServer echo;
    ButtonDevice device(echo.port());
    ASSERT_TRUE(device.started());
    auto client = initializedClient(device);
    ASSERT_TRUE(client) << device.errors();
    auto& log = testsupport::LogCapture::instance();

    QPointer<EDSAbstractConnection> first = client->mpAddConnection("a", "127.0.0.1:1");
    QPointer<EDSAbstractConnection> second = client->mpAddConnection("b", "127.0.0.1:2");
    Connecting connectingSecond(second);
    ASSERT_TRUE(device.waitForControl("44:03017f00000100020002"));
    EXPECT_TRUE(device.waitForControl("44:02017f00000100010002"));
    ASSERT_TRUE(connectingSecond.waited());
    delete first;
    ASSERT_TRUE(device.waitForControl("8:0200"));
    QPointer<EDSAbstractConnection> third = client->mpAddConnection("c", "127.0.0.1:3");
    Connecting connectingThird(third);
    ASSERT_TRUE(device.waitForControl("44:02017f00000100030002"));
    ASSERT_TRUE(connectingThird.waited());

    // A network report for a channel never added changes nothing.
    log.clear();
    client->mpOnNetworkOn(9);
    EXPECT_EQ(log.count("channel ID 9 out of bounds."), 1);

    // Destroying the client ends the connections it made.
    client.reset();
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(third.isNull());
}

TEST(ButtonConnectionClient, NetworkRequestDependsOnGenerationAddressAndFirmware)
{
    struct Case {
        const char* name;
        uint16_t product;
        QStringList extra;
        QString address;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"Gen3 with an address", kGen3Product, {}, "10.1.2.3:80", "44:02010a01020300500002"},
        {"Gen2 takes the address without mode", kGen2Product, {}, "10.1.2.3:80", "39:02010a010203"
                                                                                   "0050"},
        {"the Button chooses", kGen3Product, {}, "auto:9876", "8:0201"},
        {"a host that is no IPv4 address", kGen3Product, {}, "baseunit.example:443", "44:020100000000" "01bb" "0002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EDSUSBConnectionClient::resetCommandSupport();
        EchoServer echo;
        ButtonDevice device(echo.port(), c.product);
        ASSERT_TRUE(device.started());
        auto client = initializedClient(device);
        ASSERT_TRUE(client) << device.errors();
        std::unique_ptr<EDSAbstractConnection> connection(client->mpAddConnection("core", c.address));
        EXPECT_TRUE(device.waitForControl(c.expected)) << ::testing::PrintToString(device.controls());
        connection.reset();
    }
}

TEST(ButtonConnectionClient, RejectedRequestsFallBackForTheRestOfTheProcess)
{
    EDSUSBConnectionClient::resetCommandSupport();
    EchoServer echo;
    ButtonDevice device(echo.port(), kGen3Product, {QStringLiteral("--unsupported"), QStringLiteral("44,39")});
    ASSERT_TRUE(device.started());
    auto client = initializedClient(device);
    ASSERT_TRUE(client) << device.errors();
    QSignalSpy broken(client.get(), &EDSUSBConnectionClient::sgDongleConnectionBroken);

    std::unique_ptr<EDSAbstractConnection> a(client->mpAddConnection("a", "10.0.0.5:9876"));
    ASSERT_TRUE(testsupport::spinUntil([&] { return broken.count() == 1; }, 20000));
    EXPECT_FALSE(broken.at(0).at(0).toBool());
    EXPECT_FALSE(EDSUSBConnectionClient::command44Supported());
    std::unique_ptr<EDSAbstractConnection> b(client->mpAddConnection("b", "10.0.0.5:9876"));
    ASSERT_TRUE(device.waitForControl("39:03010a0000052694"));
    ASSERT_TRUE(testsupport::spinUntil([&] { return broken.count() == 2; }, 20000));
    std::unique_ptr<EDSAbstractConnection> c(client->mpAddConnection("c", "10.0.0.5:9876"));
    EXPECT_TRUE(device.waitForControl("8:0401"));
    EDSUSBConnectionClient::resetCommandSupport();
}

TEST(ButtonConnectionClient, AnAddressWithoutPortSendsNothingAndTimesOut)
{
    EDSUSBConnectionClient::resetCommandSupport();
    EchoServer echo;
    ButtonDevice device(echo.port());
    ASSERT_TRUE(device.started());
    auto client = initializedClient(device);
    ASSERT_TRUE(client) << device.errors();
    std::unique_ptr<EDSAbstractConnection> connection(client->mpAddConnection("core", "10.0.0.5"));
    QSignalSpy disconnected(connection.get(), &EDSAbstractConnection::sgDisconnected);
    connection->mpConnect();
    ASSERT_TRUE(testsupport::spinUntil([&] { return disconnected.count() == 1; }, 20000));
    for (const std::string& c : device.controls())
        EXPECT_NE(c.substr(0, 3), "44:") << c;
}

TEST(ButtonConnectionClient, LosingTheButtonBreaksTheLinkOnce)
{
    EDSUSBConnectionClient::resetCommandSupport();
    EchoServer echo;
    ButtonDevice device(echo.port());
    ASSERT_TRUE(device.started());
    auto client = initializedClient(device);
    ASSERT_TRUE(client) << device.errors();
    std::unique_ptr<EDSAbstractConnection> connection(client->mpAddConnection("core", "10.0.0.5:9876"));
    ASSERT_TRUE(Connecting(connection.get()).waited());
    QSignalSpy broken(client.get(), &EDSUSBConnectionClient::sgDongleConnectionBroken);

    device.command("close");
    ASSERT_TRUE(testsupport::spinUntil([&] { return broken.count() > 0; }, 30000));
    testsupport::spinFor(1500);
    ASSERT_EQ(broken.count(), 1);
    EXPECT_TRUE(broken.at(0).at(0).toBool());
    EXPECT_FALSE(connection->mpIsConnected());
    EXPECT_FALSE(client->dongleConnection()->mpIsConnected());
}

TEST(ButtonConnectionClient, AButtonHeldElsewhereIsReportedInUse)
{
    EchoServer echo;
    ButtonDevice device(echo.port(), kGen3Product, {QStringLiteral("--refuse")});
    ASSERT_TRUE(device.started());
    auto& log = testsupport::LogCapture::instance();
    log.clear();
    EDSUSBConnectionClient client(nullptr, QString(), QString(), callbacks(), 0, 0, device.path(), true);
    EXPECT_FALSE(client.isDongleConnectionUp());
    EXPECT_TRUE(client.isUsbDeviceInUse());
    EXPECT_EQ(log.count("Could not connect with USB because the device is in use by another application."), 1);
    EXPECT_EQ(client.mpAddConnection("core", "10.0.0.5:9876"), nullptr);
}

TEST(ButtonConnectionClient, AuthenticatedLinkInitializesOnlyOnceTheButtonIsVerified)
{
    EDSUSBConnectionClient::resetCommandSupport();
    testsupport::TempDir dir;
    testsupport::ScopedEnv env;
    env.set("XDG_CONFIG_HOME", dir.path());
    testsupport::writeFile(dir.file("usbauth"), "TRUE");
    {
        registry::RegistryKey key(registry::Hive::CurrentUser, QStringLiteral("Software\\Velto\\Lumaportal Client\\Button"));
        key.setValue(QStringLiteral("AuthMarkerFile"), QString::fromStdString(dir.file("usbauth")));
        key.sync();
    }
    const std::string pki = testsupport::sourceDir() + "/tests/pki/";
    const std::string keys = dir.file("keys");
    ::mkdir(keys.c_str(), 0700);
    testsupport::writeFile(keys + "/certificate", testsupport::readFile(pki + "other.pem"));
    testsupport::writeFile(keys + "/privateKey", testsupport::readFile(pki + "other.key"));

    EchoServer echo;
    ButtonDevice device(echo.port(), kGen3Product,
                        {QStringLiteral("--auth"), QString::fromStdString(pki + "ca.pem"),
                         QString::fromStdString(pki + "server.pem"), QString::fromStdString(pki + "server.key")});
    ASSERT_TRUE(device.started());
    EDSUSBConnectionClient client(nullptr, QString::fromStdString(pki + "ca.pem"), QString::fromStdString(keys),
                                  callbacks(), 0, 0, device.path(), true);
    ASSERT_TRUE(client.isDongleConnectionUp());
    EDSUSBDongleConnection* control = client.dongleConnection();
    ASSERT_TRUE(control->mpIsAuthenticationEnabled());
    QSignalSpy initialized(&client, &EDSUSBConnectionClient::sgInitialized);
    QSignalSpy serial(control, &EDSUSBDongleConnection::sgGetMfctInfoReceived);
    // Written before the link is even up: it waits for the secure channel.
    control->mpSendControlCommand(26);

    ASSERT_TRUE(testsupport::spinUntil([&] { return initialized.count() == 1; }, 30000)) << device.errors();
    ASSERT_TRUE(testsupport::spinUntil([&] { return serial.count() == 1; }, 20000)) << device.errors();
    EXPECT_EQ(serial.at(0).at(1).toString(), QStringLiteral("SN-0042"));
    const auto secure = device.eventsOf("secure");
    ASSERT_GE(secure.size(), 2u);
    EXPECT_EQ(secure[0].value("kind").toString(), QStringLiteral("auth_req"));
    EXPECT_TRUE(secure[0].value("ok").toBool());
    EXPECT_EQ(secure[1].value("kind").toString(), QStringLiteral("payload"));
    EXPECT_EQ(device.controls().at(0), "26:s");

    // 10000 bytes: one control message of 9995 payload bytes, three sealed payloads for the model.
    const QByteArray big = QByteArray::fromHex("3c0000270b") + QByteArray(9995, 'z');
    EXPECT_EQ(control->mpWrite(big), big.size());
    ASSERT_TRUE(testsupport::spinUntil([&] { return device.controls().size() >= 2; }, 20000));
    std::vector<int> sizes;
    for (const QJsonObject& e : device.eventsOf("secure"))
        if (e.value("kind").toString() == "payload")
            sizes.push_back(e.value("plain").toInt());
    EXPECT_EQ(sizes, (std::vector<int>{5, 4076, 4076, 1848}));

    control->mpDisconnect();
    ASSERT_TRUE(testsupport::spinUntil(
        [&] {
            for (const QJsonObject& e : device.eventsOf("secure"))
                if (e.value("kind").toString() == "shutdown")
                    return true;
            return false;
        },
        20000));
    EXPECT_TRUE(device.eventsOf("secure").back().value("ok").toBool());
    for (const std::string& c : device.controls())
        EXPECT_EQ(c.back(), 's') << c;
}

TEST(ButtonConnectionClient, ANetworkOffWhileTheOnIsPendingIsIgnored)
{
    EDSUSBConnectionClient::resetCommandSupport();
    EchoServer echo;
    ButtonDevice device(echo.port(), kGen3Product, {QStringLiteral("--silent-network")});
    ASSERT_TRUE(device.started());
    auto client = initializedClient(device);
    ASSERT_TRUE(client) << device.errors();
    auto& log = testsupport::LogCapture::instance();
    std::unique_ptr<EDSAbstractConnection> connection(client->mpAddConnection("core", "10.0.0.5:9876"));
    QSignalSpy disconnected(connection.get(), &EDSAbstractConnection::sgDisconnected);
    QSignalSpy connected(connection.get(), &EDSAbstractConnection::sgConnected);
    connection->mpConnect();
    ASSERT_TRUE(device.waitForControl("44:02010a00000526940002"));

    log.clear();
    device.command("send 090000000202" "00"); // network off for channel 2, still pending
    ASSERT_TRUE(testsupport::spinUntil(
        [&] { return log.count("ignored because of pending mpHandleNetworkOn for channel 2") == 1; }, 20000));
    EXPECT_EQ(disconnected.count(), 0);
    device.command("send 090000000202" "01");
    ASSERT_TRUE(testsupport::spinUntil([&] { return connected.count() == 1; }, 20000));
    // Once connected, a network off is passed on.
    device.command("send 090000000202" "00");
    ASSERT_TRUE(testsupport::spinUntil([&] { return disconnected.count() == 1; }, 20000));
}

TEST(ButtonConnectionClient, AButtonThatNeverAnswersFailsTheInitialization)
{
    EchoServer echo;
    ButtonDevice device(echo.port(), kGen3Product, {QStringLiteral("--mute")});
    ASSERT_TRUE(device.started());
    EDSUSBConnectionClient client(nullptr, QString(), QString(), callbacks(), 0, 0, device.path(), true);
    ASSERT_TRUE(client.isDongleConnectionUp());
    QSignalSpy failed(&client, &EDSUSBConnectionClient::sgInitializationFailed);
    QSignalSpy initialized(&client, &EDSUSBConnectionClient::sgInitialized);
    ASSERT_TRUE(testsupport::spinUntil([&] { return failed.count() == 1; }, 30000));
    EXPECT_EQ(initialized.count(), 0);
}
