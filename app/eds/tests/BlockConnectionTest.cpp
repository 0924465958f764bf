/*
 * Checks the block protocol on top of a byte stream: cutting incoming bytes into blocks, writing
 * headers, reporting silence, measuring bandwidth, and handing accepted sockets to handlers. The
 * protocol tests put an EDSConnection between an in-memory device and a recording delegate, so
 * bytes pushed in come out as recorded blocks and sent blocks can be compared with the bytes in
 * m_out. Timer slots are called directly and the silence test supplies its own clock, so those
 * tests do not wait for real time. The last two tests use loopback sockets and need waitFor to run
 * the event loop while they wait. The device and delegate are passed as plain pointers, so they
 * have to outlive the connection.
 */
#include "connection/EDSAbstractConnection.h"
#include "connection/EDSNetworkConnection.h"
#include "eds/EDSConnection.h"
#include "eds/EDSConnectionServer.h"

#include "MemoryDevice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

// A connection whose incoming bytes are pushed by the test; written bytes are collected.
class MemoryConnection : public edstest::MemoryDevice<EDSAbstractConnection> {
public:
    // The answer of mpIsConnected. The sending test clears it to see a block refused without
    // needing a real disconnect.
    bool m_connected = true;

    bool mpIsConnected() override { return m_connected; }
    void mpConnect() override {}
    void mpDisconnect() override {}
    QString mpGetPeerAddress() override { return QStringLiteral("127.0.0.1"); }
};

// One delivered block as the delegate saw it. The payload is held by value, so it stays valid
// after the callback has returned.
struct Block {
    QByteArray payload;
    quint8 type;
};

// Records the callbacks in arrival order, so a test can check both what was reported and what was
// not, such as an error that must not also count as a loss.
class RecordingDelegate : public EDSConnectionDelegate {
public:
    std::vector<Block> blocks;
    QStringList errors;
    int lost = 0;
    int established = 0;
    void mpConnectionEstablished(EDSConnection*) override { ++established; }
    void mpConnectionLost(EDSConnection*) override { ++lost; }
    void mpConnectionError(EDSConnection*, QString error) override { errors << error; }
    void mpDataBlockReceived(EDSConnection*, const QByteArray& payload, quint8 type) override
    {
        blocks.push_back(Block{payload, type});
    }
};

// Builds the header a peer would send: the length as four big-endian bytes, then a type byte
// unless type is negative. header(3, 9) gives 00 00 00 03 09; the length counts the payload alone,
// not the type byte.
QByteArray header(quint32 n, int type = -1)
{
    QByteArray h;
    // The conversion to char keeps the low eight bits, so the shifted values need no mask.
    h.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
    if (type >= 0)
        h.append(char(type));
    return h;
}

// One scenario: the byte chunks in the order they are pushed, then the blocks and errors they must
// lead to. typeByte selects the five-byte header instead of the four-byte one.
struct FramingCase {
    const char* name;
    bool typeByte;
    std::vector<QByteArray> arrivals;
    std::vector<Block> expected;
    QStringList errors;
};

