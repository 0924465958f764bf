// Exact line formats of every handler, the level texts and the rotating handler's path split.
#include <lol/Handlers.h>
#include <lol/SignalSafeLine.h>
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

// The syslog line carries the id of the thread that calls write, so the expected text must be
// built on that same thread.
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
    // Put back before the local stream ends; std::cout would otherwise keep a pointer to a
    // destroyed buffer.
    std::cout.rdbuf(old);
    return captured.str();
}

// Fixes the zone so that lines in local time have the same text on any machine, one hour ahead of
// the UTC lines. The former setting returns after the test.
class LocalTimeZone : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        // Copied, because the setenv call below may invalidate the text getenv returned.
        m_oldTz = tz ? tz : "";
        // Kept apart from the value, since an empty TZ and an unset one mean different things to
        // the C library.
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

// The expected label of one level in the four formats: the console and rotating handlers print the
// plain name, the syslog and file handlers the bracketed tag.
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
    // Values outside 0 to 7 get one fallback text without brackets. That includes 8 and 9, which
    // the logger maps to 6 and 7 before a handler sees them.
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
    // Five milliseconds after the epoch must read "005"; without the padding it would look like
    // half a second.
    lol::formatTime(zero, lol::TimePoint(std::chrono::milliseconds(5)));
    EXPECT_EQ(zero.str(), "Thu 1970-01-01 00:00:00.005");
}

// Calls write on the handlers directly, so neither the mapping of levels nor the limit takes part.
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
        // The handler takes over the stream; this pointer still reaches the text and is valid only
        // while the handler lives.
        auto* raw = stream.get();
        auto file = lol::makeFileHandler(std::move(stream));
        ASSERT_TRUE(file);
        file->write(c.level, message, sampleTime());
        EXPECT_EQ(raw->str(), c.fileTag + " message Mon 2024-01-08 13:05:09.042\n");

        // Adding 10 gives -3 the name "rot7.log" and keeps the names distinct, so no case reads
        // the file of another.
        const std::string path = dir.file("rot" + std::to_string(c.level + 10) + ".log");
        // A limit of 0 switches rotation off, so the file holds just the one line.
        auto rotating = lol::makeRotatingFileHandler(path, 1, 0, false);
        ASSERT_TRUE(rotating);
        rotating->write(c.level, message, sampleTime());
        // The handler is destroyed first, so the file is complete and closed when it is read.
        rotating.reset();
        // The hour is 14 here and 13 in the console line: only the rotating file uses local time.
        EXPECT_EQ(testsupport::readFile(path), c.rotatingName + "\t:  2024-01-08 14:05:09.042\t: message\n");
    }
}

// A line written from a signal handler reads as the console and the rotating file handler write it,
// down to the calendar: leap days, a century that is no leap year, the local time in the next year.
TEST_F(LocalTimeZone, SignalSafeLinesReadAsTheHandlersLines)
{
    const std::int64_t instants[] = {
        1704719109042LL, // Mon 2024-01-08 13:05:09.042 UTC
        5,               // Thu 1970-01-01 00:00:00.005
        951868799999LL,  // Tue 2000-02-29 23:59:59.999
        4107542400000LL, // Mon 2100-03-01 00:00:00.000
        946681200000LL,  // Fri 1999-12-31 23:00:00.000 UTC, 2000-01-01 in local time
        -1000,           // Wed 1969-12-31 23:59:59.000
    };
    testsupport::TempDir dir;
    for (const std::int64_t ms : instants) {
        SCOPED_TRACE(ms);
        const lol::TimePoint time{std::chrono::milliseconds(ms)};
        char line[256];
        auto console = lol::makeConsoleHandler();
        const std::string expectedConsole = captureStdout([&] { console->write(3, "the end", time); });
        // The console layout ignores the offset of 3600 seconds, so it must match the handler's
        // UTC line.
        lol::formatSignalSafeLine(line, sizeof(line), lol::LineLayout::Console, 3, "the end", ms, 3600);
        EXPECT_EQ(line, expectedConsole);

        // Adding 2000 keeps the number in the file name positive for the instant before 1970:
        // -1000 becomes "at1000.log".
        const std::string path = dir.file("at" + std::to_string(ms + 2000) + ".log");
        auto rotating = lol::makeRotatingFileHandler(path, 1, 0, false);
        ASSERT_TRUE(rotating);
        rotating->write(6, "the end", time);
        rotating.reset();
        const std::size_t length =
            lol::formatSignalSafeLine(line, sizeof(line), lol::LineLayout::File, 6, "the end", ms, 3600);
        // Built from the returned length rather than up to the terminator, so a wrong count would
        // show as well.
        EXPECT_EQ(std::string(line, length), testsupport::readFile(path));
    }
    // A text longer than the buffer is cut, and the line still ends.
    char small[24];
    // Of 24 bytes one is for the terminator. The text fills the other 23 up to the colon after the
    // hour, and the newline then takes the place of that colon.
    EXPECT_EQ(lol::formatSignalSafeLine(small, sizeof(small), lol::LineLayout::Console, 6, "a long text", 5, 0), 23u);
    EXPECT_EQ(std::string(small), "Info\tThu 1970-01-01 00\n");
}

