/*
 * Compares the resampler with direct SpeexDSP calls and with the sox program. The first test runs
 * the resampler and a raw SpeexDSP state side by side through the same rate changes and chunks and
 * compares their output byte by byte. Others check refusals and their messages, the predicted
 * sample counts, and how often a filter is recomputed. The tone test fits a sine to the resampled
 * signal and judges what remains, while the last one only requires that a series of close ratios
 * is accepted.
 */
#include <atb/libdsp/resample/speex_resampler.h>

#include <atb_test/signal_analysis.h>
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <zkt/libbase/exception_types.h>

#include <speex/speex_resampler.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <iostream>
#include <limits>
#include <random>
#include <vector>

using atb::frameworks::dsp::resample::QualityLevel;
using atb::frameworks::dsp::resample::SpeexResampler;

namespace {

// The seed fixes the noise, and the caller passes a different one for each channel, so a mix-up of
// channels would change the output. The noise adds content across the band to the single tone; the
// sum stays within 0.75.
std::vector<float> toneAndNoise(size_t n, uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> noise(-0.25f, 0.25f);
    std::vector<float> x(n);
    for (size_t k = 0; k < n; ++k)
        x[k] = 0.5f * float(std::sin(2.0 * M_PI * 997.0 * double(k) / 44100.0)) + noise(random);
    return x;
}

// One step that both sides take: a rate change or one chunk of input.
struct Step {
    // Selects which of the fields below count; the others keep 0. The step table fills them by
    // position, so their order must stay.
    enum Kind { Chunk, Integer, Fractional } kind;
    uint32_t chunk = 0;              // input samples per channel (Chunk)
    uint32_t in = 0, out = 0;        // Integer
    float inF = 0, outF = 0;         // Fractional, for our side
    // The rates in hundredths: 44110.25 and 48000 become 4411025 and 4800000.
    uint32_t num = 0, den = 0;       // Fractional, what the backend must receive
    uint32_t inRounded = 0, outRounded = 0;
};

} // namespace

TEST(SpeexResampler, OutputIsBitIdenticalToDirectBackendCalls)
{
    // The chunk of 37 samples makes the first rate change fall in mid-stream at an uneven
    // position. Setting the same ratio again between chunks must not disturb the running filter.
    // The chunks add up to 2240 samples, within the 4000 generated for each channel.
    const std::vector<Step> steps = {
        {Step::Chunk, 441},
        {Step::Chunk, 37},
        {Step::Fractional, 0, 0, 0, 44110.25f, 48000.0f, 4411025, 4800000, 44110, 48000},
        {Step::Chunk, 1000},
        {Step::Fractional, 0, 0, 0, 44110.25f, 48000.0f, 4411025, 4800000, 44110, 48000}, // the same again
        {Step::Chunk, 441},
        {Step::Integer, 0, 32000, 48000},
        {Step::Chunk, 320},
        {Step::Chunk, 1},
    };
    struct Case {
        QualityLevel level;
        int quality;
        uint32_t channels;
    };
    // Pins the SpeexDSP quality behind each level: 1, 5, 8 and 10. Another mapping would use
    // another filter and break the byte comparison.
    for (const Case& c : {Case{QualityLevel::Low, 1, 1}, Case{QualityLevel::Medium, 5, 2},
                          Case{QualityLevel::High, 8, 1}, Case{QualityLevel::Maximum, 10, 2}}) {
        SCOPED_TRACE(c.quality);
        SpeexResampler ours(c.level, c.channels, 44100, 48000);
        int error = 0;
        SpeexResamplerState* direct = speex_resampler_init(c.channels, 44100, 48000, c.quality, &error);
        ASSERT_NE(nullptr, direct);

        std::vector<std::vector<float>> input;
        for (uint32_t ch = 0; ch < c.channels; ++ch)
            input.push_back(toneAndNoise(4000, 7 + ch));
        size_t position = 0;
        for (const Step& step : steps) {
            if (step.kind == Step::Integer) {
                ours.configure(step.in, step.out);
                speex_resampler_set_rate(direct, step.in, step.out);
                continue;
            }
            if (step.kind == Step::Fractional) {
                ours.configureFractional(step.inF, step.outF);
                speex_resampler_set_rate_frac(direct, step.num, step.den, step.inRounded, step.outRounded);
                continue;
            }
            // The steepest step, 32000 to 48000, yields 1.5 samples for each one taken in, so this
            // room lets a whole chunk be consumed. That matters because the position moves on by
            // the full chunk.
            const uint32_t capacity = step.chunk * 2 + 8;
            for (uint32_t ch = 0; ch < c.channels; ++ch) {
                // The whole capacity is compared, not just the samples produced, so a write past
                // the reported count shows against the -7s.
                std::vector<float> a(capacity, -7.0f), b(capacity, -7.0f);
                ours.processChannel(ch, input[ch].data() + position, step.chunk, a.data(), capacity);
                // SpeexDSP takes both counts by pointer: the samples available and the room on
                // entry, the samples consumed and produced on return.
                spx_uint32_t consumed = step.chunk, produced = capacity;
                speex_resampler_process_float(direct, ch, input[ch].data() + position, &consumed, b.data(), &produced);
                EXPECT_EQ(consumed, ours.numProcessedInputSamples());
                EXPECT_EQ(produced, ours.numProcessedOutputSamples());
                EXPECT_EQ(0, std::memcmp(a.data(), b.data(), capacity * sizeof(float))) << "chunk at " << position;
            }
            // Moves on only after all channels have taken the chunk, since each channel has its
            // own filter state and needs the same stretch of time.
            position += step.chunk;
        }
        speex_resampler_destroy(direct);
    }
}

