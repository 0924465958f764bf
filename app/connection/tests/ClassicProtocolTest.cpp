/*
 * Runs ClassicProtocol over loopback sockets against a scripted Base Unit and checks the messages
 * it writes, the signals it raises and the settings it leaves in the screen server. The fake
 * listens first; mpConnect then dials it, accept() picks the core connection out of the incoming
 * ones, and next() and send() carry the dialogue. Since next() consumes a message, the tests must
 * read in the order in which the client writes: descriptor, handshake, status. The fixture
 * replaces the process-wide desktop functions with fixed answers, and the screen server gets
 * grabbers that do nothing, so no real screen or sound device is needed.
 */
#include "button/EDSUSBDongleConnection.h"
#include "button/tests/RecordingDongleConnection.h"
#include "connection/ClassicProtocol.h"
#include "connection/EDSNetworkConnectionClient.h"
#include "eds/Desktop.h"
#include "eds/DesktopInterface.h"
#include "eds/EDSDesktopConfiguration.h"
#include "eds/EDSServer.h"
#include "eds/EDSServerGrabbers.h"
#include "eds/EDSServerSideConnectionHandler.h"

#include <testsupport/EventLoop.h>

#include <QCoreApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// done() may consume input: spinUntil asks it once per round and keeps its answer.
bool waitFor(const std::function<bool()>& done, int ms = 15000) { return testsupport::spinUntil(done, ms); }

// The server's threads do nothing here: the protocol only drives the server's settings.
class IdleGrabbers : public EDSServerGrabbers {
public:
    void screenStart(bool) override {}
    void screenStop() override {}
    void screenPause() override {}
    void screenResume() override {}
    void screenSetTargetResolution(int, int, int, int) override {}
    void screenSetScreenID(int) override {}
    void screenSetScreenRect(int, int, int, int) override {}
    void screenSetRotation(int) override {}
    void screenSetCaptureAlphaBlending(bool) override {}
    bool screenIsCaptureAlphaBlending() const override { return false; }
    void screenSetAVSyncTest(bool) override {}
    void screenSetOnTopOverlay(const QString&) override {}
    void screenSetInputDesktopMessage(const QString&) override {}
    void screenSetOverrideOverlay(const QString&) override {}
    void screenClearOverrideOverlay() override {}
    void screenRequestRefresh() override {}
    void screenRequestPreview() override {}
    void screenRequestCompositionBackup() override {}
    void mouseStart() override {}
    void mouseStop() override {}
    void mouseSendPosition() override {}
    void mouseSetTransformation(int, int, float, float) override {}
    void audioStartRecording() override {}
    void audioStopRecording() override {}
    bool audioOpenDevice(const QString&) override { return false; }
    bool audioIsDeviceOpen() const override { return false; }
    void audioRequestHeaders() override {}
    QList<EDSAudioFormat> audioSupportedFormats() const override { return {}; }
    int audioCodec() const override { return 1; }
    void audioSetCodec(int) override {}
    void audioFormat(int& r, unsigned char& c, unsigned char& b) const override
    {
        // All three out parameters are written, so a caller passing uninitialised variables reads
        // defined values. audioSetFormat accepts what it is given but does not change this answer.
        r = 44100;
        c = 2;
        b = 16;
    }
    bool audioSetFormat(int, unsigned char, unsigned char) override { return true; }
    void controlStart() override {}
    void controlStop() override {}
    void controlSetInputBlocked(bool) override {}
    void controlSendKeyEvent(int, int, const QString&, bool) override {}
    void controlSendMouseEvent(bool, bool, bool, int, int, int, int, int) override {}
    void controlSimulateKeyCombination(const QString&) override {}
};

// Returns a factory, not a server: a new ScreenGrabber is built at the moment the protocol calls
// it, for the address passed then. The connection handler is the real one and only the grabbers
// are idle. The result is a raw pointer that no test deletes; a test reaches it through
// screenServer().
ClassicProtocol::ServerFactory idleServer()
{
    return [](const QString& address) {
        return new ScreenGrabber(
            address, [](EDSServerP* p) { return new EDSServerSideConnectionHandler(p); },
            [](EDSServerP*, EDSTimestampProvider*) { return new IdleGrabbers; }, QStringLiteral("pw"));
    };
}

