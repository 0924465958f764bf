// What the window says about a share stays true through the sequences that interrupt it, checked end
// to end with the real program against the Base Unit test peer, each script in a network namespace
// of its own (claims_*_e2e.sh): the room's side (frames decoded, the sources it believes it shows)
// against every place that speaks of the share (the card, the header, the tray's tooltip and notice,
// the quit question, the toasts and dialogs, REST's state, shared source and selected screens, the
// controls shown). The sentences are held once, below; each test's table names the phase each place
// is expected in.
// LUMA_CLAIMS_CLIENT names another client program to run the rows against (a build of an earlier
// commit, to see which rows it fails); LUMA_CLAIMS_REPLAY names a folder of outputs kept from earlier
// runs (<script name without .sh>[-<argument>].out) to judge instead of running the scripts;
// LUMA_CLAIMS_KEEP names a folder that keeps each script's work folder (its logs and shots).
#include "PauseChecks.h"
#include "ScriptChecks.h"

#include <testsupport/NamespacedTest.h>
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kMarker = "LUMA_UI_CLAIMS_E2E_INNER";

using uitest::checkValue;

// --- What the person reads, by phase (the room is "Test Room") ---
namespace text {
const std::string kReadyCard = "Connected and ready to share";
const std::string kScreenCard = "You are sharing your screen";
const std::string kWindowCard = "You are sharing a window: Magenta sheet";
const std::string kPausedCard = "Sharing is paused";
const std::string kResumingCard = "The connection to Test Room was interrupted; trying again …";
const std::string kResumingStopCard = "The connection to Test Room was interrupted; trying again to stop your share …";
const std::string kPasscodeCard = "Test Room asks for its passcode again. Enter it to go on sharing.";
const std::string kReadyTip = "Lumaportal: connected to Test Room, ready to share";
const std::string kScreenTip = "Lumaportal: sharing your screen in Test Room";
const std::string kWindowTip = "Lumaportal: sharing the window \"Magenta sheet\" in Test Room";
const std::string kPausedTip = "Lumaportal: sharing in Test Room is paused";
const std::string kRefusedTip = "Lumaportal: connected to Test Room; the room did not show your share";
const std::string kEndedTip = "Lumaportal: connected to Test Room; your share ended";
const std::string kPasscodeTip = "Lumaportal: Test Room asks for its passcode again";
const std::string kNotConnectedTip = "Lumaportal: not connected";
const std::string kScreenQuit = "You are sharing your screen in Test Room. Quitting Lumaportal stops sharing.";
const std::string kPausedQuit = "Sharing in Test Room is paused. Quitting Lumaportal ends it.";
const std::string kWindowPausedQuit = "Sharing the window \"Magenta sheet\" in Test Room is paused. Quitting Lumaportal ends it.";
const std::string kPasscodeQuit = "Test Room asks for its passcode again; your share waits for it. Quitting Lumaportal "
                                  "ends the share when Test Room ends the session, within about half a minute.";
const std::string kPasscodeDisconnect = "Test Room asks for its passcode again; your share waits for it. Disconnecting "
                                        "ends the share when Test Room ends the session, within about half a minute.";
const std::string kRefused3003 = "The room did not show your share: \"Sharing not allowed\".";
const std::string kRefused3004 = "The room did not show your share: \"Update in progress\".";
const std::string kTakenOffReason = "The room took your share off its display: \"Sharing not allowed\".";
const std::string kTakenOff = "The room took your share off its display.";
const std::string kEndedLost = "The connection to Test Room was lost, and your share ended.";
const std::string kEndedLocked = "Your share ended because the screen was locked.";
const std::string kEndedNetworkPaused = "Your paused share ended: its picture could no longer reach Test Room.";
const std::string kMinimizedPaused =
    "sharedWindowMinimized: The shared window is minimized. Restore it; the room shows it again when you resume.";
const std::string kLostWithShare =
    "The connection to Test Room was lost, and your share ended. Check the network, then connect again.";
const std::string kConnectionLostDialog = "baseUnitConnectionLost: " + kLostWithShare;
const std::string kConnectionLostPlainDialog =
    "baseUnitConnectionLost: The connection to the Base Unit was lost. Check the network, then connect again.";
const std::string kEndedNetwork = "Your share ended: its picture could no longer reach Test Room.";
} // namespace text

// One place's expectation: the value as it stands; "*" any value; "!<words>" any value without them;
// "~<words>" any value with them; "<missing>" no such check. A failure names the check, what it
// said and what was expected, on one line.
bool matches(const std::string& got, const std::string& want)
{
    if (want == "<missing>" || got == "<missing>")
        return got == want;
    if (want == "*")
        return true;
    if (!want.empty() && want[0] == '!')
        return got.find(want.substr(1)) == std::string::npos;
    if (!want.empty() && want[0] == '~')
        return got.find(want.substr(1)) != std::string::npos;
    return got == want;
}

void expectValue(const std::string& out, const std::string& name, const std::string& want)
{
    const std::string got = checkValue(out, name);
    if (!matches(got, want))
        ADD_FAILURE() << "CHECK " << name << " said \"" << got << "\", expected \"" << want << "\"";
}

// A table of checks, each as expectValue has it.
void expectTable(const std::string& out, std::initializer_list<std::pair<std::string, std::string>> rows)
{
    for (const auto& [name, want] : rows)
        expectValue(out, name, want);
}

// Every place of e2e_claims.sh's `places`.
struct Places {
    std::string card, header, tooltip, state, source, controls, selected;
};

void expectPlaces(const std::string& out, const std::string& row, const Places& p)
{
    SCOPED_TRACE("places of " + row);
    expectValue(out, row + "-card", p.card);
    expectValue(out, row + "-header", p.header);
    expectValue(out, row + "-tooltip", p.tooltip);
    expectValue(out, row + "-state", p.state);
    expectValue(out, row + "-source", p.source);
    expectValue(out, row + "-controls", p.controls);
    expectValue(out, row + "-selected", p.selected);
}

// The phases as every place tells them. The screen's id in REST's list is 1 (one screen).
const Places kReady{text::kReadyCard, "Connected", text::kReadyTip, "ready to share", "none::none", "Share", "none"};
const Places kScreen{text::kScreenCard, "Sharing", text::kScreenTip, "sharing", "screen::sharing", "Stop Pause", "1"};
const Places kScreenPaused{text::kPausedCard, "Sharing paused", text::kPausedTip, "sharing", "screen::paused",
                           "Stop Resume", "1"};
const Places kWindow{text::kWindowCard, "Sharing", text::kWindowTip, "sharing", "window:Magenta sheet:sharing",
                     "Stop Pause", "none"};
const Places kWindowPaused{text::kPausedCard, "Sharing paused", text::kPausedTip, "sharing",
                           "window:Magenta sheet:paused", "Stop Resume", "none"};
Places refused(const std::string& card) { return {card, "Connected", text::kRefusedTip, "ready to share", "none::refused", "Share", "none"}; }
Places ended(const std::string& card) { return {card, "Connected", text::kEndedTip, "ready to share", "none::ended", "Share", "none"}; }
// At the room's prompt the share waits; REST's state keeps the client's own state name, Share is not offered.
const Places kScreenAwaitsPasscode{text::kPasscodeCard, "Passcode needed", text::kPasscodeTip, "*", "none::passcode",
                                   "!Share", "*"};
const Places kNotConnected{"*", "Not connected", text::kNotConnectedTip, "inactive", "none::none", "none", "none"};

// The sentence is told in the dialog, the card (while connected), a toast or the tray's notice.
void expectTold(const std::string& out, const std::string& row, const std::string& sentence)
{
    std::string places;
    for (const char* place : {"-dialog", "-toast", "-notice", "-card"}) {
        if (std::string(place) == "-card" && checkValue(out, row + "-state") == "inactive")
            continue;
        const std::string value = checkValue(out, row + place);
        if (value.find(sentence) != std::string::npos)
            return;
        places += std::string(place) + "=" + value + "; ";
    }
    ADD_FAILURE() << row << " never tells \"" << sentence << "\": " << places;
}

// Runs a claims script with the client (LUMA_CLAIMS_CLIENT, or this build's), the test Base Unit,
// the window peer, a work folder and `more` arguments; its whole output.
testsupport::ProcessResult runClaimsScript(const std::string& script, const std::vector<std::string>& more = {})
{
    if (const char* replay = std::getenv("LUMA_CLAIMS_REPLAY"); replay && *replay) {
        std::string name = script.substr(0, script.size() - 3);
        for (const std::string& argument : more)
            name += "-" + argument;
        std::ifstream kept(std::string(replay) + "/" + name + ".out");
        testsupport::ProcessResult result;
        result.output.assign(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>());
        return result;
    }
    testsupport::TempDir work;
    const std::string build = testsupport::binaryDir();
    const char* other = std::getenv("LUMA_CLAIMS_CLIENT");
    std::vector<std::string> arguments = {testsupport::sourceDir() + "/app/ui/tests/" + script,
                                          other && *other ? std::string(other) : build + "/app/lumaportal",
                                          build + "/tests/peers/baseunit/baseunit_peer",
                                          build + "/app/content_source/content_source_window_peer", work.path()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    testsupport::ProcessResult result = testsupport::runProcessToEnd("bash", arguments, "TERM");
    // LUMA_CLAIMS_KEEP names a folder (outside /tmp) that keeps each script's work folder: its
    // client's and room's logs and its shots, to read a failure's cause.
    if (const char* keep = std::getenv("LUMA_CLAIMS_KEEP"); keep && *keep) {
        std::string name = script.substr(0, script.size() - 3);
        for (const std::string& argument : more)
            name += "-" + argument;
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        const std::string kept = std::string(keep) + "/" + name + "-" +
                                 std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
        testsupport::runProcess("cp", {"-a", work.path(), kept});
    }
    return result;
}

// The script's whole output, once (the failures below name their checks).
void showOutput(const testsupport::ProcessResult& result)
{
    std::cout << result.output << result.error << std::flush;
}

bool toolsPresent()
{
    for (const char* tool : {"Xvfb", "openbox", "trayer", "wmctrl", "xdotool", "xsetroot", "xprop", "xwininfo",
                             "import", "curl", "ffmpeg", "ffprobe", "openssl", "ss", "dbus-daemon"})
        if (testsupport::findProgram(tool).empty()) {
            std::cout << tool << " is not installed\n";
            return false;
        }
    return true;
}

// Each check is printed once: a name printed twice would be read at its first line only.
void expectChecksOnce(const std::string& out)
{
    std::set<std::string> names;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("CHECK ", 0) == 0)
            EXPECT_TRUE(names.insert(line.substr(6, line.find(' ', 6) - 6)).second) << "printed twice: " << line;
}

void expectEnd(const std::string& out)
{
    expectChecksOnce(out);
    expectValue(out, "end-shown", "0");
    EXPECT_EQ(out.find("QML WARNING"), std::string::npos);
    EXPECT_NE(out.find("DONE"), std::string::npos);
}

// <row>-room-end-seconds: the room ended the session at most `seconds` after the answer.
void expectRoomEndWithin(const std::string& out, const std::string& row, int seconds)
{
    const std::string said = checkValue(out, row + "-room-end-seconds");
    EXPECT_TRUE(!said.empty() && std::isdigit(static_cast<unsigned char>(said[0])) && std::stoi(said) <= seconds)
        << row << ": the room ended the session " << said << " s after the answer";
}

