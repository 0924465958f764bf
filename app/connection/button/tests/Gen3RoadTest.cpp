// The Gen3 road end to end: a connection thread of the Button method picks the python3 Button
// (tests/peers/button) on the simulated HID link, whose configuration asks for UnifiedProtocol; the
// Button relays each channel to the in-process test Base Unit on 127.0.0.1 at the port asked (6542
// control, 6545 data plane), answers the certificate requests (its own certificate, the Base Unit's
// to pin) and signs with python3-cryptography. The session runs over TLS pinned to the Button's
// answer; a click on the Button shares a private X desktop as H.264 that ffprobe reads. The Base
// Unit's fixed ports need a network namespace of the test's own.
#include "ButtonDevice.h"

#include "BaseUnitPeer.h"
#include "PeerDataPlane.h"
#include "PeerSession.h"

#include "button/DongleCryptoProviderGen3.h"
#include "button/EDSUSBConnectionClient.h"
#include "connection/BaseUnitConnectionThread.h"
#include "connection/BaseUnitConnectionVariants.h"
#include "connection/EDSAbstractConnectionTLSChannel.h"
#include "connection/button/BaseUnitConnectionGen2And3.h"
#include "sslogger/SSUnit.h"
#include "upserver/UPServer.h"

#include <FakeReceiver.h>
#include <eds/DesktopInterface.h>

#include <testsupport/EventLoop.h>
#include <testsupport/LogCapture.h>
#include <testsupport/NamespacedTest.h>
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>
#include <testsupport/TrustedTestPki.h>
#include <testsupport/Xvfb.h>

#include <cryptutils/Verifier.h>
#include <cryptutils/cryptutils.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const char* const kMarker = "LUMA_CONNECTION_BUTTON_GEN3_NETNS";
constexpr quint16 kControlPort = 6542;
constexpr quint16 kDataPlanePort = 6545;
// Generous: python, TLS on a binary curve and an x264 start on a busy machine.
constexpr int kLongWaitMs = 90000;

bool runInner(const std::string& test) { return testsupport::runsInOwnNetworkNamespace(test, kMarker); }

// What the thread reports, in arrival order (GUI thread).
struct ThreadEvents {
    QStringList all;
    QStringList correlationIds;
    QStringList connectionErrors;
    bool has(const QString& e) const { return all.contains(e); }
};

