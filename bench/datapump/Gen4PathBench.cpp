// The Gen4 path on loopback: 64 MiB written into one channel EDS adaptor, through the data pump over
// the network comms stack's TCP connection, taken apart by a second data pump on the accepting side
// and read from a second adaptor 64 KiB at a time; against `socat -u` moving the same bytes over
// loopback in the same run. Target: at least 0.4 of socat's MB/s.
// Also: reading a backlog 64 KiB at a time stays linear: the time per MiB for a 16 MiB backlog is
// at most twice that of a 4 MiB one.
#include "connection/button/ChannelEDSAdaptor.h"
#include "connection/button/DatapumpNetworkConnectionClient.h"

#include <commsstack/BaseUnitConnection.h>
#include <datapump/Datapump.h>

#include "testsupport/LoopbackClient.h"
#include "testsupport/Process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

constexpr int64_t kBytes = 64ll << 20;
constexpr int kBlock = 64 * 1024;

// The accepting side's byte connection: one socket, a reading thread delivering 64 KiB blocks.
class AcceptedConnection : public commsstack::LowerLayersConnection {
public:
    explicit AcceptedConnection(int fd) : m_fd(fd)
    {
        m_reader = std::thread([this] {
            std::vector<uint8_t> buffer(65535);
            while (true) {
                const ssize_t n = ::recv(m_fd, buffer.data(), buffer.size(), 0);
                if (n <= 0)
                    break;
                DataReceived callback;
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    callback = m_callback;
                }
                if (callback)
                    callback(buffer.data(), n);
            }
        });
    }
    ~AcceptedConnection() override
    {
        ::shutdown(m_fd, SHUT_RDWR);
        m_reader.join();
        ::close(m_fd);
    }
    bool send(const uint8_t* data, int64_t length) override
    {
        while (length > 0) {
            const ssize_t n = ::send(m_fd, data, size_t(length), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            data += n;
            length -= n;
        }
        return true;
    }
    int64_t blockSize() override { return 65535; }
    void setDataReceivedCallback(DataReceived callback) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_callback = std::move(callback);
    }
    bool isConnected() override { return true; }
    void close() override { ::shutdown(m_fd, SHUT_RDWR); }

private:
    int m_fd;
    std::mutex m_mutex;
    DataReceived m_callback;
    std::thread m_reader;
};

class AcceptedBaseUnitConnection : public commsstack::BaseUnitConnection {
public:
    explicit AcceptedBaseUnitConnection(int fd) : m_connection(std::make_shared<AcceptedConnection>(fd)) {}
    void setListener(std::weak_ptr<Listener>) override {}
    std::weak_ptr<commsstack::LowerLayersConnection> getLowerLayersConnection() override { return m_connection; }
    bool isConnected() override { return true; }

private:
    std::shared_ptr<AcceptedConnection> m_connection;
};

// Wakes the reader whenever the adaptor announces bytes (on the delivering thread).
struct Arrivals {
    std::mutex mutex;
    std::condition_variable changed;
    uint64_t count = 0;
    void watch(DatapumpComm::ChannelEDSAdaptor& adaptor)
    {
        QObject::connect(
            &adaptor, &EDSIODevice::sgReadyRead, &adaptor,
            [this] {
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    ++count;
                }
                changed.notify_one();
            },
            Qt::DirectConnection);
    }
};