// --- The connection dropped, the room gone or unreachable (claims_resume_e2e.sh) ---
void resumeRows(const std::string& mode)
{
    const auto result = runClaimsScript("claims_resume_e2e.sh", {mode});
    showOutput(result);
    const std::string& out = result.output;
    // 12. A network loss of about 5 s ends the share and its pause, and it is told; Share shares.
    expectTable(out, {{"room-12-netloss-live", "yes"},
                      {"12-netloss-card", text::kPausedCard},
                      {"12-netloss-noticed", "yes"},
                      {"room-12-netloss-again", "yes"},
                      {"room-12-netloss-again-live", "yes"},
                      {"12-netloss-stopped-shown", "0"}});
    expectPlaces(out, "12-netloss-ended", ended(text::kEndedNetworkPaused));
    if (mode == "passcode") {
        // 1. At the room's prompt, the share paused before: every place says the room asks again.
        expectTable(out, {{"room-1-live", "yes"},
                          {"1-prompt-pause-card", text::kPausedCard},
                          {"1-prompt-closed", "yes"},
                          {"1-prompt-reconnected", "yes"},
                          {"1-prompt-asked", "yes"},
                          {"1-prompt-quit", text::kPasscodeQuit},
                          // Resume at the prompt claims nothing the room does not get.
                          {"1-prompt-resumed-frames", "0"},
                          {"1-prompt-resumed-quit", text::kPasscodeQuit},
                          // Cancel asks first, as Quit does: the room keeps the share until it
                          // ends the session.
                          {"1-cancelled-question-kind", "disconnectWhileStopping"},
                          {"1-cancelled-question-title", "Disconnect from Test Room?"},
                          {"1-cancelled-question-text", text::kPasscodeDisconnect},
                          {"1-cancelled-question-buttons", "Cancel / Disconnect"},
                          // Answered: not connected, the room's end of the old session.
                          {"1-cancelled-shown", "0"},
                          // The room's own end of the old session: the connection is gone.
                          {"1-cancelled-room-end", "~resume window over"},
                          // Quit at the prompt: asked as it is, the room shows nothing after.
                          {"room-1-quit-live", "yes"},
                          {"1-quit-asked", "yes"},
                          {"1-quit-question", text::kPasscodeQuit},
                          {"1-quit-ended", "yes"},
                          {"1-quit-after-shown", "0"},
                          {"1-quit-room-end", "~resume window over"},
                          {"1-resumed-asked", "yes"}});
        expectPlaces(out, "1-prompt", kScreenAwaitsPasscode);
        expectPlaces(out, "1-prompt-resumed", kScreenAwaitsPasscode);
        expectPlaces(out, "1-cancelled", kNotConnected);
        expectPlaces(out, "1-quit-prompt", kScreenAwaitsPasscode);
        // The room's own end of the session, after the answer, within about half a minute.
        for (const std::string row : {"1-cancelled", "1-quit"})
            expectRoomEndWithin(out, row, 35);
    }
    // 1. The passcode typed (or the session resumed at once): the pause held before the drop holds,
    // nothing painted reaches the room, Resume shows the screen as it is.
    expectTable(out, {{"room-1-resumed-live", "yes"},
                      {"1-resumed-closed", "yes"},
                      {"1-resumed-reconnected", "yes"},
                      {"1-resumed-session", "yes"},
                      {"1-resumed-after-quit", text::kPausedQuit},
                      {"1-resumed-paints-shown", "0"},
                      {"1-resumed-card-resumed", "yes"},
                      {"1-resumed-first-after-resume", "yes"},
                      {"1-resumed-live", "yes"}});
    EXPECT_LE(uitest::checkNumber(out, "1-resumed-while-paused"), 2);
    expectPlaces(out, "1-resumed-after", kScreenPaused);
    expectPlaces(out, "1-resumed-live", kScreen);
    // 9. The room gone, then unreachable: no place says "ready to share" while the client resumes,
    // Share is not offered; then the loss is told. A room that stops answering as the share starts
    // can fail the share's picture connection before the session notices: that end is told on the
    // card first, and the later loss of the session is told as a loss of its own.
    for (const std::string& row : {"9-gone", "9-unreachable"}) {
        SCOPED_TRACE(row);
        expectTable(out, {{row + "-told", "yes"}, {row + "-ready-seen", "none"}});
        // The card tells the resume; where the share's picture stopped reaching the room first (a
        // busy machine), the client was taking the share back and the card says it tries to stop it.
        const std::string cards = checkValue(out, row + "-cards");
        const size_t resuming = std::min(cards.find(text::kResumingCard), cards.find(text::kResumingStopCard));
        EXPECT_NE(resuming, std::string::npos) << row << "-cards said \"" << cards << "\"";
        expectValue(out, row + "-source-states", "~resuming");
        expectValue(out, row + "-states", "*"); // REST's state keeps the client's own state names
        expectPlaces(out, row + "-lost", kNotConnected);
        const size_t pictureEnd = cards.find(text::kEndedNetwork);
        if (pictureEnd != std::string::npos && pictureEnd < resuming) {
            expectValue(out, row + "-lost-dialog", text::kConnectionLostPlainDialog);
        } else {
            expectValue(out, row + "-lost-dialog", text::kConnectionLostDialog);
            expectTold(out, row + "-lost", text::kEndedLost);
        }
    }
    expectValue(out, "room-9-unreachable-live", "yes");
    EXPECT_NE(out.find("PROBE codec_name=h264"), std::string::npos);
    expectEnd(out);
}

// --- Refusals, pauses, a window minimised, the room taking a share off, REST (claims_share_e2e.sh) ---
void shareRows()
{
    const auto result = runClaimsScript("claims_share_e2e.sh");
    showOutput(result);
    const std::string& out = result.output;
    // 3. The tooltip follows a refusal.
    expectPlaces(out, "3-3003", refused(text::kRefused3003));
    expectPlaces(out, "3-3004", refused(text::kRefused3004));
    // 4 and 6. Paused: the tooltip says so; REST selects the shared screen, none for a window.
    expectValue(out, "room-4-screen", "yes");
    expectPlaces(out, "6-screen", kScreen);
    expectPlaces(out, "4-screen-paused", kScreenPaused);
    expectValue(out, "4-screen-paused-quit", text::kPausedQuit);
    expectValue(out, "room-6-window", "yes");
    expectPlaces(out, "6-window", kWindow);
    expectPlaces(out, "4-window-paused", kWindowPaused);
    expectValue(out, "4-window-paused-quit", text::kWindowPausedQuit);
    // 5. Minimised while paused: the toast says Resume shows it again; restored, nothing reaches the
    // room until Resume, which shows it.
    expectTable(out, {{"5-toast", text::kMinimizedPaused},
                      {"5-restored", "<missing>"},
                      {"5-painted", "<missing>"},
                      {"5-paints-shown", "0"},
                      {"5-card-resumed", "yes"},
                      {"5-first-after-resume", "yes"},
                      {"room-5-shown", "yes"}});
    expectPlaces(out, "5-restored", kWindowPaused);
    EXPECT_LE(uitest::checkNumber(out, "5-while-paused"), 2);
    // 12. Taken off by the room: its taking off, with its reason, not a refusal.
    expectValue(out, "12-takenoff-room", "yes");
    expectPlaces(out, "12-takenoff", ended(text::kTakenOffReason));
    // 2. A start request over REST: live, harmless; paused, the window, the tray and the room agree
    // (it resumes and shares, or it is refused naming the pause), and a control delivers frames.
    expectValue(out, "room-2-live", "yes");
    expectPlaces(out, "2-live-start", kScreen);
    expectTable(out, {{"2-live-start-room", "shown"}, {"2-live-start-shown", "1"}});
    for (const std::string& row : {"2-paused-start", "2-paused-fullscreen"}) {
        SCOPED_TRACE(row);
        const bool resumed = checkValue(out, row + "-card") == text::kScreenCard;
        if (resumed) {
            expectPlaces(out, row, kScreen);
            expectValue(out, row + "-room", "shown");
        } else {
            expectPlaces(out, row, kScreenPaused);
            expectValue(out, row + "-room", "not shown");
            expectValue(out, row + "-http", "~paused");
        }
        expectValue(out, row + "-shown", "1");
        expectValue(out, row + "-delivers", "shown");
        expectValue(out, row + "-after-shown", "1");
    }
    for (const char* row : {"2-repeat-1", "2-repeat-2", "2-repeat-3", "2-repeat-4", "2-disconnect-start",
                            "2-quit-start-live", "2-quit-start"})
        expectValue(out, std::string(row) + "-shown", "1");
    expectTable(out, {{"2-repeat-delivers", "shown"},
                      {"2-repeat-after-shown", "1"},
                      {"2-stop-stop", "yes"},
                      {"2-stop-shown", "0"},
                      {"2-disconnect-shown", "0"},
                      // Disconnect and Quit take back what the room shows, not the room's own end.
                      {"2-disconnect-left-to-room", "0"},
                      {"2-quit-ended", "yes"},
                      {"2-quit-after-shown", "0"},
                      {"2-quit-left-to-room", "0"},
                      {"end-shown", "<missing>"}});
    EXPECT_NE(out.find("PROBE codec_name=h264"), std::string::npos);
    EXPECT_EQ(out.find("QML WARNING"), std::string::npos);
    EXPECT_NE(out.find("DONE"), std::string::npos);
    expectChecksOnce(out);
}

// --- Share pressed twice before the room answers (claims_double_click_e2e.sh) ---
void doubleClickRows()
{
    const auto result = runClaimsScript("claims_double_click_e2e.sh");
    showOutput(result);
    const std::string& out = result.output;
    for (const std::string gap : {"30", "200"}) {
        for (const std::string& row :
             {"8-" + gap, "8-" + gap + "-disconnect", "8-" + gap + "-quit", "8-" + gap + "-at-once"}) {
            SCOPED_TRACE(row);
            expectTable(out, {{row + "-sharing", "yes"},
                              {row + "-kept", "yes"},
                              {row + "-requests", "1"},
                              {row + "-new-sources", "1"},
                              {row + "-shown", "1"},
                              {"room-" + row, "yes"}});
            expectPlaces(out, row, kScreen);
        }
        expectTable(out, {{"8-" + gap + "-stopped-stop", "yes"},
                          {"8-" + gap + "-stopped-shown", "0"},
                          {"8-" + gap + "-disconnected-shown", "0"},
                          {"8-" + gap + "-disconnected-left-to-room", "0"},
                          {"8-" + gap + "-quit-question", text::kScreenQuit},
                          {"8-" + gap + "-quit-after-shown", "0"},
                          {"8-" + gap + "-quit-left-to-room", "0"},
                          {"8-" + gap + "-at-once-stopped-stop", "yes"},
                          {"8-" + gap + "-at-once-stopped-shown", "0"}});
        expectPlaces(out, "8-" + gap + "-stopped", kReady);
    }
    expectEnd(out);
}

// --- Shares that end while the window is hidden (claims_hidden_e2e.sh) ---
void hiddenRows()
{
    const auto result = runClaimsScript("claims_hidden_e2e.sh");
    showOutput(result);
    const std::string& out = result.output;
    const std::string stillShown =
        "Your screen is still shown in Test Room. To stop sharing, open Lumaportal from its icon in the tray.";
    // 10. Taken off, the screen locked, the room gone: a tray notice tells each.
    for (const char* row : {"10-takenoff", "10-locked", "10-gone"}) {
        SCOPED_TRACE(row);
        expectValue(out, std::string("room-") + row, "yes");
        expectValue(out, std::string(row) + "-closed-notice", stillShown);
        expectValue(out, std::string(row) + "-window", "false");
    }
    expectTable(out, {{"10-takenoff-room", "yes"},
                      {"10-takenoff-notice", text::kTakenOff},
                      {"10-takenoff-shown", "0"},
                      {"10-locked-notice", text::kEndedLocked},
                      {"10-locked-shown", "0"},
                      {"10-gone-notice", text::kLostWithShare},
                      {"10-gone-dialog-alone", "no"}});
    expectPlaces(out, "10-takenoff", ended(text::kTakenOff));
    expectPlaces(out, "10-locked", ended(text::kEndedLocked));
    expectPlaces(out, "10-gone", kNotConnected);
    // 12. Unlocked: the share does not come back, it is still told.
    expectTable(out, {{"12-unlocked-new-sources", "0"},
                      {"12-unlocked-shown", "0"},
                      {"12-unlocked-frames", "0"},
                      {"12-unlocked-notice", text::kEndedLocked}});
    expectPlaces(out, "12-unlocked", ended(text::kEndedLocked));
    expectPlaces(out, "12-unlocked-open", ended(text::kEndedLocked));
    // 11. Connected again: the dialog of the loss stays until answered; then a click on Share shares.
    expectTable(out, {{"11-dialog", "baseUnitConnectionLost: The connection to Test Room was lost, and your share "
                                    "ended. Check the network, then connect again."},
                      {"11-shared", "yes"},
                      {"room-11", "yes"}});
    expectPlaces(out, "11", kScreen);
    expectEnd(out);
}

// --- Sleep and wake (claims_sleep_e2e.sh) ---
namespace text {
const std::string kSleptCard = "Your share ended because the computer went to sleep.";
const std::string kSleptPausedCard = "Your paused share ended because the computer went to sleep.";
const std::string kSleepToast = "powerSystemSuspended: The computer goes to sleep.";
const std::string kStayConnectedCard = "Test Room asks for its passcode again. Enter it to stay connected.";
} // namespace text

void sleepRows()
{
    const auto result = runClaimsScript("claims_sleep_e2e.sh");
    showOutput(result);
    const std::string& out = result.output;
    // The room's prompt on waking when no share goes: nothing promised, nothing offered.
    const Places awaitsWithoutShare{text::kStayConnectedCard, "Passcode needed", text::kPasscodeTip, "*",
                                    "none::passcode", "none", "none"};
    // 13-idle. Nothing shared: no lock, nothing waited for, nothing claimed; woken, the prompt
    // promises nothing; the passcode typed, connected and ready.
    expectPlaces(out, "13-idle-before", kReady);
    expectTable(out, {{"13-idle-slept", "nothing to wait for"},
                      {"13-idle-delays-taken", "0"},
                      {"13-idle-taken-back", "0"},
                      {"13-idle-delay", "released"},
                      {"13-idle-toast", text::kSleepToast},
                      {"13-idle-quit", "none"},
                      {"13-idle-room-noticed", "yes"},
                      {"13-idle-woke-asked", "yes"},
                      {"13-idle-woke-quit", "none"},
                      {"13-idle-resumed", "yes"}});
    expectPlaces(out, "13-idle", kReady);
    expectPlaces(out, "13-idle-woke", awaitsWithoutShare);
    expectPlaces(out, "13-idle-resumed", kReady);
    // A share (live, paused, with the window hidden): the lock held from its start, the room given
    // the share back before the machine slept, the lock released then; every place tells the end.
    for (const std::string row : {"13-share", "13-paused", "13-hidden"}) {
        SCOPED_TRACE(row);
        expectTable(out, {{row + "-sharing", "yes"},
                          {row + "-delay-held", "yes"},
                          {"room-" + row, "yes"},
                          {row + "-slept", "after the delay was released"},
                          {row + "-taken-back", "1"},
                          {row + "-delay", "released"},
                          {row + "-toast", text::kSleepToast},
                          {row + "-frames-after-sleep", "0"}});
    }
    expectPlaces(out, "13-share-live", kScreen);
    expectPlaces(out, "13-share", ended(text::kSleptCard));
    // Woken after the room ended the session: the prompt promises no share; the passcode typed, the
    // session lost over the sleep is told with the end the sleep made (or, where the client connects
    // again to a room that ended the session, the new session is ready).
    expectTable(out, {{"13-share-quit", "none"},
                      {"13-share-window", "true"},
                      {"13-share-room-noticed", "yes"},
                      {"13-share-woke-asked", "yes"},
                      {"13-share-woke-quit", "none"},
                      {"13-share-shown", "0"}});
    // The room had ended the session while the machine slept: at the wake the new session's prompt
    // says so (not a wrong passcode, not a lost network, no promise to stay connected), and its
    // passcode connects.
    expectPlaces(out, "13-share-woke", {"!Enter it to", "*", "!sharing", "*", "~none::", "none", "none"});
    expectTable(out, {{"13-share-woke-note", "Test Room ended the session. Enter the passcode to connect again."},
                      {"13-share-after-dialog", "none"}});
    expectPlaces(out, "13-share-after", kReady);
    // Paused: the same; woken within the room's resume window, the session resumed and still tells
    // the end; Share shares again.
    expectTable(out, {{"13-paused-pause-card", text::kPausedCard},
                      {"13-paused-quit", "none"},
                      {"13-paused-room-noticed", "yes"},
                      {"13-paused-woke-asked", "yes"},
                      {"13-paused-woke-quit", "none"},
                      {"13-paused-resumed", "yes"},
                      {"13-paused-shown", "0"},
                      {"room-13-paused-again", "yes"},
                      {"13-paused-again-stop", "yes"},
                      {"13-paused-again-shown", "0"}});
    expectPlaces(out, "13-paused", ended(text::kSleptPausedCard));
    expectPlaces(out, "13-paused-woke", awaitsWithoutShare);
    expectPlaces(out, "13-paused-resumed", ended(text::kSleptPausedCard));
    // Hidden: a tray notice tells it; woken at once, connected, the end still told.
    expectTable(out, {{"13-hidden-window", "false"},
                      {"13-hidden-notice", text::kSleptCard},
                      {"13-hidden-woke-notice", text::kSleptCard},
                      {"13-hidden-shown", "0"}});
    expectPlaces(out, "13-hidden", ended(text::kSleptCard));
    expectPlaces(out, "13-hidden-woke", ended(text::kSleptCard));
    // Every lock taken was released: one per share.
    expectValue(out, "end-delays", "4 taken, 4 released");
    expectEnd(out);
}

