// One run of the room-dock audio hooks: the speakerphone's 5 ms tick driving the audio pipeline's
// speaker and microphone hooks for 60 s of 48 kHz stereo (a 1 kHz tone), over an in-memory link
// that hands every packet sent back as received (so both directions encode and decode), first at
// normal priority, then with SCHED_FIFO (reported as refused without the right to it). Prints
// per run: tick lateness p50/p99, hook CPU per audio second, allocations per minute during the hook
// calls (target 0); then the CPU of `ffmpeg -f s16le -ar 48000 -ac 2 -i x.raw -c:a
// adpcm_ima_wav -f null -` on the same audio and the ratio.
// Usage: roomdock_audio_bench [seconds]   (default 60; needs ffmpeg)
#include "roomdock/AudioPipeline.h"
#include "roomdock/Connection.h"
#include "roomdock/ControlProtocolConnectionInterface.h"

#include "benchsupport/CountingAllocator.h"
#include "benchsupport/Measure.h"

#include <threadsched/threadsched.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <spawn.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

using namespace lpconference;

namespace {

// The room dock as a mirror: every datagram sent comes back. A fixed ring of fixed slots, so the
// link itself allocates nothing.
class MirrorLink : public Connection {
public:
    bool connect(const ConnectionSettings&) override { return true; }
    bool send(const uint8_t* data, size_t length) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_count == kSlots || length > kSlotSize)
            return true; // the room dock drops what it cannot take
        Slot& s = m_slots[(m_head + m_count) % kSlots];
        std::memcpy(s.data, data, length);
        s.length = length;
        ++m_count;
        return true;
    }
    bool receive(uint8_t* buffer, size_t& capacity) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_count == 0)
            return false;
        Slot& s = m_slots[m_head];
        const size_t n = std::min(capacity, s.length);
        std::memcpy(buffer, s.data, n);
        capacity = n;
        m_head = (m_head + 1) % kSlots;
        --m_count;
        return true;
    }
    bool hasData() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_count > 0;
    }
    bool canSend() override { return true; }
    void close() override {}

private:
    static constexpr size_t kSlots = 64;
    static constexpr size_t kSlotSize = 1500;
    struct Slot {
        uint8_t data[kSlotSize];
        size_t length = 0;
    };
    std::mutex m_mutex;
    std::array<Slot, kSlots> m_slots{};
    size_t m_head = 0;
    size_t m_count = 0;
};

// A control connection that is up at once, so the send/receive thread stays quiet (no attempt per step).
struct NoControl : ControlProtocolConnectionInterface {
    bool up = false;
    bool isConnected() override { return up; }
    bool connect(const ConnectionSettings&) override { return up = true; }
    bool disconnect() override { up = false; return true; }
    void setMicActive(bool) override {}
    void requestTakeover() override {}
};

struct RunResult {
    bool fifo = false;
    int fifoError = 0;
    benchsupport::Stats lateness; // microseconds
    double p99 = 0;
    double hookCpu = 0;
    double audioSeconds = 0;
    uint64_t allocations = 0;
};

double percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[size_t(q * double(v.size() - 1))];
}