TEST(SpeexResampler, RefusesAnUnknownQualityAndReportsBackendErrors)
{
    try {
        SpeexResampler bad(static_cast<QualityLevel>(4), 1, 48000, 44100);
        // FAIL() leaves the test by returning, not by throwing, so the handler below does not
        // swallow it.
        FAIL() << "quality 4 accepted";
    } catch (const zkt::frameworks::base::RuntimeError& e) {
        EXPECT_STREQ("Unknown QualityLevel", e.what());
    }
    try {
        SpeexResampler bad(QualityLevel::Medium, 0, 48000, 44100);
        FAIL() << "0 channels accepted";
    } catch (const zkt::frameworks::base::RuntimeError& e) {
        // The reason is taken from SpeexDSP's own function, so the test does not depend on its
        // wording.
        EXPECT_EQ(std::string("Unable to initialize the SpeexDSP backend: ") + speex_resampler_strerror(RESAMPLER_ERR_INVALID_ARG),
                  e.what());
    }
    SpeexResampler r(QualityLevel::Medium, 1, 48000, 44100);
    try {
        r.configure(0, 44100);
        FAIL() << "rate 0 accepted";
    } catch (const zkt::frameworks::base::RuntimeError& e) {
        // Position 0 means the message starts with this prefix; the backend's reason after it is
        // left open.
        EXPECT_EQ(0u, std::string(e.what()).find("Unable to configure SpeexDSP resampling: "));
    }
    // Valid rates are set again, so the next error can come only from the channel index. Indices
    // start at 0, which makes 1 the first one out of range.
    r.configure(48000, 44100);
    try {
        std::vector<float> x(10), y(10);
        r.processChannel(1, x.data(), 10, y.data(), 10);
        FAIL() << "channel 1 of 1 accepted";
    } catch (const zkt::frameworks::base::RuntimeError& e) {
        EXPECT_EQ(0u, std::string(e.what()).find("Unable to process SpeexDSP resampling: "));
    }
}

