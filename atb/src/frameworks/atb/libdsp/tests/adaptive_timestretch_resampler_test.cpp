/*
 * Checks the resampler's pass-through, hop sizes, long-term input consumption, refusals and
 * underrun behaviour. Most tests drive it through Feeder, which asks for the required input before
 * each round and supplies exactly that, so every round can yield a full period. The hop tests then
 * read the positions and the fade index between rounds, when the shared state has been committed.
 */
#include <atb/libdsp/resample/adaptive_timestretch_resampler.h>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>
#include <vector>

using atb::frameworks::dsp::resample::AdaptiveTimestretchResampler;

namespace {

// Feeds one round of `period` output samples with exactly the required input, taken from a
// running sample counter (channel c gets (c + 1) x the counter).
struct Feeder {
    Feeder(AdaptiveTimestretchResampler& r, uint32_t channels) : r(r), channels(channels) {}

    AdaptiveTimestretchResampler& r;
    uint32_t channels;
    float next = 1.0f;
    std::vector<std::vector<float>> lastInput, lastOutput;

    void round(uint32_t period)
    {
        // Asked once, before any channel is processed: all channels of a round must get the same
        // count, and processing a channel changes its own fill level.
        const uint32_t need = r.numRequiredInputSamples(period);
        lastInput.assign(channels, std::vector<float>(need));
        lastOutput.assign(channels, std::vector<float>(period, 0.0f));
        // A sawtooth that repeats every 1000 samples, so a read from a wrong position shows up as
        // a different value.
        for (uint32_t k = 0; k < need; ++k, next += 1.0f)
            for (uint32_t c = 0; c < channels; ++c)
                lastInput[c][k] = float(c + 1) * std::fmod(next, 1000.0f) / 1000.0f;
        for (uint32_t c = 0; c < channels; ++c)
            r.processChannel(c, lastInput[c].data(), need, lastOutput[c].data(), period);
    }
};

} // namespace

TEST(AdaptiveTimestretchResampler, UnconfiguredPassesTheNewInputThroughWithTheRampGain)
{
    AdaptiveTimestretchResampler r(2, 128);
    ASSERT_EQ(8192u, r.cosineWindowLength());
    Feeder feeder{r, 2};
    uint32_t expectedQueue = 0;
    // At 128 samples a round the queue reaches 8192 after 64 rounds, so the last 16 also cover the
    // trimming of old samples.
    for (int round = 0; round < 80; ++round) {
        feeder.round(128);
        ASSERT_EQ(128u, r.numProcessedOutputSamples());
        for (uint32_t c = 0; c < 2; ++c) {
            ASSERT_EQ(128u, feeder.lastInput[c].size()) << "one period in per period out, round " << round;
            // Without a ratio both read positions coincide, so the output is the newest input
            // times the sum of the two weights.
            for (uint32_t k = 0; k < 128; ++k)
                ASSERT_FLOAT_EQ(feeder.lastInput[c][k] * (1.0f + 1.0f / 256.0f), feeder.lastOutput[c][k])
                    << "round " << round << " channel " << c << " sample " << k;
        }
        expectedQueue = std::min(expectedQueue + 128, 8192u);
        EXPECT_EQ(expectedQueue, r.queuedSamples(0)) << "grows by a period up to the window, round " << round;
    }
}

TEST(AdaptiveTimestretchResampler, HopsJumpByTheAccumulatedRatio)
{
    struct Case {
        float inputRate;
        uint32_t period;
        uint32_t fadeLength;
        std::set<int> jumps;
    };
    // Ratio 1.02 moves an 8192-sample hop by 163.84 and ratio 0.98 an 8160-sample hop by -163.2,
    // hence the two neighbouring whole jumps. Each fade length is a whole number of periods, so a
    // hop lasts exactly one table.
    for (const Case& c : {Case{48000.0f, 128, 256, {0}}, Case{48960.0f, 128, 8192, {163, 164}},
                          Case{47040.0f, 480, 8160, {-164, -163}}}) {
        SCOPED_TRACE(c.inputRate);
        AdaptiveTimestretchResampler r(1, c.period);
        Feeder feeder{r, 1};
        feeder.round(c.period); // before any ratio: no hop
        EXPECT_FALSE(r.isCrossfading());
        r.configureFractional(c.inputRate, 48000.0f);
        std::vector<int> jumps;
        for (int round = 0; round < 2000; ++round) {
            feeder.round(c.period);
            ASSERT_EQ(c.period, r.numProcessedOutputSamples());
            ASSERT_LE(r.queuedSamples(0), r.cosineWindowLength());
            // Every full round advances the index, so 0 after a round means that a new hop has
            // just been scheduled.
            if (r.fadeIndex() == 0) {
                EXPECT_EQ(c.fadeLength, r.currentFadeLength());
                jumps.push_back(r.fadeInPosition() - r.fadeOutPosition());
            }
        }
        ASSERT_GT(jumps.size(), 20u);
        EXPECT_EQ(0, jumps.front()) << "the first hop has length 0";
        // The first jump follows no hop and would not fit the expected set.
        jumps.erase(jumps.begin());
        EXPECT_EQ(c.jumps, std::set<int>(jumps.begin(), jumps.end()));
        // The fraction carries over: the jumps add up to the hops' length times the deviation.
        double total = 0;
        for (int j : jumps)
            total += j;
        // The carried fraction stays below 1, so the sum of the jumps may differ from the exact
        // value by less than one sample.
        const double expected = double(jumps.size()) * c.fadeLength * (double(c.inputRate / 48000.0f) - 1.0);
        EXPECT_NEAR(expected, total, 1.0);
    }
}

