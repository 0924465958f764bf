// The extended desktop of the real program end to end (extended_e2e.sh) on a private Xorg with the
// dummy video driver, inside a network namespace of its own, against the Base Unit test peer: the
// screen grows and a second monitor appears, a window dragged onto it is what the room shows and a
// window on the first monitor is not, stopping gives everything back, and a client killed while
// extended is undone by its next start. On a server that claims it can grow but cannot grow far
// enough, extending is refused when the share starts, the screen is shared instead, and nothing is
// left half-done.
#include "ScriptChecks.h"

#include <testsupport/NamespacedTest.h>
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>
#include <testsupport/XorgDummy.h>

#include <gtest/gtest.h>

namespace {

const char* const kMarker = "LUMA_EXTENDED_E2E_INNER";
using uitest::checkValue;

std::string missingTool()
{
    for (const char* tool : {"openbox", "wmctrl", "xdotool", "xsetroot", "xprop", "xwininfo", "xrandr", "import",
                             "curl", "ffmpeg", "ffprobe", "openssl"})
        if (testsupport::findProgram(tool).empty())
            return tool;
    return testsupport::XorgDummy::missing();
}

// extended_e2e.sh in `mode` ("" or "refused") on a private Xorg of that video memory, inside the
// network namespace of the test's own; its output (the CHECK lines), or nothing in the outer run.
std::string runScript(const std::string& testName, const std::string& mode, int videoRamKb)
{
    if (!testsupport::runsInOwnNetworkNamespace("ExtendedDesktopEndToEnd." + testName, kMarker))
        return std::string();
    testsupport::XorgDummy xorg(mode.empty() ? 3840 : 1920, mode.empty() ? 2160 : 1080, videoRamKb);
    EXPECT_TRUE(xorg.isRunning()) << xorg.log();
    if (!xorg.isRunning())
        return std::string();
    xorg.exportDisplay();
    testsupport::TempDir work;
    const std::string build = testsupport::binaryDir();
    std::vector<std::string> arguments{testsupport::sourceDir() + "/app/eds/tests/extended_e2e.sh",
                                       build + "/app/lumaportal", build + "/tests/peers/baseunit/baseunit_peer",
                                       build + "/app/content_source/content_source_window_peer", work.path()};
    if (!mode.empty())
        arguments.push_back(mode);
    const auto result = testsupport::runProcessToEnd("bash", arguments, "TERM");
    if (result.output.find("DONE") == std::string::npos)
        ADD_FAILURE() << "the script did not finish:\n" << result.output << result.error;
    return result.output;
}

} // namespace

TEST(ExtendedDesktopEndToEnd, GrowsShowsTheDraggedWindowAndGivesEverythingBack)
{
    const std::string missing = missingTool();
    if (!missing.empty())
        GTEST_SKIP() << "needs " << missing;
    const std::string out = runScript("GrowsShowsTheDraggedWindowAndGivesEverythingBack", "", 256000);
    if (out.empty())
        return;
    SCOPED_TRACE(out);
    EXPECT_EQ(checkValue(out, "supported"), "true");
    EXPECT_EQ(checkValue(out, "size-before"), "1920x1080");
    EXPECT_EQ(checkValue(out, "shared"), "yes");
    EXPECT_EQ(checkValue(out, "size-extended"), "3840x1080");
    EXPECT_EQ(checkValue(out, "monitors-extended"), "2");
    EXPECT_NE(checkValue(out, "virtual-monitor").find("VIRTUAL-0 1920/"), std::string::npos);
    EXPECT_EQ(checkValue(out, "room-cyan"), "yes");
    EXPECT_EQ(checkValue(out, "room-cyan-pixels"), "many");
    EXPECT_EQ(checkValue(out, "room-magenta-pixels"), "0");
    EXPECT_EQ(checkValue(out, "size-after-stop"), "1920x1080");
    EXPECT_EQ(checkValue(out, "monitors-after-stop"), "1");
    EXPECT_EQ(checkValue(out, "cyan-back"), "yes");
    EXPECT_EQ(checkValue(out, "magenta-stayed"), "yes");
    EXPECT_EQ(checkValue(out, "size-extended-again"), "3840x1080");
    EXPECT_EQ(checkValue(out, "size-after-kill"), "3840x1080");
    EXPECT_EQ(checkValue(out, "monitors-after-kill"), "2");
    EXPECT_EQ(checkValue(out, "size-after-restart"), "1920x1080");
    EXPECT_EQ(checkValue(out, "monitors-after-restart"), "1");
    EXPECT_EQ(checkValue(out, "recovered"), "1");
    EXPECT_NE(checkValue(out, "installed-line").find("the screen can grow from 1920x1080"), std::string::npos);
}

// The Xorg says RandR may make its screen up to 32767x32767, but its video memory (12000 KiB) holds
// no screen of 3840x1080 (16200 KiB): the driver is installed and the refusal comes when the share
// starts; the share goes ahead with the screen, and the next one asks no more.
TEST(ExtendedDesktopEndToEnd, RefusedWhenSharingStartsSharesTheScreenAndLeavesNothingHalfDone)
{
    const std::string missing = missingTool();
    if (!missing.empty())
        GTEST_SKIP() << "needs " << missing;
    const std::string out = runScript("RefusedWhenSharingStartsSharesTheScreenAndLeavesNothingHalfDone", "refused", 12000);
    if (out.empty())
        return;
    SCOPED_TRACE(out);
    EXPECT_EQ(checkValue(out, "supported"), "true");
    EXPECT_EQ(checkValue(out, "size-before"), "1920x1080");
    EXPECT_EQ(checkValue(out, "refused-sentence"), "The extended desktop could not be added, so your screen is shared.");
    EXPECT_EQ(checkValue(out, "refused-state"), "sharing");
    EXPECT_EQ(checkValue(out, "refused-log"), "1");
    EXPECT_EQ(checkValue(out, "refused-reason"),
              "Extended desktop refused when sharing: the X server refused a screen of 3840x1080");
    EXPECT_EQ(checkValue(out, "refused-size"), "1920x1080");
    EXPECT_EQ(checkValue(out, "refused-monitors"), "1");
    EXPECT_EQ(checkValue(out, "refused-mark"), "0");
    EXPECT_EQ(checkValue(out, "refused-room"), "screen");
    EXPECT_EQ(checkValue(out, "again-state"), "sharing");
    EXPECT_EQ(checkValue(out, "again-room"), "frames");
    EXPECT_EQ(checkValue(out, "again-log"), "1");
    EXPECT_EQ(checkValue(out, "again-size"), "1920x1080");
    EXPECT_EQ(checkValue(out, "again-monitors"), "1");
}
