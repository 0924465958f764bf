/*
 * Tests a one-value mailbox between one producer and one consumer: set replaces an unread value,
 * and get returns true once per new value. The first test shows this on one thread, the second
 * streams pairs between two threads and looks for torn or repeated ones.
 */
#include <zkt/libconcurrency/lock_free_spsc_structure.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using zkt::frameworks::concurrency::LockFreeSpscStructure;

namespace {

struct Configuration {
    uint32_t sampleRate = 0;
    bool adaptive = false;
    uint32_t fixedTarget = 0;
};

TEST(LockFreeSpscStructure, HandsOverTheNewestValueOnce)
{
    LockFreeSpscStructure<Configuration> mailbox;
    Configuration out;
    EXPECT_FALSE(mailbox.get(out));
    mailbox.set({48000, true, 960});
    mailbox.set({16000, false, 320}); // the unread older value is overwritten
    ASSERT_TRUE(mailbox.get(out));
    EXPECT_EQ(16000u, out.sampleRate);
    EXPECT_FALSE(out.adaptive);
    EXPECT_EQ(320u, out.fixedTarget);
    EXPECT_FALSE(mailbox.get(out)) << "read once";
}

TEST(LockFreeSpscStructure, ConsumerSeesOnlyWholeValuesInOrder)
{
    // Both fields carry the same number: a torn read would show two different ones.
    struct Pair {
        uint64_t a = 0;
        uint64_t b = 0;
    };
    constexpr uint64_t c_last = 200000;
    LockFreeSpscStructure<Pair> mailbox;
    std::atomic<bool> done{false};
    std::thread producer([&] {
        for (uint64_t i = 1; i <= c_last; ++i)
            mailbox.set({i, i});
        done = true;
    });
    uint64_t previous = 0;
    uint64_t torn = 0, backwards = 0;
    Pair value;
    for (;;) {
        // The flag is read before the mailbox. Read after a failed get, it could hide a last value
        // set in between, and the loop would end without it.
        const bool finished = done.load();
        const bool got = mailbox.get(value);
        if (got) {
            torn += value.a != value.b;
            // Gaps are fine, since unread values are overwritten; an equal or smaller number means
            // a repeat or a step back.
            backwards += value.a <= previous;
            previous = value.a;
        }
        if (finished && !got)
            break; // the producer's last value was read before
    }
    producer.join();
    EXPECT_EQ(0u, torn);
    EXPECT_EQ(0u, backwards);
    EXPECT_EQ(c_last, previous);
}

} // namespace
