// EDS TCP connections, their clients, the message stream over a device and the keep-alive checker.
#include "PeerProcess.h"

#include "connection/EDSConnectionChecker.h"
#include "connection/EDSNetworkConnection.h"
#include "connection/EDSNetworkConnectionClient.h"
#include "connection/EDSPrefixedConnectionClient.h"
#include "eds/EDSIODevice.h"
#include "eds/EDSMessageStream.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

using namespace connectiontest;

namespace {

struct AddressCase {
    const char* address;
    bool made;
    const char* host;
    quint16 port;
};

class AddressTable : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressTable, SplitsHostAndPort)
{
    const AddressCase& c = GetParam();
    EDSNetworkConnectionClient client;
    std::unique_ptr<EDSAbstractConnection> made(client.mpAddConnection(QStringLiteral("d"), QString::fromLatin1(c.address)));
    ASSERT_EQ(made != nullptr, c.made);
    if (!made)
        return;
    auto* connection = static_cast<EDSNetworkConnection*>(made.get());
    EXPECT_EQ(connection->mpGetHost(), QString::fromLatin1(c.host));
    EXPECT_EQ(connection->mpGetPort(), c.port);
    EXPECT_EQ(connection->parent(), nullptr);
    EXPECT_FALSE(connection->mpIsConnected());
}

INSTANTIATE_TEST_SUITE_P(Addresses, AddressTable,
                         ::testing::Values(AddressCase{"10.0.0.5:1234", true, "10.0.0.5", 1234},
                                           AddressCase{"10.0.0.5", true, "10.0.0.5", 9876},
                                           AddressCase{"10.0.0.5:", true, "10.0.0.5", 9876},
                                           AddressCase{":1234", true, "1234", 9876},
                                           AddressCase{"10.0.0.5:abc", true, "10.0.0.5", 0},
                                           AddressCase{"10.0.0.5:70000", true, "10.0.0.5", 0},
                                           AddressCase{"", false, "", 0},
                                           AddressCase{":", false, "", 0}));

// Records the descriptors a wrapped client is asked for.
class RecordingClient : public EDSConnectionClient {
public:
    EDSAbstractConnection* mpAddConnection(QString aDescriptor, QString aAddress) override
    {
        descriptors << aDescriptor;
        addresses << aAddress;
        return nullptr;
    }
    QStringList descriptors, addresses;
};

TEST(PrefixedConnectionClient, PrefixesOnlyWhenSet)
{
    RecordingClient inner;
    EDSPrefixedConnectionClient client(&inner);
    client.mpAddConnection(QStringLiteral("coreconnection"), QStringLiteral("h:1"));
    client.mpSetPrefix(QStringLiteral("abc"));
    client.mpAddConnection(QStringLiteral("coreconnection"), QStringLiteral("h:1"));
    EXPECT_EQ(inner.descriptors, (QStringList{"coreconnection", "abc/coreconnection"}));
    EXPECT_EQ(inner.addresses, (QStringList{"h:1", "h:1"}));

    QString prefix = "keep", rest = "keep";
    EXPECT_FALSE(EDSPrefixedConnectionClient::mpSplitDescriptor("plain", &prefix, &rest));
    EXPECT_EQ(prefix, "keep");
    EXPECT_TRUE(EDSPrefixedConnectionClient::mpSplitDescriptor("abc/core/x", &prefix, &rest));
    EXPECT_EQ(prefix, "abc");
    EXPECT_EQ(rest, "core/x");
}

TEST(NetworkConnection, DescriptorGoesOutBeforeConnected)
{
    PeerProcess peer(QStringLiteral("/usr/bin/python3"),
                     {sourcePath("app/connection/tests/peers/listener.py"), QStringLiteral("3")});
    const quint16 port = peer.waitForPort(QStringLiteral("PORT (\\d+)"));
    ASSERT_NE(port, 0);

    EDSNetworkConnectionClient client;
    std::unique_ptr<EDSAbstractConnection> connection(
        client.mpAddConnection(QStringLiteral("coreconnection"), QStringLiteral("127.0.0.1:%1").arg(port)));
    ASSERT_TRUE(connection);
    EXPECT_EQ(connection->mpWriteData("x", 1), 0); // not connected yet: nothing written
    bool connected = false;
    QObject::connect(connection.get(), &EDSAbstractConnection::sgConnected, [&] {
        connected = true;
        // The owner's first bytes follow the descriptor directly.
        connection->mpWrite(QByteArray("after"));
        connection->mpFlush();
        connection->mpDisconnect();
    });
    connection->mpConnect();
    ASSERT_TRUE(spinUntil([&] { return connected; }, 5000));
    ASSERT_TRUE(peer.waitForOutput(QStringLiteral("HEX "), 8000));
    const QString expected = QString::fromLatin1(QByteArray("\x00\x0e" "coreconnection" "after", 21).toHex());
    EXPECT_TRUE(peer.output().contains(QStringLiteral("HEX ") + expected)) << peer.output().toStdString();
}

