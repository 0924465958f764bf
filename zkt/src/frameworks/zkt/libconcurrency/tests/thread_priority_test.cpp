/*
 * Checks how priority levels, processor affinity and thread names reach the system. Most tests
 * install a scripted scheduler for their scope; it records the calls and answers with chosen error
 * codes, so the mapping and the error texts can be checked without special rights. The others act
 * on a real waiting thread or a separate probe process and read the outcome back through system
 * tools or /proc. Refusals go to standard error, which is captured around the calls.
 */
#include <zkt/libbase/exception_types.h>
#include <zkt/libconcurrency/signal.h>
#include <zkt/libconcurrency/thread_priority.h>

#include <threadsched/ScriptedThreadScheduler.h>

#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <regex>
#include <thread>
#include <unistd.h>

namespace zc = zkt::frameworks::concurrency;
using Policy = threadsched::Policy;
using zc::ThreadPriority;

namespace {

// A thread that only waits, so that giving it a real-time level starves nobody.
class IdleThread {
public:
    IdleThread()
        : m_thread([this] {
              m_tid = static_cast<int>(::gettid());
              m_end.wait();
          })
    {
        // Returns only once the thread has published its id, so tid() never yields 0 to a test.
        while (m_tid.load() == 0)
            std::this_thread::yield();
    }
    ~IdleThread()
    {
        // Must come before the join, which would otherwise wait forever for a thread that still
        // waits for this signal.
        m_end.notify();
        m_thread.join();
    }
    std::thread* thread() { return &m_thread; }
    int tid() const { return m_tid.load(); }

private:
    // The signal and the id stand before the thread because members are initialised in this order,
    // and the thread uses both as soon as it starts.
    zc::Signal m_end;
    std::atomic<int> m_tid{0};
    std::thread m_thread;
};

TEST(ThreadPriority, LevelsByName)
{
    const std::pair<const char*, ThreadPriority::Priority> names[] = {
        {"NON_RT", ThreadPriority::NON_RT},   {"RT_LOW", ThreadPriority::RT_LOW},
        {"RT_SEMI_MID", ThreadPriority::RT_SEMI_MID}, {"RT_MID", ThreadPriority::RT_MID},
        {"RT_SEMI_HI", ThreadPriority::RT_SEMI_HI}, {"RT_HI", ThreadPriority::RT_HI},
        {"RT_MASTER", ThreadPriority::RT_MASTER},
    };
    for (const auto& [name, level] : names)
        EXPECT_EQ(level, ThreadPriority::getPriorityFromString(name)) << name;
    // Names must match as a whole: wrong case, an empty name and a trailing space are all refused.
    for (const char* bad : {"rt_hi", "", "RT_HI "}) {
        try {
            ThreadPriority::getPriorityFromString(bad);
            // Reached only when no exception was thrown.
            ADD_FAILURE() << bad;
        } catch (const zkt::frameworks::base::InvalidArgument& e) {
            EXPECT_EQ(std::string("Unknown ThreadPriority \"") + bad + "\"!", e.what());
            EXPECT_EQ("base::InvalidArgument", e.getTypeText());
        }
    }
}

TEST(ThreadPriority, LevelsKeepTheirOrderAsSchedulingPolicies)
{
    threadsched::ScriptedThreadScheduler scheduler;
    threadsched::ScopedThreadScheduler installed(scheduler);
    // Levels 1 to 6 become SCHED_FIFO at ten times the level, so 3 gives 30, and level 0 is normal
    // scheduling. The values next to the range, 7 and -1, fall back to normal scheduling and print
    // an error line.
    const struct {
        int level;
        Policy policy;
        int priority;
        const char* error;
    } cases[] = {
        {0, Policy::Normal, 0, ""},  {1, Policy::Fifo, 10, ""}, {2, Policy::Fifo, 20, ""},
        {3, Policy::Fifo, 30, ""},   {4, Policy::Fifo, 40, ""}, {5, Policy::Fifo, 50, ""},
        {6, Policy::Fifo, 60, ""},   {7, Policy::Normal, 0, "ERROR : Unknown thread priority\n"},
        {-1, Policy::Normal, 0, "ERROR : Unknown thread priority\n"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        // True even for the unknown levels, because the fallback to normal scheduling was itself
        // applied.
        EXPECT_TRUE(ThreadPriority::setPriority(nullptr, static_cast<ThreadPriority::Priority>(c.level)));
        EXPECT_EQ(c.error, testing::internal::GetCapturedStderr()) << c.level;
        const auto call = scheduler.policyCalls().back();
        EXPECT_EQ(c.policy, call.policy) << c.level;
        EXPECT_EQ(c.priority, call.priority) << c.level;
        EXPECT_TRUE(pthread_equal(pthread_self(), call.thread)) << "null designates the calling thread";
    }
}

TEST(ThreadPriority, ApplyMakesOnlyTheCallsItNeeds)
{
    threadsched::ScriptedThreadScheduler scheduler;
    threadsched::ScopedThreadScheduler installed(scheduler);
    IdleThread idle;
    const uint32_t processor = 2;
    EXPECT_TRUE(ThreadPriority::apply(ThreadPriority::RT_MID, idle.thread(), &processor));
    ASSERT_EQ(1u, scheduler.affinityCalls().size());
    EXPECT_EQ(std::vector<uint32_t>{2}, scheduler.affinityCalls()[0].processors) << "processor 2 is CPU 2 (mask 0x4)";
    EXPECT_TRUE(pthread_equal(idle.thread()->native_handle(), scheduler.affinityCalls()[0].thread));

    // A missing processor and an empty list of processors both mean that the affinity stays as it
    // is, which is why the count below is still 1.
    EXPECT_TRUE(ThreadPriority::apply(ThreadPriority::RT_MID, idle.thread()));
    EXPECT_TRUE(ThreadPriority::applyWithCores(ThreadPriority::RT_LOW, idle.thread(), {}));
    EXPECT_EQ(1u, scheduler.affinityCalls().size()) << "no processor: no affinity call";
    // One policy call for each of the three calls so far, with or without an affinity.
    EXPECT_EQ(3u, scheduler.policyCalls().size());

    EXPECT_TRUE(ThreadPriority::applyWithCores(ThreadPriority::RT_LOW, idle.thread(), {0, 3}));
    EXPECT_EQ((std::vector<uint32_t>{0, 3}), scheduler.affinityCalls().back().processors);

    // These 14 characters are within the system's limit of 15, so the name arrives uncut.
    EXPECT_TRUE(zc::setThreadName(idle.thread(), "BunitaWatchdog"));
    EXPECT_EQ(std::vector<std::string>{"BunitaWatchdog"}, scheduler.names());
}

TEST(ThreadPriority, RefusalsAreReportedOneLineEachAndNeverThrow)
{
    // Either refusal makes the result false. When both calls fail, both lines appear, the
    // priority's first.
    const struct {
        int policyError, affinityError;
        bool result;
        std::string lines;
    } cases[] = {
        {EPERM, 0, false, "ERROR : Could not set thread priority: Operation not permitted\n"},
        {0, EINVAL, false, "ERROR : Could not set thread affinity: Invalid argument\n"},
        {EPERM, EINVAL, false,
         "ERROR : Could not set thread priority: Operation not permitted\n"
         "ERROR : Could not set thread affinity: Invalid argument\n"},
        {0, 0, true, ""},
    };
    for (const auto& c : cases) {
        // A fresh scheduler for each case starts with empty records, so the count of one affinity
        // call below belongs to this case alone.
        threadsched::ScriptedThreadScheduler scheduler(c.policyError, c.affinityError);
        threadsched::ScopedThreadScheduler installed(scheduler);
        const uint32_t processor = 1;
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.result, ThreadPriority::apply(ThreadPriority::RT_HI, nullptr, &processor));
        EXPECT_EQ(c.lines, testing::internal::GetCapturedStderr());
        EXPECT_EQ(1u, scheduler.affinityCalls().size()) << "a requested affinity is attempted after a refusal";
    }
}

// Real scheduling, read back with the system's own tools. Where the system refuses real-time
// scheduling (no CAP_SYS_NICE, RLIMIT_RTPRIO 0) the refusal branch is checked instead.
void expectAppliedOrRefused(bool applied, const std::string& errors, int tid)
{
    if (!applied) {
        // Only the priority may be refused here. An affinity error would add a second line and
        // fail the comparison.
        EXPECT_EQ("ERROR : Could not set thread priority: Operation not permitted\n", errors);
        return;
    }
    EXPECT_EQ("", errors);
    const auto policy = testsupport::runProcess("chrt", {"-p", std::to_string(tid)});
    // A failed ASSERT leaves only this helper; the calling test goes on and still lowers the
    // thread's priority.
    ASSERT_EQ(0, policy.exitCode) << policy.error;
    EXPECT_NE(std::string::npos, policy.output.find("current scheduling policy: SCHED_FIFO")) << policy.output;
    EXPECT_NE(std::string::npos, policy.output.find("current scheduling priority: 50")) << policy.output;
    const auto mask = testsupport::runProcess("taskset", {"-p", std::to_string(tid)});
    ASSERT_EQ(0, mask.exitCode) << mask.error;
    // The mask has one bit for each processor, so processor 0 alone reads as 1. The line end in
    // the pattern keeps a mask such as 11 from matching.
    EXPECT_TRUE(std::regex_search(mask.output, std::regex("current affinity mask: 1\n$"))) << mask.output;
}

TEST(ThreadPriority, RealTimeLevelReadBackBySystemTools)
{
    if (testsupport::findProgram("chrt").empty() || testsupport::findProgram("taskset").empty())
        GTEST_SKIP() << "chrt and taskset (util-linux) are needed";
    IdleThread idle;
    const uint32_t processor = 0;
    testing::internal::CaptureStderr();
    const bool applied = ThreadPriority::apply(ThreadPriority::RT_HI, idle.thread(), &processor);
    expectAppliedOrRefused(applied, testing::internal::GetCapturedStderr(), idle.tid());
    // Takes the thread back to normal scheduling before it is woken to end.
    ThreadPriority::setPriority(idle.thread(), ThreadPriority::NON_RT);
}

TEST(ThreadPriority, WithoutTheRightToRealTimeTheRefusalIsReported)
{
    // The probe runs without CAP_SYS_NICE (dropped through setpriv when we have it) and with
    // RLIMIT_RTPRIO 0, so the system refuses SCHED_FIFO.
    const std::string probe = testsupport::binaryDir() + "/zkt/src/frameworks/zkt/libconcurrency/zkt_thread_priority_probe";
    const std::string setpriv = testsupport::findProgram("setpriv");
    const std::string prlimit = testsupport::findProgram("prlimit");
    if (setpriv.empty() || prlimit.empty())
        GTEST_SKIP() << "setpriv and prlimit (util-linux) are needed";
    // The command grows from left to right: prlimit sets the limit and starts what follows its
    // "--", which is the probe itself or, for root, setpriv and then the probe.
    std::vector<std::string> arguments = {"--rtprio=0", "--"};
    // Root normally holds CAP_SYS_NICE, which overrides the limit, so the capability has to go as
    // well. For other users the limit of 0 is expected to be enough.
    if (::geteuid() == 0)
        arguments.insert(arguments.end(), {setpriv, "--bounding-set", "-sys_nice", "--inh-caps", "-sys_nice", "--"});
    arguments.push_back(probe);
    // The newline on standard input is the line the probe waits for before it ends; without it the
    // process would not finish by itself.
    const auto result = testsupport::runProcess(prlimit, arguments, "\n");
    ASSERT_EQ(0, result.exitCode) << result.output << result.error;
    std::smatch match;
    ASSERT_TRUE(std::regex_match(result.output, match, std::regex("refused ([0-9]+)\n"))) << result.output;
    EXPECT_EQ("ERROR : Could not set thread priority: Operation not permitted\n", result.error);
}

TEST(ThreadName, NamesTheThreadForTheSystemCutToFifteenBytes)
{
    IdleThread idle;
    // Linux keeps 16 bytes for a thread name including the closing zero, so 15 remain and the name
    // ends in the middle of "Loop".
    EXPECT_TRUE(zc::setThreadName(idle.thread(), "BunitaDeviceLoopWithALongName"));
    // The kernel shows each thread's name under its own id, so the idle thread is read here and
    // not the test's main thread.
    std::ifstream comm("/proc/self/task/" + std::to_string(idle.tid()) + "/comm");
    std::string name;
    std::getline(comm, name);
    EXPECT_EQ("BunitaDeviceLoo", name);
}

} // namespace
