// The log file: the line format, rotation at the maximum size and the backup names.

#include "calendar_service/service/PrettyFileHandler.h"

#include "testsupport/ScopedEnv.h"
#include "testsupport/ScopedUmask.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <regex>

using calendar_service::makePrettyFileHandler;
using calendar_service::PrettyFileHandler;

namespace {

// 2024-03-05 03:22:02 UTC plus some milliseconds.
lol::TimePoint at(int milliseconds)
{
    return lol::TimePoint(std::chrono::seconds(1709608922)) + std::chrono::milliseconds(milliseconds);
}

std::vector<std::string> linesOf(const std::string& path)
{
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// A file of exactly this many bytes, ending with a line end.
void fill(const std::string& path, std::size_t bytes)
{
    std::ofstream(path, std::ios::binary) << std::string(bytes - 1, 'x') << '\n';
}

// Local time of the test: a zone 5:45 east of UTC, so that local and UTC differ in minutes too.
struct Kathmandu {
    testsupport::ScopedEnv env;
    Kathmandu()
    {
        env.set("TZ", "Asia/Kathmandu");
        tzset();
    }
    ~Kathmandu()
    {
        env.unset("TZ");
        tzset();
    }
};

} // namespace

TEST(LogFile, LineFormat)
{
    Kathmandu zone;
    testsupport::TempDir dir;
    auto handler = makePrettyFileHandler(dir.file("calendar.log"), 1, 5'120'000, true);
    ASSERT_TRUE(handler);
    const struct {
        int level;
        int milliseconds;
        std::string message;
        std::vector<std::string> lines;
    } cases[] = {
        {6, 45, "[CalendarServiceApp::exec] Exit event loop",
         {"[INFO] 2024-03-05 09:07:02.045 [CalendarServiceApp::exec] Exit event loop"}},
        {0, 5, "m", {"[EMER] 2024-03-05 09:07:02.005 m"}},
        {1, 0, "m", {"[ALRT] 2024-03-05 09:07:02.000 m"}},
        {2, 999, "m", {"[CRIT] 2024-03-05 09:07:02.999 m"}},
        {3, 120, "m", {"[ERRO] 2024-03-05 09:07:02.120 m"}},
        {4, 1, "m", {"[WARN] 2024-03-05 09:07:02.001 m"}},
        {5, 1, "m", {"[NOTI] 2024-03-05 09:07:02.001 m"}},
        {7, 1, "m", {"[DEUG] 2024-03-05 09:07:02.001 m"}},
        {8, 1, "m", {"Unknown 2024-03-05 09:07:02.001 m"}},
        {-1, 1, "m", {"Unknown 2024-03-05 09:07:02.001 m"}},
        {6, 7, "first\nsecond", {"[INFO] 2024-03-05 09:07:02.007 first", "second"}},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        handler->write(c.level, c.message, at(c.milliseconds));
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    }
    EXPECT_EQ(linesOf(dir.file("calendar.log")), expected);

    // Append mode: a second handler continues after the first one's lines.
    handler.reset();
    auto again = makePrettyFileHandler(dir.file("calendar.log"), 1, 5'120'000, true);
    again->write(6, "again", at(0));
    EXPECT_EQ(linesOf(dir.file("calendar.log")).size(), expected.size() + 1);

    EXPECT_FALSE(makePrettyFileHandler(dir.file("missing/calendar.log"), 1, 5'120'000, true));
}

TEST(LogFile, RotatesOnlyAboveTheMaximum)
{
    const std::string rule = "Status:\t------------------------------------------------";
    const std::string reached = "Status:\tMaximum file size reached (5000 kB).";
    const std::string start = "====== Start of New Log ======";
    for (const std::size_t size : {std::size_t(5'120'000), std::size_t(5'120'001)}) {
        testsupport::TempDir dir;
        const std::string path = dir.file("calendar.log");
        fill(path, size);
        auto handler = makePrettyFileHandler(path, 1, 5'120'000, true);
        handler->write(6, "one", at(0));
        handler->write(6, "two", at(0));
        const auto lines = linesOf(path);
        const auto backup = linesOf(dir.file("calendar_1.log"));
        ASSERT_EQ(lines.size(), size == 5'120'000 ? 2u : 3u) << size;
        EXPECT_EQ(lines[0], start) << size;
        // The line that found the file too large is the first after the start line.
        EXPECT_NE(lines[1].find(size == 5'120'000 ? " two" : " one"), std::string::npos) << size;
        ASSERT_GE(backup.size(), 3u);
        EXPECT_EQ(backup[backup.size() - 2], rule);
        EXPECT_EQ(backup.back(), reached);
        EXPECT_EQ(backup[0].substr(0, 10), "xxxxxxxxxx") << "the old content moved to the backup";
    }
}

TEST(LogFile, BackupCountsAndNoMaximum)
{
    const struct {
        int backups;
        std::int64_t maximum;
        std::vector<std::string> files; // that exist after three rotations
        std::size_t logLines;
    } cases[] = {
        {0, 100, {"calendar.log"}, 2},
        {1, 100, {"calendar.log", "calendar_1.log"}, 2},
        {3, 100, {"calendar.log", "calendar_1.log", "calendar_2.log", "calendar_3.log"}, 2},
        {1, 0, {"calendar.log"}, 0},
    };
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        const std::string path = dir.file("calendar.log");
        auto handler = makePrettyFileHandler(path, c.backups, c.maximum, true);
        const std::string generation[] = {"A", "B", "C", "D"};
        for (const auto& g : generation) {
            handler->write(6, g + std::string(120, g[0]), at(0)); // each line alone outgrows 100 bytes
        }
        for (const std::string name : {"calendar.log", "calendar_1.log", "calendar_2.log", "calendar_3.log", "calendar_4.log"}) {
            const bool expected = std::find(c.files.begin(), c.files.end(), name) != c.files.end();
            EXPECT_EQ(std::ifstream(dir.file(name)).good(), expected) << c.backups << "/" << c.maximum << " " << name;
        }
        const auto lines = linesOf(path);
        if (c.maximum == 0) {
            EXPECT_EQ(lines.size(), 4u) << "no rotation, no status or start line";
            continue;
        }
        ASSERT_EQ(lines.size(), c.logLines);
        EXPECT_EQ(lines[0], "====== Start of New Log ======");
        EXPECT_NE(lines[1].find(" DDD"), std::string::npos);
        if (c.backups == 3) {
            // The oldest copy is the oldest generation still kept.
            EXPECT_NE(linesOf(dir.file("calendar_1.log"))[1].find(" CCC"), std::string::npos);
            EXPECT_NE(linesOf(dir.file("calendar_2.log"))[1].find(" BBB"), std::string::npos);
            EXPECT_NE(linesOf(dir.file("calendar_3.log"))[0].find(" AAA"), std::string::npos);
        }
        if (c.backups == 0) {
            EXPECT_EQ(lines.size(), 2u) << "emptied, without status lines";
        }
    }
}

