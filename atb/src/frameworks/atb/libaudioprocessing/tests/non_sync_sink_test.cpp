/*
 * Feeds a sink through execute with samples that count upwards and takes them out again with
 * pullData, so a pulled value tells which frames the ring kept. A pull first trims the ring to its
 * newer half if more is buffered, while a run drops its whole period if the ring has no room. Both
 * events raise getCount; a pull that finds too little data does not.
 */
#include <atb/libaudioprocessing/non_sync_sink.h>

#include <zkt/libbase/exception_types.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace atb::frameworks::audioprocessing;
using Matrix = zkt::frameworks::math::Matrix2d<float>;
namespace zb = zkt::frameworks::base;

namespace {

constexpr uint32_t c_period = 480;

// A 1000 ms sink at 48 kHz, two channels, fed periods whose samples count up from 1.
struct SinkFixture {
    explicit SinkFixture(uint32_t ms = 1000) : input(2, c_period), sink(ProcessData(constInput(), 48000, "ProcessData"), ms) {}
    const Matrix& constInput() const { return input; }

    // Counting from 1 keeps real samples apart from the zeros of a failed pull, and the negated
    // second channel reveals swapped channels.
    void run(int periods = 1)
    {
        for (int p = 0; p < periods; ++p) {
            for (uint32_t k = 0; k < c_period; ++k, ++next) {
                input.at(0, k) = float(next);
                input.at(1, k) = -float(next);
            }
            sink.execute();
        }
    }

    // The matrix must be declared before the sink, because members are initialised in this order
    // and the sink is built on the matrix.
    Matrix input;
    NonSyncSink sink;
    uint32_t next = 1;
};

} // namespace

TEST(NonSyncSink, SizesItsRingInMillisecondsWithinFiveSeconds)
{
    struct Case {
        uint32_t ms;
        uint32_t capacity; // 0: refused
        const char* error;
    };
    // At 48 kHz a millisecond is 48 frames. 20 ms give 960 frames, whose half just holds a period
    // of 480; 19 ms give 912, and half of that, 456, is too little. 5000 ms is still accepted.
    for (const Case& c : {
             Case{1000, 48000, ""},
             Case{5000, 240000, ""},
             Case{20, 960, ""},
             Case{6000, 0, "ringbuffersize should be < 5 seconds, or?"},
             Case{90479, 0, "ringbuffersize should be < 5 seconds, or?"}, // 1.0005 s if the product wrapped at 32 bits
             Case{19, 0, "NonSyncSource ringbuffersize/2 must be >= buffersize"},
         }) {
        SCOPED_TRACE(c.ms);
        Matrix input(2, c_period);
        const Matrix& in = input;
        if (c.capacity == 0) {
            try {
                NonSyncSink sink(ProcessData(in, 48000, "ProcessData"), c.ms);
                FAIL() << "accepted";
            } catch (const zb::InvalidArgument& e) {
                EXPECT_STREQ(c.error, e.what());
            }
            continue;
        }
        NonSyncSink sink(ProcessData(in, 48000, "ProcessData"), c.ms);
        EXPECT_EQ(c.capacity, sink.ringCapacity());
        EXPECT_EQ(c.capacity / 2, sink.maxLevel());
        EXPECT_EQ(16, sink.blockType());
    }
}

TEST(NonSyncSink, PullsWithAndWithoutWaiting)
{
    SinkFixture f;
    Matrix out(2, 960, 5.0f);
    f.run();
    // Only 480 of the 960 frames are there. The failed pull must leave them in the ring, since the
    // waiting pull below expects its data to start at 1.
    EXPECT_FALSE(f.sink.pullData(out, false));
    EXPECT_EQ(0.0f, out.at(0, 0));
    EXPECT_EQ(0.0f, out.at(1, 959)) << "a failed pull leaves zeros";

    std::atomic<bool> done{false};
    bool result = false;
    std::thread consumer([&] {
        // The plain bool is read only after join, which makes the consumer's write visible to this
        // thread.
        result = f.sink.pullData(out, true);
        done = true;
    });
    f.run(); // now 960 are buffered
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    if (!done)
        f.run(200); // let a stuck consumer go before failing
    consumer.join();
    ASSERT_TRUE(result);
    for (uint32_t k = 0; k < 960; ++k) {
        ASSERT_EQ(float(k + 1), out.at(0, k));
        ASSERT_EQ(-float(k + 1), out.at(1, k));
    }
    EXPECT_EQ(0u, f.sink.getCount());

    try {
        Matrix mono(1, 480);
        f.sink.pullData(mono, false);
        FAIL();
    } catch (const zb::RuntimeError& e) {
        EXPECT_STREQ("Expected to have 2 channels, but passed data to be filled needs 1", e.what());
    }
    // One frame more than the ring's capacity of 48000.
    Matrix huge(2, 48001);
    EXPECT_THROW(f.sink.pullData(huge, true), zb::InvalidArgument) << "a pull the ring can never satisfy would hang";
}

TEST(NonSyncSink, TrimsToHalfOnPullAndDropsPeriodsThatDoNotFit)
{
    SinkFixture f;
    f.run(51); // 24480 buffered, 480 over half
    Matrix out(2, c_period);
    ASSERT_TRUE(f.sink.pullData(out, false));
    EXPECT_EQ(481.0f, out.at(0, 0)) << "the oldest 480 went";
    EXPECT_EQ(1u, f.sink.getCount());
    EXPECT_EQ(24000u - c_period, f.sink.fillLevel());

    f.sink.flush();
    EXPECT_EQ(0u, f.sink.fillLevel());
    // The first 51 periods used up the values to 24480, so the ring now holds 24481 to 72480.
    f.run(100); // exactly full
    int calls = 0;
    f.sink.setProcessCallback([&] { ++calls; });
    f.run();
    EXPECT_EQ(1, calls) << "the hook runs also after a dropped period";
    EXPECT_EQ(2u, f.sink.getCount());
    EXPECT_EQ(48000u, f.sink.fillLevel());
    f.sink.clearProcessCallback();
    f.run();
    EXPECT_EQ(1, calls);
    ASSERT_TRUE(f.sink.pullData(out, false));
    EXPECT_EQ(float(24481 + 24000), out.at(0, 0)) << "the older content stayed, then the pull kept the newest half";
    // Two trimming pulls and two dropped periods make four.
    EXPECT_EQ(4u, f.sink.getCount());
}

TEST(NonSyncSink, InPlaceRunsPushTheSharedBuffer)
{
    Matrix buffer(1, c_period, 0.5f);
    // The ring holds 4800 frames, so a single period stays below half and the pull trims nothing.
    NonSyncSink sink(ProcessData(buffer, buffer, 48000, "ProcessData"), 100);
    sink.execute();
    Matrix out(1, c_period);
    ASSERT_TRUE(sink.pullData(out, false));
    EXPECT_EQ(0.5f, out.at(0, 479));
}
