#include "singleinstance/LockFile.h"
#include "singleinstance/RuntimeFolder.h"

#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <optional>
#include <vector>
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

// What $XDG_RUNTIME_DIR says, and the folder chosen: the runtime folder itself, made (with the
// folders above it) when it is missing, else the private fallback, with the reason.
TEST(RuntimeFolder, MakesAMissingXdgRuntimeDirElseFallsBackSayingWhy)
{
    testsupport::TempDir root;
    testsupport::TempDir tmp;
    testsupport::ScopedEnv env;
    env.set("TMPDIR", tmp.path());
    const std::string fallback = tmp.path() + "/lumaportal-runtime-" + std::to_string(::getuid());
    const std::string file = root.file("a-file");
    { std::ofstream(file) << "x"; }
    const std::string open = root.file("open");
    ::mkdir(open.c_str(), 0700);
    ::chmod(open.c_str(), 0777);

    struct Case {
        const char* what;
        std::optional<std::string> xdg;
        std::string folder;
        bool made;
        std::string refusedWith; // a word of the reason, "" when taken
    };
    const std::vector<Case> cases = {
        {"missing", root.file("run"), root.file("run"), true, ""},
        {"missing with the folders above it", root.file("a/b/run"), root.file("a/b/run"), true, ""},
        {"there already", root.file("run"), root.file("run"), false, ""},
        {"below a file: cannot be made", file + "/run", fallback, false, "cannot be made"},
        {"writable by others", open, fallback, false, "only it may write"},
        {"relative", std::string("run"), fallback, false, "absolute"},
        {"unset", std::nullopt, fallback, false, "not set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.xdg)
            env.set("XDG_RUNTIME_DIR", *c.xdg);
        else
            env.unset("XDG_RUNTIME_DIR");
        const singleinstance::RuntimeFolderChoice choice = singleinstance::chooseRuntimeFolder();
        EXPECT_EQ(choice.folder.toStdString(), c.folder);
        EXPECT_EQ(choice.xdgMade.isEmpty(), !c.made);
        EXPECT_TRUE(choice.error.isEmpty()) << choice.error.toStdString();
        if (c.refusedWith.empty())
            EXPECT_TRUE(choice.xdgRefused.isEmpty()) << choice.xdgRefused.toStdString();
        else
            EXPECT_NE(choice.xdgRefused.toStdString().find(c.refusedWith), std::string::npos)
                << choice.xdgRefused.toStdString();
        struct stat info {};
        ASSERT_EQ(::lstat(c.folder.c_str(), &info), 0);
        if (c.made)
            EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
    struct stat above {};
    ASSERT_EQ(::lstat(root.file("a").c_str(), &above), 0);
    EXPECT_EQ(above.st_mode & 0777, 0700u);

    // Neither folder can be had: no folder, and the error says why for both.
    env.set("XDG_RUNTIME_DIR", file + "/run");
    env.set("TMPDIR", file);
    const singleinstance::RuntimeFolderChoice none = singleinstance::chooseRuntimeFolder();
    EXPECT_TRUE(none.folder.isEmpty());
    EXPECT_NE(none.error.toStdString().find("XDG_RUNTIME_DIR"), std::string::npos) << none.error.toStdString();
    EXPECT_NE(none.error.toStdString().find(file), std::string::npos) << none.error.toStdString();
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