TEST(NetworkConnection, EmptyDescriptorSendsNothing)
{
    PeerProcess peer(QStringLiteral("/usr/bin/python3"),
                     {sourcePath("app/connection/tests/peers/listener.py"), QStringLiteral("1")});
    const quint16 port = peer.waitForPort(QStringLiteral("PORT (\\d+)"));
    ASSERT_NE(port, 0);
    EDSNetworkConnectionClient client;
    std::unique_ptr<EDSAbstractConnection> connection(
        client.mpAddConnection(QString(), QStringLiteral("127.0.0.1:%1").arg(port)));
    QSignalSpy connected(connection.get(), &EDSAbstractConnection::sgConnected);
    connection->mpConnect();
    ASSERT_TRUE(spinUntil([&] { return connected.count() == 1; }, 5000));
    EXPECT_TRUE(connection->mpIsConnected());
    EXPECT_EQ(connection->mpGetPeerAddress(), QStringLiteral("127.0.0.1"));
    connection.reset(); // deleting closes
    // The whole line: "HEX" can be read before the rest of it.
    EXPECT_TRUE(peer.waitForOutput(QStringLiteral("HEX \n"), 8000)) << peer.output().toStdString();
}

TEST(NetworkConnection, RefusedConnectionReportsErrorAndWritesNothing)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    const quint16 port = server.serverPort();
    server.close();
    EDSNetworkConnection connection(QStringLiteral("127.0.0.1"), port, QStringLiteral("coreconnection"));
    QSignalSpy errors(&connection, &EDSAbstractConnection::sgError);
    QSignalSpy lost(&connection, &EDSAbstractConnection::sgDisconnected);
    connection.mpConnect();
    ASSERT_TRUE(spinUntil([&] { return errors.count() > 0; }, 5000));
    EXPECT_EQ(errors.at(0).at(0).toString(), QStringLiteral("ConnectionRefusedError"));
    EXPECT_EQ(lost.count(), 0);
    EXPECT_EQ(connection.mpWriteData("abc", 3), 0);
}

TEST(NetworkConnection, SocketErrorNames)
{
    EXPECT_EQ(EDSNetworkConnection::socketErrorName(0), "ConnectionRefusedError");
    EXPECT_EQ(EDSNetworkConnection::socketErrorName(12), "ProxyAuthenticationRequiredError");
    EXPECT_EQ(EDSNetworkConnection::socketErrorName(13), "UnknownSocketError");
    EXPECT_EQ(EDSNetworkConnection::socketErrorName(-1), "UnknownSocketError");
}

// An accepted connection and the raw client socket that talks to it.
struct AcceptedPair {
    QTcpServer server;
    QTcpSocket peer;
    std::unique_ptr<EDSNetworkConnection> connection;

    bool open()
    {
        if (!server.listen(QHostAddress::LocalHost, 0))
            return false;
        peer.connectToHost(QHostAddress::LocalHost, server.serverPort());
        if (!spinUntil([&] { return server.hasPendingConnections(); }, 5000))
            return false;
        connection = std::make_unique<EDSNetworkConnection>(server.nextPendingConnection());
        return spinUntil([&] { return peer.state() == QAbstractSocket::ConnectedState; }, 5000);
    }
};

TEST(NetworkConnection, AcceptedConnectionReadsDescriptorAndLeavesTheRest)
{
    AcceptedPair pair;
    ASSERT_TRUE(pair.open());
    EXPECT_TRUE(pair.connection->mpIsConnected());
    QSignalSpy descriptors(pair.connection.get(), &EDSNetworkConnection::sgDescriptorReceived);
    QSignalSpy errors(pair.connection.get(), &EDSAbstractConnection::sgError);
    pair.connection->mpWaitForDescriptor();
    pair.peer.write(QByteArray("\x00\x0e" "coreconnection" "BLOCK", 21));
    ASSERT_TRUE(spinUntil([&] { return descriptors.count() == 1; }, 3000));
    EXPECT_EQ(descriptors.at(0).at(0).toString(), QStringLiteral("coreconnection"));
    EXPECT_EQ(pair.connection->mpGetDescriptor(), QStringLiteral("coreconnection"));
    spinUntil([&] { return pair.connection->mpBytesAvailable() >= 5; }, 2000);
    EXPECT_EQ(pair.connection->mpReadAll(), QByteArray("BLOCK"));
    spinFor(2300); // the descriptor timer is gone: no late "No descriptor received"
    EXPECT_EQ(errors.count(), 0);
}

