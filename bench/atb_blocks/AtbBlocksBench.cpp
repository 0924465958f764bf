// What the audio toolbox's blocks, devices and file writer cost, beside an independent reference
// doing the same work in the same run:
//  1. StaticGainMatrixBlock and MixBlock at 2 x 2 and 8 x 8 with 480 frames: ns per (input,
//     output) pair per sample against a plain nested loop with the same arithmetic, thread CPU
//     time, interleaved runs (target: ratio <= 1.2);
//  2. a DummyDevice (48 kHz, 480 frames) running the chain generator -> mix -> delay, its output
//     recorded by a threaded FileWriter: period lateness p50/p99/max and drift over the run,
//     against a sleep_for(period) loop running at the same time (target: drift under one period);
//  3. FileWriter in 128-frame blocks, 5 min of 48 kHz stereo PCM 16, with and without a header
//     update per write, MB/s against `sox in.wav out.wav` on the same data;
//  4. allocations per period on the device thread during 2 (counting operator new; expected 0).
#include "benchsupport/Measure.h"

#include <atb/libaudioio/device_interface.h>
#include <atb/libaudioio/dummy_system.h>
#include <atb/libaudioprocessing/delay_block.h>
#include <atb/libaudioprocessing/file_writer.h>
#include <atb/libaudioprocessing/mix_block.h>
#include <atb/libaudioprocessing/static_gain_matrix_block.h>
#include <atb/libdsp/oscillation_generator.h>

#include <zkt/libmath/matrix2d.h>

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program; runSox hands it to the child so that sox runs with
// this process's environment.
extern char** environ;