// writeSignalSafeLine reaches the log file of a rotating handler (through a rotation too), and
// nothing once the handler is gone.
TEST_F(LocalTimeZone, SignalSafeLinesReachTheLogFileWhileItsHandlerLives)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("client.log");
    // The first two lines take 41 and 56 bytes, 97 together, so the third is still added without a
    // rotation and brings the file to 193. Only the fourth write finds it above 120 and rotates.
    auto rotating = lol::makeRotatingFileHandler(path, 1, 120, false);
    ASSERT_TRUE(rotating);
    rotating->write(6, "before", sampleTime());
    lol::writeSignalSafeLine(3, "[crashhandler] first");
    rotating->write(6, "a line that makes the file longer than its limit of 120 bytes", sampleTime());
    rotating->write(6, "after the rotation", sampleTime());
    // The handler's second descriptor was opened before the rotation. It still reaches the current
    // file because that file was emptied, not replaced.
    lol::writeSignalSafeLine(3, "[crashhandler] second");
    const std::string text = testsupport::readFile(path);
    EXPECT_EQ(text.find("[crashhandler] first"), std::string::npos) << "the rotation began the file anew";
    // The start line and the ordinary lines contain no "Error" label, so this finds the
    // signal-time line.
    const std::size_t second = text.find("Error\t:  ");
    ASSERT_NE(second, std::string::npos) << text;
    // That line carries the real clock time, which cannot be compared. The label "Error" with its
    // separator is 9 characters long; the next tab after it ends the time, and the rest must be
    // the message and the end of the file.
    EXPECT_EQ(text.substr(text.find('\t', second + 9)), "\t: [crashhandler] second\n") << text;
    EXPECT_NE(testsupport::readFile(dir.file("client_1.log")).find("\t: [crashhandler] first\n"), std::string::npos)
        << testsupport::readFile(dir.file("client_1.log"));
    // Destroying the handler takes its descriptor off the list, so the third line has no way into
    // the file.
    rotating.reset();
    lol::writeSignalSafeLine(3, "[crashhandler] third");
    EXPECT_EQ(testsupport::readFile(path).find("third"), std::string::npos);
}

// The factories report failure with an empty pointer, so a caller has to test the result before
// writing.
TEST(HandlerFactories, RefuseBadStreamsAndUnopenableFiles)
{
    auto bad = std::make_unique<std::ostringstream>();
    // A stream that exists but is already in a failed state is refused just like a missing one.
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
    // Both kinds of slash separate the directory, but backup names are always joined with "/". The
    // dot is looked for in the file name alone, so "data.d" in a directory gives no extension.
    const std::vector<Case> cases = {
        {"logs\\app.log", "logs", "app", "log", "logs/app_2.log"},
        {"C:/data.d/app", "C:/data.d", "app", "", "C:/data.d/app_2"},
        {"app.log", ".", "app", "log", "./app_2.log"},
        {"/var/log/x/lumaportal.log", "/var/log/x", "lumaportal", "log", "/var/log/x/lumaportal_2.log"},
        {"dir/archive.tar.gz", "dir", "archive.tar", "gz", "dir/archive.tar_2.gz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // No stream is needed, as nothing is written. The paths need not exist either: the
        // constructor opens its descriptor without creating the file and carries on if that fails.
        lol::Handlers::RotatingFileHandler handler(nullptr, c.path, 2, 0);
        EXPECT_EQ(handler.directory(), c.directory);
        EXPECT_EQ(handler.baseName(), c.baseName);
        EXPECT_EQ(handler.extension(), c.extension);
        EXPECT_EQ(lol::Handlers::RotatingFileHandler::backupName(handler.directory(), handler.baseName(),
                                                                 handler.extension(), 2),
                  c.backup2);
    }
    // An empty directory becomes ".", so the backup is not placed in the root directory.
    EXPECT_EQ(lol::Handlers::RotatingFileHandler::backupName("", "b", "e", 1), "./b_1.e");
}