class Gen3Road : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testsupport::insideTestNamespace(kMarker))
            return;
        trust = std::make_unique<testsupport::TrustedTestPki>(); // the deployment trusts the test CA
        EDSAbstractConnectionTLSChannel::initResources();
        EDSUSBConnectionClient::resetCommandSupport();
        client::setVariantFactory(nullptr);
        client::setButtonProtocolCreators({}); // production's UnifiedProtocol and classic
        client::installButtonVariants();
        testsupport::LogCapture::instance().clear();
    }
    void TearDown() override
    {
        endThread();
        client::setButtonFinder(nullptr);
        client::setVariantFactory(nullptr);
    }

    // The Button's own certificate and key, issued fresh for this run.
    std::pair<std::string, std::string> buttonIdentity()
    {
        const auto made = testsupport::runProcess(
            "sh", {testsupport::sourceDir() + "/tests/pki/button/make-button-pki.sh", pki.path()}, "", 60000);
        EXPECT_EQ(made.exitCode, 0) << made.error;
        return {pki.file("button.pem"), pki.file("button.key")};
    }

    QStringList buttonArguments(const std::string& pinned)
    {
        const auto identity = buttonIdentity();
        return {QStringLiteral("--relay"), QStringLiteral("127.0.0.1"),
                QStringLiteral("--config"), QStringLiteral("network.baseIP=auto"),
                QStringLiteral("--config"), QStringLiteral("pairingdevice.version=1.2"),
                QStringLiteral("--config"), QStringLiteral("application.protocol= \"unified\" "),
                QStringLiteral("--identity"), QString::fromStdString(identity.first),
                QString::fromStdString(identity.second),
                QStringLiteral("--pinned"), QString::fromStdString(pinned)};
    }

    void startThread()
    {
        BaseUnitConnectionSettings settings;
        settings.userName = QStringLiteral("Ada");
        thread = new BaseUnitConnectionThread(1, QString(), 0, settings);
        using T = BaseUnitConnectionThread;
        T* t = thread.data();
        QObject::connect(t, &T::correlationIdReceived, [this](QString id) {
            events.correlationIds << id;
            events.all << "correlationId";
        });
        QObject::connect(t, &T::sgDongleConnectionEstablished, [this] { events.all << "dongle"; });
        QObject::connect(t, &T::sgVersionOfButtonPairingDeviceChanged,
                         [this](QString v) { events.all << "pairing " + v; });
        QObject::connect(t, &T::sgMacAddressOfButtonReceived, [this](QString v) { events.all << "mac " + v; });
        QObject::connect(t, &T::sgSerialNumberOfButtonReceived, [this](QString v) { events.all << "serial " + v; });
        QObject::connect(t, &T::sgButtonVersionNumberChanged, [this](QString v) { events.all << "version " + v; });
        QObject::connect(t, &T::sgSSIDChanged, [this](QString v) { events.all << "ssid " + v; });
        QObject::connect(t, &T::sgReadyToShare, [this] { events.all << "ready"; });
        QObject::connect(t, &T::sgIsOnDisplay, [this](client::StreamType) { events.all << "onDisplay"; });
        QObject::connect(t, &T::sgStopSharingFromButton, [this] { events.all << "stopFromButton"; });
        QObject::connect(t, &T::sgIsNotOnDisplay,
                         [this](client::StreamType, Protocol::ErrorCodes) { events.all << "offDisplay"; });
        QObject::connect(t, &T::sgConnectionError, [this](QString e) { events.connectionErrors << e; });
        QObject::connect(t, &T::sgDisconnected, [this](int c) { events.all << QStringLiteral("disconnected %1").arg(c); });
    }
    void endThread()
    {
        if (thread)
            thread->mpDelete(true);
        testsupport::spinUntil([&] { return thread.isNull(); }, 20000);
        EXPECT_TRUE(thread.isNull());
    }
    bool waitFor(const QString& event, int timeoutMs = kLongWaitMs)
    {
        return testsupport::spinUntil([&] { return events.has(event); }, timeoutMs);
    }
    static int count(const std::string& text) { return testsupport::LogCapture::instance().count(text); }
    static std::string linesWith(const std::string& text)
    {
        std::string out;
        for (const auto& line : testsupport::LogCapture::instance().matching(text))
            out += line.second + "\n";
        return out;
    }
    static int controlCount(ButtonDevice& device, const std::string& command)
    {
        int n = 0;
        for (const std::string& control : device.controls())
            n += control.compare(0, command.size() + 1, command + ":") == 0;
        return n;
    }

    std::unique_ptr<testsupport::TrustedTestPki> trust;
    testsupport::TempDir pki;
    QPointer<BaseUnitConnectionThread> thread;
    ThreadEvents events;
};

} // namespace