RunResult run(int seconds, bool fifo)
{
    RunResult result;
    result.fifo = fifo;
    AudioPipeline::Environment environment;
    environment.makeControl = [] { return std::make_unique<NoControl>(); };
    AudioPipeline pipeline(std::make_unique<MirrorLink>(), environment);
    Pipeline::Configuration configuration;
    configuration.host = "127.0.0.1";
    configuration.port = 1234;
    configuration.minimumDelayMs = 50.0f;
    configuration.period = [] { return std::chrono::milliseconds(10); };
    configuration.level = [] { return int16_t(0); };
    configuration.diagnostics = [] { return AudioDeviceDiagnostics(); };
    Pipeline::AudioHooks hooks;
    pipeline.configure(configuration, &hooks);
    pipeline.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // the first step connects

    std::thread audio([&] {
        if (fifo)
            result.fifoError = threadsched::threadScheduler().setPolicy(pthread_self(), threadsched::Policy::Fifo, 80);
        std::vector<int16_t> speaker(960 * 2), microphone(960 * 2);
        std::vector<double> lateness;
        lateness.reserve(size_t(seconds) * 200 + 100);
        const auto tick = std::chrono::milliseconds(5);
        auto next = std::chrono::steady_clock::now();
        const auto warmUpEnd = next + std::chrono::seconds(2);
        const auto end = warmUpEnd + std::chrono::seconds(seconds);
        uint64_t phase = 0;
        double cpu = 0;
        uint64_t hookAllocations = 0; // counted process-wide while a hook call runs
        bool measuring = false;
        // 240 frames per 5 ms tick into the speaker; the microphone kept two periods ahead.
        while (std::chrono::steady_clock::now() < end) {
            next += tick;
            std::this_thread::sleep_until(next);
            const auto woke = std::chrono::steady_clock::now();
            if (!measuring && woke >= warmUpEnd)
                measuring = true;
            for (unsigned i = 0; i < 240; ++i, ++phase)
                speaker[2 * i] = speaker[2 * i + 1] = int16_t(16000 * std::sin(2 * M_PI * 1000.0 * double(phase) / 48000.0));
            const uint64_t allocationsBefore = benchsupport::allocationCount();
            const double before = benchsupport::threadCpu();
            hooks.speaker(speaker.data(), 240);
            hooks.microphone(microphone.data(), 240);
            const double spent = benchsupport::threadCpu() - before;
            const uint64_t allocated = benchsupport::allocationCount() - allocationsBefore;
            if (measuring) {
                lateness.push_back(double(std::chrono::duration_cast<std::chrono::nanoseconds>(woke - next).count()) /
                                   1000.0);
                cpu += spent;
                hookAllocations += allocated;
                result.audioSeconds += 240.0 / 48000.0;
            }
        }
        result.allocations = hookAllocations;
        result.hookCpu = cpu;
        result.lateness.median = percentile(lateness, 0.5);
        result.p99 = percentile(lateness, 0.99);
    });
    audio.join();
    pipeline.stop();
    return result;
}

double ffmpegCpu(int seconds, const std::string& raw)
{
    {
        std::ofstream out(raw, std::ios::binary);
        std::vector<int16_t> block(2 * 48000);
        for (int s = 0; s < seconds; ++s) {
            for (int i = 0; i < 48000; ++i)
                block[2 * i] = block[2 * i + 1] = int16_t(16000 * std::sin(2 * M_PI * 1000.0 * i / 48000.0));
            out.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size() * 2));
        }
    }
    const std::vector<std::string> args = {"ffmpeg", "-nostdin", "-loglevel", "error", "-f", "s16le", "-ar",
                                           "48000", "-ac", "2", "-i", raw, "-c:a", "adpcm_ima_wav", "-f", "null", "-"};
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, "ffmpeg", nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return benchsupport::cpuSeconds(usage);
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    std::printf("roomdock_audio: %d s of 48 kHz stereo through the speaker and microphone hooks, 5 ms tick\n",
                seconds);
    double ourCpu = 0;
    for (bool fifo : {false, true}) {
        const RunResult r = run(seconds, fifo);
        if (fifo && r.fifoError != 0)
            std::printf("SCHED_FIFO: refused (%s); the run went on at normal priority\n",
                        threadsched::errorText(r.fifoError).c_str());
        std::printf("%-10s tick lateness p50 %.0f us, p99 %.0f us; hook CPU %.4f s per audio second; "
                    "allocations in the hooks per minute %.1f (target 0)\n",
                    fifo ? "SCHED_FIFO" : "normal", r.lateness.median, r.p99,
                    r.audioSeconds > 0 ? r.hookCpu / r.audioSeconds : 0.0,
                    r.audioSeconds > 0 ? double(r.allocations) * 60.0 / r.audioSeconds : 0.0);
        if (!fifo)
            ourCpu = r.hookCpu;
    }
    const std::string raw = "/tmp/roomdock_audio_bench_" + std::to_string(getpid()) + ".raw";
    const double reference = ffmpegCpu(seconds, raw);
    std::remove(raw.c_str());
    if (reference > 0)
        std::printf("ffmpeg adpcm_ima_wav on the same audio: %.3f s CPU; hooks (encode and decode) / ffmpeg "
                    "(encode only) = %.2f\n",
                    reference, ourCpu / reference);
    else
        std::printf("ffmpeg could not run: no reference\n");
    return 0;
}
