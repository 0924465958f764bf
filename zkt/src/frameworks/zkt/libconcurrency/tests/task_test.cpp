/*
 * Checks single tasks and the task list without a loop thread: the tests call execute() themselves
 * and so decide when a cycle happens. Journal tasks note their names as they run, and take()
 * empties the journal, so each comparison covers only the runs since the previous one. Where a
 * call has to block, a std::async thread makes it while the test thread executes the list or holds
 * back.
 */
#include <testsupport/WaitUntil.h>

#include <zkt/libconcurrency/dynamic_task_list.h>
#include <zkt/libconcurrency/task_function.h>
#include <zkt/libconcurrency/timed_task.h>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <stdexcept>

namespace zc = zkt::frameworks::concurrency;
using namespace std::chrono_literals;

namespace {

// Records the order in which named tasks run.
class Journal {
public:
    // The task keeps its own copy of the name but only a pointer to the journal, so the journal
    // must outlive the task.
    std::shared_ptr<zc::TaskFunction> task(const std::string& name)
    {
        return std::make_shared<zc::TaskFunction>([this, name] { note(name); }, name);
    }
    void note(const std::string& name)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.push_back(name);
    }
    std::vector<std::string> take()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::exchange(m_entries, {});
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_entries;
};

using Names = std::vector<std::string>;

TEST(TaskFunction, EmptyFunctionRunsWithoutEffect)
{
    zc::TaskFunction empty(std::function<void()>(), "empty");
    EXPECT_NO_THROW(empty.execute());
    EXPECT_EQ("empty", empty.name());
}

TEST(TimedTask, RunsOnlyOnceStrictlyMoreThanItsPeriodHasPassed)
{
    Journal journal;
    const auto start = std::chrono::steady_clock::now();
    zc::TimedTask timed(30, journal.task("inner"), "timed");
    // A run here would be too early. It is caught below: the first take() would find it, and the
    // elapsed time would be under 30 ms.
    timed.execute();
    // The condition also drives the task, since a timed task checks its period only when it is
    // executed.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        timed.execute();
        return !journal.take().empty();
    }));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms);
    timed.execute();
    EXPECT_TRUE(journal.take().empty()) << "the period starts again after a run";

    zc::TimedTask everyCycle(0ms, journal.task("zero"), "zero");
    // Even a period of 0 has to be exceeded, so a call within the same clock tick may do nothing;
    // hence the retries.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        everyCycle.execute();
        return journal.take() == Names{"zero"};
    }));
}

TEST(TimedTask, PausedNeverRunsAndResumeRestartsThePeriod)
{
    Journal journal;
    zc::TimedTask timed(5, journal.task("inner"), "timed");
    timed.pause();
    EXPECT_TRUE(timed.isPaused());
    const auto pausedAt = std::chrono::steady_clock::now();
    // Executes for four times the period, so a pause that merely delayed the task would show up as
    // a run.
    while (std::chrono::steady_clock::now() - pausedAt < 20ms)
        timed.execute();
    EXPECT_TRUE(journal.take().empty());
    // Taken before resume(), so the measured time cannot be shorter than the real one. If the
    // paused time counted towards the period, the next execute() would run the task at once and
    // the 5 ms check would fail.
    const auto resumedAt = std::chrono::steady_clock::now();
    timed.resume();
    timed.execute();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        timed.execute();
        return !journal.take().empty();
    }));
    EXPECT_GE(std::chrono::steady_clock::now() - resumedAt, 5ms);
    // A timed task without an inner task is allowed and does nothing when due.
    zc::TimedTask without(0, nullptr, "without");
    EXPECT_NO_THROW(without.execute());
}