// Qt tells a time-out as a socket error both where a wait of mpWaitForReadyRead ran out (the
// connection as good as before) and where a connection attempt got no answer within Qt's own bound
// (the socket unconnected by then): only the latter is an error of the connection.
TEST(NetworkConnection, ATimeOutIsAnErrorOnlyWhereTheSocketIsNotConnected)
{
    {
        SCOPED_TRACE("a wait for bytes that ran out on a live connection");
        AcceptedPair pair;
        ASSERT_TRUE(pair.open());
        QSignalSpy errors(pair.connection.get(), &EDSAbstractConnection::sgError);
        EXPECT_FALSE(pair.connection->mpWaitForReadyRead(50));
        EXPECT_EQ(errors.count(), 0);
        EXPECT_TRUE(pair.connection->mpIsConnected());
    }
    {
        SCOPED_TRACE("a connection attempt that timed out");
        EDSNetworkConnection connection(QStringLiteral("127.0.0.1"), 1, QStringLiteral("coreconnection"));
        QSignalSpy errors(&connection, &EDSAbstractConnection::sgError);
        // As the socket tells it when its connection attempt ran out (Qt's connect timer).
        ASSERT_TRUE(QMetaObject::invokeMethod(&connection, "mpOnSocketConnectionError", Qt::DirectConnection,
                                              Q_ARG(QAbstractSocket::SocketError, QAbstractSocket::SocketTimeoutError)));
        ASSERT_EQ(errors.count(), 1);
        EXPECT_EQ(errors.at(0).at(0).toString(), QStringLiteral("SocketTimeoutError"));
    }
}

TEST(NetworkConnection, SilentPeerGivesNoDescriptorReceived)
{
    AcceptedPair pair;
    ASSERT_TRUE(pair.open());
    QSignalSpy errors(pair.connection.get(), &EDSAbstractConnection::sgError);
    pair.connection->mpWaitForDescriptor();
    spinFor(1500);
    EXPECT_EQ(errors.count(), 0);
    ASSERT_TRUE(spinUntil([&] { return errors.count() == 1; }, 2000));
    EXPECT_EQ(errors.at(0).at(0).toString(), QStringLiteral("No descriptor received"));
    EXPECT_EQ(pair.connection->mpGetDescriptor(), QStringLiteral("not_received"));
}

TEST(NetworkConnection, ZeroLengthDescriptorIsAnError)
{
    AcceptedPair pair;
    ASSERT_TRUE(pair.open());
    QSignalSpy errors(pair.connection.get(), &EDSAbstractConnection::sgError);
    pair.connection->mpWaitForDescriptor();
    pair.peer.write(QByteArray("\x00\x00zz", 4));
    ASSERT_TRUE(spinUntil([&] { return errors.count() >= 1; }, 1500));
    EXPECT_EQ(errors.at(0).at(0).toString(), QStringLiteral("Zero block encountered."));
}

// An in-memory device that hands out its bytes in pieces of a fixed size per signal.
class ChunkedDevice : public EDSIODevice {
public:
    QByteArray in, out;
    int visible = 0;
    qint64 mpWriteData(const char* data, qint64 length) override
    {
        out.append(data, int(length));
        return length;
    }
    qint64 mpWrite(const QByteArray& data) override { return mpWriteData(data.constData(), data.size()); }
    qint64 mpBytesAvailable() override { return visible; }
    qint64 mpBytesToWrite() override { return 0; }
    QByteArray mpRead(qint64 max) override
    {
        QByteArray b(int(qMin<qint64>(max, visible)), '\0');
        b.resize(int(mpRead(b.data(), b.size())));
        return b;
    }
    qint64 mpRead(char* data, qint64 max) override
    {
        const int n = int(qMin<qint64>(max, visible));
        memcpy(data, in.constData(), size_t(n));
        in.remove(0, n);
        visible -= n;
        return n;
    }
    qint64 mpPeek(char* data, qint64 max) override
    {
        const int n = int(qMin<qint64>(max, visible));
        memcpy(data, in.constData(), size_t(n));
        return n;
    }
    QByteArray mpReadAll() override { return mpRead(visible); }
    bool mpFlush() override { return true; }
    // Makes `count` more of the queued bytes readable and signals them.
    void arrive(int count)
    {
        visible = qMin(in.size(), visible + count);
        emit sgReadyRead();
    }
};