TEST_F(Gen3Road, TheButtonCarriesAPinnedSessionAndAShareToTheBaseUnit)
{
    if (!runInner("Gen3Road.TheButtonCarriesAPinnedSessionAndAShareToTheBaseUnit"))
        return;
    for (const char* program : {"ffprobe", "xsetroot"})
        ASSERT_FALSE(testsupport::findProgram(program).empty()) << program << " is not installed";
    testsupport::Xvfb xvfb("1920x1080x24");
    ASSERT_TRUE(xvfb.isRunning());
    xvfb.exportDisplay();
    testsupport::runProcess("xsetroot", {"-mod", "5", "7", "-fg", "orange", "-bg", "navy"}, "", 10000);

    testsupport::TempDir out;
    const std::string video = out.file("out.h264");
    baseunitpeer::PeerOptions options;
    options.port = kControlPort;
    baseunitpeer::BaseUnitPeer peer(options);
    ASSERT_TRUE(peer.listen());
    baseunitpeer::PeerDataPlane dataPlane(options.encryptionKey, options.authenticationKey, QString::fromStdString(video));
    ASSERT_TRUE(dataPlane.listen(QHostAddress(QHostAddress::LocalHost), kDataPlanePort));

    ButtonDevice device(0, kGen3Product,
                        buttonArguments(testsupport::sourceDir() + "/tests/pki/server.pem"));
    ASSERT_TRUE(device.started()) << device.errors();
    startThread();

    // The Button is chosen with a fresh Gen3 correlation id; the configuration gives UnifiedProtocol
    // on the Base Unit port, reached through the Button; TLS pinned to the Button's answer.
    ASSERT_TRUE(waitFor("ready")) << events.all.join(';').toStdString() << "\n" << device.errors();
    ASSERT_EQ(events.correlationIds.size(), 1) << events.correlationIds.join(';').toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral(
                                       "^ButtonGen3-\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"))
                    .match(events.correlationIds.first())
                    .hasMatch())
        << events.correlationIds.first().toStdString();
    EXPECT_LT(events.all.indexOf("correlationId"), events.all.indexOf("ready"));
    EXPECT_TRUE(events.has("dongle"));
    EXPECT_TRUE(events.has("pairing 1.2"));
    EXPECT_TRUE(events.connectionErrors.isEmpty()) << events.connectionErrors.join(';').toStdString();
    baseunitpeer::PeerSession* session = peer.lastSession();
    ASSERT_NE(session, nullptr);
    ASSERT_NE(session->channel(), nullptr);
    EXPECT_TRUE(session->channel()->inherits("EDSAbstractConnectionTLSChannel"));
    ASSERT_EQ(session->record().connectRequests.size(), 1u);
    // The Base Unit learns the correlation id and that a Button carries the session, which offered
    // the Button's own authentication besides "null".
    EXPECT_EQ(QString::fromStdString(session->record().connectRequests.front().correlationID),
              events.correlationIds.first());
    EXPECT_EQ(session->record().connectRequests.front().config.productName, "Lumaportal Button");
    const auto& boxes = session->record().offeredBoxTypes;
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), int(unifiedprotocol::AT_DCA)), boxes.end());
    EXPECT_GE(count("[EDSAbstractConnectionTLSChannel::setPinnedCertificate] Pinned public key set."), 1);
    EXPECT_EQ(count("Skipping certificate pinning"), 0);
    EXPECT_EQ(count("[UPCryptoProvider::onGetCertificate] Could not load certificate."), 0);
    // What the Button was asked, and where it relayed the control channel.
    const std::vector<std::string> controls = device.controls();
    QByteArray configRequest("\x00\x03", 2);
    for (const QByteArray name : {QByteArray("network.baseIP"), QByteArray("pairingdevice.version"),
                                  QByteArray("application.protocol")})
        configRequest += QByteArray(1, char(name.size() >> 8)) + QByteArray(1, char(name.size())) + name;
    EXPECT_EQ(std::count(controls.begin(), controls.end(), "12:" + configRequest.toHex().toStdString()), 1);
    EXPECT_EQ(controlCount(device, "59"), 1);
    EXPECT_EQ(controlCount(device, "47"), 1);
    QList<int> ports;
    for (const QJsonObject& e : device.eventsOf("network"))
        if (e.value("on").toBool())
            ports << e.value("port").toInt();
    EXPECT_EQ(ports.value(0), int(kControlPort));

    // The identity answers reach the listener and the session, once all three are in.
    ASSERT_TRUE(testsupport::spinUntil(
        [&] { return events.has("mac 00:11:22:33:44:55") && events.has("serial SN-0042") && events.has("version 3.1.4"); },
        kLongWaitMs))
        << events.all.join(';').toStdString();
    ASSERT_TRUE(testsupport::spinUntil([&] { return count("[UnifiedProtocol::mpSetDongleProperties]") >= 1; }, 20000));
    EXPECT_TRUE(waitFor("ssid RoomNet", 20000));
    SSLogger::SSDebugUnit dump("dump");
    ASSERT_TRUE(thread->dumpState(dump));
    const QByteArray state = QJsonDocument(dump.toJsonObject()).toJson(QJsonDocument::Compact);
    EXPECT_TRUE(state.contains("\"mvDongleMacAddress\":\"00:11:22:33:44:55\"")) << state.toStdString();
    EXPECT_TRUE(state.contains("\"mvSerialNumber\":\"SN-0042\""));
    EXPECT_TRUE(state.contains("\"mvDongleVersionNumber\":\"3.1.4\""));
    EXPECT_TRUE(state.contains("\"_baseUnitDongleAddress\":\"192.168.2.1\"")) << state.toStdString();

    // Time synchronisation goes on: more rounds reach the Button while the session runs.
    const int roundsAtReady = controlCount(device, "32");
    EXPECT_GE(roundsAtReady, 1);
    ASSERT_TRUE(testsupport::spinUntil([&] { return controlCount(device, "32") >= roundsAtReady + 2; }, 30000))
        << controlCount(device, "32");

    // The Base Unit was told which Button carries the session (its answers came before the caps).
    EXPECT_EQ(count("lumaportal.clientNotification\",\"params\":{\"buttonFirmwareVersion\":\"3.1.4\","
                    "\"buttonMACAddress\":\"00:11:22:33:44:55\",\"buttonModel\":\"\",\"buttonSerialNumber\":\"SN-0042\"}"),
              2) // sent, and received by the Base Unit
        << linesWith("lumaportal.clientNotification");

    // A click on the Button shares the desktop: H.264 on the data plane, reached through a second
    // channel of the Button at the data-plane port; a second click, more than 900 ms later (an
    // earlier press does nothing), stops it.
    QElapsedTimer sinceClick;
    sinceClick.start();
    device.command("send 020000000400000000" "010000000400000064");
    ASSERT_TRUE(waitFor("onDisplay")) << events.all.join(';').toStdString();
    ASSERT_TRUE(testsupport::spinUntil([&] { return dataPlane.frameCount() >= 3; }, kLongWaitMs))
        << dataPlane.frameCount() << " frames";
    ports.clear();
    for (const QJsonObject& e : device.eventsOf("network"))
        if (e.value("on").toBool())
            ports << e.value("port").toInt();
    EXPECT_TRUE(ports.contains(int(kDataPlanePort))) << ports.size();
    testsupport::spinUntil([&] { return sinceClick.elapsed() > 1200; }, 5000);
    device.command("send 020000000400000000" "010000000400000064");
    ASSERT_TRUE(waitFor("stopFromButton"))
        << events.all.join(';').toStdString() << "\n" << linesWith("CLICK") << linesWith("mpOnDongleButton");
    EXPECT_TRUE(waitFor("offDisplay", 20000));

    // Only one set of identity properties went to the session; the Button's answers came once each.
    EXPECT_EQ(count("[UnifiedProtocol::mpSetDongleProperties]"), 1);
    endThread();

    ASSERT_FALSE(dataPlane.records().empty());
    EXPECT_EQ(dataPlane.records().front().type, 1) << "first frame is not a key frame";
    const auto probe = testsupport::runProcess(
        "ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                    "stream=codec_name,width,height,nb_read_frames", "-of", "default=noprint_wrappers=1", video},
        "", 60000);
    EXPECT_NE(probe.output.find("codec_name=h264"), std::string::npos) << probe.output << probe.error;
    EXPECT_NE(probe.output.find("width=1920"), std::string::npos) << probe.output;
    EXPECT_NE(probe.output.find("nb_read_frames=" + std::to_string(dataPlane.frameCount())), std::string::npos)
        << probe.output;
}

