/*
 * Checks how block processing and reconfiguration share a lock, how a millisecond setting is read
 * from the environment, and how a WAV dumper alternates between two files. A small pipeline
 * subclass counts the calls that reach its overrides, while threads drive the base class through
 * process() and reconfigure(). Atomic flags and polling waits put those threads into a known order
 * before the counters are read. The dumper's files are read back with ffprobe and sox after the
 * dumper has been destroyed.
 */
#include "audio_test_support.h"

#include <bunita/src/generic/rotating_wav_dumper.h>
#include <bunita/src/processing/pipeline_base.h>

#include <zkt/libbase/environment_variable.h>
#include <zkt/libbase/exception_types.h>
#include <zkt/libbase/file_util.h>
#include <zkt/libmath/matrix2d.h>

#include <testsupport/Process.h>
#include <testsupport/TempDir.h>
#include <testsupport/WaitUntil.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <thread>

using namespace bunitatest;
using bunita::processing::PipelineBase;
using bunita::processing::PipelineConfig;
using bunita::processing::RotatingWavDumper;

namespace {

// Counts blocks; applyConfig can be held open, and a query can hold the shared lock open.
class ProbePipeline : public PipelineBase {
public:
    ProbePipeline() : PipelineBase(bunita::SampleRate::Rate48000) {}
    std::atomic<int> blocks{0};
    // Number of threads now inside applyConfig; anything but zero on entry means that two writers
    // are in at once.
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    std::atomic<int> configs{0};

    void logStatus() override {}
    // Holds the shared lock until released.
    void holdShared(std::atomic<bool>& held, std::atomic<bool>& release)
    {
        // The hold is scoped to this function. The flag is set after the lock is taken, so a
        // thread that sees held knows the lock is owned.
        bunita::processing::SharedPipelineHold hold(m_lock);
        held = true;
        while (!release.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

protected:
    void processBlock() override { ++blocks; }
    void applyConfig(const PipelineConfig&) override
    {
        // fetch_add returns the value before the increment: 0 for a lone writer, 1 for a second
        // one that arrives during the sleep below.
        if (inside.fetch_add(1) != 0)
            ++overlaps;
        // Stays inside for a while, so that a second writer let in would be seen.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        ++configs;
        inside.fetch_sub(1);
    }
};

// A block that comes while a writer waits is dropped, not delayed. The reader thread keeps the
// writer waiting for as long as the test needs.
TEST(PipelineBase, ProcessSkipsWhileAReconfigurationWaits)
{
    LogLines log;
    ProbePipeline pipeline;
    pipeline.process();
    EXPECT_EQ(pipeline.blocks.load(), 1);

    std::atomic<bool> held{false}, release{false};
    std::thread reader([&] { pipeline.holdShared(held, release); });
    // The writer may start only once the shared lock is held; otherwise it could finish at once
    // and never be seen pending.
    ASSERT_TRUE(testsupport::waitUntil([&] { return held.load(); }));
    std::thread writer([&] { pipeline.reconfigure(PipelineConfig(audioio::SampleRate::SR_48000, 128)); });
    ASSERT_TRUE(testsupport::waitUntil([&] { return pipeline.reconfigurationPending(); }));
    pipeline.process(); // must return at once without processing
    EXPECT_EQ(pipeline.blocks.load(), 1);
    // Still 0, because the writer cannot enter applyConfig while the reader holds the lock.
    EXPECT_EQ(pipeline.configs.load(), 0);
    // Must come before the joins: the reader loops until this flag is set, and the writer waits
    // for the reader.
    release = true;
    reader.join();
    writer.join();
    EXPECT_EQ(pipeline.configs.load(), 1);
    pipeline.process();
    EXPECT_EQ(pipeline.blocks.load(), 2);
}

// Two writers with 50 calls each compete with a processing thread. A total of 100 shows that no
// call was lost or merged with another.
TEST(PipelineBase, ReconfigurationsFromTwoThreadsDoNotOverlap)
{
    LogLines log;
    ProbePipeline pipeline;
    std::atomic<bool> stop{false};
    // The audio thread takes a period every 0.1 ms (a real one takes 2.7 ms): a thread spinning on
    // process() held the lock's mutex for most of the time and starved the writers on a busy machine.
    std::thread audio([&] {
        while (!stop.load()) {
            pipeline.process();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    });
    std::vector<std::thread> writers;
    for (int t = 0; t < 2; ++t)
        writers.emplace_back([&] {
            for (int i = 0; i < 50; ++i)
                pipeline.reconfigure(PipelineConfig(audioio::SampleRate::SR_48000, 128));
        });
    for (auto& w : writers)
        w.join();
    // Set after the writers are joined, so that processing competes with them for their whole run.
    stop = true;
    audio.join();
    EXPECT_EQ(pipeline.configs.load(), 100);
    EXPECT_EQ(pipeline.overlaps.load(), 0);
}

TEST(PipelineBase, MillisecondSettings)
{
    struct Case {
        const char* text; // nullptr: unset
        uint32_t expected;
        const char* line; // nullptr: nothing logged
    };
    // An expected 7 means the caller's value was left alone. 250.9 is stored cut to 250 but logged
    // rounded as 251; 1000.5 is refused although the message shows it as 1000. Text without a
    // number counts as 0 and is accepted.
    const std::vector<Case> cases = {
        {"250.9", 250, "Setting BUNITA_VOICE_MIC_DELAY to 251 milliseconds."},
        {"1000", 1000, "Setting BUNITA_VOICE_MIC_DELAY to 1000 milliseconds."},
        {"1000.5", 7, "BUNITA_VOICE_MIC_DELAY is 1000, but must be between 0 and 1000 milliseconds!"},
        {"-1", 7, "BUNITA_VOICE_MIC_DELAY is -1, but must be between 0 and 1000 milliseconds!"},
        {"abc", 0, "Setting BUNITA_VOICE_MIC_DELAY to 0 milliseconds."},
        {nullptr, 7, nullptr},
    };
    LogLines log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "unset");
        zkt::frameworks::base::EnvironmentVariable variable("BUNITA_VOICE_MIC_DELAY");
        if (c.text)
            variable.set(c.text);
        else
            ::unsetenv("BUNITA_VOICE_MIC_DELAY");
        // No accepted case yields 7, so an untouched value can be told from a stored one.
        uint32_t value = 7;
        bunita::processing::readMillisecondsSetting("BUNITA_VOICE_MIC_DELAY", value);
        EXPECT_EQ(value, c.expected);
        const auto lines = log.take();
        if (c.line) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0], c.line);
        } else {
            EXPECT_TRUE(lines.empty());
        }
    }
}