TEST(BlockConnectionFraming, ArrivalsAreCutIntoBlocks)
{
    // 5242880 is 5 * 1024 * 1024. The limit is inclusive: this size is delivered, while 5242881 is
    // refused on its header, with just three payload bytes sent.
    const QByteArray big(5242880, 'x');
    const std::vector<FramingCase> cases = {
        {"largest block accepted", false, {header(5242880) + big}, {{big, 0}}, {}},
        {"one byte over the limit refused", false, {header(5242881) + "abc"}, {},
         {"Size of data block is bigger than allowed. Size: 5242881."}},
        {"typed keep-alive reaches no delegate", true, {QByteArray(5, '\0')}, {}, {}},
        {"untyped keep-alive then block", false, {QByteArray(4, '\0') + header(2) + "hi"}, {{"hi", 0}}, {}},
        {"header split 3 + rest", true, {header(3, 7).left(3), header(3, 7).mid(3) + "abc"}, {{"abc", 7}}, {}},
        {"body split across arrivals", false, {header(6) + "abc", "def"}, {{"abcdef", 0}}, {}},
        {"two blocks in one arrival", true,
         {header(1, 1) + "A" + header(2, 2) + "BB"}, {{"A", 1}, {"BB", 2}}, {}},
        {"partial header left in the device", false, {header(2).left(2)}, {}, {}},
    };
    for (const FramingCase& c : cases) {
        // Names the scenario in a failure message, since the cases share the same assertions.
        SCOPED_TRACE(c.name);
        MemoryConnection device;
        RecordingDelegate delegate;
        // Declared after the device and the delegate, so it is destroyed before the two objects it
        // points to.
        EDSConnection connection(&device, &delegate, QStringLiteral("DataConnection"), c.typeByte);
        for (const QByteArray& arrival : c.arrivals)
            device.push(arrival);
        // Must stop the test on a mismatch, because the loop below indexes delegate.blocks by the
        // expected size.
        ASSERT_EQ(delegate.blocks.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            // Compared inside EXPECT_TRUE so that a failure does not print payloads of 5 MiB.
            EXPECT_TRUE(delegate.blocks[i].payload == c.expected[i].payload);
            EXPECT_EQ(delegate.blocks[i].type, c.expected[i].type);
        }
        EXPECT_EQ(delegate.errors, c.errors);
        // A refused size is reported as an error and does not count as a lost connection.
        EXPECT_EQ(delegate.lost, 0);
    }
}

// Fills the input buffer directly and emits one signal for two complete blocks. The connection
// therefore has to go on reading until no whole block is left; handling one block per signal would
// leave "2" behind.
TEST(BlockConnectionFraming, TwoBlocksArriveWithinOneReadySignal)
{
    MemoryConnection device;
    RecordingDelegate delegate;
    EDSConnection connection(&device, &delegate, QStringLiteral("AdminConnection"), false);
    device.m_in = header(1) + "1" + header(1) + "2";
    emit device.sgReadyRead();
    ASSERT_EQ(delegate.blocks.size(), 2u);
    EXPECT_EQ(delegate.blocks[0].payload, QByteArray("1"));
    EXPECT_EQ(delegate.blocks[1].payload, QByteArray("2"));
}

TEST(BlockConnectionSending, HeadersCarryLengthAndTypeOnlyWhileConnected)
{
    struct Case {
        bool typeByte;
        bool connected;
        QByteArray expected;
    };
    // Without a type byte the type 9 is dropped from the wire. While disconnected, nothing is
    // written, not even a header.
    const std::vector<Case> cases = {
        {false, true, header(3) + "abc"},
        {true, true, header(3, 9) + "abc"},
        {true, false, QByteArray()},
    };
    for (const Case& c : cases) {
        MemoryConnection device;
        device.m_connected = c.connected;
        RecordingDelegate delegate;
        EDSConnection connection(&device, &delegate, QStringLiteral("DataConnection"), c.typeByte);
        // The return value tells the caller whether the block was accepted, so here it must equal
        // the connected flag.
        EXPECT_EQ(connection.mpSendDataBlock("abc", 9), c.connected);
        EXPECT_EQ(device.m_out, c.expected);
    }

    MemoryConnection device;
    RecordingDelegate delegate;
    EDSConnection connection(&device, &delegate, QStringLiteral("AdminConnection"), false);
    // The single character takes two bytes in UTF-8, so the header must say 2: lengths count
    // encoded bytes, not characters.
    EXPECT_TRUE(connection.mpSendMessage(QStringLiteral("é"), 0));
    EXPECT_EQ(device.m_out, header(2) + QByteArray("\xc3\xa9"));
    // Leaves just the keep-alive in the buffer for the next comparison.
    device.m_out.clear();
    // A keep-alive is a block of length zero, which without a type byte is four zero bytes. The
    // framing cases above check that such a block is not delivered.
    connection.mpOnSendAliveMessageTimeout();
    EXPECT_EQ(device.m_out, header(0));
}