double runGen4Path()
{
    uint16_t port = 0;
    const int listener = testsupport::listenLoopback(port);
    std::shared_ptr<AcceptedBaseUnitConnection> accepted;
    std::thread acceptor([&] { accepted = std::make_shared<AcceptedBaseUnitConnection>(::accept(listener, nullptr, nullptr)); });
    DatapumpComm::DatapumpNetworkConnectionClient client("127.0.0.1", port);
    acceptor.join();
    ::close(listener);
    auto peerPump = datapump::createDatapump(accepted);

    // Both sides open their first channel: id 1 on each, so the receiver hears what the sender sends.
    DatapumpComm::ChannelEDSAdaptor receiver(peerPump->getChannelControl(), QString(), QStringLiteral("0.0.0.0:6542"));
    Arrivals arrivals;
    arrivals.watch(receiver);
    receiver.mpConnect();
    std::unique_ptr<EDSAbstractConnection> sender(client.mpAddConnection(QString(), QStringLiteral("0.0.0.0:6542")));
    sender->mpConnect();
    if (!receiver.mpIsConnected() || !sender->mpIsConnected())
        return 0;

    const std::vector<char> block(kBlock, 0x5A);
    const auto start = Clock::now();
    std::thread writer([&] {
        for (int64_t sent = 0; sent < kBytes; sent += kBlock)
            sender->mpWriteData(block.data(), kBlock);
    });
    std::vector<char> in(kBlock);
    int64_t received = 0;
    while (received < kBytes) {
        const qint64 n = receiver.mpRead(in.data(), kBlock);
        if (n > 0) {
            received += n;
            continue;
        }
        std::unique_lock<std::mutex> lock(arrivals.mutex);
        const uint64_t seen = arrivals.count;
        if (receiver.mpBytesAvailable() == 0)
            arrivals.changed.wait_for(lock, std::chrono::milliseconds(100), [&] { return arrivals.count != seen; });
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    writer.join();
    sender.reset();
    receiver.mpDisconnect();
    peerPump.reset();
    return double(kBytes) / 1e6 / seconds;
}

double runSocat()
{
    uint16_t port = 0;
    ::close(testsupport::listenLoopback(port));
    const std::string address = "127.0.0.1:" + std::to_string(port);
    std::thread receiver([&] {
        testsupport::runProcess("socat", {"-u", "TCP-LISTEN:" + std::to_string(port) + ",bind=127.0.0.1,reuseaddr",
                                          "OPEN:/dev/null"}, std::string(), 120000);
    });
    const auto start = Clock::now();
    const auto sent = testsupport::runProcess(
        "socat", {"-u", "OPEN:/dev/zero,readbytes=" + std::to_string(kBytes), "TCP:" + address + ",retry=50,interval=0.02"},
        std::string(), 120000);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    receiver.join();
    return sent.exitCode == 0 ? double(kBytes) / 1e6 / seconds : 0;
}

// Milliseconds per MiB to read a backlog of `mib` MiB 64 KiB at a time (best of three).
double backlogMsPerMiB(int mib)
{
    double best = 1e9;
    const std::vector<uint8_t> piece(65535, 0x33);
    std::vector<char> out(kBlock);
    for (int round = 0; round < 3; ++round) {
        DatapumpComm::ChannelEDSAdaptor adaptor{std::weak_ptr<datapump::ChannelControl>(), QString(), QString()};
        int64_t total = int64_t(mib) << 20;
        for (int64_t filled = 0; filled < total; filled += int64_t(piece.size()))
            adaptor.onDataReceived(piece.data(), uint16_t(std::min<int64_t>(piece.size(), total - filled)));
        const auto start = Clock::now();
        while (adaptor.mpRead(out.data(), kBlock) > 0) {
        }
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count() / mib);
    }
    return best;
}

} // namespace

int main()
{
    if (testsupport::findProgram("socat").empty()) {
        std::printf("socat is not installed (scripts/install-deps)\n");
        return 1;
    }
    const double socat = runSocat();
    const double gen4 = runGen4Path();
    const double ratio = socat > 0 ? gen4 / socat : 0;
    std::printf("socat -u over loopback (64 MiB):            %8.1f MB/s\n", socat);
    std::printf("two channel adaptors over the data pump:    %8.1f MB/s  ratio %.2f (target >= 0.4)\n", gen4, ratio);
    const double small = backlogMsPerMiB(4);
    const double large = backlogMsPerMiB(16);
    std::printf("reading a backlog 64 KiB at a time: 4 MiB %.3f ms/MiB, 16 MiB %.3f ms/MiB (target: at most 2x)\n",
                small, large);
    const bool ok = ratio >= 0.4 && large <= 2 * small + 0.05;
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
