// The TLS protocol channel against openssl s_server on loopback: 100-byte messages per second and
// 64 KiB writes in MB/s, each compared with openssl s_client piping the same bytes to the same
// kind of server. Bytes are counted where s_server writes them (a file), so both roads are
// measured end to end the same way. Target: our rate at least half of s_client's.
#include "connection/EDSAbstractConnectionTLSChannel.h"
#include "connection/EDSNetworkConnectionClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <functional>

namespace {

const QString kPki = QStringLiteral(LUMA_SOURCE_DIR "/tests/pki/");
const QString kCipher = QStringLiteral("ECDHE-ECDSA-AES256-GCM-SHA384");

struct Listener : unifiedprotocol::ChannelEventListener {
    bool connected = false;
    bool failed = false;
    void dataAvailableEvent() override {}
    void connectedEvent() override { connected = true; }
    void disconnectedEvent(std::string reason) override
    {
        if (!connected)
            std::fprintf(stderr, "disconnected: %s\n", reason.c_str());
        failed = true;
    }
};

bool spinUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// An s_server writing what it receives into a file; port 0 on loopback.
struct Server {
    QProcess process;
    QString sink;
    quint16 port = 0;
    explicit Server(const QString& sinkFile) : sink(sinkFile)
    {
        // -quiet keeps the sink pure data but hides the port, so the port is picked here first.
        QTcpServer picker;
        picker.listen(QHostAddress::LocalHost, 0);
        const quint16 picked = picker.serverPort();
        picker.close();
        process.setStandardOutputFile(sink);
        process.start(QStringLiteral("openssl"),
                      {"s_server", "-accept", QStringLiteral("127.0.0.1:%1").arg(picked), "-cert", kPki + "server.pem",
                       "-key", kPki + "server.key", "-tls1_2", "-cipher", kCipher, "-groups", "sect283k1", "-quiet"});
        process.waitForStarted();
        const bool up = spinUntil(
            [&] {
                QTcpSocket probe;
                probe.connectToHost(QHostAddress::LocalHost, picked);
                const bool ok = probe.waitForConnected(100);
                probe.abort();
                return ok;
            },
            10000);
        port = up ? picked : 0;
    }
    ~Server()
    {
        process.kill();
        process.waitForFinished();
    }
    qint64 received() const { return QFileInfo(sink).size(); }
};

QByteArray payload(qint64 size)
{
    QByteArray bytes(int(size), 'a');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = "0123456789abcdef"[(i * 7) % 16];
    return bytes;
}

// Seconds until s_server has received all bytes, written by our channel in pieces of `piece`.
double runOurs(const QString& dir, const QByteArray& bytes, int piece)
{
    Server server(dir + "/ours-" + QString::number(piece));
    if (!server.port)
        return -1;
    EDSNetworkConnectionClient client;
    auto* channel = new EDSAbstractConnectionTLSChannel(
        client.mpAddConnection(QString(), QStringLiteral("127.0.0.1:%1").arg(server.port)), true);
    channel->addCaCertificate(kPki + QStringLiteral("ca.pem"));
    channel->addCipher(kCipher);
    Listener listener;
    channel->setEventListener(&listener);
    channel->connect();
    if (!spinUntil([&] { return listener.connected || listener.failed; }, 10000) || !listener.connected) {
        delete channel;
        return -1;
    }
    QElapsedTimer timer;
    timer.start();
    for (int offset = 0; offset < bytes.size(); offset += piece) {
        channel->write(bytes.constData() + offset, qMin(piece, bytes.size() - offset));
        if ((offset / piece) % 64 == 63)
            QCoreApplication::processEvents();
    }
    const bool done = spinUntil([&] { return server.received() >= bytes.size(); }, 120000);
    const double seconds = timer.nsecsElapsed() / 1e9;
    delete channel;
    return done ? seconds : -1;
}

double runSClient(const QString& dir, const QByteArray& bytes, int piece)
{
    Server server(dir + "/sclient-" + QString::number(piece));
    if (!server.port)
        return -1;
    QProcess client;
    client.setStandardOutputFile(QProcess::nullDevice());
    client.start(QStringLiteral("openssl"), {"s_client", "-connect", QStringLiteral("127.0.0.1:%1").arg(server.port),
                                             "-tls1_2", "-cipher", kCipher, "-groups", "sect283k1", "-CAfile",
                                             kPki + "ca.pem", "-quiet"});
    client.waitForStarted();
    // Let the handshake finish first, so both timings start with an established session.
    QByteArray errors;
    spinUntil(
        [&] {
            errors += client.readAllStandardError();
            return errors.contains("verify return:1");
        },
        5000);
    QElapsedTimer timer;
    timer.start();
    for (int offset = 0; offset < bytes.size(); offset += piece)
        client.write(bytes.constData() + offset, qMin(piece, bytes.size() - offset));
    const bool done = spinUntil([&] { return server.received() >= bytes.size(); }, 120000);
    const double seconds = timer.nsecsElapsed() / 1e9;
    client.kill();
    client.waitForFinished();
    return done ? seconds : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    EDSAbstractConnectionTLSChannel::initResources();
    QTemporaryDir dir;
    bool pass = true;

    const int messages = 50000;
    const QByteArray small = payload(qint64(messages) * 100);
    const double oursSmall = runOurs(dir.path(), small, 100);
    const double refSmall = runSClient(dir.path(), small, 100);
    std::printf("100-byte messages: ours %.0f msg/s, s_client %.0f msg/s, ratio %.2f\n", messages / oursSmall,
                messages / refSmall, refSmall / oursSmall);
    pass = pass && oursSmall > 0 && refSmall > 0 && refSmall / oursSmall >= 0.5;

    const QByteArray big = payload(64LL << 20);
    const double oursBig = runOurs(dir.path(), big, 64 << 10);
    const double refBig = runSClient(dir.path(), big, 64 << 10);
    std::printf("64 KiB writes: ours %.1f MB/s, s_client %.1f MB/s, ratio %.2f\n", 64 / oursBig, 64 / refBig,
                refBig / oursBig);
    pass = pass && oursBig > 0 && refBig > 0 && refBig / oursBig >= 0.5;
    std::printf("%s (target: ratio >= 0.50)\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
