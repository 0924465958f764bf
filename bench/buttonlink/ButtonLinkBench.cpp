// What the Gen2/Gen3 Button link costs over its report carrier:
//  1. 64 MiB through two link ends (report, multiplexing and channel layers, an input and an output
//     thread per end) over a SOCK_SEQPACKET socketpair carrying 1024-byte reports, against raw
//     1024-byte reports over the same kind of socketpair (the ceiling): ratio target >= 0.6;
//  2. the same with 1 % and 5 % of the reports lost (seeded): goodput and the worst stall;
//  3. byteSum against a plain byte loop: GB/s (target >= 4x).
// The fill wait is the time a report with no data waits for some before it carries only the due
// acknowledgements; one-way traffic is bound by the window (150 packets) per fill wait, so the
// runs are made with 1 ms and with the 30 ms the connection client sets.
#include "RawReports.h"
#include "button/link/ByteSum.h"
#include "button/link/CBlockCircularBuffer.h"
#include "button/link/MultiplexingLayer.h"
#include "button/link/ReportLayer.h"

#include <lol/Levels.h>
#include <lol/Logger.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// Pushes a counting byte pattern through two End objects joined by a socketpair, checks it at the
// far side and compares the rate with rawReportSeconds(). Data written to a.out is turned into
// reports by a's output thread, crosses the socket and is unpacked by b's input thread into b.in,
// where throughLink() reads it; b's own reports travel back the same way. main() repeats this for
// several fill waits and loss rates, then times byteSum() against plainSum(). A started End must
// be joined before it is destroyed, and its descriptor must stay open until then.
constexpr int kReport = 1024;

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// One end: its layers, and the two report threads over its side of the socketpair.
struct End {
    // mux is declared ahead of reports, so it is already built when reports receives its address.
    // Incoming reports are counted without their first byte, hence kReport - 1, outgoing ones with
    // it.
    End(int fd, double loss, uint32_t seed, uint16_t fillWait)
        : fd(fd), loss(loss), random(seed), reports(kReport - 1, kReport, &mux)
    {
        mux.addChannel(1, in, out);
        reports.setFillWait(fillWait);
    }
    void start()
    {
        input = std::thread([this] {
            std::vector<char> buffer(kReport);
            while (!stop) {
                // The 50 ms limit lets the thread notice stop on an idle link; with an endless
                // poll, join() could hang.
                pollfd p{fd, POLLIN, 0};
                if (::poll(&p, 1, 50) <= 0)
                    continue;
                const ssize_t got = ::recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
                // Covers an error (-1), a closed peer (0) and a report with nothing after its
                // first byte.
                if (got <= 1)
                    continue;
                bool reset = false;
                uint64_t time = 0;
                reports.processPacket(buffer.data() + 1, uint16_t(got - 1), reset, time);
            }
        });
        output = std::thread([this] {
            std::vector<char> report(kReport);
            std::uniform_real_distribution<double> roll(0, 1);
            while (!stop) {
                if (!reports.composeDataReport(report.data(), nullptr, nullptr))
                    continue;
                // The report is dropped after it was composed, so for the report layer it has gone
                // out and the link has to recover it. Both ends drop reports, so acknowledgements
                // get lost too.
                if (loss > 0 && roll(random) < loss)
                    continue;
                ::send(fd, report.data(), report.size(), MSG_NOSIGNAL);
            }
        });
    }
    void join()
    {
        stop = true;
        input.join();
        output.join();
    }

    int fd;
    double loss;
    std::mt19937 random;
    std::atomic<bool> stop{false};
    std::shared_ptr<CBlockCircularBuffer> in = std::make_shared<CBlockCircularBuffer>(1 << 20, "in", 4096);
    std::shared_ptr<CBlockCircularBuffer> out = std::make_shared<CBlockCircularBuffer>(10 << 20, "out", 4096);
    MultiplexingLayer mux;
    ReportLayer reports;
    std::thread input, output;
};

struct Result {
    double seconds = 0;
    double worstStall = 0;
    bool intact = true;
};