// Skips where a tool of the desktop is missing; each test runs again in a network namespace of its
// own, where inOwnNamespace() is true.
class UiClaims : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!toolsPresent())
            GTEST_SKIP() << "a tool of the desktop is missing";
    }
    static bool inOwnNamespace()
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        return testsupport::runsInOwnNetworkNamespace(std::string(test->test_suite_name()) + "." + test->name(), kMarker);
    }
};

} // namespace

// A room with a passcode drops the connection during a paused share: at its prompt every place says
// that it asks again, Resume claims nothing, the quit question is true, Cancel and Quit leave the room
// nothing shown, the passcode typed takes the share and its pause up again; a network loss of about
// 5 s that ends the share is told; the room gone or unreachable is never "ready to share".
TEST_F(UiClaims, ResumedSessionInARoomWithAPasscode)
{
    if (inOwnNamespace())
        resumeRows("passcode");
}

// The same in a room without a passcode, where the session resumes at once.
TEST_F(UiClaims, ResumedSessionInARoomWithoutAPasscode)
{
    if (inOwnNamespace())
        resumeRows("open");
}

// Refusals and pauses in the tooltip, the minimised window while paused, the room taking a share
// off, start requests over REST live and paused: every place agrees with the room.
TEST_F(UiClaims, SharesRefusedPausedTakenOffAndRequestedOverRest)
{
    if (inOwnNamespace())
        shareRows();
}

// A double click on Share before the room answers shares once; Stop, Disconnect and Quit take it back.
TEST_F(UiClaims, ADoubleClickOnShareSharesOnce)
{
    if (inOwnNamespace())
        doubleClickRows();
}

// Shares that end while the window is closed to the tray are told there; a new connection closes
// the lost connection's dialog.
TEST_F(UiClaims, SharesEndingWhileTheWindowIsHiddenAreTold)
{
    if (inOwnNamespace())
        hiddenRows();
}

// --- Quit by every road at every moment (claims_quit_e2e.sh) ---
namespace {

// Every row: the process ended by its own exit, the room shows nothing after it, and nothing it
// showed was left to the room's own end of the session.
void expectQuit(const std::string& out, const std::string& row)
{
    SCOPED_TRACE(row);
    expectTable(out, {{row + "-ended", "yes"}, {row + "-exit-logged", "yes"}, {row + "-shown", "0"},
                      {row + "-left-to-room", "0"}});
}

// The room heard the client's goodbye within 2 s of the press, and never took it for a lost
// connection first.
void expectGoodbye(const std::string& out, const std::string& row)
{
    SCOPED_TRACE(row);
    expectTable(out, {{row + "-goodbye", "client disconnected"}, {row + "-goodbye-within-2s", "yes"},
                      {row + "-interrupted", "0"}});
}

void quitRows()
{
    const auto result = runClaimsScript("claims_quit_e2e.sh");
    showOutput(result);
    const std::string& out = result.output;
    // Start-up: -X while the client is held before its event loop runs (no QML, no REST yet), REST's
    // exit the moment REST listens.
    expectTable(out, {{"start-held-x-loop-started", "no"},
                      {"start-held-x-rest-started", "no"},
                      {"start-held-x-second-start", "0"}});
    expectQuit(out, "start-held-x");
    expectQuit(out, "start-rest");
    // The runtime folder missing at start: the second start's -X reaches the client, which takes
    // its share back itself.
    expectTable(out, {{"room-missing-x", "yes"}, {"missing-x-second-start", "0"}, {"missing-x-taken-back", "1"}});
    expectQuit(out, "missing-x");
    // While connecting and at the passcode prompt nothing is shared: no question, the client ends.
    for (const std::string moment : {"connecting", "passcode"}) {
        for (const std::string road : {"keys", "tray", "x", "rest"}) {
            const std::string row = moment + "-" + road;
            expectValue(out, row + (moment == "connecting" ? "-state" : "-asked"),
                        moment == "connecting" ? "connecting" : "yes");
            if (road == "keys" || road == "tray")
                expectValue(out, row + "-question", "none");
            if (road == "x")
                expectValue(out, row + "-second-start", "0");
            expectQuit(out, row);
        }
    }
    // Sharing and paused: the window asks first on its own roads, Quit ends the share and the client.
    for (const std::string moment : {"sharing", "paused"}) {
        for (const std::string road : {"keys", "window", "tray", "x", "rest"}) {
            const std::string row = moment + "-" + road;
            expectValue(out, "room-" + row, "yes");
            if (road == "keys" || road == "window" || road == "tray")
                expectValue(out, row + "-question", moment == "sharing" ? text::kScreenQuit : text::kPausedQuit);
            if (road == "x")
                expectValue(out, row + "-second-start", "0");
            if (moment == "paused")
                expectValue(out, row + "-card", text::kPausedCard);
            expectQuit(out, row);
            expectGoodbye(out, row);
        }
    }
    // Disconnect while sharing, from the window and over REST: the room hears the goodbye at once.
    for (const std::string road : {"window", "rest"}) {
        const std::string row = "disconnect-" + road;
        SCOPED_TRACE(row);
        expectGoodbye(out, row);
        expectTable(out, {{"room-" + row, "yes"}, {row + "-state", "inactive"}, {row + "-shown", "0"},
                          {row + "-left-to-room", "0"}});
        expectQuit(out, row + "-quit");
    }
    // A room that does not read while the client quits: the client ends within its bounds (the
    // take-back's 2 s, no second wait for the goodbye, the exit's own steps).
    expectValue(out, "room-held-rest", "yes");
    expectQuit(out, "held-rest");
    const std::string heldMs = checkValue(out, "held-rest-ended-ms");
    EXPECT_TRUE(!heldMs.empty() && std::isdigit(static_cast<unsigned char>(heldMs[0])) && std::stoi(heldMs) < 6000)
        << "the client quit " << heldMs << " ms after REST's exit while the room held its reads";
    expectValue(out, "end-room", "SHARED 14 UNSHARED 14 TAKEN OFF 0 ENDED WITH SESSION 0");
    EXPECT_EQ(out.find("QML WARNING"), std::string::npos);
    EXPECT_NE(out.find("DONE"), std::string::npos);
    expectChecksOnce(out);
}

} // namespace

// --- A blackholed room let go a few seconds after the client gave up (claims_blackhole_e2e.sh) ---
namespace {

void blackholeRows(const std::string& mode, const std::string& moment)
{
    const auto result = runClaimsScript("claims_blackhole_e2e.sh", {mode, moment});
    showOutput(result);
    const std::string& out = result.output;
    // The loss is told, the room shows nothing of the lost session once let go, and the client
    // lives on: connected again, a click on Share shares what the screen shows now.
    // A share whose picture connection failed before the session noticed the loss was told ended
    // then; the session's loss is told as a loss of its own.
    const bool pictureFirst = checkValue(out, "bh-share-ended") == "picture first";
    expectTable(out, {{"room-bh-live", "yes"},
                      {"bh-settled-dialog", pictureFirst ? text::kConnectionLostPlainDialog : text::kConnectionLostDialog},
                      {"bh-room-shown", "0"},
                      {"bh-again-sharing", "yes"},
                      {"room-bh-again", "yes"},
                      {"room-bh-again-live", "yes"},
                      {"bh-stopped-stop", "yes"},
                      {"bh-stopped-shown", "0"},
                      {"bh-exit", "0"}});
    expectPlaces(out, "bh-settled", kNotConnected);
    expectPlaces(out, "bh-again", kScreen);
    expectEnd(out);
}

} // namespace

namespace {

// --- A resumed session's passcode prompt: a wrong passcode, a late one (claims_passcode_e2e.sh) ---
namespace text {
const std::string kWrongPasscode = "The passcode is wrong. Try again.";
const std::string kEndedBySession = "Test Room ended the session, and your share with it.";
const std::string kEndedBySessionNote = kEndedBySession + " Enter the passcode to connect again without sharing.";
const std::string kEndedBySessionTip = "Lumaportal: Test Room ended your share; enter the passcode to connect again";
} // namespace text

// The connection made again after the room ended the session and its share, at its passcode prompt:
// every place says that end and what the passcode does, nothing promises a share; REST's state is
// the client's own "connecting", its shared source "ended".
const Places kNewConnectionAsks{text::kEndedBySessionNote, "Sharing ended", text::kEndedBySessionTip, "connecting",
                                "none::ended", "none", "none"};

void passcodeRows()
{
    const auto result = runClaimsScript("claims_passcode_e2e.sh");
    showOutput(result);
    const std::string& out = result.output;
    // A wrong passcode at the resumed prompt: told as wrong where it is typed, asked again (no
    // dialog, nothing lost); the right one resumes the room's session and its share goes on.
    expectTable(out, {{"room-wrong-live", "yes"},
                      {"wrong-closed", "yes"},
                      {"wrong-reconnected", "yes"},
                      {"wrong-asked", "yes"},
                      {"wrong-prompt-note", text::kPasscodeCard},
                      {"wrong-prompt-error", ""},
                      {"wrong-prompt-dialog", "none"},
                      {"wrong-prompt-quit", text::kPasscodeQuit},
                      {"wrong-asked-again", "yes"},
                      {"wrong-again-note", text::kPasscodeCard},
                      {"wrong-again-error", text::kWrongPasscode},
                      {"wrong-again-dialog", "none"},
                      {"wrong-again-toast", "none"},
                      {"wrong-again-quit", text::kPasscodeQuit},
                      {"wrong-resumed", "yes"},
                      {"room-wrong-resumed-live", "yes"},
                      {"wrong-resumed-dialog", "none"},
                      {"wrong-sessions", "1"},
                      {"wrong-stopped-stop", "yes"},
                      {"wrong-stopped-shown", "0"},
                      {"wrong-balance", "SHARED 1 UNSHARED 1"}});
    expectPlaces(out, "wrong-prompt", kScreenAwaitsPasscode);
    expectPlaces(out, "wrong-again", kScreenAwaitsPasscode);
    expectPlaces(out, "wrong-resumed", kScreen);
    // A late passcode, after a blink of the room's network and after a stall of about 13 s: the
    // promise holds while the room keeps the session; once it ended it ("resume window over") no
    // place promises the share, the prompt says that the room ended it, and the passcode typed
    // connects as a new session, ready, Share offered; Share shares.
    for (const std::string row : {"late", "outage"}) {
        SCOPED_TRACE(row);
        expectTable(out, {{"room-" + row + "-live", "yes"},
                          {row + "-asked", "yes"},
                          {row + "-prompt-note", text::kPasscodeCard},
                          {row + "-prompt-quit", text::kPasscodeQuit},
                          {row + "-room-ended", "yes"},
                          {row + "-after-note", text::kEndedBySessionNote},
                          {row + "-after-error", ""},
                          {row + "-after-dialog", "none"},
                          {row + "-after-toast", "!Check the network"},
                          {row + "-after-quit", ""},
                          {row + "-ready", "yes"},
                          {row + "-new-dialog", "none"},
                          {row + "-new-toast", "!Check the network"},
                          {row + "-new-sessions", "1"},
                          {row + "-again-sharing", "yes"},
                          {"room-" + row + "-again", "yes"},
                          {"room-" + row + "-again-live", "yes"},
                          {row + "-stopped-stop", "yes"},
                          {row + "-stopped-shown", "0"}});
        expectPlaces(out, row + "-prompt", kScreenAwaitsPasscode);
        expectPlaces(out, row + "-after", kNewConnectionAsks);
        expectPlaces(out, row + "-new", ended(text::kEndedBySession));
    }
    expectTable(out, {{"late-closed", "<missing>"}, {"outage-closed", "yes"}, {"outage-reconnected", "yes"}});
    // The two shares the room's end of a session took with it, the three the client took back.
    expectValue(out, "end-room", "SHARED 5 UNSHARED 3 TAKEN OFF 0 ENDED WITH SESSION 2");
    EXPECT_NE(out.find("PROBE codec_name=h264"), std::string::npos);
    expectEnd(out);
}

} // namespace

