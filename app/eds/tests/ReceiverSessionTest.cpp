// The screen server's network side against receivers on loopback: the handler with real sessions,
// admin and data connections, the server core with its grabbers as a call log, the receiver played
// by this test over plain sockets (block framing, XML, RSA key exchange, AES data blocks).
#include "connection/EDSNetworkConnection.h"
#include "connection/EDSNetworkConnectionClient.h"
#include "eds/EDSServerP.h"
#include "eds/EDSServerSideAdminConnection.h"
#include "eds/EDSServerSideDataConnection.h"
#include "streamcrypto/StreamCrypto.h"

#include "LogCapture.h"
#include "ServerFakes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Hex text of 16 bytes, one AES block. SetUp installs it once for the process, and since server
// and receiver both run here, each side encrypts and decrypts under the same vector.
constexpr char kIv[] = "000102030405060708090a0b0c0d0e0f";

class ReceiverSocket;
// Plain pointers without ownership: the constructor of ReceiverSocket adds itself and the
// destructor takes itself out, so pumpAll reaches exactly the sockets that exist.
std::vector<ReceiverSocket*> gSockets; // every open receiver socket keeps its connection alive
void pumpAll();

// Server and receiver share this one thread, so a blocking wait would stall both. Each pass reads
// and keeps alive the receiver sockets, tests the condition, then lets Qt deliver events to the
// server side.
bool waitFor(const std::function<bool()>& done, int ms = 15000)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        pumpAll();
        // Tested before the clock, so a condition that came true during the last pass still
        // counts, and a limit of 0 ms gives one test.
        if (done())
            return true;
        if (timer.elapsed() >= ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

struct Block {
    // Taken from the fifth header byte on typed connections.
    int type = -1; // -1: the connection carries no type byte
    // The bytes as they came off the wire, still encrypted when the data connection is encrypted;
    // the caller decrypts.
    QByteArray payload;
};

// One receiver-side socket: an optional descriptor message first (two-byte length), then blocks.
// Keep-alive blocks are answered by sending one every few hundred milliseconds while waiting.
class ReceiverSocket {
public:
    // Takes ownership of the socket. Pass typed only for a data connection whose session
    // negotiated the type byte: it changes the header length for reading, sending and keep-alives
    // alike.
    explicit ReceiverSocket(QTcpSocket* socket, bool typed = false) : m_socket(socket), m_typed(typed)
    {
        m_alive.start();
        gSockets.push_back(this);
    }
    // The search succeeds for every object, because the unique_ptr member and this destructor rule
    // out copies and moves: the address registered by the constructor stays the right one.
    ~ReceiverSocket() { gSockets.erase(std::find(gSockets.begin(), gSockets.end(), this)); }
    QTcpSocket* socket() const { return m_socket.get(); }
    void setTyped(bool typed) { m_typed = typed; }

    // Appends whatever has arrived without waiting for more, so a message may sit here in part
    // until a later pass.
    void pump()
    {
        m_buffer += m_socket->readAll();
        if (m_alive.elapsed() > 400 && m_socket->state() == QAbstractSocket::ConnectedState) {
            // An all-zero header is a block of length 0, the same form that next() drops when it
            // comes from the server. It is written only while connected, so a socket closed by a
            // test gets no more writes.
            m_socket->write(QByteArray(m_typed ? 5 : 4, '\0'));
            m_alive.restart();
        }
    }
    // Must come before the first next(), because the descriptor has a two-byte length and would be
    // misread as a block header. For "<AdminConnection/>", 18 bytes long, it needs 20 buffered
    // bytes, removes those, and leaves following blocks in place. A time-out returns an empty
    // string.
    QString descriptor()
    {
        QString out;
        waitFor([&] {
            pump();
            if (m_buffer.size() < 2)
                return false;
            // The casts through uchar matter: where char is signed, a byte of 0x80 or more would
            // turn negative and spoil the length.
            const int n = (uchar(m_buffer[0]) << 8) | uchar(m_buffer[1]);
            if (m_buffer.size() < 2 + n)
                return false;
            out = QString::fromUtf8(m_buffer.mid(2, n));
            m_buffer.remove(0, 2 + n);
            return true;
        });
        return out;
    }
    // The next block with a payload; false on time-out.
    bool next(Block& block, int ms = 15000)
    {
        // Reads the big-endian length, then the type byte if there is one, then the payload. The
        // length counts the payload alone, not the header or the type byte.
        return waitFor(
            [&] {
                pump();
                const int header = m_typed ? 5 : 4;
                // One read can bring several blocks. Empty ones are removed and parsing goes on
                // with what is already buffered; a block with a payload ends the wait and leaves
                // the rest for the next call.
                while (m_buffer.size() >= header) {
                    const quint32 n = (quint32(uchar(m_buffer[0])) << 24) | (quint32(uchar(m_buffer[1])) << 16) |
                                      (quint32(uchar(m_buffer[2])) << 8) | quint32(uchar(m_buffer[3]));
                    // An incomplete block stays untouched in the buffer for a later pass. A typed
                    // block with 1008 payload bytes, for example, is taken once 1013 bytes are
                    // there.
                    if (quint32(m_buffer.size()) < header + n)
                        return false;
                    block.type = m_typed ? uchar(m_buffer[4]) : -1;
                    block.payload = m_buffer.mid(header, int(n));
                    m_buffer.remove(0, header + int(n));
                    if (n > 0)
                        return true;
                }
                return false;
            },
            ms);
    }
    // The next admin text that is not an Alive.
    QString nextText(int ms = 15000)
    {
        Block b;
        // The time limit starts anew for each block, so a stream of Alive messages can stretch the
        // total wait beyond ms. On time-out the result is a null string, which callers see as a
        // failed comparison.
        while (next(b, ms))
            if (!b.payload.contains("<Alive/>"))
                return QString::fromUtf8(b.payload);
        return QString();
    }
    // The next block of the given type (others skipped).
    bool nextOfType(int type, Block& block, int ms = 15000)
    {
        // Skipped blocks are gone for good, so tests must ask for types in the order they arrive.
        // After a failure, block may hold the last one skipped.
        while (next(block, ms))
            if (block.type == type)
                return true;
        return false;
    }
    void send(const QString& text)
    {
        const QByteArray body = text.toUtf8();
        // The length is counted in UTF-8 bytes, not in characters.
        const quint32 n = quint32(body.size());
        QByteArray h;
        // Highest byte first: a body of 300 bytes gets the header 00 00 01 2C.
        h.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
        if (m_typed)
            h.append('\0');
        m_socket->write(h + body);
        // Hands the bytes to the system now instead of at the next event pass.
        m_socket->flush();
    }
    // Bytes not yet parsed, for tests that look at the header itself; next() would strip it.
    QByteArray& raw() { return m_buffer; }

private:
    // A socket taken from the listener is also its Qt child. Deleting it here first detaches it,
    // so a ReceiverSocket has to go before the listener does; locals of a test body do.
    std::unique_ptr<QTcpSocket> m_socket;
    bool m_typed;
    QByteArray m_buffer;
    QElapsedTimer m_alive;
};

void pumpAll()
{
    // The list must not change during this loop. pump() only reads and writes, and the conditions
    // of waitFor run after it.
    for (ReceiverSocket* s : gSockets)
        s->pump();
}

// The password as a receiver encrypts it: openssl's RSA-OAEP-SHA1 with the server's public key
// (Base64 SubjectPublicKeyInfo), Base64 of the ciphertext.
QString opensslEncrypt(const QString& password, const QString& publicKey)
{
    QByteArray der = QByteArray::fromBase64(publicKey.toLatin1());
    QByteArray pem = "-----BEGIN PUBLIC KEY-----\n";
    const QByteArray b64 = der.toBase64();
    // PEM wants the Base64 text in lines of at most 64 characters: 200 characters become three
    // full lines and one of 8.
    for (int i = 0; i < b64.size(); i += 64)
        pem += b64.mid(i, 64) + "\n";
    pem += "-----END PUBLIC KEY-----\n";
    // The key needs a file because standard input is taken by the password. The process ID in the
    // name keeps test programs running side by side from overwriting each other's key.
    const QString keyFile = QDir::temp().filePath(QStringLiteral("receiver-key-%1.pem").arg(QCoreApplication::applicationPid()));
    QFile f(keyFile);
    f.open(QIODevice::WriteOnly);
    f.write(pem);
    f.close();
    QProcess p;
    p.start(QStringLiteral("openssl"), {"pkeyutl", "-encrypt", "-pubin", "-inkey", keyFile, "-pkeyopt",
                                        "rsa_padding_mode:oaep", "-pkeyopt", "rsa_oaep_md:sha1"});
    p.write(password.toUtf8());
    // openssl reads its input to the end, so without this it would go on waiting until the 10
    // seconds below are over.
    p.closeWriteChannel();
    p.waitForFinished(10000);
    QFile::remove(keyFile);
    // If openssl fails, its output is empty and so is the result; the authentication check in the
    // test then fails.
    return QString::fromLatin1(p.readAllStandardOutput().toBase64());
}

QDomElement resultOf(const QString& text)
{
    QDomDocument doc;
    doc.setContent(text);
    // Text that does not parse, or lacks one of these elements, gives a null element. Its
    // attributes read as empty strings, so a missing reply shows up as a failed expectation and
    // not as a crash.
    return doc.documentElement().firstChildElement("Notify").firstChildElement("Result");
}

// The receiver's side of the key exchange and authentication.
struct ReceiverKeys {
    // serverKey stays empty until authenticate() has done the key exchange; the pair is made fresh
    // for each receiver.
    QString privateKey, publicKey, serverKey;
    ReceiverKeys() { gfAsymmetricEncryption_CreateKeyPair(privateKey, publicKey); }
    QString decrypt(const QString& cipher) const
    {
        QString plain;
        // The success flag is dropped, since callers compare the text with the value the server's
        // session holds.
        gfAsymmetricEncryption_DecryptMessageWithPrivateKey(cipher, privateKey, plain);
        return plain;
    }
};

// The listener serves both directions. For an accepted receiver it merely yields the server's end
// of a loopback connection, which is then handed to the core; for a dialled receiver it is the
// port the server connects to. Tests reach the session objects through handler, read grabber
// activity from calls, and move the handler's time through clockMs.
class ReceiverSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(streamcrypto::setSymmetricEncryptionIv(QByteArray::fromHex(kIv)));
        // One screen of 1920 x 1080, which is where the width in the authenticate reply comes
        // from.
        installDesktop(makeConfig({QRect(0, 0, 1920, 1080)}, 1));
        core = std::make_unique<EDSServerP>(
            false,
            [this](EDSServerP* p) {
                // The handler gets a clock that reads clockMs, so silence and frame ages can be
                // staged without sleeping. The address list makes one non-loopback address count
                // as this machine's own, which the address matching test relies on.
                return handler = new EDSServerSideConnectionHandler(
                           p, [this] { return clockMs; }, QList<QHostAddress>{QHostAddress("192.0.2.7")});
            },
            [this](EDSServerP*, EDSTimestampProvider*) { return new RecordingGrabbers(&calls); });
        handler->mpCreateOwnConnectionClient();
        // Port 0 lets the system pick a free one; the tests ask the listener for it.
        ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The core goes while the listener, the call log and the clock it was given still exist,
        // then the events this leaves behind are run.
        core.reset();
        QCoreApplication::processEvents();
    }

    // A receiver that connected to the server (the accepted path, handed over as the program's
    // server would): its admin socket, after the server's AdminConnectionActive.
    std::unique_ptr<ReceiverSocket> acceptAdmin()
    {
        auto* client = new QTcpSocket;
        client->connectToHost(QHostAddress::LocalHost, listener.serverPort());
        // Connecting and accepting both need the event loop, hence the wait. A null return is
        // caught by the callers' ASSERT_TRUE.
        if (!waitFor([&] { return listener.hasPendingConnections(); }))
            return nullptr;
        // The descriptor is passed as an argument and never crosses the wire here, so the first
        // bytes the receiver sees already belong to a block.
        core->mpAddIncomingConnection(new EDSNetworkConnection(listener.nextPendingConnection()),
                                  QStringLiteral("<AdminConnection/>"));
        auto admin = std::make_unique<ReceiverSocket>(client);
        // This also consumes the greeting, so the next text read is the reply to the first
        // request.
        EXPECT_EQ(admin->nextText(), "<Velto><AdminConnectionActive/></Velto>");
        return admin;
    }
    // Key exchange and authentication; returns the authenticate reply.
    QString authenticate(ReceiverSocket& admin, ReceiverKeys& keys, const QString& password,
                         const QString& version = QStringLiteral("1.1.0"), const QString& extra = QString())
    {
        // The key exchange has to come first: the password travels encrypted under the server's
        // public key from this reply.
        admin.send(QStringLiteral("<Velto><Action command='exchangePublicKeys' publicKey='%1'/></Velto>")
                       .arg(keys.publicKey));
        keys.serverKey = resultOf(admin.nextText()).attribute("publicKey");
        QString cipher;
        // With openssl present, the server has to decrypt what a separate implementation produced.
        // Without it, the program's own function encrypts.
        if (QStandardPaths::findExecutable("openssl").isEmpty())
            gfAsymmetricEncryption_EncryptMessageWithPublicKey(password, keys.serverKey, cipher);
        else
            cipher = opensslEncrypt(password, keys.serverKey);
        // The cipher is Base64, which contains no quote that could end the attribute. The version
        // decides whether data blocks carry a type byte, and extra is inserted as ready-made
        // attributes.
        admin.send(QStringLiteral("<Velto><Action command='authenticate' password='%1' version='%2' %3/></Velto>")
                       .arg(cipher, version, extra));
        return admin.nextText();
    }
    // Opens the accepted data connection for a session ID: the receiver's side of it.
    std::unique_ptr<ReceiverSocket> acceptData(const QString& sessionID, bool typed)
    {
        auto* client = new QTcpSocket;
        client->connectToHost(QHostAddress::LocalHost, listener.serverPort());
        if (!waitFor([&] { return listener.hasPendingConnections(); }))
            return nullptr;
        // The session ID in the descriptor ties this second connection to the session that the
        // admin connection opened.
        core->mpAddIncomingConnection(new EDSNetworkConnection(listener.nextPendingConnection()),
                                  QStringLiteral("<DataConnection sessionID=\"%1\"/>").arg(sessionID));
        return std::make_unique<ReceiverSocket>(client, typed);
    }
    EDSClientConnection* onlySession() const
    {
        // Null for no session and for several, so it serves both as a guard and as a condition to
        // wait on after a reconnect.
        return handler->mfGetSessions().size() == 1 ? handler->mfGetSessions().first() : nullptr;
    }

    // Milliseconds as the handler sees them. Nothing but a test moves this value; waits for
    // sockets and for redialling run in real time.
    qint64 clockMs = 1000000;
    // The recording grabbers keep a pointer to this list, so it is declared before core and
    // outlives it.
    QStringList calls;
    EDSServerSideConnectionHandler* handler = nullptr;
    std::unique_ptr<EDSServerP> core;
    QTcpServer listener;
};