TEST(SpeexResampler, CountsAreExactCeilings)
{
    struct Case {
        float in, out;
        uint32_t n, required, expected;
    };
    // Required input is n * in / out and expected output is n * out / in, both rounded up. For
    // 44100 to 48000 and n = 480 that is exactly 441, and 522.45, hence 523. At 48000.5 the need
    // is 480.005 samples, which already takes 481.
    for (const Case& c : {
             Case{44100, 48000, 480, 441, 523},
             Case{44100, 48000, 441, 406, 480}, // 441 x 48000 / 44100 is exactly 480, not 481
             Case{48000, 44100, 441, 480, 406},
             Case{48000, 44100, 480, 523, 441},
             Case{48000, 16000, 1, 3, 1},
             Case{48000.5f, 48000, 480, 481, 480},
             Case{48000, 48000, 0, 0, 0},
         }) {
        SCOPED_TRACE(std::to_string(c.in) + " -> " + std::to_string(c.out) + " n " + std::to_string(c.n));
        SpeexResampler r(QualityLevel::Medium, 1, 48000, 48000);
        r.configureFractional(c.in, c.out);
        EXPECT_EQ(c.required, r.numRequiredInputSamples(c.n));
        EXPECT_EQ(c.expected, r.numExpectedOutputSamples(c.n));
    }
}

TEST(SpeexResampler, IgnoresUnusableFractionalRatesAndCountsFilterRecomputations)
{
    SpeexResampler r(QualityLevel::Medium, 1, 44100, 48000);
    r.enableCaching(10);
    EXPECT_EQ(0u, r.numCacheMisses());
    // Each value is tried on both sides of the ratio and must be ignored without an exception.
    // 1e30 is finite and positive, so testing for those two properties alone would let it through.
    for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity(), 0.0f, -48000.0f, 1e30f}) {
        r.configureFractional(bad, 48000.0f);
        r.configureFractional(48000.0f, bad);
    }
    EXPECT_EQ(523u, r.numExpectedOutputSamples(480)) << "the rates stay 44100 -> 48000";
    EXPECT_EQ(0u, r.numCacheMisses());

    r.configureFractional(44110.25f, 48000.0f);
    EXPECT_EQ(1u, r.numCacheMisses());
    r.configureFractional(44110.25f, 48000.0f);
    EXPECT_EQ(1u, r.numCacheMisses()) << "the same ratio again needs no new filter";
    // Going back to the constructor's rates counts as a miss although caching is enabled, and
    // integer rates share the counter with fractional ones.
    r.configure(44100, 48000);
    EXPECT_EQ(2u, r.numCacheMisses());
    EXPECT_GT(r.latencyInMs(), 0.0f);
}

