// What the Gen4 transport stack costs over the simulated HID link (65-byte reports on a
// SOCK_SEQPACKET socket), against an in-process Button (our simpleusb server; a tlsconnection
// client on the control stack):
//  1. data-pump goodput (HID -> SimpleUSB, window 40) against the raw carrier: the same kind of
//     socket, 65-byte reports, a plain loop; ratio target >= 0.9 in units per second (a unit
//     carries 52 stream bytes through the link, 64 raw). Raw and pump runs alternate in pairs (the
//     carrier's own rate swings by half between runs on a shared machine); the figure is the
//     median of the per-pair ratios, with CPU seconds per MB of both;
//  2. goodput and CPU per MB with 1 % and 5 % of the units the Button receives lost;
//  3. getLedState p50/p99 over the control stack (HID -> SimpleUSB window 5 -> TLS), and 30
//     concurrent pairing getters (isPaired), none timing out;
//  4. 4 MB of control-stream bytes through TLS (the file-transfer road without its messages);
//  5. set-up time of both stacks, silence-to-receiveStopped, handshake time-out overshoot.
// Run by hand: build/bench/gen4stack/gen4stack_bench [--mib N (16)] [--pairs N (5)] [--pump-only] (only
// the raw/pump pairs without loss, for profiling) [--threads] (each thread's run time during a pump)
#include "InProcessGen4Button.h"

#include <benchsupport/Measure.h>

#include <bg4ctl/ButtonGen4DeviceSync.h>
#include <buttongen4stack/Factory.h>
#include <hid/SimulatedHidLinks.h>
#include <registry/RegistryKey.h>

