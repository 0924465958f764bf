#include "eds/EDSIODevice.h"
#include "eds/EDSLocalCommunication.h"
#include "eds/EDSMessageStream.h"

#include "MemoryDevice.h"

#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Bytes pushed in by the test, read by the stream; written bytes are collected.
using MemoryDevice = edstest::MemoryDevice<EDSIODevice>;

QByteArray frame(const QByteArray& body)
{
    QByteArray bytes;
    bytes.append(char((body.size() >> 8) & 0xFF)).append(char(body.size() & 0xFF)).append(body);
    return bytes;
}

template <typename Predicate>
bool waitFor(Predicate predicate, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!predicate()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

QStringList texts(const QSignalSpy& spy)
{
    QStringList result;
    for (const auto& arguments : spy)
        result << arguments.at(0).toString();
    return result;
}

} // namespace

TEST(EDSMessageStream, ReassemblesSplitAndJoinedMessages)
{
    MemoryDevice device;
    auto* stream = new EDSMessageStream(&device);
    QSignalSpy spy(stream, &EDSMessageStream::sgMessageReceived);
    stream->mpStartListening(false);

    const QByteArray one = frame(QStringLiteral("Grüße <Alive/>").toUtf8());
    for (char byte : one)
        device.push(QByteArray(1, byte));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("Grüße <Alive/>"));

    device.push(frame("first") + frame("second"));
    EXPECT_TRUE(waitFor([&] { return spy.count() == 3; }));
    EXPECT_EQ(texts(spy), (QStringList{QStringLiteral("Grüße <Alive/>"), "first", "second"}));

    // Largest message: FF FF header, read back whole.
    const QByteArray big(65535, 'x');
    EXPECT_TRUE(stream->mpSendMessage(QString::fromLatin1(big)));
    EXPECT_EQ(device.m_out.left(2), QByteArray("\xFF\xFF", 2));
    EXPECT_EQ(device.m_out.size(), 65537);
    device.push(device.m_out);
    EXPECT_TRUE(waitFor([&] { return spy.count() == 4; }));
    EXPECT_EQ(spy.at(3).at(0).toString().size(), 65535);

    // Too long for the header: refused instead of sending a wrong length.
    device.m_out.clear();
    EXPECT_FALSE(stream->mpSendMessage(QString(65536, QLatin1Char('y'))));
    EXPECT_TRUE(device.m_out.isEmpty());
}

TEST(EDSMessageStream, SingleMessageLeavesTheRestAndZeroLengthIsAnError)
{
    MemoryDevice device;
    auto* stream = new EDSMessageStream(&device);
    QSignalSpy messages(stream, &EDSMessageStream::sgMessageReceived);
    QSignalSpy errors(stream, &EDSMessageStream::sgErrorEncountered);
    device.m_in = frame("only") + frame("later");
    stream->mpStartListening(true); // reads what arrived before listening
    QCoreApplication::processEvents();
    EXPECT_EQ(texts(messages), QStringList{"only"});
    EXPECT_EQ(device.m_in, frame("later"));

    device.m_in.clear();
    stream->mpStartListening(false);
    device.push(QByteArray("\x00\x00junk", 6));
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).toString(), QStringLiteral("Zero block encountered."));
    device.push(frame("after"));
    EXPECT_EQ(messages.count(), 2);
}

class LocalChannel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::chmod(m_runtime.path().c_str(), 0700);
        m_env.set("XDG_RUNTIME_DIR", m_runtime.path());
    }
    testsupport::TempDir m_runtime;
    testsupport::ScopedEnv m_env;
};