// A Base Unit speaking the classic control protocol on loopback: reads the descriptor and the
// messages (two-byte length, UTF-8), answers as the test tells it.
class FakeBaseUnit {
public:
    // Port 0 lets the system choose a free port, so port() and address() mean something only once
    // listen() has succeeded.
    FakeBaseUnit() { EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0)); }
    quint16 port() const { return m_server.serverPort(); }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }

    // The next core connection. The screen server dials its receivers at the same address once it
    // runs; those connections are kept open aside, unanswered.
    bool accept()
    {
        // The 15 seconds apply to each wait and not to the whole call, so side connections that
        // arrive in between extend the total time.
        for (;;) {
            if (!waitFor([&] { return m_server.hasPendingConnections(); }))
                return false;
            // Qt makes the socket a child of the server, but the unique_ptr deletes it first,
            // which also takes it off the server's child list.
            std::unique_ptr<QTcpSocket> socket(m_server.nextPendingConnection());
            QByteArray first;
            if (!waitFor([&] {
                    first += socket->readAll();
                    // The first message must be complete before it is judged. For "coreconnection"
                    // the length bytes are 00 0e, so the wait ends at 2 + 14 = 16 bytes. The uchar
                    // casts keep a length byte of 0x80 or more from turning negative where char is
                    // signed.
                    return first.size() >= 2 && first.size() >= 2 + ((uchar(first[0]) << 8) | uchar(first[1]));
                }))
                return false;
            // A search and not a comparison, because the descriptor carries the prefix after a
            // reconnection, as in "ab12/coreconnection".
            if (first.contains("coreconnection")) {
                m_socket = std::move(socket);
                // Assigned, not appended: leftovers of an earlier connection go, and the bytes
                // read above stay, so the first next() returns the descriptor itself.
                m_buffer = first;
                return true;
            }
            m_others.push_back(std::move(socket));
        }
    }
    // The next message that is not a keep-alive.
    QString next()
    {
        // Stays empty when the wait times out, so a missing message shows up as a failed
        // comparison in the test instead of a hang.
        QString message;
        waitFor([&] {
            m_buffer += m_socket->readAll();
            // One read can bring several messages. A single one is taken per call and the rest
            // stay in m_buffer, where the next call finds them even if the socket has nothing new.
            while (m_buffer.size() >= 2) {
                const int n = (uchar(m_buffer[0]) << 8) | uchar(m_buffer[1]);
                // A message that has arrived in part stays in the buffer untouched, and the next
                // round tries again with more bytes.
                if (m_buffer.size() < 2 + n)
                    return false;
                const QString text = QString::fromUtf8(m_buffer.mid(2, n));
                m_buffer.remove(0, 2 + n);
                if (text != QLatin1String("<Alive/>")) {
                    message = text;
                    return true;
                }
            }
            return false;
        });
        return message;
    }
    // The length counts UTF-8 bytes, not characters, and goes out high byte first: a body of 300
    // bytes is preceded by 01 2c. Two bytes can express at most 65535. Needs a connection taken by
    // accept().
    void send(const QString& text)
    {
        const QByteArray body = text.toUtf8();
        m_socket->write(QByteArray(1, char(body.size() >> 8)) + QByteArray(1, char(body.size() & 0xFF)) + body);
        m_socket->flush();
    }
    QTcpSocket* socket() { return m_socket.get(); }
    // Destroying the socket breaks the connection while the listener stays open, so a client may
    // dial again. m_socket is null from here on, and next() and send() need another accept()
    // first.
    void close() { m_socket.reset(); }
    void stopListening() { m_server.close(); }

private:
    // Declared before the sockets so that it is destroyed after them. The other way round the
    // server would delete its child sockets and the unique_ptrs would delete them a second time.
    QTcpServer m_server;
    std::unique_ptr<QTcpSocket> m_socket;
    std::vector<std::unique_ptr<QTcpSocket>> m_others;
    QByteArray m_buffer;
};

