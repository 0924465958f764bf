#include "tlsconnection/BlockingQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <numeric>

using tlsconnection::BlockingQueue;

namespace {
std::vector<uint8_t> counting(size_t n, uint8_t start = 0)
{
    std::vector<uint8_t> v(n);
    std::iota(v.begin(), v.end(), start);
    return v;
}
} // namespace

TEST(BlockingQueue, WrapsAroundTheRing)
{
    BlockingQueue queue(10, "Ring");
    EXPECT_EQ(queue.name(), "Ring");
    // Move the read and write positions round the ring several times with uneven pieces.
    uint8_t next = 0;
    uint8_t expected = 0;
    for (const uint32_t n : {7u, 6u, 9u, 3u, 10u, 1u}) {
        const std::vector<uint8_t> in = counting(n, next);
        next = static_cast<uint8_t>(next + n);
        ASSERT_TRUE(queue.push(in.data(), n));
        EXPECT_EQ(queue.size(), n);
        EXPECT_EQ(queue.freeSpace(), 10 - n);
        std::vector<uint8_t> peeked(n);
        ASSERT_EQ(queue.peek(peeked.data(), n), n);
        EXPECT_EQ(peeked, in);
        ASSERT_TRUE(queue.consume(n / 2));
        std::vector<uint8_t> out(n);
        ASSERT_EQ(queue.pop(out.data(), n), n - n / 2);
        for (uint32_t i = 0; i < n - n / 2; ++i)
            EXPECT_EQ(out[i], static_cast<uint8_t>(expected + n / 2 + i));
        expected = next;
        EXPECT_FALSE(queue.hasData());
    }
}

TEST(BlockingQueue, RefusesWhatCannotFit)
{
    BlockingQueue queue(4, "Small");
    const std::vector<uint8_t> five = counting(5);
    EXPECT_FALSE(queue.tryPush(five.data(), 5));
    EXPECT_TRUE(queue.tryPush(five.data(), 4));
    EXPECT_FALSE(queue.tryPush(five.data(), 1));
    EXPECT_FALSE(queue.consume(5));
    uint8_t none[1];
    EXPECT_EQ(queue.peek(none, 0), 0u);
}

TEST(BlockingQueue, PushWaitsForRoomAndCloseReleasesEveryone)
{
    BlockingQueue queue(4, "Wait");
    const std::vector<uint8_t> data = counting(4);
    ASSERT_TRUE(queue.push(data.data(), 4));
    auto blockedPush = std::async(std::launch::async, [&] { return queue.push(data.data(), 3); });
    EXPECT_EQ(blockedPush.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    uint8_t out[4];
    EXPECT_EQ(queue.pop(out, 3), 3u);
    EXPECT_TRUE(blockedPush.get());
    EXPECT_EQ(queue.size(), 4u);

    auto blockedAgain = std::async(std::launch::async, [&] { return queue.push(data.data(), 2); });
    BlockingQueue empty(4, "Empty");
    auto blockedPop = std::async(std::launch::async, [&] { return empty.pop(out, 4); });
    EXPECT_EQ(blockedPop.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    queue.close();
    empty.close();
    EXPECT_FALSE(blockedAgain.get());
    EXPECT_EQ(blockedPop.get(), 0u);
    EXPECT_EQ(queue.pop(out, 4), 0u);
    EXPECT_FALSE(queue.push(data.data(), 1));
}