namespace {

// --- A share asked for and answered, by every road (claims_asked_e2e.sh) ---
namespace text {
const std::string kStartingCard = "Starting to share …";
const std::string kStartingTip = "Lumaportal: connected to Test Room, starting to share";
} // namespace text

const Places kStarting{text::kStartingCard, "Connected", text::kStartingTip, "ready to share", "none::starting", "Stop",
                       "none"};
// Taken back, the room's answer not there yet: Stop greyed out in its place, nothing else offered.
const Places kStopping{"Stopping your share: waiting for Test Room to take it back …", "Stopping the share",
                       "Lumaportal: stopping your share in Test Room", "ready to share", "none::stopping", "none",
                       "none"};

void askedRows()
{
    const auto result = runClaimsScript("claims_asked_e2e.sh");
    showOutput(result);
    const std::string& out = result.output;
    // 13. Every REST share the room refuses at once is told so, and still told a while later.
    for (int i = 1; i <= 10; ++i) {
        const std::string row = "13-" + std::to_string(i);
        SCOPED_TRACE(row);
        expectTable(out, {{row + "-refused", "<missing>"}, {row + "-starting", "none"}});
        expectPlaces(out, row, refused(text::kRefused3003));
    }
    expectTable(out, {{"13-requests", "10"}, {"13-new-sources", "0"}, {"13-frames", "0"}, {"13-shown", "0"}});
    // 14. Stop while the room holds its answer: the share is being stopped, and Share is not offered,
    // until the room answers; its late grant is taken back at once and nothing of it reaches the room.
    // Share again: the window says the share starts until the second grant.
    expectPlaces(out, "14-asked", kStarting);
    expectPlaces(out, "14-stopping", kStopping);
    expectPlaces(out, "14-stopped", kReady);
    expectPlaces(out, "14-again", kStarting);
    expectTable(out, {{"14-stopping", "<missing>"},
                      {"14-stopping-share", "<missing>"},
                      {"14-stopped-share", "<missing>"},
                      {"14-late-grant-shown", "0"},
                      {"14-late-grant-taken-back", "1"},
                      {"14-late-grant-frames", "0"},
                      {"14-sharing", "yes"},
                      {"room-14", "yes"},
                      {"14-new-sources", "2"},
                      {"14-shown", "1"},
                      {"14-end-stop", "yes"},
                      {"14-end-shown", "0"}});
    expectPlaces(out, "14-shared", kScreen);
    // 15. A key twice on Share within the double-click interval: the second press is Share's, logged
    // once, and the share goes on; with a longer gap it is Stop's, and every place says so.
    for (const std::string row : {"15-space", "15-return"}) {
        SCOPED_TRACE(row);
        expectTable(out, {{row + "-sharing", "yes"},
                          {row + "-kept", "yes"},
                          {"room-" + row, "yes"},
                          {row + "-shown", "1"},
                          {row + "-requests", "1"},
                          {row + "-new-sources", "1"},
                          {row + "-second-press-logged", "1"},
                          {row + "-stopped-stop", "yes"},
                          {row + "-stopped-shown", "0"}});
        expectPlaces(out, row, kScreen);
    }
    expectTable(out, {{"15-slow-stop-focused", "<missing>"},
                      {"15-slow-shown", "0"},
                      {"15-slow-requests", "1"},
                      {"15-slow-new-sources", "1"},
                      {"15-slow-second-press-logged", "0"},
                      {"end-room", "SHARED 5 UNSHARED 5 TAKEN OFF 0 ENDED WITH SESSION 0"}});
    expectPlaces(out, "15-slow", kReady);
    EXPECT_NE(out.find("PROBE codec_name=h264"), std::string::npos);
    expectEnd(out);
}

} // namespace

// Quit quits: the keys, the window's question, the tray menu, -X from a second start and REST's exit
// end the client at every moment (held at start-up, as REST starts to listen, while connecting, at
// the passcode prompt, sharing, paused), also when its runtime folder did not exist at start; the
// room gets every share back from the client.
TEST_F(UiClaims, QuitQuitsByEveryRoadAtEveryMoment)
{
    if (inOwnNamespace())
        quitRows();
}

// A room with a passcode goes silent while the screen is shared and comes back a few seconds after
// the client gave the connection up: the loss is told, the client lives on, connects again and shares.
// (scripts/sanitize-blackhole runs this sequence many times, at every moment of the lift, against a
// client built with the sanitizers.)
TEST_F(UiClaims, ABlackholedRoomBackAfterTheClientGaveUpIsSharedToAgain)
{
    if (inOwnNamespace())
        blackholeRows("passcode", "after");
}

// The computer goes to sleep while sharing (live, paused, the window hidden) and with nothing
// shared: the share is taken back from the room before the machine sleeps, every place says so, and
// on waking nothing promises a share the room no longer has.
TEST_F(UiClaims, TheComputerGoingToSleepTakesTheShareBackFirstAndSaysSo)
{
    if (inOwnNamespace())
        sleepRows();
}

// A room with a passcode, reached by its address, asks for it again on a resumed session: a wrong
// passcode is told as wrong and asked again on that address, and the right one resumes the share;
// a passcode left past the room's resume window (after a blink of the network, and after a stall of
// about 13 s) promises nothing once the room ended the session, and connects as a new session.
TEST_F(UiClaims, AWrongOrLatePasscodeAtAResumedPrompt)
{
    if (inOwnNamespace())
        passcodeRows();
}

namespace {

// --- A share the room ended while its resumed prompt waited (claims_window_over_e2e.sh) ---
// `mode`: "window" (the room's resume window over, as the client counts it) or "word" (the room's
// shorter one, told by its refusal of the resume once the passcode is typed).
void windowOverRows(const std::string& mode)
{
    const auto result = runClaimsScript("claims_window_over_e2e.sh", {mode});
    showOutput(result);
    const std::string& out = result.output;
    const std::string row = "over-" + mode;
    // At the resumed prompt the share waits.
    expectTable(out, {{"room-" + row + "-live", "yes"},
                      {row + "-asked", "yes"},
                      {row + "-prompt-note", text::kPasscodeCard},
                      {row + "-prompt-quit", text::kPasscodeQuit},
                      {row + "-room-ended", "yes"}});
    expectPlaces(out, row + "-prompt", kScreenAwaitsPasscode);
    if (mode == "window") {
        // Quit's question asked there says so; left open past the room's end it says that end.
        expectTable(out, {{row + "-prompt-question-kind", "quitWhileSharing"},
                          {row + "-prompt-question-title", "Stop sharing and quit?"},
                          {row + "-prompt-question-text", text::kPasscodeQuit},
                          {row + "-prompt-question-buttons", "Keep sharing / Quit"},
                          {row + "-after-question-kind", "quitWhileSharing"},
                          {row + "-after-question-title", "Quit Lumaportal?"},
                          {row + "-after-question-text", text::kEndedBySession},
                          {row + "-after-question-buttons", "Cancel / Quit"},
                          {row + "-question-left", "yes"}});
    } else {
        // The passcode typed at the prompt: the room refuses the resume, the prompt asks again.
        expectTable(out, {{row + "-refused", "yes"}, {row + "-asked-again", "yes"}, {row + "-after-dialog", "none"}});
    }
    // From the moment the client knows the room's end, within seconds, every place says that the room
    // ended the share and that the passcode connects again without sharing.
    expectTable(out, {{row + "-told", "within 5 s"},
                      {row + "-after-note", text::kEndedBySessionNote},
                      {row + "-after-error", ""},
                      {row + "-after-toast", "!Check the network"},
                      {row + "-after-quit", ""}});
    expectPlaces(out, row + "-after", kNewConnectionAsks);
    // The passcode does what the prompt said: a new session, ready, Share offered, nothing asked of
    // the room and nothing shown there; Share then shares anew.
    expectTable(out, {{row + "-ready", "yes"},
                      {row + "-new-dialog", "none"},
                      {row + "-new-sessions", "1"},
                      {row + "-new-shared", "0"},
                      {row + "-new-shown", "0"},
                      {row + "-again-sharing", "yes"},
                      {"room-" + row + "-again", "yes"},
                      {row + "-stopped-stop", "yes"},
                      {row + "-stopped-shown", "0"},
                      {"end-room", "SHARED 2 UNSHARED 1 TAKEN OFF 0 ENDED WITH SESSION 1"}});
    expectPlaces(out, row + "-new", ended(text::kEndedBySession));
    EXPECT_NE(out.find("PROBE codec_name=h264"), std::string::npos);
    expectEnd(out);
}

} // namespace

// The room drops the connection during a share and asks for its passcode again; nobody answers
// until its resume window is over: from then on every place says that the room ended the share and
// that the passcode connects again without sharing, which it does.
TEST_F(UiClaims, AShareTheRoomEndedAtItsPasscodePromptIsToldAsItsResumeWindowEnds)
{
    if (inOwnNamespace())
        windowOverRows("window");
}

// The same where the room keeps the session for less than the client counts: the passcode typed
// after the room's end is refused as a resume, and every place says the end at once.
TEST_F(UiClaims, AShareTheRoomEndedAtItsPasscodePromptIsToldAtTheRoomsWord)
{
    if (inOwnNamespace())
        windowOverRows("word");
}

// A share asked for and answered, by every road: REST shares the room refuses at once stay told as
// refused, each time; a grant that comes after the person stopped its share is taken back and shows
// nothing while the next request waits; Space or Return pressed twice on Share shares once.
TEST_F(UiClaims, EveryAnswerToAShareAskedForStaysTold)
{
    if (inOwnNamespace())
        askedRows();
}