TEST_F(ReceiverSessionTest, AcceptedReceiverAuthenticatesWithThePassword)
{
    struct Case {
        const char* name;
        QString sent;
        bool accepted;
    };
    const std::vector<Case> cases = {{"right password", "s3cret", true}, {"wrong password", "guess", false}};
    core->mpSetPassword(QStringLiteral("s3cret"));
    core->mpStartServer();
    QStringList ids;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the log, so the search for the passwords at the end of the loop sees this case's
        // lines only.
        testlog::take();
        auto admin = acceptAdmin();
        ASSERT_TRUE(admin);
        ReceiverKeys keys;
        const QDomElement result = resultOf(authenticate(*admin, keys, c.sent));
        ASSERT_FALSE(handler->mfGetSessions().isEmpty());
        // A session from the previous case may still be listed, so the newest one is taken from
        // the end.
        EDSClientConnection* session = handler->mfGetSessions().last();
        if (c.accepted) {
            EXPECT_EQ(result.attribute("actionExecuted"), "true");
            EXPECT_EQ(keys.decrypt(result.attribute("encryptedSessionID")), session->mfGetSessionID());
            EXPECT_EQ(keys.decrypt(result.attribute("encryptedSymmetricKey")), session->mpGetSymmetricKey());
            EXPECT_EQ(result.attribute("dataConnectionEncrypted"), "true");
            EXPECT_EQ(result.attribute("version"), "1.1.0");
            EXPECT_EQ(result.attribute("width"), "1920");
        } else {
            EXPECT_EQ(result.attribute("actionExecuted"), "false");
            const QDomElement error = result.firstChildElement("Error");
            EXPECT_EQ(error.attribute("errorReason"), "INCORRECT_PASSWORD_ERROR");
            EXPECT_EQ(error.attribute("errorDescription"), "The password is not correct.");
        }
        // Session IDs are decimal numbers that differ between sessions.
        bool number = false;
        session->mfGetSessionID().toUInt(&number);
        EXPECT_TRUE(number);
        ids << session->mfGetSessionID();

        // Once connected, remote input counts only after a good authentication.
        auto data = acceptData(session->mfGetSessionID(), true);
        ASSERT_TRUE(data);
        EXPECT_EQ(admin->nextText(), "<Velto><DataConnectionActive/></Velto>");
        ASSERT_TRUE(waitFor([&] { return session->mpIsConnected(); }));
        // Drops what was recorded while connecting, so the counts below belong to the messages
        // sent from here on.
        calls.clear();
        QStringList userMessages;
        auto relay = QObject::connect(core.get(), &EDSServerP::sgMessageReceivedFromClient,
                                      [&](QString id, QString text) { userMessages << id + ":" + text; });
        admin->send("<Velto><Action command='mouseEvent' x='10' y='20'/></Velto>");
        QString keyData;
        gfAsymmetricEncryption_EncryptMessageWithPublicKey("<k k='65' t='a' m='0' p='true'/>", keys.serverKey, keyData);
        admin->send(QStringLiteral("<Velto><Action command='keyEvent' encryptedKeyData='%1'/></Velto>").arg(keyData));
        QByteArray cipher;
        // The key comes from the session itself, so the refused receiver also sends a message that
        // can be decrypted, and its silence is due to the refusal and not to a bad key.
        gfSymmetricEncryption_EncryptData("hello", session->mpGetSymmetricKey(), cipher, 16);
        admin->send(QStringLiteral("<Velto><Action command='sendMessage' message='%1'/></Velto>")
                        .arg(QString::fromLatin1(cipher.toBase64())));
        admin->send("<Velto><Action command='frameProcessed'/></Velto>");
        // The counts below need the earlier messages to have been handled: in the refused case a
        // count of zero would also pass if it were taken too early.
        ASSERT_TRUE(waitFor([&] { return session->mfGetFrameRate() == 25.0f; }));
        QCoreApplication::processEvents();
        // The lambda refers to userMessages, which ends with this pass of the loop, while core
        // lives on.
        QObject::disconnect(relay);
        EXPECT_EQ(calls.filter("mouse(").size(), c.accepted ? 1 : 0) << calls.join(' ').toStdString();
        EXPECT_EQ(calls.filter("key(65,0,a,1)").size(), c.accepted ? 1 : 0) << calls.join(' ').toStdString();
        EXPECT_EQ(userMessages, c.accepted ? QStringList{session->mfGetSessionID() + ":hello"} : QStringList());

        // Neither password reaches the log.
        for (const std::string& line : testlog::take()) {
            EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
            EXPECT_EQ(line.find("guess"), std::string::npos) << line;
        }
    }
    EXPECT_NE(ids.at(0), ids.at(1));
}

