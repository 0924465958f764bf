/*
 * Tests the Signal class, which keeps a pending notification and a lasting release, and the
 * thinner Condition, which works on the caller's lock. A table of steps covers single-threaded
 * sequences. The other tests put a waiter or notifier on its own thread and use isWaiting or the
 * held mutex to bring the threads into a known order, since a plain sleep could not guarantee one.
 */
#include <testsupport/WaitUntil.h>

#include <zkt/libconcurrency/condition.h>
#include <zkt/libconcurrency/signal.h>

#include <gtest/gtest.h>

#include <future>
#include <system_error>

using zkt::frameworks::concurrency::Condition;
using zkt::frameworks::concurrency::Signal;
using namespace std::chrono_literals;

namespace {

// Lets the table's checks compare names, so a failure prints TIMEOUT rather than a number. A value
// outside the enum gives "?".
const char* text(Signal::WaitResult result)
{
    switch (result) {
    case Signal::SIGNALLED:
        return "SIGNALLED";
    case Signal::RELEASED:
        return "RELEASED";
    case Signal::TIMEOUT:
        return "TIMEOUT";
    }
    return "?";
}

// One step against a signal: an action, or a wait with the result it must give. A wait
// marked `blocks` must not end by itself: it is checked with waitFor(0) semantics instead
// (a short bounded wait that must time out).
struct Step {
    enum Kind { Notify, Release, Reset, Wait, WaitFor0, WaitUntilNow, WaitForShort } kind;
    // Read for the waiting kinds only; Notify, Release and Reset leave it unused.
    Signal::WaitResult expected = Signal::SIGNALLED;
};

TEST(Signal, SequencesOfNotificationsReleasesAndWaits)
{
    using K = Step::Kind;
    // Wait has no time limit, so the cases use it only after a Notify or Release; elsewhere it
    // would hang. Two Notify steps leave a single pending flag: the first wait takes it, and the
    // bounded wait after it times out.
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"pending notification ends the next wait", {{K::Notify}, {K::Wait, Signal::SIGNALLED}}},
        {"two notifications wake one wait",
         {{K::Notify}, {K::Notify}, {K::Wait, Signal::SIGNALLED}, {K::WaitForShort, Signal::TIMEOUT}}},
        {"release wins over a pending notification",
         {{K::Notify}, {K::Release}, {K::Wait, Signal::RELEASED}, {K::WaitFor0, Signal::RELEASED},
          {K::WaitUntilNow, Signal::RELEASED}}},
        {"reset ends the release", {{K::Release}, {K::Reset}, {K::WaitFor0, Signal::TIMEOUT}}},
        {"waitFor(0) without notification times out", {{K::WaitFor0, Signal::TIMEOUT}}},
        {"waitFor(0) with a notification is signalled", {{K::Notify}, {K::WaitFor0, Signal::SIGNALLED}}},
        {"reset drops a pending notification", {{K::Notify}, {K::Reset}, {K::WaitFor0, Signal::TIMEOUT}}},
        {"a deadline in the past still consumes the notification",
         {{K::Notify}, {K::WaitUntilNow, Signal::SIGNALLED}, {K::WaitFor0, Signal::TIMEOUT}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh signal per case keeps a release or a pending notification from leaking into the
        // next one.
        Signal signal;
        for (const Step& step : c.steps) {
            switch (step.kind) {
            case K::Notify:
                signal.notify();
                break;
            case K::Release:
                signal.release();
                break;
            case K::Reset:
                signal.reset();
                break;
            case K::Wait:
                EXPECT_STREQ(text(step.expected), text(signal.wait()));
                break;
            case K::WaitFor0:
                EXPECT_STREQ(text(step.expected), text(signal.waitFor(0)));
                break;
            case K::WaitUntilNow:
                // The deadline has passed by the time it is checked, yet a pending notification or
                // a release is still reported instead of TIMEOUT.
                EXPECT_STREQ(text(step.expected), text(signal.waitUntil(std::chrono::steady_clock::now())));
                break;
            case K::WaitForShort:
                EXPECT_STREQ(text(step.expected), text(signal.waitFor(5)));
                break;
            }
        }
    }
}

TEST(Signal, TimedWaitLastsAtLeastItsTime)
{
    Signal signal;
    // Taken before the wait, so the measured span covers it whole. There is no upper bound,
    // because the system may resume the thread late.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Signal::TIMEOUT, signal.waitFor(5));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 5ms);
}

TEST(Signal, WaiterWakesOnNotifyAndSleepsOnThroughReset)
{
    Signal signal;
    auto waiter = std::async(std::launch::async, [&] { return signal.wait(); });
    ASSERT_TRUE(testsupport::waitUntil([&] { return signal.isWaiting(); }));
    signal.reset(); // wakes the waiter, which finds no flag and sleeps again
    ASSERT_TRUE(testsupport::waitUntil([&] { return signal.isWaiting(); }));
    // The future is not ready, so the reset did not end the wait; a waiter that returned on the
    // bare wake-up would show here.
    EXPECT_EQ(std::future_status::timeout, waiter.wait_for(0ms));
    signal.notify();
    EXPECT_EQ(Signal::SIGNALLED, waiter.get());
    EXPECT_FALSE(signal.isWaiting());
}

TEST(Signal, ReleaseEndsAWaitInProgress)
{
    Signal signal;
    // A minute is far longer than the test needs, so RELEASED shows that the release ended the
    // wait and not the clock.
    auto waiter = std::async(std::launch::async, [&] { return signal.waitFor(60000); });
    ASSERT_TRUE(testsupport::waitUntil([&] { return signal.isWaiting(); }));
    signal.release();
    EXPECT_EQ(Signal::RELEASED, waiter.get());
}

TEST(Signal, TimeoutConsumesANotificationThatArrivesAsItRunsOut)
{
    // A notification that arrives after a timed wait's time ran out, but before the waiter has
    // its mutex back, is consumed by that wait although it reports TIMEOUT. The order is set up
    // by holding the signal's mutex across the deadline with a notifier queued behind us; the
    // system may still let the waiter in first, which proves nothing, so a few rounds are
    // allowed. A wait that kept the notification would never show "TIMEOUT, nothing pending".
    bool consumed = false;
    for (int round = 0; round < 20 && !consumed; ++round) {
        Signal signal;
        // Taken before the waiter starts. Holding the mutex until 60 ms after it leaves 20 ms
        // beyond the 40 ms wait for a thread that starts late; a round with a later start may
        // prove nothing and is repeated.
        const auto begin = std::chrono::steady_clock::now();
        auto waiter = std::async(std::launch::async, [&] { return signal.waitFor(40); });
        ASSERT_TRUE(testsupport::waitUntil([&] { return signal.isWaiting(); }));
        std::future<void> notifier;
        {
            auto held = signal.hold();
            // notify() has to wait for the mutex held here, so the notification arrives only after
            // the block ends.
            notifier = std::async(std::launch::async, [&] { signal.notify(); });
            while (std::chrono::steady_clock::now() < begin + 60ms)
                std::this_thread::yield();
        }
        notifier.get();
        const Signal::WaitResult result = waiter.get();
        // The poll also takes the notification if there is one. TIMEOUT with one pending means
        // that the waiter got in first, and the loop tries another round.
        const bool pending = signal.waitFor(0) == Signal::SIGNALLED;
        if (result == Signal::TIMEOUT && !pending)
            consumed = true;
        EXPECT_FALSE(result == Signal::SIGNALLED && pending) << "one notification ended a wait and stayed pending";
    }
    EXPECT_TRUE(consumed);
}

TEST(Signal, TryNotifyAndIsWaitingNeverBlockOnAHeldMutex)
{
    Signal signal;
    std::future<bool> tried;
    std::future<bool> asked;
    {
        auto held = signal.hold();
        tried = std::async(std::launch::async, [&] { return signal.tryNotify(); });
        asked = std::async(std::launch::async, [&] { return signal.isWaiting(); });
        // The results are fetched while the mutex is still held. A call that blocked on it would
        // hang the test here, since the lock goes only at the end of the block.
        EXPECT_FALSE(tried.get());
        EXPECT_FALSE(asked.get());
    }
    EXPECT_EQ(Signal::TIMEOUT, signal.waitFor(0)) << "a refused tryNotify leaves no notification";
    EXPECT_TRUE(signal.tryNotify());
    EXPECT_EQ(Signal::SIGNALLED, signal.waitFor(0));
}

TEST(Condition, WaitsNeedTheirLockAndEndOnlyOnNotification)
{
    Condition condition;
    std::mutex mutex;
    // defer_lock leaves the mutex unlocked, so the wait must throw at once instead of sleeping for
    // its second.
    std::unique_lock<std::mutex> notOwned(mutex, std::defer_lock);
    try {
        condition.waitUntil(notOwned, std::chrono::steady_clock::now() + 1s);
        ADD_FAILURE();
    } catch (const std::system_error& e) {
        EXPECT_EQ(std::errc::operation_not_permitted, e.code());
    }

    std::unique_lock<std::mutex> lock(mutex);
    EXPECT_EQ(std::cv_status::timeout, condition.waitUntil(lock, std::chrono::steady_clock::now() + 2ms));
    // The test thread owns the mutex until waitUntil gives it up, and the notifier needs it first.
    // The notification therefore cannot come before the wait has begun, where a condition would
    // lose it.
    auto notifier = std::async(std::launch::async, [&] {
        std::lock_guard<std::mutex> guard(mutex);
        condition.notifyOne();
    });
    EXPECT_EQ(std::cv_status::no_timeout, condition.waitUntil(lock, std::chrono::steady_clock::now() + 60s));
    lock.unlock();
    notifier.get();
}

} // namespace
