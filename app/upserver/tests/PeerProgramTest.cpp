// The test Base Unit program against openssl's client, and the session against openssl's server
// with a certificate of another CA.
#include "connection/EDSNetworkConnectionClient.h"
#include "testsupport/Process.h"
#include "upserver/UPServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QThread>

#include <memory>
#include <string>

namespace {

QString fromSource(const char* path) { return QString::fromStdString(testsupport::sourceDir() + "/" + path); }

// Whether a socket listens on 127.0.0.1:port, read from the kernel's table so that the listening
// program sees no probe connection.
bool listensOnLoopback(int port)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QByteArray local = "0100007F:" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    table.readLine(); // the heading
    for (QByteArray line = table.readLine(); !line.isEmpty(); line = table.readLine()) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 3 && fields[1] == local && fields[3] == "0A") // 0A: LISTEN
            return true;
    }
    return false;
}

// Starts a program and waits for a line of its standard output that starts with the prefix.
bool startAndWaitFor(QProcess& process, const QString& program, const QStringList& args, const QByteArray& prefix,
                     QByteArray& line, int timeoutMs = 10000)
{
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, args);
    if (!process.waitForStarted(5000))
        return false;
    QElapsedTimer clock;
    clock.start();
    QByteArray buffer;
    while (clock.elapsed() < timeoutMs) {
        process.waitForReadyRead(100);
        buffer += process.readAllStandardOutput();
        for (const QByteArray& l : buffer.split('\n'))
            if (l.startsWith(prefix)) {
                line = l.trimmed();
                return true;
            }
    }
    return false;
}

TEST(PeerProgram, SpeaksTls12WithTheBaseUnitCipherAndTheTestChain)
{
    if (testsupport::findProgram("openssl").empty())
        GTEST_SKIP() << "openssl not installed";
    QProcess peer;
    QByteArray line;
    ASSERT_TRUE(startAndWaitFor(peer, QString::fromStdString(testsupport::binaryDir() + "/tests/peers/baseunit/baseunit_peer"),
                                {}, "PORT ", line));
    const std::string port = line.mid(5).toStdString();
    const auto r = testsupport::runProcess(
        "openssl", {"s_client", "-connect", "127.0.0.1:" + port, "-tls1_2", "-groups", "sect283k1", "-CAfile",
                    fromSource("tests/pki/ca.pem").toStdString(), "-verify_return_error"},
        std::string(), 20000);
    peer.kill();
    peer.waitForFinished(5000);
    EXPECT_NE(r.output.find("ECDHE-ECDSA-AES256-GCM-SHA384"), std::string::npos) << r.output << r.error;
    EXPECT_NE(r.output.find("Verify return code: 0 (ok)"), std::string::npos) << r.output;
}

// openssl s_server with a certificate of another CA: the session aborts the handshake and never
// authenticates; after its attempts it reports one sgDisconnected(0).
TEST(PeerProgram, SessionAbortsAgainstAServerOfAnotherCa)
{
    if (testsupport::findProgram("openssl").empty())
        GTEST_SKIP() << "openssl not installed";
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const QString port = QString::number(probe.serverPort());
    probe.close();
    QProcess server;
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.start(QStringLiteral("openssl"),
                 {"s_server", "-accept", "127.0.0.1:" + port, "-tls1_2", "-groups", "sect283k1", "-cert",
                  fromSource("tests/pki/selfsigned.pem"), "-key", fromSource("tests/pki/selfsigned.key"), "-quiet"});
    ASSERT_TRUE(server.waitForStarted(5000));
    // s_server prints nothing when quiet: wait until it listens.
    QElapsedTimer bound;
    bound.start();
    while (!listensOnLoopback(port.toInt()) && bound.elapsed() < 10000)
        QThread::msleep(10);
    ASSERT_TRUE(listensOnLoopback(port.toInt())) << server.readAll().toStdString();

    QFile ca(fromSource("tests/pki/ca.pem"));
    ASSERT_TRUE(ca.open(QIODevice::ReadOnly));
    UPServer session(QStringLiteral("127.0.0.1:") + port, QStringLiteral("4.0.0"), false,
                     std::make_shared<EDSNetworkConnectionClient>(), ca.readAll());
    session.setAttemptInterval(20);
    int disconnected = 0, asked = 0, errors = 0;
    QObject::connect(&session, &UPServer::sgDisconnected, [&](unifiedprotocol::ErrorCodes) { ++disconnected; });
    QObject::connect(&session, &UPServer::sgAuthenticationAskForPasscode, [&](int, int) { ++asked; });
    QObject::connect(&session, &UPServer::sgConnectionError, [&](QString) { ++errors; });
    session.connectToBaseUnit();
    QElapsedTimer clock;
    clock.start();
    while (disconnected == 0 && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The server was up the whole time: the refusal came from the handshake, not from a closed port.
    EXPECT_EQ(server.state(), QProcess::Running) << server.readAll().toStdString();
    server.kill();
    server.waitForFinished(5000);
    EXPECT_EQ(disconnected, 1);
    EXPECT_EQ(asked, 0);
}

// The program's --multistream makes it a Base Unit that takes two video streams, told the way a
// real one tells it (product and hardware version, the compositor's multiple streams): the session
// hears it with the information notification. A hardware version named otherwise takes one.
TEST(PeerProgram, MultistreamIsAnnouncedAsABaseUnitThatTakesTwoStreams)
{
    struct Case {
        QStringList args;
        int streams;
    };
    const Case cases[] = {{{}, 1}, {{"--multistream"}, 2}, {{"--multistream", "--hardware", "1.0"}, 1}};
    QFile ca(fromSource("tests/pki/ca.pem"));
    ASSERT_TRUE(ca.open(QIODevice::ReadOnly));
    const QByteArray caPem = ca.readAll();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QProcess peer;
        QByteArray line;
        ASSERT_TRUE(startAndWaitFor(
            peer, QString::fromStdString(testsupport::binaryDir() + "/tests/peers/baseunit/baseunit_peer"), c.args,
            "PORT ", line));
        UPServer session(QStringLiteral("127.0.0.1:") + QString::fromLatin1(line.mid(5)), QStringLiteral("4.0.0"), false,
                         std::make_shared<EDSNetworkConnectionClient>(), caPem);
        int streams = 0;
        QObject::connect(&session, &UPServer::sgBaseUnitNumberOfStreamsChanged, [&](int n) { streams = n; });
        session.connectToBaseUnit();
        QElapsedTimer clock;
        clock.start();
        while (streams == 0 && clock.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(streams, c.streams);
        session.disconnectFromBaseUnit();
        peer.kill();
        peer.waitForFinished(5000);
    }
}

} // namespace