TEST(LogFile, BackupNames)
{
    const struct {
        const char* path;
        const char* backup;
    } cases[] = {
        {"/var/log/calendar.log", "/var/log/calendar_1.log"},
        {"calendar.log", "./calendar_1.log"},
        {"logs.d/calendar", "logs.d/calendar_1"},
        {"a\\b\\service.txt", "a\\b/service_1.txt"},
        {"dir/archive.tar.gz", "dir/archive.tar_1.gz"},
    };
    for (const auto& c : cases) {
        PrettyFileHandler handler(nullptr, c.path, 1, 0);
        EXPECT_EQ(handler.backupName(1), c.backup) << c.path;
    }
    PrettyFileHandler noStream(nullptr, "x.log", 1, 0);
    noStream.write(6, "dropped without a stream", at(0)); // nothing to write to, nothing breaks
}

// The calendar's log names the meetings: it and its backups are readable by the user alone, also
// when an older version left them readable by everyone, whatever the umask (0 here).
TEST(LogFile, TheLogAndItsBackupsAreForTheirUserAlone)
{
    testsupport::ScopedUmask noMask;
    testsupport::TempDir dir;
    const std::string path = dir.file("calendar.log");
    {
        auto fresh = makePrettyFileHandler(path, 3, 100, true);
        fresh->write(6, "first", at(0));
    }
    EXPECT_EQ(testsupport::permissionsOf(path), "600") << "a new log";

    for (const std::string name : {"calendar.log", "calendar_1.log", "calendar_2.log"}) {
        std::ofstream(dir.file(name), std::ios::app) << std::string(150, 'o') << '\n';
        ASSERT_EQ(::chmod(dir.file(name).c_str(), 0644), 0);
    }
    auto handler = makePrettyFileHandler(path, 3, 100, true);
    EXPECT_EQ(testsupport::permissionsOf(path), "600") << "an older version's log, at open";
    for (const std::string name : {"calendar_1.log", "calendar_2.log"})
        EXPECT_EQ(testsupport::permissionsOf(dir.file(name)), "600") << "an older version's " << name << ", at open";
    EXPECT_FALSE(std::ifstream(dir.file("calendar_3.log")).good()) << "a backup that was not there is not made at open";
    handler->write(6, "rotates", at(0));
    for (const std::string name : {"calendar.log", "calendar_1.log", "calendar_2.log", "calendar_3.log"})
        EXPECT_EQ(testsupport::permissionsOf(dir.file(name)), "600") << name << " after a rotation";
}
