// The extended desktop switched on and off while a share runs, with the real program
// (extended_live_e2e.sh) inside a network namespace of its own against the Base Unit test peer,
// judged by the frames the peer received: on a private Xorg with the dummy video driver the
// extension comes and goes during the share and the room follows; on Xvfb, which cannot grow, the
// refusal (while sharing, or asked before the first share) never keeps the user from sharing, also
// after Stop and after a new connection.
#include "ScriptChecks.h"

#include <testsupport/NamespacedTest.h>
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>
#include <testsupport/XorgDummy.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kMarker = "LUMA_EXTENDED_LIVE_E2E_INNER";
using uitest::checkValue;
using uitest::expectChecks;

std::string missingTool(bool xorg)
{
    for (const char* tool : {"openbox", "xdotool", "xsetroot", "xprop", "xwininfo", "xrandr", "import", "curl",
                             "ffmpeg", "openssl", "Xvfb"})
        if (testsupport::findProgram(tool).empty())
            return tool;
    return xorg ? testsupport::XorgDummy::missing() : std::string();
}

// extended_live_e2e.sh in `mode` inside the test's own network namespace (on a private Xorg for
// "live" and "paused"); its output, or nothing in the outer run. The switch times go to the test's output, the
// shots of each step and the client's log to <build>/extended_live_shots/<mode>.
std::string runScript(const std::string& testName, const std::string& mode)
{
    if (!testsupport::runsInOwnNetworkNamespace("ExtendedDesktopLive." + testName, kMarker))
        return std::string();
    std::unique_ptr<testsupport::XorgDummy> xorg;
    if (mode == "live" || mode == "paused") {
        xorg = std::make_unique<testsupport::XorgDummy>(3840, 2160, 256000);
        EXPECT_TRUE(xorg->isRunning()) << xorg->log();
        if (!xorg->isRunning())
            return std::string();
        xorg->exportDisplay();
    }
    testsupport::TempDir work;
    const std::string build = testsupport::binaryDir();
    const auto result = testsupport::runProcessToEnd(
        "bash",
        {testsupport::sourceDir() + "/app/eds/tests/extended_live_e2e.sh", build + "/app/lumaportal",
         build + "/tests/peers/baseunit/baseunit_peer", build + "/app/content_source/content_source_window_peer",
         work.path(), mode},
        "TERM");
    if (result.output.find("DONE") == std::string::npos)
        ADD_FAILURE() << "the script did not finish:\n" << result.output << result.error;
    namespace fs = std::filesystem;
    const fs::path shots = fs::path(build) / "extended_live_shots" / mode;
    std::error_code ignored;
    fs::remove_all(shots, ignored);
    fs::create_directories(shots.parent_path(), ignored);
    fs::copy(fs::path(work.path()) / "shots", shots, fs::copy_options::recursive, ignored);
    fs::copy(fs::path(work.path()) / "client.log", shots / "client.log", ignored);
    for (size_t at = result.output.find("TIME "); at != std::string::npos; at = result.output.find("TIME ", at + 1))
        std::cout << result.output.substr(at, result.output.find('\n', at) - at) << "\n";
    return result.output;
}

const char* const kScreen = "You are sharing your screen";

} // namespace

// Share -> ENABLE -> a window dragged onto the new monitor shows in the room -> DISABLE -> the
// monitor is gone, the window back, the room shows the first monitor -> Stop -> Share does not extend.
// While it is on, the tray's tooltip and the quit question name the extended desktop as the window does.
TEST(ExtendedDesktopLive, SwitchedOnAndOffWhileSharingOnXorg)
{
    const std::string missing = missingTool(true);
    if (!missing.empty())
        GTEST_SKIP() << "needs " << missing;
    const std::string out = runScript("SwitchedOnAndOffWhileSharingOnXorg", "live");
    if (out.empty())
        return;
    SCOPED_TRACE(out);
    expectChecks(out, {
                     {"supported", "true"},
                     {"size-before", "1920x1080"},
                     {"first-state", "sharing"},
                     {"first-room", "first monitor"},
                     {"first-centre", "magenta"},
                     {"first-says", kScreen},
                     // On: the monitor during the share, the room leaves the first monitor, the window says so.
                     {"on-state", "sharing"},
                     {"on-size", "3840x1080"},
                     {"on-monitors", "2"}});
    EXPECT_NE(checkValue(out, "on-virtual-monitor").find("VIRTUAL-0 1920/"), std::string::npos);
    expectChecks(out, {
                     {"on-says", "You are sharing the extended desktop, the screen to the right of yours"},
                     {"on-tooltip", "Lumaportal: sharing the extended desktop in Extended Room"},
                     {"on-source", "extendedDesktop"},
                     {"on-quit", "You are sharing the extended desktop in Extended Room. Quitting Lumaportal stops sharing."},
                     {"on-room-green-pixels", "0"},
                     {"on-room-cyan", "yes"},
                     {"on-room-magenta-pixels", "0"},
                     // Off: the monitor gone while the share goes on, the window home and in the room's picture.
                     {"off-state", "sharing"},
                     {"off-size", "1920x1080"},
                     {"off-monitors", "1"},
                     {"off-removed-while-sharing", "1"},
                     {"off-cyan-home", "yes"},
                     {"off-room-green", "yes"},
                     {"off-room-cyan-pixels", "many"},
                     {"off-sentence", "The extended desktop is off. The room shows your screen again."},
                     {"off-says", kScreen},
                     // Stop and a further share: nothing half-done, nothing extended again.
                     {"stop-size", "1920x1080"},
                     {"stop-monitors", "1"},
                     {"next-state", "sharing"},
                     {"next-room", "first monitor"},
                     {"next-monitors", "1"},
                     {"next-size", "1920x1080"},
                     {"next-says", kScreen},
                     {"mark-after", "0"},
                     {"added-lines", "1"},
                     {"lost-reports", "0"},
                     {"qml-warnings", "0"}});
}

