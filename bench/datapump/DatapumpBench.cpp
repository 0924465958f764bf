// One run on loopback: MB/s of channel payload through the data pump over the network comms stack
// (networkcommsstack::NetworkBaseUnitConnection) to a C++ sink that takes the frames apart, with 1
// and with 4 senders on channels of their own, against `socat -u` moving the same number of bytes
// over loopback. Target: each figure at least 0.5 of socat's. Also CPU seconds per MB of the whole
// process (senders, the pump, the sink).
#include "datapump/Datapump.h"
#include "networkcommsstack/NetworkBaseUnitConnection.h"

#include "testsupport/LoopbackClient.h"
#include "testsupport/Process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

constexpr uint64_t kBytes = 1ull << 30; // payload per run

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Accepts one connection and takes its frames apart until the payload count is reached.
void sink(int listener, std::atomic<uint64_t>& payload, uint64_t expected)
{
    const int fd = ::accept(listener, nullptr, nullptr);
    std::vector<uint8_t> buffer(1 << 20);
    size_t used = 0;
    while (payload < expected) {
        const ssize_t n = ::recv(fd, buffer.data() + used, buffer.size() - used, 0);
        if (n <= 0)
            break;
        used += size_t(n);
        size_t at = 0;
        while (used - at >= 4) {
            const size_t length = size_t(buffer[at] | buffer[at + 1] << 8);
            const size_t frame = 4 + ((length + 3) & ~size_t(3));
            if (used - at < frame)
                break;
            if (buffer[at + 2] != 0)
                payload += length;
            at += frame;
        }
        std::copy(buffer.begin() + long(at), buffer.begin() + long(used), buffer.begin());
        used -= at;
    }
    ::close(fd);
}

struct Result {
    double mbPerSecond;
    double cpuPerMb;
};

Result runPump(int senders)
{
    uint16_t port = 0;
    const int listener = testsupport::listenLoopback(port);
    std::atomic<uint64_t> payload{0};
    std::thread reader([&] { sink(listener, payload, kBytes); });
    auto connection = std::make_shared<networkcommsstack::NetworkBaseUnitConnection>("127.0.0.1", port);
    auto pump = datapump::createDatapump(connection);
    auto control = pump->getChannelControl().lock();
    std::vector<uint8_t> ids;
    for (int i = 0; i < senders; ++i)
        ids.push_back(control->openChannel("bench" + std::to_string(i), uint16_t(6542 + i), nullptr));
    const std::vector<uint8_t> block(64 * 1024, 0x5A);
    const double cpuStart = cpuSeconds();
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int i = 0; i < senders; ++i)
        threads.emplace_back([&, i] {
            for (uint64_t sent = 0; sent < kBytes / uint64_t(senders); sent += block.size())
                control->send(block.data(), int64_t(block.size()), ids[size_t(i)]);
        });
    for (auto& t : threads)
        t.join();
    reader.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = cpuSeconds() - cpuStart;
    control.reset();
    pump.reset();
    connection.reset();
    ::close(listener);
    const double mb = double(payload.load()) / 1e6;
    return {mb / seconds, cpu / mb};
}

double runSocat()
{
    uint16_t port = 0;
    ::close(testsupport::listenLoopback(port)); // a free port for socat to listen on
    const std::string address = "127.0.0.1:" + std::to_string(port);
    std::thread receiver([&] {
        testsupport::runProcess("socat", {"-u", "TCP-LISTEN:" + std::to_string(port) + ",bind=127.0.0.1,reuseaddr",
                                          "OPEN:/dev/null"}, std::string(), 120000);
    });
    // The listener is up when a connect succeeds; socat's sender retries until then.
    const auto start = Clock::now();
    const auto sent = testsupport::runProcess(
        "socat", {"-u", "OPEN:/dev/zero,readbytes=" + std::to_string(kBytes), "TCP:" + address + ",retry=50,interval=0.02"},
        std::string(), 120000);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    receiver.join();
    if (sent.exitCode != 0)
        return 0;
    return double(kBytes) / 1e6 / seconds;
}

} // namespace

int main()
{
    if (testsupport::findProgram("socat").empty()) {
        std::printf("socat is not installed (scripts/install-deps)\n");
        return 1;
    }
    const double socat = runSocat();
    std::printf("socat -u over loopback:        %8.1f MB/s\n", socat);
    bool ok = socat > 0;
    for (int senders : {1, 4}) {
        const Result r = runPump(senders);
        const double ratio = socat > 0 ? r.mbPerSecond / socat : 0;
        std::printf("data pump, %d sender%s:          %8.1f MB/s  ratio %.2f (target >= 0.5)  CPU %.2f ms/MB\n", senders,
                    senders == 1 ? " " : "s", r.mbPerSecond, ratio, r.cpuPerMb * 1000);
        ok = ok && ratio >= 0.5;
    }
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
