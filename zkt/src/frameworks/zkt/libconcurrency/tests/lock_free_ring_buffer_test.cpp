/*
 * Checks a fixed-capacity ring buffer of floats: what it holds, what it refuses and in which
 * words, how it starts with an initial fill, and how it reacts to a second producer. Most tests
 * write and read on one thread, where the counts are exact. The last one uses an element type
 * whose assignment can be halted, which forces two writes to overlap at a chosen point.
 */
#include <testsupport/WaitUntil.h>

#include <zkt/libbase/exception_types.h>
#include <zkt/libconcurrency/ringbuffer/lock_free_ring_buffer.h>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <numeric>

using zkt::frameworks::concurrency::ringbuffer::LockFreeRingBuffer;
namespace zb = zkt::frameworks::base;

namespace {

// Exceptions other than Assert pass through and fail the test. When nothing is thrown the marker
// text comes back, so a search for the expected message finds nothing and the check fails too.
std::string assertMessage(const std::function<void()>& action)
{
    try {
        action();
    } catch (const zb::Assert& e) {
        return e.what();
    }
    return "(no Assert)";
}

// The output starts as -1, a value none of the tests store, so a sample the ring did not write
// stands out in the comparison.
std::vector<float> take(LockFreeRingBuffer<float>& ring, unsigned count)
{
    std::vector<float> out(count, -1.0f);
    ring.getDataRaw(out.data(), count);
    return out;
}

TEST(LockFreeRingBuffer, HoldsExactlyItsCapacity)
{
    LockFreeRingBuffer<float> ring(4);
    const std::vector<float> four{1, 2, 3, 4};
    ring.setDataRaw(four.data(), 4);
    EXPECT_EQ(4u, ring.dataAvailable());
    EXPECT_EQ(0u, ring.dataFree());
    // The expected text has to start the message but ends after the header's name; what follows it
    // is left open.
    const std::string message = assertMessage([&] { ring.setData(5.0f, 1); });
    EXPECT_EQ(0u, message.find("ZKT_CHECK failed: count{1} <=  dataFree(){0}. ExtraInfo: Couldn't set data because free "
                               "data is exceeded.. (zkt::frameworks::concurrency::ringbuffer::LockFreeRingBuffer<float>"
                               "::setData, zkt/src/frameworks/zkt/libconcurrency/ringbuffer/lock_free_ring_buffer.h, "))
        << message;
    EXPECT_NE(std::string::npos, assertMessage([&] { ring.setDataRaw(four.data(), 1); })
                                     .find("numSamples{1} <=  dataFree(){0}. ExtraInfo: Couldn't set data because"));
    // The two refused writes changed nothing: the first four values come out intact.
    EXPECT_EQ(four, take(ring, 4));
    EXPECT_NE(std::string::npos, assertMessage([&] { take(ring, 1); })
                                     .find("count{1} <=  dataAvailable(){0}. ExtraInfo: Couldn't get data because "
                                           "available data is exceeded.. ("));
}

TEST(LockFreeRingBuffer, CopiesSplitAtTheStorageEndAndStayInOrder)
{
    LockFreeRingBuffer<float> ring(5); // 6 slots
    std::vector<float> values(5);
    for (int round = 0; round < 7; ++round) {
        // Values differ from round to round, for example 10, 11, 12 in round 1, so a stale sample
        // from an earlier round would show.
        std::iota(values.begin(), values.end(), float(round * 10));
        ring.setDataRaw(values.data(), 3);
        // setData stores one value repeatedly, here two slots of -2, whereas setDataRaw copies
        // from an array.
        ring.setData(-2.0f, 2);
        EXPECT_EQ((std::vector<float>{values[0], values[1], values[2], -2, -2}), take(ring, 5)) << round;
        ring.setDataRaw(values.data(), 1);
        EXPECT_EQ((std::vector<float>{values[0]}), take(ring, 1));
    }
    ring.setDataRaw(values.data(), 0); // a count of 0 passes and changes nothing
    EXPECT_EQ(std::vector<float>{}, take(ring, 0));
    EXPECT_EQ(0u, ring.dataAvailable());
}

TEST(LockFreeRingBuffer, InitialFillAndSkipAll)
{
    // The fill counts as stored data. Three zeros are read before the first real sample, which
    // makes the ring a delay of 3 samples.
    LockFreeRingBuffer<float> delay(8, 0.0f, 3);
    const std::vector<float> one{9};
    delay.setDataRaw(one.data(), 1);
    EXPECT_EQ((std::vector<float>{0, 0, 0, 9}), take(delay, 4)) << "the delay's silence comes first";

    // A fill equal to the capacity is accepted; 9 for a capacity of 8 is the first count that the
    // constructor refuses, with InvalidArgument rather than Assert.
    LockFreeRingBuffer<float> full(8, 1.0f, 8);
    EXPECT_EQ(0u, full.dataFree());
    full.skipAllData();
    EXPECT_EQ(0u, full.dataAvailable());
    EXPECT_EQ(8u, full.dataFree());

    try {
        LockFreeRingBuffer<float> tooMuch(8, 0.0f, 9);
        ADD_FAILURE() << "an initial fill above the capacity was accepted";
    } catch (const zb::InvalidArgument& e) {
        EXPECT_STREQ("LockFreeRingBuffer: initial fill 9 exceeds the capacity 8", e.what());
    }

    // The vector copies the prototype into its elements, so a copied ring must keep its fill of 2.
    std::vector<LockFreeRingBuffer<float>> perChannel(2, LockFreeRingBuffer<float>(4, 0.0f, 2));
    EXPECT_EQ(2u, perChannel[1].dataAvailable()) << "owners keep one buffer per channel in a vector";
}

// An element whose copy can be held inside the copy, between a producer's free-space check
// and its index exchange. Its state is atomic, so two producers writing the same slot is no
// data race of the test itself.
struct Gate {
    std::atomic<int> value{0};
    std::atomic<bool> holds{false};
    // Both flags are shared by all gates, so a test must clear them before it starts a producer.
    static inline std::atomic<bool> s_entered{false};
    static inline std::atomic<bool> s_open{false};

