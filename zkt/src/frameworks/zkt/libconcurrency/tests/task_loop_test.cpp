/*
 * Exercises a task loop whose worker thread runs cycles while the test thread adds and removes
 * tasks and waits for a state that must come. Counter and CycleJournal carry what the tasks did
 * back to the test, so they are shared between the two threads and lock or use atomics. What the
 * tasks capture by reference is declared ahead of the loop, so the loop is destroyed first. With
 * period 0, or after stop(), the test thread runs the cycles itself through runOnce().
 */
#include <testsupport/WaitUntil.h>

#include <zkt/libconcurrency/signal.h>
#include <zkt/libconcurrency/task_function.h>
#include <zkt/libconcurrency/task_loop.h>
#include <zkt/libconcurrency/thread_id.h>
#include <zkt/libconcurrency/timed_task.h>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <stdexcept>

namespace zc = zkt::frameworks::concurrency;
using namespace std::chrono_literals;

namespace {

// Counts runs and remembers which thread made the last one. The tasks hold a plain pointer to the
// Counter, so it must outlive the loop that runs them.
struct Counter {
    std::atomic<int> runs{0};
    std::atomic<uint32_t> thread{0};
    std::shared_ptr<zc::TaskFunction> task(const std::string& name)
    {
        return std::make_shared<zc::TaskFunction>(
            [this] {
                // The id is stored before the count rises, so a test that has seen runs reach 1
                // also reads a valid thread id.
                thread = zc::currentThreadId();
                ++runs;
            },
            name);
    }
};

// Records the order of runs within cycles; each cycle begins with a "|" from a first task.
class CycleJournal {
public:
    void note(const std::string& entry)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.push_back(entry);
    }
    std::vector<std::string> entries()
    {
        // Hands out a copy, so the caller can walk through it while the loop goes on appending.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entries;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_entries;
};

TEST(TaskLoop, RunsOrdinaryTimedAndOneShotTasksInOrder)
{
    CycleJournal journal;
    zc::Signal oneShotRan;
    zc::TaskLoop loop(10, "OrderLoop", true); // last: stops before what its tasks use goes
    loop.addTask([&] { journal.note("|"); }, false, "first");
    loop.addTask(std::make_shared<zc::TimedTask>(25, std::make_shared<zc::TaskFunction>([&] { journal.note("timed"); }, "t"),
                                                 "timed"));
    loop.addTask([&] { journal.note("ordinary"); }, false, "ordinary");
    loop.addTask(
        [&] {
            journal.note("once");
            oneShotRan.notify();
        },
        true, "once");
    ASSERT_EQ(zc::Signal::SIGNALLED, oneShotRan.waitFor(20000));
    // With cycles of 10 ms and a period of 25 ms the timed task is due in roughly every third
    // cycle, so the journal holds cycles with it and without it.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const auto e = journal.entries();
        return std::count(e.begin(), e.end(), "timed") >= 2;
    }));
    // The last group in the journal is checked like the others, so the test counts on stop()
    // letting a cycle that has begun run to its end.
    loop.stop();

    const auto e = journal.entries();
    EXPECT_EQ(1, std::count(e.begin(), e.end(), "once"));
    // Within a cycle: "|", the timed task when due, "ordinary", and the one-shot task last. The
    // loop runs while the tasks are added, so the cycles before "ordinary" joined hold only "|"
    // and perhaps the timed task.
    std::vector<std::string> cycle;
    bool ordinaryAdded = false;
    // Goes one step past the end so that the last cycle, which no "|" follows, is checked too. For
    // {"|", "timed", "|", "ordinary"} the checks happen at i = 2 and at i = 4. The size test comes
    // first and keeps e[i] in range.
    for (size_t i = 0; i <= e.size(); ++i) {
        if (i == e.size() || e[i] == "|") {
            // Empty at i = 0, where the first "|" has no cycle before it.
            if (!cycle.empty()) {
                std::vector<std::string> withoutTimed;
                for (const auto& entry : cycle) {
                    if (entry != "timed")
                        withoutTimed.push_back(entry);
                }
                // Stays set once a cycle holds more than its "|". From then on a cycle without
                // "ordinary" is an error, while before that it is expected.
                ordinaryAdded = ordinaryAdded || withoutTimed.size() > 1;
                if (ordinaryAdded)
                    EXPECT_TRUE(withoutTimed == (std::vector<std::string>{"|", "ordinary"}) ||
                                withoutTimed == (std::vector<std::string>{"|", "ordinary", "once"}));
                else
                    EXPECT_EQ(withoutTimed, std::vector<std::string>{"|"});
                const auto timed = std::find(cycle.begin(), cycle.end(), "timed");
                if (timed != cycle.end()) {
                    EXPECT_EQ(1, timed - cycle.begin()) << "the timed task sits where it was added";
                }
            }
            cycle.clear();
        }
        if (i < e.size())
            cycle.push_back(e[i]);
    }
    // "first", "timed" and "ordinary" remain; the one-shot task left the list after its run.
    EXPECT_EQ(3, loop.numberOfTasks());
}