TEST(DynamicTaskList, ChangesTakeEffectBetweenCycles)
{
    Journal journal;
    zc::DynamicTaskList list("list");
    const auto a = journal.task("a");
    const auto b = journal.task("b");
    list.addTask(a);
    list.addTask(journal.task("once"), true);
    list.execute();
    EXPECT_EQ((Names{"a", "once"}), journal.take()) << "ordinary tasks, then the one-shot ones";
    EXPECT_EQ(1, list.numberOfTasks());

    list.execute();
    EXPECT_EQ((Names{"a"}), journal.take()) << "a one-shot task runs in one cycle only";

    list.addTask(b);
    list.removeTask(b, false); // added and removed in one period: applied in that order
    // Removing a task that was never added changes nothing.
    list.removeTask(journal.task("stranger"), false);
    list.execute();
    EXPECT_EQ((Names{"a"}), journal.take());

    // A task changes the list from its own execute: additions run from the next cycle,
    // a removal takes effect at once for the rest of this cycle.
    const auto c = journal.task("c");
    list.addTask(std::make_shared<zc::TaskFunction>(
        [&] {
            journal.note("changer");
            list.addTask(b);
            list.removeTask(c, true); // on the executing thread: returns at once
        },
        "changer"));
    // Placed behind "changer", so its turn would come after its own removal in the same cycle.
    list.addTask(c);
    list.execute();
    EXPECT_EQ((Names{"a", "changer"}), journal.take());
    // The changer runs again here and queues "b" and the removal of "c" once more. That would only
    // show in a third cycle, so a further execute() would have to allow for it.
    list.execute();
    EXPECT_EQ((Names{"a", "changer", "b"}), journal.take());
}

TEST(DynamicTaskList, ExecutorDecidesHowTasksRun)
{
    Journal journal;
    zc::DynamicTaskList list("list");
    list.addTask(journal.task("a"));
    std::vector<std::string> seen;
    // The executor takes the place of the call to the task's execute(). This one only notes the
    // name, so the journal stays empty.
    list.setExecutor([&](zc::DynamicTaskList::TaskPtr& task) { seen.push_back(task->name()); });
    list.execute();
    EXPECT_TRUE(journal.take().empty());
    EXPECT_EQ((Names{"a"}), seen);
    // An empty executor brings back the normal way of running tasks.
    list.setExecutor({});
    list.execute();
    EXPECT_EQ((Names{"a"}), journal.take());
}

TEST(DynamicTaskList, RemovalWithWaitReturnsOnlyAfterTheNextUpdate)
{
    Journal journal;
    zc::DynamicTaskList list("list");
    const auto a = journal.task("a");
    list.addTask(a);
    // Makes the task a running member of the list first, so that the removal concerns more than a
    // queued addition.
    list.execute();
    journal.take();

    std::atomic<bool> returned{false};
    auto remover = std::async(std::launch::async, [&] {
        list.removeTask(a, true);
        returned = true;
    });
    // Nobody executes the list: the remover waits for a cycle.
    EXPECT_FALSE(testsupport::waitUntil([&] { return returned.load(); }, 20ms));
    // Cycles are repeated because the test cannot know when the remover has begun to wait;
    // yielding gives it time to wake and set the flag.
    while (!returned.load()) {
        list.execute();
        std::this_thread::yield();
    }
    remover.get();
    EXPECT_EQ(0, list.numberOfTasks());
    // Drops runs from the cycles above that came before the removal took effect.
    journal.take();
    list.execute();
    EXPECT_TRUE(journal.take().empty()) << "a removed task never runs again";
}

TEST(DynamicTaskList, ThrowingTaskEndsTheCycleAndReleasesWaiters)
{
    Journal journal;
    zc::DynamicTaskList list("list");
    list.addTask(journal.task("before"));
    list.addTask(std::make_shared<zc::TaskFunction>([] { throw std::runtime_error("task failed"); }, "thrower"));
    list.addTask(journal.task("after"));

    auto cycleWaiter = std::async(std::launch::async, [&] { list.waitForCycle(); });
    // The exception leaves execute() and reaches whoever drives the list.
    EXPECT_THROW(list.execute(), std::runtime_error);
    EXPECT_EQ((Names{"before"}), journal.take()) << "tasks after the throwing one do not run";
    cycleWaiter.get(); // a cycle ended by an exception counts as finished

    // Nobody executes the list now: waits return at once, the removal stays queued.
    list.waitForCycle();
    list.removeTasks([](zc::DynamicTaskList::TaskPtr& task) { return task->name() == "thrower"; }, true);
    // Applies the queued removal first, so the cycle gets past the thrower's place and "after"
    // runs for the first time.
    list.execute();
    EXPECT_EQ((Names{"before", "after"}), journal.take());
}

} // namespace