// a sends and b receives. Seeds 1 and 2 give the two ends different but repeatable sequences of
// loss rolls.
Result throughLink(size_t bytes, double loss, uint16_t fillWait)
{
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, pair) != 0)
        std::abort();
    End a(pair[0], loss, 1, fillWait), b(pair[1], loss, 2, fillWait);
    a.start();
    b.start();
    Result result;
    const auto start = Clock::now();
    auto lastProgress = start;
    std::thread producer([&] {
        std::vector<char> chunk(64 << 10);
        size_t written = 0;
        // Wraps from 255 to 0 just as expected does on the reading side, so both follow the same
        // sequence without sharing state.
        uint8_t value = 0;
        while (written < bytes) {
            const size_t n = std::min(chunk.size(), bytes - written);
            for (size_t i = 0; i < n; ++i)
                chunk[i] = char(value++);
            // A refused chunk is offered again unchanged, and written moves on only after success,
            // so a full ring delays bytes but skips none.
            while (!a.out->write(chunk.data(), uint32_t(n)))
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            written += n;
        }
    });
    std::vector<char> chunk(1 << 20);
    size_t received = 0;
    uint8_t expected = 0;
    while (received < bytes) {
        const uint32_t n = std::min<uint32_t>(b.in->getNumBytesForRead(), uint32_t(chunk.size()));
        const auto now = Clock::now();
        if (n == 0 || !b.in->read(chunk.data(), n, true)) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            continue;
        }
        // The gap between two successful reads; the first is measured from start, so it includes
        // the wait for the first bytes. The reader sleeps 200 microseconds when nothing is there,
        // which limits how fine the figure can be.
        result.worstStall = std::max(result.worstStall, seconds(now - lastProgress));
        lastProgress = now;
        for (uint32_t i = 0; i < n; ++i)
            if (uint8_t(chunk[i]) != expected++)
                result.intact = false;
        received += n;
    }
    result.seconds = seconds(Clock::now() - start);
    producer.join();
    // Both ends have to stop before the descriptors are closed, since their threads still poll,
    // receive and send on them.
    a.join();
    b.join();
    ::close(pair[0]);
    ::close(pair[1]);
    return result;
}

// Kept out of line and unvectorised so that it remains a byte-at-a-time baseline. The sum wraps
// modulo 2^32, which is well defined for unsigned values: 64 MiB of bytes averaging 127.5 add up
// to about 8.6 billion, past the limit of 4.29 billion.
__attribute__((noinline, optimize("no-tree-vectorize"))) uint32_t plainSum(const uint8_t* p, size_t n)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < n; ++i)
        sum += p[i];
    return sum;
}

} // namespace

int main(int argc, char** argv)
{
    size_t mib = 64, lossyMib = 2;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--mib") == 0)
            mib = size_t(std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--lossy-mib") == 0)
            lossyMib = size_t(std::atoi(argv[i + 1]));
    }
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    lol::setMaxLogLevel(lol::Error);

    const size_t bytes = mib << 20;
    const double raw = rawReportSeconds(bytes, kReport);
    // Sizes are in MiB but rates in units of 10^6 bytes: 64 MiB in 0.5 s print as 134.2 MB/s.
    const double rawRate = double(bytes) / raw / 1e6;
    std::printf("raw 1024-byte reports: %.1f MB/s (payload equivalent of %zu MiB)\n", rawRate, mib);
    for (uint16_t fillWait : {uint16_t(0), uint16_t(1), uint16_t(30)}) {
        // The 30 ms run moves an eighth of the data. 150 packets of 1018 payload bytes per 30 ms
        // are about 5.1 MB/s, so 8 MiB take around 1.6 s where 64 MiB would take 13 s.
        const Result clean = throughLink(fillWait <= 1 ? bytes : bytes / 8, 0, fillWait);
        const double linkRate = double(fillWait <= 1 ? bytes : bytes / 8) / clean.seconds / 1e6;
        std::printf("fill wait %2u ms, no loss: %.1f MB/s, ratio %.2f%s, worst stall %.3f s%s\n", fillWait, linkRate,
                    linkRate / rawRate,
                    fillWait == 0 ? (linkRate / rawRate >= 0.6 ? " (target >= 0.6) PASS" : " (target >= 0.6) FAIL") : "",
                    clean.worstStall, clean.intact ? "" : " CORRUPTED");
    }
    for (double loss : {0.01, 0.05}) {
        const Result r = throughLink(lossyMib << 20, loss, 1);
        std::printf("fill wait  1 ms, %2.0f %% loss: %.2f MB/s goodput over %zu MiB, worst stall %.3f s%s\n", loss * 100,
                    double(lossyMib << 20) / r.seconds / 1e6, lossyMib, r.worstStall, r.intact ? "" : " CORRUPTED");
    }

    std::vector<uint8_t> data(64 << 20);
    std::mt19937 random(3);
    for (auto& b : data)
        b = uint8_t(random());
    // Writing each result to a volatile keeps the compiler from dropping the sums as unused.
    volatile uint32_t sink = 0;
    auto time = [&](auto&& sum) {
        const auto start = Clock::now();
        for (int round = 0; round < 8; ++round)
            sink = sink + sum();
        return double(data.size()) * 8 / seconds(Clock::now() - start) / 1e9;
    };
    const double fast = time([&] { return byteSum(data.data(), data.size()); });
    const double plain = time([&] { return plainSum(data.data(), data.size()); });
    std::printf("byteSum: %.2f GB/s, plain loop %.2f GB/s, %.1fx (target >= 4x) %s\n", fast, plain, fast / plain,
                fast / plain >= 4 ? "PASS" : "FAIL");
    return 0;
}
