#include "singleinstance/LockFile.h"
#include "singleinstance/RuntimeFolder.h"

#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using singleinstance::LockFile;

TEST(RuntimeFolder, PrefersPrivateXdgRuntimeDirElseMakesPrivateTempFolder)
{
    testsupport::TempDir xdg;
    testsupport::TempDir tmp;
    testsupport::ScopedEnv env;
    ::chmod(xdg.path().c_str(), 0700);
    env.set("XDG_RUNTIME_DIR", xdg.path());
    env.set("TMPDIR", tmp.path());
    EXPECT_EQ(singleinstance::runtimeFolder().toStdString(), xdg.path());
    EXPECT_EQ(singleinstance::runtimePath("x").toStdString(), xdg.path() + "/x");
    EXPECT_EQ(singleinstance::runtimePath("/abs/y").toStdString(), "/abs/y");

    // A world-writable runtime folder is not taken; the fallback is made 0700.
    ::chmod(xdg.path().c_str(), 0777);
    const std::string fallback = tmp.path() + "/lumaportal-runtime-" + std::to_string(::getuid());
    EXPECT_EQ(singleinstance::runtimeFolder().toStdString(), fallback);
    struct stat info {};
    ASSERT_EQ(::lstat(fallback.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ::chmod(xdg.path().c_str(), 0700);
}

TEST(RuntimeFolder, RefusesPlantedFallbackFolders)
{
    testsupport::TempDir tmp;
    testsupport::ScopedEnv env;
    env.unset("XDG_RUNTIME_DIR");
    env.set("TMPDIR", tmp.path());
    const std::string fallback = tmp.path() + "/lumaportal-runtime-" + std::to_string(::getuid());

    // A link planted under the fallback name.
    const std::string target = tmp.path() + "/elsewhere";
    ::mkdir(target.c_str(), 0700);
    ASSERT_EQ(::symlink(target.c_str(), fallback.c_str()), 0);
    QString error;
    EXPECT_TRUE(singleinstance::runtimeFolder(&error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    ::unlink(fallback.c_str());

    // A folder that others can read.
    ::mkdir(fallback.c_str(), 0755);
    ::chmod(fallback.c_str(), 0755);
    EXPECT_TRUE(singleinstance::runtimeFolder().isEmpty());
    ::chmod(fallback.c_str(), 0700);
    EXPECT_EQ(singleinstance::runtimeFolder().toStdString(), fallback);
}

TEST(LockFile, ExclusiveWithinAndAcrossProcessesAndDroppedOnKill)
{
    testsupport::TempDir dir;
    const QString path = QString::fromStdString(dir.file("marker"));
    {
        LockFile first(path);
        LockFile second(path);
        ASSERT_TRUE(first.tryLock());
        EXPECT_FALSE(second.tryLock());
        EXPECT_FALSE(second.lock(50));
        first.unlock();
        EXPECT_TRUE(second.tryLock());
    }

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        LockFile held(path);
        const char ok = held.tryLock() ? '1' : '0';
        (void)::write(pipeFds[1], &ok, 1);
        ::pause();
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(pipeFds[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');
    LockFile mine(path);
    EXPECT_FALSE(mine.tryLock());
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(mine.lock(2000));
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
}

TEST(LockFile, DoesNotFollowLinks)
{
    testsupport::TempDir dir;
    const std::string target = dir.file("target");
    const std::string link = dir.file("link");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    LockFile lock(QString::fromStdString(link));
    EXPECT_FALSE(lock.tryLock());
    EXPECT_FALSE(lock.lastError().isEmpty());
    EXPECT_NE(::access(target.c_str(), F_OK), 0);
}
