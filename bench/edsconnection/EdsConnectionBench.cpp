// One run on loopback: 300 kB blocks as fast as they go through EDSConnection, then through
// EncryptedConnection, to a reader thread; next to `iperf3 -c 127.0.0.1 -t 10` and
// `openssl speed -evp aes-128-cbc` on the same machine. Targets: plain at least 0.5 of iperf3,
// encrypted at least 0.5 of the AES figure. Also RSA-1024 key pairs per second (the receiver
// session makes one each) against `openssl genpkey` (rsa_keygen_bits:1024).
#include "connection/EDSNetworkConnection.h"
#include "eds/EDSConnection.h"
#include "eds/EncryptedConnection.h"
#include "streamcrypto/StreamCrypto.h"

#include "testsupport/Process.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <regex>
#include <thread>

using Clock = std::chrono::steady_clock;

namespace {

constexpr int kBlock = 300 * 1024;
constexpr double kSeconds = 5.0;

class NullDelegate : public EDSConnectionDelegate {
public:
    void mpConnectionEstablished(EDSConnection*) override {}
    void mpConnectionLost(EDSConnection*) override {}
    void mpConnectionError(EDSConnection*, QString) override {}
    void mpDataBlockReceived(EDSConnection*, const QByteArray&, quint8) override {}
};

// Sends blocks for kSeconds through a block connection (encrypted with `key` when given) over an
// accepted loopback socket; a reader thread takes them off the other end. MB/s of payload read.
double run(const QString& key)
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    std::atomic<qint64> received{0};
    std::atomic<bool> done{false};
    std::thread reader([&] {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        socket.waitForConnected(5000);
        QByteArray buffer;
        while (!done || socket.bytesAvailable() > 0) {
            if (!socket.waitForReadyRead(200) && done)
                break;
            buffer += socket.readAll();
            // Whole blocks: four-byte length, type byte, payload; the buffer is compacted once per read.
            int at = 0;
            while (buffer.size() - at >= 5) {
                const uchar* h = reinterpret_cast<const uchar*>(buffer.constData() + at);
                const quint32 n = (quint32(h[0]) << 24) | (quint32(h[1]) << 16) | (quint32(h[2]) << 8) | quint32(h[3]);
                if (quint32(buffer.size() - at) < 5 + n)
                    break;
                received += n;
                at += int(5 + n);
            }
            buffer.remove(0, at);
        }
    });
    server.waitForNewConnection(5000);
    QTcpSocket* socket = server.nextPendingConnection();
    auto* transport = new EDSNetworkConnection(socket);
    NullDelegate delegate;
    EDSConnection* block = key.isEmpty()
        ? new EDSConnection(transport, &delegate, QStringLiteral("Bench"), true)
        : new EncryptedConnection(transport, &delegate, QStringLiteral("Bench"), true, key);
    const QByteArray payload(kBlock, 'v');
    qint64 sent = 0;
    const auto start = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - start).count() < kSeconds) {
        block->mpSendDataBlock(payload, 1);
        sent += kBlock;
        while (socket->bytesToWrite() > 4 * kBlock)
            socket->waitForBytesWritten(100);
    }
    while (socket->bytesToWrite() > 0)
        socket->waitForBytesWritten(100);
    // The reader has everything when its count reaches what left (ciphertext is a little longer).
    const qint64 expected = key.isEmpty() ? sent : sent / kBlock * (kBlock + 16);
    const auto drainStart = Clock::now();
    while (received < expected && Clock::now() - drainStart < std::chrono::seconds(30))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (received < expected)
        std::fprintf(stderr, "the reader got %lld of %lld bytes within 30 s\n", (long long)received.load(),
                     (long long)expected);
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    done = true;
    reader.join();
    delete block;
    delete transport;
    return double(sent) / 1048576.0 / elapsed;
}

double iperf3()
{
    if (testsupport::findProgram("iperf3").empty())
        return 0;
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const std::string port = std::to_string(probe.serverPort());
    probe.close();
    std::thread serverThread([&] { testsupport::runProcess("iperf3", {"-s", "-1", "-B", "127.0.0.1", "-p", port}, {}, 30000); });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto client = testsupport::runProcess("iperf3", {"-c", "127.0.0.1", "-p", port, "-t", "10", "-f", "m"}, {}, 30000);
    serverThread.join();
    std::smatch match;
    const std::regex pattern("([0-9.]+) Mbits/sec\\s+receiver");
    if (!std::regex_search(client.output, match, pattern))
        return 0;
    return std::stod(match[1]) / 8.0 * 1e6 / 1048576.0;
}

double opensslAes()
{
    const auto result = testsupport::runProcess(
        "openssl", {"speed", "-evp", "aes-128-cbc", "-seconds", "2", "-bytes", std::to_string(kBlock)}, {}, 60000);
    std::smatch match;
    const std::regex pattern("\\n\\S*\\s+([0-9.]+)k\\s*\\n", std::regex::icase);
    if (!std::regex_search(result.output, match, pattern))
        return 0;
    return std::stod(match[1]) * 1000.0 / 1048576.0;
}

double keyPairsPerSecond()
{
    int pairs = 0;
    const auto start = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - start).count() < 3.0) {
        QString privateKey, publicKey;
        if (gfAsymmetricEncryption_CreateKeyPair(privateKey, publicKey))
            ++pairs;
    }
    return pairs / std::chrono::duration<double>(Clock::now() - start).count();
}

double opensslKeyPairsPerSecond()
{
    int pairs = 0;
    const auto start = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - start).count() < 3.0) {
        if (testsupport::runProcess("openssl", {"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:1024",
                                                "-out", "/dev/null"}, {}, 30000).exitCode == 0)
            ++pairs;
    }
    return pairs / std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    streamcrypto::setSymmetricEncryptionIv(QByteArray(16, '\x22'));
    QString key;
    gfSymmetricEncryption_CreateKey(key, 16);
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };

    const double plain = run(QString());
    const double encrypted = run(key);
    const double tcp = iperf3();
    const double aes = opensslAes();
    const double pairs = keyPairsPerSecond();
    const double opensslPairs = opensslKeyPairsPerSecond();

    std::printf("EDS block connection over loopback, %d-byte blocks, %.0f s each\n", kBlock, kSeconds);
    std::printf("  EDSConnection:        %9.1f MB/s  ratio to iperf3 %.2f\n", plain, ratio(plain, tcp));
    std::printf("  iperf3 -c 127.0.0.1:  %9.1f MB/s%s\n", tcp, tcp > 0 ? "" : " (iperf3 not installed or no figure)");
    std::printf("  EncryptedConnection:  %9.1f MB/s  ratio to openssl %.2f\n", encrypted, ratio(encrypted, aes));
    std::printf("  openssl aes-128-cbc:  %9.1f MB/s (%d-byte blocks)\n", aes, kBlock);
    std::printf("  targets: plain >= 0.50 of iperf3: %s; encrypted >= 0.50 of AES: %s\n",
                ratio(plain, tcp) >= 0.5 ? "MET" : "NOT MET", ratio(encrypted, aes) >= 0.5 ? "MET" : "NOT MET");
    std::printf("RSA-1024 key pairs\n");
    std::printf("  gfAsymmetricEncryption_CreateKeyPair: %7.1f /s\n", pairs);
    std::printf("  openssl genpkey (one process each):   %7.1f /s  ratio %.2f\n", opensslPairs,
                ratio(pairs, opensslPairs));
    return 0;
}
