// The threaded road of the Gen2/Gen3 Button link: 64 MiB written to an EDSUSBConnection of a real
// EDSUSBConnectionClient (its report threads, the connection's input and output threads) and echoed
// back by an in-process Button, over a SOCK_SEQPACKET socketpair carrying 1024-byte reports; against
// raw 1024-byte reports over the same kind of socketpair in the same run (the ceiling of the link
// bench). Prints goodput each way and the process CPU time per MB moved (both ends count: the echo
// Button runs in this process too). The input report thread takes one report per pass and sleeps
// 1 ms between passes, so the road's goodput is bound near one report size per millisecond;
// --report N changes the report size of both the road and the ceiling.
#include "RawReports.h"
#include "button/EDSUSBConnection.h"
#include "button/EDSUSBConnectionClient.h"
#include "button/link/ByteOrder.h"
#include "button/link/CBlockCircularBuffer.h"
#include "button/link/Functions.h"
#include "button/link/MultiplexingLayer.h"
#include "button/link/ReportLayer.h"

#include <lol/Levels.h>
#include <lol/Logger.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// Report size with the report-ID byte, both ways (--report; 1024 as in the link bench).
int kReport = 1024;

// Sends a counting pattern through a real client connection to an in-process EchoButton and checks
// what returns. The client reaches the socketpair through SocketUsbLayer, handed out by the
// factory set in main; the Button's input thread unpacks reports into rings, its worker answers
// control messages and copies data back, and its output thread sends the result. A writer thread
// fills the connection while the main thread reads inside spin(), which also runs the Qt event
// loop. The order matters: options before any end is built, Button before client, and at the end
// connection, client, Button, then descriptors.
double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// User plus system time of the whole process, so the work of every thread counts: 1.5 s user and
// 0.25 s system give 1.75.
double cpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The client's USB device: one end of the socketpair; received reports lose their report-ID byte.
class SocketUsbLayer : public IUsbLayer {
public:
    explicit SocketUsbLayer(int fd) : m_fd(fd) {}
    bool isOpen() override { return true; }
    int openError() override { return 0; }
    // The descriptor is only borrowed: main closes it after both ends have stopped, so nothing is
    // closed here.
    bool mpClose() override { return true; }
    // length is the buffer's capacity on entry and the number of bytes stored on return. The call
    // does not wait: an empty socket gives NoReport.
    ReceiveReportResult mfReceiveReport(char* buffer, uint16_t& length) override
    {
        std::vector<char> storage(size_t(kReport) + 1);
        char* report = storage.data();
        const ssize_t got = ::recv(m_fd, report, storage.size(), MSG_DONTWAIT);
        if (got < 0)
            return (errno == EAGAIN || errno == EINTR) ? NoReport : ReceiveError;
        // 0 means the other end has closed, which is an error; a single byte is a report ID with
        // no content and is passed over.
        if (got <= 1)
            return got == 0 ? ReceiveError : NoReport;
        // With 1024-byte reports, 1023 bytes remain after the ID byte; a smaller capacity cuts
        // that further, so the copy cannot run past buffer.
        length = uint16_t(std::min<ssize_t>(got - 1, length));
        std::memcpy(buffer, report + 1, length);
        return ReportReceived;
    }
    void mfSendReport(const char* report, uint16_t length) override
    {
        // A failed send returns -1, which differs from length and so clears m_ok. MSG_NOSIGNAL
        // turns a closed peer into that failure instead of a SIGPIPE that would end the process.
        m_ok = ::send(m_fd, report, length, MSG_NOSIGNAL) == length;
    }
    // Input is counted without the report-ID byte and output with it, 1023 and 1024 by default.
    // EchoButton gives its ReportLayer the same pair, so both ends agree.
    uint16_t maxInputReportLength() override { return kReport - 1; }
    uint16_t maxOutputReportLength() override { return kReport; }
    QString productIdText() override { return QStringLiteral("0x0103"); }
    QString vendorIdText() override { return QStringLiteral("0x2F4E"); }
    bool lastSendResult(bool& ok) override
    {
        ok = m_ok;
        return true;
    }

private:
    int m_fd;
    bool m_ok = false;
};

