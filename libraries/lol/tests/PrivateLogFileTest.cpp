// The log files are readable by their user alone: made so, set so when an older version left them
// wider, and kept so through every rotation, whatever the process's umask (0 here).
#include <lol/Handlers.h>
#include <lol/PrivateFile.h>

#include <testsupport/ScopedUmask.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::permissionsOf;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

const lol::TimePoint kLineTime{std::chrono::milliseconds(1704719109042LL)};

} // namespace

TEST(PrivateLogFile, ANewFileIsMadeForItsUserAlone)
{
    testsupport::ScopedUmask noMask;
    for (bool append : {true, false}) {
        testsupport::TempDir dir;
        const std::string path = dir.file("lumaportal.log");
        auto handler = lol::makeRotatingFileHandler(path, 1, 5000 * 1024, append);
        ASSERT_TRUE(handler);
        handler->write(6, "first line", kLineTime);
        EXPECT_EQ(permissionsOf(path), "600") << "append " << append;
    }
}

TEST(PrivateLogFile, AFileAnOlderVersionLeftReadableIsSetAtOpenAndKeepsItsLines)
{
    testsupport::ScopedUmask noMask;
    testsupport::TempDir dir;
    const std::string path = dir.file("lumaportal.log");
    writeFile(path, "older run\n");
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);

    auto handler = lol::makeRotatingFileHandler(path, 1, 5000 * 1024, true);
    ASSERT_TRUE(handler);
    EXPECT_EQ(permissionsOf(path), "600"); // before the first line
    handler->write(6, "this run", kLineTime);
    EXPECT_EQ(permissionsOf(path), "600");
    const std::string content = readFile(path);
    EXPECT_EQ(content.rfind("older run\n", 0), 0u);
    EXPECT_NE(content.find("this run"), std::string::npos);
}

// The backups an older version left readable are set when the log opens at start, not only at the
// next rotation (5000 kB later); only a regular file of the backups' names is set.
TEST(PrivateLogFile, TheBackupsAnOlderVersionLeftAreSetAtOpen)
{
    testsupport::ScopedUmask noMask;
    for (int backups : {1, 3}) {
        SCOPED_TRACE(backups);
        testsupport::TempDir dir;
        const std::string path = dir.file("lumaportal.log");
        const std::string first = dir.file("lumaportal_1.log");
        const std::string pipe = dir.file("lumaportal_2.log");
        writeFile(first, "an older run\n");
        ASSERT_EQ(::chmod(first.c_str(), 0644), 0);
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);

        auto handler = lol::makeRotatingFileHandler(path, backups, 5000 * 1024, true);
        ASSERT_TRUE(handler);
        EXPECT_EQ(permissionsOf(first), "600");
        EXPECT_EQ(readFile(first), "an older run\n");
        EXPECT_EQ(permissionsOf(pipe), "644"); // no file of its own
        EXPECT_EQ(::access(dir.file("lumaportal_3.log").c_str(), F_OK), -1) << "a backup that was not there was made";
    }
}

TEST(PrivateLogFile, EveryFileOfARotationIsForItsUserAlone)
{
    testsupport::ScopedUmask noMask;
    struct Case {
        int backups;
        std::vector<std::string> files; // all of them must be 0600 after the rotation
    };
    const Case cases[] = {
        {1, {"app.log", "app_1.log"}},
        {3, {"app.log", "app_1.log", "app_2.log", "app_3.log"}},
        {0, {"app.log"}},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        const std::string path = dir.file("app.log");
        auto handler = lol::makeRotatingFileHandler(path, c.backups, 100, true);
        ASSERT_TRUE(handler);
        handler->write(6, std::string(200, 'x'), kLineTime);
        // Backups of an older version, readable by everyone, and the current file widened too.
        for (int i = 1; i <= c.backups; ++i) {
            const std::string backup = dir.file("app_" + std::to_string(i) + ".log");
            writeFile(backup, "backup " + std::to_string(i) + "\n");
            ASSERT_EQ(::chmod(backup.c_str(), 0644), 0);
        }
        ASSERT_EQ(::chmod(path.c_str(), 0644), 0);

        handler->write(6, "after the limit", kLineTime);
        EXPECT_NE(readFile(path).find("Start of New Log"), std::string::npos) << c.backups << " backups";
        for (const std::string& name : c.files)
            EXPECT_EQ(permissionsOf(dir.file(name)), "600") << name << " with " << c.backups << " backups";
    }
}

// A log sent to what is no file of its own ("-logfile /dev/null", a pipe) leaves the mode of what
// the path names: others use it too. A pipe stands in for the device here.
TEST(PrivateLogFile, APathThatNamesNoRegularFileKeepsItsMode)
{
    testsupport::ScopedUmask noMask;
    testsupport::TempDir dir;
    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK); // the pipe's other end
    ASSERT_GE(reader, 0);
    auto stream = lol::openPrivateLogFile(pipe, true);
    EXPECT_TRUE(stream);
    EXPECT_EQ(permissionsOf(pipe), "644");
    EXPECT_FALSE(lol::makeFilePrivate(pipe));
    EXPECT_EQ(permissionsOf(pipe), "644");
    stream.reset();
    ::close(reader);
}
