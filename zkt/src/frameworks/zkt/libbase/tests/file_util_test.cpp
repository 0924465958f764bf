/*
 * Exercises FileUtil on a temporary directory: creating, listing and removing entries, splitting
 * paths and finding the directory of the executable. Standard output is captured around
 * createDirectory, because that function prints its failures there besides throwing. The path
 * tests work on texts alone and need no files.
 */
#include <zkt/libbase/check.h>
#include <zkt/libbase/file_util.h>

#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <unistd.h>

using zkt::frameworks::base::FileUtil;

namespace {

// Directory entries arrive in no guaranteed order, so listings with more than one name are sorted
// before they are compared. Taking the vector by value allows a result to be passed straight in.
std::vector<std::string> sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileUtil, DirectoriesFilesAndListing)
{
    testsupport::TempDir dir;
    const std::string sub = dir.file("sub");

    // A failed creation writes a line to standard output, so the empty capture shows that neither
    // call went through the error path.
    testing::internal::CaptureStdout();
    FileUtil::createDirectory(sub);
    FileUtil::createDirectory(sub); // existing directory: success, silent
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_FALSE(FileUtil::fileExists(sub)) << "a directory is no file";

    testsupport::writeFile(dir.file("a.wav"), "x");
    testsupport::writeFile(dir.file(".hidden"), "x");
    EXPECT_TRUE(FileUtil::fileExists(dir.file("a.wav")));
    // The directory "sub" does not appear, and the flag decides about names with a leading dot.
    // The extra parentheses keep the comma of the template and braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector<std::string>{"a.wav"}), FileUtil::listFiles(dir.path(), false));
    // Even with hidden names requested, the entries "." and ".." are not reported.
    EXPECT_EQ((std::vector<std::string>{".hidden", "a.wav"}), sorted(FileUtil::listFiles(dir.path(), true)));
    // A directory that does not exist gives an empty list and no exception, so a caller cannot
    // tell it from an empty directory by the result.
    EXPECT_TRUE(FileUtil::listFiles(dir.file("missing"), true).empty());

    EXPECT_TRUE(FileUtil::removeFile(dir.file("a.wav")));
    EXPECT_FALSE(FileUtil::fileExists(dir.file("a.wav")));
    // The file is already gone, and removal reports that as false instead of raising.
    EXPECT_FALSE(FileUtil::removeFile(dir.file("a.wav")));
}

TEST(FileUtil, CreateDirectoryReportsOtherFailures)
{
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("plain"), "x");
    // The second field is the errno value that is expected in the printed line.
    const struct {
        std::string path;
        int error;
    } cases[] = {
        {dir.file("missing/child"), ENOENT}, // parents are not created
        {dir.file("plain"), EEXIST},         // exists, but not as a directory
    };
    for (const auto& c : cases) {
        // Started and ended once per case, since GoogleTest allows one capture of standard output
        // at a time.
        testing::internal::CaptureStdout();
        try {
            FileUtil::createDirectory(c.path);
            ADD_FAILURE() << "no exception for " << c.path;
        } catch (const zkt::frameworks::base::RuntimeError& e) {
            EXPECT_EQ("Path: " + c.path + " could not be created.", std::string(e.what()));
            // The type text has no namespace here, unlike that of the exceptions raised through
            // ZKT_THROW.
            EXPECT_EQ("RuntimeError", e.getTypeText());
        }
        // The error number is found in the printed line but not in the exception's message, so
        // both outputs are needed to learn the cause.
        EXPECT_EQ("CreateDirectory error : " + c.path + " error " + std::to_string(c.error) + "\n",
                  testing::internal::GetCapturedStdout());
    }
}

TEST(FileUtil, PathsSplitAtTheLastSeparator)
{
    EXPECT_EQ("/", FileUtil::getPathSeparator());
    // Slash and backslash both separate, whichever comes last: "mixed\\dir/file" is cut at the
    // slash and keeps the backslash in its directory. The separator itself belongs to neither
    // part, so "/file" has the directory "" and not "/", and "dir/" has an empty file name.
    const struct {
        std::string path, fileName, directory;
    } cases[] = {
        {"/tmp/rec/take1.wav", "take1.wav", "/tmp/rec"},
        {"C:\\rec\\take1.wav", "take1.wav", "C:\\rec"},
        {"mixed\\dir/file", "file", "mixed\\dir"},
        {"/file", "file", ""},
        {"dir/", "", "dir"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.fileName, FileUtil::getFileName(c.path)) << c.path;
        EXPECT_EQ(c.directory, FileUtil::getDirectory(c.path)) << c.path;
    }
    // Without a separator the two functions differ: the name is the whole text, while asking for
    // the directory raises std::out_of_range.
    EXPECT_EQ("take1.wav", FileUtil::getFileName("take1.wav"));
    EXPECT_THROW(FileUtil::getDirectory("take1.wav"), std::out_of_range);
}

TEST(FileUtil, ExecutableDirectoryHoldsThisTest)
{
    const std::string dir = FileUtil::getExecutableDirectory();
    // Tied to the file name of the test binary; renaming the build target requires the same change
    // here.
    EXPECT_TRUE(FileUtil::fileExists(dir + "/zkt_base_tests")) << dir;
}

} // namespace