TEST(AdaptiveTimestretchResampler, ConsumesInputAtTheConfiguredRatio)
{
    struct Case {
        uint32_t period;
        float ratio;
    };
    // Periods that do not divide the 256-sample ramp end its crossfades late; the hop still
    // consumes its real length times the ratio.
    for (const Case& c : {Case{128, 1.005f}, Case{480, 1.005f}, Case{480, 0.995f}, Case{441, 1.001f},
                          Case{480, 1.02f}, Case{441, 0.97f}}) {
        SCOPED_TRACE(std::to_string(c.period) + " at " + std::to_string(c.ratio));
        AdaptiveTimestretchResampler r(2, c.period);
        Feeder feeder(r, 2);
        uint64_t consumed = 0, produced = 0;
        for (int round = 0; round < 3000; ++round) {
            // Setting the ratio in every round must not disturb the running crossfade; it only
            // waits for the next hop.
            r.configureFractional(48000.0f * c.ratio, 48000.0f);
            feeder.round(c.period);
            if (round >= 100) { // after the queue has filled
                consumed += feeder.lastInput[0].size();
                produced += r.numProcessedOutputSamples();
            }
        }
        // At period 480 the tolerance is about 278 of 1392000 samples, more than the single jump
        // of about 163 at ratio 1.02 that may fall on either side of the measured span.
        EXPECT_NEAR(c.ratio, double(consumed) / double(produced), 2e-4);
    }
}

TEST(AdaptiveTimestretchResampler, RefusesTooMuchInputAndExpectedCounts)
{
    AdaptiveTimestretchResampler r(1, 128);
    Feeder feeder{r, 1};
    for (int i = 0; i < 3; ++i)
        feeder.round(128);
    const uint32_t queued = r.queuedSamples(0);
    const uint32_t need = r.numRequiredInputSamples(128);
    std::vector<float> input(need + 1, 0.25f), output(128);
    // Caught by hand so that the exact text, with its trailing space, can be compared.
    try {
        r.processChannel(0, input.data(), need + 1, output.data(), 128);
        FAIL() << "one sample too many accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("AdaptiveTimestretchResampler - Number of input samples invalid! ", e.what());
    }
    // The refusal comes before any sample is queued.
    EXPECT_EQ(queued, r.queuedSamples(0));
    try {
        r.numExpectedOutputSamples(128);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("AdaptiveTimestretchResampler - not supported function call!", e.what());
    }
    // Channel 1 does not exist here, and the bounds-checked queue lookup throws before the buffers
    // are used.
    EXPECT_THROW(r.processChannel(1, input.data(), 0, output.data(), 128), std::out_of_range);
}

TEST(AdaptiveTimestretchResampler, UnderrunWritesOnlyWhatIsQueuedAndBadRatiosAreIgnored)
{
    AdaptiveTimestretchResampler r(1, 128);
    // The output starts at -1 so that untouched samples can be told from written ones.
    std::vector<float> input(100, 0.5f), output(128, -1.0f);
    // These two give an infinite and a NaN ratio. Had either been stored, the single channel below
    // would end its round by starting a hop.
    r.configureFractional(48000.0f, 0.0f);
    r.configureFractional(std::nanf(""), 48000.0f);
    // Supplying less than the required 128 samples is allowed; it only shortens the output.
    r.processChannel(0, input.data(), 100, output.data(), 128);
    EXPECT_EQ(100u, r.numProcessedOutputSamples());
    EXPECT_FLOAT_EQ(0.5f * (1.0f + 1.0f / 256.0f), output[99]);
    EXPECT_EQ(-1.0f, output[100]) << "samples beyond the queued ones are left as they were";
    EXPECT_FALSE(r.isCrossfading()) << "no ratio was taken";
}