TEST_F(ReceiverSessionTest, DataBlocksCarryTheTypeByteFromVersionOneOneZero)
{
    struct Case {
        const char* version;
        bool typed;
    };
    // "1.2" has only two parts and gets no type byte, although as a number it would come after
    // 1.1.0.
    const std::vector<Case> cases = {{"1.0.9", false}, {"1.1.0", true}, {"2.0.0", true}, {"1.2", false}};
    // Unencrypted, so the payload byte can be compared directly on the wire.
    core->mpSetDataConnectionEncrypted(false);
    core->mpStartServer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        auto admin = acceptAdmin();
        ASSERT_TRUE(admin);
        ReceiverKeys keys;
        EXPECT_EQ(resultOf(authenticate(*admin, keys, QString(), c.version)).attribute("actionExecuted"), "true");
        auto data = acceptData(handler->mfGetSessions().last()->mfGetSessionID(), c.typed);
        ASSERT_TRUE(data);
        // The encoder type (1 byte) is the first block: its header shows whether the type byte is there.
        ASSERT_TRUE(waitFor([&] {
            data->pump();
            // A typed block takes 4 + 1 + 1 = 6 bytes. The untyped one has 5, so there the sixth
            // byte comes from whatever follows it.
            return data->raw().size() >= 6;
        }));
        // Length 1, then type 3 if typed, then the value 1. The length is 1 in both forms because
        // the type byte is not counted.
        const QByteArray expected = c.typed ? QByteArray::fromHex("000000010301") : QByteArray::fromHex("0000000101");
        EXPECT_EQ(data->raw().left(expected.size()).toHex(), expected.toHex());
    }
}

