#include "audio_test_support.h"

#include <bunita/src/processing/audio_system_abstraction.h>
#include <bunita/src/processing/ultrasound_handler.h>
#include <bunita/src/processing/ultrasound_pipeline.h>

#include <zkt/libmath/matrix2d.h>

#include <testsupport/Process.h>
#include <testsupport/TempDir.h>
#include <testsupport/WaitUntil.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace bunitatest;
using bunita::AudioSystemAbstraction;
using bunita::processing::UltrasoundHandler;
using bunita::processing::UltrasoundPipeline;
using bunita::processing::UltrasoundPipelineConfig;

namespace {

// A stereo 16-bit 48000 Hz sine file from sox.
std::string makeTone(const testsupport::TempDir& dir, const std::string& name, double seconds, int frequency)
{
    const std::string path = dir.file(name);
    const auto r = testsupport::runProcess("sox", {"-n", "-r", "48000", "-c", "2", "-b", "16", path, "synth",
                                                   std::to_string(seconds), "sine", std::to_string(frequency)},
                                           "", 30000);
    EXPECT_EQ(r.exitCode, 0);
    return path;
}

class UltrasoundPipelineTest : public testing::Test {
protected:
    UltrasoundPipelineConfig config(std::vector<std::string> files, int32_t interval, uint8_t volume)
    {
        UltrasoundPipelineConfig c;
        c.outputBuffer = &out;
        c.files = std::move(files);
        c.intervalMs = interval;
        c.volume = volume;
        return c;
    }
    LogLines log;
    SteppedClock clock;
    testsupport::TempDir dir;
    zkt::frameworks::math::Matrix2d<float> out{2, 1024};
};

TEST_F(UltrasoundPipelineTest, VolumesAndPlaylists)
{
    const std::string tone = makeTone(dir, "a.wav", 0.05, 1000);
    struct Case {
        const char* what;
        std::vector<std::string> files;
        uint8_t volume;
        bool initialized;
        float gain;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"150 %: warned, full level", {tone}, 150, true, 1.0f,
         "UltrasoundPipeline : Warning - Setting volume(150) to the maximum(100)."},
        {"50 %: -40 dB", {tone}, 50, true, 0.01f, nullptr},
        {"0 %: -80 dB", {tone}, 0, true, 0.0001f, nullptr},
        {"empty list", {}, 50, false, 0.0f, "UltrasoundPipeline : empty playlist!"},
        {"missing file", {dir.file("none.wav")}, 50, false, 0.0f, "UltrasoundPipeline : "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UltrasoundPipeline pipeline(config(c.files, 100, c.volume), clock.fn());
        EXPECT_EQ(pipeline.initialized(), c.initialized);
        EXPECT_NEAR(pipeline.gain(0), c.gain, c.gain * 1e-3f);
        EXPECT_NEAR(pipeline.gain(1), c.gain, c.gain * 1e-3f);
        const auto lines = log.take();
        if (c.line) {
            EXPECT_TRUE(contains(lines, c.line));
        }
    }
}

// Blocks of 1024 frames with the clock moving 21 ms per block: the list, then the pause, then
// the list again; an interval of 0 restarts on the first block after the last file.
TEST_F(UltrasoundPipelineTest, PauseBetweenPasses)
{
    const std::string a = makeTone(dir, "a.wav", 0.05, 1000); // 3 blocks
    const std::string b = makeTone(dir, "b.wav", 0.03, 1000); // 2 blocks
    for (int32_t interval : {0, 200}) {
        SCOPED_TRACE(interval);
        UltrasoundPipeline pipeline(config({a, b}, interval, 100), clock.fn());
        ASSERT_TRUE(pipeline.initialized());
        int pauseStart = -1, pauseEnd = -1;
        for (int block = 0; block < 100 && pauseEnd < 0; ++block) {
            pipeline.process();
            clock.advance(21);
            if (pipeline.pausing() && pauseStart < 0)
                pauseStart = block;
            if (!pipeline.pausing() && pauseStart >= 0)
                pauseEnd = block;
        }
        ASSERT_GE(pauseStart, 0);
        ASSERT_GE(pauseEnd, 0);
        EXPECT_EQ(pipeline.currentIndex(), 0u);
        // Blocks in which the pause lasted: interval / 21 ms, rounded up.
        EXPECT_EQ(pauseEnd - pauseStart, interval == 0 ? 1 : (interval + 20) / 21 + (interval % 21 == 0 ? 1 : 0));
    }
    UltrasoundPipeline pipeline(config({a}, 0, 100), clock.fn());
    pipeline.logStatus();
    EXPECT_TRUE(contains(log.take(), "UltrasoundStream  - Underruns 0"));
}

class UltrasoundHandlerTest : public testing::Test {
protected:
    // Dummy mode whose ultrasound record offers 48000 Hz for output.
    std::shared_ptr<AudioSystemAbstraction> playable()
    {
        return std::make_shared<AudioSystemAbstraction>(
            true, true, std::set<int32_t>{}, "", [this](std::vector<audioio::AudioDeviceInfo> list) {
                for (auto& r : list) {
                    r.cardName = "";
                    if (r.index == 666)
                        r.outputSampleRates = {audioio::SampleRate::SR_48000};
                }
                auto system = std::make_shared<ScriptedSystem>(list);
                systems.push_back(system);
                return system;
            });
    }
    LogLines log;
    SteppedClock clock;
    testsupport::TempDir dir;
    std::vector<std::shared_ptr<ScriptedSystem>> systems;
};

TEST_F(UltrasoundHandlerTest, RequestsAndRetries)
{
    const std::string tone = makeTone(dir, "a.wav", 0.1, 20000);
    UltrasoundHandler handler(playable(), clock.fn());
    handler.stopPlayback();
    EXPECT_TRUE(contains(log.take(), "UltrasoundHandler : Playback not running"));

    handler.startPlayback({tone}, 500, 50);
    EXPECT_EQ(handler.getState(), UltrasoundHandler::Playback);
    auto lines = log.take();
    EXPECT_TRUE(contains(lines, "UltrasoundHandler : Start playback with 1 files, interval 500 ms, volume at 50 requested"));
    EXPECT_TRUE(contains(lines, "Initialize ultrasound device was successful."));
    EXPECT_TRUE(contains(lines, "UltrasoundHandler : Playback successfully started."));

    handler.startPlayback({tone, tone}, 100, 60); // while playing: stopped, then started anew
    EXPECT_EQ(handler.getState(), UltrasoundHandler::Playback);
    lines = log.take();
    EXPECT_TRUE(contains(lines, "UltrasoundHandler : Stopping playback"));
    EXPECT_TRUE(contains(lines, "UltrasoundHandler : Starting playback with 2 files, interval 100 ms, volume at 60"));

    // A device error: Error at the next update, a restart only after more than 3000 ms.
    systems.back()->lastOpened()->fail("unplugged");
    handler.update();
    EXPECT_EQ(handler.getState(), UltrasoundHandler::Error);
    EXPECT_TRUE(contains(log.take(), "UltrasoundHandler : Error unplugged"));
    clock.advance(3000);
    handler.update();
    EXPECT_EQ(handler.getState(), UltrasoundHandler::Error);
    EXPECT_FALSE(contains(log.take(), "Starting playback"));
    clock.advance(1);
    handler.update();
    EXPECT_EQ(handler.getState(), UltrasoundHandler::Playback);

    handler.stopPlayback();
    EXPECT_EQ(handler.getState(), UltrasoundHandler::Stop);
    handler.stopPlayback();
    EXPECT_TRUE(contains(log.take(), "UltrasoundHandler : Playback not running"));
    EXPECT_STREQ(UltrasoundHandler::stateName(2), "Error");
    EXPECT_STREQ(UltrasoundHandler::stateName(7), "Unknown");
}

// Plain dummy mode offers the ultrasound output only duplex rates: the start fails and waits for
// the next request.
TEST_F(UltrasoundHandlerTest, PlainDummyModeFailsToStart)
{
    const std::string tone = makeTone(dir, "a.wav", 0.1, 20000);
    UltrasoundHandler handler(std::make_shared<AudioSystemAbstraction>(true, true, std::set<int32_t>{}, ""), clock.fn());
    handler.startPlayback({tone}, 500, 50);
    EXPECT_EQ(handler.getState(), UltrasoundHandler::Error);
    const auto lines = log.take();
    EXPECT_TRUE(contains(lines, "AudioDevice : Failed to get supported sample rates from Output device"));
    EXPECT_TRUE(contains(lines, "UltrasoundHandler : Failed to initialize audio interface (Ultrasound|Ultrasound_Gen1|Ultrasound_Gen2)"));
    clock.advance(10000);
    handler.update();
    EXPECT_EQ(handler.getState(), UltrasoundHandler::Error);
    EXPECT_FALSE(contains(log.take(), "Starting playback"));
}

// A simulated device whose periods the test runs itself, on its own thread: tick runs the
// period callback the device user registered and hands over the block it wrote. The device's own
// thread stays stopped, so no period depends on how soon a loaded machine schedules it.
class SteppedDevice : public audioio::DummyDevice {
public:
    void start() override { m_started.store(true); }
    void stop() override { m_started.store(false); }
    int32_t getState() override { return m_started.load() ? 3 : 2; }
    void setPeriodCallback(PeriodCallback callback) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::swap(m_period, callback);
    }
    // One period; false (nothing run) while stopped.
    bool tick(const std::function<void(Matrix&)>& played)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_started.load())
            return false;
        if (m_period)
            m_period();
        played(*getOutputBuffer());
        return true;
    }