QByteArray framed(const QByteArray& body)
{
    QByteArray b;
    b.append(char(body.size() >> 8)).append(char(body.size() & 0xff)).append(body);
    return b;
}

class StreamChunks : public ::testing::TestWithParam<int> {};

TEST_P(StreamChunks, DeliversEachMessageOnceInOrder)
{
    auto* device = new ChunkedDevice;
    std::unique_ptr<ChunkedDevice> owner(device);
    EDSMessageStream stream(device);
    QStringList got;
    QObject::connect(&stream, &EDSMessageStream::sgMessageReceived, [&](const QString& m) { got << m; });
    const QByteArray big(65535, 'b');
    device->in = framed("first") + framed(QString::fromUtf8("zweiß").toUtf8()) + framed(big);
    stream.mpStartListening(false);
    while (device->visible < device->in.size()) {
        device->arrive(GetParam());
        QCoreApplication::processEvents();
    }
    spinUntil([&] { return got.size() == 3; }, 2000);
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[0], "first");
    EXPECT_EQ(got[1], QString::fromUtf8("zweiß"));
    EXPECT_EQ(got[2].toUtf8(), big);
}

INSTANTIATE_TEST_SUITE_P(Pieces, StreamChunks, ::testing::Values(1, 2, 7, 70000));

TEST(MessageStream, SingleMessageLeavesTheTailAndZeroBlockIsReported)
{
    ChunkedDevice device;
    auto* stream = new EDSMessageStream(&device);
    QStringList got, errors;
    QObject::connect(stream, &EDSMessageStream::sgMessageReceived, [&](const QString& m) { got << m; });
    QObject::connect(stream, &EDSMessageStream::sgErrorEncountered, [&](const QString& e) { errors << e; });
    device.in = framed("one") + framed("two");
    stream->mpStartListening(true);
    device.arrive(device.in.size());
    spinFor(50);
    EXPECT_EQ(got, QStringList{"one"});
    EXPECT_EQ(device.mpReadAll(), framed("two"));

    device.in = QByteArray("\x00\x00tail", 6);
    stream->mpStartListening(false);
    device.arrive(6);
    spinFor(20);
    EXPECT_EQ(errors, QStringList{"Zero block encountered."});

    device.out.clear();
    EXPECT_FALSE(stream->mpSendMessage(QString(65536, QLatin1Char('x'))));
    EXPECT_TRUE(device.out.isEmpty());
    EXPECT_TRUE(stream->mpSendMessage(QString(65535, QLatin1Char('x'))));
    EXPECT_EQ(device.out.left(2), QByteArray("\xff\xff"));
}

TEST(ConnectionChecker, ReportsLossPastTimeoutAtEveryCheck)
{
    ChunkedDevice device;
    auto* stream = new EDSMessageStream(&device);
    qint64 now = 0;
    EDSConnectionChecker checker(stream, [&] { return now; });
    QList<uint> losses;
    QObject::connect(&checker, &EDSConnectionChecker::sgConnectionLost, [&](uint ms) { losses << ms; });
    checker.mpCheckIfConnectionIsAlive();
    EXPECT_TRUE(losses.isEmpty()); // not running
    checker.mpStart();
    now = 4000;
    checker.mpCheckIfConnectionIsAlive();
    EXPECT_TRUE(losses.isEmpty()); // exactly the time-out is not yet a loss
    now = 4001;
    checker.mpCheckIfConnectionIsAlive();
    now = 5001;
    checker.mpCheckIfConnectionIsAlive();
    EXPECT_EQ(losses, (QList<uint>{4001, 5001}));

    // Any message restarts the silence.
    device.in = framed("<Hello/>");
    device.arrive(device.in.size());
    now = 9000;
    checker.mpCheckIfConnectionIsAlive();
    EXPECT_EQ(losses.size(), 2);

    checker.mpSendAliveMessage();
    EXPECT_EQ(device.out, framed("<Alive/>"));
    checker.mpStop();
    EXPECT_FALSE(stream->mpIsListening());
    now = 100000;
    checker.mpCheckIfConnectionIsAlive();
    EXPECT_EQ(losses.size(), 2);
    qint64 send = 0, check = 0, timeout = 0;
    checker.mpGetParameters(&send, &check, &timeout);
    EXPECT_EQ(send, 1000);
    EXPECT_EQ(check, 1000);
    EXPECT_EQ(timeout, 4000);
}

} // namespace