namespace {

// --- A share ended only once the room has it back (claims_takeback_e2e.sh, claims_sleep_*_e2e.sh) ---
namespace text {
const std::string kStoppingCard = "Stopping your share: waiting for Test Room to take it back …";
const std::string kStopTherePrompt = "Test Room asks for its passcode again. Enter it to stop your share there.";
const std::string kStopThereQuit = "Test Room asks for its passcode again and still has your share: it is taken back "
                                   "once the passcode is entered. Quitting Lumaportal leaves it there until Test Room "
                                   "ends the session, within about half a minute.";
const std::string kEndedByRoomNote = "Test Room ended the session. Enter the passcode to connect again.";
} // namespace text

void takeBackRows()
{
    const auto result = runClaimsScript("claims_takeback_e2e.sh");
    showOutput(result);
    const std::string& out = result.output;
    // A take-back at the resumed prompt (the sleep, the screen's lock, REST's stop): the prompt says
    // the passcode stops the share there, Quit would still ask; the passcode typed, the room has
    // the share back and gets no frame after it; every place tells how it ended; Share adds one
    // source, Stop takes it back.
    struct Road {
        std::string row;
        Places ended;
    };
    for (const Road& road : {Road{"sleep", ended(text::kSleptCard)}, Road{"lock", ended(text::kEndedLocked)},
                             Road{"stop", kReady}}) {
        const std::string& row = road.row;
        SCOPED_TRACE(row);
        expectTable(out, {{"room-" + row + "-live", "yes"},
                          {row + "-asked", "yes"},
                          {row + "-prompt-card", text::kStopTherePrompt},
                          {row + "-prompt-note", text::kStopTherePrompt},
                          {row + "-prompt-quit", text::kStopThereQuit},
                          {row + "-prompt-shown", "yes"},
                          {row + "-resumed", "yes"},
                          {row + "-taken-back", "yes"},
                          {row + "-frames-after-passcode", "0"},
                          {row + "-frames-after-end", "0"},
                          {row + "-ended-quit", ""},
                          {row + "-again-sharing", "yes"},
                          {"room-" + row + "-again", "yes"},
                          {row + "-again-new-sources", "1"},
                          {row + "-again-room-holds", "1"},
                          {row + "-again-stop", "yes"},
                          {row + "-again-shown", "0"}});
        expectPlaces(out, row + "-ended", road.ended);
    }
    // Asleep at the prompt, the sleep waited for the take-back until logind's maximum delay.
    expectValue(out, "sleep-slept", "at the maximum delay, 1 held");
    // Quit at the prompt after REST's stop: asked, since the room still holds the share.
    expectTable(out, {{"room-quit-live", "yes"},
                      {"quit-asked", "yes"},
                      {"quit-prompt-card", text::kStopTherePrompt},
                      {"quit-prompt-shown", "yes"},
                      {"quit-question", text::kStopThereQuit},
                      {"quit-ended", "yes"},
                      {"quit-after-shown", "0"}});
    // Every share taken back by the client but the last, which only the room's end of the session
    // (its resume window over) could take.
    expectValue(out, "end-room", "SHARED 7 UNSHARED 6 TAKEN OFF 0 ENDED WITH SESSION 1");
    EXPECT_NE(out.find("PROBE"), std::string::npos);
    expectEnd(out);
}

void sleepSilentRows()
{
    const auto result = runClaimsScript("claims_sleep_silent_e2e.sh");
    showOutput(result);
    const std::string& out = result.output;
    // The room answers late: the machine sleeps only after the room had the share back; until then
    // the window says it is being stopped.
    expectTable(out, {{"answer-delay-held", "yes"},
                      {"room-answer", "yes"},
                      {"answer-slept-while-room-held", "no"},
                      {"answer-held-card", text::kStoppingCard},
                      {"answer-slept", "after the delay was released"},
                      {"answer-taken-back", "1"},
                      {"answer-shown", "0"}});
    expectPlaces(out, "answer-woke", ended(text::kSleptCard));
    // The room silent: the sleep waits its maximum delay, the share is told as being stopped until
    // the session is over, and the room gets no frame after the sleep began.
    expectPlaces(out, "silent-asleep", {text::kStoppingCard, "Stopping the share",
                                        "Lumaportal: stopping your share in Test Room", "*", "none::stopping", "none",
                                        "none"});
    expectTable(out, {{"silent-delay-held", "yes"},
                      {"room-silent", "yes"},
                      {"silent-slept", "at the maximum delay, 1 held"},
                      {"silent-lost", "yes"},
                      {"silent-ended-before-the-end", "no"},
                      {"silent-shown", "0"},
                      {"silent-frames-after-sleep", "0"}});
    expectValue(out, "end-room", "SHARED 2 UNSHARED 1 TAKEN OFF 0 ENDED WITH SESSION 1");
    expectEnd(out);
}

void sleepStartingRows()
{
    const auto result = runClaimsScript("claims_sleep_starting_e2e.sh");
    showOutput(result);
    const std::string& out = result.output;
    // The share still starting as the sleep comes: granted and taken back before the machine
    // sleeps, nothing held at the room while it sleeps; woken, nothing claims a share, Share shares.
    expectTable(out, {{"starting-asked", "yes"},
                      {"starting-delay-held", "yes"},
                      {"starting-slept", "after the delay was released"},
                      {"starting-at-sleep", "SHARED 1 UNSHARED 1"},
                      {"starting-granted", "yes"},
                      {"starting-asleep-shown", "0"},
                      {"starting-woke-shown", "0"},
                      {"room-starting-again", "yes"},
                      {"starting-again-stop", "yes"},
                      {"starting-again-shown", "0"},
                      {"end-room", "SHARED 2 UNSHARED 2 TAKEN OFF 0 ENDED WITH SESSION 0"}});
    expectPlaces(out, "starting-woke", {"!You are sharing", "Connected", "*", "ready to share", "!:sharing", "Share",
                                        "none"});
    expectEnd(out);
}

void sleepLongRows()
{
    const auto result = runClaimsScript("claims_sleep_long_e2e.sh");
    showOutput(result);
    const std::string& out = result.output;
    // Asleep past the room's resume window: from the wake on the window says the room ended the
    // session, never that the passcode keeps it connected; the passcode connects anew.
    expectTable(out, {{"long-slept", "nothing to wait for"},
                      {"long-room-ended", "yes"},
                      {"long-room-end", "~resume window over"},
                      {"long-new-asked", "yes"},
                      {"long-woke-cards", "!Enter it to stay connected"},
                      {"long-woke-notes", "!Enter it to stay connected"},
                      {"long-asked-note", text::kEndedByRoomNote},
                      {"long-ready", "yes"},
                      {"long-new-sessions", "1"}});
    expectPlaces(out, "long-ready", kReady);
    expectEnd(out);
}

void focusRows()
{
    const auto result = runClaimsScript("claims_focus_e2e.sh");
    showOutput(result);
    const std::string& out = result.output;
    // While the room holds its answer to the take-back, the control the person stopped the share
    // with keeps the focus: Stop says the share is stopping, greyed out, and a second Return or
    // click presses nothing (Disconnect below it keeps the connection); the answer puts Share in
    // Stop's place, the focus on the card. Pause, greyed out as the share is stopped elsewhere,
    // leaves the focus to the card at once.
    for (const char* row : {"key", "mouse", "pause"}) {
        SCOPED_TRACE(row);
        const std::string r = row;
        const std::string holder = r == "pause" ? "sessionCard" : "stopButton";
        expectPlaces(out, r + "-stopping", {text::kStoppingCard, "Stopping the share",
                                            "Lumaportal: stopping your share in Test Room", "ready to share",
                                            "none::stopping", "none", "none"});
        expectTable(out, {{r + "-stopping", "<missing>"},
                          {r + "-stopping-focus", holder},
                          {r + "-stopping-stop", "Stopping the share"},
                          {r + "-again-connected", "yes"},
                          {r + "-again-state", "stopping"},
                          {r + "-again-focus", holder},
                          // (On the card a key presses nothing: no greyed control's line.)
                          {r + "-again-logged", r == "mouse" ? "<missing>" : (r == "pause" ? "0" : "1")},
                          {r + "-answered-share", "<missing>"},
                          // Share takes Stop's place, not the focus: its action is not Stop's.
                          {r + "-answered-focus", "sessionCard"}});
        expectPlaces(out, r + "-answered", kReady);
    }
    expectTable(out, {{"key-sharing", "yes"},
                      {"room-key", "yes"},
                      {"key-again-sharing", "yes"},
                      {"room-key-again", "yes"},
                      {"pause-sharing", "yes"},
                      {"room-pause", "yes"},
                      {"end-new-sources", "3"},
                      {"end-room", "SHARED 3 UNSHARED 3 TAKEN OFF 0 ENDED WITH SESSION 0"}});
    expectEnd(out);
}

} // namespace

namespace {

void questionRows()
{
    const auto result = runClaimsScript("claims_question_e2e.sh");
    showOutput(result);
    const std::string& out = result.output;
    // The room answers the take-back under the person's question: it stays, says so, keeps the
    // keyboard on its default button, and the person's key does what that button says.
    for (const char* row : {"quit-answered", "disconnect-answered", "disconnect-click", "tray-quit-answered"}) {
        SCOPED_TRACE(row);
        const std::string r = row;
        const bool quit = r.find("quit") != std::string::npos;
        expectTable(out, {{r + "-stopping", "yes"},
                          {r + "-kind", quit ? "quitWhileSharing" : "disconnectWhileStopping"},
                          {r + "-shown-after-answer", "true"},
                          {r + "-text-after-answer", "Test Room has taken your share back."},
                          {r + "-focus-after-answer", "userDialogRightButton"},
                          {r + "-new-shares", "0"}});
        if (quit)
            expectValue(out, r + "-ended", "yes");
        else
            expectValue(out, r + "-after", "inactive");
    }
    // The room takes a going share off under "Stop sharing and quit?": the question says so, and
    // Return quits.
    expectTable(out, {{"takeoff-quit-kind", "quitWhileSharing"},
                      {"takeoff-quit-title", "Stop sharing and quit?"},
                      {"takeoff-quit-shown-after-takeoff", "true"},
                      {"takeoff-quit-after-takeoff",
                       "Quit Lumaportal? | The room took your share off its display. | Cancel / Quit"},
                      {"takeoff-quit-ended", "yes"},
                      {"takeoff-quit-new-shares", "0"}});
    // Stop had the focus as the room took the share off: it rests on the card; Return and Space at
    // once share nothing, the person's Tab and Return (at once) share.
    expectTable(out, {{"takeoff-focus-focus", "sessionCard"},
                      {"takeoff-focus-new-shares", "0"},
                      {"takeoff-focus-state", "ended"},
                      {"takeoff-focus-own-share", "yes"},
                      {"takeoff-focus-own-new-shares", "1"}});
    // "Connection lost" came by itself: a key at once leaves it, one at a person's pace answers it.
    expectTable(out, {{"lost-notice-notice", "yes"},
                      {"lost-notice-shown-after-key", "true"},
                      {"lost-notice-shown-after-answer", "false"},
                      {"lost-notice-focus-after-answer", "baseunitNameFieldInput"}});
    expectEnd(out);
}

// --- A key acts on what the person sees (claims_keys_e2e.sh) ---
void keysOpenRows()
{
    const auto result = runClaimsScript("claims_keys_e2e.sh", {"open"});
    showOutput(result);
    const std::string& out = result.output;
    // Stop pressed again and again on "Stopping the share" while the room holds its answer, and past
    // the answer: nothing shares, the focus ends on the card.
    for (const char* row : {"again-0.5-Return-2", "again-1-space-5", "again-0.5-Return-12"}) {
        SCOPED_TRACE(row);
        const std::string r = row;
        expectTable(out, {{r + "-sharing", "yes"},
                          {"room-" + r, "yes"},
                          {r + "-stopping", "yes"},
                          {r + "-stopping-focus", "stopButton"},
                          {r + "-answered-focus", "sessionCard"},
                          {r + "-new-shares", "0"},
                          {r + "-state", "none"},
                          {r + "-greyed-logged", "yes"}});
    }
    // A question settled under the person, then Escape or Cancel and a key: nothing shares, still
    // connected, the focus on the card (Stop, which had it, is gone).
    for (const char* row : {"question-escape-Return-0.15", "question-cancel-space-1", "question-escape-space-1",
                            "question-cancel-Return-0.15"}) {
        SCOPED_TRACE(row);
        const std::string r = row;
        expectTable(out, {{r + "-sharing", "yes"},
                          {r + "-question", "Quit Lumaportal? | Test Room has taken your share back."},
                          {r + "-new-shares", "0"},
                          {r + "-connected", "yes"},
                          {r + "-dialog", "false"},
                          {r + "-focus", "sessionCard"}});
    }
    // A resumed session: keys after it is back stop nothing; Disconnect by Tab and Return ends it.
    expectTable(out, {{"resumed-open-interrupted", "yes"},
                      {"resumed-open-back-focus", "sessionCard"},
                      {"resumed-open-still-shared", "yes"},
                      {"resumed-open-focus", "sessionCard"},
                      {"resumed-open-disconnected", "yes"},
                      {"resumed-open-room-ended", "yes"},
                      // Tabbed to Disconnect while resuming: it keeps the focus, Return disconnects.
                      {"resumed-disconnect-interrupted", "yes"},
                      {"resumed-disconnect-tabbed-while", "resuming"},
                      {"resumed-disconnect-back-focus", "disconnectButton"},
                      {"resumed-disconnect-disconnected", "yes"},
                      {"resumed-disconnect-room-ended", "yes"},
                      // A second start of the program shows the window; the focus stays on the card.
                      {"second-start-before", "sessionCard"},
                      {"second-start-exit", "0"},
                      {"second-start-focus", "sessionCard"}});
    expectEnd(out);
}

void keysPasscodeRows()
{
    const auto result = runClaimsScript("claims_keys_e2e.sh", {"passcode"});
    showOutput(result);
    const std::string& out = result.output;
    // By keys alone: the first view offers Share focused and ready; Return shares at any pace.
    for (const char* row : {"road-0.3", "road-0.7", "road-2"}) {
        SCOPED_TRACE(row);
        const std::string r = row;
        expectTable(out, {{r + "-focus", "shareButton"}, {r + "-outcome", "shared"}});
    }
    // A notice that came by itself shows it takes no key yet; the key then is held and logged.
    expectTable(out, {{"refused-held-shown", "yes"},
                      {"refused-escape-held", "logged"},
                      {"refused-ready-shown", "yes"},
                      {"refused-closed", "yes"},
                      {"resumed-passcode-interrupted", "yes"},
                      {"resumed-passcode-held-shown", "yes"},
                      {"resumed-passcode-still-shared", "yes"},
                      {"resumed-passcode-focus", "sessionCard"},
                      {"resumed-passcode-disconnected", "yes"},
                      {"resumed-passcode-room-ended", "yes"}});
    expectEnd(out);
}

} // namespace

// A key acts on what the person sees: Stop pressed again while the room holds its answer, a question
// settled under the person, a resumed session: the focus leaves a control whose action changed, and
// no key shares or stops what the person did not aim at.
TEST_F(UiClaims, AKeyActsOnWhatThePersonSeesInARoomWithoutAPasscode)
{
    if (inOwnNamespace())
        keysOpenRows();
}

// The keyboard-only road to a share, a notice that came by itself, a resumed session's prompt: a
// control that shows ready takes the key; one that does not shows it.
TEST_F(UiClaims, AKeyActsOnWhatThePersonSeesInARoomWithAPasscode)
{
    if (inOwnNamespace())
        keysPasscodeRows();
}

// The keyboard's focus stays on the control the person pressed while the share is being stopped: a
// second Return there presses nothing; Share takes its place once the room answers, the focus the card.
TEST_F(UiClaims, TheFocusStaysOnTheShareControlWhileTheShareIsStopping)
{
    if (inOwnNamespace())
        focusRows();
}

// Nothing shares that the person did not start: a question stays while the room answers under it
// and the person's key does what its button says; a room's change never gives Share the focus, and
// keys right after one share nothing; a notice that comes by itself takes no key at once.
TEST_F(UiClaims, NothingSharesThatThePersonDidNotStart)
{
    if (inOwnNamespace())
        questionRows();
}

// A take-back asked while the room asks for its passcode again (the sleep, the screen's lock, REST's
// stop) reaches the room once the passcode is in, and nothing of the share follows it; Quit there
// asks first, since the room still holds the share.
TEST_F(UiClaims, ATakeBackAtAResumedPromptReachesTheRoom)
{
    if (inOwnNamespace())
        takeBackRows();
}

// The sleep waits for the room's answer to the take-back: a room that answers late is answered
// before the machine sleeps; a silent one holds the sleep to logind's maximum delay, and nothing says
// the share ended before the session is over.
TEST_F(UiClaims, TheSleepWaitsForTheRoomsAnswer)
{
    if (testsupport::findProgram("nft").empty())
        GTEST_SKIP() << "nft is not installed";
    if (inOwnNamespace())
        sleepSilentRows();
}

// A share still starting when the sleep comes is withdrawn at the room before the machine sleeps.
TEST_F(UiClaims, AShareStartingAsTheSleepComesIsWithdrawnFirst)
{
    if (inOwnNamespace())
        sleepStartingRows();
}

// A sleep longer than the room's resume window: woken, the window says at once that the room ended
// the session, and the passcode connects anew.
TEST_F(UiClaims, ASleepPastTheRoomsResumeWindowIsToldAtTheWake)
{
    if (inOwnNamespace())
        sleepLongRows();
}

