// The log archive writer, read back by independent zip readers (unzip -t, zipinfo, python3's
// zipfile): block boundaries, bare and repeated names, unreadable inputs, the empty list, and what
// stands at the archive path beforehand.
#include "ui/ZipArchive.h"

#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <random>

namespace {

using testsupport::readFile;
using testsupport::runProcess;
using testsupport::TempDir;
using testsupport::writeFile;

std::string randomBytes(size_t size, unsigned seed)
{
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = char(generator() % 7 == 0 ? generator() : 'a' + generator() % 4); // compressible, not trivial
    return bytes;
}

// One line per entry from python3's zipfile: name, method, UTF-8 flag, size, content as hex, and
// the entry's time stamp in seconds since the epoch (local time); "TESTZIP ok" when every CRC holds.
std::vector<std::string> pythonEntries(const std::string& archive)
{
    const char* script = R"(
import sys, zipfile, time
with zipfile.ZipFile(sys.argv[1]) as z:
    for i in z.infolist():
        print(i.filename, i.compress_type, (i.flag_bits >> 11) & 1, i.file_size, z.read(i).hex(),
              int(time.mktime(i.date_time + (0, 0, -1))))
    print("TESTZIP", "ok" if z.testzip() is None else "bad")
)";
    const auto result = runProcess("python3", {"-c", script, archive});
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = result.output.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(result.output.substr(start, end - start));
    if (result.exitCode != 0)
        lines.push_back("python3 failed: " + result.error);
    return lines;
}

std::string hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// How many of this process's descriptors refer to a file in `folder`: what a writer could have left
// open of its archive or its inputs there. Not all descriptors: another thread of the test program
// (Qt's, one of an earlier test) may open or close its own at any time.
int descriptorsInto(const std::string& folder)
{
    char* real = ::realpath(folder.c_str(), nullptr);
    const std::string prefix = std::string(real ? real : folder.c_str()) + "/";
    std::free(real);
    int count = 0;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (const dirent* entry = ::readdir(dir)) {
            char target[4096];
            const std::string link = std::string("/proc/self/fd/") + entry->d_name;
            const ssize_t size = ::readlink(link.c_str(), target, sizeof target);
            count += size > 0 && std::string(target, size_t(size)).rfind(prefix, 0) == 0;
        }
        ::closedir(dir);
    }
    return count;
}