// Shows how another thread may send: it posts events to the connection instead of calling it, and
// the writing happens on the thread that delivers the events.
TEST(BlockConnectionSending, EventsPostedFromAnotherThreadAreSentInOrder)
{
    MemoryConnection device;
    RecordingDelegate delegate;
    EDSConnection connection(&device, &delegate, QStringLiteral("DataConnection"), true);
    std::thread producer([&] {
        QByteArray frame("frame");
        QCoreApplication::postEvent(&connection, new EDSConnectionDataBlockEvent(frame, 1));
        frame[0] = 'X'; // the event holds its own copy
        QCoreApplication::postEvent(&connection, new EDSConnectionMessageEvent(QStringLiteral("<Alive/>")));
    });
    // Both events are queued once the thread has ended. Delivering earlier could find one event or
    // none.
    producer.join();
    // Delivers the queued events at once on this thread, with no event loop running.
    QCoreApplication::sendPostedEvents(&connection);
    // The message goes out with type 0 and its length of 8 bytes, after the data block that was
    // posted first.
    EXPECT_EQ(device.m_out, header(5, 1) + "frame" + header(8, 0) + "<Alive/>");
}

// Drives the silence check with a hand-set clock. More than 2000 ms without incoming bytes is a
// loss, and the loss is reported again at a later check if the silence lasts.
TEST(BlockConnectionAlive, SilenceIsReportedAtEveryCheckAndKeepAlivesPreventIt)
{
    qint64 now = 0;
    MemoryConnection device;
    RecordingDelegate delegate;
    // The clock lambda reads now by reference, so changing the variable moves the connection's
    // time.
    EDSConnection connection(&device, &delegate, QStringLiteral("DataConnection"), true, [&] { return now; });

    now = 3000;
    connection.mpOnCheckAliveMessageTimeout();
    EXPECT_EQ(delegate.lost, 1);
    now = 6000;
    connection.mpOnCheckAliveMessageTimeout();
    EXPECT_EQ(delegate.lost, 2);

    // Keep-alives every 1000 ms from here on: no further loss.
    for (int i = 0; i < 9; ++i) {
        // Time runs from 7000 to 15000 in this loop. The checks at 9000, 12000 and 15000 come
        // right after a keep-alive, so the measured silence is zero.
        now += 1000;
        device.push(QByteArray(5, '\0'));
        if (i % 3 == 2)
            connection.mpOnCheckAliveMessageTimeout();
    }
    EXPECT_EQ(delegate.lost, 2);
    // Keep-alives refresh the time of last contact but do not reach the delegate as blocks.
    EXPECT_TRUE(delegate.blocks.empty());

    // Exactly 2000 ms of silence is not yet a loss.
    now += 2000;
    // The last bytes came at 15000 and it is now 17000. The comparison has to be strictly greater
    // than 2000 for this to pass.
    connection.mpOnCheckAliveMessageTimeout();
    EXPECT_EQ(delegate.lost, 2);
}

TEST(BlockConnectionBandwidth, MeasuredPerIntervalAndTrackedUntilDestruction)
{
    MemoryConnection device;
    RecordingDelegate delegate;
    // The tracker is one instance shared by the whole process, so the totals before this test are
    // noted and later results are compared as differences from them.
    float totalUp = 0, totalDown = 0;
    EDSConnectionBandwidthTracker::mpGetInstance()->mpGetTotalBandwidth(&totalUp, &totalDown);
    {
        EDSConnection connection(&device, &delegate, QStringLiteral("DataConnection"), false);
        QSignalSpy spy(&connection, &EDSConnection::sgBandwidthMeasurementDone);
        // The rates come out in megabits per second: 500000 bytes * 8 / 2 s = 2.0 up, and 250000
        // bytes * 8 / 2 s = 1.0 down.
        connection.mpSetBandwidthMeasurementInterval(2000);
        connection.mpSetBandwidthMeasurementEnabled(true);
        ASSERT_TRUE(connection.mpSendDataBlock(QByteArray(500000 - 4, 'v'), 0)); // header counted too
        device.push(header(250000 - 4) + QByteArray(250000 - 4, 'w'));
        // Ends the interval by hand. The rate is computed from the configured 2000 ms, not from
        // the short time that really passed.
        connection.mpOnBandwidthMeasurementTimeout();
        // The spy is indexed below, so a missing signal must end the test here.
        ASSERT_EQ(spy.count(), 1);
        EXPECT_FLOAT_EQ(spy[0][0].toFloat(), 2.0f);
        EXPECT_FLOAT_EQ(spy[0][1].toFloat(), 1.0f);
        float up = 0, down = 0;
        EDSConnectionBandwidthTracker::mpGetInstance()->mpGetTotalBandwidth(&up, &down);
        EXPECT_FLOAT_EQ(up - totalUp, 2.0f);
        EXPECT_FLOAT_EQ(down - totalDown, 1.0f);

        // No traffic since the last report, so a second interval yields zero.
        connection.mpOnBandwidthMeasurementTimeout(); // counters were reset
        EXPECT_FLOAT_EQ(spy[1][0].toFloat(), 0.0f);
    }
    // The connection left the scope above, and its share must leave the totals with it; otherwise
    // closed connections would keep adding to the sum.
    float up = 0, down = 0;
    EDSConnectionBandwidthTracker::mpGetInstance()->mpGetTotalBandwidth(&up, &down);
    EXPECT_FLOAT_EQ(up, totalUp);
    EXPECT_FLOAT_EQ(down, totalDown);
}