TEST_F(Gen3Road, AnotherPinnedCertificateRefusesTheBaseUnit)
{
    if (!runInner("Gen3Road.AnotherPinnedCertificateRefusesTheBaseUnit"))
        return;
    baseunitpeer::PeerOptions options;
    options.port = kControlPort;
    baseunitpeer::BaseUnitPeer peer(options);
    ASSERT_TRUE(peer.listen());
    // A certificate of the same CA, but not the Base Unit's: the chain holds, the pin does not.
    ButtonDevice device(0, kGen3Product, buttonArguments(testsupport::sourceDir() + "/tests/pki/other.pem"));
    ASSERT_TRUE(device.started()) << device.errors();
    startThread();

    ASSERT_TRUE(testsupport::spinUntil([&] { return !events.connectionErrors.isEmpty(); }, kLongWaitMs))
        << events.all.join(';').toStdString();
    EXPECT_EQ(events.connectionErrors.first(), QString::fromLatin1(UPServer::kCertificateNotTrusted));
    EXPECT_GE(count("reason: Server sent wrong certificate."), 1);
    EXPECT_EQ(events.correlationIds.size(), 1);
    EXPECT_FALSE(events.has("ready"));
    // The Base Unit never saw a connect request: nothing went past the TLS handshake.
    testsupport::spinFor(500);
    const baseunitpeer::PeerSession* session = peer.lastSession();
    EXPECT_TRUE(session == nullptr || session->record().connectRequests.empty());
    EXPECT_EQ(count("Skipping certificate pinning"), 0);
}