TEST_F(LocalChannel, ModeZeroServesThenConnectsAndCarriesMessagesBothWays)
{
    EDSLocalCommunication server(QStringLiteral("chan"));
    ASSERT_TRUE(server.mpStartCommunication(0));
    EXPECT_EQ(server.mpGetState(), EDSLocalCommunication::Server);
    EXPECT_EQ(server.serverPath().toStdString(), m_runtime.file("chan"));
    struct stat info {};
    ASSERT_EQ(::stat(m_runtime.file("chan").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    QSignalSpy counts(&server, &EDSLocalCommunication::sgNumberOfConnectionsChanged);
    QSignalSpy atServer(&server, &EDSLocalCommunication::sgMessageReceivedFromOtherInstance);
    EDSLocalCommunication client(QStringLiteral("chan"));
    ASSERT_TRUE(client.mpStartCommunication(0));
    EXPECT_EQ(client.mpGetState(), EDSLocalCommunication::Client);
    ASSERT_TRUE(waitFor([&] { return server.mpGetNumberOfConnections() == 1; }));
    EXPECT_EQ(counts.at(0).at(0).toUInt(), 0u);
    EXPECT_EQ(counts.at(0).at(1).toUInt(), 1u);

    QSignalSpy atClient(&client, &EDSLocalCommunication::sgMessageReceivedFromOtherInstance);
    client.mpSendMessage(QStringLiteral("showStatus"));
    server.mpSendMessage(QStringLiteral("exit"));
    EXPECT_TRUE(waitFor([&] { return atServer.count() == 1 && atClient.count() == 1; }));
    EXPECT_EQ(texts(atServer), QStringList{"showStatus"});
    EXPECT_EQ(texts(atClient), QStringList{"exit"});

    client.mpStopCommunication();
    EXPECT_TRUE(waitFor([&] { return server.mpGetNumberOfConnections() == 0; }));
}

TEST_F(LocalChannel, TalksToAPeerUsingTheTwoByteFraming)
{
    EDSLocalCommunication server(QStringLiteral("peer"));
    ASSERT_TRUE(server.mpStartCommunication(2));
    QSignalSpy received(&server, &EDSLocalCommunication::sgMessageReceivedFromOtherInstance);
    const char* script = R"PY(
import socket, struct, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.connect(sys.argv[1])
for text in ("hello from peer", "zwei \u00fc"):
    body = text.encode("utf-8")
    s.sendall(struct.pack(">H", len(body)) + body)
head = b""
while len(head) < 2:
    head += s.recv(2 - len(head))
n = struct.unpack(">H", head)[0]
body = b""
while len(body) < n:
    body += s.recv(n - len(body))
print(body.decode("utf-8"))
)PY";
    QProcess peer;
    peer.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), server.serverPath()});
    ASSERT_TRUE(waitFor([&] { return received.count() == 2; }));
    EXPECT_EQ(texts(received), (QStringList{"hello from peer", QStringLiteral("zwei ü")}));
    server.mpSendMessage(QStringLiteral("answer ä"));
    ASSERT_TRUE(waitFor([&] { return peer.state() == QProcess::NotRunning; }));
    EXPECT_EQ(QString::fromUtf8(peer.readAllStandardOutput()).trimmed(), QStringLiteral("answer ä"));
}

TEST_F(LocalChannel, ConnectOnlyAndUnknownModesFail)
{
    EDSLocalCommunication channel(QStringLiteral("nobody"));
    QLocalSocket::LocalSocketError error = QLocalSocket::UnknownSocketError;
    EXPECT_FALSE(channel.mpStartCommunication(1, &error));
    EXPECT_EQ(error, QLocalSocket::ServerNotFoundError);
    EXPECT_EQ(channel.mpGetState(), EDSLocalCommunication::None);
    EXPECT_NE(::access(m_runtime.file("nobody").c_str(), F_OK), 0); // never served

    ASSERT_TRUE(channel.mpStartCommunication(2));
    EXPECT_FALSE(channel.mpStartCommunication(7));
    EXPECT_EQ(channel.mpGetState(), EDSLocalCommunication::None);
    EXPECT_NE(::access(m_runtime.file("nobody").c_str(), F_OK), 0); // the left-over server is gone
}

TEST_F(LocalChannel, StaleSocketFileIsReplaced)
{
    {
        EDSLocalCommunication first(QStringLiteral("stale"));
        ASSERT_TRUE(first.mpStartCommunication(2));
    }
    // A file left behind under the name (as after a crash) does not block serving.
    testsupport::writeFile(m_runtime.file("stale"), "");
    EDSLocalCommunication second(QStringLiteral("stale"));
    EXPECT_TRUE(second.mpStartCommunication(2));
    EXPECT_EQ(second.mpGetState(), EDSLocalCommunication::Server);
}
