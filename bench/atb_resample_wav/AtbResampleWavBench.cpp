// What the audio toolbox costs, beside the independent tool doing the same work:
//  1. SpeexResampler against raw speex_resampler_process_float: 60 s of stereo 44.1 -> 48 kHz in
//     periods of 441 frames, quality Medium, thread CPU time, interleaved runs (target: ours at
//     >= 0.95 of the raw speed);
//  2. a NonSyncSource with the adaptive time-stretch resampler at 48 kHz stereo, 480-frame
//     periods: ns per sample and share of one core from thread CPU time (target < 5 %);
//  3. 10 min of 48 kHz stereo PCM 16 written in 480-frame blocks, with and without a header
//     update per write, against `sox in.wav out.wav` on the same data: MB/s and their ratio;
//  4. allocations per period of 1 and 2 (counting operator new; expected 0).
#include "benchsupport/CountingAllocator.h"
#include "benchsupport/Measure.h"
#include <atb/libaudioprocessing/non_sync_source.h>
#include <atb/libdsp/resample/adaptive_timestretch_resampler.h>
#include <atb/libdsp/resample/speex_resampler.h>
#include <atb/libdsp/sync/stream_statistics_interface.h>
#include <atb/libwavfile/multichannel_access_wrapper.h>
#include <atb/libwavfile/wave_file.h>

#include <speex/speex_resampler.h>

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

// runSox hands this to posix_spawnp, so sox runs with the bench's own environment.
extern char** environ;


namespace {

using Clock = std::chrono::steady_clock;
using Matrix = zkt::frameworks::math::Matrix2d<float>;
namespace resample = atb::frameworks::dsp::resample;
namespace wav = atb::frameworks::wavfile;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Smallest CPU time of the calling thread over the runs. Work done by other threads or processes
// is not counted, and the minimum drops runs that interference made longer.
template <typename Work>
double cpuBestOf(int runs, Work work)
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        const double start = benchsupport::threadCpu();
        work();
        best = std::min(best, benchsupport::threadCpu() - start);
    }
    return best;
}

// Like cpuBestOf but on the wall clock, so time spent waiting for the file system counts. That
// keeps the figure comparable with runSox, whose work happens in another process.
template <typename Work>
double bestOf(int runs, Work work)
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        best = std::min(best, seconds(Clock::now() - start));
    }
    return best;
}

// Sine of amplitude 0.5 that starts at phase zero; 1000 Hz at 48000 repeats every 48 samples.
std::vector<float> tone(size_t n, double frequency, double rate)
{
    std::vector<float> x(n);
    for (size_t i = 0; i < n; ++i)
        x[i] = float(0.5 * std::sin(2.0 * M_PI * frequency * double(i) / rate));
    return x;
}

// --- 1 --------------------------------------------------------------------------------------

void resamplerAgainstSpeex()
{
    // 441 frames at 44.1 kHz last 10 ms, exactly 480 frames at 48 kHz, so both sides run with
    // whole periods.
    constexpr uint32_t in = 441, out = 480, periods = 6000; // 60 s
    const std::vector<float> left = tone(size_t(in) * periods, 1000.0, 44100.0);
    const std::vector<float> right = tone(size_t(in) * periods, 440.0, 44100.0);
    // Room for one period only; each period overwrites the one before.
    std::vector<float> outLeft(out), outRight(out);

    resample::SpeexResampler ours(resample::QualityLevel::Medium, 2, 44100, 48000);
    int error = 0;
    // Both resamplers are created once and keep their filter history through all runs, so setup
    // cost stays outside the timing.
    SpeexResamplerState* raw = speex_resampler_init(2, 44100, 48000, 5, &error);
    uint64_t allocationsBefore = 0, allocationsAfter = 0;
    auto runOurs = [&] {
        // Overwritten by each run, so the figure printed under 4a belongs to the last of the 15
        // runs, after any allocation made on first use.
        allocationsBefore = benchsupport::allocationCount();
        for (uint32_t p = 0; p < periods; ++p) {
            const float* inputs[2] = {left.data() + size_t(p) * in, right.data() + size_t(p) * in};
            float* outputs[2] = {outLeft.data(), outRight.data()};
            ours.process(inputs, in, outputs, out);
        }
        allocationsAfter = benchsupport::allocationCount();
    };
    auto runRaw = [&] {
        for (uint32_t p = 0; p < periods; ++p) {
            spx_uint32_t consumed = in, produced = out;
            speex_resampler_process_float(raw, 0, left.data() + size_t(p) * in, &consumed, outLeft.data(), &produced);
            // Speex writes the frames it really used and produced back into both variables, so
            // they must be set again before the second channel.
            consumed = in, produced = out;
            speex_resampler_process_float(raw, 1, right.data() + size_t(p) * in, &consumed, outRight.data(), &produced);
        }
    };
    // Interleaved runs, best of each: the machine's load falls on both alike.
    double oursTime = 1e30, rawTime = 1e30;
    for (int i = 0; i < 15; ++i) {
        oursTime = std::min(oursTime, cpuBestOf(1, runOurs));
        rawTime = std::min(rawTime, cpuBestOf(1, runRaw));
    }
    speex_resampler_destroy(raw);
    // Times are inverted to compare speeds: raw 95 ms against ours 100 ms gives 0.95, which still
    // meets the target. Above 1 ours is faster.
    const double ratio = rawTime / oursTime;
    std::printf("1. SpeexResampler 60 s stereo 44.1->48 kHz: ours %.1f ms, raw speex_resampler_process_float %.1f ms, "
                "speed ratio %.3f (target >= 0.95) %s\n",
                oursTime * 1e3, rawTime * 1e3, ratio, ratio >= 0.95 ? "MET" : "MISSED");
    std::printf("4a. allocations per period in SpeexResampler::process: %.3f (expected 0)\n",
                double(allocationsAfter - allocationsBefore) / periods);
}