// Installs the desktop functions before the test body builds a protocol and restores the defaults
// after the body's locals are gone, so the replacements cover the protocol's whole life and do not
// reach the next test.
class ClassicProtocolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        edscommon::desktopinterface::Functions f;
        // No desktop object is handed out, and the screen below is a fixed 1920 by 1080, so the
        // outcome does not depend on the machine.
        f.createDesktop = [] { return std::unique_ptr<edscommon::Desktop>(); };
        f.getPrimaryScreenGeometry = [] { return QRect(0, 0, 1920, 1080); };
        f.logDesktopConfiguration = [] {};
        f.getDesktopConfiguration = [] { return EDSDesktopConfiguration(); };
        edscommon::desktopinterface::setFunctions(f);
    }
    void TearDown() override { edscommon::desktopinterface::setFunctions(edscommon::desktopinterface::Functions()); }
};

// Gives the first element under the root: for <Velto><Notify>...</Notify></Velto> that is Notify.
// Text that does not parse is recorded as a failure, but the test goes on with a null element
// whose attributes read as empty strings.
QDomElement rootChild(const QString& text)
{
    QDomDocument document;
    EXPECT_TRUE(document.setContent(text)) << text.toStdString();
    QDomElement child = document.documentElement().firstChildElement();
    // A QDomElement is a counted handle, so it and its children stay readable after the document
    // goes out of scope.
    return child;
}

// Follows one connection from dialling to giving up. The client sends descriptor, handshake and
// status unasked; a prefix alone does not make it connected, the Base Unit's first status does.
TEST_F(ClassicProtocolTest, HandshakePrefixAndFirstStatusConnect)
{
    FakeBaseUnit baseUnit;
    EDSNetworkConnectionClient client;
    RecordingDongleConnection dongle;
    // The protocol gets pointers to the client and the dongle, so both are declared before it and
    // outlive it.
    ClassicProtocol protocol(&client, &dongle, QStringLiteral("l'atelier <r&d>"), baseUnit.address(), idleServer());
    // The spies are attached before mpConnect, so signals raised during the handshake are counted
    // too.
    QSignalSpy product(&protocol, &Protocol::sgBaseUnitProductNameChanged);
    QSignalSpy connected(&protocol, &Protocol::sgBaseUnitConnected);
    QSignalSpy ready(&protocol, &Protocol::sgReadyToShare);
    QSignalSpy connectionId(&protocol, &Protocol::sgConnectionIDChanged);

    protocol.mpConnect();
    ASSERT_TRUE(baseUnit.accept());
    EXPECT_EQ(baseUnit.next(), QStringLiteral("coreconnection"));

    const QDomElement handshake = rootChild(baseUnit.next());
    EXPECT_EQ(handshake.attribute(QStringLiteral("command")), QStringLiteral("handshake"));
    // The name holds an apostrophe, angle brackets and an ampersand. It comes back unchanged only
    // if the client escapes it when it builds the XML.
    EXPECT_EQ(handshake.attribute(QStringLiteral("userName")), QStringLiteral("l'atelier <r&d>"));
    EXPECT_EQ(handshake.attribute(QStringLiteral("version")), QStringLiteral("04.32.00.0013"));
    const QDomElement status = rootChild(baseUnit.next());
    EXPECT_EQ(status.tagName(), QStringLiteral("Notify"));
    EXPECT_EQ(status.firstChildElement(QStringLiteral("Result")).attribute(QStringLiteral("serialNumber")),
              QStringLiteral("unknown"));
    // No wait is needed: the product name is known before the Base Unit has sent anything.
    ASSERT_EQ(product.count(), 1);
    EXPECT_EQ(product[0][0].toString(), QStringLiteral("LPC-7"));

    // Prefixes that would change descriptors are refused; the old prefix stays.
    struct PrefixCase {
        // Spliced into XML text below, so special characters are written escaped: a&amp;b reaches
        // the protocol as a&b.
        QString prefix;
        QString executed;
    };
    // A slash is refused because it separates prefix and name in a descriptor. The last refusal
    // comes after ab12 was accepted, so the checks behind the loop can tell whether a refused
    // prefix overwrites a good one.
    const std::vector<PrefixCase> prefixes = {
        {QStringLiteral("a/b"), QStringLiteral("false")},
        {QStringLiteral("a&amp;b"), QStringLiteral("false")},
        {QStringLiteral("ab12"), QStringLiteral("true")},
        {QStringLiteral("x&lt;y"), QStringLiteral("false")},
    };
    for (const PrefixCase& c : prefixes) {
        SCOPED_TRACE(c.prefix.toStdString());
        baseUnit.send(QStringLiteral("<Velto><Action command=\"setPrefix\" prefix=\"%1\"/></Velto>").arg(c.prefix));
        // Reading one answer per request keeps the pairs aligned; an unread answer would be taken
        // for that of the next case.
        const QDomElement answer = rootChild(baseUnit.next());
        EXPECT_EQ(answer.tagName(), QStringLiteral("Notify"));
        EXPECT_EQ(answer.firstChildElement(QStringLiteral("Action")).attribute(QStringLiteral("command")),
                  QStringLiteral("setPrefix"));
        EXPECT_EQ(answer.firstChildElement(QStringLiteral("Result")).attribute(QStringLiteral("executed")), c.executed);
    }
    EXPECT_EQ(protocol.mpGetPrefix(), QStringLiteral("ab12"));
    // Four requests, one signal: the three refused prefixes announce nothing.
    ASSERT_EQ(connectionId.count(), 1);
    EXPECT_EQ(connectionId[0][0].toString(), QStringLiteral("ab12"));
    EXPECT_EQ(connected.count(), 0);
    EXPECT_FALSE(protocol.mpIsConnected());

    baseUnit.send(QStringLiteral("<Velto><Notify><Action command='getStatus'/><Result supportsH264='true'/></Notify></Velto>"));
    ASSERT_TRUE(waitFor([&] { return connected.count() == 1; }));
    EXPECT_EQ(ready.count(), 1);
    EXPECT_TRUE(protocol.mpIsConnected());
    EXPECT_EQ(rootChild(baseUnit.next()).tagName(), QStringLiteral("Notify")); // status again

    // Audio while capturing with a receiver session goes to the Button as command 19.
    protocol.startScreenCapturing(25.0f, false);
    protocol.startAudio();
    EXPECT_TRUE(dongle.sentCommands().empty()); // no receivers yet

    // A break without graceful reconnection gives up.
    QSignalSpy givingUp(&protocol, &Protocol::sgGivingUpOnConnection);
    QSignalSpy disconnected(&protocol, &Protocol::sgBaseUnitDisconnected);
    // The status above did not announce supportsGracefulReconnection, so this break ends the
    // connection instead of starting another attempt.
    baseUnit.close();
    ASSERT_TRUE(waitFor([&] { return givingUp.count() == 1; }));
    EXPECT_EQ(givingUp[0][0].toInt(), 0);
    EXPECT_EQ(disconnected.count(), 1);
    EXPECT_FALSE(protocol.mpIsConnected());
}

