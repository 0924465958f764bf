/*
 * Checks three ways of mixing input channels into output channels through a gain matrix: with
 * fixed gains, with a ramp to new gains over one period, and along key frames placed at sample
 * offsets. A gain matrix has one row per input and one column per output, so at(i, o) is the gain
 * from input i to output o. The ramping blocks keep their current gains between runs, and a new
 * ramp starts from there, so the order of the runs matters within a test. Their input is mostly a
 * constant 1, which makes an output sample equal to the gain applied to it.
 */
#include <atb/libaudioprocessing/block_key_frame_collection.h>
#include <atb/libaudioprocessing/interpolating_gain_matrix_block.h>
#include <atb/libaudioprocessing/mix_block.h>
#include <atb/libaudioprocessing/static_gain_matrix_block.h>

#include <zkt/libbase/exception_types.h>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

using namespace atb::frameworks::audioprocessing;
using Matrix = zkt::frameworks::math::Matrix2d<float>;
using Collection = BlockKeyFrameCollection<Matrix>;
using Interpolating = InterpolatingGainMatrixBlock<0, traits::IGMTraits<0>>;
namespace zb = zkt::frameworks::base;

namespace {

constexpr uint32_t c_period = 480;

// The values are read row by row, so gains(2, 3, {1, 0, 0, 0, 1, 0}) sends input 0 to output 0 and
// input 1 to output 1 and leaves output 2 silent. The list must hold at least rows x columns
// values, because its end is not checked.
Matrix gains(uint32_t rows, uint32_t columns, std::initializer_list<float> values)
{
    Matrix m(rows, columns);
    auto v = values.begin();
    for (uint32_t r = 0; r < rows; ++r)
        for (uint32_t c = 0; c < columns; ++c)
            m.at(r, c) = *v++;
    return m;
}

// An empty result means that nothing was thrown; exceptions of other types are not caught and fail
// the test.
template <typename Exception>
std::string failure(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Exception& e) {
        return e.what();
    }
    return "";
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

TEST(StaticGainMatrixBlock, MixesInputsIntoOutputsWithFixedGains)
{
    // The output starts at 9, so the silence expected from the first run has to be written by the
    // block.
    Matrix input(2, c_period), output(3, c_period, 9.0f);
    for (uint32_t k = 0; k < c_period; ++k) {
        input.at(0, k) = float(k);
        input.at(1, k) = -2.0f;
    }
    StaticGainMatrixBlock<0> block(ProcessData(input, output, 48000, "ProcessData"));
    EXPECT_EQ(6, block.blockType());
    ASSERT_EQ(2u, block.gainMatrix().channels());
    ASSERT_EQ(3u, block.gainMatrix().samples());
    block.execute();
    EXPECT_TRUE(isAlmostEqual(output, Matrix(3, c_period, 0.0f), 0.0f)) << "silent until gains are set";

    block.gainMatrix().at(0, 1) = 1.0f;  // input 0 copied to output 1
    block.gainMatrix().at(0, 2) = 0.5f;  // output 2 = 0.5 x input 0 + 3 x input 1
    block.gainMatrix().at(1, 2) = 3.0f;
    block.execute();
    // At frame 10, for example, output 1 is 10 and output 2 is 0.5 x 10 + 3 x -2 = -1. Output 0
    // has no gain set and stays silent.
    for (uint32_t k = 0; k < c_period; ++k) {
        ASSERT_EQ(0.0f, output.at(0, k));
        ASSERT_EQ(float(k), output.at(1, k));
        ASSERT_EQ(0.5f * float(k) - 6.0f, output.at(2, k));
    }

    // Without clearing, a run adds its mix to what the output already holds: k from the run before
    // plus k again.
    block.setClearOutput(false);
    block.execute();
    for (uint32_t k = 0; k < c_period; ++k)
        ASSERT_EQ(2.0f * float(k), output.at(1, k)) << "a second run without clearing doubles";

    // Creating the block on a shared buffer is accepted; it is the run that refuses it.
    StaticGainMatrixBlock<0> inplace(ProcessData(input, input, 48000, "ProcessData"));
    EXPECT_THROW(inplace.execute(), zb::RuntimeError);
}

TEST(MixBlock, RampsToNewGainsOverExactlyOnePeriod)
{
    Matrix input(1, c_period, 1.0f), output(1, c_period, 5.0f);
    MixBlock mix(ProcessData(input, output, 48000, "ProcessData"));
    EXPECT_EQ(1, mix.blockType());
    mix.execute();
    EXPECT_TRUE(isAlmostEqual(output, Matrix(1, c_period, 0.0f), 0.0f)) << "silent before setGainMatrix";

    mix.setGainMatrix(gains(1, 1, {1.0f}));
    mix.execute();
    const float step = 1.0f / float(c_period);
    // The expected gain is summed up step by step because the comparison is exact: k * step could
    // round differently from repeated addition. The ramp starts at the old gain, so sample 0 is
    // still 0 and sample 479 is about 479 / 480; the target is reached with the next run.
    float expected = 0.0f;
    for (uint32_t k = 0; k < c_period; ++k, expected += step)
        ASSERT_EQ(expected, output.at(0, k)) << k;
    mix.execute();
    // 480 steps added in single precision end within rounding of the target.
    EXPECT_TRUE(isAlmostEqual(output, Matrix(1, c_period, 1.0f), 1e-4f)) << "the period after holds the gain";

    // Two changes before one run: straight to the second, from where the gains are now.
    mix.setGainMatrix(gains(1, 1, {4.0f}));
    mix.setGainMatrix(gains(1, 1, {-1.0f}));
    mix.execute();
    // The gains go from 1 to -1 and never towards 4. Half-way, at sample 240, the gain is 1 - 2 x
    // 240 / 480 = 0.
    EXPECT_NEAR(1.0f, output.at(0, 0), 1e-4f);
    EXPECT_NEAR(1.0f - 2.0f * float(c_period / 2) / float(c_period), output.at(0, c_period / 2), 1e-4f);
    mix.execute();
    EXPECT_TRUE(isAlmostEqual(output, Matrix(1, c_period, -1.0f), 1e-4f));
}

TEST(MixBlock, RefusesAMatrixOfAnotherShape)
{
    Matrix input(2, c_period, 1.0f), output(3, c_period);
    MixBlock mix(ProcessData(input, output, 48000, "ProcessData"));
    mix.setGainMatrix(gains(2, 3, {1, 0, 0, 0, 1, 0}));
    // This matrix has the same six elements as the one in use, so a check of the total size alone
    // would let it through.
    const std::string text = failure<zb::Assert>([&] { mix.setGainMatrix(gains(3, 2, {9, 9, 9, 9, 9, 9})); });
    EXPECT_TRUE(contains(text, "Condition(newGains.channels() == "
                               "m_pimpl->keyframes()[c_keyFrameStart].keyFrameData.channels()) is not true."))
        << text;
    EXPECT_TRUE(contains(failure<zb::Assert>([&] { mix.setGainMatrix(gains(2, 2, {9, 9, 9, 9})); }),
                         "Condition(newGains.samples() == "))
        << "the rows match, the columns do not";
    // The first run ramps to the accepted gains and the second holds them, so a 9 taken over from
    // a refused matrix would show up in the current gains.
    mix.execute();
    mix.execute();
    EXPECT_TRUE(isAlmostEqual(mix.currentGains(), gains(2, 3, {1, 0, 0, 0, 1, 0}), 1e-4f)) << "the key frames stayed";
    for (uint32_t k = 0; k < c_period; ++k)
        ASSERT_EQ(0.0f, output.at(2, k));
    EXPECT_TRUE(contains(failure<zb::RuntimeError>([&] {
                             MixBlock inplace(ProcessData(input, input, 48000, "ProcessData"));
                             inplace.execute();
                         }),
                         "not implemented yet."));
}

TEST(InterpolatingGainMatrixBlock, FollowsKeyFramesInsideAndBeyondThePeriod)
{
    constexpr uint32_t n = 8;
    Matrix input(1, n, 1.0f), output(2, n);
    Collection keys(3, Matrix(1, 2, 0.0f));
    // The block reads the collection anew on each run: the key frames changed below take effect
    // without being handed over again.
    Interpolating block(ProcessData(input, output, 48000, "ProcessData"), keys);
    EXPECT_EQ(8, block.blockType());
    block.execute();
    EXPECT_TRUE(isAlmostEqual(output, Matrix(2, n, 0.0f), 0.0f)) << "no used slots: silence";

    // Offset 4 reaches (1, 2); the last key frame (offset 12) lies beyond the period, so the
    // ramp to (3, -2) stops a half-way and the next run goes on from there.
    keys.keyframes()[0].sampleOffset = 4;
    keys.keyframes()[0].keyFrameData = gains(1, 2, {1.0f, 2.0f});
    keys.keyframes()[1].sampleOffset = 12;
    keys.keyframes()[1].keyFrameData = gains(1, 2, {3.0f, -2.0f});
    keys.setUsedSlots(2);
    block.execute();
    // Output 0 climbs by 1 / 4 per sample to offset 4, then by (3 - 1) / 8 = 0.25 towards offset
    // 12. Output 1 climbs by 0.5 and then falls by (2 + 2) / 8 = 0.5. These steps are exact in
    // binary, which allows exact comparisons. One step past sample 7 gives the current gains
    // checked below, 2 and 0.
    const float toOutput0[n] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f};
    const float toOutput1[n] = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 1.5f, 1.0f, 0.5f};
    for (uint32_t k = 0; k < n; ++k) {
        EXPECT_EQ(toOutput0[k], output.at(0, k)) << k;
        EXPECT_EQ(toOutput1[k], output.at(1, k)) << k;
    }
    EXPECT_TRUE(isAlmostEqual(block.currentGains(), gains(1, 2, {2.0f, 0.0f}), 0.0f));

    // A first key frame at offset 0 only marks the start.
    keys.keyframes()[0].sampleOffset = 0;
    // The target equals the current gains, so the output must stay level. Slot 0 still holds the
    // gains (1, 2); if they were applied, output 0 would start at 1.
    keys.keyframes()[1].sampleOffset = n;
    keys.keyframes()[1].keyFrameData = gains(1, 2, {2.0f, 0.0f});
    block.execute();
    for (uint32_t k = 0; k < n; ++k)
        ASSERT_FLOAT_EQ(2.0f, output.at(0, k));
}

