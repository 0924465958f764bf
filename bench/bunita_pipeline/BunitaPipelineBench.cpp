// What the speaker pipeline costs on the device thread, in one run:
//  1. microseconds of thread CPU time per processBlock with three assigned streams (VOICE,
//     CONTENT, CONTENT_LL, kept fed with packets), on a 48 kHz device (128 frames) and on a
//     44.1 kHz device (160 processing frames, 147 device frames, so the mix is resampled); each as
//     a share of the 2.67 ms period of 128 frames at 48 kHz (real-time factor: 1 would use the
//     whole period) and allocations per period (expected 0);
//  2. the resampling share: the pipeline's resampler block (48000 -> 44100 Hz, 160 -> 147 frames)
//     over 60 s of stereo from a sox-made file, against `sox in.wav -r 44100 out.wav` on the same
//     file (wall time, ratio ours / sox).
#include "benchsupport/CountingAllocator.h"
#include "benchsupport/Measure.h"

#include <bunita/src/generic/log.h>
#include <bunita/src/global_data.h>
#include <bunita/src/processing/radad_codec.h>
#include <bunita/src/processing/speaker_pipeline.h>

#include <atb/libaudioprocessing/resampler_block.h>
#include <zkt/libmath/matrix2d.h>

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using Matrix = zkt::frameworks::math::Matrix2d<float>;
using bunita::processing::RadadCodec;
using bunita::processing::SpeakerPipeline;
using bunita::processing::SpeakerPipelineConfig;

std::vector<uint8_t> packet(uint32_t profileType, float level)
{
    RadadCodec codec(profileType);
    std::vector<float> l(480), r(480);
    for (uint32_t k = 0; k < 480; ++k)
        l[k] = r[k] = level * float(std::sin(2.0 * 3.14159265 * 1000.0 * k / 48000.0));
    const float* channels[2] = {l.data(), r.data()};
    std::vector<uint8_t> out(codec.getMaxPacketSize());
    uint32_t length = 0;
    codec.encode(channels, 480, 0.0f, out.data(), length);
    out.resize(length);
    return out;
}

void speakerPeriods(bool resampled)
{
    bunita::GlobalData globalData;
    const uint32_t period = resampled ? 160 : 128;
    Matrix out(2, resampled ? 147 : 128);
    SpeakerPipelineConfig config(resampled ? atb::frameworks::audioio::SampleRate::SR_44100
                                           : atb::frameworks::audioio::SampleRate::SR_48000,
                                 period);
    config.outputBuffer = &out;
    SpeakerPipeline pipeline(config, globalData);
    const int32_t types[] = {0, 1, 3};
    const auto voice = packet(RadadCodec::Voice, 0.3f);
    const auto content = packet(RadadCodec::Content, 0.3f);
    for (int32_t type : types)
        pipeline.assignStream([] {}, type, 48000);

    const int periods = 20000;
    double cpu = 0;
    uint64_t allocations = 0;
    uint64_t frames = 0, written = 0;
    for (int i = 0; i < periods + 2000; ++i) {
        while (written < frames + 4800) { // keep about 100 ms in every stream
            pipeline.writePacket(0, voice.data(), int32_t(voice.size()));
            pipeline.writePacket(1, content.data(), int32_t(content.size()));
            pipeline.writePacket(2, content.data(), int32_t(content.size()));
            written += 480;
        }
        const bool measured = i >= 2000; // after the sources started and the buffers settled
        const uint64_t a0 = benchsupport::allocationCount();
        const double t0 = benchsupport::threadCpu();
        pipeline.process();
        if (measured) {
            cpu += benchsupport::threadCpu() - t0;
            allocations += benchsupport::allocationCount() - a0;
        }
        frames += period;
    }
    const double us = cpu / periods * 1e6;
    std::printf("1. speaker processBlock, 3 streams, %s: %.2f us per period; %.4f of the 2.67 ms period "
                "(%.4f of its own %.2f ms period); %.3f allocations per period\n",
                resampled ? "44.1 kHz device (resampled)" : "48 kHz device", us, us / 2666.67,
                us / (period / 48.0 * 1000.0), period / 48.0, double(allocations) / periods);
}

int run(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const auto& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Left and right of a 16-bit stereo WAV (plain RIFF as sox writes it).
bool readStereo(const std::string& path, std::vector<float>& left, std::vector<float>& right)
{
    std::ifstream in(path, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t at = 12; at + 8 <= data.size();) {
        uint32_t size = 0;
        std::memcpy(&size, data.data() + at + 4, 4);
        if (data.compare(at, 4, "data") == 0) {
            for (size_t k = at + 8; k + 4 <= std::min(data.size(), at + 8 + size); k += 4) {
                int16_t l, r;
                std::memcpy(&l, data.data() + k, 2);
                std::memcpy(&r, data.data() + k + 2, 2);
                left.push_back(l / 32768.0f);
                right.push_back(r / 32768.0f);
            }
            return true;
        }
        at += 8 + size + (size & 1);
    }
    return false;
}

void resamplingAgainstSox()
{
    char pattern[] = "/tmp/bunita_bench_XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) {
        std::printf("2. no temporary folder\n");
        return;
    }
    const std::string in = std::string(dir) + "/in.wav", out = std::string(dir) + "/out.wav";
    if (run({"sox", "-n", "-r", "48000", "-c", "2", "-b", "16", in, "synth", "60", "sine", "1000", "sine", "1500", "gain", "-6"}) != 0) {
        std::printf("2. sox could not make the input\n");
        return;
    }
    std::vector<float> left, right;
    if (!readStereo(in, left, right)) {
        std::printf("2. unreadable input\n");
        return;
    }
    Matrix input(2, 160), output(2, 147);
    atb::frameworks::audioprocessing::ResamplerBlock block(input, 48000, output, 44100, true);
    const auto start = Clock::now();
    for (size_t at = 0; at + 160 <= left.size(); at += 160) {
        std::memcpy(input.row(0), left.data() + at, 160 * sizeof(float));
        std::memcpy(input.row(1), right.data() + at, 160 * sizeof(float));
        block.process();
    }
    const double ours = std::chrono::duration<double>(Clock::now() - start).count();
    const auto soxStart = Clock::now();
    const int soxResult = run({"sox", in, "-r", "44100", out});
    const double sox = std::chrono::duration<double>(Clock::now() - soxStart).count();
    std::printf("2. resampling 60 s stereo 48000 -> 44100: resampler block %.3f s, sox %.3f s%s, ratio %.2f\n", ours,
                sox, soxResult == 0 ? "" : " (sox failed)", ours / sox);
    std::filesystem::remove_all(dir);
}

} // namespace

int main()
{
    bunita::installStandaloneLogger(); // pipeline log lines are collected and dropped
    speakerPeriods(false);
    speakerPeriods(true);
    bunita::removeStandaloneLogger();
    resamplingAgainstSox();
    return 0;
}