#include <QString>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <future>
#include <map>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double threadSystemSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool waitFor(const std::function<bool()>& done, std::chrono::seconds limit)
{
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

struct Counting : buttongen4stack::ConnectionListener {
    std::atomic<uint64_t> bytes{0};
    std::atomic<int> stops{0};
    std::function<void(const uint8_t*, int64_t)> forward;
    void bufferReceived(const uint8_t* data, int64_t size) override
    {
        bytes += uint64_t(size);
        if (forward)
            forward(data, size);
    }
    void receiveStopped() override { ++stops; }
};

struct Forward : buttongen4stack::ConnectionListener {
    Counting* target;
    explicit Forward(Counting* t) : target(t) {}
    void bufferReceived(const uint8_t* data, int64_t size) override { target->bufferReceived(data, size); }
    void receiveStopped() override { target->receiveStopped(); }
};

struct Quiet : bg4ctl::ButtonListener {
    void onQuickButtonEvent(bool) override {}
    void onMainButtonEvent(bool) override {}
    void onStatusChangeKind0(bool) override {}
    void onStatusChangeKind1(bool) override {}
    void onLogMessage(uint32_t, const std::string&) override {}
    bg4ctl::statusCode onGetterRequest(const std::vector<uint8_t>&, std::vector<uint8_t>&) override
    {
        return bg4ctl::NotImplemented;
    }
};

// Run time and run-queue wait (ns) of each thread of the process, from /proc (schedstat).
struct ThreadTimes {
    std::map<int, std::pair<uint64_t, uint64_t>> byThread;
    std::map<int, std::pair<uint64_t, uint64_t>> userSystemTicks;
};

ThreadTimes threadTimes()
{
    ThreadTimes times;
    DIR* dir = opendir("/proc/self/task");
    if (!dir)
        return times;
    while (dirent* entry = readdir(dir)) {
        const int tid = std::atoi(entry->d_name);
        if (tid <= 0)
            continue;
        std::ifstream in(std::string("/proc/self/task/") + entry->d_name + "/schedstat");
        uint64_t run = 0, wait = 0;
        if (in >> run >> wait)
            times.byThread[tid] = {run, wait};
        // Fields 14 and 15 of stat: user and system time in clock ticks (after the name's ')').
        const std::string stat = readFile(std::string("/proc/self/task/") + entry->d_name + "/stat");
        const auto close = stat.rfind(')');
        if (close != std::string::npos) {
            std::istringstream fields(stat.substr(close + 2));
            std::string skip;
            for (int i = 3; i < 14; ++i)
                fields >> skip;
            uint64_t user = 0, system = 0;
            fields >> user >> system;
            times.userSystemTicks[tid] = {user, system};
        }
    }
    closedir(dir);
    return times;
}

// The threads that ran at least a millisecond between the two snapshots, busiest first.
void printThreadTimes(const ThreadTimes& before, const ThreadTimes& after, double elapsed)
{
    std::vector<std::pair<uint64_t, std::string>> lines;
    for (const auto& [tid, times] : after.byThread) {
        const auto old = before.byThread.find(tid);
        const uint64_t run = times.first - (old == before.byThread.end() ? 0 : old->second.first);
        const uint64_t wait = times.second - (old == before.byThread.end() ? 0 : old->second.second);
        if (run < 1000000)
            continue;
        const auto ticks = [&, id = tid](const ThreadTimes& t) {
            const auto found = t.userSystemTicks.find(id);
            return found == t.userSystemTicks.end() ? std::pair<uint64_t, uint64_t>() : found->second;
        };
        const double tick = 1000.0 / double(sysconf(_SC_CLK_TCK));
        const double user = double(ticks(after).first - ticks(before).first) * tick;
        const double system = double(ticks(after).second - ticks(before).second) * tick;
        char text[200];
        std::snprintf(text, sizeof text,
                      "  thread %d%s: ran %.0f ms (%.0f %% of the run; user %.0f ms, system %.0f ms), waited for a core %.0f ms",
                      tid, tid == getpid() ? " (main)" : "", run / 1e6, run / 1e7 / elapsed, user, system, wait / 1e6);
        lines.emplace_back(run, text);
    }
    std::sort(lines.rbegin(), lines.rend());
    for (const auto& line : lines)
        std::printf("%s\n", line.second.c_str());
}

bool g_threads = false;

struct RawResult {
    double reportsPerSecond = 0, cpuPerMb = 0;
};

// Raw 65-byte reports through a SOCK_SEQPACKET socketpair: reports per second, and CPU seconds per
// MB counted as the pump counts it (52 stream bytes per report, so both figures cover the same
// number of reports).
RawResult rawCarrier(size_t reports)
{
    int fds[2];
    socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds);
    const double cpuBegin = benchsupport::selfCpu();
    const double writerBegin = benchsupport::threadCpu();
    const double writerSystemBegin = threadSystemSeconds();
    double readerCpu = 0, readerSystem = 0;
    const auto begin = Clock::now();
    std::thread reader([&] {
        uint8_t buffer[128];
        const double readerBegin = benchsupport::threadCpu();
        const double readerSystemBegin = threadSystemSeconds();
        for (size_t i = 0; i < reports; ++i)
            if (::recv(fds[1], buffer, sizeof buffer, 0) <= 0)
                break;
        readerCpu = benchsupport::threadCpu() - readerBegin;
        readerSystem = threadSystemSeconds() - readerSystemBegin;
    });
    uint8_t report[65] = {0};
    for (size_t i = 0; i < reports; ++i) {
        report[1] = uint8_t(i);
        ::send(fds[0], report, sizeof report, 0);
    }
    const double writerCpu = benchsupport::threadCpu() - writerBegin;
    const double writerSystem = threadSystemSeconds() - writerSystemBegin;
    reader.join();
    RawResult result;
    const double elapsed = seconds(Clock::now() - begin);
    result.reportsPerSecond = double(reports) / elapsed;
    if (g_threads)
        std::printf("  raw writer ran %.0f ms (%.0f %% of the run; system %.0f ms), reader %.0f ms (%.0f %%; system %.0f ms)\n",
                    writerCpu * 1000, writerCpu * 100 / elapsed, writerSystem * 1000, readerCpu * 1000,
                    readerCpu * 100 / elapsed, readerSystem * 1000);
    result.cpuPerMb = (benchsupport::selfCpu() - cpuBegin) / (double(reports) * 52 / 1e6);
    ::close(fds[0]);
    ::close(fds[1]);
    return result;
}

