/*
 * Checks a block that converts one fixed-size period of input into one of output at another sample
 * rate. The first test covers what the constructor accepts and the exact text of what it refuses,
 * the second runs a sine through the block and measures what comes out, and the third covers the
 * static size calculations. The sizes follow from the ratio of the two rates, 160 to 147 for 48000
 * and 44100 Hz, so most numbers here are multiples of these.
 */
#include <atb/libaudioprocessing/resampler_block.h>

#include <atb_test/signal_analysis.h>

#include <zkt/libbase/exception_types.h>
#include <zkt/libmath/matrix2d.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using atb::frameworks::audioprocessing::ResamplerBlock;
using Matrix = zkt::frameworks::math::Matrix2d<float>;
namespace zb = zkt::frameworks::base;

TEST(ResamplerBlock, ChecksChannelsRatesAndSizesInOrder)
{
    struct Case {
        uint32_t inChannels, inSamples, inRate, outChannels, outSamples, outRate;
        // Selects the side whose size is given: false computes the output size from the input,
        // true the input size from the output. The other buffer must then match the computed size.
        bool outputDriven;
        std::string error; // empty: accepted
    };
    const std::string rangeIn = "Input sample rate needs to be between 22050 and 192000 Hz!";
    const std::string rangeOut = "Output sample rate needs to be between 22050 and 192000 Hz!";
    for (const Case& c : {
             Case{2, 441, 44100, 1, 480, 48000, false, "Input and output buffer need to have the same channel count! (2 != 1"},
             Case{1, 1000, 16000, 1, 3000, 48000, false, ""},
             Case{1, 3000, 48000, 1, 1000, 16000, true, ""},
             Case{1, 480, 15999, 1, 480, 48000, false, rangeIn},
             Case{1, 480, 192001, 1, 480, 48000, false, rangeIn},
             Case{1, 480, 48000, 1, 480, 15999, false, rangeOut},
             Case{1, 480, 48000, 1, 480, 192001, false, rangeOut},
             Case{1, 480, 48000, 1, 480, 48000, false,
                  "Input sample rate equals output sample rate, therefore no resampler is needed!"},
             Case{1, 441, 44100, 1, 480, 48000, false, ""}, // 441 x 48000 / 44100 is 480 exactly
             Case{1, 441, 44100, 1, 481, 48000, false, "Expected output buffer to have 480 samples, got 481"},
             Case{1, 442, 44100, 1, 480, 48000, true, "Expected input buffer to have 441 samples, got 442"},
             Case{1, 480, 48000, 1, 441, 44100, true, ""},
             Case{1, 480, 48000, 1, 440, 44100, false, "Expected output buffer to have 441 samples, got 440"},
         }) {
        SCOPED_TRACE(std::to_string(c.inRate) + " -> " + std::to_string(c.outRate));
        Matrix in(c.inChannels, c.inSamples), out(c.outChannels, c.outSamples);
        try {
            ResamplerBlock block(in, c.inRate, out, c.outRate, c.outputDriven);
            // Reached only when the constructor accepted the case; a case that expects an error
            // fails here.
            EXPECT_EQ("", c.error);
        } catch (const zb::InvalidArgument& e) {
            EXPECT_EQ(c.error, e.what());
        }
    }
}

TEST(ResamplerBlock, Runs48000And44100BothWaysInBothModes)
{
    struct Case {
        uint32_t inRate, inSamples, outRate, outSamples;
        bool outputDriven;
    };
    for (const Case& c : {Case{48000, 480, 44100, 441, false}, Case{48000, 480, 44100, 441, true},
                          Case{44100, 441, 48000, 480, false}, Case{44100, 441, 48000, 480, true}}) {
        SCOPED_TRACE(std::to_string(c.inRate) + (c.outputDriven ? " output-driven" : ""));
        Matrix in(2, c.inSamples), out(2, c.outSamples);
        ResamplerBlock block(in, c.inRate, out, c.outRate, c.outputDriven);
        EXPECT_GT(block.latencyInMs(), 0.0f);
        std::vector<float> left;
        // Runs on across periods, so the sine has no jump at a period boundary that would count as
        // distortion.
        uint64_t t = 0;
        // Starts after construction, so only what is printed while processing is compared with the
        // empty string.
        testing::internal::CaptureStdout();
        for (int period = 0; period < 200; ++period) {
            for (uint32_t k = 0; k < c.inSamples; ++k, ++t) {
                in.at(0, k) = float(0.5 * std::sin(2.0 * M_PI * 1000.0 * double(t) / c.inRate));
                in.at(1, k) = -in.at(0, k);
            }
            block.process();
            EXPECT_EQ(c.inSamples, block.numProcessedInputSamples());
            EXPECT_EQ(c.outSamples, block.numProcessedOutputSamples());
            left.insert(left.end(), out.row(0), out.row(0) + c.outSamples);
            // Channel 1 is the exact negative of channel 0 on the way in, so one sample per period
            // is enough to notice channels that are mixed up or treated differently.
            EXPECT_EQ(-out.at(0, 17), out.at(1, 17));
        }
        EXPECT_EQ("", testing::internal::GetCapturedStdout()) << "no count warnings";
        // Leaves out the first tenth of a second, 4410 or 4800 samples, where the start from
        // silence would disturb the fit. The 200 periods of 10 ms give two seconds in all.
        const size_t skip = c.outRate / 10;
        const auto fit = atb_test::fitSine(left.data() + skip, left.size() - skip, 1000.0, c.outRate);
        EXPECT_NEAR(0.5, fit.amplitude, 0.001);
        EXPECT_LT(fit.residualDb(), -80.0);
    }
}

TEST(ResamplerBlock, PeriodSizesAndCounts)
{
    // The call reads the wanted size from out and writes both sizes back: 480 becomes 441 = 3 x
    // 147, and in becomes 3 x 160.
    uint32_t in = 0, out = 480;
    ResamplerBlock::calculateInOutPeriodSize(48000, 44100, in, out);
    EXPECT_EQ(480u, in);
    EXPECT_EQ(441u, out);
    out = 0; // outStep 147: candidates 0, 8, ..., 144 fail, then 152
    ResamplerBlock::calculateInOutPeriodSize(48000, 44100, in, out);
    EXPECT_EQ(160u, in);
    EXPECT_EQ(147u, out);
    out = 0;
    // 48000 and 44101 have no common divisor, so no period shorter than a full second holds whole
    // samples on both sides.
    EXPECT_THROW(ResamplerBlock::calculateInOutPeriodSize(48000, 44101, in, out), zb::RuntimeError);
    EXPECT_THROW(ResamplerBlock::calculateInOutPeriodSize(0, 44100, in, out), zb::InvalidArgument);

    uint32_t n = 480;
    EXPECT_EQ(441u, ResamplerBlock::calculateNumInputSamples(44100, 48000, n));
    n = 441;
    EXPECT_EQ(480u, ResamplerBlock::calculateNumOutputSamples(44100, 48000, n));
    // 441 x 44100 / 48000 is 405.17, rounded up so that the input is enough for the output.
    EXPECT_EQ(406u, ResamplerBlock::calculateNumInputSamples(44100, 48000, n));
    try {
        ResamplerBlock::calculateNumOutputSamples(44100, 0, n);
        FAIL();
    } catch (const zb::InvalidArgument& e) {
        EXPECT_STREQ("Sample rates must not be 0!", e.what());
    }
}
