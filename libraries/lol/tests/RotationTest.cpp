// Rotation of the client log file: boundary, backups, append across runs, no-rotation limits.
#include <lol/Handlers.h>

#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using testsupport::readFile;
using testsupport::writeFile;

namespace {

const lol::TimePoint kTime{std::chrono::milliseconds(1704719109042LL)};
const std::string kStart = "====== Start of New Log ======\n";

std::string statusLines(long long maxBytes)
{
    return "Status:\t------------------------------------------------\n"
           "Status:\tMaximum file size reached (" +
           std::to_string(maxBytes / 1024) + " kB).\n";
}

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(Rotation, RotatesOnlyOnceTheFileExceedsTheLimit)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("app.log");
    const int limit = 2048;
    writeFile(path, std::string(limit - 1, 'a') + "\n"); // exactly at the limit: not greater

    auto handler = lol::makeRotatingFileHandler(path, 1, limit, true);
    ASSERT_TRUE(handler);
    handler->write(6, "crossing", kTime); // the file is measured before this line: limit, no rotation
    std::string current = readFile(path);
    EXPECT_EQ(current.substr(0, limit), std::string(limit - 1, 'a') + "\n");
    EXPECT_TRUE(endsWith(current, "\t: crossing\n"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("app_1.log")));

    handler->write(6, "triggering", kTime); // now above the limit: rotate first
    const std::string backup = readFile(dir.file("app_1.log"));
    EXPECT_EQ(backup, current + statusLines(limit));
    current = readFile(path);
    EXPECT_EQ(current.rfind(kStart, 0), 0u);
    EXPECT_TRUE(endsWith(current, "\t: triggering\n"));
    EXPECT_EQ(std::count(current.begin(), current.end(), '\n'), 2);
}

TEST(Rotation, BackupsShiftUpWithBackupCountThree)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("base.txt");
    writeFile(path, std::string(200, 'c') + "\n");
    writeFile(dir.file("base_1.txt"), "one\n");
    writeFile(dir.file("base_2.txt"), "two\n");

    auto handler = lol::makeRotatingFileHandler(path, 3, 100, true);
    ASSERT_TRUE(handler);
    handler->write(6, "new", kTime);

    EXPECT_EQ(readFile(dir.file("base_3.txt")), "two\n");
    EXPECT_EQ(readFile(dir.file("base_2.txt")), "one\n");
    EXPECT_EQ(readFile(dir.file("base_1.txt")), std::string(200, 'c') + "\n" + statusLines(100));
    const std::string current = readFile(path);
    EXPECT_EQ(current.rfind(kStart, 0), 0u);
    EXPECT_TRUE(endsWith(current, "\t: new\n"));
}

TEST(Rotation, BackupCountZeroEmptiesInPlaceWithoutStatusLines)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("solo.log");
    writeFile(path, std::string(300, 'x'));
    auto handler = lol::makeRotatingFileHandler(path, 0, 100, true);
    handler->write(4, "after", kTime);
    const std::string current = readFile(path);
    EXPECT_EQ(current.rfind(kStart, 0), 0u);
    EXPECT_FALSE(contains(current, "Status:"));
    EXPECT_TRUE(endsWith(current, "\t: after\n"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("solo_1.log")));
}

TEST(Rotation, LimitZeroOrNegativeNeverRotates)
{
    for (long long limit : {0LL, -1LL}) {
        testsupport::TempDir dir;
        const std::string path = dir.file("grow.log");
        auto handler = lol::makeRotatingFileHandler(path, 1, limit, true);
        for (int i = 0; i < 200; ++i)
            handler->write(6, std::string(100, 'z'), kTime);
        EXPECT_FALSE(contains(readFile(path), "Start of New Log"));
        EXPECT_FALSE(std::filesystem::exists(dir.file("grow_1.log")));
    }
}

TEST(Rotation, AppendsAcrossRunsAndRotatesOversizedFileOnFirstLine)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("runs.log");
    {
        auto first = lol::makeRotatingFileHandler(path, 1, 1 << 20, true);
        first->write(6, "run one", kTime);
    }
    {
        auto second = lol::makeRotatingFileHandler(path, 1, 1 << 20, true);
        second->write(6, "run two", kTime);
    }
    const std::string both = readFile(path);
    EXPECT_TRUE(contains(both, "run one"));
    EXPECT_TRUE(contains(both, "run two"));
    EXPECT_LT(both.find("run one"), both.find("run two"));

    // Truncating open replaces the content.
    {
        auto fresh = lol::makeRotatingFileHandler(path, 1, 1 << 20, false);
        fresh->write(6, "fresh", kTime);
    }
    EXPECT_FALSE(contains(readFile(path), "run one"));

    // Already above the limit: nothing happens at construction, the first line rotates.
    writeFile(path, std::string(500, 'o'));
    auto handler = lol::makeRotatingFileHandler(path, 1, 100, true);
    EXPECT_FALSE(std::filesystem::exists(dir.file("runs_1.log")));
    handler->write(6, "first", kTime);
    EXPECT_TRUE(std::filesystem::exists(dir.file("runs_1.log")));
    EXPECT_EQ(readFile(path).rfind(kStart, 0), 0u);
}

TEST(Rotation, MissingFileIsNeverRotatedAndLinesAreDroppedWhenUnwritable)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("gone.log");
    auto handler = lol::makeRotatingFileHandler(path, 1, 10, true);
    std::filesystem::remove(path); // cannot be measured any more: size -1, no rotation
    handler->write(6, "into the unlinked file", kTime);
    EXPECT_FALSE(std::filesystem::exists(dir.file("gone_1.log")));
    EXPECT_FALSE(std::filesystem::exists(path));
}
