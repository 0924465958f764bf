// Exact line formats of every handler, the level texts and the rotating handler's path split.
#include <lol/Handlers.h>
#include <lol/handlers/RotatingFileHandler.h>

#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <sstream>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

// 13:05:09.042 UTC on Monday 8 January 2024.
lol::TimePoint sampleTime()
{
    return lol::TimePoint(std::chrono::milliseconds(1704719109042LL));
}

std::string hexThreadId()
{
    std::ostringstream id;
    id << std::hex << static_cast<unsigned long>(::syscall(SYS_gettid));
    return id.str();
}

// Runs `body` with std::cout redirected into a string.
template <typename F>
std::string captureStdout(F body)
{
    std::ostringstream captured;
    std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
    body();
    std::cout.rdbuf(old);
    return captured.str();
}

class LocalTimeZone : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        m_oldTz = tz ? tz : "";
        m_hadTz = tz != nullptr;
        ::setenv("TZ", "CET-1", 1); // one hour ahead of UTC, no daylight saving
        ::tzset();
    }
    void TearDown() override
    {
        if (m_hadTz)
            ::setenv("TZ", m_oldTz.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::string m_oldTz;
    bool m_hadTz = false;
};

struct LineCase {
    int level;
    std::string console;
    std::string syslogTag;
    std::string fileTag;
    std::string rotatingName;
};

} // namespace

TEST(LevelTexts, NamesAndTagsForEveryLevel)
{
    const char* names[] = {"Emergency", "Alert", "Critical", "Error", "Warning", "Notice", "Info", "Debug"};
    const char* tags[] = {"[EMERGENCY]", "[ALERT]", "[CRITICAL]", "[ERROR]", "[WARNING]", "[NOTICE]", "[INFO]", "[DEBUG]"};
    for (int level = 0; level <= 7; ++level) {
        EXPECT_STREQ(lol::levelName(level), names[level]);
        EXPECT_STREQ(lol::levelTag(level), tags[level]);
    }
    for (int level : {-1, 8, 9, 100}) {
        EXPECT_STREQ(lol::levelName(level), "Unknown");
        EXPECT_STREQ(lol::levelTag(level), "Unknown");
    }
}

TEST(FormatTime, UtcWithPaddedMilliseconds)
{
    std::ostringstream out;
    lol::formatTime(out, sampleTime());
    EXPECT_EQ(out.str(), "Mon 2024-01-08 13:05:09.042");

    std::ostringstream zero;
    lol::formatTime(zero, lol::TimePoint(std::chrono::milliseconds(5)));
    EXPECT_EQ(zero.str(), "Thu 1970-01-01 00:00:00.005");
}

TEST_F(LocalTimeZone, EveryHandlerWritesItsExactLine)
{
    const std::vector<LineCase> cases = {
        {6, "Info", "[INFO]", "[INFO]", "Info"},
        {7, "Debug", "[DEBUG]", "[DEBUG]", "Debug"},
        {0, "Emergency", "[EMERGENCY]", "[EMERGENCY]", "Emergency"},
        // Handlers only ever see 8 and 9 if somebody calls write directly: they are unknown there.
        {8, "Unknown", "Unknown", "Unknown", "Unknown"},
        {9, "Unknown", "Unknown", "Unknown", "Unknown"},
        {-3, "Unknown", "Unknown", "Unknown", "Unknown"},
    };
    testsupport::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const std::string message = "message";

        auto console = lol::makeConsoleHandler();
        EXPECT_EQ(captureStdout([&] { console->write(c.level, message, sampleTime()); }),
                  c.console + "\tMon 2024-01-08 13:05:09.042\tmessage\n");

        auto syslog = lol::makeSyslogHandler();
        EXPECT_EQ(captureStdout([&] { syslog->write(c.level, message, sampleTime()); }),
                  c.syslogTag + " [" + hexThreadId() + "] message\n");

        auto stream = std::make_unique<std::ostringstream>();
        auto* raw = stream.get();
        auto file = lol::makeFileHandler(std::move(stream));
        ASSERT_TRUE(file);
        file->write(c.level, message, sampleTime());
        EXPECT_EQ(raw->str(), c.fileTag + " message Mon 2024-01-08 13:05:09.042\n");

        const std::string path = dir.file("rot" + std::to_string(c.level + 10) + ".log");
        auto rotating = lol::makeRotatingFileHandler(path, 1, 0, false);
        ASSERT_TRUE(rotating);
        rotating->write(c.level, message, sampleTime());
        rotating.reset();
        EXPECT_EQ(testsupport::readFile(path), c.rotatingName + "\t:  2024-01-08 14:05:09.042\t: message\n");
    }
}

TEST(HandlerFactories, RefuseBadStreamsAndUnopenableFiles)
{
    auto bad = std::make_unique<std::ostringstream>();
    bad->setstate(std::ios::failbit);
    EXPECT_FALSE(lol::makeFileHandler(std::move(bad)));
    EXPECT_FALSE(lol::makeFileHandler(nullptr));
    EXPECT_FALSE(lol::makeRotatingFileHandler("/nonexistent-folder-for-lol/x.log", 1, 10, true));
    EXPECT_FALSE(lol::makeThreadSafeHandler(nullptr));
}

TEST(RotatingPathSplit, DirectoryBaseNameExtensionAndBackupNames)
{
    struct Case {
        std::string path, directory, baseName, extension, backup2;
    };
    const std::vector<Case> cases = {
        {"logs\\app.log", "logs", "app", "log", "logs/app_2.log"},
        {"C:/data.d/app", "C:/data.d", "app", "", "C:/data.d/app_2"},
        {"app.log", ".", "app", "log", "./app_2.log"},
        {"/var/log/x/lumaportal.log", "/var/log/x", "lumaportal", "log", "/var/log/x/lumaportal_2.log"},
        {"dir/archive.tar.gz", "dir", "archive.tar", "gz", "dir/archive.tar_2.gz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        lol::Handlers::RotatingFileHandler handler(nullptr, c.path, 2, 0);
        EXPECT_EQ(handler.directory(), c.directory);
        EXPECT_EQ(handler.baseName(), c.baseName);
        EXPECT_EQ(handler.extension(), c.extension);
        EXPECT_EQ(lol::Handlers::RotatingFileHandler::backupName(handler.directory(), handler.baseName(),
                                                                 handler.extension(), 2),
                  c.backup2);
    }
    EXPECT_EQ(lol::Handlers::RotatingFileHandler::backupName("", "b", "e", 1), "./b_1.e");
}