private:
    std::atomic<bool> m_started{false};
    std::mutex m_mutex;
    PeriodCallback m_period;
};

// The dummy records, with SteppedDevices for the outputs it opens.
class SteppedSystem : public audioio::DummySystem {
public:
    using Opened = std::shared_ptr<std::weak_ptr<SteppedDevice>>;
    SteppedSystem(const std::vector<audioio::AudioDeviceInfo>& list, Opened opened)
        : DummySystem(list), m_opened(std::move(opened))
    {
    }
    std::shared_ptr<audioio::DeviceInterface> initDevice(const audioio::AudioDeviceIndex& d,
                                                         audioio::SampleRate::Value rate, unsigned int period,
                                                         const std::vector<unsigned int>& in,
                                                         const std::vector<unsigned int>& out,
                                                         audioio::AudioThreadParameter thread, unsigned int,
                                                         audioio::ErrorHandlingPolicy) override
    {
        const audioio::AudioDeviceInfo info = getDeviceInfo(d);
        if (!in.empty() || out.size() > info.numberOfOutputChannels)
            throw std::invalid_argument("channels");
        probeSampleRate(info.outputSampleRates, rate);
        auto device = std::make_shared<SteppedDevice>();
        device->init(0, unsigned(out.size()), rate, period, thread, nullptr, nullptr);
        *m_opened = device;
        return device;
    }

private:
    Opened m_opened; // the device opened last, shared by every system the abstraction makes
};

