// osa timers: one-shot and periodic firing (lower bounds of time only), restart, stop, destroy.
#include "osa/timer.h"

#include "testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Passed to the timer as its context and shared by the test and the callback. It must outlive the
// timer, so each test destroys the timer before its Record goes out of scope.
struct Record {
    std::mutex mutex;
    std::vector<Clock::time_point> calls;
    std::atomic<int> callbackMs{0};
    // A plain pointer without a lock: set it before osa_timer_start, because the callback reads
    // it.
    osaTimerHandle self = nullptr;
    std::atomic<int> restartOnFirst{-1}; // -1: nothing; 0: stop; else start with that interval
    std::atomic<bool> inCallback{false};
    // While false, the callback spins after setting inCallback, which lets a test hold it at a
    // known point.
    std::atomic<bool> releaseCallback{true};

    size_t count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls.size();
    }
    static void callback(void* context)
    {
        auto* record = static_cast<Record*>(context);
        size_t index;
        {
            // Held only for the log entry, so count() does not block while the callback spins or
            // sleeps.
            std::lock_guard<std::mutex> lock(record->mutex);
            // Taken on entry, so the time spent in callbackMs falls into the gap before the next
            // call.
            record->calls.push_back(Clock::now());
            index = record->calls.size();
        }
        record->inCallback = true;
        while (!record->releaseCallback.load())
            std::this_thread::yield();
        if (record->callbackMs > 0)
            osa_sleep(uint32_t(record->callbackMs.load()));
        // index is the size after the push, so 1 is the first call; later calls leave the timer
        // alone.
        if (index == 1 && record->restartOnFirst >= 0) {
            if (record->restartOnFirst == 0)
                osa_timer_stop(record->self);
            else
                osa_timer_start(record->self, uint32_t(record->restartOnFirst.load()));
        }
        // Cleared last, after the start or stop, so false means the callback has nothing left to
        // do.
        record->inCallback = false;
    }
};

TEST(OsaTimer, OneShotFiresOncePerStart)
{
    Record record;
    osaTimerHandle timer = osa_timer_create(osaTimerOneShot, &Record::callback, &record);
    const auto started = Clock::now();
    EXPECT_EQ(osa_timer_start(timer, 50), osaStatusOK);
    ASSERT_TRUE(testsupport::waitUntil([&] { return record.count() == 1; }));
    // Read without the mutex: the one-shot timer has fired and is not armed, so nothing is being
    // appended.
    EXPECT_GE(record.calls[0] - started, std::chrono::milliseconds(50));
    EXPECT_EQ(osa_timer_start(timer, 0), osaStatusOK) << "interval 0 fires at once";
    ASSERT_TRUE(testsupport::waitUntil([&] { return record.count() == 2; }));
    // Start while armed: the countdown runs from the second start.
    EXPECT_EQ(osa_timer_start(timer, 3600000), osaStatusOK);
    // Read between the two starts, so the 40 ms bound covers the second one only. Had the first
    // deadline of one hour stayed in force, the wait below would give up.
    const auto restarted = Clock::now();
    EXPECT_EQ(osa_timer_start(timer, 40), osaStatusOK);
    ASSERT_TRUE(testsupport::waitUntil([&] { return record.count() == 3; }));
    EXPECT_GE(record.calls[2] - restarted, std::chrono::milliseconds(40));
    // Stopped before its deadline, an armed timer is destroyed without calling back.
    EXPECT_EQ(osa_timer_start(timer, 3600000), osaStatusOK);
    EXPECT_EQ(osa_timer_stop(timer), osaStatusOK);
    EXPECT_EQ(osa_timer_destroy(timer), osaStatusOK);
    EXPECT_EQ(record.count(), 3u);
    EXPECT_EQ(osa_timer_destroy(nullptr), osaStatusInvalidParameter);
}

TEST(OsaTimer, PeriodIsIntervalPlusCallback)
{
    Record record;
    // 30 ms in the callback plus the 20 ms interval give at least 50 ms from one entry to the
    // next.
    record.callbackMs = 30;
    osaTimerHandle timer = osa_timer_create(osaTimerPeriodic, &Record::callback, &record);
    osa_timer_start(timer, 20);
    ASSERT_TRUE(testsupport::waitUntil([&] { return record.count() >= 4; }));
    // Destroyed before the log is read, so no call can be added during the loop.
    osa_timer_destroy(timer);
    std::lock_guard<std::mutex> lock(record.mutex);
    for (size_t i = 1; i < record.calls.size(); ++i)
        EXPECT_GE(record.calls[i] - record.calls[i - 1], std::chrono::milliseconds(50)) << i;
}

TEST(OsaTimer, DestroyWaitsForTheRunningCallback)
{
    Record record;
    record.releaseCallback = false;
    osaTimerHandle timer = osa_timer_create(osaTimerOneShot, &Record::callback, &record);
    osa_timer_start(timer, 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return record.inCallback.load(); }));
    // Runs on another thread because destroy blocks until the callback returns. The callback must
    // be released before get(), or neither would finish.
    auto destroying = std::async(std::launch::async, [&] { return osa_timer_destroy(timer); });
    EXPECT_EQ(destroying.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    record.releaseCallback = true;
    EXPECT_EQ(destroying.get(), osaStatusOK);
    EXPECT_FALSE(record.inCallback.load());
}

// A start or stop made by a periodic timer's own callback is not undone by the re-arm.
TEST(OsaTimer, StartOrStopDuringAPeriodicCallbackWins)
{
    // 0 makes the first callback stop its timer, 3600000 makes it start again with an hour's
    // interval; either way no second call may come during the test.
    for (int restart : {0, 3600000}) {
        SCOPED_TRACE(restart);
        Record record;
        record.restartOnFirst = restart;
        osaTimerHandle timer = osa_timer_create(osaTimerPeriodic, &Record::callback, &record);
        record.self = timer;
        osa_timer_start(timer, 5);
        ASSERT_TRUE(testsupport::waitUntil([&] { return record.count() >= 1; }));
        // Long enough for several 5 ms periods had the re-arm won.
        osa_sleep(100);
        osa_timer_destroy(timer);
        EXPECT_EQ(record.count(), 1u);
    }
}

// The error arrives as an exception, not as a null handle, and callers may see its exact text.
TEST(OsaTimer, NullCallbackIsRefused)
{
    try {
        osa_timer_create(osaTimerOneShot, nullptr, nullptr);
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Please provide a callbackFunction");
    }
}

} // namespace