// --- 2 --------------------------------------------------------------------------------------

// Statistics that hold the producer's rate 0.1 % fast and steer gently by the level.
struct BenchStatistics : atb::frameworks::dsp::sync::StreamStatisticsInterface {
    // Keeps the latest fill without smoothing; averageLevel and estimatedSampleRate both work from
    // this value.
    void update(uint32_t, uint32_t fill) override { level = fill; }
    uint32_t samplesToDrop() override { return 0; }
    uint32_t overflowThreshold() override { return 24000; }
    // Three periods of 480 frames, or 30 ms at 48 kHz.
    uint32_t targetLevel() override { return 1440; }
    uint32_t averageLevel() override { return level; }
    uint32_t nominalSampleRate() override { return 48000; }
    float estimatedSampleRate() override
    {
        // A level of 2440 is 1000 over the target and adds 0.001, giving 48000 * 1.002 = 48096.
        // The upper clamp takes hold 4000 frames above the target, at 48240. The cast to float
        // comes before the subtraction, so a level under 1440 goes negative instead of wrapping.
        return 48000.0f * (1.001f + std::clamp(1e-6f * (float(level) - 1440.0f), -0.004f, 0.004f));
    }
    uint32_t level = 0;
};

void sourceShareOfACore()
{
    constexpr uint32_t period = 480, periods = 6000; // 60 s at 48 kHz
    // Passed to the source by address, so it is declared first and outlives it.
    BenchStatistics statistics;
    Matrix output(2, period), chunk(2, period);
    // One second of tone, used in a loop. Each 480-frame period holds ten whole cycles, so the
    // jump from chunk 99 back to chunk 0 is seamless.
    const std::vector<float> left = tone(period * 100, 1000.0, 48000.0);
    atb::frameworks::audioprocessing::NonSyncSource source(
        atb::frameworks::audioprocessing::ProcessData(output, 48000, "ProcessData"), &statistics, 1);
    source.setResampler(std::make_shared<resample::AdaptiveTimestretchResampler>(2, period));
    double due = 0; // producer time of the next chunk, in periods
    uint64_t allocationsBefore = 0, allocationsAfter = 0;
    uint32_t chunkIndex = 0;
    auto fill = [&] {
        std::memcpy(chunk.row(0), left.data() + (chunkIndex % 100) * period, period * sizeof(float));
        std::memcpy(chunk.row(1), left.data() + (chunkIndex % 100) * period, period * sizeof(float));
        ++chunkIndex;
    };
    const double start = benchsupport::threadCpu();
    for (uint32_t p = 0; p < periods; ++p) {
        // The first 100 periods, one second, are a warm-up for the allocation count only; the CPU
        // time covers all periods.
        if (p == 100)
            allocationsBefore = benchsupport::allocationCount();
        // Chunks fall due every 1/1.001 periods, so the producer runs 0.1 % fast: mostly one push
        // per period, and two about once in 1000. Pushing comes before execute, so the period's
        // data is there when it is pulled.
        while (due <= p) {
            fill();
            source.pushData(chunk);
            due += 1.0 / 1.001;
        }
        source.execute();
    }
    allocationsAfter = benchsupport::allocationCount();
    const double elapsed = benchsupport::threadCpu() - start;
    // Counts each channel's samples separately: 6000 * 480 * 2 = 5.76 million.
    const double samples = double(periods) * period * 2;
    // Divided by the 60 s of audio, not by the run time: 0.6 s of CPU time would be 1 % of a core.
    const double share = elapsed / 60.0;
    std::printf("2. NonSyncSource + AdaptiveTimestretchResampler, 48 kHz stereo: %.1f ns per sample, %.3f %% of one "
                "core (target < 5 %%) %s; errors %u\n",
                elapsed / samples * 1e9, share * 100.0, share < 0.05 ? "MET" : "MISSED", source.getCount());
    std::printf("4b. allocations per period in pushData + execute: %.3f (expected 0)\n",
                double(allocationsAfter - allocationsBefore) / (periods - 100));
}