namespace {

// --- Quitting, disconnecting and REST's share while the room has a share taken back
// (claims_stopping_e2e.sh) ---
namespace text {
const std::string kQuitTitle = "Quit Lumaportal?";
const std::string kDisconnectTitle = "Disconnect from Test Room?";
const std::string kQuitButtons = "Cancel / Quit";
const std::string kDisconnectButtons = "Cancel / Disconnect";
const std::string kStoppingQuit = "Test Room has not taken your share back yet. Quitting Lumaportal may leave it there "
                                  "until Test Room ends the session, within about half a minute.";
const std::string kStoppingDisconnect = "Test Room has not taken your share back yet. Disconnecting may leave it there "
                                        "until Test Room ends the session, within about half a minute.";
const std::string kResumingStopQuit = "The connection to Test Room was interrupted before it took your share back. "
                                      "Quitting Lumaportal leaves it there until Test Room ends the session, within "
                                      "about half a minute.";
const std::string kResumingStopDisconnect = "The connection to Test Room was interrupted before it took your share "
                                            "back. Disconnecting leaves it there until Test Room ends the session, "
                                            "within about half a minute.";
const std::string kPromptStopDisconnect = "Test Room still has your share: it is taken back once the passcode is "
                                          "entered. Disconnecting leaves it there until Test Room ends the session, "
                                          "within about half a minute.";
const std::string kResumingQuit = "The connection to Test Room was interrupted while you were sharing. Quitting "
                                  "Lumaportal ends the share when Test Room ends the session, within about half a "
                                  "minute.";
const std::string kResumingDisconnect = "The connection to Test Room was interrupted while you were sharing. "
                                        "Disconnecting ends the share when Test Room ends the session, within about "
                                        "half a minute.";
// A room that holds its answer past the bound has a sentence added (the stopping rows may pass it on a
// busy machine).
const std::string kRestRefusal = "~\"message\" : \"Your last share is still being stopped: Test Room has not taken it "
                                 "back yet. Ask again once it has (uiObject/shareStatus/canShare is true).";
} // namespace text

// The question as it shows: its kind, title, text and buttons (Quit's, where a share goes on when it is
// left: "Stop sharing and quit?", "Keep sharing").
void expectQuestion(const std::string& out, const std::string& row, bool quit, const std::string& question,
                    bool keepsShare = false)
{
    SCOPED_TRACE("question of " + row);
    expectTable(out, {{row + "-kind", quit ? "quitWhileSharing" : "disconnectWhileStopping"},
                      {row + "-title", !quit ? text::kDisconnectTitle
                                             : keepsShare ? "Stop sharing and quit?" : text::kQuitTitle},
                      {row + "-text", question},
                      {row + "-buttons", !quit ? text::kDisconnectButtons
                                               : keepsShare ? "Keep sharing / Quit" : text::kQuitButtons}});
}

// What the answer did: the client ended (or not connected), the room took the share with its end
// of the session (or had it back already) within about half a minute, and got no frame after the
// take-back.
void expectAnswered(const std::string& out, const std::string& row, bool quit, int leftToRoom)
{
    SCOPED_TRACE("answer of " + row);
    expectTable(out, {{row + "-ended", quit ? "yes" : "inactive"},
                      {row + "-left-to-room", std::to_string(leftToRoom)},
                      {row + "-frames-after-take-back", "0"}});
    if (!quit)
        expectPlaces(out, row + "-after", kNotConnected);
    expectRoomEndWithin(out, row, 35);
}

void stoppingRows()
{
    const auto result = runClaimsScript("claims_stopping_e2e.sh", {"stopping"});
    showOutput(result);
    const std::string& out = result.output;
    const Places stopping{text::kStoppingCard, "Stopping the share", "Lumaportal: stopping your share in Test Room",
                          "ready to share", "none::stopping", "none", "none"};
    // The room holds its answer: both questions say the room may keep the share, titled and answered
    // as a question that keeps nothing; leaving them keeps the client, connected, still stopping.
    expectTable(out, {{"room-held", "yes"},
                      {"held-stopping", "yes"},
                      {"held-quit-left", "closed, ready to share, stopping"},
                      {"held-disconnect-left", "closed, ready to share, stopping"},
                      {"held-frames-while-stopping", "0"}});
    expectPlaces(out, "held-stopping", stopping);
    expectQuestion(out, "held-quit", true, text::kStoppingQuit);
    expectQuestion(out, "held-disconnect", false, text::kStoppingDisconnect);
    // REST's start is refused as the window offers no Share: 409, why and when, nothing at the room.
    expectTable(out, {{"held-rest-status", "409"},
                      {"held-rest-body", text::kRestRefusal},
                      {"held-rest-state", "stopping"},
                      {"held-rest-new-sources", "0"},
                      {"held-rest-logged", "yes"}});
    // Once the room answered, REST's start shares.
    expectPlaces(out, "held-answered", kReady);
    expectTable(out, {{"held-again-status", "200"},
                      {"held-again-body", "{}"},
                      {"held-again-new-sources", "1"},
                      {"room-held-again", "yes"},
                      {"held-again-stopping", "yes"}});
    expectQuestion(out, "held-again-disconnect", false, text::kStoppingDisconnect);
    expectAnswered(out, "held-again-disconnect", false, 0); // the room had taken it off already
    // The room silent: it keeps the share until its own end of the session.
    for (const char* how : {"quit", "disconnect"}) {
        const std::string row = std::string("silent-") + how;
        const bool quit = row == "silent-quit";
        expectTable(out, {{"room-" + row, "yes"}, {row + "-stopping", "yes"}});
        expectQuestion(out, row, quit, quit ? text::kStoppingQuit : text::kStoppingDisconnect);
        expectAnswered(out, row, quit, 1);
    }
    expectValue(out, "end-room", "SHARED 4 UNSHARED 2 TAKEN OFF 0 ENDED WITH SESSION 2");
    EXPECT_NE(out.find("PROBE codec_name=h264"), std::string::npos);
    expectEnd(out);
}

void interruptedRows()
{
    const auto result = runClaimsScript("claims_stopping_e2e.sh", {"interrupted"});
    showOutput(result);
    const std::string& out = result.output;
    // Resumed with the take-back unsent: both questions say the room keeps the share, REST's start
    // is refused.
    for (const char* how : {"quit", "disconnect"}) {
        const std::string row = std::string("resuming-") + how;
        const bool quit = row == "resuming-quit";
        expectTable(out, {{"room-" + row, "yes"}, {row + "-resuming", "yes"}, {row + "-card", text::kResumingStopCard}});
        expectQuestion(out, row, quit, quit ? text::kResumingStopQuit : text::kResumingStopDisconnect);
        const std::string other = row + (quit ? "-disconnect" : "-quit");
        expectQuestion(out, other, !quit, quit ? text::kResumingStopDisconnect : text::kResumingStopQuit);
        expectValue(out, other + "-left", "closed, ready to share, resuming");
        expectAnswered(out, row, quit, 1);
    }
    // Resumed while the share goes on (the room's control connection silent): Quit asks as where a
    // share goes, Disconnect asks too; both say the share ends with the room's end of the session.
    for (const char* how : {"quit", "disconnect"}) {
        const std::string row = std::string("live-resuming-") + how;
        const bool quit = row == "live-resuming-quit";
        expectTable(out, {{"room-" + row, "yes"}, {row + "-resuming", "yes"}, {row + "-card", text::kResumingCard}});
        expectQuestion(out, row, quit, quit ? text::kResumingQuit : text::kResumingDisconnect, true);
        const std::string other = row + (quit ? "-disconnect" : "-quit");
        expectQuestion(out, other, !quit, quit ? text::kResumingDisconnect : text::kResumingQuit, true);
        expectValue(out, other + "-left", "closed, sharing, resuming");
        expectAnswered(out, row, quit, 1);
    }
    expectTable(out, {{"resuming-quit-rest-status", "409"},
                      {"resuming-quit-rest-body", text::kRestRefusal},
                      {"resuming-quit-rest-state", "resuming"},
                      {"resuming-quit-rest-new-sources", "0"}});
    // At the resumed prompt with the take-back unsent: Quit and the prompt's Cancel ask; leaving the
    // question keeps the prompt.
    for (const char* how : {"quit", "cancel"}) {
        const std::string row = std::string("prompt-") + how;
        const bool quit = row == "prompt-quit";
        expectTable(out, {{"room-" + row, "yes"}, {row + "-asked", "yes"}, {row + "-note", "yes"}});
        expectQuestion(out, row, quit, quit ? text::kStopThereQuit : text::kPromptStopDisconnect);
        expectAnswered(out, row, quit, 1);
    }
    expectTable(out, {{"prompt-cancel-left", "closed, ready to share, passcode"},
                      {"prompt-cancel-prompt-kept", "yes"},
                      {"prompt-cancel-asked-again", "yes"}});
    expectValue(out, "end-room", "SHARED 6 UNSHARED 0 TAKEN OFF 0 ENDED WITH SESSION 6");
    EXPECT_NE(out.find("PROBE codec_name=h264"), std::string::npos);
    expectEnd(out);
}

} // namespace

// While the room still has a share taken back (its answer held, or the room silent), Quit and
// Disconnect ask first and say that the room may keep the share until it ends the session, in a
// question that offers no "Keep sharing"; REST's share is refused until the room answered.
TEST_F(UiClaims, QuittingOrDisconnectingWhileTheShareIsBeingStoppedSaysWhatTheRoomKeeps)
{
    if (testsupport::findProgram("nft").empty())
        GTEST_SKIP() << "nft is not installed";
    if (inOwnNamespace())
        stoppingRows();
}

// The same with the take-back unsent: the session resumed after the room went silent, and the
// resumed prompt; there the room keeps the share until it ends the session. And with the share going
// while the session is resumed: Disconnect asks too, and both questions say that the share ends when
// the room ends the session.
TEST_F(UiClaims, QuittingOrDisconnectingWithTheTakeBackUnsentSaysWhatTheRoomKeeps)
{
    if (testsupport::findProgram("nft").empty())
        GTEST_SKIP() << "nft is not installed";
    if (inOwnNamespace())
        interruptedRows();
}

