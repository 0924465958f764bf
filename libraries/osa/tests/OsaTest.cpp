// The osa layer's locks, semaphores, threads, clock and random numbers.
#include "osa/Factory.h"
#include "osa/osa.h"

#include "testsupport/Process.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <sstream>
#include <thread>
#include <vector>

namespace {

// The mutex has no owner: whichever thread calls unlock frees it, and a second lock by the holder
// fails like one from elsewhere.
TEST(OsaMutex, TryLockTimeOutAndUnlockFromAnotherThread)
{
    osaMutexHandle mutex = osa_mutex_create();
    EXPECT_EQ(osa_mutex_lock(mutex, 0), osaStatusOK);
    EXPECT_EQ(osa_mutex_lock(mutex, 0), osaStatusError) << "not recursive";
    const auto start = std::chrono::steady_clock::now();
    // The mutex is still held from above, so this lock has to use up its whole limit. Only the
    // lower bound is checked, because a busy machine may wake the thread later.
    EXPECT_EQ(osa_mutex_lock(mutex, 50), osaStatusError);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));

    // Another thread waits without limit; a third one releases the lock it never took.
    auto waiter = std::async(std::launch::async, [&] { return osa_mutex_lock(mutex, osaWaitForever); });
    // The order of the two threads does not matter: if the unlock runs before the waiter has
    // called lock, the waiter finds the mutex free and takes it at once. No sleep is needed to
    // line them up.
    std::thread([&] { EXPECT_EQ(osa_mutex_unlock(mutex), osaStatusOK); }).join();
    EXPECT_EQ(waiter.get(), osaStatusOK);
    EXPECT_EQ(osa_mutex_unlock(mutex), osaStatusOK);
    // The unlock above released the waiter's lock, so this one meets a free mutex and still has to
    // report OK.
    EXPECT_EQ(osa_mutex_unlock(mutex), osaStatusOK) << "unlocking a free mutex";
    EXPECT_EQ(osa_mutex_lock(mutex, 0), osaStatusOK) << "and it stays free";
    // The lock just above was not released, so this also shows that a held mutex can be destroyed.
    EXPECT_EQ(osa_mutex_destroy(mutex), osaStatusOK);
    EXPECT_EQ(osa_mutex_destroy(nullptr), osaStatusInvalidParameter);
    EXPECT_EQ(osa_mutex_enterCritical(), osaStatusNotImplemented);
    EXPECT_EQ(osa_mutex_exitCritical(), osaStatusNotImplemented);
}

TEST(OsaSemaphore, CountsTimeOutAndOverflow)
{
    // A count of 2 lets two waits through at once. The third finds 0 and reports a timeout, even
    // with a limit of 0, where the mutex reports osaStatusError.
    osaSemaphoreHandle semaphore = osa_semaphore_create(2);
    EXPECT_EQ(osa_semaphore_wait(semaphore, 0), osaStatusOK);
    EXPECT_EQ(osa_semaphore_wait(semaphore, 0), osaStatusOK);
    EXPECT_EQ(osa_semaphore_wait(semaphore, 0), osaStatusTimeout);
    EXPECT_EQ(osa_semaphore_wait(semaphore, 20), osaStatusTimeout);
    // The count is 0 here, so only the post below can let this waiter through, whether it is
    // already asleep or has yet to call wait.
    auto waiter = std::async(std::launch::async, [&] { return osa_semaphore_wait(semaphore, osaWaitForever); });
    EXPECT_EQ(osa_semaphore_post(semaphore), osaStatusOK);
    EXPECT_EQ(waiter.get(), osaStatusOK);
    EXPECT_EQ(osa_semaphore_destroy(semaphore), osaStatusOK);

    // The largest 32-bit count: one more post would wrap it to 0, so the post must be refused and
    // the count left alone. A wrapped count would make the next wait time out.
    osaSemaphoreHandle full = osa_semaphore_create(0xFFFFFFFFu);
    EXPECT_EQ(osa_semaphore_post(full), osaStatusOverflow);
    EXPECT_EQ(osa_semaphore_wait(full, 0), osaStatusOK);
    // The wait freed room for exactly one post, so this one succeeds and the next overflows again.
    EXPECT_EQ(osa_semaphore_post(full), osaStatusOK) << "the count stayed at the top";
    EXPECT_EQ(osa_semaphore_post(full), osaStatusOverflow);
    EXPECT_EQ(osa_semaphore_destroy(full), osaStatusOK);
    EXPECT_EQ(osa_semaphore_destroy(nullptr), osaStatusInvalidParameter);
}