TEST(BlockConnectionSignals, ConnectionSignalsReachTheDelegate)
{
    MemoryConnection device;
    RecordingDelegate delegate;
    EDSConnection connection(&device, &delegate, QStringLiteral("AdminConnection"), false);
    EXPECT_EQ(connection.mpGetPeerAddress(), QStringLiteral("127.0.0.1"));
    emit device.sgConnected();
    EXPECT_EQ(delegate.established, 1);
    // The address is empty after sgConnected although the device still answers 127.0.0.1. Code
    // that needs the peer's address after that point cannot rely on this call.
    EXPECT_TRUE(connection.mpGetPeerAddress().isEmpty());
    emit device.sgError(QStringLiteral("refused"));
    EXPECT_EQ(delegate.errors, QStringList{QStringLiteral("refused")});
    emit device.sgDisconnected();
    EXPECT_EQ(delegate.lost, 1);
}

// Runs the event loop until done() holds or the time is up. Sockets on this thread make no
// progress without it. done() is called once more at the end, so it must tolerate repeated calls,
// as the one collecting bytes with readAll does.
bool waitFor(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Blocks both ways over a real loopback TCP connection, the peer a plain socket.
TEST(BlockConnectionLoopback, BlocksCrossARealTcpConnection)
{
    QTcpServer server;
    // Port 0 lets the system choose a free port, which serverPort() then reports, so parallel test
    // runs do not collide.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, server.serverPort());
    ASSERT_TRUE(waitFor([&] { return server.hasPendingConnections(); }));
    QTcpSocket* accepted = server.nextPendingConnection();
    auto device = std::make_unique<EDSNetworkConnection>(accepted);
    RecordingDelegate delegate;
    auto connection =
        std::make_unique<EDSConnection>(device.get(), &delegate, QStringLiteral("DataConnection"), true);

    // One MiB is likely to arrive in many reads. Byte i is the low byte of i * 31, so neighbouring
    // bytes differ and lost or shifted data shows up.
    QByteArray bulk(1 << 20, '\0');
    for (int i = 0; i < bulk.size(); ++i)
        bulk[i] = char(i * 31);
    // Three frames follow each other: the bulk block, a keep-alive of five zero bytes, and "tail".
    // Two blocks are expected, which shows that the keep-alive is skipped without losing the
    // position in the stream.
    peer.write(header(bulk.size(), 1) + bulk + QByteArray(5, '\0') + header(4, 3) + "tail");
    ASSERT_TRUE(waitFor([&] { return delegate.blocks.size() == 2; }));
    EXPECT_TRUE(delegate.blocks[0].payload == bulk);
    EXPECT_EQ(delegate.blocks[1].type, 3);
    EXPECT_EQ(delegate.blocks[1].payload, QByteArray("tail"));

    ASSERT_TRUE(connection->mpSendDataBlock("pong", 4));
    QByteArray got;
    // The nine bytes are four of length, one of type and four of payload. They may come in several
    // reads, so they are collected across calls.
    ASSERT_TRUE(waitFor([&] {
        got += peer.readAll();
        return got.size() >= 9;
    }));
    EXPECT_EQ(got.left(9), header(4, 4) + "pong");
    // The connection holds a plain pointer to the device, so it has to go first.
    connection.reset();
    device.reset();
}

// Accepts one descriptor and declines others. Returning true means taking over the connection,
// which this handler then owns; returning false leaves it with the server.
class TakingHandler : public EDSConnectionServerHandler {
public:
    explicit TakingHandler(const QString& wanted) : m_wanted(wanted) {}
    bool mpHandleConnection(EDSNetworkConnection* connection, QString descriptor) override
    {
        // Noted before the comparison, so declined offers count too.
        offered << descriptor;
        if (descriptor != m_wanted)
            return false;
        taken.reset(connection);
        return true;
    }
    QStringList offered;
    std::unique_ptr<EDSNetworkConnection> taken;

private:
    QString m_wanted;
};

// The greeting a client sends first: the text's length as two big-endian bytes, then the text.
// "ab12/<AdminConnection/>" has 23 bytes and starts with 00 17. The text may have at most 65535
// bytes.
QByteArray descriptorMessage(const QByteArray& text)
{
    return QByteArray(1, char(text.size() >> 8)) + QByteArray(1, char(text.size() & 0xFF)) + text;
}

// Accepted connections are offered by descriptor to the handlers in registration order.
TEST(BlockConnectionServer, DispatchesByDescriptorInRegistrationOrder)
{
    EDSConnectionServer server(0);
    ASSERT_TRUE(server.mpStartListening(QHostAddress::LocalHost));
    TakingHandler admin(QStringLiteral("ab12/<AdminConnection/>"));
    TakingHandler data(QStringLiteral("ab12/<DataConnection sessionID=\"R\"/>"));
    server.mpAddHandler(&admin);
    server.mpAddHandler(&data);
    server.mpAddHandler(&admin); // a second registration changes nothing

    // The offers are running totals over the cases, not counts for one connection.
    struct Case {
        QByteArray descriptor;
        int adminOffers;
        int dataOffers;
    };
    // admin is registered first and is asked each time; data is asked when admin declines. The
    // second descriptor thus raises admin to 2 and data to 1. If the repeated registration
    // counted, admin would get extra offers.
    const std::vector<Case> cases = {
        {"ab12/<AdminConnection/>", 1, 0},
        {"ab12/<DataConnection sessionID=\"R\"/>", 2, 1},
        {"ab12/<Unknown/>", 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.descriptor.constData());
        QTcpSocket peer;
        peer.connectToHost(QHostAddress::LocalHost, server.serverPort());
        ASSERT_TRUE(waitFor([&] { return peer.state() == QAbstractSocket::ConnectedState; }));
        peer.write(descriptorMessage(c.descriptor));
        ASSERT_TRUE(waitFor([&] { return admin.offered.size() == c.adminOffers && data.offered.size() == c.dataOffers; }));
        if (c.descriptor == "ab12/<Unknown/>") {
            // Nobody took it: the server closes it.
            ASSERT_TRUE(waitFor([&] { return peer.state() == QAbstractSocket::UnconnectedState; }));
        }
    }
    ASSERT_TRUE(admin.taken);
    ASSERT_TRUE(data.taken);
    EXPECT_EQ(data.taken->mpGetDescriptor(), QStringLiteral("ab12/<DataConnection sessionID=\"R\"/>"));

    // A peer that leaves before naming itself reaches no handler.
    server.mpRemoveHandler(&data);
    {
        QTcpSocket peer;
        peer.connectToHost(QHostAddress::LocalHost, server.serverPort());
        ASSERT_TRUE(waitFor([&] { return peer.state() == QAbstractSocket::ConnectedState; }));
        // Half of the two-byte length. The explicit size is needed because a literal that begins
        // with a zero byte would otherwise give an empty array.
        peer.write(QByteArray("\x00", 1));
        peer.flush();
        peer.disconnectFromHost();
    }
    // A later connection shows that the unfinished one had no effect: admin had three offers, so
    // this one must be the fourth.
    QTcpSocket last;
    last.connectToHost(QHostAddress::LocalHost, server.serverPort());
    ASSERT_TRUE(waitFor([&] { return last.state() == QAbstractSocket::ConnectedState; }));
    last.write(descriptorMessage("ab12/<DataConnection sessionID=\"S\"/>"));
    ASSERT_TRUE(waitFor([&] { return admin.offered.size() == 4; }));
    EXPECT_EQ(admin.offered.last(), QStringLiteral("ab12/<DataConnection sessionID=\"S\"/>"));
    EXPECT_EQ(data.offered.size(), 2); // removed handlers are not asked
}

} // namespace
