// What discovery costs a user, in network namespaces the program makes itself (run it under
// "unshare -rn"; it refuses to send anywhere else):
//  1. startDiscovery({3}) to the first record at the listener, median and p95 of 20 restarts,
//     against the SSDP responder and against the dnslib mDNS responder, each alone; beside it, in
//     the same run and against the same responder, gssdp-discover on veth0 (SSDP) and a minimal
//     python3 client timed in-process (mDNS). The engine polls, so it may trail by about one poll:
//     100 ms (SSDP), 30 ms (mDNS).
//  2. Idle: the three back ends on three addresses with no responder: CPU and voluntary context
//     switches per second over the idle period. Target: under 1% of a core.
//
//   unshare -rn build/bench/discovery/discovery_bench [idle-seconds]   (default 60)
#include "NetworkFixture.h"
#include "OwnNetworkNamespace.h"

#include "discovery/DeviceDiscovery.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QProcess>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

using namespace discoverytest;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRounds = 20;

class FirstRecord : public paapi::IDiscovery::EventListener {
public:
    void onNewDevice(const BaseUnitProperties&) override
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_seen) {
            _seen = true;
            _at = Clock::now();
            _changed.notify_all();
        }
    }
    void onErrorOccurred(const std::string& message) override { std::fprintf(stderr, "error: %s\n", message.c_str()); }
    void reset()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _seen = false;
    }
    bool wait(Clock::time_point& at)
    {
        std::unique_lock<std::mutex> lock(_mutex);
        if (!_changed.wait_for(lock, std::chrono::seconds(10), [this] { return _seen; }))
            return false;
        at = _at;
        return true;
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _seen = false;
    Clock::time_point _at;
};

struct Figures {
    double median = 0;
    double p95 = 0;
    int missing = 0;
};

Figures figures(std::vector<double> ms, int missing)
{
    Figures f;
    f.missing = missing;
    if (ms.empty())
        return f;
    std::sort(ms.begin(), ms.end());
    f.median = ms[ms.size() / 2];
    f.p95 = ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.95))];
    return f;
}

Figures engineToFirstRecord(devicediscovery::DeviceDiscovery& engine, FirstRecord& listener)
{
    std::vector<double> ms;
    int missing = 0;
    for (int i = 0; i < kRounds; ++i) {
        engine.stopDiscovery();
        engine.clearDevices();
        listener.reset();
        const auto start = Clock::now();
        engine.startDiscovery({3});
        Clock::time_point at;
        if (listener.wait(at))
            ms.push_back(std::chrono::duration<double, std::milli>(at - start).count());
        else
            ++missing;
    }
    engine.stopDiscovery();
    return figures(ms, missing);
}

Figures gssdpToFirstRecord()
{
    std::vector<double> ms;
    int missing = 0;
    for (int i = 0; i < kRounds; ++i) {
        QProcess gssdp;
        const auto start = Clock::now();
        gssdp.start("gssdp-discover", {"-i", "veth0", "-t", "urn:velto-com:baseunit", "-n", "5"});
        bool found = false;
        QByteArray seen;
        while (!found && gssdp.waitForReadyRead(6000)) {
            seen += gssdp.readAllStandardOutput();
            found = seen.contains("resource available");
        }
        if (found)
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        else
            ++missing;
        gssdp.kill();
        gssdp.waitForFinished(5000);
    }
    return figures(ms, missing);
}

Figures pythonMdnsClient()
{
    LineProcess ask;
    std::vector<double> ms;
    int missing = 0;
    if (!ask.start(python(), {peersScript(), "ask", "--bind", "10.99.0.1", "--rounds", std::to_string(kRounds)})
        || !ask.waitFor([](const QJsonObject& o) { return o.value("event").toString() == "done"; }, 200000))
        return figures(ms, kRounds);
    for (const auto& o : ask.objects()) {
        if (o.value("event").toString() != "asked")
            continue;
        if (o.value("ms").isDouble())
            ms.push_back(o.value("ms").toDouble());
        else
            ++missing;
    }
    ask.finish();
    return figures(ms, missing);
}

void printLatency(const char* what, const Figures& ours, const char* toolName, const Figures& tool, int pollMs)
{
    std::printf("%s: startDiscovery({3}) to first record: median %.1f ms, p95 %.1f ms (%d of %d missing)\n", what,
                ours.median, ours.p95, ours.missing, kRounds);
    std::printf("%s: %s: median %.1f ms, p95 %.1f ms (%d of %d missing)\n", what, toolName, tool.median, tool.p95,
                tool.missing, kRounds);
    std::printf("%s: ratio ours/%s: median %.2f, p95 %.2f; difference of medians %.1f ms (target: about one poll, %d ms)\n\n",
                what, toolName, tool.median > 0 ? ours.median / tool.median : 0.0, tool.p95 > 0 ? ours.p95 / tool.p95 : 0.0,
                ours.median - tool.median, pollMs);
}

void idle(int seconds)
{
    devicediscovery::DeviceDiscovery engine;
    auto listener = std::make_shared<FirstRecord>();
    engine.setEventListener(listener);
    engine.startDiscovery();
    std::this_thread::sleep_for(std::chrono::seconds(1)); // sockets bound, first queries out
    rusage before {};
    getrusage(RUSAGE_SELF, &before);
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    rusage after {};
    getrusage(RUSAGE_SELF, &after);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    auto cpu = [](const rusage& r) {
        return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
    };
    const double share = (cpu(after) - cpu(before)) / wall * 100.0;
    const double switches = double(after.ru_nvcsw - before.ru_nvcsw) / wall;
    engine.stopDiscovery();
    std::printf("idle, three back ends on three addresses, %d s: CPU %.3f%% of a core, %.1f voluntary context switches/s "
                "(target: under 1%% of a core) %s\n",
                seconds, share, switches, share < 1.0 ? "OK" : "ABOVE TARGET");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    std::string why;
    if (!discoveryprobe::inOwnNetworkNamespace(&why)) {
        std::fprintf(stderr, "discovery_bench: refusing to send: %s. Run it under \"unshare -rn\".\n", why.c_str());
        return 3;
    }
    const int idleSeconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    if (!runCommand({"ip", "link", "set", "lo", "up"}))
        return 1;
    DiscoveryNetwork network;
    if (!network.up(true) || !network.addClientAddress("10.99.0.2/24")) {
        std::fprintf(stderr, "cannot make the namespaces\n");
        return 1;
    }

    {
        devicediscovery::DeviceDiscovery engine;
        auto listener = std::make_shared<FirstRecord>();
        engine.setEventListener(listener);

        auto ssdp = network.startPeer({"ssdp", "--bind", "10.99.0.4", "--hostname", "Room B", "--location",
                                       "10.99.0.4:6542", "--server", "TK-9", "--serial", "7654321"});
        if (!ssdp)
            return 1;
        const Figures ours = engineToFirstRecord(engine, *listener);
        const Figures tool = gssdpToFirstRecord();
        ssdp->finish();
        printLatency("SSDP", ours, "gssdp-discover", tool, 100);

        auto mdns = network.startPeer({"mdns", "--bind", "10.99.0.3", "--name", "Room C", "--port", "6542"});
        if (!mdns)
            return 1;
        const Figures oursMdns = engineToFirstRecord(engine, *listener);
        const Figures toolMdns = pythonMdnsClient();
        mdns->finish();
        printLatency("mDNS", oursMdns, "python3 one-shot client", toolMdns, 30);
    }

    idle(idleSeconds);
    network.down();
    return 0;
}
