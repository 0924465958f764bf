// The lane that opens and closes capture engines off the owner's thread: tasks run in order, and
// where no thread can be started the work still runs (on the caller's thread), never ending the
// process.
#include "upserver/nodes/EngineLane.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

using upserver::EngineLane;

TEST(EngineLane, RunsTasksInOrderOffTheCallersThread)
{
    EngineLane lane;
    std::mutex mutex;
    std::vector<int> ran;
    std::thread::id where;
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(lane.run(
            [&, i] {
                std::lock_guard<std::mutex> lock(mutex);
                ran.push_back(i);
                where = std::this_thread::get_id();
            },
            std::chrono::seconds(10)));
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_NE(where, std::this_thread::get_id());
    EXPECT_FALSE(lane.busy());
}

// Out of threads, the first start fails: the task runs on the caller's thread and the lane is idle
// after; the next run starts its thread as usual.
TEST(EngineLane, ATaskWhoseThreadCannotStartRunsOnTheCaller)
{
    std::atomic<int> starts{0};
    EngineLane lane([&](std::function<void()> body) {
        if (starts++ == 0)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::thread(std::move(body));
    });
    std::thread::id first, second;
    EXPECT_TRUE(lane.run([&] { first = std::this_thread::get_id(); }, std::chrono::seconds(10)));
    EXPECT_EQ(first, std::this_thread::get_id());
    EXPECT_FALSE(lane.busy());
    EXPECT_TRUE(lane.run([&] { second = std::this_thread::get_id(); }, std::chrono::seconds(10)));
    EXPECT_NE(second, std::this_thread::get_id());
    EXPECT_EQ(starts.load(), 2);
}
