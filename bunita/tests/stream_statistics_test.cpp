#include <bunita/src/generic/log.h>
#include <bunita/src/processing/stream_statistics.h>

#include <atb/libaudioprocessing/non_sync_source.h>
#include <atb/libdsp/resample/adaptive_timestretch_resampler.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using bunita::processing::StreamStatistics;

namespace {

std::string invalidArgument(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "(accepted)";
}

// Feeds `periods` reports of the same level.
void feed(StreamStatistics& s, uint32_t level, uint32_t periods = 20)
{
    for (uint32_t i = 0; i < periods; ++i)
        s.update(480, level);
}

class StatisticsTest : public testing::Test {
protected:
    void SetUp() override
    {
        bunita::installStandaloneLogger();
        bunita::setLogCallback([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override { bunita::removeStandaloneLogger(); }
    std::vector<std::string> lines;
};

} // namespace

TEST_F(StatisticsTest, ConstructionLimits)
{
    const struct {
        uint32_t rate;
        uint32_t period;
        std::string error;
        uint32_t history;
    } rows[] = {
        {48000, 480, "(accepted)", 20},
        {48000, 16, "(accepted)", 600},
        {16000, 4096, "(accepted)", 1},
        {48000, 8, "Invalid period size: 8", 0},
        {48000, 4097, "Invalid period size: 4097", 0},
        {15999, 480, "Invalid sample rate: 15999", 0},
        {48001, 480, "Invalid sample rate: 48001", 0},
        {16000, 480, "(accepted)", 7},
    };
    for (const auto& row : rows) {
        uint32_t history = 0;
        EXPECT_EQ(invalidArgument([&] {
                      StreamStatistics s(row.rate, row.period, 500, true, 0);
                      history = s.historySize();
                  }),
                  row.error)
            << row.rate << "/" << row.period;
        EXPECT_EQ(history, row.history) << row.rate << "/" << row.period;
    }
    StreamStatistics s(48000, 480, 500, true, 0);
    EXPECT_EQ(s.getMaximumLevel(), 24000u);
    EXPECT_EQ(s.overflowThreshold(), 24000u);
    EXPECT_EQ(s.minimumTarget(), 960u);
    EXPECT_EQ(invalidArgument([&] { s.setConfiguration(48001, true, 0); }), "Invalid sample rate: 48001");
}

TEST_F(StatisticsTest, TargetsByModeAndFlags)
{
    const struct {
        uint32_t period;
        bool adaptive;
        uint32_t fixed;
        uint32_t flags;
        uint32_t target;
    } rows[] = {
        {480, true, 0, 0, 1024},
        {480, true, 0, 0x4, 2048},
        {480, true, 0, 0x8, 2560},
        {480, true, 0, 0x4 | 0x8, 2560},
        {2048, true, 0, 0, 4096},
        {480, true, 3000, 0, 3000},     // a fixed target raises the adaptive one's floor
        {480, false, 0, 0x80 | 0x400, 14208},
        {480, false, 0, 0x80, 13440 + 2400},
        {480, false, 0, 0x40, 6720 + 2400},
        {480, false, 0, 0x100, 9120 + 2400},
        {480, false, 0, 0x1000 | 0x80, 2400},
        {480, false, 0, 0, 2400},
        {480, false, 777, 0x80, 777},
    };
    for (const auto& row : rows) {
        StreamStatistics s(48000, row.period, 500, row.adaptive, row.fixed);
        s.setFlags(row.flags);
        s.update(0, 0);
        EXPECT_EQ(s.getTargetLevel(), row.target) << row.period << " " << row.adaptive << " " << row.flags;
        EXPECT_EQ(s.targetLevel(), row.target);
    }
}

TEST_F(StatisticsTest, RateFollowsTheLevel)
{
    const struct {
        uint32_t level;
        float rate;
    } rows[] = {
        {0, 48000.0f},           // nothing measured
        {1024, 48000.0f},        // on target
        {1075, 48000.0f},        // +5 %: inside the dead band
        {1229, 48240.0f},        // +20 %: capped at +0.5 %
        {800, 47520.0f},         // -22 %: capped at -1 %
        {960, 48000.0f},         // -6 %: dead band
    };
    for (const auto& row : rows) {
        StreamStatistics s(48000, 480, 500, true, 0);
        feed(s, row.level);
        EXPECT_EQ(s.getResamplingRate(), row.rate) << row.level;
        EXPECT_EQ(s.estimatedSampleRate(), row.rate) << row.level;
        EXPECT_EQ(s.getMeasuredLevel(), row.level);
        EXPECT_EQ(s.getSamplesToDrop(), 0);
    }
    // Not adaptive: no dead band, 0.1 % at most.
    StreamStatistics fixed(48000, 480, 500, false, 2400);
    feed(fixed, 2424);
    EXPECT_EQ(fixed.getResamplingRate(), 48048.0f);
}

TEST_F(StatisticsTest, QuantileAndOverflow)
{
    StreamStatistics s(48000, 480, 500, true, 0);
    // 40 % quantile of 1..20 (x 100): rank 7.6 -> 860.
    for (uint32_t i = 1; i <= 20; ++i)
        s.update(480, 100 * (21 - i));
    EXPECT_EQ(s.getMeasuredLevel(), 860u);

    // Threshold: measured 12512 is ratio 50 against target 1024 and maximum 24000.
    StreamStatistics below(48000, 480, 500, true, 0);
    feed(below, 12511);
    EXPECT_EQ(below.getSamplesToDrop(), 0);
    StreamStatistics at(48000, 480, 500, true, 0);
    feed(at, 12512);
    EXPECT_EQ(at.getSamplesToDrop(), 12512 - 1024);
    EXPECT_EQ(at.samplesToDrop(), 12512u - 1024u);
    bunita::processLogMessages();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "BUNITA - StreamStatistics : Overflow threshold reached, dropping 11488samples");
}

TEST_F(StatisticsTest, ConfigurationArrivesAtTheNextUpdateAndTheLastWins)
{
    StreamStatistics s(48000, 480, 500, true, 0);
    feed(s, 1024);
    s.setConfiguration(32000, true, 0);
    s.setConfiguration(16000, false, 5000);
    EXPECT_EQ(s.getSampleRate(), 48000u);
    s.update(480, 5000);
    EXPECT_EQ(s.getSampleRate(), 16000u);
    EXPECT_EQ(s.nominalSampleRate(), 16000u);
    EXPECT_EQ(s.getTargetLevel(), 5000u);
    EXPECT_EQ(s.getMeasuredLevel(), 5000u); // history restarted with this report
    s.setPeriodSize(2048);
    EXPECT_EQ(s.historySize(), 5u);          // still periods of 200 ms at the construction rate
    s.setTolerances(0.02f, 0.02f);
}

// A producer 200 ppm fast for ten minutes, then 200 ppm slow for ten, into a non-synchronous
// source steered by the statistics: no underrun once started, and the level holds the target.
TEST_F(StatisticsTest, SteersANonSynchronousSourceThroughDrift)
{
    using namespace atb::frameworks::audioprocessing;
    using Matrix = zkt::frameworks::math::Matrix2d<float>;
    constexpr uint32_t rate = 48000, period = 480;
    constexpr double periodSeconds = double(period) / rate;
    StreamStatistics statistics(rate, period, 500, true, 0);
    Matrix output(2, period);
    NonSyncSource source(ProcessData(output, rate, "ProcessData"), &statistics, 1);
    source.setResampler(std::make_shared<atb::frameworks::dsp::resample::AdaptiveTimestretchResampler>(2, period));

    Matrix chunk(2, period);
    uint64_t sample = 0;
    double nextDue = 0;
    const double flipAt = 600.0;
    const uint32_t periodsPerMinute = 60 * rate / period;
    std::vector<double> minuteMeans;
    double levelSum = 0;
    bool started = false;
    uint32_t errorsAtStart = 0;
    for (uint32_t p = 0; p < 20 * periodsPerMinute; ++p) {
        const double now = p * periodSeconds;
        while (nextDue <= now) {
            for (uint32_t k = 0; k < period; ++k, ++sample) {
                const float v = float(0.5 * std::sin(2.0 * M_PI * 1000.0 * double(sample % rate) / rate));
                chunk.at(0, k) = v;
                chunk.at(1, k) = v;
            }
            source.pushData(chunk);
            const double drift = nextDue < flipAt ? 200e-6 : -200e-6;
            nextDue += double(period) / (rate * (1.0 + drift));
        }
        levelSum += source.fillLevel();
        source.execute();
        if (!started && source.fillLevel() > 0 && p > 10) {
            started = true;
            errorsAtStart = source.getCount();
        }
        if ((p + 1) % periodsPerMinute == 0) {
            minuteMeans.push_back(levelSum / periodsPerMinute);
            levelSum = 0;
        }
    }
    EXPECT_EQ(source.getCount(), errorsAtStart) << "no underrun or drop after pre-buffering";
    ASSERT_EQ(minuteMeans.size(), 20u);
    for (size_t m = 1; m < minuteMeans.size(); ++m)
        EXPECT_NEAR(minuteMeans[m], double(statistics.getTargetLevel()), double(period)) << "minute " << m + 1;
    bunita::processLogMessages();
    EXPECT_TRUE(lines.empty()) << lines.front();
}