namespace {

// --- The meeting integration's share and REST's verbs while a share is being stopped
// (claims_hostflow_e2e.sh) ---
namespace text {
const std::string kOverdueCard = "Test Room has still not taken your share back. Disconnecting ends it there when Test "
                                 "Room ends the session, within about half a minute.";
const std::string kWindowQuit = "You are sharing the window \"Magenta sheet\" in Test Room. Quitting Lumaportal stops "
                                "sharing.";
// REST's refusal while stopping with its message (a sentence more past the bound, on a busy machine).
std::string restRefusal(const std::string& message)
{
    return "~{\"error\" : \"shareBeingStopped\",\"message\" : \"" + message;
}
} // namespace text

void hostFlowRows()
{
    const auto result = runClaimsScript("claims_hostflow_e2e.sh");
    showOutput(result);
    const std::string& out = result.output;
    // ready: the meeting's window is the share: the room shows that window (not the desktop), every
    // place tells it, Quit asks; Stop takes it back at the room; the meeting's own stop too.
    expectTable(out, {{"ready-status", "200"},
                      {"ready-sharing", "yes"},
                      {"room-ready", "yes"},
                      {"ready-can-share", "false"},
                      {"ready-quit", text::kWindowQuit},
                      {"ready-stop", "yes"},
                      {"ready-shown", "0"},
                      {"ready-unshared", "1"},
                      {"ready-again-sharing", "yes"},
                      {"ready-stop-people-status", "200"},
                      {"ready-stop-people-shown", "0"},
                      {"ready-stop-people-unshared", "1"}});
    expectPlaces(out, "ready", kWindow);
    expectPlaces(out, "ready-stopped", kReady);
    expectPlaces(out, "ready-stop-people", kReady);
    // stopping: while the room holds its answer the meeting's share is refused as REST's start is,
    // nothing new reaches the room; the answer ends Stopping, and the meeting's share then goes.
    expectTable(out, {{"stopping-share-sharing", "yes"},
                      {"stopping-stopping", "yes"},
                      {"stopping-start-status", "409"},
                      {"stopping-start-body", text::kRestRefusal},
                      {"stopping-start-state", "stopping"},
                      {"stopping-start-new-sources", "0"},
                      {"stopping-can-share", "yes"},
                      {"stopping-after-status", "200"},
                      {"stopping-after-sharing", "yes"},
                      {"room-stopping-after", "yes"},
                      {"stopping-after-new-sources", "1"},
                      {"stopping-after-shown", "0"}});
    expectPlaces(out, "stopping-answered", kReady);
    expectPlaces(out, "stopping-after", kWindow);
    // verbs: pause, resume and stop cannot act while the share is being stopped: each says why.
    expectTable(
        out, {{"verbs-stopping", "yes"},
              {"verbs-pause-status", "409"},
              {"verbs-pause-body", text::restRefusal("Your share is being stopped: Test Room has not taken it back yet. "
                                                     "There is no share to pause.")},
              {"verbs-pause-state", "stopping"},
              {"verbs-resume-status", "409"},
              {"verbs-resume-body", text::restRefusal("Your share is being stopped: Test Room has not taken it back "
                                                      "yet. There is no share to resume.")},
              {"verbs-resume-state", "stopping"},
              {"verbs-stop-status", "409"},
              {"verbs-stop-body", text::restRefusal("Your share is already being stopped: Test Room has not taken it "
                                                    "back yet. Nothing more is stopped (uiObject/shareStatus/canShare "
                                                    "is true once it has).")},
              {"verbs-stop-state", "stopping"},
              {"verbs-takebacks", "0"},
              {"verbs-can-share", "yes"}});
    expectPlaces(out, "verbs-answered", kReady);
    // held: past the bound the card says the room holds the share and what Disconnect does; REST
    // says it too; Disconnect asks, and ends the session (the share with it) at the room.
    expectTable(out, {{"held-stopping", "yes"},
                      {"held-overdue", "yes"},
                      {"held-can-share", "false"},
                      {"held-start-status", "409"},
                      {"held-start-body", "~has held its answer for more than 10 s: PUT disconnect ends the share there"},
                      {"held-disconnect-kind", "disconnectWhileStopping"},
                      {"held-disconnect-buttons", text::kDisconnectButtons},
                      {"held-disconnected", "yes"},
                      {"held-room-end", "~SESSION ENDED 1 "},
                      {"held-shown", "0"}});
    expectPlaces(out, "held", {text::kOverdueCard, "Stopping the share", "Lumaportal: stopping your share in Test Room",
                               "ready to share", "none::stopping", "none", "none"});
    expectRoomEndWithin(out, "held", 35);
    expectValue(out, "end-room", "SHARED 6 UNSHARED 6 TAKEN OFF 0 ENDED WITH SESSION 0");
    expectEnd(out);
}

// A room that mixes a second content: the meeting's window goes beside the screen being shared (the
// share is still told as the screen's); Stop takes the whole picture back, the window with it, so
// that the room shows nothing once the client says it is ready.
void hostFlowMixingRows()
{
    const auto result = runClaimsScript("claims_hostflow_e2e.sh", {"mixing"});
    showOutput(result);
    const std::string& out = result.output;
    expectTable(out, {{"mixing-sharing", "yes"},
                      {"mixing-people-status", "200"},
                      {"mixing-can-share", "yes"},
                      {"mixing-shown", "0"}});
    expectPlaces(out, "mixing-people", kScreen);
    expectPlaces(out, "mixing-stopped", kReady);
    expectEnd(out);
}

// The meeting's stop ends what the room shows for the meeting and nothing else, or says why not; the
// verbs that cannot act say so; a second start says which of its commands the running client does
// not take.
void meetingStopRows()
{
    const auto result = runClaimsScript("claims_hostflow_e2e.sh",
                                        {"nothing", "second", "over", "switched", "fullscreen", "meeting_stopping"});
    showOutput(result);
    const std::string& out = result.output;
    const std::string noMeeting = "~{\"error\" : \"noMeetingShare\",\"message\" : \"";
    // Nothing shared: nothing of the meeting to stop, nothing changes.
    expectTable(out, {{"nothing-stop-people-status", "409"},
                      {"nothing-stop-people-body",
                       noMeeting + "Nothing that the meeting asked for is shown in Test Room: nothing is stopped.\""},
                      {"nothing-state", "none"},
                      {"nothing-can-share", "true"}});
    // A second start: exit code 0 as for every second start, one sentence naming the command not
    // run, a log line in the running client, nothing at the room.
    for (const std::string name : {"shareapp", "starthostflow", "F"}) {
        SCOPED_TRACE(name);
        const std::string row = "second-" + name;
        expectTable(out, {{row + "-exit", "0"},
                          {row + "-stderr",
                           "Lumaportal is running already and takes only -show, -L, -O, -X, -snapshot, -needrestart "
                           "from another start: -" +
                               name + " was not run (its window or its local REST API does that)."},
                          {row + "-logged", "1"},
                          {row + "-new-sources", "0"},
                          {row + "-state", "none"}});
    }
    // The meeting's window in the place of a REST share of the screen: its stop takes it off.
    expectTable(out, {{"over-start-status", "200"},
                      {"over-sharing", "yes"},
                      {"room-over-screen", "yes"},
                      {"over-people-status", "200"},
                      {"room-over-window", "yes"},
                      {"over-stop-people-status", "200"},
                      {"over-off-in-5s", "yes"},
                      {"over-shown", "0"}});
    expectPlaces(out, "over-window", kWindow);
    expectPlaces(out, "over-stopped", kReady);
    // The person's Choose replaced the meeting's window: the meeting's stop leaves that share.
    const Places screenChosen{text::kScreenCard, "Sharing",    text::kScreenTip, "sharing",
                              "screen::sharing",  "Stop Pause", "*"};
    expectTable(out, {{"switched-people-status", "200"},
                      {"switched-sharing", "yes"},
                      {"room-switched-window", "yes"},
                      {"room-switched-screen", "yes"},
                      {"switched-stop-people-status", "409"},
                      {"switched-stop-people-body",
                       noMeeting + "What Test Room shows is not what the meeting asked for: your own share goes on and "
                                   "nothing is stopped (PUT share \\\"stop\\\" ends it).\""},
                      {"switched-kept", "yes"},
                      {"room-switched-still", "yes"},
                      {"switched-shown", "0"}});
    expectPlaces(out, "switched-screen", screenChosen);
    expectPlaces(out, "switched-after", screenChosen);
    // "fullscreen" while a window is shared: no second share, the room keeps the window, said why.
    expectTable(out, {{"fullscreen-app-status", "200"},
                      {"fullscreen-sharing", "yes"},
                      {"room-fullscreen-window", "yes"},
                      {"fullscreen-put-status", "409"},
                      {"fullscreen-put-body", "~{\"error\" : \"shareGoing\",\"message\" : \"You are already "
                                              "sharing the window \\\"Magenta sheet\\\" in Test Room: no second "
                                              "share is asked for"},
                      {"fullscreen-put-new-sources", "0"},
                      {"room-fullscreen-still", "yes"},
                      {"fullscreen-shown", "0"}});
    expectPlaces(out, "fullscreen-after", kWindow);
    // The meeting's stop while the share is being stopped: as REST's stop, 409, nothing more taken back.
    expectTable(out, {{"meeting-stopping-stopping", "yes"},
                      {"meeting-stopping-stop-people-status", "409"},
                      {"meeting-stopping-stop-people-body",
                       text::restRefusal("Your share is already being stopped: Test Room has not taken it back yet.")},
                      {"meeting-stopping-state", "stopping"},
                      {"meeting-stopping-takebacks", "0"},
                      {"meeting-stopping-can-share", "yes"}});
    expectPlaces(out, "meeting-stopping-answered", kReady);
    expectEnd(out);
}

} // namespace

// The meeting's stop (REST's hostFlow/stopPeople) ends the share that shows the meeting's window,
// whoever's share it took the place of, and only that: a share the person switched to the screen
// stays, and where nothing of the meeting shows (nothing shared, the share being stopped) it answers
// 409 with a sentence and changes nothing. "fullscreen" during a window share says why it shares
// nothing more; a second start says which of its commands the running client does not take.
TEST_F(UiClaims, TheMeetingsStopEndsWhatTheRoomShowsForTheMeetingOrSaysWhyNot)
{
    if (inOwnNamespace())
        meetingStopRows();
}

// The meeting integration's share (REST's hostFlow/startPeople with a window) is a share like any
// other: the room gets that window, every place tells it, Quit asks, Stop ends it; it is refused
// while a share is being stopped, and the room's answer ends Stopping. REST's pause, resume and stop
// then answer 409 with a sentence; a room that holds its answer past the bound is told, and
// Disconnect ends the share there. In a room that mixes, the window beside a share goes with its Stop.
TEST_F(UiClaims, TheMeetingIntegrationsShareIsOneShare)
{
    if (inOwnNamespace()) {
        hostFlowRows();
        hostFlowMixingRows();
    }
}

namespace {

// --- A share whose network goes away: the picture port, the control port, both
// (claims_lost_e2e.sh) ---
namespace text {
const std::string kPictureLostCard = "Your share's picture no longer reaches Test Room. Test Room may show your last "
                                     "picture until it ends the session, within about half a minute.";
const std::string kPictureLostQuit = "Your share's picture no longer reaches Test Room. Quitting Lumaportal may leave "
                                     "its last picture there until Test Room ends the session, within about half a "
                                     "minute.";
const std::string kPictureLostDisconnect = "Your share's picture no longer reaches Test Room. Disconnecting may leave "
                                           "its last picture there until Test Room ends the session, within about "
                                           "half a minute.";
} // namespace text

// What every sample of a row said against the room's side: nothing said the share was over while the
// room still showed it, and the lost-connection dialog (where the row ends with it) came only after
// the room's end of the session, the client not connected then.
void expectNeverOverWhileShown(const std::string& out, const std::string& row, bool lost)
{
    SCOPED_TRACE("samples of " + row);
    expectTable(out, {{row + "-sharing", "yes"},
                      {"room-" + row, "yes"},
                      {row + "-claims-while-shown", "none"},
                      {row + "-ended-before-unshared", "no"},
                      {row + "-lost-before-room-end", "no"}});
    if (!lost)
        return;
    expectTable(out, {{row + "-headers", "!Connected"},
                      {row + "-lost", "~baseUnitConnectionLost: "},
                      {row + "-left-to-room", "1"},
                      {row + "-after-shown", "0"}});
    expectPlaces(out, row + "-after", kNotConnected);
}

// Each value of a "a | b | c" check is one of those allowed.
void expectEachOneOf(const std::string& out, const std::string& name, const std::vector<std::string>& allowed)
{
    const std::string said = checkValue(out, name);
    for (std::size_t from = 0; from <= said.size();) {
        std::size_t to = said.find(" | ", from);
        if (to == std::string::npos)
            to = said.size();
        const std::string one = said.substr(from, to - from);
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), one), allowed.end()) << name << " said \"" << one << "\"";
        from = to + 3;
    }
}

void lostOrderRows()
{
    const auto result = runClaimsScript("claims_lost_e2e.sh", {"order"});
    showOutput(result);
    const std::string& out = result.output;
    // 1. The picture port first, then the control port: the share is taken back, then the session
    // resumed with the take-back unsent; never ended, nor Share offered, while the room shows it.
    expectNeverOverWhileShown(out, "1", true);
    expectTable(out, {{"1-cards", "~" + text::kPictureLostCard + " | " + text::kResumingStopCard},
                      {"1-cards", "!" + text::kEndedNetwork},
                      {"1-source-states", "~stopping | resuming"},
                      {"1-source-states", "!ended"}});
    // 4. Only the picture port: the room answers the take-back (at once: the phase between may show
    // in no sample), then the share is told ended, and Share shares again once the room is heard.
    expectNeverOverWhileShown(out, "4", false);
    expectTable(out, {{"4-again-sharing", "yes"},
                      {"room-4-again", "yes"},
                      {"4-again-stop", "yes"},
                      {"4-again-shown", "0"}});
    expectPlaces(out, "4-ended", ended(text::kEndedNetwork));
    expectPlaces(out, "4-again", kScreen);
    // 4-held. The same with the room holding its answer: while it is being stopped every place says
    // why and offers nothing, Disconnect asks in the same words; the answer ends it.
    expectNeverOverWhileShown(out, "4-held", false);
    expectPlaces(out, "4-held-stopping", {text::kPictureLostCard, "Stopping the share",
                                          "Lumaportal: stopping your share in Test Room", "ready to share",
                                          "none::stopping", "none", "none"});
    expectQuestion(out, "4-held-disconnect", false, text::kPictureLostDisconnect);
    expectValue(out, "4-held-left", "closed, ready to share, stopping");
    expectPlaces(out, "4-held-answered", ended(text::kEndedNetwork));
    // 5. The control port first, then the picture port: Quit asks at every moment, in the words of the
    // phase, and no Ctrl+Q quits at once.
    expectNeverOverWhileShown(out, "5", true);
    expectTable(out, {{"5-quit-at-once", "no"},
                      {"5-unasked", "none"},
                      {"5-source-states", "!ended"},
                      {"5-questions", "~The connection to Test Room was interrupted"}});
    expectEachOneOf(out, "5-questions",
                    {"Stop sharing and quit?: " + text::kScreenQuit, "Stop sharing and quit?: " + text::kResumingQuit,
                     text::kQuitTitle + ": " + text::kResumingStopQuit, text::kQuitTitle + ": " + text::kPictureLostQuit});
    expectValue(out, "end-room", "SHARED 5 UNSHARED 3 TAKEN OFF 0 ENDED WITH SESSION 2");
    EXPECT_NE(out.find("PROBE codec_name=h264"), std::string::npos);
    expectEnd(out);
}

void lostQuitRows()
{
    const auto result = runClaimsScript("claims_lost_e2e.sh", {"quit"});
    showOutput(result);
    const std::string& out = result.output;
    // 2. As 1, Quit once the share is taken back (or resumed): asked, answered, the room ends the
    // session within about half a minute of the answer.
    // The question follows the phase: the session may be resumed as it is read.
    expectNeverOverWhileShown(out, "2", false);
    expectValue(out, "2-headers", "!Connected");
    const std::string asked = checkValue(out, "2-asked-at");
    EXPECT_TRUE(asked == "stopping" || asked == "resuming") << "asked while " << asked;
    expectQuestion(out, "2-quit", true, "*");
    expectEachOneOf(out, "2-quit-text", {text::kPictureLostQuit, text::kResumingStopQuit});
    expectTable(out, {{"2-ended", "yes"}, {"2-left-to-room", "1"}});
    expectRoomEndWithin(out, "2", 35);
    // 3. Both ports at once: "Stop sharing and quit?"; its Quit takes the share back, the room does not
    // answer: asked again, and that Quit quits (or its Cancel keeps the client, still stopping; then
    // Quit asks again). Where the client had taken the share back itself before the Quit came (its
    // picture no longer reached the room: on a busy machine the question is read and answered late),
    // the question said that the room may keep the share, and its Quit quits at once: which one, the
    // client's own log tells (the phase it noted as the Quit was answered).
    for (const char* row : {"3", "3-cancel"}) {
        SCOPED_TRACE(row);
        const std::string r = row;
        expectTable(out, {{r + "-sharing", "yes"}, {"room-" + r, "yes"}});
        expectQuestion(out, r + "-first", true, text::kScreenQuit, true);
        const std::string answered = checkValue(out, r + "-quit-answered");
        if (answered == "asked again") {
            // Still stopping, or the client noticed the silence meanwhile (a busy machine): either
            // says that the room may keep the share.
            expectQuestion(out, r + "-again", true, "*");
            expectEachOneOf(out, r + "-again-text", {text::kStoppingQuit, text::kResumingStopQuit});
        } else {
            expectEachOneOf(out, r + "-quit-answered", {"quit at once while stopping", "quit at once while resuming"});
            expectTable(out, {{r + "-again-kind", "none"}, {r + "-again-instead", "ended"}});
        }
        expectTable(out, {{r + "-ended", "yes"}, {r + "-left-to-room", "1"}});
        expectRoomEndWithin(out, r, 35);
    }
    // Asked again after that Cancel: still stopping, or the session resumed meanwhile (on a busy
    // machine the client notices the silence as the question is read, or as it is cancelled).
    if (checkValue(out, "3-cancel-quit-answered") == "asked again") {
        expectEachOneOf(out, "3-cancel-left",
                        {"closed, ready to share, stopping", "closed, ready to share, resuming"});
        expectQuestion(out, "3-cancel-third", true, "*");
        expectEachOneOf(out, "3-cancel-third-text", {text::kStoppingQuit, text::kResumingStopQuit});
    }
    expectValue(out, "end-room", "SHARED 3 UNSHARED 0 TAKEN OFF 0 ENDED WITH SESSION 3");
    EXPECT_NE(out.find("PROBE codec_name=h264"), std::string::npos);
    expectEnd(out);
}

} // namespace