// The lock and the count are taken by atomic operations and only waiters sleep: under contention
// the mutex still excludes, and no post or unlock is lost (a lost wake-up would leave a waiter
// asleep past the deadline).
TEST(OsaLocks, ExclusionAndNoLostWakeUpsUnderContention)
{
    const auto deadline = std::chrono::seconds(60);
    osaMutexHandle mutex = osa_mutex_create();
    // Deliberately not atomic: two threads inside the lock at once could lose an increment, and
    // the total would fall short of 4 x 20000 = 80000.
    long counter = 0; // guarded by mutex only
    std::vector<std::future<void>> lockers;
    for (int t = 0; t < 4; ++t)
        lockers.push_back(std::async(std::launch::async, [&, t] {
            // A failed ASSERT leaves only this lambda, not the test; the missing increments then
            // show in the total as well.
            for (int i = 0; i < 20000; ++i) {
                // Half of the threads wait with a limit long enough never to pass.
                ASSERT_EQ(osa_mutex_lock(mutex, t % 2 ? osaWaitForever : 30000), osaStatusOK);
                ++counter;
                osa_mutex_unlock(mutex);
            }
        }));
    // A ready future means its thread's work is finished and visible here, so counter can be read
    // below without the mutex.
    for (auto& locker : lockers)
        ASSERT_EQ(locker.wait_for(deadline), std::future_status::ready);
    EXPECT_EQ(counter, 80000);
    EXPECT_EQ(osa_mutex_destroy(mutex), osaStatusOK);

    // Two posters, three takers that sleep whenever the count runs out.
    osaSemaphoreHandle semaphore = osa_semaphore_create(0);
    // Takes and posts must balance: 3 x 20000 = 60000 waits against 2 x 30000 = 60000 posts. With
    // fewer posts a taker would sleep for ever; with more, the final wait would not time out.
    std::vector<std::future<void>> users;
    for (int t = 0; t < 3; ++t)
        users.push_back(std::async(std::launch::async, [&] {
            for (int i = 0; i < 20000; ++i)
                ASSERT_EQ(osa_semaphore_wait(semaphore, osaWaitForever), osaStatusOK);
        }));
    for (int t = 0; t < 2; ++t)
        users.push_back(std::async(std::launch::async, [&] {
            for (int i = 0; i < 30000; ++i) {
                ASSERT_EQ(osa_semaphore_post(semaphore), osaStatusOK);
                // Now and then gives the takers a chance to drain the count and go back to sleep,
                // so that posts meet sleeping waiters and not just a growing count.
                if (i % 64 == 0)
                    std::this_thread::yield();
            }
        }));
    for (auto& user : users)
        ASSERT_EQ(user.wait_for(deadline), std::future_status::ready);
    EXPECT_EQ(osa_semaphore_wait(semaphore, 0), osaStatusTimeout) << "every count taken once";
    EXPECT_EQ(osa_semaphore_destroy(semaphore), osaStatusOK);
}

TEST(OsaThread, RunsTheEntryWithItsArgument)
{
    std::atomic<int> value{0};
    // The entry gets a pointer to the local value, so the thread must be joined before value goes
    // out of scope. The lambda captures nothing, which lets it convert to a plain function
    // pointer.
    osaThreadHandle thread = osa_thread_create(
        0xDEAD, [](void* argument) { static_cast<std::atomic<int>*>(argument)->store(42); }, &value, 7, 1, 99);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(osa_thread_join(thread), osaStatusOK);
    EXPECT_EQ(value.load(), 42);
    // The entry has already returned and been joined, but the handle stays valid until
    // osa_thread_destroy, and these calls still give their fixed answers.
    EXPECT_EQ(osa_thread_setPriority(thread, 3), osaStatusNotSupported);
    EXPECT_EQ(osa_thread_setAffinity(thread, 1), osaStatusNotSupported);
    EXPECT_EQ(osa_thread_suspend(thread), osaStatusOK);
    EXPECT_EQ(osa_thread_resume(thread), osaStatusOK);
    EXPECT_EQ(osa_thread_yield(thread), osaStatusOK);
    EXPECT_EQ(osa_thread_destroy(thread), osaStatusOK);
    EXPECT_EQ(osa_thread_destroy(nullptr), osaStatusInvalidParameter);
}

