/*
 * Feeds the delay block a numbered stream, so that each output sample tells which input sample it
 * is and when it entered. The expected value is computed from the stream position alone, which
 * lets the same check serve separate and in-place buffers. On this rest the tests of exact delays,
 * of refused settings that must leave a running block unchanged, and of a delay changed between
 * runs. Each run needs `next()` before `execute()`, as the position moves on by one period per
 * call.
 */
#include <atb/libaudioprocessing/delay_block.h>
#include <atb/libaudioprocessing/delay_block_config.h>

#include <zkt/libbase/exception_types.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

using namespace atb::frameworks::audioprocessing;
using Matrix = zkt::frameworks::math::Matrix2d<float>;
namespace zb = zkt::frameworks::base;

namespace {

constexpr uint32_t c_period = 480;

// A source whose samples count on from period to period: sample s of channel c is
// (c + 1) x 100000 + s, s counted since the first period (0 before it).
struct Counting {
    explicit Counting(uint32_t channels) : input(channels, c_period) {}
    const Matrix& next()
    {
        // Summed as integers and far below 2^24, so the float holds each value exactly and the
        // tests can compare for equality.
        for (uint32_t c = 0; c < input.channels(); ++c)
            for (uint32_t k = 0; k < c_period; ++k)
                input.at(c, k) = float((c + 1) * 100000 + sample + k + 1);
        sample += c_period;
        return input;
    }
    // The sample that entered `delay` samples before position `position` of the stream.
    static float delayed(uint32_t c, uint32_t position, uint32_t delay)
    {
        // With delay 7, position 10 of channel 0 gives 100004, the value `next()` stored at k = 3.
        // The test for `position < delay` also keeps the unsigned subtraction from wrapping.
        return position < delay ? 0.0f : float((c + 1) * 100000 + position - delay + 1);
    }
    Matrix input;
    uint32_t sample = 0;
};

// Catches only `InvalidArgument`; another exception type passes through and fails the test.
std::string invalidArgument(const std::function<void()>& call)
{
    try {
        call();
    } catch (const zb::InvalidArgument& e) {
        return e.what();
    }
    return "";
}

DelayBlockConfig config(float maxMs, std::vector<float> delaysMs)
{
    DelayBlockConfig c;
    c.maxDelayMs = maxMs;
    c.delaysMs = std::move(delaysMs);
    return c;
}

} // namespace

TEST(DelayBlock, EverySampleLeavesExactlyItsDelayLater)
{
    struct Case {
        std::vector<uint32_t> delays;
        uint32_t maxDelay;
        bool inplace;
    };
    // 1000 samples span more than two periods: the first sample leaves in run 2 at k = 40. The
    // in-place case also has a maximum above both of its delays.
    for (const Case& c : {Case{{0, 480}, 480, false}, Case{{0, 0}, 0, false}, Case{{7, 1000}, 1000, false},
                          Case{{480, 13}, 960, true}}) {
        SCOPED_TRACE(testing::Message() << c.delays[0] << "/" << c.delays[1] << (c.inplace ? " in place" : ""));
        Counting source(2);
        Matrix separate(2, c_period);
        Matrix& output = c.inplace ? source.input : separate;
        DelayBlock block(ProcessData(source.input, output, 48000, "ProcessData"), c.maxDelay, c.delays);
        EXPECT_EQ(4, block.blockType());
        for (uint32_t run = 0; run < 5; ++run) {
            // In place, the run before has overwritten the input with delayed samples, so it must
            // be refilled before each run.
            source.next();
            block.execute();
            for (uint32_t ch = 0; ch < 2; ++ch)
                for (uint32_t k = 0; k < c_period; ++k)
                    ASSERT_EQ(Counting::delayed(ch, run * c_period + k, c.delays[ch]), output.at(ch, k))
                        << "run " << run << " channel " << ch << " sample " << k;
        }
    }
}

TEST(DelayBlock, ConvertsMillisecondsWithTheBlockRate)
{
    Matrix input(2, c_period), output(2, c_period);
    // 48 samples per millisecond: 20 ms give 960, 10 ms give 480, and 0.01 ms is 0.48 of a sample.
    DelayBlock block(ProcessData(input, output, 48000, "ProcessData"), config(20.0f, {10.0f, 0.01f}));
    EXPECT_EQ(960u, block.maxDelay());
    EXPECT_EQ(480u, block.delay(0));
    EXPECT_EQ(0u, block.delay(1)) << "0.01 ms rounds to 0 samples";

    // Replaces the maximum together with the delays; channel 1 sits exactly at the new maximum,
    // which is allowed.
    block.reinitialize(config(5.0f, {1.0f, 5.0f}));
    EXPECT_EQ(240u, block.maxDelay());
    EXPECT_EQ(48u, block.delay(0));
    EXPECT_EQ(240u, block.delay(1));
    block.setDelayMs(1, 2.5f);
    EXPECT_EQ(120u, block.delay(1));
    // Without a channel index the delay applies to both channels.
    block.setDelayMs(0.5f);
    EXPECT_EQ(24u, block.delay(0));
    EXPECT_EQ(24u, block.delay(1));

    // A valid config type but not the delay block's own, so the cast of the reference fails with
    // `std::bad_cast`.
    struct Other : AudioProcessingBlockConfigBase {
    } other;
    EXPECT_THROW(block.reinitialize(other), std::bad_cast);
}