TEST(ZipArchive, PacksEveryReadableFileByteForByte)
{
    TempDir dir;
    ::mkdir(dir.file("a").c_str(), 0700);
    ::mkdir(dir.file("b").c_str(), 0700);
    struct Input {
        std::string path;
        std::string content;
    };
    const std::vector<Input> inputs = {
        {dir.file("a/empty.log"), ""},
        {dir.file("a/block.log"), randomBytes(2048, 1)},
        {dir.file("a/block-and-one.log"), randomBytes(2049, 2)},
        {dir.file("a/Protokoll-äß.log"), randomBytes(300000, 3)},
        {dir.file("a/same.log"), "first folder"},
        {dir.file("b/same.log"), "second folder"},
    };
    std::vector<std::string> paths;
    for (const Input& input : inputs) {
        writeFile(input.path, input.content);
        paths.push_back(input.path);
    }
    paths.insert(paths.begin() + 2, dir.file("a/vanished.log")); // cannot be opened: left out

    const std::string archive = dir.file("out/lumaportal.zip");
    ::mkdir(dir.file("out").c_str(), 0700);
    const std::time_t before = std::time(nullptr);
    ASSERT_TRUE(client::createZipArchive()->createArchive(archive, paths));
    const std::time_t after = std::time(nullptr);

    struct stat info;
    ASSERT_EQ(::lstat(archive.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const auto entries = pythonEntries(archive);
    ASSERT_EQ(entries.size(), inputs.size() + 1);
    for (size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(inputs[i].path);
        const std::string name = inputs[i].path.substr(inputs[i].path.find_last_of('/') + 1);
        const std::string expected = name + " 8 1 " + std::to_string(inputs[i].content.size()) + " " +
                                     hex(inputs[i].content) + " ";
        ASSERT_EQ(entries[i].substr(0, expected.size()), expected);
        // Dated with the time of packing (zip time stamps have a resolution of two seconds).
        const long stamp = std::stol(entries[i].substr(expected.size()));
        EXPECT_GE(stamp, long(before) - 2);
        EXPECT_LE(stamp, long(after) + 2);
    }
    EXPECT_EQ(entries.back(), "TESTZIP ok");

    const auto test = runProcess("unzip", {"-t", archive});
    EXPECT_EQ(test.exitCode, 0) << test.output << test.error;
    const auto verbose = runProcess("zipinfo", {"-v", archive});
    EXPECT_EQ(verbose.exitCode, 0) << verbose.error;
    size_t deflated = 0;
    for (size_t at = 0; (at = verbose.output.find("compression method:", at)) != std::string::npos; ++at)
        deflated += verbose.output.compare(verbose.output.find_first_not_of(' ', at + 19), 8, "deflated") == 0;
    EXPECT_EQ(deflated, inputs.size()) << verbose.output;
    EXPECT_EQ(verbose.output.find("/same.log"), std::string::npos); // bare names only
}

TEST(ZipArchive, EmptyOrUnreadableListsStillLeaveAValidArchive)
{
    struct Case {
        const char* name;
        bool withUnreadableFiles;
        bool result;
    };
    const Case cases[] = {{"all unreadable", true, true}, {"empty list", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string archive = dir.file("lumaportal.zip");
        std::vector<std::string> paths;
        if (c.withUnreadableFiles)
            paths = {dir.file("gone-1.log"), dir.file("gone-2.log")};
        client::ZipArchive writer;
        EXPECT_EQ(writer.createArchive(archive, paths), c.result);
        // Finished before the answer, while the writer lives on: nothing is held open.
        EXPECT_EQ(descriptorsInto(dir.path()), 0);
        EXPECT_EQ(pythonEntries(archive), std::vector<std::string>{"TESTZIP ok"});
    }
}

TEST(ZipArchive, WhatStoodAtThePathIsReplacedNeverWrittenThrough)
{
    TempDir dir;
    writeFile(dir.file("input.log"), "new log");
    writeFile(dir.file("victim"), "must stay");
    const std::string archive = dir.file("lumaportal.zip");

    // An earlier archive (here: larger than the new one) is replaced, not appended to.
    writeFile(archive, randomBytes(100000, 9));
    ASSERT_TRUE(client::createZipArchive()->createArchive(archive, {dir.file("input.log")}));
    const auto replaced = pythonEntries(archive);
    ASSERT_EQ(replaced.size(), 2u);
    EXPECT_EQ(replaced[0].rfind("input.log 8 1 7 " + hex("new log") + " ", 0), 0u) << replaced[0];
    EXPECT_EQ(replaced[1], "TESTZIP ok");

    // A link at the path is removed, its target untouched.
    ::unlink(archive.c_str());
    ASSERT_EQ(::symlink(dir.file("victim").c_str(), archive.c_str()), 0);
    ASSERT_TRUE(client::createZipArchive()->createArchive(archive, {dir.file("input.log")}));
    EXPECT_EQ(readFile(dir.file("victim")), "must stay");
    struct stat info;
    ASSERT_EQ(::lstat(archive.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(pythonEntries(archive).back(), "TESTZIP ok");

    // A folder at the path, or a missing folder on it: no archive.
    EXPECT_FALSE(client::createZipArchive()->createArchive(dir.path(), {dir.file("input.log")}));
    EXPECT_FALSE(client::createZipArchive()->createArchive(dir.file("missing/x.zip"), {dir.file("input.log")}));
}

} // namespace