TEST_F(ReceiverSessionTest, OutgoingReceiverGetsEncryptedFramesAndIsDialledAgain)
{
    core->mpSetEncoderType(EDSCodecTypeH264);
    // Here the server does the dialling and the test's listener is the receiver.
    core->mpSetOutgoingConnections({{QStringLiteral("127.0.0.1:%1").arg(listener.serverPort()), QString()}});
    core->mpStartServer();

    ASSERT_TRUE(waitFor([&] { return listener.hasPendingConnections(); }));
    ReceiverSocket admin(listener.nextPendingConnection());
    // The dialling side names the connection first, so the descriptor is read before any block.
    EXPECT_EQ(admin.descriptor(), "<AdminConnection/>");
    ReceiverKeys keys;
    // We dialled this receiver: it is not asked for a password.
    const QDomElement result = resultOf(authenticate(admin, keys, QStringLiteral("anything")));
    ASSERT_EQ(result.attribute("actionExecuted"), "true");
    const QString key = keys.decrypt(result.attribute("encryptedSymmetricKey"));
    EDSClientConnection* session = onlySession();
    ASSERT_TRUE(session);
    const QString firstID = session->mfGetSessionID();
    EXPECT_EQ(keys.decrypt(result.attribute("encryptedSessionID")), firstID);

    // The receiver picks its own session ID. The server dials a second connection, returns that ID
    // in the descriptor and keeps it as the remote session ID.
    admin.send("<Velto><Action command='requestDataConnection' sessionID='R'/></Velto>");
    ASSERT_TRUE(waitFor([&] { return listener.hasPendingConnections(); }));
    ReceiverSocket data(listener.nextPendingConnection(), true);
    EXPECT_EQ(data.descriptor(), "<DataConnection sessionID=\"R\"/>");
    Block b;
    // An encoder type block comes before the session counts as connected. Taking it here keeps it
    // apart from the one expected after DataConnectionActive.
    ASSERT_TRUE(data.nextOfType(3, b));
    // On a dialled connection the receiver reports the data connection as active; on an accepted
    // one the server does.
    admin.send("<Velto><DataConnectionActive/></Velto>");
    ASSERT_TRUE(waitFor([&] { return session->mpIsConnected(); }));
    EXPECT_EQ(session->mfGetRemoteSessionID(), "R");

    // After DataConnectionActive: metadata, encoder type (H.264), and the settings on the admin side.
    ASSERT_TRUE(data.nextOfType(4, b));
    ASSERT_TRUE(data.nextOfType(3, b));
    QByteArray plain;
    ASSERT_TRUE(gfSymmetricEncryption_DecryptData(b.payload, key, plain, 16));
    EXPECT_EQ(plain, QByteArray(1, '\x02'));
    EXPECT_TRUE(admin.nextText().contains("command='settingsChanged'"));

    // Frames reach the receiver encrypted; the item's bytes are released after the fan-out.
    auto* item = new EDSScreenGrabberData(0, nullptr);
    // The test holds a reference of its own, because it looks at the item after the fan-out; the
    // matching mpUnRef follows once the frame is acknowledged.
    item->mpRef(QString());
    item->mvCodecType = EDSCodecTypeH264;
    item->mvEncodedOutput = QByteArray(1000, 'v');
    core->mpOnVideoDataAvailable(EDSScreenGrabberDataWrapper(QStringLiteral("test"), item));
    EXPECT_TRUE(item->mvEncodedOutput.isEmpty());
    ASSERT_TRUE(data.nextOfType(1, b));
    EXPECT_EQ(b.payload.size(), 1008); // PKCS#7 pads 1000 bytes to 63 blocks
    ASSERT_TRUE(gfSymmetricEncryption_DecryptData(b.payload, key, plain, 16));
    EXPECT_EQ(plain, QByteArray(1000, 'v'));
    EXPECT_EQ(session->mpGetUnprocessedFrames(), 1u);
    // The acknowledgement takes the unprocessed count from 1 to 0 and also carries the rate. With
    // a single session, that rate is the lowest one.
    admin.send("<Velto><Action command='frameProcessed' frameRate='24.0'/></Velto>");
    ASSERT_TRUE(waitFor([&] { return session->mpGetUnprocessedFrames() == 0; }));
    EXPECT_EQ(handler->mpGetLowestClientFrameRate(), 24.0f);
    item->mpUnRef(QString());

    // The receiver closes its admin connection: a new session, with a new ID, not before 3000 ms.
    QElapsedTimer closed;
    admin.socket()->close();
    closed.start();
    ASSERT_TRUE(waitFor([&] { return listener.hasPendingConnections(); }, 20000));
    // The delay passes in real time, as clockMs is not moved; 50 ms are allowed for timer
    // precision.
    EXPECT_GE(closed.elapsed(), 3000 - 50);
    ReceiverSocket again(listener.nextPendingConnection());
    EXPECT_EQ(again.descriptor(), "<AdminConnection/>");
    ASSERT_TRUE(waitFor([&] { return onlySession() != nullptr; }));
    EXPECT_NE(onlySession()->mfGetSessionID(), firstID);

    // No retry after the server stops.
    core->mpStopServer();
    again.socket()->close();
    EXPECT_FALSE(waitFor([&] { return listener.hasPendingConnections(); }, 3800));
    EXPECT_TRUE(handler->mfGetSessions().isEmpty());
    // This is the value reported when there is no session to take a rate from.
    EXPECT_EQ(handler->mpGetLowestClientFrameRate(), 1000.0f);
}