// The ultrasound road: two sox files, interval 2000 ms, volume 50, on card 666. The test runs
// the device's periods itself, back to back, and its clock counts the frames the device played.
// A period that finds a file reader's ring dry (its reader thread refills it once per period's
// duration, later on a loaded machine) plays silence and counts an underrun, which the pipeline
// reports: the test leaves such periods out of what was played and out of the clock, so what
// remains is what the pipeline meant to play, however loaded the machine is.
TEST(UltrasoundRoad, FilesPauseAndRepeat)
{
    LogLines log;
    testsupport::TempDir dir;
    const std::string first = makeTone(dir, "one.wav", 0.5, 20000);
    const std::string second = makeTone(dir, "two.wav", 0.3, 20000);
    std::vector<float> played;
    auto frames = std::make_shared<std::atomic<uint64_t>>(0);
    const auto opened = std::make_shared<std::weak_ptr<SteppedDevice>>();
    auto abstraction = std::make_shared<AudioSystemAbstraction>(
        true, true, std::set<int32_t>{}, "", [opened](std::vector<audioio::AudioDeviceInfo> list) {
            for (auto& r : list)
                if (r.index == 666)
                    r.outputSampleRates = {audioio::SampleRate::SR_48000};
            return std::make_shared<SteppedSystem>(list, opened);
        });
    uint32_t underruns = 0, dropped = 0;
    {
        UltrasoundHandler handler(abstraction, [frames] { return frames->load() * 1000 / 48000; });
        handler.startPlayback({first, second}, 2000, 50);
        ASSERT_EQ(handler.getState(), UltrasoundHandler::Playback);
        const std::shared_ptr<SteppedDevice> device = opened->lock();
        ASSERT_TRUE(device);
        log.take();
        // The pipeline's underrun count, from its status report (~0 without one).
        const auto underrunsNow = [&] {
            handler.logStatus();
            const std::string key = "UltrasoundStream  - Underruns ";
            uint32_t count = ~0u;
            for (const std::string& line : log.take())
                if (line.find(key) != std::string::npos)
                    count = uint32_t(std::stoul(line.substr(line.find(key) + key.size())));
            return count;
        };
        while (frames->load() < 48000u * 4) {
            // Until a period plays: one that counted an underrun must be silent and is left out.
            bool silentUnderruns = true;
            ASSERT_TRUE(testsupport::waitUntil(
                [&] {
                    std::vector<float> block;
                    EXPECT_TRUE(device->tick([&](AudioSystemAbstraction::Matrix& m) {
                        block.assign(m.row(0), m.row(0) + m.samples());
                    }));
                    const uint32_t now = underrunsNow();
                    EXPECT_NE(now, ~0u);
                    if (now != underruns) {
                        underruns = now;
                        ++dropped;
                        for (float v : block)
                            silentUnderruns = silentUnderruns && v == 0.0f;
                        return false;
                    }
                    played.insert(played.end(), block.begin(), block.end());
                    frames->fetch_add(block.size());
                    return true;
                },
                std::chrono::seconds(30)));
            ASSERT_TRUE(silentUnderruns);
        }
        handler.stopPlayback();
    }
    RecordProperty("underruns", int(dropped));

    // Sounding parts: separated by more than 8 zero samples (a 20 kHz tone has single zeros).
    struct Run {
        size_t begin, length;
    };
    std::vector<Run> sounds;
    for (size_t k = 0; k < played.size();) {
        while (k < played.size() && played[k] == 0.0f)
            ++k;
        if (k >= played.size())
            break;
        const size_t begin = k;
        size_t lastSound = k;
        for (; k < played.size(); ++k) {
            if (played[k] != 0.0f)
                lastSound = k;
            else if (k - lastSound > 8)
                break;
        }
        sounds.push_back({begin, lastSound + 1 - begin});
    }
    ASSERT_GE(sounds.size(), 3u);
    EXPECT_NEAR(double(sounds[0].length), 24000.0, 1024.0) << "file 1";
    EXPECT_NEAR(double(sounds[1].length), 14400.0, 1024.0) << "file 2";
    EXPECT_NEAR(double(sounds[2].length), 24000.0, 1024.0) << "file 1 again";
    // The pause: from the end of file 2 to the start of file 1 again; the block that found file
    // 2 at its end and the padding of its last block belong to it.
    const size_t pause = sounds[2].begin - (sounds[1].begin + sounds[1].length);
    const size_t padding = 1024 - 14400 % 1024;
    EXPECT_NEAR(double(pause), 96000.0 + double(padding) + 1024.0, 1024.0);
    // 40 dB below the file's level: RMS of a full-scale sine is -3.01 dBFS.
    double sum = 0;
    for (size_t k = sounds[0].begin; k < sounds[0].begin + sounds[0].length; ++k)
        sum += double(played[k]) * played[k];
    const double rmsDb = 20.0 * std::log10(std::sqrt(sum / double(sounds[0].length)));
    const auto stat = soxStat(first, {"remix", "1"});
    const double fileRmsDb = 20.0 * std::log10(soxValue(stat.output, "RMS     amplitude:"));
    EXPECT_NEAR(fileRmsDb - rmsDb, 40.0, 0.5);
}

} // namespace