TEST(DelayBlock, RefusesMismatchedChannelsAndDelaysBeyondTheMaximum)
{
    Matrix one(1, c_period), two(2, c_period);
    struct Case {
        const Matrix* input;
        const Matrix* output;
        std::vector<uint32_t> delays;
        const char* fault;
    };
    // When the buffers differ in channels, that is the error reported, whether the number of
    // delays fits the input (two) or the output (one). 481 is the first delay beyond the maximum.
    for (const Case& c : {
             Case{&one, &one, {0, 0}, "Unequal channel size between buffers and delay definition."},
             Case{&two, &one, {0, 0}, "Unequal channel size between input and output."},
             Case{&two, &one, {0}, "Unequal channel size between input and output."},
             Case{&one, &one, {481}, "Delay of 481 samples exceeds the maximum delay of 480 samples."},
             Case{&one, &one, {960}, "Delay of 960 samples exceeds the maximum delay of 480 samples."},
         }) {
        SCOPED_TRACE(c.fault);
        Matrix& output = const_cast<Matrix&>(*c.output);
        EXPECT_EQ(c.fault, invalidArgument([&] {
                      DelayBlock block(ProcessData(*c.input, output, 48000, "ProcessData"), 480, c.delays);
                  }));
    }

    // On a live block every path refuses the same and leaves the lines as they were.
    Counting source(2);
    Matrix output(2, c_period);
    DelayBlock block(ProcessData(source.input, output, 48000, "ProcessData"), 480, {100, 200});
    // One period goes in first, so the lines hold samples whose loss would show in the run after
    // the refusals.
    source.next();
    block.execute();
    const char* tooLong = "Delay of 481 samples exceeds the maximum delay of 480 samples.";
    EXPECT_EQ(tooLong, invalidArgument([&] { block.setDelay(1, 481); }));
    EXPECT_EQ(tooLong, invalidArgument([&] { block.setDelay(481); }));
    // Channel 0's delay is valid and differs from its current 100; it must not be applied when
    // channel 1's is refused.
    EXPECT_EQ(tooLong, invalidArgument([&] { block.initialize(480, {0, 481}); }));
    // 10.2 ms are 489.6 samples, reported as 490: the conversion rounds to the nearest sample
    // instead of cutting off.
    EXPECT_EQ("Delay of 490 samples exceeds the maximum delay of 480 samples.",
              invalidArgument([&] { block.reinitialize(config(10.0f, {0.0f, 10.2f})); }));
    EXPECT_EQ("Unequal channel size between buffers and delay definition.",
              invalidArgument([&] { block.initialize(480, {0}); }));
    EXPECT_EQ(480u, block.maxDelay());
    // The first 100 outputs of channel 0 and the first 200 of channel 1 now come from the period
    // buffered before the refusals.
    source.next();
    block.execute();
    for (uint32_t ch = 0; ch < 2; ++ch)
        for (uint32_t k = 0; k < c_period; ++k)
            ASSERT_EQ(Counting::delayed(ch, c_period + k, ch == 0 ? 100 : 200), output.at(ch, k)) << ch << "/" << k;
}

TEST(DelayBlock, ANewDelayDropsOnlyThatChannelsBufferedSamples)
{
    Counting source(2);
    Matrix output(2, c_period);
    DelayBlock block(ProcessData(source.input, output, 48000, "ProcessData"), 480, {100, 100});
    source.next();
    block.execute();
    block.setDelay(0, 100); // the same: nothing changes
    block.setDelay(1, 50);  // another: channel 1 restarts with 50 zeros
    source.next();
    block.execute();
    for (uint32_t k = 0; k < c_period; ++k) {
        ASSERT_EQ(Counting::delayed(0, c_period + k, 100), output.at(0, k)) << k;
        // At k = 50 channel 1 gives 200481, the first sample of the second period; nothing
        // buffered from the first one comes out.
        ASSERT_EQ(k < 50 ? 0.0f : Counting::delayed(1, c_period + k, 50), output.at(1, k)) << k;
    }
    // The delay of 10 is valid, so the channel index alone, one past the last, is refused, and
    // with `Assert` rather than `InvalidArgument`.
    EXPECT_THROW(block.setDelay(2, 10), zb::Assert);
}
