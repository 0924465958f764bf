// USBChannel over a scripted EDS connection (time-outs, peek, backlog, failed connects) and through
// the python3 Button over the simulated HID link to a python3 TCP peer on the loopback address
// (greeting and reply, the data channel's reply-first order, peek then read).
#include "ButtonDevice.h"

#include "button/EDSUSBConnectionClient.h"
#include "connection/EDSAbstractConnection.h"
#include "connection/EDSConnectionClient.h"
#include "connection/button/USBChannel.h"

#include <testsupport/EventLoop.h>
#include <testsupport/LogCapture.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

namespace {

// A connection whose incoming bytes, backlog and connect outcome the test sets; any thread.
class ScriptedConnection : public EDSAbstractConnection {
public:
    struct Script {
        std::mutex mutex;
        QByteArray incoming;
        QByteArray written;
        qint64 backlog = 0;
        bool refuse = false; // connect ends in sgDisconnected
        std::atomic<bool> connected{false};
        std::atomic<bool> deleted{false};
    };
    explicit ScriptedConnection(std::shared_ptr<Script> script) : m_script(std::move(script)) {}
    ~ScriptedConnection() override { m_script->deleted = true; }

    qint64 mpWriteData(const char* data, qint64 length) override
    {
        std::lock_guard<std::mutex> lock(m_script->mutex);
        m_script->written.append(data, int(length));
        return length;
    }
    qint64 mpWrite(const QByteArray& data) override { return mpWriteData(data.constData(), data.size()); }
    qint64 mpBytesAvailable() override
    {
        std::lock_guard<std::mutex> lock(m_script->mutex);
        return m_script->incoming.size();
    }
    qint64 mpBytesToWrite() override
    {
        std::lock_guard<std::mutex> lock(m_script->mutex);
        return m_script->backlog;
    }
    QByteArray mpRead(qint64 max) override
    {
        std::lock_guard<std::mutex> lock(m_script->mutex);
        const QByteArray out = m_script->incoming.left(int(max));
        m_script->incoming.remove(0, out.size());
        return out;
    }
    qint64 mpRead(char* data, qint64 max) override
    {
        const QByteArray out = mpRead(max);
        memcpy(data, out.constData(), size_t(out.size()));
        return out.size();
    }
    qint64 mpPeek(char*, qint64) override { return 0; }
    QByteArray mpReadAll() override { return mpRead(1 << 30); }
    bool mpFlush() override { return true; }
    bool mpIsConnected() override { return m_script->connected; }
    void mpConnect() override
    {
        m_script->connected = !m_script->refuse;
        if (m_script->refuse)
            emit sgDisconnected();
        else
            emit sgConnected();
    }
    void mpDisconnect() override {}
    QString mpGetPeerAddress() override { return {}; }

private:
    std::shared_ptr<Script> m_script;
};

class ScriptedClient : public EDSConnectionClient {
public:
    std::shared_ptr<ScriptedConnection::Script> script = std::make_shared<ScriptedConnection::Script>();
    bool none = false; // answers no connection at all
    std::atomic<int> asked{0};
    QString lastDescriptor, lastAddress;
    EDSAbstractConnection* mpAddConnection(QString descriptor, QString address) override
    {
        ++asked;
        lastDescriptor = descriptor;
        lastAddress = address;
        return none ? nullptr : new ScriptedConnection(script);
    }
};

} // namespace

