// The test desktops end the programs they started once the test ran; a program a test ended itself
// (the portal, PipeWire) was reaped long before, and with process numbers wrapping quickly in a test
// run its number may by then be another test's program, even the test program itself.
#include "testsupport/Process.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(RigCleanupTest, EndsOnlyTheProgramsStillItsOwn)
{
    if (testsupport::findProgram("unshare").empty())
        GTEST_SKIP() << "unshare is not installed";
    testsupport::TempDir work;
    const auto result = testsupport::runProcess(
        "unshare", {"--user", "--map-root-user", "--pid", "--fork", "--mount", "--mount-proc", "bash",
                    testsupport::sourceDir() + "/tests/support/tests/rig_cleanup.sh", testsupport::sourceDir(),
                    work.path()});
    ASSERT_EQ(result.exitCode, 0) << result.output << result.error;
    EXPECT_NE(result.output.find("victim alive"), std::string::npos) << result.output << result.error;
    EXPECT_NE(result.output.find("live ended"), std::string::npos) << result.output << result.error;
}

} // namespace