TEST_F(ClassicProtocolTest, ClosedPortIsTriedSixTimesThenGivenUp)
{
    quint16 port = 0;
    {
        // Listening briefly and closing again yields a port number that was free a moment ago, so
        // that dialling it is refused.
        FakeBaseUnit gone;
        port = gone.port();
    }
    EDSNetworkConnectionClient client;
    ClassicProtocol protocol(&client, nullptr, QStringLiteral("u"), QStringLiteral("127.0.0.1:%1").arg(port),
                             idleServer());
    QSignalSpy givingUp(&protocol, &Protocol::sgGivingUpOnConnection);
    QSignalSpy connected(&protocol, &Protocol::sgBaseUnitConnected);
    QElapsedTimer timer;
    timer.start();
    protocol.mpConnect();
    ASSERT_TRUE(waitFor([&] { return givingUp.count() == 1; }, 30000));
    // Six attempts have five gaps between them, so at least 5000 ms pass. The 50 ms of slack,
    // giving 4950, allow for timers that fire a little early.
    EXPECT_GE(timer.elapsed(), 5 * 1000 - 50); // five retries, each 1000 ms after a failure
    EXPECT_EQ(protocol.mpGetNumberOfAttempts(), 6);
    EXPECT_EQ(givingUp[0][0].toInt(), 0);
    EXPECT_EQ(connected.count(), 0);
}

// An empty address gives nothing to dial, yet it runs through the same six attempts as a refused
// connection instead of failing at once.
TEST_F(ClassicProtocolTest, AddressWithoutHostIsAFailedAttempt)
{
    EDSNetworkConnectionClient client;
    ClassicProtocol protocol(&client, nullptr, QStringLiteral("u"), QString(), idleServer());
    QSignalSpy givingUp(&protocol, &Protocol::sgGivingUpOnConnection);
    protocol.mpConnect();
    ASSERT_TRUE(waitFor([&] { return givingUp.count() == 1; }, 30000));
    EXPECT_EQ(protocol.mpGetNumberOfAttempts(), 6);
}