// Counting allocator: every allocation passes here; the device thread's are counted apart.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static thread_local uint64_t t_allocations = 0;
// The counter is thread-local, so counting needs no lock and a thread sees just its own
// allocations. A size of zero asks for one byte because malloc(0) may return null, which would be
// taken for exhaustion here.
void* operator new(std::size_t size)
{
    ++t_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// Delegates to the scalar form, so an array allocation is counted once.
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using Clock = std::chrono::steady_clock;
using Matrix = zkt::frameworks::math::Matrix2d<float>;
namespace ap = atb::frameworks::audioprocessing;
namespace audioio = atb::frameworks::audioio;
namespace wav = atb::frameworks::wavfile;

// 480 frames at 48 kHz last 10 ms. The 0.01 s passed to lateness, the 10000 microsecond sleep, the
// factor 100 in devicePace and the printed texts rest on this value and must change with it.
constexpr uint32_t c_period = 480;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Measures the calling thread's CPU time, so time spent preempted is left out; work done on other
// threads would not be counted.
template <typename Work>
double cpuTime(Work work)
{
    const double start = benchsupport::threadCpu();
    work();
    return benchsupport::threadCpu() - start;
}

// --- 1 --------------------------------------------------------------------------------------

// The static block's arithmetic as a plain loop: clear, then out[j] += g(i, j) x in[i].
void plainStatic(const Matrix& in, Matrix& out, const Matrix& gains)
{
    // The outputs are cleared once, ahead of the pair loop, because each input adds to what
    // earlier inputs left in the same row.
    out.setAll(0.0f);
    for (uint32_t i = 0; i < gains.channels(); ++i)
        for (uint32_t j = 0; j < gains.samples(); ++j) {
            // Inputs are the gain matrix's channels and outputs its samples.
            const float g = gains.at(i, j);
            const float* x = in.row(i);
            float* y = out.row(j);
            for (uint32_t k = 0; k < c_period; ++k)
                y[k] += g * x[k];
        }
}

// The mix block's arithmetic as a plain loop: clear, then per pair a gain ramped from the
// current value to the target over the period.
void plainRamp(const Matrix& in, Matrix& out, Matrix& current, const Matrix& target)
{
    out.setAll(0.0f);
    const float f = 1.0f / float(c_period);
    for (uint32_t i = 0; i < current.channels(); ++i)
        for (uint32_t j = 0; j < current.samples(); ++j) {
            float g = current.at(i, j);
            // The step is fixed for the whole period: going from 0 to 0.48 takes 480 steps of
            // 0.001. The first sample uses the old gain, and the target is reached, up to
            // rounding, after the last one.
            const float delta = (target.at(i, j) - g) * f;
            const float* x = in.row(i);
            float* y = out.row(j);
            for (uint32_t k = 0; k < c_period; ++k) {
                y[k] += g * x[k];
                g += delta;
            }
            // The end value is kept so that the next call continues from it; with an unchanged
            // target the step is then close to zero, but the loop does the same arithmetic.
            current.at(i, j) = g;
        }
}

// Times both blocks and their plain loops on an n x n gain matrix and prints the cost per
// input-output pair and sample.
void gainBlocks(uint32_t n)
{
    // Seeding with n gives the same signal and gains on each run.
    std::mt19937 random(n);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    Matrix in(n, c_period), out(n, c_period), reference(n, c_period), gains(n, n), current(n, n);
    for (uint32_t c = 0; c < n; ++c)
        for (uint32_t k = 0; k < c_period; ++k)
            in.at(c, k) = value(random);
    for (uint32_t i = 0; i < n; ++i)
        for (uint32_t j = 0; j < n; ++j)
            gains.at(i, j) = value(random);

    // The blocks write to out and the plain loops to reference, so neither side works on the
    // other's output buffer.
    ap::StaticGainMatrixBlock<0> block(ap::ProcessData(in, out, 48000, "ProcessData"));
    block.gainMatrix().copyData(gains);
    ap::MixBlock mix(ap::ProcessData(in, out, 48000, "ProcessData"));
    mix.setGainMatrix(gains);
    current.setAll(0.0f);

    // The repeat count falls as the pairs grow, to keep the timed spans comparable: 41000 periods
    // for n = 2 and 3500 for n = 8, about 79 and 108 million pair-samples.
    const uint32_t periods = 160000 / (n * n) + 1000;
    const double pairSamples = double(periods) * n * n * c_period;
    double ours = 1e30, plain = 1e30, oursMix = 1e30, plainMix = 1e30;
    // The four candidates take turns within a round, so a slow phase of the machine tends to hit
    // all of them. Keeping the smallest of nine times discards disturbed runs; the 1e30 start
    // values are replaced by the first measurement.
    for (int round = 0; round < 9; ++round) {
        ours = std::min(ours, cpuTime([&] {
                            for (uint32_t p = 0; p < periods; ++p)
                                block.execute();
                        }));
        plain = std::min(plain, cpuTime([&] {
                             for (uint32_t p = 0; p < periods; ++p)
                                 plainStatic(in, reference, gains);
                         }));
        oursMix = std::min(oursMix, cpuTime([&] {
                               for (uint32_t p = 0; p < periods; ++p)
                                   mix.execute();
                           }));
        plainMix = std::min(plainMix, cpuTime([&] {
                                for (uint32_t p = 0; p < periods; ++p)
                                    plainRamp(in, reference, current, gains);
                            }));
    }
    const double ratio = ours / plain, ratioMix = oursMix / plainMix;
    std::printf("1. %u x %u, 480 frames: StaticGainMatrixBlock %.3f ns, plain loop %.3f ns per pair-sample, ratio %.2f "
                "(target <= 1.2) %s\n",
                n, n, ours / pairSamples * 1e9, plain / pairSamples * 1e9, ratio, ratio <= 1.2 ? "MET" : "MISSED");
    std::printf("1. %u x %u, 480 frames: MixBlock %.3f ns, plain ramp loop %.3f ns per pair-sample, ratio %.2f "
                "(target <= 1.2) %s\n",
                n, n, oursMix / pairSamples * 1e9, plainMix / pairSamples * 1e9, ratioMix,
                ratioMix <= 1.2 ? "MET" : "MISSED");
}

// --- 2 and 4 --------------------------------------------------------------------------------

struct Lateness {
    double p50 = 0, p99 = 0, max = 0, drift = 0;
};

// Lateness of each tick against the grid started by the first one, in ms; drift is the last
// tick's lateness.
Lateness lateness(const std::vector<Clock::time_point>& ticks, double periodSeconds)
{
    Lateness l;
    // A grid needs a first tick and at least one more; with fewer, all figures stay zero.
    if (ticks.size() < 2)
        return l;
    std::vector<double> late;
    late.reserve(ticks.size());
    for (size_t n = 0; n < ticks.size(); ++n)
        late.push_back((seconds(ticks[n] - ticks[0]) - double(n) * periodSeconds) * 1e3);
    // Must be read before the sort, while the last element still belongs to the last tick. For
    // ticks at 0, 10.2 and 20.1 ms and a 10 ms period, the lateness is 0, 0.2 and 0.1: drift is
    // 0.1, p50 0.1, p99 and max 0.2.
    l.drift = late.back();
    std::sort(late.begin(), late.end());
    l.p50 = late[late.size() / 2];
    // The index is capped at the last element. An early tick counts as negative lateness and sorts
    // to the front.
    l.p99 = late[std::min(late.size() - 1, late.size() * 99 / 100)];
    l.max = late.back();
    return l;
}

// Runs the device and a sleeping thread side by side for the same number of periods, then compares
// their tick times. The device callbacks share count: the period callback reads it as the tick
// index, and the output callback advances it after handing the block to the writer.
void devicePace(const std::string& folder, double runSeconds)
{
    const uint32_t periods = uint32_t(runSeconds * 100.0);
    audioio::AudioDeviceInfo info;
    info.name = "Dummy Speaker Device";
    info.index = 0;
    info.deviceIndex = {0, -1};
    info.numberOfOutputChannels = 2;
    info.outputSampleRates = {audioio::SampleRate::SR_48000};
    audioio::DummySystem system({info});
    auto device = system.initDevice(0, audioio::SampleRate::SR_48000, c_period, {}, {0, 1}, audioio::AudioThreadParameter(),
                                    2, audioio::ErrorHandlingPolicy());

    Matrix tone(1, c_period), mixed(2, c_period);
    atb::frameworks::dsp::OscillationGenerator generator(48000);
    generator.setFrequency(1125.0f);
    generator.setRmsLevelDb(-6.0f, 0);
    ap::MixBlock mix(ap::ProcessData(tone, mixed, 48000, "ProcessData"));
    // One input and two outputs, both at gain 1, spread the mono tone over two channels.
    mix.setGainMatrix(Matrix(1, 2, 1.0f));
    ap::DelayBlock delay(ap::ProcessData(mixed, *device->getOutputBuffer(), 48000, "ProcessData"), c_period, {0, c_period});
    ap::FileWriter writer;
    writer.init(folder + "/device.wav", wav::Format(wav::FormatCode::WAVE_PCM, wav::OperationMode::Riff, 16, 48000, 2),
                100, c_period, false);
    writer.setState(0);

    // Sized up front so that storing a tick in the callback does not allocate, which would spoil
    // the allocation count.
    std::vector<Clock::time_point> deviceTicks(periods), sleepTicks(periods);
    std::atomic<uint32_t> count{0};
    uint64_t allocationsAt100 = 0, allocationsAtEnd = 0;
    device->setPeriodCallback([&] {
        const uint32_t n = count.load();
        // The device keeps running until the main thread notices that count has reached the goal,
        // so later periods must not write past the end.
        if (n < periods)
            deviceTicks[n] = Clock::now();
        // Counting starts at period 100 to leave out start-up allocations, and ends at the last
        // measured period. Both readings come from the thread that runs this callback, because
        // t_allocations is thread-local.
        if (n == 100)
            allocationsAt100 = t_allocations;
        if (n == periods - 1)
            allocationsAtEnd = t_allocations;
        generator.write(tone.row(0), c_period);
        mix.execute();
        delay.execute();
    });
    system.setOutputCallback([&](zkt::frameworks::math::Matrix2dBase<float>& output) {
        writer.writeData(output);
        count.store(count.load() + 1);
    });

    std::thread sleeper([&] {
        const auto period = std::chrono::microseconds(10000);
        for (uint32_t n = 0; n < periods; ++n) {
            sleepTicks[n] = Clock::now();
            // The sleep is relative, so each late wake-up shifts all following ticks and the
            // delays add up as drift.
            std::this_thread::sleep_for(period);
        }
    });
    device->start();
    sleeper.join();
    while (count.load() < periods)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The device is stopped before its ticks are evaluated and before the buffers and blocks that
    // the callbacks capture by reference go out of scope.
    device->stop();
    system.setOutputCallback(nullptr);

    const Lateness ours = lateness(deviceTicks, 0.01), loop = lateness(sleepTicks, 0.01);
    std::printf("2. %.0f s of 10 ms periods: DummyDevice lateness p50 %.3f ms, p99 %.3f ms, max %.3f ms, drift %.3f ms "
                "(target under one period, 10 ms) %s\n",
                runSeconds, ours.p50, ours.p99, ours.max, ours.drift, std::fabs(ours.drift) < 10.0 ? "MET" : "MISSED");
    std::printf("2. sleep_for(10 ms) loop in the same run: lateness p50 %.3f ms, p99 %.3f ms, max %.3f ms, drift %.3f ms\n",
                loop.p50, loop.p99, loop.max, loop.drift);
    // Between the readings at periods 100 and periods - 1 lie periods - 101 periods, 5899 for a 60
    // s run.
    std::printf("4. allocations per period on the device thread (generator, mix, delay, FileWriter::writeData): %.4f "
                "(expected 0)\n",
                double(allocationsAtEnd - allocationsAt100) / double(periods - 101));
}

// --- 3 --------------------------------------------------------------------------------------

double writeMinutes(const std::string& file, bool updateHeader, const std::vector<Matrix>& blocks, uint32_t count)
{
    // The inner scope destroys the writer before the clock is read again, so whatever its
    // destructor does to finish the file is part of the measured time.
    const auto start = Clock::now();
    {
        ap::FileWriter writer;
        writer.init(file, wav::Format(wav::FormatCode::WAVE_PCM, wav::OperationMode::Riff, 16, 48000, 2), 1, 128,
                    updateHeader);
        writer.setState(0);
        // The prepared blocks are reused in a circle, which keeps signal generation out of the
        // timing.
        for (uint32_t b = 0; b < count; ++b)
            writer.writeData(blocks[b % blocks.size()]);
        writer.setState(2);
    }
    return seconds(Clock::now() - start);
}

// Returns the wall time of one sox run, process start included, or -1 if it could not be started
// or did not exit with status 0.
double runSox(const std::string& input, const std::string& output)
{
    const std::string arguments[] = {"sox", input, output};
    // posix_spawnp wants non-const pointers and a null entry at the end; the strings in arguments
    // must stay alive through the call.
    char* argv[] = {const_cast<char*>(arguments[0].c_str()), const_cast<char*>(arguments[1].c_str()),
                    const_cast<char*>(arguments[2].c_str()), nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "sox", nullptr, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double elapsed = seconds(Clock::now() - start);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? elapsed : -1;
}

void writerAgainstSox(const std::string& folder)
{
    // 14400000 frames in blocks of 128 make 112500 blocks, so the 375 prepared ones are played 300
    // times.
    constexpr uint32_t blockCount = 5 * 60 * 48000 / 128; // 5 min
    std::vector<Matrix> blocks;
    for (uint32_t b = 0; b < 375; ++b) { // one second
        Matrix m(2, 128);
        for (uint32_t k = 0; k < 128; ++k) {
            // One second holds a whole number of 1000 Hz cycles, so the signal continues without a
            // jump when the blocks start over. The second channel is the first one inverted.
            m.at(0, k) = float(0.5 * std::sin(2.0 * M_PI * 1000.0 * double(b * 128 + k) / 48000.0));
            m.at(1, k) = -m.at(0, k);
        }
        blocks.push_back(std::move(m));
    }
    // Frames times two channels times two bytes: 57.6 MB of sample data, headers not counted.
    const double megabytes = double(blockCount) * 128 * 2 * 2 / 1e6;
    double plain = 1e30, updating = 1e30, sox = 1e30;
    for (int i = 0; i < 3; ++i) {
        plain = std::min(plain, writeMinutes(folder + "/ours.wav", false, blocks, blockCount));
        updating = std::min(updating, writeMinutes(folder + "/ours-updated.wav", true, blocks, blockCount));
        // Reads the file just written by the plain run, so it has to come after it.
        const double t = runSox(folder + "/ours.wav", folder + "/sox.wav");
        // A failed run reports -1, which would otherwise win as the minimum.
        if (t > 0)
            sox = std::min(sox, t);
    }
    // Dividing sox's time by ours gives the ratio of the speeds: 1 s against 0.5 s prints 2.00, so
    // above 1 the writer is faster.
    std::printf("3. FileWriter, 5 min 48 kHz stereo PCM 16 in 128-frame blocks (%.1f MB): %.0f MB/s, with a header "
                "update per write %.0f MB/s; sox in.wav out.wav %.0f MB/s; ours / sox %.2f and %.2f\n",
                megabytes, megabytes / plain, megabytes / updating, megabytes / sox, sox / plain, sox / updating);
}

} // namespace

int main(int argc, char** argv)
{
    const double runSeconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    // mkdtemp replaces the X characters in place and returns the same array, so the pattern must
    // be writable and outlive dir.
    char pattern[] = "/tmp/atb_blocks_XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) {
        std::printf("no temporary folder\n");
        return 1;
    }
    const std::string folder = dir;
    gainBlocks(2);
    gainBlocks(8);
    devicePace(folder, runSeconds);
    writerAgainstSox(folder);
    // With an error code passed, a failed clean-up does not throw and the results already printed
    // stand.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