std::string g_dir;

std::string socketPath(const char* name) { return g_dir + "/" + name + ".sock"; }

void addLink(const char* name, int usage)
{
    registry::RegistryKey key(registry::Hive::CurrentUser,
                              QString::fromLatin1(rawhid::kSimulatedHidKey) + "\\" + QString::fromLatin1(name));
    key.setValue("Path", QString::fromStdString(socketPath(name)));
    key.setValue("VendorId", "0x2F4E");
    key.setValue("ProductId", "0x0104");
    key.setValue("UsagePage", 0x81);
    key.setValue("Usage", usage);
    key.setValue("InputReportLength", 65);
    key.setValue("OutputReportLength", 65);
    key.sync();
}

struct PumpResult {
    double mbps = 0, cpuPerMb = 0, setupMs = 0;
    bool complete = false;
};

PumpResult pump(size_t bytes, double loss)
{
    buttongen4peer::InProcessGen4Button::Options options;
    options.loss = loss;
    options.seed = 7;
    buttongen4peer::InProcessGen4Button button(socketPath("pump"), options);
    PumpResult result;
    const auto setupBegin = Clock::now();
    auto stack = buttongen4stack::createSimpleUsbConnection(
        {false, 40, ""}, buttongen4stack::createHIDConnection(0x2F4E, 0x0104, 0x81, 0x82, nullptr), nullptr);
    Counting top;
    if (!stack || !stack->start(std::make_unique<Forward>(&top)))
        return result;
    result.setupMs = seconds(Clock::now() - setupBegin) * 1000;
    std::vector<uint8_t> data(bytes, 0x5A);
    const ThreadTimes timesBegin = g_threads ? threadTimes() : ThreadTimes();
    const double cpuBegin = benchsupport::selfCpu();
    const auto begin = Clock::now();
    for (size_t offset = 0; offset < bytes; offset += 4096)
        stack->sendBuffer(data.data() + offset, int64_t(std::min<size_t>(4096, bytes - offset)));
    result.complete = waitFor([&] { return button.received() >= bytes; }, std::chrono::seconds(300));
    const double elapsed = seconds(Clock::now() - begin);
    result.mbps = double(bytes) / elapsed / 1e6;
    result.cpuPerMb = (benchsupport::selfCpu() - cpuBegin) / (double(bytes) / 1e6);
    if (g_threads)
        printThreadTimes(timesBegin, threadTimes(), elapsed);
    stack->disconnect();
    return result;
}

buttongen4stack::connections::TLSConnection::Credentials credentials()
{
    buttongen4stack::connections::TLSConnection::Credentials c;
    c.caCertificate = readFile(g_dir + "/pki/button-ca.pem");
    c.privateKey = readFile(g_dir + "/pki/identity.key");
    c.certificate = readFile(g_dir + "/pki/identity.pem");
    c.handshakeTimeoutMs = 5000;
    return c;
}

std::unique_ptr<buttongen4stack::Connection> controlStack()
{
    return buttongen4stack::createTLSConnection(
        credentials(),
        buttongen4stack::createSimpleUsbConnection(
            {false, 5, ""}, buttongen4stack::createHIDConnection(0x2F4E, 0x0104, 0x81, 0x83, nullptr), nullptr),
        nullptr);
}

