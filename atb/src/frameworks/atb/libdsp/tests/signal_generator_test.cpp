/*
 * Checks a single oscillator and a bank of them against values worked out by hand: exact samples
 * where float arithmetic allows it, measured level and frequency within a tolerance elsewhere. A
 * test sets waveform, frequency and level, then lets write() overwrite a buffer or add() mix into
 * one. Several buffers start with a marker value, so that samples left alone can be told from
 * samples written. Refusals are compared by the text of the Assert they raise. Each test builds
 * its own generators, so no state passes from one to the next.
 */
#include <atb/libdsp/oscillation_generator.h>
#include <atb/libdsp/oscillation_generator_bank.h>

#include <atb_test/signal_analysis.h>

#include <zkt/libbase/exception_types.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace atb::frameworks::dsp;
namespace zb = zkt::frameworks::base;

namespace {

// Gives whole cycles at the round test tones: 1000 Hz takes 48 samples and 12000 Hz takes 4.
constexpr uint32_t c_rate = 48000;

// Sums in double, so 48000 small squares do not lose digits. The start index must lie below the
// size, as the mean divides by the samples left.
double rms(const std::vector<float>& x, size_t from = 0)
{
    double sum = 0;
    for (size_t k = from; k < x.size(); ++k)
        sum += double(x[k]) * double(x[k]);
    return std::sqrt(sum / double(x.size() - from));
}

// Turns a refusal into text that can be compared. Only Assert is caught: another exception type
// leaves the helper and fails the test, and a call that returns normally gives "no Assert".
std::string assertText(const std::function<void()>& call)
{
    try {
        call();
    } catch (const zb::Assert& e) {
        return e.what();
    }
    return "no Assert";
}

} // namespace

TEST(OscillationGenerator, IsSilentUntilALevelIsSetAndThenRampsToItExactly)
{
    OscillationGenerator square(c_rate);
    square.init(c_rate, WaveformType::Square, 0.0f); // frequency 0: a constant +1 times the gain
    // The 5s show that write() stores zeros while no level is set, rather than leaving the buffer
    // alone.
    std::vector<float> out(1000, 5.0f);
    square.write(out.data(), 100);
    EXPECT_TRUE(std::all_of(out.begin(), out.begin() + 100, [](float v) { return v == 0.0f; }));

    // 0 dB is gain 1, reached from 0 in 480 equal steps, one a sample.
    square.setPeakLevelDb(0.0f, 480);
    square.write(out.data(), 1000);
    // The expectation is added up step by step, not computed as k * step, because the comparison
    // is exact and must round the same way as a running sum. Sample 0 still has gain 0.
    float expected = 0.0f;
    const float step = 1.0f / 480.0f;
    for (size_t k = 0; k < 480; ++k, expected += step)
        ASSERT_EQ(expected, out[k]) << k;
    EXPECT_LT(out[479], 1.0f);
    // Adding a rounded 1/480 over and over need not end on 1, so the ramp has to land on its
    // target value itself.
    EXPECT_TRUE(std::all_of(out.begin() + 480, out.end(), [](float v) { return v == 1.0f; }))
        << "exactly 1 from sample 481 on";
}

