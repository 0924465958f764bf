#include "platform_utils/SystemQueries.h"

#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <chrono>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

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
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

bool pgrepFinds(const std::string& name)
{
    return testsupport::runProcess("/usr/bin/pgrep", {"-x", name}).exitCode == 0;
}

} // namespace

TEST(Processes, RunningAndKillOnlyProductCopies)
{
    testsupport::TempDir dir;
    const std::string name = "lps" + std::to_string(::getpid() % 100000);
    QDir().mkpath(QString::fromStdString(dir.file("Lumaportal")));
    QDir().mkpath(QString::fromStdString(dir.file("other")));
    const std::string product = dir.file("Lumaportal/" + name);
    const std::string other = dir.file("other/" + name);
    ASSERT_TRUE(QFile::copy("/bin/sleep", QString::fromStdString(product)));
    ASSERT_TRUE(QFile::copy("/bin/sleep", QString::fromStdString(other)));

    EXPECT_FALSE(platform_utils::isProcessRunning(QString::fromStdString(name)));
    EXPECT_FALSE(pgrepFinds(name));

    const pid_t productPid = startCopy(product);
    const pid_t otherPid = startCopy(other);
    for (int i = 0; i < 200 && !pgrepFinds(name); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(pgrepFinds(name));
    EXPECT_TRUE(platform_utils::isProcessRunning(QString::fromStdString(name).toUpper()));

    KillProcesses(name.substr(0, 3) + "X"); // another name: nothing ends
    KillProcesses(name);
    EXPECT_TRUE(endedByKill(productPid));
    EXPECT_EQ(::waitpid(otherPid, nullptr, WNOHANG), 0) << "the copy outside a Lumaportal folder must survive";
    EXPECT_TRUE(platform_utils::isProcessRunning(QString::fromStdString(name)));
    ::kill(otherPid, SIGKILL);
    ::waitpid(otherPid, nullptr, 0);
}
