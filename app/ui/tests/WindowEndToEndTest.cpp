// The window road of the real program by mouse (window_e2e.sh), for the large and the compact
// window, each in a network namespace of its own against the Base Unit test peer: the client's window
// carries the launcher's WM_CLASS class and icon (xprop); a window of one
// colour picked in the picker reaches the room (the centre of the peer's last decoded frame has its
// colour), window -> screen -> window switches each reach it, the picker lists the screen and the
// windows and follows windows that open and close while it is open, and a window that is gone when
// it is picked gives a sentence while the share before goes on live (or, from ready, nothing is
// shared and Share works afterwards); every text that names the share (card, tray, quit question,
// notice) names the window by its current title, or the screen; and a window that never gives a picture (window_nopicture_e2e.sh)
// is given up after about 5 s with the same sentence, from ready and while the screen is shared;
// shares picked right after the Base Unit closed the connection reach the room (reconnect_e2e.sh);
// and Pause holds what the window says about the share (pause_e2e.sh).
#include "PauseChecks.h"
#include "ScriptChecks.h"

#include <testsupport/NamespacedTest.h>
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>


namespace {

const char* const kMarker = "LUMA_UI_WINDOW_E2E_INNER";

using uitest::checkValue;

const std::string kNotCapturable = "This window cannot be shared. Choose another window or share your screen.";
const std::string kClosed = "This window was closed. Choose another window or share your screen.";

// Runs one of the window scripts with the client, the test Base Unit, the window peer, a work folder
// and `more` arguments; its whole output.
testsupport::ProcessResult runWindowScript(const std::string& script, const std::vector<std::string>& more)
{
    testsupport::TempDir work;
    const std::string build = testsupport::binaryDir();
    std::vector<std::string> arguments = {testsupport::sourceDir() + "/app/ui/tests/" + script,
                                          build + "/app/lumaportal", build + "/tests/peers/baseunit/baseunit_peer",
                                          build + "/app/content_source/content_source_window_peer", work.path()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return testsupport::runProcessToEnd("bash", arguments, "TERM");
}

void windowRoad(const std::string& ui)
{
    const auto result = runWindowScript("window_e2e.sh", {ui});
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    // The window tied to the launcher: its class and its icon.
    EXPECT_EQ(checkValue(out, "wm-class"), R"("lumaportal", "Lumaportal App")");
    EXPECT_EQ(checkValue(out, "wm-icon"), "yes");
    // The picker: the screen and the window, no "no window" text, neither when sharing.
    EXPECT_EQ(checkValue(out, "picker-screen-listed"), "yes");
    EXPECT_EQ(checkValue(out, "picker-empty-text"), "false");
    EXPECT_EQ(checkValue(out, "picker-empty-text-sharing"), "false");
    // Window, screen, window: each reaches the room.
    EXPECT_EQ(checkValue(out, "window-shared"), "yes");
    EXPECT_EQ(checkValue(out, "room-magenta"), "yes");
    EXPECT_EQ(checkValue(out, "sharing-text"), "You are sharing a window: Magenta sheet");
    EXPECT_EQ(checkValue(out, "room-screen"), "yes");
    EXPECT_EQ(checkValue(out, "state-after-screen"), "sharing");
    // Every place names what the room shows: the window by its title as it is now, or the screen.
    const std::string tail = ". To stop sharing, open Lumaportal from its icon in the tray.";
    uitest::expectChecks(out, {
        {"window-card", "You are sharing a window: Magenta sheet"},
        {"window-tooltip", "Lumaportal: sharing the window \"Magenta sheet\" in Window Room"},
        {"window-source", "window:Magenta sheet"},
        {"window-quit", "You are sharing the window \"Magenta sheet\" in Window Room. Quitting Lumaportal stops sharing."},
        {"window-quit-paused", "Sharing the window \"Magenta sheet\" in Window Room is paused. Quitting Lumaportal ends it."},
        {"window-notice", "The window \"Magenta sheet\" is still shown in Window Room" + tail},
        {"retitled-card", "You are sharing a window: Quarterly Figures"},
        {"retitled-tooltip", "Lumaportal: sharing the window \"Quarterly Figures\" in Window Room"},
        {"retitled-source", "window:Quarterly Figures"},
        {"retitled-quit", "You are sharing the window \"Quarterly Figures\" in Window Room. Quitting Lumaportal stops sharing."},
        {"retitled-quit-paused",
         "Sharing the window \"Quarterly Figures\" in Window Room is paused. Quitting Lumaportal ends it."},
        {"retitled-notice", "The window \"Quarterly Figures\" is still shown in Window Room" + tail},
        {"room-retitled", "yes"},
        {"screen-card", "You are sharing your screen"},
        {"screen-tooltip", "Lumaportal: sharing your screen in Window Room"},
        {"screen-source", "screen:"},
        {"screen-quit", "You are sharing your screen in Window Room. Quitting Lumaportal stops sharing."},
        {"screen-quit-paused", "Sharing in Window Room is paused. Quitting Lumaportal ends it."},
        {"screen-notice", "Your screen is still shown in Window Room" + tail},
        {"room-screen-still", "yes"},
    });
    // The open picker follows windows that come and go: a new one is added, a closed one stays marked.
    EXPECT_EQ(checkValue(out, "picker-refresh-new"), "yes");
    EXPECT_EQ(checkValue(out, "room-cyan"), "yes");
    EXPECT_EQ(checkValue(out, "state-after-cyan"), "sharing");
    EXPECT_EQ(checkValue(out, "picker-refresh-gone"), "yes");
    // Nothing moves under the pointer; a window gone when picked gives a sentence, the share goes on.
    EXPECT_EQ(checkValue(out, "gone-tile-still-under-pointer"), "yes");
    EXPECT_EQ(checkValue(out, "gone-tile-marked"), "yes");
    const std::string& sentence = kClosed;
    EXPECT_EQ(checkValue(out, "uncapturable-message"), sentence);
    EXPECT_EQ(checkValue(out, "state-after-uncapturable"), "sharing");
    EXPECT_EQ(checkValue(out, "room-still-cyan"), "yes");
    EXPECT_EQ(checkValue(out, "room-cyan-wide"), "yes");
    EXPECT_EQ(checkValue(out, "room-cyan-narrowed"), "yes"); // live: the narrowed window reached the room
    EXPECT_EQ(checkValue(out, "sharing-text-after-uncapturable"), "You are sharing a window: Cyan sheet");
    // From ready: the sentence, nothing asked of the room, and Share shares the screen afterwards.
    EXPECT_EQ(checkValue(out, "stopped"), "yes");
    EXPECT_EQ(checkValue(out, "uncapturable-ready-message"), sentence);
    EXPECT_EQ(checkValue(out, "uncapturable-ready-asked"), "0");
    EXPECT_EQ(checkValue(out, "state-after-uncapturable-ready"), "ready to share");
    EXPECT_EQ(checkValue(out, "shared-again"), "yes");
    EXPECT_EQ(checkValue(out, "room-shared-again"), "yes");
    EXPECT_EQ(checkValue(out, "sharing-text-screen"), "You are sharing your screen");
    EXPECT_NE(out.find("PROBE codec_name=h264 nb_read_frames="), std::string::npos);
    EXPECT_EQ(out.find("QML WARNING"), std::string::npos);
    EXPECT_NE(out.find("DONE"), std::string::npos);
}

// The window hides itself again whenever it is shown, so its capture never gets a picture.
void noPictureRoad()
{
    const auto result = runWindowScript("window_nopicture_e2e.sh", {});
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    // From ready, nothing chosen before: given up after the first-picture limit, nothing stays shared.
    EXPECT_EQ(checkValue(out, "first-remapped"), "yes"); // the pick showed it; it hid again
    EXPECT_EQ(checkValue(out, "first-message"), kNotCapturable);
    EXPECT_EQ(checkValue(out, "first-after-5s"), "yes");
    EXPECT_EQ(checkValue(out, "lines-after-first"), "1");
    EXPECT_EQ(checkValue(out, "state-after-first"), "ready to share");
    EXPECT_EQ(checkValue(out, "shared-screen"), "yes");
    EXPECT_EQ(checkValue(out, "room-screen"), "yes");
    EXPECT_EQ(checkValue(out, "sharing-text-screen"), "You are sharing your screen");
    // While the screen is shared: given up, the screen share goes on live.
    EXPECT_EQ(checkValue(out, "second-remapped"), "yes");
    EXPECT_EQ(checkValue(out, "second-message"), kNotCapturable);
    EXPECT_EQ(checkValue(out, "second-after-5s"), "yes");
    EXPECT_EQ(checkValue(out, "lines-after-second"), "2");
    EXPECT_EQ(checkValue(out, "state-after-second"), "sharing");
    EXPECT_EQ(checkValue(out, "sharing-text-after-second"), "You are sharing your screen");
    EXPECT_EQ(checkValue(out, "room-screen-live"), "yes");
    EXPECT_EQ(out.find("QML WARNING"), std::string::npos);
    EXPECT_NE(out.find("DONE"), std::string::npos);
}

bool toolsPresent()
{
    for (const char* tool : {"Xvfb", "openbox", "wmctrl", "xdotool", "xsetroot", "xprop", "xwininfo", "import",
                             "curl", "ffmpeg", "ffprobe", "openssl"})
        if (testsupport::findProgram(tool).empty()) {
            std::cout << tool << " is not installed\n";
            return false;
        }
    return true;
}

} // namespace

TEST(UiWindow, LargeWindowRoadByMouse)
{
    if (!toolsPresent())
        GTEST_SKIP() << "a tool of the desktop is missing";
    if (!testsupport::runsInOwnNetworkNamespace("UiWindow.LargeWindowRoadByMouse", kMarker))
        return;
    windowRoad("LARGE");
}

TEST(UiWindow, CompactWindowRoadByMouse)
{
    if (!toolsPresent())
        GTEST_SKIP() << "a tool of the desktop is missing";
    if (!testsupport::runsInOwnNetworkNamespace("UiWindow.CompactWindowRoadByMouse", kMarker))
        return;
    windowRoad("MINI");
}

// The Base Unit closes the connection of a client that stood still while it shared (held until the
// connection is gone), the client connects again, and at once the person picks a window and then
// the screen: each reaches the room and stays shared; twice in a row (reconnect_e2e.sh).
TEST(UiWindow, ASharePickedRightAfterTheBaseUnitClosedTheConnectionReachesTheRoom)
{
    if (!toolsPresent() || testsupport::findProgram("ss").empty())
        GTEST_SKIP() << "a tool of the desktop is missing";
    if (!testsupport::runsInOwnNetworkNamespace(
            "UiWindow.ASharePickedRightAfterTheBaseUnitClosedTheConnectionReachesTheRoom", kMarker))
        return;
    const auto result = runWindowScript("reconnect_e2e.sh", {"LARGE"});
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    EXPECT_EQ(checkValue(out, "first-shared"), "yes");
    EXPECT_EQ(checkValue(out, "room-first"), "yes");
    for (const std::string round : {"1", "2"}) {
        SCOPED_TRACE("round " + round);
        EXPECT_EQ(checkValue(out, "closed-" + round), "yes");
        EXPECT_EQ(checkValue(out, "reconnected-" + round), "yes");
        EXPECT_EQ(checkValue(out, "window-shared-" + round), "yes");
        EXPECT_EQ(checkValue(out, "room-window-" + round), "yes");
        EXPECT_EQ(checkValue(out, "window-kept-" + round), "yes");
        EXPECT_EQ(checkValue(out, "room-screen-" + round), "yes");
        EXPECT_EQ(checkValue(out, "state-after-screen-" + round), "sharing");
    }
    // No reply the client could not place, no window given up for want of a picture.
    EXPECT_NE(out.find(" NOPENDING 0 GIVENUP 0"), std::string::npos);
    EXPECT_EQ(out.find("QML WARNING"), std::string::npos);
    EXPECT_NE(out.find("DONE"), std::string::npos);
}

TEST(UiWindow, NoPictureWindowIsGivenUp)
{
    if (!toolsPresent())
        GTEST_SKIP() << "a tool of the desktop is missing";
    if (!testsupport::runsInOwnNetworkNamespace("UiWindow.NoPictureWindowIsGivenUp", kMarker))
        return;
    noPictureRoad();
}

// Pause and Resume by mouse, keyboard and REST (pause_e2e.sh): every sentence the window says about
// the share is checked against the frames the room received. While "Sharing is paused" no frame
// beyond the two already past the pause shows what was painted, also after "Switch screen or
// window" to a window and through a connection the Base Unit closed and the client took up again;
// the first frame after Resume shows the screen as it is now; a pause ends with its share.
TEST(UiPause, PauseHoldsWhatTheWindowSaysAndResumeShowsTheScreenAsItIs)
{
    if (!toolsPresent() || testsupport::findProgram("ss").empty())
        GTEST_SKIP() << "a tool of the desktop is missing";
    if (!testsupport::runsInOwnNetworkNamespace("UiPause.PauseHoldsWhatTheWindowSaysAndResumeShowsTheScreenAsItIs",
                                                kMarker))
        return;
    const auto result = runWindowScript("pause_e2e.sh", {"LARGE"});
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    using uitest::PauseRow;
    // The screen, by mouse and by keyboard; switched to a window while paused; the window painted
    // while paused; through a connection the Base Unit closed.
    EXPECT_EQ(uitest::checkValue(out, "room-1-live"), "yes");
    for (const char* row : {"1", "1-keys", "3", "4"})
        uitest::expectPausedRow(out, row, PauseRow::Round);
    uitest::expectPausedRow(out, "2", PauseRow::Switch);
    uitest::expectChecks(out, {{"1-sharing-text", "You are sharing your screen"},
                               {"2-state", "sharing"},
                               {"2-sharing-text", "You are sharing a window: Magenta sheet"},
                               {"3-sharing-text", "You are sharing a window: Magenta sheet"},
                               {"room-4-screen", "yes"},
                               {"4-closed", "yes"},
                               {"4-reconnected", "yes"},
                               {"4-state-after-reconnect", "sharing"},
                               {"4-card-after-reconnect", "Sharing is paused"},
                               // Pause, Stop: the source taken back, nothing shown; Share: live.
                               {"5-card", "Sharing is paused"},
                               {"5-taken-back", "yes"},
                               {"5-stopped-paints-shown", "0"},
                               {"5-shared-again", "yes"},
                               {"5-sharing-text", "You are sharing your screen"},
                               {"room-5-live", "yes"}});
    EXPECT_LE(uitest::checkNumber(out, "5-stopped-while-paused"), 2);
    EXPECT_NE(out.find("PROBE codec_name=h264"), std::string::npos);
    EXPECT_EQ(out.find("QML WARNING"), std::string::npos);
    EXPECT_NE(out.find("DONE"), std::string::npos);
}