// The Button: answers the reset, opens channel 2 on any network request and echoes it.
struct EchoButton {
    // Sizes come from kReport at construction, so --report has to be parsed first. Channel 1
    // carries control messages, channel 2 the data to echo.
    explicit EchoButton(int fd) : fd(fd), reports(kReport - 1, kReport, &mux)
    {
        mux.addChannel(1, controlIn, controlOut);
        mux.addChannel(2, dataIn, dataOut);
        reports.setFillWait(30);
    }
    void start()
    {
        input = std::thread([this] {
            std::vector<char> buffer(kReport + 1);
            std::vector<char> answer(kReport);
            while (!stop) {
                pollfd p{fd, POLLIN, 0};
                if (::poll(&p, 1, 50) <= 0)
                    continue;
                const ssize_t got = ::recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
                if (got <= 1)
                    continue;
                bool reset = false;
                uint64_t time = 0;
                reports.processPacket(buffer.data() + 1, uint16_t(got - 1), reset, time);
                // The channels are cleared before the reset is answered, so nothing from before
                // the reset is mixed with what the client sends after the answer.
                if (reset) {
                    mux.resetAllChannels();
                    reports.composeResetReport(answer.data(), 0, 1);
                    ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
                }
            }
        });
        output = std::thread([this] {
            std::vector<char> report(kReport);
            while (!stop) {
                if (reports.composeDataReport(report.data(), nullptr, nullptr))
                    ::send(fd, report.data(), report.size(), MSG_NOSIGNAL);
            }
        });
        worker = std::thread([this] {
            std::vector<char> chunk(1 << 16);
            std::vector<char> control;
            while (!stop) {
                bool busy = false;
                uint32_t n = std::min<uint32_t>(controlIn->getNumBytesForRead(), uint32_t(chunk.size()));
                if (n && controlIn->read(chunk.data(), n, true)) {
                    // A read can end in the middle of a message, so bytes collect here until a
                    // whole one is present.
                    control.insert(control.end(), chunk.begin(), chunk.begin() + n);
                    while (control.size() >= 5) {
                        // A message is one command byte, a four-byte big-endian length and that
                        // many body bytes. The answer below, with 0, 0, 0, 2 as its length, is 5 +
                        // 2 = 7 bytes long.
                        const uint32_t length = readU32BE(control.data() + 1);
                        if (control.size() < 5 + length)
                            break;
                        const uint8_t command = uint8_t(control[0]);
                        // The length test has to come before control[6]: only a body of two or
                        // more bytes guarantees that this index exists.
                        if ((command == 8 || command == 39 || command == 44) && length >= 2 && control[6]) {
                            const uint8_t channel = uint8_t(control[5]);
                            // Reset first, answer second: once the client sees the answer it may
                            // send data, which a later reset could wipe.
                            mux.resetChannel(channel, true);
                            const char on[7] = {9, 0, 0, 0, 2, char(channel), 1};
                            controlOut->write(on, 7);
                        }
                        // Messages that got no answer are removed as well, so the next one always
                        // starts at index 0.
                        control.erase(control.begin(), control.begin() + 5 + length);
                    }
                    busy = true;
                }
                // Takes no more than dataOut has room for, because bytes already read from dataIn
                // could not be put back. With 100000 bytes waiting and 40000 free, 40000 move now
                // and the rest stay for a later pass.
                n = std::min({dataIn->getNumBytesForRead(), dataOut->getNumBytesForWrite(), uint32_t(chunk.size())});
                if (n && dataIn->read(chunk.data(), n, true)) {
                    dataOut->write(chunk.data(), n);
                    busy = true;
                }
                // Sleeps only when neither control nor data moved, so a busy echo runs without
                // pauses.
                if (!busy)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
    }
    void join()
    {
        stop = true;
        input.join();
        output.join();
        worker.join();
    }

    int fd;
    std::atomic<bool> stop{false};
    std::shared_ptr<CBlockCircularBuffer> controlIn = std::make_shared<CBlockCircularBuffer>(1 << 20, "in1", 4096);
    std::shared_ptr<CBlockCircularBuffer> controlOut = std::make_shared<CBlockCircularBuffer>(1 << 20, "out1", 4096);
    std::shared_ptr<CBlockCircularBuffer> dataIn = std::make_shared<CBlockCircularBuffer>(1 << 20, "in2", 4096);
    std::shared_ptr<CBlockCircularBuffer> dataOut = std::make_shared<CBlockCircularBuffer>(10 << 20, "out2", 4096);
    MultiplexingLayer mux;
    ReportLayer reports;
    std::thread input, output, worker;
};

// Polls done() about once per millisecond while running the event loop, which delivers queued Qt
// signals to this thread. done() is called before the clock is checked, so a condition that
// already holds succeeds at once; false means the time ran out.
bool spin(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The reader sleeps between rounds like a real user of the connection, so the CPU figure
        // is the road's own.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    size_t mib = 64;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--mib") == 0)
            mib = size_t(std::atoi(argv[i + 1]));
        // Values are held to 128 through 4096: 8000 becomes 4096, and text that is not a number
        // reads as 0 and becomes 128.
        if (std::strcmp(argv[i], "--report") == 0)
            kReport = std::min(4096, std::max(128, std::atoi(argv[i + 1]))); // the report threads hold 4097 bytes
    }
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    lol::setMaxLogLevel(lol::Error);
    QCoreApplication app(argc, argv);
    const size_t bytes = mib << 20;

    // Runs on its own socketpair and finishes before the client and Button exist, so the two
    // measurements do not compete for the CPU.
    const double rawRate = double(bytes) / rawReportSeconds(bytes, kReport) / 1e6;
    std::printf("ceiling, raw %d-byte reports: %.1f MB/s (payload equivalent of %zu MiB)\n", kReport, rawRate, mib);

    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, pair) != 0)
        return 1;
    EchoButton button(pair[1]);
    // Started before the client is created, so its reset finds someone to answer it.
    button.start();
    const int clientFd = pair[0];
    // Has to be set before the client is built, so that the layer it asks for is the socket and
    // not a real device.
    Functions::setUsbLayerFactory(
        [clientFd](uint8_t, uint8_t, const wchar_t*) { return std::unique_ptr<IUsbLayer>(new SocketUsbLayer(clientFd)); });
    ButtonEventCallbacks callbacks;
    callbacks.pressed = [](int64_t) {};
    callbacks.released = [](int64_t) {};
    auto client = std::make_unique<EDSUSBConnectionClient>(nullptr, QString(), QString(), callbacks, 0, 0, QString(), true);
    bool initialized = false;
    QObject::connect(client.get(), &EDSUSBConnectionClient::sgInitialized, [&] { initialized = true; });
    if (!spin([&] { return initialized; }, 20000)) {
        std::printf("the link did not start\n");
        // The client goes first, while the Button's threads are still serving the other end of the
        // socket.
        client.reset();
        button.join();
        return 1;
    }
    // A descriptor with ":" is never sent, so every byte that comes back is the echo.
    EDSAbstractConnection* connection = client->mpAddConnection(QStringLiteral("bench:road"), QStringLiteral("127.0.0.1:9876"));
    bool connected = false;
    QObject::connect(connection, &EDSAbstractConnection::sgConnected, [&] { connected = true; });
    connection->mpConnect();
    if (!spin([&] { return connected; }, 20000)) {
        std::printf("the connection did not open\n");
        delete connection;
        client.reset();
        button.join();
        return 1;
    }