// Share -> ENABLE -> PAUSE, windows moved on the new monitor -> RESUME -> PAUSE -> DISABLE -> RESUME
// -> PAUSE -> ENABLE -> RESUME -> Stop: while paused no new picture reaches the room, whatever moves
// or switches meanwhile, and the pause holds; each Resume's first frame shows the screen as it is.
TEST(ExtendedDesktopLive, PauseHoldsWhileTheExtendedDesktopIsSharedAndSwitchedOnXorg)
{
    const std::string missing = missingTool(true);
    if (!missing.empty())
        GTEST_SKIP() << "needs " << missing;
    const std::string out = runScript("PauseHoldsWhileTheExtendedDesktopIsSharedAndSwitchedOnXorg", "paused");
    if (out.empty())
        return;
    SCOPED_TRACE(out);
    expectChecks(out, {{"first-state", "sharing"}, {"first-room", "first monitor"}, {"on-monitors", "2"},
                       {"on-room-cyan", "yes"},
                       {"off-paused-sentence",
                        "The extended desktop is off. The room shows your screen again when you resume."}});
    // Each pause: what the room got meanwhile, what holds, and the first frame after Resume.
    struct Round {
        const char* name;
        std::vector<std::string> unseen; // checks counting frames that show what changed while paused
        const char* monitors;            // after the round's switch, if any
    };
    const Round rounds[] = {{"extended", {"extended-yellow-frames", "extended-magenta-frames"}, nullptr},
                            {"off", {"off-green-frames"}, "1"},
                            {"on-again", {"on-again-yellow-frames"}, "2"}};
    for (const Round& r : rounds) {
        const std::string n = r.name;
        SCOPED_TRACE(n);
        const std::pair<const char*, const char*> each[] = {{"-paused", "yes"},
                                                            {"-says", "Sharing is paused"},
                                                            {"-still-paused", "true"},
                                                            {"-still-state", "sharing"},
                                                            {"-still-says", "Sharing is paused"},
                                                            {"-frames-while-paused", "at most 2"},
                                                            {"-first-after-resume", "yes"},
                                                            {"-held-back", "some"},
                                                            {"-resumed-paused", "false"}};
        for (const auto& [suffix, value] : each)
            EXPECT_EQ(checkValue(out, n + suffix), value) << "CHECK " << n << suffix;
        for (const std::string& unseen : r.unseen)
            EXPECT_EQ(checkValue(out, unseen), "0") << unseen;
        if (r.monitors) {
            EXPECT_EQ(checkValue(out, n + "-monitors"), r.monitors);
            EXPECT_EQ(checkValue(out, n + "-state"), "sharing");
        }
    }
    expectChecks(out, {{"live-room-cyan", "yes"}, {"stop-monitors", "1"}, {"lost-reports", "0"}, {"qml-warnings", "0"}});
}

// What both Xvfb sequences leave: every share reached the room, the one refusal was told once and
// logged once, and the display is as it was.
void expectSharingNeverBlocked(const std::string& out)
{
    EXPECT_EQ(checkValue(out, "supported"), "false");
    EXPECT_EQ(checkValue(out, "enable-sentence"),
              "The extended desktop is not available: this display cannot be made larger for a second screen.");
    EXPECT_EQ(checkValue(out, "enable-refusals-logged"), "1");
    for (const char* share : {"first", "again", "reconnected"}) {
        EXPECT_EQ(checkValue(out, std::string(share) + "-state"), "sharing") << share;
        EXPECT_EQ(checkValue(out, std::string(share) + "-room"), "first monitor") << share;
    }
    expectChecks(out, {
                     {"first-says", kScreen},
                     {"reconnected-says", kScreen},
                     {"refusals-logged", "1"},
                     {"share-refusals", "0"},
                     {"size-after", checkValue(out, "size-before")},
                     {"monitors-after", "1"},
                     {"mark-after", "0"},
                     {"qml-warnings", "0"}});
}

// Share -> ENABLE refused -> Stop -> Share: frames -> Disconnect -> connect -> Share: frames.
TEST(ExtendedDesktopLive, RefusedWhileSharingOnXvfbNeverBlocksSharing)
{
    const std::string missing = missingTool(false);
    if (!missing.empty())
        GTEST_SKIP() << "needs " << missing;
    const std::string out = runScript("RefusedWhileSharingOnXvfbNeverBlocksSharing", "while");
    if (out.empty())
        return;
    SCOPED_TRACE(out);
    expectSharingNeverBlocked(out);
    expectChecks(out, {
                     {"enable-state", "sharing"},
                     {"enable-room-goes-on", "yes"},
                     {"enable-says", kScreen}});
}

// The same with ENABLE asked before the first connection and the first Share.
TEST(ExtendedDesktopLive, RefusedBeforeTheFirstShareOnXvfbNeverBlocksSharing)
{
    const std::string missing = missingTool(false);
    if (!missing.empty())
        GTEST_SKIP() << "needs " << missing;
    const std::string out = runScript("RefusedBeforeTheFirstShareOnXvfbNeverBlocksSharing", "before");
    if (out.empty())
        return;
    SCOPED_TRACE(out);
    expectSharingNeverBlocked(out);
}
