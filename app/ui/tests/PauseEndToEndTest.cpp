// Pause and Resume of the real program by mouse, keyboard and REST (pause_e2e.sh), in a network
// namespace of its own against the Base Unit test peer on a private Xvfb: every sentence the window
// says about the share is checked against the frames the room received. While "Sharing is paused"
// no frame beyond the two already past the pause shows what was painted, also after "Switch screen
// or window" to a window and through a connection the Base Unit closed and the client took up
// again; the first frame after Resume shows the screen as it is now; a pause ends with its share.
#include "ScriptChecks.h"

#include <testsupport/NamespacedTest.h>
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

const char* const kPauseMarker = "LUMA_UI_PAUSE_E2E_INNER";

bool pauseToolsPresent()
{
    for (const char* tool : {"Xvfb", "openbox", "wmctrl", "xdotool", "xsetroot", "xprop", "xwininfo", "import", "curl",
                             "ffmpeg", "ffprobe", "openssl", "ss"})
        if (testsupport::findProgram(tool).empty()) {
            std::cout << tool << " is not installed\n";
            return false;
        }
    return true;
}

} // namespace

TEST(UiPause, PauseHoldsWhatTheWindowSaysAndResumeShowsTheScreenAsItIs)
{
    if (!pauseToolsPresent())
        GTEST_SKIP() << "a tool of the desktop is missing";
    if (!testsupport::runsInOwnNetworkNamespace("UiPause.PauseHoldsWhatTheWindowSaysAndResumeShowsTheScreenAsItIs",
                                                kPauseMarker))
        return;
    testsupport::TempDir work;
    const std::string build = testsupport::binaryDir();
    const auto result = testsupport::runProcessToEnd(
        "bash", {testsupport::sourceDir() + "/app/ui/tests/pause_e2e.sh", build + "/app/lumaportal",
                 build + "/tests/peers/baseunit/baseunit_peer", build + "/app/content_source/content_source_window_peer",
                 work.path(), "LARGE"},
        "TERM");
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    const std::string paused = "Sharing is paused";
    uitest::expectChecks(out, {
                                  // 1. Pause by mouse, paints, Resume by keyboard.
                                  {"room-1-live", "yes"},
                                  {"1-paused-text", "yes"},
                                  {"1-pause-logged", "yes"},
                                  {"1-frames-while-paused", "ok"},
                                  {"1-paints-in-room", "0"},
                                  {"1-resumed", "yes"},
                                  {"room-1-live-again", "yes"},
                                  {"1-sharing-text", "You are sharing your screen"},
                                  // 2. Switched to a window while paused.
                                  {"2-paused-text", "yes"},
                                  {"2-pause-logged", "yes"},
                                  {"2-paused-text-after-switch", paused},
                                  {"2-state-after-switch", "sharing"},
                                  {"2-frames-while-paused", "ok"},
                                  {"2-window-in-room", "0"},
                                  {"2-resumed", "yes"},
                                  {"2-sharing-text", "You are sharing a window: Magenta sheet"},
                                  // 3. Through a connection the Base Unit closed.
                                  {"room-3-screen", "yes"},
                                  {"3-paused-text", "yes"},
                                  {"3-pause-logged", "yes"},
                                  {"3-closed", "yes"},
                                  {"3-reconnected", "yes"},
                                  {"3-state-after-reconnect", "sharing"},
                                  {"3-paused-text-after-reconnect", paused},
                                  {"3-frames-while-paused", "ok"},
                                  {"3-paints-in-room", "0"},
                                  {"3-resumed", "yes"},
                                  // 4. Pause, Stop: nothing shown; Share: live.
                                  {"4-taken-back", "yes"},
                                  {"4-frames-while-stopped", "ok"},
                                  {"4-paints-in-room-while-stopped", "0"},
                                  {"4-shared-again", "yes"},
                                  {"4-sharing-text", "You are sharing your screen"},
                                  {"room-4-live", "yes"},
                              });
    // The paused share looked at every paint of row 1 and held it back.
    EXPECT_GE(std::atoi(uitest::checkValue(out, "1-held-back").c_str()), 4);
    EXPECT_NE(out.find("PROBE codec_name=h264"), std::string::npos);
    EXPECT_EQ(out.find("QML WARNING"), std::string::npos);
    EXPECT_NE(out.find("DONE"), std::string::npos);
}