    const double cpuStart = cpuSeconds();
    const auto start = Clock::now();
    std::atomic<bool> writerDone{false};
    // A plain double is enough: it is read only after writer.join(), which makes the thread's
    // write visible.
    double writeSeconds = 0;
    std::thread writer([&] {
        QByteArray chunk(1 << 20, '\0');
        uint8_t value = 0;
        // bytes is a multiple of 1 MiB, the chunk size, so whole chunks add up to it exactly:
        // --mib 64 makes 64 writes.
        for (size_t written = 0; written < bytes; written += size_t(chunk.size())) {
            // If the connection still shares the array's data, this non-const loop detaches chunk
            // first, so bytes already queued keep their values.
            for (char& c : chunk)
                c = char(value++);
            // Limits the memory held in the queue: at exactly 16 MiB one more chunk is let in, so
            // the writer leaves at most 17 MiB waiting.
            while (connection->mpBytesToWrite() > (16 << 20))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            connection->mpWrite(chunk);
        }
        // Waits for the queue to empty, so writeSeconds covers delivery and not merely handing
        // over the chunks.
        while (connection->mpBytesToWrite() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        writeSeconds = seconds(Clock::now() - start);
        writerDone = true;
    });
    size_t received = 0;
    uint8_t expected = 0;
    bool intact = true;
    // The condition does the reading itself: each round takes what has arrived, checks it against
    // the pattern and adds it up. The limit is 600000 ms, ten minutes; a shortfall then shows as
    // received differing from bytes in the printed line.
    spin(
        [&] {
            const QByteArray bytesIn = connection->mpReadAll();
            for (char c : bytesIn)
                if (uint8_t(c) != expected++)
                    intact = false;
            received += size_t(bytesIn.size());
            return received >= bytes;
        },
        600000);
    const double total = seconds(Clock::now() - start);
    writer.join();
    // Read after the writer has finished, so its work is included.
    const double cpu = cpuSeconds() - cpuStart;
    const double mb = double(bytes) / 1e6;
    // The round trip counts the bytes of one direction over the full time: 67.1 MB echoed in 67.1
    // s print as 1.0 MB/s.
    std::printf("threaded road, %zu MiB echoed through an EDSUSBConnection: out %.1f MB/s (all acknowledged), "
                "round trip %.1f MB/s, ratio to the ceiling %.4f%s\n",
                mib, mb / writeSeconds, mb / total, (mb / total) / rawRate, intact && received == bytes ? "" : " CORRUPTED");
    // Each byte travels out and back, hence twice mb: 10 s of CPU for 67.1 MB each way is 10000 /
    // 134.2, about 74.5 ms per MB.
    std::printf("CPU: %.2f s for %.0f MB each way, %.1f ms per MB moved (both ends, both ways)\n", cpu, mb,
                cpu * 1000.0 / (2 * mb));

    // The connection came from the client, so it is deleted while the client still exists.
    delete connection;
    client.reset();
    button.join();
    ::close(pair[0]);
    ::close(pair[1]);
    return intact ? 0 : 2;
}