TEST(TaskLoop, RemovalFromAnotherThreadIsFinalWhenItReturns)
{
    Counter counter;
    zc::TaskLoop loop(10, "RemoveLoop");
    const auto task = counter.task("counted");
    loop.addTask(task);
    ASSERT_TRUE(testsupport::waitUntil([&] { return counter.runs.load() >= 2; }));

    // The removal has to come from a thread other than the loop's for the wait to mean anything.
    // get() returns only after removeTask has, so the count read next must be final.
    std::async(std::launch::async, [&] { loop.removeTask(task, true); }).get();
    const int runsAtRemoval = counter.runs.load();
    // The first wait may end with a cycle that was already under way; the second then covers a
    // whole cycle in which a task left behind would run.
    loop.waitForCycle();
    loop.waitForCycle();
    EXPECT_EQ(runsAtRemoval, counter.runs.load()) << "the task never runs after removeTask(task, true)";
    EXPECT_EQ(0, loop.numberOfTasks());
    // Only the local pointer is left, so neither the list nor its queued changes hold a copy.
    EXPECT_EQ(1, task.use_count()) << "the loop let go of the task";
}

TEST(TaskLoop, TasksAddAndRemoveTasksFromInside)
{
    Counter added;
    zc::Signal done;
    // Declared before the loop and filled after it, because the lambda needs both. It is captured
    // by reference, so the task sees the pointer assigned before addTask.
    std::shared_ptr<zc::TaskBase> self;
    std::atomic<int> selfRuns{0};
    zc::TaskLoop loop(10, "InsideLoop");
    self = std::make_shared<zc::TaskFunction>(
        [&] {
            // Only the first run changes the list. A second run would mean that the removal had
            // failed, and selfRuns would show it.
            if (++selfRuns == 1) {
                loop.addTask(added.task("added"));
                loop.removeTask(self, true); // own thread: returns at once
                loop.addTask([&] { done.notify(); }, true, "done");
            }
        },
        "self");
    loop.addTask(self);
    // "done" is one-shot and so runs behind the ordinary tasks of its cycle. When it signals,
    // "added" has already run at least once.
    ASSERT_EQ(zc::Signal::SIGNALLED, done.waitFor(20000));
    loop.waitForCycle();
    EXPECT_EQ(1, selfRuns.load());
    EXPECT_GE(added.runs.load(), 1);
    // Only "added" is left: "self" removed itself and "done" was one-shot. The wait above lets the
    // cycle that ran "done" finish before the count is read.
    EXPECT_EQ(1, loop.numberOfTasks());
}

