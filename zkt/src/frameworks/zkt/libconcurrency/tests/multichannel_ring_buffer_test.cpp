/*
 * Tests the ring buffer that stores several channels side by side, with one common count of
 * columns for all of them. Matrices built from literal rows go in, and reads are compared as rows,
 * so a mix-up of channels shows as a wrong sign or value. The tests cover copies across the end of
 * storage, refused counts, and a long stream between two threads.
 */
#include <zkt/libbase/exception_types.h>
#include <zkt/libconcurrency/ringbuffer/lock_free_multichannel_ring_buffer.h>

#include <gtest/gtest.h>

#include <random>
#include <thread>

using zkt::frameworks::concurrency::ringbuffer::LockFreeMultiChannelRingBuffer;
using Matrix = zkt::frameworks::math::Matrix2d<float>;
using Rows = std::vector<std::vector<float>>;
namespace zb = zkt::frameworks::base;

namespace {

// The shape comes from the first row, so there must be at least one row, and the others must be as
// long as it: m.samples() values are read from each.
Matrix make(const Rows& rows)
{
    Matrix m(static_cast<uint32_t>(rows.size()), static_cast<uint32_t>(rows[0].size()));
    for (uint32_t r = 0; r < rows.size(); ++r)
        m.copyRow(rows[r].data(), m.samples(), r, 0);
    return m;
}

Rows contents(const zkt::frameworks::math::Matrix2dBase<float>& m)
{
    Rows rows(m.channels());
    for (uint32_t r = 0; r < m.channels(); ++r)
        rows[r].assign(m.row(r), m.row(r) + m.samples());
    return rows;
}

std::string assertMessage(const std::function<void()>& action)
{
    try {
        action();
    } catch (const zb::Assert& e) {
        return e.what();
    }
    return "(no Assert)";
}

TEST(MultiChannelRingBuffer, WrapSplitCopiesIntoADestinationOffset)
{
    LockFreeMultiChannelRingBuffer<float> ring(4, 2); // 5 columns of storage
    // Fills storage columns 0 to 2. The read that follows takes two of them and leaves the column
    // with 3 and -3 at index 2.
    ring.setDataFromMatrix(make({{1, 2, 3}, {-1, -2, -3}}));
    Matrix out(2, 5, 9.0f);
    ring.getData(out, 2, 3);
    EXPECT_EQ((Rows{{9, 9, 9, 1, 2}, {9, 9, 9, -1, -2}}), contents(out)) << "columns before the offset are kept";

    // The new columns go to indexes 3, 4 and 0. Four are available, but only those at 2, 3 and 4
    // lie in one piece.
    ring.setDataFromMatrix(make({{4, 5, 6}, {-4, -5, -6}})); // runs across the storage end
    EXPECT_EQ(4u, ring.dataAvailable());
    EXPECT_EQ(3u, ring.dataAvailable(true)) << "contiguous run up to the storage end";
    EXPECT_EQ(3, ring.readPointer(0)[0]);
    // Index 1 from the read position is the second unread column: channel 1 holds -3, then -4.
    EXPECT_EQ(-4, ring.readPointer(1)[1]);
    // Reads through the base class as well. Four columns land at offset 0 and the fifth keeps its
    // earlier 2 and -2.
    zkt::frameworks::math::Matrix2dBase<float>& base = out;
    ring.getData(base, 4, 0);
    EXPECT_EQ((Rows{{3, 4, 5, 6, 2}, {-3, -4, -5, -6, -2}}), contents(out));
    EXPECT_EQ(0u, ring.dataAvailable());
    EXPECT_EQ(4u, ring.dataFree());
}

TEST(MultiChannelRingBuffer, CountsAreCheckedBeforeAnythingMoves)
{
    LockFreeMultiChannelRingBuffer<float> ring(3, 1);
    ring.setDataFromMatrix(make({{1, 2}}));
    // Eight columns are more than the refused read of 3 needs, so the refusal comes from the
    // ring's count and not from the destination's width.
    Matrix out(1, 8);
    EXPECT_NE(std::string::npos, assertMessage([&] { ring.getData(out, 3); })
                                     .find("count{3} <=  dataAvailable(){2}. ExtraInfo: Couldn't get data because "
                                           "available data is exceeded.. (zkt::frameworks::concurrency::ringbuffer::"
                                           "LockFreeMultiChannelRingBuffer<float>::getData, zkt/src/frameworks/zkt/libconcurrency/ringbuffer/"
                                           "lock_free_multichannel_ring_buffer_impl.h, "));
    EXPECT_NE(std::string::npos, assertMessage([&] { ring.skipData(3); })
                                     .find("numSamples{3} <=  dataAvailable(){2}. ExtraInfo: Couldn't skip because "
                                           "available data is exceeded.. ("));
    EXPECT_NE(std::string::npos, assertMessage([&] { ring.setDataFromMatrix(make({{1, 2}})); })
                                     .find("numSamples{2} <=  dataFree(){1}. ExtraInfo: Couldn't set data because "
                                           "free data is exceeded.. ("));
    // The refused calls moved nothing: both samples are still there, so skipping one leaves 2 as
    // the next to read.
    ring.skipData(1);
    ring.getData(out, 0); // 0 passes every check
    ring.getData(out, 1);
    EXPECT_EQ(2, out.at(0, 0));

    ring.setDataFromMatrix(make({{7, 8, 9}}));
    ring.skipAllData();
    EXPECT_EQ(0u, ring.dataAvailable());
    EXPECT_EQ(3u, ring.dataFree());

    LockFreeMultiChannelRingBuffer<float> noChannels(3, 0);
    EXPECT_NO_THROW(noChannels.getData(out, 100)) << "no channels: nothing is compared or copied";
    // A default-constructed ring has no storage and reports no room.
    LockFreeMultiChannelRingBuffer<float> unsized;
    EXPECT_EQ(0u, unsized.dataFree());
}

TEST(MultiChannelRingBuffer, TwoThreadsStreamEverySampleOnceInOrder)
{
    constexpr uint64_t c_total = 10000000;
    constexpr uint32_t c_capacity = 4800;
    LockFreeMultiChannelRingBuffer<float> ring(c_capacity, 2);

    // Sample n of channel c carries n * 2 + c, exact in a float up to 2^24: sequence numbers
    // wrap there, which the checks allow for.
    const auto sampleValue = [](uint64_t n, uint32_t c) { return float(((n * 2) + c) % (1u << 24)); };

    std::thread producer([&] {
        // The fixed seeds, 1 here and 2 in the consumer, make a run's chunk sizes repeatable but
        // different on the two sides, so reads do not line up with writes.
        std::mt19937 random(1);
        std::uniform_int_distribution<uint32_t> chunk(1, 1000);
        Matrix block(2, 1000);
        uint64_t next = 0;
        while (next < c_total) {
            const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(chunk(random), c_total - next));
            // Chunks stay at 1000 or below, well under the capacity of 4800; a chunk larger than
            // the ring would wait forever. The consumer can only add free space meanwhile, so the
            // check still holds at the write.
            while (ring.dataFree() < n)
                std::this_thread::yield();
            for (uint32_t i = 0; i < n; ++i) {
                block.at(0, i) = sampleValue(next + i, 0);
                block.at(1, i) = sampleValue(next + i, 1);
            }
            const float* rows[] = {block.row(0), block.row(1)};
            ring.setDataRaw(rows, n);
            next += n;
        }
    });

    std::mt19937 random(2);
    std::uniform_int_distribution<uint32_t> chunk(1, 1000);
    Matrix out(2, 1000);
    uint64_t received = 0;
    uint64_t wrong = 0;
    while (received < c_total) {
        const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(chunk(random), c_total - received));
        while (ring.dataAvailable() < n)
            std::this_thread::yield();
        ring.getData(out, n);
        for (uint32_t i = 0; i < n; ++i) {
            // Mismatches are summed, so a broken stream gives one failed check instead of up to 20
            // million.
            wrong += out.at(0, i) != sampleValue(received + i, 0);
            wrong += out.at(1, i) != sampleValue(received + i, 1);
        }
        received += n;
    }
    producer.join();
    EXPECT_EQ(0u, wrong);
    EXPECT_EQ(c_total, received);
    EXPECT_EQ(0u, ring.dataAvailable());
}

} // namespace
