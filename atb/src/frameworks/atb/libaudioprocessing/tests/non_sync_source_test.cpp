/*
 * Checks a source that collects pushed chunks in a ring and hands out one period per execute,
 * using statistics whose answers the test sets. The fixture pushes numbered samples, runs a period
 * and compares the output with sequences built by plain and faded, so a shifted or wrongly scaled
 * sample shows in the values. Each test makes its own fixture, and the order of pushes and runs
 * inside it fixes the level that later expectations rest on. One test adds a second thread that
 * keeps the resampler mutex busy during a run.
 */
#include "test_statistics.h"

#include <atb/libaudioprocessing/non_sync_source.h>
#include <atb/libdsp/resample/adaptive_timestretch_resampler.h>
#include <atb/libmonitoring/communicator_message.h>
#include <atb/libmonitoring/messagable_kernel.h>

#include <zkt/libbase/exception_types.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace atb::frameworks::audioprocessing;
using atb::frameworks::dsp::resample::AdaptiveTimestretchResampler;
using atb::frameworks::dsp::resample::ResampleInterface;
using Matrix = zkt::frameworks::math::Matrix2d<float>;
namespace zb = zkt::frameworks::base;

namespace {

constexpr uint32_t c_period = 480;

// A source of two channels whose pushed samples count up from 1 (channel 1 negated), so that
// every output sample tells which input sample it was.
struct SourceFixture {
    SourceFixture() : output(2, c_period), source(ProcessData(output, 48000, "ProcessData"), &statistics, 7) {}

    // The count in next moves on even when the source drops the chunk, so the numbers of a dropped
    // chunk are not used again.
    void push(uint32_t count)
    {
        Matrix chunk(2, count);
        for (uint32_t k = 0; k < count; ++k, ++next) {
            chunk.at(0, k) = float(next);
            chunk.at(1, k) = -float(next);
        }
        source.pushData(chunk);
    }
    // Returns a copy of the row, because the next execute uses the same output matrix.
    std::vector<float> run(uint32_t channel = 0)
    {
        source.execute();
        return std::vector<float>(output.row(channel), output.row(channel) + c_period);
    }

    // The source is built with both statistics and output, so they are declared before it: members
    // are constructed in this order and destroyed in reverse.
    atb_test::FixedStatistics statistics;
    Matrix output;
    NonSyncSource source;
    uint32_t next = 1;
};

// The samples first, first + 1, ... under a linear gain: for 100 samples it runs 0.01, 0.02, ...,
// 1 going in and 1, 0.99, ..., 0.01 going out. The vectors are compared exactly, so the gain is
// summed step by step; multiplying k by step could round differently.
std::vector<float> faded(uint32_t first, uint32_t count, bool in)
{
    std::vector<float> v(count);
    const float step = 1.0f / float(count);
    float gain = in ? step : 1.0f;
    for (uint32_t k = 0; k < count; ++k, gain += in ? step : -step)
        v[k] = float(first + k) * gain;
    return v;
}

std::vector<float> plain(uint32_t first, uint32_t count)
{
    std::vector<float> v(count);
    for (uint32_t k = 0; k < count; ++k)
        v[k] = float(first + k);
    return v;
}

// A resampler whose destruction waits until the test lets it go: while setResampler releases
// it, the source's resampler mutex is held.
struct LingeringResampler : AdaptiveTimestretchResampler {
    LingeringResampler(std::mutex& m, std::condition_variable& cv, bool& entered, bool& leave)
        : AdaptiveTimestretchResampler(2, c_period), m(m), cv(cv), entered(entered), leave(leave)
    {
    }
    ~LingeringResampler() override
    {
        std::unique_lock<std::mutex> lock(m);
        // Tells the test that the release has begun. The wait below gives up m while it sleeps, so
        // the test can take m to set leave, and the limit of 20 seconds keeps a failing test from
        // hanging.
        entered = true;
        cv.notify_all();
        cv.wait_for(lock, std::chrono::seconds(20), [&] { return leave; });
    }
    void processChannel(uint32_t c, const float* in, uint32_t nIn, float* out, uint32_t nOut) override
    {
        // Counted per channel, so one resampled period of two channels adds 2.
        ++calls;
        AdaptiveTimestretchResampler::processChannel(c, in, nIn, out, nOut);
    }
    std::mutex& m;
    std::condition_variable& cv;
    bool& entered;
    bool& leave;
    int calls = 0;
};

} // namespace

