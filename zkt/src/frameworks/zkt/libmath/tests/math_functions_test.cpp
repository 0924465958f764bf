/*
 * Pins down the numeric behaviour of the math helpers with worked values: level and fader
 * conversions, integer logarithms and rounding, sequences, norms and small vectors. Error cases
 * also check the exact message, and some the type text, so rewording an exception breaks them. The
 * tests share no state, but within the norm test the steps build on each other because the array
 * is normalised in place.
 */
#include <zkt/libbase/exception_types.h>
#include <zkt/libmath/math_functions.h>
#include <zkt/libmath/vector2.h>
#include <zkt/libmath/vector3.h>

#include <gtest/gtest.h>

#include <cmath>

namespace zm = zkt::frameworks::math;
namespace zb = zkt::frameworks::base;

namespace {

TEST(LevelConversions, DecibelsFaderAndLinear)
{
    EXPECT_NEAR(-758.5956f, zm::linTodB(0.0f), 1e-3f);
    // 1e-40 is a denormal float, so it is raised to the same floor as 0, which keeps the result
    // finite.
    EXPECT_EQ(zm::linTodB(0.0f), zm::linTodB(1e-40f)) << "below the smallest normal float counts as it";
    EXPECT_EQ(0.0f, zm::linTodB(1.0f));
    EXPECT_NEAR(-6.0206f, zm::linTodB(0.5f), 1e-4f);
    // The double overload returns NaN for a negative level, while the float overload below throws
    // RangeError.
    EXPECT_TRUE(std::isnan(zm::linTodB(-1.0)));
    EXPECT_NEAR(-6153.0, zm::linTodB(0.0), 1.0); // DBL_MIN floor
    EXPECT_NEAR(0.5, zm::dBToLinear(-6.0206), 1e-5);
    EXPECT_NEAR(10.0f, zm::dBToLinear(20.0f), 1e-5f);

    try {
        zm::linTodB(-0.5f);
        ADD_FAILURE() << "negative level accepted";
    } catch (const zb::RangeError& e) {
        EXPECT_STREQ("Invalid value for linToDb conversion: -0.5", e.what());
        EXPECT_EQ("frameworks::base::RangeError", e.getTypeText());
    }

    // Position 7 is unity gain, 4 is -10 dB and 10 is +10 dB. Positions above 10 stay at the gain
    // of 10, and those at or below 0 give silence.
    const struct {
        float position, linear;
    } faders[] = {{7, 1.0f}, {4, 0.316228f}, {10, 3.162278f}, {0, 0}, {-3, 0}, {12, 3.162278f}, {1, 3.16228e-4f}};
    // The tolerance is relative, with a small absolute part so that an expected 0 does not demand
    // an error of exactly 0.
    for (const auto& f : faders)
        EXPECT_NEAR(f.linear, zm::faderToLinear(f.position), f.linear * 1e-5f + 1e-9f) << f.position;

    // The reverse direction meets the same points (0 dB at 7, -10 dB at 4) and limits 20 dB to
    // position 10. Between -88 and -88.5 dB the position drops from 0.1 straight to 0.
    const struct {
        float dB, position;
    } levels[] = {{-88, 0.1f}, {-88.5f, 0}, {0, 7}, {20, 10}, {-10, 4}, {-90, 0}, {10, 10}};
    for (const auto& l : levels)
        EXPECT_NEAR(l.position, zm::dBToFader(l.dB), 1e-6f) << l.dB;
}

TEST(IntegerAndRounding, PowersLogarithmsAndDecimals)
{
    // The result is strictly greater than the input, so 8 gives 16 and not 8.
    const struct {
        uint32_t n, next;
    } powers[] = {{8, 16}, {5, 8}, {1, 2}, {1023, 1024}, {0x7FFFFFFF, 0x80000000u}};
    for (const auto& p : powers)
        EXPECT_EQ(p.next, zm::nextPowerOfTwo(p.n)) << p.n;
    // The logarithm of 48000 is about 15.55 and rounds up to 16; that of 1000 is about 9.97 and
    // gives 10.
    EXPECT_EQ(16, zm::roundedLog2(48000));
    EXPECT_EQ(10, zm::roundedLog2(1000));
    EXPECT_EQ(0, zm::roundedLog2(1));
    EXPECT_EQ(1024u, zm::powerOfTwo(10));
    EXPECT_FLOAT_EQ(2.35f, zm::roundToDecimals(2.345f, 2));
    // Halves go towards positive infinity: -1.5 becomes -1, where std::round would give -2.
    EXPECT_DOUBLE_EQ(-1.0, zm::roundToDecimals(-1.5, 0));
    EXPECT_DOUBLE_EQ(0.123457, zm::roundToDecimals(0.1234567, 6));
}

TEST(Sequences, LinspaceEndsExactlyOnEnd)
{
    EXPECT_EQ((std::vector<double>{0, 1}), zm::linspace(0, 1, 2));
    EXPECT_EQ((std::vector<double>{0, 0.25, 0.5, 0.75, 1}), zm::linspace(0, 1, 5));
    const auto thirds = zm::linspace(0.1, 0.7, 4);
    // Compared exactly, because adding up rounded steps could miss 0.7 by a last bit.
    EXPECT_EQ(0.7, thirds.back());
    for (uint32_t steps : {0u, 1u}) {
        try {
            zm::linspace(0, 1, steps);
            ADD_FAILURE() << steps;
        } catch (const zb::Exception& e) {
            EXPECT_STREQ("Number of steps may not be smaller than 2!", e.what());
            EXPECT_EQ("base::Exception", e.getTypeText());
        }
    }
}

TEST(Sequences, WeightedDistributeHandsOutLargestRemaindersFirst)
{
    // Ten units over three equal weights are 3.33 each; rounding down leaves one unit, which goes
    // to the first entry. Five units over 0.2, 0.3 and 0.5 are 1, 1.5 and 2.5, and the unit left
    // over goes to the second.
    const struct {
        uint32_t total;
        std::vector<float> weights;
        std::vector<uint32_t> shares;
    } cases[] = {
        {10, {1, 1, 1}, {4, 3, 3}},
        {5, {0.2f, 0.3f, 0.5f}, {1, 2, 2}},
        {7, {1}, {7}},
        {0, {1, 2}, {0, 0}},
        {2, {1, 0, 1}, {1, 0, 1}},
    };
    for (const auto& c : cases) {
        // Starts with five stale values so that both resizing and overwriting are tested.
        std::vector<uint32_t> result{9, 9, 9, 9, 9};
        zm::weightedDistribute(c.total, c.weights, result);
        EXPECT_EQ(c.shares, result) << c.total;
    }
    std::vector<uint32_t> result;
    for (const std::vector<float>& weights : {std::vector<float>{}, std::vector<float>{0.000001f, 0}}) {
        try {
            zm::weightedDistribute(3, weights, result);
            ADD_FAILURE() << "no weights to share by";
        } catch (const zb::RangeError& e) {
            EXPECT_STREQ("weightedDistribute : Summed weights < threshold!", e.what());
        }
        // The result takes the size of the weights even when the call throws.
        EXPECT_EQ(weights.size(), result.size());
    }
}

TEST(ArrayNorms, SumsNormsAndNormalisations)
{
    std::vector<float> values{3, -4, 12};
    const std::vector<uint32_t> first2{0, 1};
    const std::vector<uint64_t> all64{0, 1, 2};
    const std::vector<uint32_t> twice{1, 1};
    EXPECT_FLOAT_EQ(-1.0f, zm::sum(values.data(), first2.data(), first2.data() + 2));
    EXPECT_FLOAT_EQ(8.0f, zm::absSum(values.data(), twice.data(), twice.data() + 2)) << "listed twice counts twice";
    EXPECT_FLOAT_EQ(13.0f, zm::euclideanNorm(values.data(), values.data() + 3));
    EXPECT_FLOAT_EQ(169.0f, zm::squaredEuclideanNorm(values.data(), all64.data(), all64.data() + 3));
    EXPECT_FLOAT_EQ(5.0f, zm::euclideanNorm(values.data(), first2.data(), first2.data() + 2));

    // The listed pair 3, -4 has length 5, so both are doubled; 12 is not listed and stays.
    zm::normalizeEuclidean(values.data(), first2.data(), first2.data() + 2, 10.0f);
    EXPECT_EQ((std::vector<float>{6, -8, 12}), values) << "only the listed elements change";
    // Works on the values just changed: 6 and -8 have an absolute sum of 14.
    zm::normalizeAbsSum(values.data(), first2.data(), first2.data() + 2, 1.0f);
    EXPECT_NEAR(6.0f / 14, values[0], 1e-6f);
    EXPECT_NEAR(-8.0f / 14, values[1], 1e-6f);

    std::vector<float> zeros(4, 0.0f);
    zm::normalizeEuclidean(zeros.data(), zeros.data() + 4, 1.0f);
    EXPECT_EQ(std::vector<float>(4, 0.0f), zeros);

    // Integer arithmetic cuts off the norm and the factor: for 3, 4 and target 4 the factor 4 / 5
    // is 0, and for 1, 1 the norm 1.41 becomes 1, so target 3 gives 3, 3.
    const struct {
        std::vector<int> values;
        int target;
        std::vector<int> result;
    } ints[] = {{{3, 4}, 10, {6, 8}}, {{3, 4}, 4, {0, 0}}, {{0, 0}, 5, {0, 0}}, {{1, 1}, 3, {3, 3}}};
    for (const auto& c : ints) {
        std::vector<int> v = c.values;
        zm::normalizeEuclidean(v.data(), v.data() + v.size(), c.target);
        EXPECT_EQ(c.result, v) << c.target;
    }
    // Each square is 2 to the power 32, which leaves 0 in 32 bits.
    std::vector<int> big{0x10000, 0x10000};
    EXPECT_EQ(0, zm::squaredEuclideanNorm(big.data(), big.data() + 2)) << "int sums wrap in 32 bits";
}

TEST(SmallVectors, DotLengthAndDistance)
{
    const zm::Vector2 a{4, 6}, b{1, 2};
    EXPECT_EQ(2u, zm::Vector2::dimension());
    // 4 * 1 + 6 * 2 is 16; the difference 3, 4 has length 5.
    EXPECT_FLOAT_EQ(16.0f, zm::dot(a, b));
    EXPECT_FLOAT_EQ(5.0f, zm::distance(a, b));
    EXPECT_FLOAT_EQ(4.0f, zm::differenceComponent(a, b, 1));
    const zm::Vector3 c{1, 2, 2}, d{0, 0, 0};
    EXPECT_EQ(3u, zm::Vector3::dimension());
    EXPECT_FLOAT_EQ(9.0f, zm::squaredLength(c));
    EXPECT_FLOAT_EQ(3.0f, zm::length(c));
    EXPECT_FLOAT_EQ(3.0f, zm::distance(c, d));
    EXPECT_FLOAT_EQ(2.0f, zm::differenceComponent(c, d, 2));
}

} // namespace