TEST_F(ReceiverSessionTest, ConnectedSessionSendsSettingsCursorsAndPurgesOldFrames)
{
    core->mpSetDataConnectionEncrypted(false);
    // Shows up as frameRate='25' in the settings text.
    core->mpSetMaximumFrameRate(25.0f);
    core->mpStartServer();
    auto admin = acceptAdmin();
    ASSERT_TRUE(admin);
    ReceiverKeys keys;
    authenticate(*admin, keys, QString(), "1.1.0", "requestsAudio='true'");
    EDSClientConnection* session = onlySession();
    auto data = acceptData(session->mfGetSessionID(), true);
    ASSERT_TRUE(waitFor([&] { return session->mpIsConnected(); }));

    // The settings template, byte for byte, then the policy and override variants.
    const QString expected =
        "<Velto><Notify><Action command='settingsChanged'/><Result frameRate='25' imageQuality='" +
        QString::number(core->mpGetImageQuality()) +
        "'                        blanking='false' blankingPolicy='neverBlank' ctrlAltDeleteAvailable='false' "
        "lockDesktopAvailable='false'                         keyboardMouseControlAllowed='true' "
        "contentChangeAllowed='true' offersVideo='true' offersAudio='false'/></Notify></Velto>";
    EXPECT_EQ(session->mpBuildSettingsMessage(), expected);
    // A policy value without a name leaves the attribute in place but empty.
    core->mpSetBlankingPolicy(static_cast<EDSBlankingPolicy>(7));
    EXPECT_TRUE(session->mpBuildSettingsMessage().contains("blankingPolicy=''"));
    // Of the three attributes, keyboardMouseControlAllowed is the one that changes; the other two
    // were already false.
    core->mpOverrideCaptureContents(QStringLiteral("<EDSOverlay/>"));
    const QString overridden = session->mpBuildSettingsMessage();
    for (const char* a : {"ctrlAltDeleteAvailable='false'", "lockDesktopAvailable='false'",
                          "keyboardMouseControlAllowed='false'"})
        EXPECT_TRUE(overridden.contains(a)) << a;
    core->mpStopOverridingCaptureContents();

    // A cursor shape travels once, until the receiver is told to forget them.
    EDSCursor cursor;
    cursor.mvVisible = true;
    cursor.mvHandle = 77;
    cursor.mvHotSpotX = 3;
    cursor.mvColorImage = QImage(4, 4, QImage::Format_ARGB32);
    cursor.mvColorImage.fill(Qt::red);
    // Skips other admin messages that may be queued in between, and stops at an empty text, so a
    // time-out fails the expectations instead of looping.
    auto nextMouse = [&] {
        for (;;) {
            const QString t = admin->nextText();
            if (t.isEmpty() || t.contains("<Mouse"))
                return t;
        }
    };
    session->mpSendMouse(5, 6, cursor);
    QString m = nextMouse();
    EXPECT_TRUE(m.contains("colorComponent=") && m.contains("hotSpotX=\"3\"") && m.contains("handle=\"77\"")) << m.toStdString();
    // Same handle as before, so the position and handle go out without image or hot spot.
    session->mpSendMouse(7, 8, cursor);
    m = nextMouse();
    EXPECT_FALSE(m.contains("colorComponent=") || m.contains("hotSpotX")) << m.toStdString();
    EXPECT_TRUE(m.contains("handle=\"77\""));
    session->mpSendResetMouseCursors();
    // Reads the very next text, without skipping, so nothing else may come between the last cursor
    // and the reset.
    EXPECT_EQ(admin->nextText(), "<Velto><Action command='resetMouseCursors'/></Velto>");
    session->mpSendMouse(9, 9, cursor);
    EXPECT_TRUE(nextMouse().contains("colorComponent="));

    // A null block goes nowhere; blocks from the receiver on the data connection change nothing.
    EXPECT_FALSE(session->mpGetDataConnection()->mpSendVideo(QByteArray(), 1));
    // The rate 5 is used nowhere else in this test; the last check looks for it.
    data->send("<Velto><Action command='frameProcessed' frameRate='5'/></Velto>");

    // Frames sent 3100 and 2900 ms before the check: the older one goes, the count stays.
    auto* item = new EDSScreenGrabberData(0, nullptr);
    item->mpRef(QString());
    item->mvCodecType = EDSCodecTypeHybrid;
    for (int i = 0; i < 2; ++i) {
        // Filled again on each turn, because handing a frame on can empty the item's bytes.
        item->mvEncodedOutput = QByteArray(10, 'f');
        session->mpSendVideoData(EDSScreenGrabberDataWrapper(QStringLiteral("test"), item));
        clockMs += 200;
    }
    // With T as the first send, the second is at T + 200 and the loop ends at T + 400. Adding 2700
    // gives T + 3100, so the frames are 3100 and 2900 ms old.
    clockMs += 2900 - 200;
    session->mpOnCheckScreenGrabberData();
    // The purge drops the old frame from the queue, but the receiver has acknowledged neither, so
    // the unprocessed count remains 2.
    EXPECT_EQ(session->mpGetQueuedFrames(), 1);
    EXPECT_EQ(session->mpGetUnprocessedFrames(), 2u);
    EXPECT_NE(session->mfGetFrameRate(), 5.0f);
    item->mpUnRef(QString());
}