TEST_F(ClassicProtocolTest, MessagesBeforeTheConnectionIsUpAreDropped)
{
    FakeBaseUnit baseUnit;
    EDSNetworkConnectionClient client;
    ClassicProtocol protocol(&client, nullptr, QStringLiteral("u"), baseUnit.address(), idleServer());
    protocol.mpAddToDisplay(true); // no stream yet: nothing
    protocol.mpConnect();
    ASSERT_TRUE(baseUnit.accept());
    EXPECT_EQ(baseUnit.next(), QStringLiteral("coreconnection"));
    EXPECT_EQ(rootChild(baseUnit.next()).attribute(QStringLiteral("command")), QStringLiteral("handshake"));
    // Read to take the status off the stream; otherwise the comparison below would get it in place
    // of the command.
    rootChild(baseUnit.next()); // status
    QSignalSpy onDisplay(&protocol, &Protocol::sgIsOnDisplay);
    QSignalSpy notOnDisplay(&protocol, &Protocol::sgIsNotOnDisplay);
    protocol.mpAddToDisplay(true);
    // The Base Unit has sent no status yet, so an open core stream is enough for the command to go
    // out. This is also the first addToDisplay seen: the call made before mpConnect was not kept
    // for later.
    EXPECT_EQ(baseUnit.next(), QStringLiteral("<Velto><Action command='addToDisplay' meOnly='true'/></Velto>"));
    // The root element is Other here and Velto below, and both answers are handled: what counts is
    // the Notify inside.
    baseUnit.send(QStringLiteral("<Other><Notify><Action command='addToDisplay'/><Result executed='false' error='3'/></Notify></Other>"));
    ASSERT_TRUE(waitFor([&] { return notOnDisplay.count() == 1; }));
    // The error number of the answer arrives as the signal's second argument, with 3 mapped to
    // UpdateInProgress.
    EXPECT_EQ(notOnDisplay[0][1].value<Protocol::ErrorCodes>(), Protocol::UpdateInProgress);
    baseUnit.send(QStringLiteral("<Velto><Notify><Action command='addToDisplay'/><Result executed='true'/></Notify></Velto>"));
    ASSERT_TRUE(waitFor([&] { return onDisplay.count() == 1; }));
    protocol.mpDisconnect();
    EXPECT_FALSE(protocol.mpIsConnected());
}

// The counterpart of the break that gives up: once the status has announced graceful reconnection,
// the client dials again by itself and listeners hear nothing of the gap.
TEST_F(ClassicProtocolTest, GracefulReconnectionKeepsThePrefixAndTheConnectedState)
{
    FakeBaseUnit baseUnit;
    EDSNetworkConnectionClient client;
    ClassicProtocol protocol(&client, nullptr, QStringLiteral("u"), baseUnit.address(), idleServer());
    QSignalSpy disconnected(&protocol, &Protocol::sgBaseUnitDisconnected);
    protocol.mpConnect();
    ASSERT_TRUE(baseUnit.accept());
    EXPECT_EQ(baseUnit.next(), QStringLiteral("coreconnection"));
    baseUnit.next(); // handshake
    baseUnit.next(); // status
    baseUnit.send(QStringLiteral("<Velto><Action command='setPrefix' prefix='ab12'/></Velto>"));
    baseUnit.next(); // executed
    baseUnit.send(QStringLiteral(
        "<Velto><Notify><Action command='getStatus'/><Result supportsGracefulReconnection='true'/></Notify></Velto>"));
    ASSERT_TRUE(waitFor([&] { return protocol.mpIsConnected(); }));

    QElapsedTimer timer;
    // Started before the close, so the measured time covers the whole pause before the new
    // attempt.
    timer.start();
    baseUnit.close();
    ASSERT_TRUE(baseUnit.accept());
    EXPECT_GE(timer.elapsed(), 1000 - 50);
    // The prefix set on the first connection now leads the descriptor, while the handshake is
    // repeated in full.
    EXPECT_EQ(baseUnit.next(), QStringLiteral("ab12/coreconnection"));
    EXPECT_EQ(rootChild(baseUnit.next()).attribute(QStringLiteral("command")), QStringLiteral("handshake"));
    EXPECT_TRUE(protocol.mpIsConnected());
    // Checked after the second handshake, so a disconnect raised anywhere during the gap would
    // have been counted.
    EXPECT_EQ(disconnected.count(), 0);
}

} // namespace