// A Base Unit that takes the Button's own authentication ("dca"): the Button's certificate must
// chain to the Button CA the Base Unit trusts, its python3-cryptography signature must verify with
// it, and both sides must hold the same pairing key (HMACs, the session verification key).
TEST_F(Gen3Road, TheBaseUnitAuthenticatesTheButtonByItsCertificate)
{
    if (!runInner("Gen3Road.TheBaseUnitAuthenticatesTheButtonByItsCertificate"))
        return;
    const std::string pairingKey = "b7e1a2c4d5f60718293a4b5c6d7e8f90";
    struct Case {
        const char* name;
        const char* certificate; // of make-button-pki.sh
        std::string buttonKey;    // the Button's pairing key, hex
        const char* outcome;
    };
    // The Base Unit's proof that does not verify with the Button's key is the Base Unit's fault (the
    // attempt fails and is retried); a Button certificate the Base Unit refuses fails the
    // authentication.
    const std::vector<Case> cases{
        {"the Button of the Base Unit", "button", pairingKey, "ready"},
        {"another pairing key", "button", "00112233445566778899aabbccddeeff",
         "error The Base Unit's authentication could not be completed"},
        {"a certificate of another CA", "stranger", pairingKey, "authenticationFailed"},
    };
    buttonIdentity(); // the Button test CA and certificates
    const std::string serverPem = testsupport::sourceDir() + "/tests/pki/server.pem";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EDSUSBConnectionClient::resetCommandSupport();
        testsupport::LogCapture::instance().clear();
        events = ThreadEvents{};
        baseunitpeer::PeerOptions options;
        options.port = kControlPort;
        options.buttonRootCertificate = testsupport::readFile(pki.file("button-ca.pem"));
        options.buttonPairingKey = QByteArray::fromHex(QByteArray::fromStdString(pairingKey)).toStdString();
        baseunitpeer::BaseUnitPeer peer(options);
        ASSERT_TRUE(peer.listen());
        QStringList arguments{QStringLiteral("--relay"), QStringLiteral("127.0.0.1"),
                              QStringLiteral("--config"), QStringLiteral("application.protocol=unified"),
                              QStringLiteral("--identity"), QString::fromStdString(pki.file(std::string(c.certificate) + ".pem")),
                              QString::fromStdString(pki.file(std::string(c.certificate) + ".key")),
                              QStringLiteral("--pinned"), QString::fromStdString(serverPem),
                              QStringLiteral("--pairing-key"), QString::fromStdString(c.buttonKey)};
        ButtonDevice device(0, kGen3Product, arguments);
        ASSERT_TRUE(device.started()) << device.errors();
        startThread();
        QObject::connect(thread.data(), &BaseUnitConnectionThread::sgAuthenticationFailed,
                         [&](unifiedprotocol::ErrorCodes) { events.all << "authenticationFailed"; });
        const auto outcome = [&] {
            if (events.has("ready") || events.has("authenticationFailed"))
                return events.has("ready") ? QStringLiteral("ready") : QStringLiteral("authenticationFailed");
            return events.connectionErrors.isEmpty() ? QString() : "error " + events.connectionErrors.first();
        };
        ASSERT_TRUE(testsupport::spinUntil([&] { return !outcome().isEmpty(); }, kLongWaitMs))
            << events.all.join(';').toStdString();
        EXPECT_EQ(outcome().toStdString(), c.outcome) << events.all.join(';').toStdString();
        const bool ready = outcome() == QLatin1String("ready");
        baseunitpeer::PeerSession* session = peer.lastSession();
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(session->record().boxType, int(unifiedprotocol::AT_DCA));
        EXPECT_EQ(session->record().authenticated, ready);
        EXPECT_GE(count("[UPAuthenticationProtocolHandler::authenticationNegotiateReplyEvent] Using DCA."), 1);
        // The Button signed the challenges (46) and answered the session key (53) only on the way
        // to success; a wrong pairing key fails at the first HMAC, a stranger at its certificate.
        EXPECT_EQ(controlCount(device, "46") >= 1, c.buttonKey == pairingKey);
        EXPECT_EQ(controlCount(device, "53") >= 1, ready);
        endThread();
    }
}