TEST(USBChannel, ReadsWholeRemaindersPeeksAndTimesOut)
{
    ScriptedClient client;
    USBChannel channel(&client, QStringLiteral("127.0.0.1:3268"), 150);
    channel.setLabels("", "REPLY");
    {
        std::lock_guard<std::mutex> lock(client.script->mutex);
        client.script->incoming = QByteArray("REPLY-DATA..") + "ABCDEFGHIJKLMNOP";
    }
    ASSERT_EQ(channel.open(), 0);
    EXPECT_EQ(client.lastDescriptor, QStringLiteral("127.0.0.1:3268"));
    EXPECT_EQ(client.lastAddress, QStringLiteral("127.0.0.1:3268"));
    // Data channel: no greeting, the reply read first.
    EXPECT_TRUE(channel.isOpen());
    EXPECT_TRUE(client.script->written.isEmpty());

    char buffer[16] = {};
    // Peek 4 then read 12: the peeked four first, then the next eight of the connection.
    ASSERT_EQ(channel.peek(buffer, 4), 4);
    EXPECT_EQ(QByteArray(buffer, 4), QByteArray("ABCD"));
    ASSERT_EQ(channel.read(buffer, 12), 12);
    EXPECT_EQ(QByteArray(buffer, 12), QByteArray("ABCDEFGHIJKL"));
    // Four remain; a read of 10 never takes a part: 0 after the read time-out, the bytes stay.
    auto& log = testsupport::LogCapture::instance();
    log.clear();
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(channel.read(buffer, 10), 0);
    EXPECT_GE(clock.elapsed(), 140);
    EXPECT_EQ(log.count("USBChannel: Requested 10 bytes, received 0 bytes (127.0.0.1:3268) ..."), 1);
    ASSERT_EQ(channel.read(buffer, 4), 4);
    EXPECT_EQ(QByteArray(buffer, 4), QByteArray("MNOP"));

    // Nothing arrives: the wait for data answers 0 after its short bound.
    EXPECT_EQ(channel.waitForData(), 0);
    {
        std::lock_guard<std::mutex> lock(client.script->mutex);
        client.script->incoming = "x";
    }
    EXPECT_EQ(channel.waitForData(), 1);

    QSignalSpy disconnected(&channel, &USBChannel::sgDisconnected);
    EXPECT_EQ(channel.close(), 0);
    EXPECT_EQ(disconnected.count(), 1);
    EXPECT_TRUE(client.script->deleted); // released with the set-up thread
    EXPECT_EQ(channel.waitForData(), -1);
    EXPECT_EQ(channel.read(buffer, 1), -1);
    EXPECT_EQ(channel.write("a", 1), -1);
    // Closing a closed channel does nothing.
    EXPECT_EQ(channel.close(), 0);
    EXPECT_EQ(disconnected.count(), 1);
}

TEST(USBChannel, WritesAreRefusedAboveTheBacklogLimit)
{
    ScriptedClient client;
    USBChannel channel(&client, QStringLiteral("127.0.0.1:3268"), 100);
    {
        std::lock_guard<std::mutex> lock(client.script->mutex);
        client.script->incoming = "HELLO-SERVER";
    }
    channel.setLabels("HELLO-CLIENT-AND-MORE", "HELLO-whatever");
    ASSERT_EQ(channel.open(), 0);
    EXPECT_TRUE(channel.isOpen());
    {
        std::lock_guard<std::mutex> lock(client.script->mutex);
        EXPECT_EQ(client.script->written, QByteArray("HELLO-CLIENT")); // the first 12 bytes only
        client.script->written.clear();
    }
    struct Case {
        qint64 backlog;
        int result;
    };
    for (const Case& c : {Case{4194305, -1}, Case{4194304, 3}, Case{0, 3}}) {
        {
            std::lock_guard<std::mutex> lock(client.script->mutex);
            client.script->backlog = c.backlog;
            client.script->written.clear();
        }
        EXPECT_EQ(channel.write("abc", 3), c.result) << c.backlog;
        std::lock_guard<std::mutex> lock(client.script->mutex);
        EXPECT_EQ(client.script->written.size(), c.result > 0 ? 3 : 0) << c.backlog;
    }
    EXPECT_EQ(channel.sync(), 0);
}

TEST(USBChannel, FailedConnectsEndTheOpen)
{
    for (bool none : {false, true}) {
        ScriptedClient client;
        client.none = none;
        client.script->refuse = true;
        USBChannel channel(&client, QStringLiteral("127.0.0.1:3268"), 100);
        QSignalSpy disconnected(&channel, &USBChannel::sgDisconnected);
        QSignalSpy connected(&channel, &USBChannel::sgConnected);
        EXPECT_EQ(channel.open(), -1) << none;
        EXPECT_EQ(disconnected.count(), 1) << none;
        EXPECT_EQ(connected.count(), 0) << none;
        EXPECT_FALSE(channel.isOpen());
        EXPECT_EQ(channel.waitForData(), -1);
        // Another attempt asks for a new connection.
        EXPECT_EQ(channel.open(), -1);
        EXPECT_EQ(client.asked, 2);
    }
}

