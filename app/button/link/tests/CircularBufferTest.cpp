#include "button/link/CBlockCircularBuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string readAll(CBlockCircularBuffer& ring, uint32_t n, bool consume = true)
{
    std::string out(n, '\0');
    EXPECT_TRUE(ring.read(&out[0], n, consume));
    return out;
}

TEST(CircularBuffer, WrapsRefusesWholeAndPeeksOnlyInsideTheReadableBytes)
{
    CBlockCircularBuffer ring(8, "ring", 4096);
    ASSERT_TRUE(ring.write("abcdef", 6));
    EXPECT_EQ(readAll(ring, 4), "abcd");
    ASSERT_TRUE(ring.write("ghijk", 5)); // wraps: positions 6,7,0,1,2
    EXPECT_EQ(ring.getNumBytesForRead(), 7u);
    EXPECT_EQ(ring.getNumBytesForWrite(), 1u);
    EXPECT_EQ(ring.writePosition(), 3u);
    EXPECT_FALSE(ring.write("xy", 2));
    EXPECT_EQ(ring.getNumBytesForRead(), 7u);
    EXPECT_EQ(ring.writePosition(), 3u);

    // Peek across the wrap, from the read position and from inside.
    char out[8] = {};
    ASSERT_TRUE(ring.peek(4, out, 7));
    EXPECT_EQ(std::string(out, 7), "efghijk");
    ASSERT_TRUE(ring.peek(7, out, 3));
    EXPECT_EQ(std::string(out, 3), "hij");
    // Beyond the written bytes: refused rather than cut short.
    EXPECT_FALSE(ring.peek(1, out, 3));
    EXPECT_FALSE(ring.peek(3, out, 1)); // the free byte

    // read without consume changes nothing.
    EXPECT_EQ(readAll(ring, 7, false), "efghijk");
    EXPECT_EQ(ring.readPosition(), 4u);
    EXPECT_EQ(ring.getNumBytesForRead(), 7u);
    EXPECT_FALSE(ring.read(out, 8, true));

    ring.consume(2);
    EXPECT_EQ(readAll(ring, 5), "ghijk");
}

TEST(CircularBuffer, PeekOfAnUnwrappedRingAndReset)
{
    CBlockCircularBuffer ring(16, nullptr, 4096);
    ASSERT_TRUE(ring.write("01234", 5));
    char out[8] = {};
    ASSERT_TRUE(ring.peek(0, out, 5));
    EXPECT_EQ(std::string(out, 5), "01234");
    EXPECT_TRUE(ring.peek(16 + 2, out, 3)); // positions are taken modulo the capacity
    EXPECT_EQ(std::string(out, 3), "234");
    EXPECT_FALSE(ring.peek(9, out, 1));
    EXPECT_FALSE(ring.peek(3, out, 4));
    EXPECT_EQ(ring.name(), nullptr);

    readAll(ring, 2);
    ring.reset();
    EXPECT_EQ(ring.getNumBytesForRead(), 0u);
    EXPECT_EQ(ring.getNumBytesForWrite(), 16u);
    EXPECT_EQ(ring.readPosition(), 0u);
    EXPECT_EQ(ring.writtenTotal(), 0u);
    char* chunk = nullptr;
    uint32_t length = 0;
    EXPECT_FALSE(ring.getReadChunk(chunk, length));
    EXPECT_FALSE(ring.getWriteChunk(chunk, length));
}

} // namespace