TEST(OsaClock, TimeSinceStartGrowsInMilliseconds)
{
    const uint32_t before = osa_getTime();
    // 600000 ms is ten minutes, far more than the tests before this one should need; a count from
    // boot or from the epoch would normally be larger.
    EXPECT_LT(before, 600000u) << "counted from static initialisation";
    const uint64_t clockBefore = osa_getClockMs();
    osa_sleep(30);
    // A sleep may run over but not under, so both clocks are held to a lower bound only.
    EXPECT_GE(osa_getClockMs() - clockBefore, 30u);
    EXPECT_GE(osa_getTime() - before, 30u);
}

// Successive values with the bounds 0 and 0xFFFFFFFF are the generator's states: python3 checks
// each step x -> x * 48271 mod 2147483647.
TEST(OsaRandom, MinimalStandardGenerator)
{
    // The upper bound is exclusive: with 10 and 11 the only possible value is 10. A hundred draws
    // make it very unlikely that an inclusive bound would pass by chance.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(osa_random(10, 11), 10u);
    std::ostringstream values;
    // Only neighbouring values are compared, so the starting state does not matter, but nothing
    // else may draw between two of these calls. From a state of 1 the next two would be 48271 and
    // 182605794.
    for (int i = 0; i < 50; ++i) {
        const uint32_t value = osa_random(0, 0xFFFFFFFFu);
        EXPECT_LT(value, 2147483647u);
        // 0 would be a dead end, since 0 x 48271 is 0 again; the states run from 1 to 2147483646.
        EXPECT_NE(value, 0u);
        values << value << "\n";
    }
    if (testsupport::findProgram("python3").empty())
        GTEST_SKIP() << "python3 is not installed";
    // Python's integers do not overflow, so the product is exact before the modulus. The output
    // holds the number of values and the indexes that break the rule, starting from 1 because the
    // first value has no predecessor.
    const auto result = testsupport::runProcess(
        "python3",
        {"-c", "import sys\nv=[int(x) for x in sys.stdin.read().split()]\n"
               "bad=[i for i in range(1,len(v)) if v[i]!=v[i-1]*48271%2147483647]\nprint(len(v), bad)"},
        values.str());
    EXPECT_EQ(result.output, "50 []\n") << result.error;
}

} // namespace

