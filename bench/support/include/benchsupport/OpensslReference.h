#pragma once

// The openssl reference of the TLS benches: an s_server on loopback that writes what it receives
// into a file, and s_client piping bytes to it with the same protocol version, cipher and group, so
// that our road and openssl's are measured end to end the same way (bytes counted where s_server
// writes them).
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

namespace benchsupport {

// Runs the calling thread's event loop until `done` holds or `timeoutMs` has passed; false on
// time-out. No sleep between rounds: the loop is part of what a bench measures.
inline bool spinUntil(const std::function<bool()>& done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// `size` bytes of a repeating text pattern.
inline QByteArray patternBytes(qint64 size)
{
    QByteArray bytes(int(size), 'a');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = "0123456789abcdef"[(i * 7) % 16];
    return bytes;
}

// An s_server on 127.0.0.1 with `pki`'s server.pem and server.key, TLS 1.2, `cipher` and the
// sect283k1 group, writing what it receives into `sinkFile`. port is 0 when it did not come up.
struct SServerSink {
    QProcess process;
    QString sink;
    quint16 port = 0;

    SServerSink(const QString& sinkFile, const QString& pki, const QString& cipher) : sink(sinkFile)
    {
        // -quiet keeps the sink pure data but hides the port, so the port is picked here first.
        QTcpServer picker;
        picker.listen(QHostAddress::LocalHost, 0);
        const quint16 picked = picker.serverPort();
        picker.close();
        process.setStandardOutputFile(sink);
        process.start(QStringLiteral("openssl"),
                      {"s_server", "-accept", QStringLiteral("127.0.0.1:%1").arg(picked), "-cert", pki + "server.pem",
                       "-key", pki + "server.key", "-tls1_2", "-cipher", cipher, "-groups", "sect283k1", "-quiet"});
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
    ~SServerSink()
    {
        process.kill();
        process.waitForFinished();
    }
    SServerSink(const SServerSink&) = delete;
    SServerSink& operator=(const SServerSink&) = delete;

    qint64 received() const { return QFileInfo(sink).size(); }
};

// Seconds until s_client, trusting `pki`'s ca.pem, has piped `bytes` (written in pieces of `piece`,
// 0: at once) through to an SServerSink writing into `sinkFile`; the handshake is finished first, so
// that the time starts with an established session. -1 when the server did not come up or the bytes
// did not all arrive within two minutes.
inline double sClientSeconds(const QString& sinkFile, const QByteArray& bytes, const QString& pki,
                             const QString& cipher, int piece = 0)
{
    SServerSink server(sinkFile, pki, cipher);
    if (!server.port)
        return -1;
    QProcess client;
    client.setStandardOutputFile(QProcess::nullDevice());
    client.start(QStringLiteral("openssl"), {"s_client", "-connect", QStringLiteral("127.0.0.1:%1").arg(server.port),
                                             "-tls1_2", "-cipher", cipher, "-groups", "sect283k1", "-CAfile",
                                             pki + "ca.pem", "-quiet"});
    client.waitForStarted();
    QByteArray errors;
    spinUntil(
        [&] {
            errors += client.readAllStandardError();
            return errors.contains("verify return:1");
        },
        5000);
    if (piece <= 0)
        piece = bytes.size();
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

} // namespace benchsupport