// --- 3 --------------------------------------------------------------------------------------

double writeTenMinutes(const std::string& file, bool updateHeader, const std::vector<Matrix>& blocks)
{
    constexpr uint32_t blocksToWrite = 60000; // 10 min of 480-frame blocks
    const auto start = Clock::now();
    {
        // The inner scope destroys the wrapper and then the file before the clock is read, so the
        // work of closing counts as writing time.
        wav::WaveFile wave(file, wav::Format(wav::FormatCode::WAVE_PCM, wav::OperationMode::Riff, 16, 48000, 2),
                           updateHeader);
        wav::MultichannelAccessWrapper access(wave);
        for (uint32_t b = 0; b < blocksToWrite; ++b)
            access.write(blocks[b % blocks.size()]);
    }
    return seconds(Clock::now() - start);
}

// Wall time of one sox run including process start, or -1 if it could not be started or did not
// exit with 0.
double runSox(const std::string& input, const std::string& output)
{
    // Owns the text that argv points to, so it has to live until the spawn call returns. The list
    // itself must end with a null pointer.
    const std::string arguments[] = {"sox", input, output};
    char* argv[] = {const_cast<char*>(arguments[0].c_str()), const_cast<char*>(arguments[1].c_str()),
                    const_cast<char*>(arguments[2].c_str()), nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "sox", nullptr, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double elapsed = seconds(Clock::now() - start);
    // The exit status means something only after a normal exit, hence WIFEXITED first.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? elapsed : -1;
}

void writerAgainstSox()
{
    // mkdtemp replaces the X characters in place, so this has to be a writable array.
    char pattern[] = "/tmp/atb_bench_XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) {
        std::printf("3. no temporary folder\n");
        return;
    }
    const std::string folder = dir;
    std::vector<Matrix> blocks;
    // The 100 blocks make one second of sound that the writer repeats; building them here keeps
    // the sine calculation out of the timing.
    for (int b = 0; b < 100; ++b) {
        Matrix m(2, 480);
        for (uint32_t k = 0; k < 480; ++k) {
            m.at(0, k) = float(0.5 * std::sin(2.0 * M_PI * 1000.0 * double(b * 480 + k) / 48000.0));
            m.at(1, k) = -m.at(0, k);
        }
        blocks.push_back(std::move(m));
    }
    // Blocks * frames * channels * bytes per sample: 115.2 MB of samples, without the header.
    const double megabytes = 60000.0 * 480 * 2 * 2 / 1e6;
    // Has to run before the sox loop, which reads the ours.wav left by the last of these runs.
    const double plain = bestOf(3, [&] { writeTenMinutes(folder + "/ours.wav", false, blocks); });
    const double updating = bestOf(3, [&] { writeTenMinutes(folder + "/ours-updated.wav", true, blocks); });
    double sox = 1e30;
    for (int i = 0; i < 3; ++i) {
        const double t = runSox(folder + "/ours.wav", folder + "/sox.wav");
        // Failed runs return -1 and must not win the minimum.
        if (t > 0)
            sox = std::min(sox, t);
    }
    std::printf("3. 10 min 48 kHz stereo PCM 16 in 480-frame blocks (%.1f MB): ours %.0f MB/s, with header update per "
                "write %.0f MB/s; sox in.wav out.wav %.0f MB/s; ratios %.2f and %.2f\n",
                megabytes, megabytes / plain, megabytes / updating, megabytes / sox, sox / plain, sox / updating);
    // With an error code remove_all reports a failed cleanup there instead of throwing, so it
    // cannot spoil the finished measurement.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace

int main()
{
    // The parts share no data. A missed target shows only in the printed text, as the exit code is
    // 0 either way.
    resamplerAgainstSpeex();
    sourceShareOfACore();
    writerAgainstSox();
    return 0;
}