namespace {

// Per connection (the Button link sends no descriptor message for an address descriptor): up to
// 1 s for a 12-byte greeting: "HELLO-CLIENT" gets "HELLO-SERVER" (a differing tail after five equal bytes: "HELLO"
// + "-server!"), anything else "WRONG-REPLY!"; no greeting gets "DATA!-reply." Then 16 payload
// bytes "ABCDEFGHIJKLMNOP", then an echo.
class GreetingPeer {
public:
    GreetingPeer()
    {
        static const char* script = R"(
import socket, threading
s = socket.socket(); s.bind(('127.0.0.1', 0)); s.listen(8)
print('PORT %d' % s.getsockname()[1], flush=True)
def exact(c, n):
    b = b''
    while len(b) < n:
        d = c.recv(n - len(b))
        if not d: raise EOFError
        b += d
    return b
def serve(c):
    try:
        c.settimeout(1.0)
        try:
            greeting = exact(c, 12)
        except socket.timeout:
            greeting = None
        c.settimeout(None)
        if greeting is None: reply = b'DATA!-reply.'
        elif greeting == b'HELLO-CLIENT': reply = b'HELLO-server!'[:12]
        else: reply = b'WRONG-REPLY!'
        print('GREETING %s' % (greeting or b'-').decode(), flush=True)
        c.sendall(reply + b'ABCDEFGHIJKLMNOP')
        while True:
            d = c.recv(65536)
            if not d: break
            c.sendall(d)
    except EOFError:
        pass
    c.close()
while True:
    c, _ = s.accept()
    threading.Thread(target=serve, args=(c,), daemon=True).start()
)";
        m_process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script)});
        m_process.waitForStarted(20000);
        if (m_process.waitForReadyRead(20000)) {
            const QByteArray line = m_process.readLine().trimmed();
            if (line.startsWith("PORT "))
                m_port = line.mid(5).toInt();
        }
    }
    ~GreetingPeer()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    int port() const { return m_port; }

private:
    QProcess m_process;
    int m_port = 0;
};

ButtonEventCallbacks noCallbacks()
{
    ButtonEventCallbacks c;
    c.pressed = [](int64_t) {};
    c.released = [](int64_t) {};
    return c;
}

// Runs `work` on a thread of its own (as the mirroring client does) while this thread's event loop
// serves the Button link.
template <typename F>
auto offThread(F work) -> decltype(work())
{
    auto future = std::async(std::launch::async, work);
    testsupport::spinUntil([&] { return future.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; },
                           90000);
    return future.get();
}

} // namespace

TEST(USBChannelThroughButton, CommandAndDataChannelsShakeHandsWithThePeer)
{
    EDSUSBConnectionClient::resetCommandSupport();
    GreetingPeer peer;
    ASSERT_GT(peer.port(), 0);
    ButtonDevice device(peer.port());
    ASSERT_TRUE(device.started());
    EDSUSBConnectionClient client(nullptr, QString(), QString(), noCallbacks(), 0, 0, device.path(), true);
    ASSERT_TRUE(client.isDongleConnectionUp());
    QSignalSpy initialized(&client, &EDSUSBConnectionClient::sgInitialized);
    ASSERT_TRUE(testsupport::spinUntil([&] { return initialized.count() > 0; }, 20000)) << device.errors();

    const QString descriptor = QStringLiteral("127.0.0.1:%1").arg(peer.port());
    struct Case {
        const char* greeting;
        const char* expected;
        bool open;
    };
    // Command channel: greeting first, the reply's first five bytes compared (its tail differs);
    // a wrong reply leaves the channel not open although open answered 0; the data channel waits
    // for the reply first.
    for (const Case& c : {Case{"HELLO-CLIENT", "HELLO-SERVER", true}, Case{"NOT-A-HELLO!", "HELLO-SERVER", false},
                          Case{"", "DATA!", true}}) {
        USBChannel channel(&client, descriptor, 5000);
        channel.setLabels(c.greeting, c.expected);
        QSignalSpy connected(&channel, &USBChannel::sgConnected);
        EXPECT_EQ(offThread([&] { return channel.open(); }), 0) << c.greeting;
        EXPECT_EQ(channel.isOpen(), c.open) << c.greeting;
        EXPECT_EQ(connected.count(), c.open ? 1 : 0) << c.greeting;
        if (!c.open)
            continue;
        const QByteArray got = offThread([&] {
            char buffer[16] = {};
            QByteArray out;
            if (channel.peek(buffer, 4) == 4)
                out += QByteArray(buffer, 4) + "|";
            if (channel.read(buffer, 12) == 12)
                out += QByteArray(buffer, 12) + "|";
            if (channel.write("echo", 4) == 4 && channel.read(buffer, 8) == 8)
                out += QByteArray(buffer, 8);
            return out;
        });
        EXPECT_EQ(got, QByteArray("ABCD|ABCDEFGHIJKL|MNOPecho")) << c.greeting;
        QSignalSpy disconnected(&channel, &USBChannel::sgDisconnected);
        offThread([&] { return channel.close(); });
        EXPECT_EQ(disconnected.count(), 1);
    }
}
