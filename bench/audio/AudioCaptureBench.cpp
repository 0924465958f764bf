// The laptop's sound as a share captures it: the loopback capture (22050 Hz, mono, 16 bits, 4850-byte
// chunks) on a PulseAudio of its own while paplay plays 60 s of pink noise into the null sink.
// Prints the capture's CPU time per second of audio beside `sox in.wav -r 22050 -c 1 -b 16 out.wav`
// timed in the same run (target: ratio <= 1.5), the latency from writing a burst to the sink to the
// chunk that carries it reaching the receiver (median, 95th percentile) and the allocations per
// delivered buffer in steady state (target 0; operator new of this process, all threads).
// Usage: audio_bench [seconds of noise, default 60]
#include "content_source/audio/CoreAudio.h"
#include "content_source/audio/IReceiver.h"

#include <audio/audio.h>

#include <benchsupport/Measure.h>

#include "testsupport/PrivateSoundServer.h"
#include "testsupport/Process.h"
#include "testsupport/TempDir.h"

#include <pulse/simple.h>

#include <QProcess>
#include <QString>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using benchsupport::nowNs;

// Counts buffers and bytes; notes when a chunk carries a burst (a loud sample after quiet ones).
class Receiver : public IReceiver {
public:
    void onAudioData(const char* data, int size) override
    {
        buffers.fetch_add(1);
        bytes.fetch_add(size);
        const auto* samples = reinterpret_cast<const int16_t*>(data);
        const int count = size / 2;
        for (int i = 0; i < count; ++i) {
            const bool loudNow = std::abs(int(samples[i])) > 12000;
            if (loudNow && !m_loud)
                bursts[size_t(burstCount.fetch_add(1)) % bursts.size()] = nowNs();
            m_loud = loudNow ? true : (std::abs(int(samples[i])) < 1000 ? false : m_loud);
        }
    }
    std::atomic<long> buffers{0};
    std::atomic<long> bytes{0};
    std::atomic<int> burstCount{0};
    std::vector<int64_t> bursts = std::vector<int64_t>(4096);

private:
    bool m_loud = false;
};