// Returns the frame count of a WAV file after checking that it is 16-bit PCM, 16 kHz, mono.
// ffprobe prints a line such as pcm_s16le,16000,1,480, and the number after the last comma is the
// duration in samples.
uint64_t wavFrames(const std::string& path)
{
    const auto r = testsupport::runProcess("ffprobe", {"-v", "error", "-count_packets", "-show_entries",
                                                       "stream=codec_name,channels,sample_rate,duration_ts", "-of",
                                                       "csv=p=0", path},
                                           "", 20000);
    EXPECT_EQ(r.exitCode, 0) << path;
    // ffprobe prints the fields in its own order, sample rate before channels, whatever order was
    // asked for.
    EXPECT_EQ(r.output.find("pcm_s16le,16000,1,"), 0u) << r.output;
    const auto comma = r.output.rfind(',');
    return comma == std::string::npos ? 0 : std::stoull(r.output.substr(comma + 1));
}

// Writes blocks until the writer has flushed them (the writer thread writes on its own clock).
TEST(RotatingWavDumper, AlternatesAndRecreates)
{
    testsupport::TempDir dir;
    const std::string prefix = dir.file("dump");
    zkt::frameworks::math::Matrix2d<float> block(2, 160);
    // The channels get different levels, so that the peak found at the end tells which one was
    // written.
    for (uint32_t k = 0; k < 160; ++k) {
        block.at(0, k) = 0.25f;
        block.at(1, k) = -0.5f;
    }
    {
        // The limit of 480 frames is three blocks of 160. The inner scope ends the dumper before
        // the files are measured.
        RotatingWavDumper dumper(prefix, 160, 16000, 480);
        // Without a limit argument, 48000 Hz gives 600 seconds per file: 48000 * 600 = 28800000.
        EXPECT_EQ(RotatingWavDumper(dir.file("ten"), 128, 48000).maxFramesPerFile(), 28800000u);
        EXPECT_TRUE(zkt::frameworks::base::FileUtil::fileExists(prefix + "_1.wav"));
        EXPECT_TRUE(zkt::frameworks::base::FileUtil::fileExists(prefix + "_2.wav"));
        for (int i = 0; i < 3; ++i)
            dumper.write(block); // 480 frames: the third block fills file 1, the next goes to file 2
        EXPECT_EQ(dumper.activeIndex(), 1);
        for (int i = 0; i < 3; ++i)
            dumper.write(block);
        EXPECT_EQ(dumper.activeIndex(), 0); // file 1 recreated from empty
        // 160 frames and not 640 shows that the first 480 frames of file 1 were discarded when it
        // was recreated.
        dumper.write(block);
        EXPECT_EQ(dumper.framesWritten(0), 160u);
        // A matrix without rows has no first channel to write. The refused call adds nothing, as
        // the 160 frames counted below confirm.
        zkt::frameworks::math::Matrix2d<float> noRows(0, 0);
        EXPECT_THROW(dumper.write(noRows), zkt::frameworks::base::RangeError);
    }
    EXPECT_EQ(wavFrames(prefix + "_1.wav"), 160u);
    EXPECT_EQ(wavFrames(prefix + "_2.wav"), 480u);
    // Only the first channel: every sample is 0.25.
    const auto r = soxStat(prefix + "_2.wav", {});
    EXPECT_NE(r.output.find("Maximum amplitude:     0.25"), std::string::npos) << r.output;
}

} // namespace
