// A whole chain on simulated devices, as the audio engine runs it without sound hardware: a tone
// through a mix and a delay block into a device's output, recorded by a FileWriter from the
// system's output callback, checked by sox and ffprobe, then played back by FileReaderBlocks.
#include "wave_peer.h"

#include <atb/libaudioio/dummy_device.h>
#include <atb/libaudioio/dummy_system.h>
#include <atb/libaudioprocessing/delay_block.h>
#include <atb/libaudioprocessing/file_reader_block.h>
#include <atb/libaudioprocessing/file_writer.h>
#include <atb/libaudioprocessing/mix_block.h>
#include <atb/libdsp/oscillation_generator.h>
#include <atb/libwavfile/multichannel_access_wrapper.h>
#include <atb/libwavfile/wave_file.h>

#include <testsupport/WaitUntil.h>

#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

using namespace atb::frameworks::audioprocessing;
namespace audioio = atb::frameworks::audioio;
namespace wav = atb::frameworks::wavfile;
using Matrix = zkt::frameworks::math::Matrix2d<float>;
using MatrixBase = zkt::frameworks::math::Matrix2dBase<float>;
using testsupport::waitUntil;

namespace {

constexpr uint32_t c_period = 480;
constexpr uint32_t c_periods = 200;

audioio::AudioDeviceInfo speaker(uint32_t index)
{
    audioio::AudioDeviceInfo info;
    info.name = "Dummy Speaker Device";
    info.cardId = "DummyCard" + std::to_string(index);
    info.interfaceName = "USB Audio";
    info.index = index;
    info.deviceIndex = {index, -1};
    info.numberOfOutputChannels = 2;
    info.outputSampleRates = {audioio::SampleRate::SR_48000};
    return info;
}

std::shared_ptr<audioio::DeviceInterface> openSpeaker(audioio::DummySystem& system, uint32_t index)
{
    audioio::AudioThreadParameter thread;
    thread.name = "atbSpeaker" + std::to_string(index);
    return system.initDevice(index, audioio::SampleRate::SR_48000, c_period, {}, {0, 1}, thread, 2,
                             audioio::ErrorHandlingPolicy());
}

std::string run(const char* tool, const std::vector<std::string>& arguments, bool errorStream = false)
{
    const auto result = testsupport::runProcess(atb_test::tool(tool), arguments);
    EXPECT_EQ(0, result.exitCode) << tool << ": " << result.error;
    return errorStream ? result.error : result.output;
}

// The numbers after the label on the first line that starts with it.
std::vector<double> numbersAfter(const std::string& text, const std::string& label)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find(label);
        if (at == std::string::npos)
            continue;
        std::istringstream rest(line.substr(at + label.size()));
        std::vector<double> numbers;
        for (double x; rest >> x;)
            numbers.push_back(x);
        return numbers;
    }
    return {};
}

// The file's frames as a 2 x frames matrix, read by the toolbox.
Matrix readBack(const std::string& file)
{
    wav::WaveFile wave(file);
    wav::MultichannelAccessWrapper access(wave);
    Matrix frames(uint32_t(access.getNumberOfChannels()), uint32_t(access.getNumberOfFrames()));
    access.read(frames, 0);
    return frames;
}

// Whether the period equals the file's frames from `first` on.
bool samePeriod(const float* left, const float* right, const Matrix& file, uint32_t first)
{
    return std::memcmp(left, file.row(0) + first, c_period * sizeof(float)) == 0 &&
           std::memcmp(right, file.row(1) + first, c_period * sizeof(float)) == 0;
}

bool silent(const float* samples)
{
    for (uint32_t k = 0; k < c_period; ++k)
        if (samples[k] != 0.0f)
            return false;
    return true;
}

} // namespace