double childrenCpu()
{
    rusage r{};
    getrusage(RUSAGE_CHILDREN, &r);
    return benchsupport::cpuSeconds(r);
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 60;
    const std::string sox = testsupport::findProgram("sox");
    const std::string paplay = testsupport::findProgram("paplay");
    if (sox.empty() || paplay.empty()) {
        std::fprintf(stderr, "sox and paplay are needed (scripts/install-deps)\n");
        return 1;
    }
    testsupport::PrivateSoundServer server;
    if (!server.isRunning()) {
        std::fprintf(stderr, "no sound server: %s\n", server.failure().c_str());
        return 1;
    }
    testsupport::TempDir dir;
    const std::string noise = dir.file("in.wav");
    testsupport::runProcess(sox, {"-n", "-r", "48000", "-c", "2", "-b", "32", "-e", "floating-point", noise, "synth",
                                  std::to_string(seconds), "pinknoise", "vol", "0.5"},
                            "", 120000);

    // The independent tool on the same file, timed by its CPU time.
    const double soxBefore = childrenCpu();
    const auto soxRun = testsupport::runProcess(sox, {noise, "-r", "22050", "-c", "1", "-b", "16", dir.file("out.wav")},
                                                "", 120000);
    const double soxCpu = childrenCpu() - soxBefore;
    if (soxRun.exitCode != 0) {
        std::fprintf(stderr, "sox failed: %s\n", soxRun.error.c_str());
        return 1;
    }

    CoreAudio capture(audio::make_audio());
    Receiver receiver;
    if (capture.Init(1, 16) != 0 || capture.SetSampleRate(22050) != 0) {
        std::fprintf(stderr, "the capture did not start\n");
        return 1;
    }
    capture.SetBufferSize(4850);
    if (capture.Start(&receiver) != 0) {
        std::fprintf(stderr, "the capture did not start\n");
        return 1;
    }
    QProcess player;
    player.start(QString::fromStdString(paplay),
                 {QString::fromStdString("--server=" + server.address()), QString::fromStdString(noise)});
    player.waitForStarted(10000);
    // Two seconds to settle, then the measured part until shortly before the noise ends.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const double cpuBefore = benchsupport::selfCpu();
    const long allocationsBefore = g_allocations.load();
    const long buffersBefore = receiver.buffers.load();
    const long bytesBefore = receiver.bytes.load();
    std::this_thread::sleep_for(std::chrono::seconds(seconds - 4));
    const double cpu = benchsupport::selfCpu() - cpuBefore;
    const long allocations = g_allocations.load() - allocationsBefore;
    const long buffers = receiver.buffers.load() - buffersBefore;
    const double audioSeconds = double(receiver.bytes.load() - bytesBefore) / (22050.0 * 2.0);
    player.waitForFinished(30000);
    capture.Stop();

    // Latency: bursts of 10 ms written to the sink 300 ms apart by a low-latency player.
    Receiver probe;
    capture.Init(1, 16);
    capture.SetSampleRate(22050);
    capture.SetBufferSize(4850);
    capture.Start(&probe);
    pa_sample_spec sampleFormat{PA_SAMPLE_FLOAT32LE, 48000, 2};
    pa_buffer_attr attributes{uint32_t(-1), uint32_t(pa_usec_to_bytes(20000, &sampleFormat)), uint32_t(-1), uint32_t(-1),
                              uint32_t(-1)};
    int error = 0;
    pa_simple* out = pa_simple_new(nullptr, "audio_bench", PA_STREAM_PLAYBACK, nullptr, "bursts", &sampleFormat, nullptr,
                                   &attributes, &error);
    std::vector<double> latencies;
    if (out) {
        const int bursts = 40;
        std::vector<float> quiet(size_t(48000 * 0.49) * 2, 0.0f);
        std::vector<float> loud(size_t(480) * 2, 0.9f);
        std::vector<int64_t> written;
        for (int b = 0; b < bursts + 2; ++b) {
            pa_simple_write(out, quiet.data(), quiet.size() * 4, &error);
            written.push_back(nowNs());
            pa_simple_write(out, loud.data(), loud.size() * 4, &error);
        }
        pa_simple_drain(out, &error);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        pa_simple_free(out);
        // Each burst heard belongs to the last one written before it (they are 500 ms apart).
        const int heard = std::min(probe.burstCount.load(), int(probe.bursts.size()));
        for (int h = 0; h < heard; ++h) {
            const int64_t at = probe.bursts[size_t(h)];
            int64_t last = -1;
            for (const int64_t w : written)
                if (w <= at)
                    last = w;
            if (last >= 0)
                latencies.push_back(double(at - last) / 1e6);
        }
    }
    capture.Stop();

    const double oursPerSecond = audioSeconds > 0 ? cpu / audioSeconds : 0;
    const double soxPerSecond = soxCpu / seconds;
    const auto latency = benchsupport::stats(latencies);
    std::printf("loopback capture, %d s of pink noise (48000 Hz float stereo -> 22050 Hz 16-bit mono)\n", seconds);
    std::printf("capture CPU per second of audio: %.3f ms (%.1f s of audio measured)\n", oursPerSecond * 1000,
                audioSeconds);
    std::printf("sox in.wav -r 22050 -c 1 -b 16 out.wav: %.3f ms per second of audio\n", soxPerSecond * 1000);
    std::printf("ratio: %.2f (target <= 1.5)\n", soxPerSecond > 0 ? oursPerSecond / soxPerSecond : 0.0);
    std::printf("play-to-onAudioData latency: median %.1f ms, p95 %.1f ms (%zu bursts heard, 4850-byte chunks)\n",
                latency.median, latency.p95, latencies.size());
    std::printf("steady-state allocations per buffer: %.3f (%ld in %ld buffers; target 0)\n",
                buffers > 0 ? double(allocations) / double(buffers) : 0.0, allocations, buffers);
    return 0;
}