    Gate() = default;
    Gate(int v, bool h) : value(v), holds(h) {}
    // Atomics cannot be copied, hence the written-out copy. It drops holds, and assignment leaves
    // holds alone too, so a gate stored in the ring does not halt anyone; only the test's own
    // source gate does.
    Gate(const Gate& other) : value(other.value.load()), holds(false) {}
    Gate& operator=(const Gate& other)
    {
        if (other.holds.load()) {
            // Set before the wait, so the test knows that the producer is inside its copy and has
            // not yet published.
            s_entered = true;
            while (!s_open.load())
                std::this_thread::yield();
        }
        value.store(other.value.load());
        return *this;
    }
};

TEST(LockFreeRingBuffer, SecondProducerIsDetectedNotRetried)
{
    LockFreeRingBuffer<Gate> ring(8);
    Gate::s_entered = false;
    Gate::s_open = false;
    const Gate held(1, true);
    auto first = std::async(std::launch::async, [&] {
        return assertMessage([&] { ring.setDataRaw(&held, 1); });
    });
    ASSERT_TRUE(testsupport::waitUntil([] { return Gate::s_entered.load(); }));
    const Gate quick(2, false);
    ring.setDataRaw(&quick, 1); // publishes while the first producer is inside its copy
    // The gate opens only after the quick write has moved the write index. The first producer then
    // finds an index other than the one it started from and raises the Assert.
    Gate::s_open = true;
    EXPECT_EQ(0u, first.get().find("Condition(result) is not true. ExtraInfo: LockFreeRingBuffer: setDataRaw(1): race "
                                   "condition detected. ("));
    EXPECT_EQ(1u, ring.dataAvailable()) << "the losing call published nothing";
}

} // namespace