TEST_F(ReceiverSessionTest, AddressWithoutHostIsAFailedAttemptAndRetried)
{
    // Each attempt's session is removed at once: the removals are what the test sees.
    QElapsedTimer clock;
    clock.start();
    QList<qint64> removedAt;
    QStringList removedIDs;
    QObject::connect(handler, &EDSServerSideConnectionHandler::sgConnectionRemoved, [&](QString id) {
        removedAt << clock.elapsed();
        removedIDs << id;
    });
    // The address is empty and only the second text is set, so there is no host to dial.
    core->mpSetOutgoingConnections({{QString(), QStringLiteral("no host")}});
    core->mpStartServer();
    ASSERT_TRUE(waitFor([&] { return removedAt.size() >= 2; }, 10000));
    EXPECT_LT(removedAt[0], 2000);
    // The same 3000 ms delay as after a lost connection, less 50 ms for timer precision. It
    // applies between attempts; the first one fails right after the start.
    EXPECT_GE(removedAt[1] - removedAt[0], 2950);
    EXPECT_NE(removedIDs[0], removedIDs[1]);
    core->mpStopServer();
    EXPECT_TRUE(handler->mfGetSessions().isEmpty());
}

TEST_F(ReceiverSessionTest, AdminMessagesSizesRatesAndRemoval)
{
    core->mpSetDataConnectionEncrypted(false);
    core->mpStartServer();
    std::vector<std::unique_ptr<ReceiverSocket>> admins;
    // Width and height are maximised separately, so these two give 1920 x 1200, a size that
    // neither receiver has.
    const QList<QSize> natives = {QSize(1920, 1080), QSize(1280, 1200)};
    for (const QSize& n : natives) {
        admins.push_back(acceptAdmin());
        ASSERT_TRUE(admins.back());
        ReceiverKeys keys;
        authenticate(*admins.back(), keys, QString());
        admins.back()->send(QStringLiteral("<Velto><Action command='statusUpdate' nativeWidth='%1' nativeHeight='%2'/></Velto>")
                                .arg(n.width())
                                .arg(n.height()));
    }
    ASSERT_TRUE(waitFor([&] { return handler->mpGetMaximumNativeResolution() == QSize(1920, 1200); }));

    // Only a complete target size counts; a leading XML declaration makes a message unreadable here.
    EDSClientConnection* first = handler->mfGetSessions().first();
    admins[0]->send("<Velto><Action command='statusUpdate' targetWidth='800'/></Velto>");
    admins[0]->send("<?xml version='1.0'?><Velto><Action command='statusUpdate' targetWidth='640' targetHeight='480'/></Velto>");
    admins[0]->send("<Velto><Action command='frameProcessed' frameRate='12.5'/></Velto>");
    // The rate message was sent last on this connection, so once 12.5 shows, the two before it
    // have been dealt with. A target size still at (-1, -1) then means they were ignored, not
    // late.
    ASSERT_TRUE(waitFor([&] { return first->mfGetFrameRate() == 12.5f; }));
    EXPECT_EQ(first->mfGetTargetResolution(), QSize(-1, -1));
    admins[0]->send("<Velto><Action command='statusUpdate' targetWidth='1024' targetHeight='768'/></Velto>");
    ASSERT_TRUE(waitFor([&] { return first->mfGetTargetResolution() == QSize(1024, 768); }));

    // A local peer matches the loopback key; with permissions active an unknown one is removed.
    EXPECT_TRUE(handler->mpAddressMatches("192.0.2.7", "127.0.0.1"));
    EXPECT_TRUE(handler->mpAddressMatches("127.0.0.1", "127.0.0.1"));
    EXPECT_FALSE(handler->mpAddressMatches("192.0.2.8", "127.0.0.1"));

    // Silence on the admin connection: kept at 5000 ms, closed after more at the 10000 ms check.
    auto* admin = first->mpGetAdminConnection();
    clockMs += 5000;
    // Called directly, so the test does not wait for the timer behind it.
    admin->mpOnCheckAliveMessageTimeout();
    QCoreApplication::processEvents();
    EXPECT_EQ(handler->mfGetSessions().size(), 2);
    calls.clear();
    // The silence is now 10001 ms. If a keep-alive came in during the event pass above, it is
    // still 5001 ms, which is over the limit too.
    clockMs += 5001;
    admin->mpOnCheckAliveMessageTimeout();
    ASSERT_TRUE(waitFor([&] { return handler->mfGetSessions().size() == 1; }));
    // The removal let go of every modifier, in this order.
    EXPECT_EQ(calls.filter("key(").join(' '),
              "key(16777248,0,,0) key(16777251,0,,0) key(16777249,0,,0) key(16777250,0,,0)");
    // Computed from the remaining session alone; the removed receiver's width no longer counts.
    EXPECT_EQ(handler->mpGetMaximumNativeResolution(), QSize(1280, 1200));
}

} // namespace