TEST(NonSyncSource, WaitsForTheTargetThenFadesIn)
{
    SourceFixture f;
    EXPECT_EQ(c_period + 2400, f.source.ringCapacity());
    EXPECT_EQ(17, f.source.blockType());
    f.push(500);
    EXPECT_EQ(std::vector<float>(c_period, 0.0f), f.run()) << "silence below the target";
    EXPECT_EQ(500u, f.source.fillLevel()) << "nothing taken";
    // 500 + 460 is exactly the target of 960, which is enough to start.
    f.push(460);
    EXPECT_EQ(faded(1, c_period, true), f.run()) << "first sample x 1/480, last x 1";
    EXPECT_EQ(plain(481, c_period), f.run());
    EXPECT_EQ(0u, f.source.getCount());
    // Each pair holds the samples pushed since the period before and the level before this period
    // takes its 480. The silent waiting period is reported as well.
    EXPECT_EQ((std::vector<atb_test::FixedStatistics::Update>{{500, 500}, {460, 960}, {0, 480}}), f.statistics.updates);
}

TEST(NonSyncSource, UnderrunFadesOutCountsAndWaitsAgain)
{
    SourceFixture f;
    // 1540 samples: three full periods take 1440 and leave 100 for the fourth.
    f.push(960 + c_period + 100);
    f.run();
    EXPECT_EQ(plain(481, c_period), f.run());
    f.run(); // 480 of the 580 left
    const std::vector<float> out = f.run();
    EXPECT_EQ(faded(1441, 100, false), std::vector<float>(out.begin(), out.begin() + 100))
        << "the last 100 samples fall from 1 to 0.01";
    EXPECT_NEAR(0.01, out[99] / 1540.0f, 1e-5);
    EXPECT_EQ(std::vector<float>(c_period - 100, 0.0f), std::vector<float>(out.begin() + 100, out.end()));
    EXPECT_EQ(1u, f.source.getCount());
    // 900 would fill a whole period, but after an underrun the source waits for the full target of
    // 960 again.
    f.push(900);
    EXPECT_EQ(std::vector<float>(c_period, 0.0f), f.run()) << "below the target again";
    f.push(60);
    EXPECT_EQ(faded(1541, c_period, true), f.run());
    EXPECT_EQ(1u, f.source.getCount());
}

TEST(NonSyncSource, DropsWhatTheStatisticsAskAndWholeChunksThatDoNotFit)
{
    SourceFixture f;
    f.push(1440);
    f.run();
    // Samples 481 to 1440 are in the ring now. Dropping 240 leaves 720, which is below the target,
    // yet the source plays on from 721 instead of waiting.
    f.statistics.drop = 240;
    EXPECT_EQ(faded(481 + 240, c_period, true), f.run()) << "the 240 oldest go, then a fade-in";
    EXPECT_EQ(1u, f.source.getCount());

    f.push(c_period);
    const uint32_t level = f.source.fillLevel();
    // The level is 720 (240 left by the last run plus 480), so 2880 - 720 + 1 = 2161 is one sample
    // more than fits.
    const uint32_t tooMany = f.source.ringCapacity() - level + 1;
    EXPECT_FALSE(f.source.hasFreeSpace(tooMany));
    EXPECT_TRUE(f.source.hasFreeSpace(tooMany - 1));
    f.push(tooMany);
    EXPECT_EQ(level, f.source.fillLevel()) << "the chunk was dropped whole";
    f.run();
    EXPECT_EQ(c_period + tooMany, f.statistics.updates.back().pushed) << "yet counted as pushed";
    EXPECT_EQ(1u, f.source.getCount()) << "a dropped chunk is not a counted event";
}

