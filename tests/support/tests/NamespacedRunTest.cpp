// A test that runs in namespaces of its own (runsInOwnNetworkNamespace) gets a private /tmp, yet finds
// its checkout and its build wherever they are: people and CI systems clone under /tmp, into folders
// with spaces, onto file systems of their own.
#include "testsupport/NamespacedTest.h"
#include "testsupport/Process.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const char kCopyInner[] = "LUMA_NAMESPACED_RUN_INNER";
// Set for the copy of this program in the checkout under /tmp: the folder the checkout lies in.
const char kCheckoutParent[] = "LUMA_NAMESPACED_RUN_PARENT";
const char kCopyTestName[] = "NamespacedRun.FindsItsCheckoutAndBuildUnderTmp";

// The run of the copy, in a checkout `$1` (its build in `$1/build`, the program `$1/build/program`):
// on a file system of its own when `$3` is "tmpfs" (a mount namespace of the run's own), the copy
// made there, run from its build folder, and the file the inner run wrote into the build checked
// there (the file system ends with the run).
const char kCopyRun[] =
    "d=$1 self=$2 fs=$3 filter=$4; "
    "if [ \"$fs\" = tmpfs ]; then mount -t tmpfs tmpfs \"$d\" || exit 90; fi; "
    "mkdir -p \"$d/build\" && cp \"$self\" \"$d/build/program\" && echo checkout >\"$d/marker\" || exit 91; "
    "cd \"$d/build\" && LUMA_SOURCE_DIR=\"$d\" LUMA_BINARY_DIR=\"$d/build\" ./program \"--gtest_filter=$filter\" || exit; "
    "[ \"$(cat \"$d/build/written\")\" = inner ] || { echo 'the inner run wrote nothing into the build'; exit 92; }";

} // namespace

// The copy's run: a namespaced test as any other. Inside, the checkout, the build and the working
// folder are where they were outside, the build the same folder (what the inner run writes there
// is there outside); what else lies in /tmp outside stays hidden.
TEST(NamespacedRun, FindsItsCheckoutAndBuildUnderTmp)
{
    if (const char* parent = std::getenv(kCheckoutParent)) {
        if (!testsupport::runsInOwnNetworkNamespace(kCopyTestName, kCopyInner))
            return;
        EXPECT_EQ(testsupport::readFile(testsupport::sourceDir() + "/marker"), "checkout\n");
        EXPECT_EQ(::access("program", X_OK), 0) << "the working folder is not the build";
        EXPECT_NE(::access((std::string(parent) + "/beside").c_str(), F_OK), 0)
            << "a file of the outer /tmp beside the checkout is seen";
        testsupport::writeFile(testsupport::binaryDir() + "/written", "inner");
        return;
    }
    std::string why;
    ASSERT_TRUE(testsupport::networkNamespacesAvailable(&why)) << why;
    char self[PATH_MAX] = {};
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof(self) - 1), 0);
    // Under /tmp itself, wherever $TMPDIR points.
    struct Parent {
        std::string path = "/tmp/lumatest-XXXXXX";
        ~Parent()
        {
            std::error_code error;
            std::filesystem::remove_all(path, error);
        }
    } made;
    ASSERT_NE(::mkdtemp(made.path.data()), nullptr);
    const std::string& parent = made.path;
    testsupport::writeFile(parent + "/beside", "outside");
    std::filesystem::create_directory(parent + "/real checkout");
    std::filesystem::create_directory_symlink(parent + "/real checkout", parent + "/linked checkout");
    struct Case {
        const char* what;
        std::string checkout;
        bool ownFileSystem;
    };
    for (const Case& c : {Case{"a folder with a space", parent + "/a checkout", false},
                          Case{"a file system of its own", parent + "/mounted checkout", true},
                          Case{"a symbolic link", parent + "/linked checkout", false}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directories(c.checkout);
        std::string program = "sh";
        std::vector<std::string> arguments = {"-c", kCopyRun, "sh", c.checkout, self,
                                              c.ownFileSystem ? "tmpfs" : "same", kCopyTestName};
        if (c.ownFileSystem) {
            arguments.insert(arguments.begin(), {"--user", "--map-root-user", "--mount", "sh"});
            program = "unshare";
        }
        ::setenv(kCheckoutParent, parent.c_str(), 1);
        const testsupport::ProcessResult r = testsupport::runProcess(program, arguments, std::string(), 300000);
        ::unsetenv(kCheckoutParent);
        EXPECT_EQ(r.exitCode, 0) << r.output << r.error;
        EXPECT_NE(r.output.find("[  PASSED  ] 1 test"), std::string::npos) << r.output << r.error;
    }
}