TEST(InterpolatingGainMatrixBlock, ChecksTheKeyFrameOrder)
{
    constexpr uint32_t n = 8;
    Matrix input(1, n, 1.0f), output(1, n);
    Collection keys(2, Matrix(1, 1, 1.0f));
    Interpolating block(ProcessData(input, output, 48000, "ProcessData"), keys);
    keys.setUsedSlots(2);
    struct Case {
        uint32_t first, last;
        const char* fault;
    };
    // The last offset must be at least the period length, and each ramp needs an end after its
    // start. Offsets 2 and 7 are in order but end one sample short of 8. In the other two cases
    // the last offset is far enough, so the check of the order is reached, and it applies even
    // though both key frames lie past the period.
    for (const Case& c : {
             Case{2, 7, "ZKT_CHECK failed: lastKeyFramePos{7} >=  bufferSize{8}. ExtraInfo: The last key frame "
                        "position must be outside of the current block . \nm_numUsedSlots=2, size=2, KeyFrames: \n"},
             Case{8, 8, "ZKT_CHECK failed: iStart{8} <  iEnd{8}. ExtraInfo: The key frames must have at least one "
                        "sample difference. \nm_numUsedSlots=2"},
             Case{9, 8, "ZKT_CHECK failed: iStart{9} <  iEnd{8}."},
         }) {
        SCOPED_TRACE(c.fault);
        keys.keyframes()[0].sampleOffset = c.first;
        keys.keyframes()[1].sampleOffset = c.last;
        const std::string text = failure<zb::Assert>([&] { block.execute(); });
        // The fault must open the message; what follows it is left free, apart from the dump of
        // the key frames looked for next.
        EXPECT_EQ(0u, text.find(c.fault)) << text;
        EXPECT_TRUE(contains(text, "\nKey[1]: sampleOffset=" + std::to_string(c.last) + ", keyFrameData=")) << text;
    }

    EXPECT_NO_THROW(keys.setUsedSlots(2));
    EXPECT_EQ("numUsedSlots must be smaller than m_blockKeys.size() (numUsedSlots=3, m_blockKeys.size()=2). ",
              failure<zb::RangeError>([&] { keys.setUsedSlots(3); }));
    // The refused count leaves the earlier one in place.
    EXPECT_EQ(2u, keys.usedSlots());

    std::ostringstream text;
    text << block;
    EXPECT_EQ(0u, text.str().find("\n\nInterpolating Gain matrix content:\nm_gainMtx=\n")) << text.str();
    EXPECT_TRUE(contains(text.str(), "m_keyframes=\n\nm_numUsedSlots=2, size=2, KeyFrames: \n")) << text.str();
}