buttongen4peer::InProcessGen4Button::Options controlOptions()
{
    buttongen4peer::InProcessGen4Button::Options options;
    options.window = 5;
    options.control = true;
    options.caPem = readFile(g_dir + "/pki/button-ca.pem");
    options.certificatePem = readFile(g_dir + "/pki/button.pem");
    options.keyPem = readFile(g_dir + "/pki/button.key");
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    size_t mib = 16;
    bool pumpOnly = false;
    int pairs = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--mib" && i + 1 < argc)
            mib = size_t(std::atoi(argv[i + 1]));
        if (std::string(argv[i]) == "--pump-only")
            pumpOnly = true;
        if (std::string(argv[i]) == "--threads")
            g_threads = true;
        if (std::string(argv[i]) == "--pairs" && i + 1 < argc)
            pairs = std::max(1, std::atoi(argv[i + 1]));
    }
    char templ[] = "/tmp/gen4stack-bench-XXXXXX";
    g_dir = mkdtemp(templ);
    setenv("XDG_CONFIG_HOME", (g_dir + "/config").c_str(), 1);
    addLink("pump", 0x82);
    addLink("control", 0x83);
    if (std::system(("sh " LUMA_SOURCE_DIR "/tests/pki/button/make-button-pki.sh " + g_dir + "/pki").c_str()) != 0) {
        std::fprintf(stderr, "cannot make the test PKI\n");
        return 1;
    }

    const size_t bytes = mib << 20;
    // The carrier's own rate swings between runs on a shared machine, so raw and pump runs
    // alternate and the figure is the median of the per-pair ratios.
    std::vector<double> ratios, raws, rates, cpus;
    for (int pair = 0; pair < pairs; ++pair) {
        const RawResult raw = rawCarrier(bytes / 52);
        const PumpResult r = pump(bytes, 0.0);
        const double ratio = r.mbps * 1e6 / 52 / raw.reportsPerSecond;
        std::printf("pair %d: raw carrier %.0f reports/s (%.2f MB/s of 52-byte units, %.3f CPU s/MB); data pump "
                    "%.2f MB/s goodput, %.3f CPU s/MB, set-up %.1f ms; ratio %.3f%s\n",
                    pair + 1, raw.reportsPerSecond, raw.reportsPerSecond * 52 / 1e6, raw.cpuPerMb, r.mbps, r.cpuPerMb,
                    r.setupMs, ratio, r.complete ? "" : " INCOMPLETE");
        std::fflush(stdout);
        ratios.push_back(ratio);
        raws.push_back(raw.reportsPerSecond);
        rates.push_back(r.mbps);
        cpus.push_back(r.cpuPerMb);
    }
    const auto median = [](const std::vector<double>& v) { return benchsupport::stats(v).median; };
    std::printf("data pump, 0 %% loss, %d pairs: ratio median %.3f (%.3f-%.3f) target >= 0.9 (units/s against raw); "
                "pump median %.2f MB/s, %.3f CPU s/MB; raw carrier median %.0f reports/s (%.0f-%.0f)\n",
                pairs, median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()), median(rates), median(cpus), median(raws),
                *std::min_element(raws.begin(), raws.end()), *std::max_element(raws.begin(), raws.end()));
    const double raw = median(raws);
    for (double loss : {0.01, 0.05}) {
        if (pumpOnly)
            break;
        const PumpResult r = pump(bytes, loss);
        const double unitsPerSecond = r.mbps * 1e6 / 52;
        std::printf("data pump, %.0f %% loss: %.2f MB/s goodput, %.3f CPU s/MB, ratio %.3f (units/s against the raw "
                    "median), set-up %.1f ms%s\n",
                    loss * 100, r.mbps, r.cpuPerMb, unitsPerSecond / raw, r.setupMs, r.complete ? "" : " INCOMPLETE");
    }

    if (pumpOnly) {
        std::system(("rm -rf " + g_dir).c_str());
        return 0;
    }
    {
        buttongen4peer::InProcessGen4Button button(socketPath("control"), controlOptions());
        auto facade = bg4ctl::createButtonGen4DeviceSync(bg4ctl::DeviceSyncConfig{5, std::chrono::milliseconds(5000)},
                                                         std::make_shared<Quiet>());
        const auto begin = Clock::now();
        auto stack = controlStack();
        Counting top;
        top.forward = [&](const uint8_t* data, int64_t size) { facade->handleReceivedData(data, uint32_t(size)); };
        buttongen4stack::Connection* raw = stack.get();
        facade->setSendFunction([raw](const uint8_t* data, int64_t length) { return raw->sendBuffer(data, length); });
        const bool started = stack && stack->start(std::make_unique<Forward>(&top));
        std::printf("control stack set-up (HID, SimpleUSB, TLS handshake): %.1f ms%s\n",
                    seconds(Clock::now() - begin) * 1000, started ? "" : " FAILED");
        std::vector<double> ms;
        for (int i = 0; i < 1000 && started; ++i) {
            bg4ctl_ledState led{};
            const auto t = Clock::now();
            facade->getLedState(led);
            ms.push_back(seconds(Clock::now() - t) * 1000);
        }
        std::sort(ms.begin(), ms.end());
        if (!ms.empty())
            std::printf("getLedState over the control stack: p50 %.2f ms, p99 %.2f ms (%zu calls)\n", ms[ms.size() / 2],
                        ms[ms.size() * 99 / 100], ms.size());
        std::atomic<int> timeouts{0}, oks{0};
        std::vector<std::thread> getters;
        for (int i = 0; i < 30; ++i)
            getters.emplace_back([&] {
                bool paired = false;
                const auto status = facade->isPaired(paired);
                status == bg4ctl::Ok ? ++oks : status == bg4ctl::Timeout ? ++timeouts : 0;
            });
        for (auto& g : getters)
            g.join();
        std::printf("30 concurrent pairing getters: %d answered, %d timed out\n", oks.load(), timeouts.load());
        const size_t stream = 4 << 20;
        std::vector<uint8_t> block(4096, 0x33);
        const uint64_t before = button.received();
        const auto t = Clock::now();
        for (size_t sent = 0; sent < stream; sent += block.size())
            stack->sendBuffer(block.data(), int64_t(block.size()));
        // The Button counts TLS records on its SimpleUSB stream: the encrypted size, a little more.
        waitFor([&] { return button.received() - before >= stream; }, std::chrono::seconds(120));
        std::printf("4 MB through TLS on the control stack: %.2f MB/s\n", double(stream) / seconds(Clock::now() - t) / 1e6);
        facade->disconnect();
        stack->disconnect();
    }
    {
        buttongen4peer::InProcessGen4Button button(socketPath("pump"), {});
        auto stack = buttongen4stack::createSimpleUsbConnection(
            {false, 40, ""}, buttongen4stack::createHIDConnection(0x2F4E, 0x0104, 0x81, 0x82, nullptr), nullptr);
        Counting top;
        if (stack && stack->start(std::make_unique<Forward>(&top))) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            button.silence();
            const auto t = Clock::now();
            waitFor([&] { return top.stops > 0; }, std::chrono::seconds(20));
            std::printf("silence to receiveStopped: %.0f ms (41 ticks of 100 ms)\n", seconds(Clock::now() - t) * 1000);
        }
    }
    {
        buttongen4peer::InProcessGen4Button::Options mute;
        mute.window = 5; // SimpleUSB answers, no TLS
        buttongen4peer::InProcessGen4Button button(socketPath("control"), mute);
        auto stack = controlStack();
        Counting top;
        const auto t = Clock::now();
        const bool started = stack && stack->start(std::make_unique<Forward>(&top));
        std::printf("handshake time-out overshoot: %.0f ms past 5000 ms (start %s)\n",
                    seconds(Clock::now() - t) * 1000 - 5000, started ? "true" : "false");
    }
    std::system(("rm -rf " + g_dir).c_str());
    return 0;
}