namespace {

TEST(OsaQueue, FullEmptyWrapAndFlush)
{
    EXPECT_EQ(osa_queue_create(0, 3), nullptr);
    EXPECT_EQ(osa_queue_create(4, 0), nullptr);
    // 0x10000 x 0x10000 is 2^32, which is 0 in 32 bits; unchecked, the product would ask for an
    // empty buffer.
    EXPECT_EQ(osa_queue_create(0x10000, 0x10000), nullptr) << "element size x depth beyond 32 bits";
    osaQueueHandle queue = osa_queue_create(4, 3);
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(osa_queue_getFreeCount(queue), 3u);
    uint32_t next = 1, expected = 1, got = 0;
    for (int i = 0; i < 3; ++i)
    {
        // Incremented before the send, so the queue holds 2, 3 and 4.
        ++next;
        EXPECT_EQ(osa_queue_send(queue, &next), osaStatusOK);
    }
    // The refused element must leave no trace: a second 4 in the queue would break the order
    // checked below.
    EXPECT_EQ(osa_queue_send(queue, &next), osaStatusError) << "full";
    // Receive one and send one, five times round, so the positions wrap.
    expected = 2;
    // Receives 2 to 6 while sending 5 to 9, which leaves 7, 8 and 9 for the flush.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(osa_queue_receive(queue, &got, 0), osaStatusOK);
        EXPECT_EQ(got, expected++);
        ++next;
        EXPECT_EQ(osa_queue_send(queue, &next), osaStatusOK);
    }
    EXPECT_EQ(osa_queue_getCount(queue), 3u);
    EXPECT_EQ(osa_queue_flush(queue), osaStatusOK);
    EXPECT_EQ(osa_queue_getCount(queue), 0u);
    EXPECT_EQ(osa_queue_flush(queue), osaStatusError) << "empty";
    EXPECT_EQ(osa_queue_receive(queue, &got, 0), osaStatusError);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(osa_queue_receive(queue, &got, 30), osaStatusError);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    // Returns 0 on failure, so 77 proves both that the wait succeeded and that the element was
    // copied. The limit of 20 seconds keeps a lost wake-up from hanging the test.
    auto waiter = std::async(std::launch::async, [&] {
        uint32_t value = 0;
        return osa_queue_receive(queue, &value, 20000) == osaStatusOK ? value : 0u;
    });
    const uint32_t sent = 77;
    EXPECT_EQ(osa_queue_send(queue, &sent), osaStatusOK);
    EXPECT_EQ(waiter.get(), 77u);
    EXPECT_EQ(osa_queue_send(queue, nullptr), osaStatusInvalidParameter);
    // The count and the error share one return value, so for a null queue the caller gets the
    // status code as an unsigned number.
    EXPECT_EQ(osa_queue_getCount(nullptr), uint32_t(osaStatusInvalidParameter));
    EXPECT_EQ(osa_queue_sendToFront(queue), osaStatusNotImplemented);
    EXPECT_EQ(osa_queue_peek(nullptr), osaStatusInvalidParameter);
    EXPECT_EQ(osa_queue_destroy(queue), osaStatusOK);
    EXPECT_EQ(osa_queue_destroy(nullptr), osaStatusInvalidParameter);
}

TEST(OsaRingbuffer, AllOrNothingAcrossTheWrap)
{
    osaRingbufferHandle ring = osa_ringbuffer_create(8);
    const uint8_t data[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    uint8_t out[8] = {};
    // A length of 0 is an error in both directions, even though the ring has room.
    EXPECT_EQ(osa_ringbuffer_write(ring, data, 0), osaStatusError);
    EXPECT_EQ(osa_ringbuffer_read(ring, out, 0), osaStatusError);
    // All 8 bytes can be filled; no slot is kept back to tell full from empty.
    EXPECT_EQ(osa_ringbuffer_write(ring, data, 8), osaStatusOK);
    EXPECT_EQ(osa_ringbuffer_write(ring, data, 1), osaStatusError);
    // Takes 1 to 5 and leaves 6, 7 and 8, so exactly five bytes are free for the next write, which
    // has to continue at the start of the storage.
    EXPECT_EQ(osa_ringbuffer_read(ring, out, 5), osaStatusOK);
    EXPECT_EQ(osa_ringbuffer_write(ring, data + 8, 5), osaStatusOK);
    EXPECT_EQ(osa_ringbuffer_getUsed(ring), 8u);
    EXPECT_EQ(osa_ringbuffer_getFree(ring), 0u);
    uint8_t peeked[3] = {};
    // Peeking consumes nothing: the read of all eight bytes below still starts with 6.
    EXPECT_EQ(osa_ringbuffer_peek(ring, peeked, 3), osaStatusOK);
    uint8_t at[2] = {};
    // The offset counts from the oldest held byte: 6, 7, 8, so offset 2 gives 8.
    EXPECT_EQ(osa_ringbuffer_peekAt(ring, 2, at, 1), osaStatusOK);
    EXPECT_EQ(at[0], 8);
    EXPECT_EQ(osa_ringbuffer_peekAt(ring, 2, at, 0), osaStatusError);
    EXPECT_EQ(osa_ringbuffer_peekAt(ring, 5, at, 1), osaStatusError) << "only held bytes are copied";
    EXPECT_EQ(osa_ringbuffer_read(ring, out, 8), osaStatusOK);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 8), (std::vector<uint8_t>{6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(std::vector<uint8_t>(peeked, peeked + 3), (std::vector<uint8_t>{6, 7, 8}));
    EXPECT_EQ(osa_ringbuffer_read(ring, out, 1), osaStatusError);
    EXPECT_EQ(osa_ringbuffer_destroy(ring), osaStatusOK);
}

} // namespace