TEST(DevicePipelineTwoThreads, RecordsAToneThroughMixAndDelayAndPlaysItBack)
{
    testsupport::TempDir dir;
    const std::string file = dir.file("tone_0.wav");
    audioio::DummySystem system({speaker(0), speaker(1)});

    // --- Recording: generator -> 1 channel -> mix (1 x 2, gains 1) -> delay (0, 480) -> output.
    {
        auto device = openSpeaker(system, 0);
        Matrix tone(1, c_period), mixed(2, c_period);
        atb::frameworks::dsp::OscillationGenerator generator(48000);
        generator.setFrequency(1125.0f);
        generator.setRmsLevelDb(-6.0f, 0);
        MixBlock mix(ProcessData(tone, mixed, 48000, "ProcessData"));
        mix.setGainMatrix(Matrix(1, 2, 1.0f));
        DelayBlock delay(ProcessData(mixed, *device->getOutputBuffer(), 48000, "ProcessData"), c_period, {0, c_period});
        device->setPeriodCallback([&] {
            generator.write(tone.row(0), c_period);
            mix.execute();
            delay.execute();
        });

        // The queue holds the whole recording: its thread writes every half queue (100 periods) while
        // the device runs, and a machine that starves that thread for more than one queue's time, or a
        // device catching up after a stall, cannot overflow it (which would end the device's thread).
        auto writer = std::make_unique<FileWriter>();
        writer->init(file, wav::Format(wav::FormatCode::WAVE_PCM, wav::OperationMode::Riff, 16, 48000, 2), c_periods,
                     c_period, false);
        writer->setState(0);
        std::atomic<uint32_t> handed{0};
        system.setOutputCallback([&](MatrixBase& output) {
            if (handed.load() < c_periods) {
                writer->writeData(output);
                ++handed;
            }
        });
        device->start();
        ASSERT_TRUE(waitUntil([&] { return handed.load() == c_periods; }, std::chrono::seconds(60)))
            << handed.load() << " periods handed; device thread: "
            << dynamic_cast<audioio::DummyDevice&>(*device).errorMessage();
        device->stop(); // waits for the period under way: the blocks are no longer used
        system.setOutputCallback(nullptr);
        EXPECT_FALSE(dynamic_cast<audioio::DummyDevice&>(*device).hasError());
        EXPECT_FALSE(writer->threadFailed());
        writer->setState(2);
        writer.reset();
    }

    EXPECT_EQ("96000", run("soxi", {"-s", file}).substr(0, 5));
    EXPECT_EQ("codec_name=pcm_s16le\nsample_rate=48000\nchannels=2\n",
              run("ffprobe", {"-v", "error", "-show_entries", "stream=codec_name,sample_rate,channels", "-of",
                              "default=nw=1", file}));
    const std::vector<double> rms = numbersAfter(run("sox", {file, "-n", "stats"}, true), "RMS lev dB");
    ASSERT_EQ(3u, rms.size()) << "overall, left, right";
    EXPECT_NEAR(-6.0, rms[1], 0.1);
    EXPECT_NEAR(-6.0, rms[2], 0.1);
    const std::vector<double> frequency = numbersAfter(run("sox", {file, "-n", "remix", "1", "stat"}, true), "Rough   frequency:");
    ASSERT_EQ(1u, frequency.size());
    EXPECT_NEAR(1125.0, frequency[0], 5.0);

    const Matrix recorded = readBack(file);
    ASSERT_EQ(c_periods * c_period, recorded.samples());
    for (uint32_t k = 0; k < recorded.samples(); ++k)
        ASSERT_EQ(k < c_period ? 0.0f : recorded.at(0, k - c_period), recorded.at(1, k))
            << "channel 2 is channel 1 delayed by exactly 480 frames (frame " << k << ")";

    // --- Playback with one buffer, run by the test thread.
    {
        Matrix out(2, c_period);
        FileReaderBlock reader(ProcessData(out, 48000, "ProcessData"));
        reader.init(file, 1);
        reader.setState(0);
        for (uint32_t p = 0; p < c_periods; ++p) {
            reader.execute();
            ASSERT_TRUE(samePeriod(out.row(0), out.row(1), recorded, p * c_period)) << "period " << p;
        }
        EXPECT_EQ(0, reader.getState());
        reader.execute();
        EXPECT_EQ(2, reader.getState());
        EXPECT_TRUE(silent(out.row(0)) && silent(out.row(1)));
        reader.setState(0); // rewound: the first period again
        reader.execute();
        EXPECT_TRUE(samePeriod(out.row(0), out.row(1), recorded, 0));
        EXPECT_EQ(0u, reader.getUnderrunCount());
    }

    // --- Playback with four buffers and the reader thread, on a second simulated device.
    {
        auto device = openSpeaker(system, 1);
        FileReaderBlock reader(ProcessData(*device->getOutputBuffer(), 48000, "ProcessData"));
        reader.init(file, 4);
        reader.setState(0);
        device->setPeriodCallback([&] { reader.execute(); });
        std::vector<float> heard(2 * size_t(c_periods + 100) * c_period);
        std::atomic<uint32_t> periods{0};
        system.setOutputCallback([&](MatrixBase& output) {
            const uint32_t p = periods.load();
            if (p < c_periods + 100) {
                std::memcpy(&heard[size_t(2 * p) * c_period], output.row(0), c_period * sizeof(float));
                std::memcpy(&heard[size_t(2 * p + 1) * c_period], output.row(1), c_period * sizeof(float));
                periods.store(p + 1);
            }
        });
        device->start();
        ASSERT_TRUE(waitUntil([&] { return reader.getState() == 2; }, std::chrono::seconds(60)));
        device->stop();
        system.setOutputCallback(nullptr);
        EXPECT_FALSE(reader.threadFailed());
        // Silent periods are underruns (a loaded machine may delay the reader) or the end; the
        // others are the file, in order, each once.
        uint32_t next = 0;
        for (uint32_t p = 0; p < periods.load(); ++p) {
            const float* left = &heard[size_t(2 * p) * c_period];
            const float* right = left + c_period;
            if (silent(left) && silent(right))
                continue;
            ASSERT_LT(next, c_periods);
            ASSERT_TRUE(samePeriod(left, right, recorded, next * c_period)) << "period " << next << " heard as " << p;
            ++next;
        }
        EXPECT_EQ(c_periods, next);
    }
}