TEST(TaskLoop, ThrowingTaskReportsAndNoWaiterHangs)
{
    Counter after;
    zc::TaskLoop loop(10, "FailingLoop");
    loop.addTask([] { throw std::runtime_error("device lost"); }, false, "thrower");
    // The loop is already running, so the thrower may fail before this task joins. It must not run
    // in either case: it comes behind the thrower, or the worker has already failed.
    loop.addTask(after.task("after"));
    std::string text = "unchanged";
    // May start waiting before or after the failure; get() below must return in both cases.
    auto cycleWaiter = std::async(std::launch::async, [&] { loop.waitForCycle(); });
    ASSERT_TRUE(testsupport::waitUntil([&] { return loop.hasError(); }));
    cycleWaiter.get();
    EXPECT_EQ("device lost", loop.errorMessage());
    EXPECT_TRUE(loop.getFatalError(text));
    EXPECT_EQ("device lost", text);
    EXPECT_EQ(0, after.runs.load()) << "tasks after the throwing one did not run";

    // A worker that failed runs nothing more; waits return at once.
    loop.waitForCycle();
    loop.removeTask(after.task("never added"), true);
    loop.removeTasks([](zc::DynamicTaskList::TaskPtr&) { return true; }, true);
    EXPECT_EQ(0, after.runs.load());
}

TEST(TaskLoop, WithoutPeriodTheOwnerDrivesIt)
{
    Counter counter;
    zc::TaskLoop loop(0, "Manual");
    loop.addTask(counter.task("counted"));
    loop.setPriority(zc::ThreadPriority::RT_HI); // no thread: nothing to apply
    EXPECT_TRUE(loop.setThreadName("x"));
    EXPECT_FALSE(loop.hasError());
    EXPECT_EQ("", loop.errorMessage());
    std::string text = "unchanged";
    // Without an error the text is overwritten with an empty string, not left as it was.
    EXPECT_FALSE(loop.getFatalError(text));
    EXPECT_EQ("", text);
    loop.runOnce();
    loop.runOnce();
    EXPECT_EQ(2, counter.runs.load());
    // runOnce() runs the tasks on the thread that calls it, here the test's own.
    EXPECT_EQ(zc::currentThreadId(), counter.thread.load());
}

TEST(TaskLoop, StopKeepsTheTasksForRunOnce)
{
    Counter counter;
    zc::TaskLoop loop(10, "Stopping", zc::ThreadPriority::NON_RT);
    loop.addTask(counter.task("counted"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return counter.runs.load() >= 1; }));
    EXPECT_NE(zc::currentThreadId(), counter.thread.load());
    loop.stop();
    const int runs = counter.runs.load();
    loop.runOnce();
    // Exactly one more run: the task survived stop(), and the worker adds no runs of its own any
    // more.
    EXPECT_EQ(runs + 1, counter.runs.load());
    EXPECT_EQ(zc::currentThreadId(), counter.thread.load());
    EXPECT_FALSE(loop.hasError());
}

TEST(TaskLoop, ManyThreadsAddAndRemoveWhileItRuns)
{
    std::atomic<int> runs{0};
    std::atomic<bool> adjusting{true};
    zc::TaskLoop loop(1, "Busy", true);
    std::vector<std::future<void>> workers;
    for (int w = 0; w < 4; ++w) {
        workers.push_back(std::async(std::launch::async, [&, w] {
            for (int i = 0; i < 30; ++i) {
                auto task = std::make_shared<zc::TaskFunction>(
                    [&] {
                        ++runs;
                        EXPECT_FALSE(loop.hasError()); // queries from inside a cycle never wait
                    },
                    "t" + std::to_string(w));
                // The two flags cover all four combinations within six turns: i = 0 is one-shot
                // with a waiting removal, 1 neither, 2 only the wait, 3 only one-shot.
                loop.addTask(task, i % 3 == 0);
                loop.removeTask(task, i % 2 == 0);
            }
        }));
    }
    // Level and name changes from another thread meanwhile wait for no cycle.
    auto adjuster = std::async(std::launch::async, [&] {
        while (adjusting.load()) {
            loop.setPriority(zc::ThreadPriority::NON_RT);
            loop.setThreadName("Busy");
            std::this_thread::yield();
        }
    });
    for (auto& w : workers)
        w.get();
    // Cleared only after the workers are done, so the adjuster competes with them for their whole
    // run.
    adjusting = false;
    adjuster.get();
    // Removals with odd i did not wait and may still be queued; these cycles apply them before the
    // tasks are counted.
    loop.waitForCycle();
    loop.waitForCycle();
    EXPECT_EQ(0, loop.numberOfTasks());
    EXPECT_FALSE(loop.hasError());
}

} // namespace