TEST(NonSyncSource, ResamplesFromTheRingAcrossItsWrap)
{
    SourceFixture f;
    // Set before the second source is built, because the fixture's own source has already sized
    // its ring with the threshold of 2400.
    f.statistics.threshold = 700; // a ring of 1180: the pushes below wrap around it
    NonSyncSource source(ProcessData(f.output, 48000, "ProcessData"), &f.statistics, 7);
    source.setResampler(std::make_shared<AdaptiveTimestretchResampler>(2, c_period));
    uint32_t next = 1, expected = 1;
    // Every period pushes 480, and from period 1 on takes 480, so the level moves between 960 and
    // 480. The third push covers positions 960 to 1439 and so runs past the end of the ring.
    for (int period = 0; period < 40; ++period) {
        Matrix chunk(2, c_period);
        for (uint32_t k = 0; k < c_period; ++k, ++next) {
            chunk.at(0, k) = float(next);
            chunk.at(1, k) = -float(next);
        }
        source.pushData(chunk);
        source.execute();
        if (period < 1)
            continue; // below the target of 960
        for (uint32_t k = 0; k < c_period; ++k, ++expected) {
            // The resampled path comes out larger by 1/256, about 0.0039, which is well above the
            // tolerance of 0.001 and so has to be part of the expectation. Period 1 also carries
            // the fade-in.
            float gain = 1.0f + 1.0f / 256.0f;
            if (period == 1)
                gain *= float(k + 1) / float(c_period);
            ASSERT_NEAR(float(expected) * gain, f.output.at(0, k), 1e-3f * float(expected)) << period << " " << k;
            ASSERT_NEAR(-float(expected) * gain, f.output.at(1, k), 1e-3f * float(expected));
        }
    }
    EXPECT_EQ(0u, source.getCount());
}

TEST(NonSyncSource, BusyResamplerMutexGivesTheDirectPath)
{
    SourceFixture f;
    std::mutex m;
    std::condition_variable cv;
    bool entered = false, leave = false;
    auto lingering = std::make_shared<LingeringResampler>(m, cv, entered, leave);
    LingeringResampler* observed = lingering.get();
    // Moved, not copied: the source must hold the last reference, or setResampler(nullptr) would
    // not run the destructor that blocks. After that call observed must not be used.
    f.source.setResampler(std::move(lingering));
    f.push(1440);
    f.run();
    EXPECT_EQ(2, observed->calls) << "resampled while installed";

    std::thread control([&] { f.source.setResampler(nullptr); });
    {
        std::unique_lock<std::mutex> lock(m);
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(20), [&] { return entered; }));
    }
    // Unscaled values prove the direct path: resampled, the first sample would be about 482.9
    // instead of 481.
    EXPECT_EQ(plain(481, c_period), f.run()) << "copied without resampling while setResampler holds the mutex";
    {
        std::lock_guard<std::mutex> lock(m);
        leave = true;
    }
    cv.notify_all();
    // Joined before the locals go, since the resampler and the lambda refer to them.
    control.join();
}

TEST(NonSyncSource, RejectsMismatchesAndPublishesItsLevel)
{
    SourceFixture f;
    try {
        f.source.pushData(Matrix(1, 10));
        FAIL();
    } catch (const zb::RuntimeError& e) {
        EXPECT_STREQ("Expected data to have 2 channels, but passed data has 1", e.what());
    }
    EXPECT_THROW(NonSyncSource(ProcessData(f.output, 48000, "ProcessData"), nullptr, 1), zb::InvalidArgument);
    EXPECT_THROW(f.source.setStreamStatistics(nullptr), zb::InvalidArgument);
    EXPECT_THROW(f.source.setResampler(std::make_shared<AdaptiveTimestretchResampler>(1, c_period)),
                 zb::InvalidArgument);

    f.push(1000);
    f.run();
    atb::frameworks::monitoring::CommunicatorMessage message;
    message.setType(3);
    f.source.bufferLevelKernel().message(message);
    EXPECT_EQ(1234u, message.value(atb::frameworks::monitoring::CommunicatorMessage::c_value1Offset));
    EXPECT_EQ(960u, message.value(atb::frameworks::monitoring::CommunicatorMessage::c_value2Offset));
    // The ring held 1000 before the period took its 480; fillLevel would now give 520.
    EXPECT_EQ(1000u, message.value(atb::frameworks::monitoring::CommunicatorMessage::c_value3Offset));
    EXPECT_EQ(7, message.bytes[atb::frameworks::monitoring::CommunicatorMessage::c_elementIdOffset]);

    atb_test::FixedStatistics other;
    other.target = 100;
    other.average = 55;
    f.source.setStreamStatistics(&other);
    f.run();
    EXPECT_EQ(1u, other.updates.size()) << "the new statistics are asked from the next period on";
    EXPECT_EQ(c_period + 2400, f.source.ringCapacity()) << "the ring keeps its size";
    f.source.bufferLevelKernel().message(message);
    EXPECT_EQ(55u, message.value(atb::frameworks::monitoring::CommunicatorMessage::c_value1Offset));

    int calls = 0;
    // Only 40 samples are left here (1000 - 2 x 480), so the callback is expected even in a period
    // that cannot be filled.
    f.source.setProcessCallback([&] { ++calls; });
    f.run();
    EXPECT_EQ(1, calls);
}