// The room's picture port, its control port or both go silent while the screen is shared: the share
// is taken back, and no place says it is over (nor offers Share) while the room still shows it; the
// room that answers the take-back ends it, then Share shares again; the lost-connection dialog comes
// only once the room has ended the session; Quit asks at every moment.
TEST_F(UiClaims, AShareWhoseNetworkGoesAwayIsNeverToldOverWhileTheRoomShowsIt)
{
    if (testsupport::findProgram("nft").empty())
        GTEST_SKIP() << "nft is not installed";
    if (inOwnNamespace())
        lostOrderRows();
}

// The same with Quit: asked once the share is taken back, or asked twice where the room does not
// answer the take-back of "Stop sharing and quit?" (its second question quits, or its Cancel keeps
// the client); the room ends the session within about half a minute of the answer.
TEST_F(UiClaims, QuittingAShareWhoseNetworkWentAwaySaysWhatTheRoomKeeps)
{
    if (testsupport::findProgram("nft").empty())
        GTEST_SKIP() << "nft is not installed";
    if (inOwnNamespace())
        lostQuitRows();
}

// --- A press acts on what the person saw (claims_press_e2e.sh) ---
namespace {

void pressRows()
{
    const auto result = runClaimsScript("claims_press_e2e.sh", {"presses"});
    showOutput(result);
    const std::string& out = result.output;
    // The passcode's Return pressed twice: the second press shares nothing (logged), the first view
    // keeps Share with the focus, and Return 1 s later shares.
    for (const char* gap : {"120", "250", "400"}) {
        SCOPED_TRACE(gap);
        const std::string r = std::string("passcode-") + gap;
        expectTable(out, {{r + "-shared", "none"},
                          {r + "-logged", "yes"},
                          {r + "-focus", "shareButton"},
                          {r + "-later", "shared"},
                          {"room-" + r, "yes"},
                          {r + "-shown", "0"}});
    }
    // A click where Stop stood, 0.1 s after the room's late answer by the X server's stamps, and a
    // double click on Stop: nothing opens, nothing shares, the controls keep their places (Share,
    // back there, is drawn not ready for that click).
    expectTable(out, {{"stop-late-sharing", "yes"},
                      {"stop-late-in-reach", "yes"},
                      {"stop-late-shared", "none"},
                      {"stop-late-picker", "false"},
                      {"stop-late-share-place", "Stop's"},
                      {"stop-late-choose-place", "kept"},
                      {"stop-late-held-logged", "yes"},
                      {"stop-late-press", "shareButton not ready nothing"},
                      {"stop-late-focus", "sessionCard"},
                      {"stop-late-shown", "0"},
                      {"stop-double-sharing", "yes"},
                      {"stop-double-stopped", "none"},
                      {"stop-double-shared", "none"},
                      {"stop-double-picker", "false"},
                      {"stop-double-logged", "yes"},
                      {"stop-double-shown", "0"}});
    // The quit question that came again by itself: its greyed Quit takes no click at once, and
    // quits once it shows ready.
    expectTable(out, {{"quit-again-sharing", "yes"},
                      {"quit-again-first", "Stop sharing and quit?"},
                      {"quit-again-question", "~Test Room has not taken your share back yet."},
                      {"quit-again-early-click", "still runs"},
                      {"quit-again-later-click", "quit"}});
    expectEnd(out);
}

void pickerRows(const std::string& language)
{
    const auto result = runClaimsScript("claims_press_e2e.sh", {"picker", language});
    showOutput(result);
    const std::string& out = result.output;
    // The window under the ring ends: its tile stays in its place marked gone, the ring on it, and
    // Return shares nothing.
    expectTable(out, {{"ring-ringed", "yes"},
                      {"ring-marked", "yes"},
                      {"ring-tile-place", "kept"},
                      {"ring-focus", "the gone tile"},
                      {"ring-ring-moved-to", "none"},
                      {"ring-shared", "none"},
                      {"ring-toast", "sourceClosed"}});
    // The window of the tile under the resting pointer ends: the tile says it is gone at once, and a
    // click or Return on it 2.5 s later shares nothing and says so.
    expectTable(out, {{"pointer-click-marked", "yes"},
                      {"pointer-click-still-under-pointer", "yes"},
                      {"pointer-click-shared", "none"},
                      {"pointer-click-toast", "sourceClosed"},
                      {"pointer-return-ringed", "yes"},
                      {"pointer-return-marked", "yes"},
                      {"pointer-return-shared", "none"},
                      {"pointer-return-toast", "sourceClosed"}});
    if (language == "en")
        expectValue(out, "pointer-click-toast-text", "This window was closed. Choose another window or share your screen.");
    EXPECT_LE(uitest::checkNumber(out, "pointer-click-marked-ms"), 3000);
    expectEnd(out);
}

} // namespace

// The passcode's Return pressed twice quickly shares nothing; a click where Stop stood just after the
// room's late answer, or a double click on Stop, opens nothing; the quit question asked again by
// itself takes no click until it shows ready.
TEST_F(UiClaims, APressActsOnWhatThePersonSawWhenPressing)
{
    if (inOwnNamespace())
        pressRows();
}

// The source picker shows what can be shared now: the window under the ring or the resting pointer
// ends, and nothing is shared nor ringed by itself; in English and in Arabic (mirrored).
TEST_F(UiClaims, ThePickerSharesNothingOfAWindowThatEndedInEnglish)
{
    if (inOwnNamespace())
        pickerRows("en");
}

TEST_F(UiClaims, ThePickerSharesNothingOfAWindowThatEndedInArabic)
{
    if (inOwnNamespace())
        pickerRows("ar");
}

// --- A key held down, a navigation key, the picker's tiles (claims_held_e2e.sh, claims_tiles_e2e.sh) ---
namespace {

void heldRows()
{
    const auto result = runClaimsScript("claims_held_e2e.sh");
    showOutput(result);
    const std::string& out = result.output;
    // Return held 1.5 s on the passcode connects and presses nothing more; pressed again after it
    // went up, it shares. Space held on Share shares once, and the share goes on.
    expectTable(out, {{"held-return-shared", "none"},
                      {"held-return-repeats-stopped", "yes"},
                      {"held-return-focus", "shareButton"},
                      {"held-return-shown", "0"},
                      {"held-return-later", "shared"},
                      {"room-held-return", "yes"},
                      {"held-return-later-shown", "0"},
                      {"held-space-shared", "1"},
                      {"held-space-unshared", "none"},
                      {"held-space-state", "sharing"},
                      {"held-space-repeats-stopped", "yes"},
                      {"room-held-space", "yes"},
                      {"held-space-shown", "0"}});
    // Return on Share, then Tab onto Pause and Space: the Space pauses, or Pause showed it would not.
    for (const char* gap : {"200", "300", "600"}) {
        SCOPED_TRACE(gap);
        const std::string r = std::string("tab-space-") + gap;
        expectValue(out, r + "-focus", "pauseResumeButton");
        const std::string space = checkValue(out, r + "-space");
        EXPECT_TRUE(space == "paused" || space.rfind("drawn not ready", 0) == 0) << r << "-space said " << space;
        expectValue(out, r + "-shares", "1");
        expectValue(out, r + "-shown", "0");
    }
    expectEnd(out);
}

void tileRows()
{
    const auto result = runClaimsScript("claims_tiles_e2e.sh");
    showOutput(result);
    const std::string& out = result.output;
    // A window whose tile stood before the aimed one closes, or a new one opens by itself: a click
    // where the aimed tile stood shares the aimed window or nothing, never another.
    for (const char* kind : {"closing", "opening"})
        for (const char* gap : {"200", "300", "600"}) {
            const std::string r = std::string(kind) + "-" + gap;
            SCOPED_TRACE(r);
            expectValue(out, r + "-changed", "yes");
            expectValue(out, r + "-aimed-place", "kept");
            const std::string shared = checkValue(out, r + "-shared");
            EXPECT_TRUE(shared == "nothing" || shared == "the aimed window") << r << "-shared said " << shared;
            expectValue(out, r + "-shown", "0");
        }
    // A window hidden under the resting pointer: its tile stays, marked Gone; a click shares nothing
    // and says why, also once the window shows again.
    expectTable(out, {{"hidden-marked", "yes"},
                      {"hidden-still-under-pointer", "yes"},
                      {"hidden-shared", "none"},
                      {"hidden-toast", "sourceHidden"},
                      {"hidden-toast-text", "This window was hidden, so it is not shared. Choose another window or share your screen."},
                      {"hidden-shown-again-shared", "none"},
                      {"hidden-shown", "0"}});
    expectEnd(out);
}

void placeRows(const std::string& language)
{
    const auto result = runClaimsScript("claims_tiles_e2e.sh", {"places", language});
    showOutput(result);
    const std::string& out = result.output;
    // Stop, which took Share's place and focus, shows ready again after the guard's moment; Green's
    // hidden tile keeps its place marked Gone, and the new window's tile comes after the others.
    expectTable(out, {{"not-ready-focus", "stopButton"},
                      {"not-ready-ready-after", "false"},
                      {"not-ready-shown", "0"},
                      {"places-marked", "yes"},
                      {"places-green-place", "kept"},
                      {"places-new-after-the-others", "yes"},
                      {"places-shown", "0"}});
    expectEnd(out);
}

} // namespace

// Return held down after the passcode, Space held down on Share, and Return on Share followed by
// Tab and Space: a key held down acts once, and a Tab shows the person acts on what shows now.
TEST_F(UiClaims, AKeyHeldDownActsOnceAndANavigationKeyShowsTheNewViewWasSeen)
{
    if (inOwnNamespace())
        heldRows();
}

// --- The road by the pointer alone, or the keyboard alone, at a person's pace (claims_road_e2e.sh) ---
namespace {

void roadRows(const std::string& mode)
{
    const auto result = runClaimsScript("claims_road_e2e.sh", {mode, "0.35", "2"});
    showOutput(result);
    const std::string& out = result.output;
    const std::string road = "connect passcode share pause resume choose tile stop disconnect";
    for (const char* pace : {"0.35", "2"}) {
        const std::string r = mode + "-" + pace;
        SCOPED_TRACE(r);
        // Every press did what the control showed at it: drawn ready it acted, drawn not ready it
        // did nothing, and the road went through (Disconnect asks first where the room had not
        // taken the share back yet).
        expectValue(out, r + "-faults", "none");
        const bool asked = checkValue(out, r + "-asked") != "<missing>";
        expectValue(out, r + "-steps", asked ? road + " answer" : road);
        if (asked)
            expectValue(out, r + "-asked", "disconnectWhileStopping");
        // The card and the room agree with each step: the screen shared, paused, then Green's window
        // in its place (one source at the room all along), the session ended.
        expectTable(out, {{r + "-card-paused", text::kPausedCard},
                          {r + "-card-window", "You are sharing a window: Green sheet"},
                          {r + "-disconnected", "yes"},
                          {r + "-room-shared", "1"},
                          {r + "-room-unshared", "1"},
                          {r + "-room-showed-0000ff", "yes"},
                          {r + "-room-showed-00ff00", "yes"},
                          {r + "-pauses", "1"},
                          {r + "-resumes", "1"},
                          {r + "-room-ended", "1"},
                          {r + "-shown", "0"}});
    }
    expectEnd(out);
}

} // namespace

// By the pointer alone, and by the keyboard alone, at 0.35 s and 2 s a step from the address to
// Disconnect: each press does what its control showed at it, and none is dropped while the control
// is drawn ready.
TEST_F(UiClaims, ThePointerAloneRoadDoesWhatEachControlShowed)
{
    if (inOwnNamespace())
        roadRows("mouse");
}

TEST_F(UiClaims, TheKeyboardAloneRoadDoesWhatEachControlShowed)
{
    if (inOwnNamespace())
        roadRows("keys");
}

// The picker's tiles stay where the person saw them while windows close, open and hide, and a tile
// marked Gone shares nothing.
TEST_F(UiClaims, ThePickersTilesStayWhereThePersonSawThem)
{
    if (inOwnNamespace())
        tileRows();
}

// A control that takes no press yet is drawn so, and the picker's tiles keep their places, in
// English, German and Arabic (mirrored); shots of both in each.
TEST_F(UiClaims, WhatIsNotReadyIsDrawnSoAndTilesKeepTheirPlacesInEnglish)
{
    if (inOwnNamespace())
        placeRows("en");
}

TEST_F(UiClaims, WhatIsNotReadyIsDrawnSoAndTilesKeepTheirPlacesInGerman)
{
    if (inOwnNamespace())
        placeRows("de");
}

TEST_F(UiClaims, WhatIsNotReadyIsDrawnSoAndTilesKeepTheirPlacesInArabic)
{
    if (inOwnNamespace())
        placeRows("ar");
}