// The residual of a 1 kHz tone taken from 44.1 to 48 kHz, beside sox's on the same input.
TEST(SpeexResampler, ToneResidualAgainstSox)
{
    const std::string sox = testsupport::findProgram("sox");
    ASSERT_FALSE(sox.empty()) << "sox is installed by scripts/install-deps";
    // Two seconds at 44.1 kHz, which become 96000 samples at 48 kHz.
    constexpr size_t inputLength = 88200;
    std::vector<float> input(inputLength);
    for (size_t k = 0; k < inputLength; ++k)
        input[k] = float(0.5 * std::sin(2.0 * M_PI * 1000.0 * double(k) / 44100.0));

    // The steady part of 2 s at 48 kHz: edges hold the filters' start and end.
    auto measure = [](const std::vector<float>& y) {
        // Leaves out 0.1 s at each end: 96000 samples are fitted from 4800 to 91200. The sizes are
        // unsigned, so an output shorter than 9600 samples would wrap the subtraction.
        const size_t from = 4800, to = std::min<size_t>(y.size(), 96000) - 4800;
        return atb_test::fitSine(y.data() + from, to - from, 1000.0, 48000.0);
    };

    testsupport::TempDir dir;
    std::string raw(reinterpret_cast<const char*>(input.data()), input.size() * sizeof(float));
    testsupport::writeFile(dir.file("in.f32"), raw);
    // Raw data has no header, so sox must be told format, channels and rate. -D turns dithering
    // off, as its noise would count as residual.
    const auto result = testsupport::runProcess(
        sox, {"-D", "-t", "raw", "-e", "floating-point", "-b", "32", "-c", "1", "-r", "44100", dir.file("in.f32"), "-t",
              "raw", "-e", "floating-point", "-b", "32", dir.file("out.f32"), "rate", "48000"});
    ASSERT_EQ(0, result.exitCode) << result.error;
    const std::string soxBytes = testsupport::readFile(dir.file("out.f32"));
    std::vector<float> soxOutput(soxBytes.size() / sizeof(float));
    std::memcpy(soxOutput.data(), soxBytes.data(), soxOutput.size() * sizeof(float));
    // Ensures a long enough output before measure() subtracts the edges.
    ASSERT_GE(soxOutput.size(), 90000u);
    const atb_test::SineFit soxFit = measure(soxOutput);

    struct Case {
        QualityLevel level;
        const char* name;
        double maximumResidualDb;
    };
    for (const Case& c : {Case{QualityLevel::Medium, "Medium", -100.0}, Case{QualityLevel::Maximum, "Maximum", -125.0}}) {
        SpeexResampler r(c.level, 1, 44100, 48000);
        std::vector<float> output;
        std::vector<float> period(480);
        // 441 samples at 44.1 kHz and 480 at 48 kHz both last 10 ms, so the input divides into 200
        // periods with nothing left over.
        for (size_t position = 0; position + 441 <= inputLength; position += 441) {
            r.processChannel(0, input.data() + position, 441, period.data(), 480);
            // The loop advances by 441 whatever was consumed, so a partly used period would leave
            // a gap in the tone.
            ASSERT_EQ(441u, r.numProcessedInputSamples());
            output.insert(output.end(), period.begin(), period.begin() + r.numProcessedOutputSamples());
        }
        const atb_test::SineFit fit = measure(output);
        std::cout << c.name << ": residual " << fit.residualDb() << " dB, level " << fit.levelDb()
                  << " dBFS; sox rate 48000: residual " << soxFit.residualDb() << " dB, level " << soxFit.levelDb()
                  << " dBFS" << std::endl;
        // The residual is held to a fixed limit; sox's residual is only printed. sox serves as the
        // reference for the level, which must agree within 0.01 dB.
        EXPECT_LE(fit.residualDb(), c.maximumResidualDb) << c.name;
        EXPECT_NEAR(soxFit.levelDb(), fit.levelDb(), 0.01) << c.name;
    }
}

// Between two ratios with large denominators SpeexDSP cannot rescale the phase in 32 bits; the
// resampler still takes every ratio a rate controller steps through, with audio in between.
TEST(SpeexResampler, TakesSuccessiveFineRatios)
{
    atb::frameworks::dsp::resample::SpeexResampler r(atb::frameworks::dsp::resample::QualityLevel::Medium, 2, 48000,
                                                     48000);
    std::vector<float> left(4800, 0.25f), right(4800, 0.25f), outLeft(4800), outRight(4800);
    const float* inputs[2] = {left.data(), right.data()};
    float* outputs[2] = {outLeft.data(), outRight.data()};
    // In hundredths, 47999.99 to 48000 is 4799999 / 4800000, which has no common factor. The
    // product of two such terms is about 2.3e13, far above the 4.3e9 that 32 bits hold.
    for (float rate : {47999.99f, 48003.99f, 48004.0f, 47996.01f, 48000.01f, 48000.0f}) {
        EXPECT_NO_THROW(r.configureFractional(rate, 48000.0f)) << rate;
        // Audio runs between the changes, so the next ratio meets a filter in mid-stream and not a
        // fresh one. The output itself is not compared.
        for (int i = 0; i < 3; ++i)
            r.process(inputs, 1001, outputs, 1000);
    }
}