TEST(OscillationGenerator, LevelsAreRmsOrPeakOfTheWaveform)
{
    struct Case {
        int type;
        bool rmsLevel;
        float levelDb;
        double expectedRms, expectedPeak;
    };
    // About 0.501 as a linear gain. Peak over RMS is sqrt(2) for a sine, 1 for a square and
    // sqrt(3) for a sawtooth, so a sine at -6 dB RMS peaks near 0.709.
    const double minus6 = std::pow(10.0, -6.0 / 20.0);
    for (const Case& c : {
             Case{WaveformType::Sine, true, -6.0f, minus6, minus6 * std::sqrt(2.0)},
             Case{WaveformType::Sine, false, -6.0f, minus6 / std::sqrt(2.0), minus6},
             Case{WaveformType::Square, true, -6.0f, minus6, minus6},
             Case{WaveformType::Sawtooth, true, -6.0f, minus6, minus6 * std::sqrt(3.0)},
             Case{WaveformType::Sawtooth, false, 0.0f, 1.0 / std::sqrt(3.0), 1.0},
         }) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << (c.rmsLevel ? " rms " : " peak ") << c.levelDb);
        OscillationGenerator generator(c_rate);
        generator.setWaveform(c.type);
        generator.setFrequency(1000.0f); // 48 samples a cycle: the samples cover the wave evenly
        // A ramp of 0 samples puts the level in force from the first sample; a longer one would
        // pull down the RMS, which is taken over the whole buffer.
        if (c.rmsLevel)
            generator.setRmsLevelDb(c.levelDb, 0);
        else
            generator.setPeakLevelDb(c.levelDb, 0);
        std::vector<float> out(48000);
        generator.write(out.data(), uint32_t(out.size()));
        // The tolerance covers sampling: a full-scale sawtooth of 48 samples a cycle has RMS
        // 0.5776, not the ideal 0.5774.
        EXPECT_NEAR(c.expectedRms, rms(out), 2e-3 * c.expectedRms);
        double peak = 0;
        // The absolute value matters for the sawtooth, whose samples reach -1 but only 23/24 on
        // the positive side.
        for (float v : out)
            peak = std::max(peak, double(std::fabs(v)));
        EXPECT_NEAR(c.expectedPeak, peak, 2e-3 * c.expectedPeak);
    }
}

TEST(OscillationGenerator, WaveformsStartAtPhaseZero)
{
    OscillationGenerator square(c_rate);
    square.setWaveform(WaveformType::Square);
    // A quarter cycle per sample puts the phases at 0, 0.25, 0.5 and 0.75; phase 0.5 already
    // belongs to the negative half.
    square.setFrequency(c_rate / 4.0f);
    square.setPeakLevel(1.0f, 0);
    std::vector<float> out(8);
    square.write(out.data(), 8);
    EXPECT_EQ((std::vector<float>{1, 1, -1, -1, 1, 1, -1, -1}), out);

    OscillationGenerator saw(c_rate);
    saw.setWaveform(WaveformType::Sawtooth);
    // The sawtooth starts in the middle of its rise: each sample adds 0.25, and at phase 0.5 it
    // drops to -1 instead of reaching +1.
    saw.setPeriodLengthInSamples(8);
    saw.setPeakLevel(1.0f, 0);
    saw.write(out.data(), 8);
    EXPECT_EQ((std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, -1.0f, -0.75f, -0.5f, -0.25f}), out);

    OscillationGenerator sine(c_rate);
    // 480 samples hold 11.25 cycles of this tone, so a phase that restarted with the second call
    // would show at once.
    sine.setFrequency(1125.0f);
    sine.setPeakLevel(1.0f, 0);
    std::vector<float> whole(960), parts(960);
    sine.write(whole.data(), 960);
    sine.init(c_rate); // back to phase 0, the frequency kept
    sine.write(parts.data(), 480);
    sine.write(parts.data() + 480, 480);
    EXPECT_EQ(whole, parts) << "the phase runs on across calls";
    EXPECT_EQ(0.0f, whole[0]);
    EXPECT_NEAR(1125.0, atb_test::peakFrequency(whole.data(), whole.size(), c_rate), 5.0);

    std::vector<float> sum(960, 0.5f);
    // init() brings the phase back to 0, so add() must produce the same samples as the first
    // write(), here on top of 0.5.
    sine.init(c_rate);
    sine.add(sum.data(), 960);
    for (size_t k = 0; k < sum.size(); ++k)
        ASSERT_EQ(whole[k] + 0.5f, sum[k]) << k;
}

