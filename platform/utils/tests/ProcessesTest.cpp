/*
 * Starts copies of sleep under names made from the test's own pid, then checks which of them
 * isProcessRunning sees and which KillProcesses ends. A process is killed only when its path lies
 * in the product folder; one of the same name elsewhere counts as running but survives. One test
 * gives the name through the executable file, the other through argv[0]. Since fork returns before
 * the child has called exec, the tests poll until the new name shows before they check anything.
 */
#include "platform_utils/SystemQueries.h"

#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <chrono>
#include <fstream>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The argument makes sleep end after 30 seconds, so a child left behind by a failed assertion goes
// away by itself. If exec fails, _exit ends the child without running the exit handlers it
// inherited from the test program.
pid_t startCopy(const std::string& path)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl(path.c_str(), path.c_str(), "30", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// Waits up to ten seconds (a loaded machine may take its time to let the child end); true when it
// ended by SIGKILL.
bool endedByKill(pid_t pid)
{
    for (int i = 0; i < 1000; ++i) {
        int status = 0;
        // With WNOHANG the call returns 0 while the child still runs. The call that returns the
        // pid also reaps the child, so this function can give its answer only once per child.
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// An answer independent of the tested code. The kernel keeps 15 characters of a command name and
// -x wants the whole of it to match, so this works for short names only.
bool pgrepFinds(const std::string& name)
{
    return testsupport::runProcess("/usr/bin/pgrep", {"-x", name}).exitCode == 0;
}

} // namespace

TEST(Processes, RunningAndKillOnlyProductCopies)
{
    testsupport::TempDir dir;
    // At most five digits follow the prefix: pid 1234567 gives "lps34567". Eight characters stay
    // below the limit pgrep has, and the pid keeps test runs side by side apart.
    const std::string name = "lps" + std::to_string(::getpid() % 100000);
    QDir().mkpath(QString::fromStdString(dir.file("Lumaportal")));
    QDir().mkpath(QString::fromStdString(dir.file("other")));
    const std::string product = dir.file("Lumaportal/" + name);
    const std::string other = dir.file("other/" + name);
    ASSERT_TRUE(QFile::copy("/bin/sleep", QString::fromStdString(product)));
    ASSERT_TRUE(QFile::copy("/bin/sleep", QString::fromStdString(other)));

    // Nothing may carry the name yet, or the positive answers further down would prove nothing.
    EXPECT_FALSE(platform_utils::isProcessRunning(QString::fromStdString(name)));
    EXPECT_FALSE(pgrepFinds(name));

    const pid_t productPid = startCopy(product);
    const pid_t otherPid = startCopy(other);
    // Until exec has happened the child still bears the test program's name; the wait is at most
    // 200 times 10 ms, two seconds.
    for (int i = 0; i < 200 && !pgrepFinds(name); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(pgrepFinds(name));
    EXPECT_TRUE(platform_utils::isProcessRunning(QString::fromStdString(name).toUpper()));

    KillProcesses(name.substr(0, 3) + "X"); // another name: nothing ends
    KillProcesses(name);
    EXPECT_TRUE(endedByKill(productPid));
    // A result of 0 means the child exists and has not ended; its pid here would mean it was
    // killed too.
    EXPECT_EQ(::waitpid(otherPid, nullptr, WNOHANG), 0) << "the copy outside a Lumaportal folder must survive";
    EXPECT_TRUE(platform_utils::isProcessRunning(QString::fromStdString(name)));
    ::kill(otherPid, SIGKILL);
    ::waitpid(otherPid, nullptr, 0);
}

namespace {

// Starts `program` with the given argv[0] (no shell); the child's pid.
pid_t startAs(const std::string& program, const std::string& argv0, const char* argument)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl(program.c_str(), argv0.c_str(), argument, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// The line reads "pid (name) state ...", and the name may itself hold spaces or brackets, so the
// last ')' is taken: "42 (a) b) Z 1" gives 'Z'. A process that is gone gives '?'.
char processState(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '?';
}

} // namespace

// A program run through an interpreter or a script ("exec -a name ...") is known by its argv[0];
// callers ask with the Windows names ("name.exe"); ended but unreaped processes run no more.
TEST(Processes, NamesByArgumentZeroWithoutExeSuffixAndNoZombies)
{
    testsupport::TempDir dir;
    const std::string tag = std::to_string(::getpid() % 100000);
    const std::string name = "lpsArgv" + tag;
    // Neither path is created on disk. They serve as argv[0] only, while the executable is the
    // system's sleep for both children, so argv[0] alone can tell the two apart.
    const std::string product = dir.file("Lumaportal/" + name);
    const std::string other = dir.file("other/" + name);

    const pid_t productPid = startAs("/bin/sleep", product, "30");
    const pid_t otherPid = startAs("/bin/sleep", other, "30");
    // Arguments in cmdline are separated by NUL, so reading up to the first one yields argv[0].
    // Before exec it is still the test program's own.
    auto seen = [&](pid_t pid) {
        std::ifstream cmdline("/proc/" + std::to_string(pid) + "/cmdline");
        std::string first;
        std::getline(cmdline, first, '\0');
        return first.find(name) != std::string::npos;
    };
    for (int i = 0; i < 200 && !(seen(productPid) && seen(otherPid)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    struct Case {
        std::string asked;
        bool running;
    };
    // The suffix is dropped in either case, but ".ex" is no suffix and stays part of the name. A
    // name one character short must not match, and ".exe" alone leaves nothing to look for.
    const Case cases[] = {
        {name, true},
        {name + ".exe", true},
        {QString::fromStdString(name).toUpper().toStdString() + ".EXE", true},
        {name + ".ex", false},
        {name.substr(0, name.size() - 1), false},
        {".exe", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform_utils::isProcessRunning(QString::fromStdString(c.asked)), c.running) << c.asked;

    KillProcesses(name + ".exe");
    EXPECT_TRUE(endedByKill(productPid));
    EXPECT_EQ(::waitpid(otherPid, nullptr, WNOHANG), 0) << "argv[0] outside a Lumaportal folder must survive";
    ::kill(otherPid, SIGKILL);
    ::waitpid(otherPid, nullptr, 0);

    // A copy whose name is longer than the kernel's 15-character command name, left unreaped.
    const std::string longName = "lpsZombieWithALongName" + tag;
    // The kernel's name for this copy is cut to "lpsZombieWithAL", so the full name can be found
    // only by looking further than that.
    const std::string copy = dir.file(longName);
    ASSERT_TRUE(QFile::copy("/bin/sleep", QString::fromStdString(copy)));
    const pid_t running = startCopy(copy);
    for (int i = 0; i < 200 && !platform_utils::isProcessRunning(QString::fromStdString(longName)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(platform_utils::isProcessRunning(QString::fromStdString(longName)));
    ::kill(running, SIGKILL);
    // The signal takes effect some time after kill returns. Nobody waits for the child here, so
    // once it has ended it remains a zombie until the last waitpid.
    for (int i = 0; i < 200 && processState(running) != 'Z'; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(processState(running), 'Z');
    EXPECT_FALSE(platform_utils::isProcessRunning(QString::fromStdString(longName)));
    ::waitpid(running, nullptr, 0);
}
