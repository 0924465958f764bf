// Session set-up on loopback TLS: the time from replyForPasscode to sgReadyToShare against the
// in-process test Base Unit (on its own thread), median of 50, beside the median of 50 bare
// "openssl s_client" handshakes to the same peer in the same run. Prints both and their ratio.
// Target: the session below 100 ms.
#include "BaseUnitPeer.h"
#include "PeerThread.h"

#include "connection/EDSNetworkConnectionClient.h"
#include "upserver/UPServer.h"

#include <benchsupport/OpensslReference.h>

#include <lol/lol.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRounds = 50;
const char kPasscode[] = "31415926";

// Takes a copy, so the caller's order is kept. With 50 values it returns index 25, the upper of
// the two middle ones; an empty list gives 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

using benchsupport::spinUntil;

// A file that cannot be opened gives an empty array, which main() treats as a failed start.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One session: connect, answer the passcode when asked, measure until ready; -1 on failure.
double sessionRound(const QString& address, const QByteArray& ca)
{
    // A new server object per round, so each round makes its own connection.
    UPServer server(address, QStringLiteral("4.0.0"), false, std::make_shared<EDSNetworkConnectionClient>(), ca);
    server.setPasscodeAuthenticationEnabled(true);
    QElapsedTimer clock;
    bool ready = false, failed = false;
    // The clock starts here and not at connectToBaseUnit(), so connecting and the wait for the
    // question are not measured. A length of 0 neither starts it nor sends an answer.
    QObject::connect(&server, &UPServer::sgAuthenticationAskForPasscode, [&](int, int length) {
        if (length == 0)
            return;
        clock.start();
        server.replyForPasscode(QString::fromLatin1(kPasscode));
    });
    QObject::connect(&server, &UPServer::sgReadyToShare, [&] { ready = true; });
    QObject::connect(&server, &UPServer::sgDisconnected, [&](unifiedprotocol::ErrorCodes) { failed = true; });
    server.connectToBaseUnit();
    // Ends on success, on a disconnect or after 10 s; the last two both give -1.
    if (!spinUntil([&] { return ready || failed; }, 10000) || !ready)
        return -1;
    // Read once spinUntil has returned, so the time it takes to notice the signal is included.
    const double ms = clock.nsecsElapsed() / 1e6;
    server.disconnectFromBaseUnit();
    return ms;
}

double opensslRound(quint16 port, const QString& caFile)
{
    QProcess openssl;
    QElapsedTimer clock;
    // Started before the process, so the figure includes launching and ending the openssl tool as
    // well as the handshake.
    clock.start();
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("s_client"), QStringLiteral("-connect"), QStringLiteral("127.0.0.1:%1").arg(port),
                   QStringLiteral("-tls1_2"), QStringLiteral("-groups"), QStringLiteral("sect283k1"),
                   QStringLiteral("-CAfile"), caFile, QStringLiteral("-verify_return_error"), QStringLiteral("-brief")});
    openssl.closeWriteChannel(); // end of input: s_client closes after the handshake
    // With -verify_return_error a certificate that fails verification ends the handshake, so a
    // rejected peer gives -1 instead of a time.
    if (!openssl.waitForFinished(10000) || openssl.exitCode() != 0)
        return -1;
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to exist before the signals, timers and processes used below, which depend on Qt's event
    // handling.
    QCoreApplication app(argc, argv);
    lol::setMaxLogLevel(lol::Warning);
    const QString pki = QStringLiteral(LUMA_SOURCE_DIR "/tests/pki");
    const QByteArray ca = readFile(pki + QStringLiteral("/ca.pem"));
    baseunitpeer::PeerOptions options;
    options.passcode = kPasscode;
    baseunitpeer::PeerThread peer(options);
    // An unreadable ca.pem stops the bench before the peer is started and prints the same message.
    if (ca.isEmpty() || !peer.start()) {
        std::fprintf(stderr, "cannot start the test Base Unit\n");
        return 1;
    }
    std::vector<double> sessions, handshakes;
    // Sessions and handshakes alternate, so a change in the machine's load during the run falls on
    // both medians alike.
    for (int i = 0; i < kRounds; ++i) {
        const double s = sessionRound(peer.address(), ca);
        const double h = opensslRound(peer.port(), pki + QStringLiteral("/ca.pem"));
        // One failed round ends the bench, so a -1 never enters a median.
        if (s < 0 || h < 0) {
            std::fprintf(stderr, "round %d failed (session %.1f, openssl %.1f)\n", i, s, h);
            return 1;
        }
        sessions.push_back(s);
        handshakes.push_back(h);
    }
    const double session = median(sessions), handshake = median(handshakes);
    std::printf("replyForPasscode -> sgReadyToShare: median %.2f ms over %d (target < 100 ms)\n", session, kRounds);
    std::printf("openssl s_client handshake:         median %.2f ms over %d\n", handshake, kRounds);
    std::printf("ratio session / handshake:          %.2f\n", handshake > 0 ? session / handshake : 0.0);
    // Exit status 0 means the target was met, 2 that it was missed and 1 that the measurement
    // failed.
    return session < 100.0 ? 0 : 2;
}