// What the session's "dca" box relies on, against the Button itself (no Base Unit, no namespace):
// the Button's certificate (47) chains to its CA and its signature (46, python3-cryptography) of the
// challenges verifies with it as the Base Unit checks it (ECDSA over SHA-1, base64 DER); the
// certificate to pin (59) comes whole.
TEST_F(Gen3Road, TheButtonsSignatureVerifiesWithItsCertificate)
{
    const std::string serverPem = testsupport::sourceDir() + "/tests/pki/server.pem";
    ButtonDevice device(0, kGen3Product, buttonArguments(serverPem));
    ASSERT_TRUE(device.started()) << device.errors();
    ButtonEventCallbacks callbacks;
    callbacks.pressed = [](int64_t) {};
    callbacks.released = [](int64_t) {};
    EDSUSBConnectionClient client(nullptr, QString(), QString(), callbacks, 0, 0, device.path(), true);
    QSignalSpy initialized(&client, &EDSUSBConnectionClient::sgInitialized);
    ASSERT_TRUE(client.isDongleConnectionUp());
    ASSERT_TRUE(testsupport::spinUntil([&] { return initialized.count() > 0; }, 30000)) << device.errors();
    edsusbcomm::DongleCryptoProviderGen3 crypto(client.dongleConnection());

    std::vector<uint8_t> certificate, pinned;
    std::vector<std::string> signatures;
    crypto.getCertificate([&](std::vector<uint8_t> c) { certificate = std::move(c); });
    crypto.getPinnedCertificate([&](std::vector<uint8_t> c) { pinned = std::move(c); });
    const std::string challenges(64, '\x5c'), other(64, '\x3a');
    for (const std::string* data : {&challenges, &other})
        crypto.signEcdsaData(reinterpret_cast<const uint8_t*>(data->data()), uint32_t(data->size()),
                             [&](uint8_t error, std::string signature) {
                                 EXPECT_EQ(error, 0);
                                 signatures.push_back(std::move(signature));
                             });
    ASSERT_TRUE(testsupport::spinUntil([&] { return !certificate.empty() && !pinned.empty() && signatures.size() == 2; },
                                       30000))
        << device.errors();

    const std::string serverText = testsupport::readFile(serverPem);
    EXPECT_EQ(std::string(pinned.begin(), pinned.end()), serverText);
    const std::string ca = testsupport::readFile(pki.file("button-ca.pem"));
    const auto verify = [&](const std::string& data, const std::string& signature) {
        auto verifier = cryptutils::createVerifier();
        EXPECT_TRUE(verifier->loadCa(reinterpret_cast<const uint8_t*>(ca.data()), int(ca.size())));
        EXPECT_TRUE(verifier->loadCert(certificate.data(), int(certificate.size())));
        return verifier->verify(reinterpret_cast<const uint8_t*>(data.data()), int(data.size()), signature);
    };
    EXPECT_EQ(verify(challenges, signatures[0]), cryptutils::Verifier::Valid);
    EXPECT_EQ(verify(other, signatures[1]), cryptutils::Verifier::Valid);
    EXPECT_EQ(verify(challenges, signatures[1]), cryptutils::Verifier::SignatureMismatch);
}