TEST_F(ClassicProtocolTest, StatusDrivesEncoderTypeFrameRateAndPause)
{
    FakeBaseUnit baseUnit;
    EDSNetworkConnectionClient client;
    ClassicProtocol protocol(&client, nullptr, QStringLiteral("user"), baseUnit.address(), idleServer());
    // Points into the server held by the protocol, so it must not be used after the protocol is
    // gone.
    EDSServerP* core = protocol.screenServer()->core();
    EXPECT_EQ(core->mpGetEncoderType(), EDSCodecTypeHybrid);
    QSignalSpy connected(&protocol, &Protocol::sgBaseUnitConnected);
    protocol.mpConnect();
    ASSERT_TRUE(baseUnit.accept());
    // Only the descriptor is read. Later messages from the client stay unread, because the outcome
    // is taken from the server core and not from the stream.
    EXPECT_EQ(baseUnit.next(), QStringLiteral("coreconnection"));

    // Each status in turn (after the person's pause or resume, when given), with what the screen
    // server then runs.
    enum Pause { Keep, PauseIt, ResumeIt };
    struct Case {
        const char* name;
        QString result;
        bool capturing;
        EDSCodecType encoder;
        float frameRate;
        bool paused;
        Pause pause;
    };
    // The rows build on each other and must keep their order: one protocol runs through them all,
    // and a pause lasts until a row lifts it. PauseIt in the fifth row still holds in the sixth,
    // although the encoder changes there, and ends with ResumeIt in the seventh.
    const std::vector<Case> cases = {
        {"first status, no H.264", "", false, EDSCodecTypeHybrid, 1.0f, false, Keep},
        {"H.264 supported", "supportsH264='true'", false, EDSCodecTypeH264, 1.0f, false, Keep},
        {"sharing at 25", "supportsH264='true'", true, EDSCodecTypeH264, 25.0f, false, Keep},
        {"support gone", "", true, EDSCodecTypeHybrid, 25.0f, false, Keep},
        {"paused by the person", "", true, EDSCodecTypeHybrid, 25.0f, true, PauseIt},
        {"support back while paused: the pause holds", "supportsH264='true'", true, EDSCodecTypeH264, 25.0f, true, Keep},
        {"resumed", "supportsH264='true'", true, EDSCodecTypeH264, 25.0f, false, ResumeIt},
        {"support gone again", "", true, EDSCodecTypeHybrid, 25.0f, false, Keep},
        {"low memory reported while sharing", "lowMemoryMode='true'", true, EDSCodecTypeHybrid, 25.0f, false, Keep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.capturing)
            protocol.startScreenCapturing(25.0f, false);
        else
            protocol.stopScreenCapturing();
        // Comes after the capture call and before the status, so the status meets a pause that is
        // already in force.
        if (c.pause != Keep)
            protocol.mpPauseSharingRequest(c.pause == PauseIt);
        baseUnit.send(QStringLiteral("<Velto><Notify><Action command='getStatus'/><Result %1/></Notify></Velto>")
                          .arg(c.result));
        // The next status the client sends back marks the handling of this one (the first only).
        ASSERT_TRUE(waitFor([&] {
            QCoreApplication::processEvents();
            // The count stays at one through all rows: later statuses change settings but do not
            // announce the connection again.
            return connected.count() == 1 && core->mpGetEncoderType() == c.encoder && core->mpIsPaused() == c.paused;
        }, 5000)) << core->mpGetEncoderType();
        EXPECT_EQ(core->mpGetFrameRate(), c.frameRate);
    }
    // Low memory takes effect at the next update: between shares the server pauses instead of
    // streaming at one frame per second.
    protocol.stopScreenCapturing();
    // The last row reported low memory. In the first two rows, without it, stopping left the
    // server running at 1 frame per second; now the rate stays at 25 and the server is paused.
    EXPECT_TRUE(core->mpIsPaused());
    EXPECT_EQ(core->mpGetFrameRate(), 25.0f);
    protocol.mpDisconnect();
}