TEST(OscillationGenerator, RefusesFrequenciesOutsideZeroToNyquist)
{
    struct Case {
        float frequency;
        const char* fault; // "" when accepted
    };
    // The range includes 0 and excludes 24000, half the rate. The expected text holds the checked
    // expression as spelled in the generator, so rewording that check changes this test too.
    for (const Case& c : {Case{23999.9f, ""}, Case{0.0f, ""}, Case{24000.0f, "ExtraInfo: Nyquist check."},
                          Case{-1.0f, "ZKT_CHECK failed: m_freq{-1} >=  0.f{0}."}}) {
        SCOPED_TRACE(c.frequency);
        OscillationGenerator generator(c_rate);
        // Gives the increment a known earlier value, 1000 / 48000, for the refused cases to keep.
        generator.setFrequency(1000.0f);
        const std::string text = assertText([&] { generator.setFrequency(c.frequency); });
        EXPECT_EQ(c.frequency, generator.frequency()) << "stored before the checks";
        if (*c.fault == '\0') {
            EXPECT_EQ("no Assert", text);
            EXPECT_EQ(c.frequency / 48000.0f, generator.phaseIncrement());
        } else {
            EXPECT_NE(std::string::npos, text.find(c.fault)) << text;
            EXPECT_EQ(1000.0f / 48000.0f, generator.phaseIncrement()) << "the old increment stays";
        }
    }

    OscillationGenerator generator(c_rate);
    generator.setPeriodLengthInSeconds(0.001f);
    EXPECT_EQ(1.0f / 0.001f, generator.frequency());
    // The length in samples has to go through seconds to pass: 48 / 48000 is 0.001f, and 1.0f /
    // 0.001f rounds to 999.99994, while 48000 / 48 would give 1000 and fail the exact comparison.
    generator.setPeriodLengthInSamples(48);
    EXPECT_EQ(1.0f / 0.001f, generator.frequency());
    EXPECT_NE(std::string::npos,
              assertText([&] { generator.setPeriodLengthInSeconds(0.0f); }).find("ZKT_CHECK failed: seconds{0} >  0.f{0}."));
}

TEST(OscillationGenerator, UnknownWaveformIsRefusedBeforeAnySample)
{
    OscillationGenerator generator(c_rate);
    generator.setPeakLevel(1.0f, 0);
    // One above Sine, the highest named value. The setter takes it, and the refusal comes with
    // write() or add().
    generator.setWaveform(3);
    std::vector<float> out(4, 7.0f);
    // A count of 0 is refused as well, so the waveform is checked even when there is nothing to
    // generate.
    for (uint32_t count : {0u, 4u}) {
        EXPECT_EQ("WaveFrom type 3 not supported. ", assertText([&] { generator.write(out.data(), count); }));
        EXPECT_EQ("WaveFrom type 3 not supported. ", assertText([&] { generator.add(out.data(), count); }));
    }
    EXPECT_EQ(std::vector<float>(4, 7.0f), out);
}

TEST(OscillationGeneratorBank, WritesOneToneEachIntoConsecutiveChannels)
{
    constexpr uint32_t n = 4800;
    std::vector<std::vector<float>> rows(6, std::vector<float>(n, 9.0f));
    std::vector<float*> channels;
    for (auto& row : rows)
        channels.push_back(row.data());
    OscillationGeneratorBank bank;
    // Three tones from 500 Hz in steps of 250 Hz, starting at channel 2: channels 2, 3 and 4 carry
    // 500, 750 and 1000 Hz.
    bank.configure(c_rate, WaveformType::Sine, 0.5f, 500.0f, 250.0f, 3, 2);
    bank.write(channels.data(), n);
    for (size_t c : {0u, 1u, 5u})
        EXPECT_EQ(std::vector<float>(n, 9.0f), rows[c]) << "channel " << c << " untouched";
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& row = rows[2 + i];
        EXPECT_NEAR(500.0 + 250.0 * double(i), atb_test::peakFrequency(row.data(), n, c_rate), 2.0);
        EXPECT_NEAR(0.5, atb_test::fitSine(row.data(), n, 500.0 + 250.0 * double(i), c_rate).amplitude, 1e-4);
    }

    // Reconfigured smaller: the same oscillators restart at phase 0.
    bank.configure(c_rate, WaveformType::Square, 1.0f, 12000.0f, 0.0f, 1, 0);
    // Row 0 still holds its 9s, and a square of 4 samples a cycle adds 1, 1, -1, -1 to them.
    bank.add(channels.data(), 4);
    EXPECT_EQ((std::vector<float>{10.0f, 10.0f, 8.0f, 8.0f}), std::vector<float>(rows[0].begin(), rows[0].begin() + 4));
}