// The older mirroring protocol through the Button: its configuration asks for "reflexia", so the
// connection thread makes the mirroring adapter, whose two MBP channels (USBChannel) the Button
// relays to the python3 fake receiver (command port 3268, data port as announced). The thread gets
// ready to share; a share from a private X desktop reaches the receiver as H.264 that ffprobe reads.
TEST_F(Gen3Road, MirroringThroughTheButtonSharesH264)
{
    if (!runInner("Gen3Road.MirroringThroughTheButtonSharesH264"))
        return;
    for (const char* program : {"ffprobe", "xsetroot"})
        ASSERT_FALSE(testsupport::findProgram(program).empty()) << program << " is not installed";
    constexpr int W = 1280, H = 720;
    testsupport::Xvfb xvfb(std::to_string(W) + "x" + std::to_string(H) + "x24");
    ASSERT_TRUE(xvfb.isRunning());
    xvfb.exportDisplay();
    testsupport::runProcess("xsetroot", {"-mod", "5", "7", "-fg", "orange", "-bg", "navy"}, "", 10000);
    // The captured screen as the desktop layer would report it; everything else as in production.
    static EDSDesktopConfiguration desktop;
    desktop = EDSDesktopConfiguration();
    desktop.capturedId = 1;
    desktop.validConfig = true;
    EDSScreenInfo screen;
    screen.id = 1;
    screen.geometry = QRect(0, 0, W, H);
    screen.primary = true;
    screen.active = true;
    desktop.screens.append(screen);
    desktop.updateCapturedScreen();
    edscommon::desktopinterface::Functions functions;
    functions.getDesktopConfiguration = [] { return desktop; };
    edscommon::desktopinterface::setFunctions(functions);

    testsupport::TempDir out;
    const std::string frames = out.file("frames.h264");
    FakeReceiver receiver;
    ASSERT_TRUE(receiver.start({"--command-port", "3268", "--codecs", "4,7", "--fbf", "0x08", "--width",
                                std::to_string(W), "--height", std::to_string(H), "--frames-to", frames}));
    ButtonDevice device(0, kGen3Product,
                        {QStringLiteral("--relay"), QStringLiteral("127.0.0.1"), QStringLiteral("--config"),
                         QStringLiteral("application.protocol=reflexia")});
    ASSERT_TRUE(device.started()) << device.errors();
    startThread();

    ASSERT_TRUE(waitFor("ready")) << events.all.join(';').toStdString() << "\n" << device.errors();
    EXPECT_GE(count("creating Reflexia protocol with baseunit address ... 0.0.0.0:3268"), 1);
    EXPECT_GE(count(">>> RFX <<< Logged on ..."), 1);
    ASSERT_TRUE(receiver.waitForEvent("sender_id", 1, std::chrono::milliseconds(kLongWaitMs)));
    ASSERT_EQ(receiver.events("greeting").size(), 1u);
    EXPECT_EQ(receiver.events("greeting")[0].text("text"), "jtdyunpmYGVW");
    // Both channels went through the Button, at the ports the adapter asked for.
    QList<int> ports;
    for (const QJsonObject& e : device.eventsOf("network"))
        if (e.value("on").toBool())
            ports << e.value("port").toInt();
    EXPECT_TRUE(ports.contains(3268)) << ports.size();
    EXPECT_TRUE(ports.contains(receiver.dataPort())) << ports.size();

    thread->mpAddToDisplay(false);
    ASSERT_TRUE(waitFor("onDisplay")) << events.all.join(';').toStdString();
    ASSERT_TRUE(receiver.waitForCommand(0x8C, 1, std::chrono::milliseconds(kLongWaitMs)));
    ASSERT_TRUE(receiver.waitForEvent("frame", 5, std::chrono::milliseconds(kLongWaitMs)));
    thread->mpRemoveFromDisplay();
    ASSERT_TRUE(receiver.waitForCommand(0x88, 1, std::chrono::milliseconds(kLongWaitMs)));
    endThread();

    // The receiver reports a frame before it appends its payload: both agree once the share ended.
    long long total = 0;
    std::string stream;
    ASSERT_TRUE(testsupport::spinUntil(
        [&] {
            total = 0;
            for (const auto& f : receiver.events("frame"))
                total += f.number("size");
            stream = testsupport::readFile(frames);
            return static_cast<long long>(stream.size()) == total;
        },
        20000))
        << stream.size() << " bytes in the file, " << total << " reported";
    for (const auto& f : receiver.events("frame"))
        EXPECT_EQ(f.number("codec"), 7);
    const auto probe = testsupport::runProcess(
        "ffprobe", {"-v", "error", "-f", "h264", "-count_frames", "-select_streams", "v:0", "-show_entries",
                    "stream=width,height,nb_read_frames", "-of", "default=noprint_wrappers=1", frames},
        "", 60000);
    EXPECT_EQ(probe.error, "") << "decoding errors";
    EXPECT_NE(probe.output.find("width=1280"), std::string::npos) << probe.output;
    EXPECT_NE(probe.output.find("height=720"), std::string::npos) << probe.output;
    receiver.stop();
}
