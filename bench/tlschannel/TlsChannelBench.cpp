// The TLS protocol channel against openssl s_server on loopback: 100-byte messages per second and
// 64 KiB writes in MB/s, each compared with openssl s_client piping the same bytes to the same
// kind of server. Bytes are counted where s_server writes them (a file), so both roads are
// measured end to end the same way. Target: our rate at least half of s_client's.
#include "connection/EDSAbstractConnectionTLSChannel.h"
#include "connection/EDSNetworkConnectionClient.h"

#include <benchsupport/OpensslReference.h>

#include <QCoreApplication>
#include <QElapsedTimer>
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

using benchsupport::spinUntil;

// Seconds until s_server has received all bytes, written by our channel in pieces of `piece`.
double runOurs(const QString& dir, const QByteArray& bytes, int piece)
{
    benchsupport::SServerSink server(dir + "/ours-" + QString::number(piece), kPki, kCipher);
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    EDSAbstractConnectionTLSChannel::initResources();
    QTemporaryDir dir;
    bool pass = true;

    const int messages = 50000;
    const QByteArray small = benchsupport::patternBytes(qint64(messages) * 100);
    const double oursSmall = runOurs(dir.path(), small, 100);
    const double refSmall = benchsupport::sClientSeconds(dir.path() + "/sclient-100", small, kPki, kCipher, 100);
    std::printf("100-byte messages: ours %.0f msg/s, s_client %.0f msg/s, ratio %.2f\n", messages / oursSmall,
                messages / refSmall, refSmall / oursSmall);
    pass = pass && oursSmall > 0 && refSmall > 0 && refSmall / oursSmall >= 0.5;

    const QByteArray big = benchsupport::patternBytes(64LL << 20);
    const double oursBig = runOurs(dir.path(), big, 64 << 10);
    const double refBig = benchsupport::sClientSeconds(dir.path() + "/sclient-65536", big, kPki, kCipher, 64 << 10);
    std::printf("64 KiB writes: ours %.1f MB/s, s_client %.1f MB/s, ratio %.2f\n", 64 / oursBig, 64 / refBig,
                refBig / oursBig);
    pass = pass && oursBig > 0 && refBig > 0 && refBig / oursBig >= 0.5;
    std::printf("%s (target: ratio >= 0.50)\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
