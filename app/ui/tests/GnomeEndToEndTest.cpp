// Sharing on GNOME with the real program (gnome_e2e.sh), inside the private GNOME desktop of
// tests/support/gnome/rig.sh (gnome-shell 43 headless, xdg-desktop-portal-gnome; its own network,
// mount, process and user namespaces) against the Base Unit test peer, GNOME's "Screen Share"
// dialog answered by pointer clicks on its buttons: Cancel, then Share and the dialog again, then
// the choice kept (no dialog on the next share nor after a restart); one window through the
// dialog's "Single Window" page, with the pointer drawn in over it; "Allow remote interaction" left
// off and switched on; Pause with the screen or the shared window painted while paused, twice, and
// with the window chosen while paused; monitors plugged and taken away while sharing (see
// gnome_e2e_monitors.sh); quitting, Disconnect and Stop while the dialog waits (e2e_dialog.sh); a new
// choice asked for through a reconnect and the window's close, a shared window closed
// (gnome_e2e_choice.sh); a window chosen not to be remembered after a kept screen (forget); the
// window closed while the dialog waits for a switch (switch).
#include "DialogChecks.h"
#include "MonitorChecks.h"
#include "PauseChecks.h"
#include "ScriptChecks.h"
#include "StallChecks.h"

#include <testsupport/Process.h>

#include <gtest/gtest.h>

#include <QDir>

#include <cstdlib>
#include <string>

namespace {

using uitest::checkValue;

// `portalByBus`: GNOME's portal back end is started by the session bus, as on a desktop (else by the
// rig, again 0.5 s after each end). `network`: the rig's helper that silences loopback ports.
// LUMA_GNOME_CLIENT names another client program to run against (a build of an earlier commit).
testsupport::ProcessResult runInRig(const std::string& mode, bool portalByBus = false, bool network = false)
{
    const std::string build = testsupport::binaryDir();
    const char* other = std::getenv("LUMA_GNOME_CLIENT");
    const std::string client = other && *other ? std::string(other) : build + "/app/lumaportal";
    // Outside /tmp: the desktop has a private one.
    const std::string work = build + "/rig/gnome-e2e-" + mode;
    QDir(QString::fromStdString(work)).removeRecursively();
    QDir().mkpath(QString::fromStdString(work));
    // The shell logs the pictures it drops for want of a free buffer (see PauseChecks.h).
    return testsupport::runProcessToEnd(
        "env",
        {"RIG_MUTTER_DEBUG=screen-cast", portalByBus ? "RIG_PORTAL_GNOME=bus" : "RIG_PORTAL_GNOME=rig",
         network ? "RIG_NET=1" : "RIG_NET=0", "bash", testsupport::sourceDir() + "/tests/support/gnome/rig.sh", work, "bash",
         testsupport::sourceDir() + "/app/ui/tests/gnome_e2e.sh", client,
         build + "/tests/peers/baseunit/baseunit_peer", build + "/app/content_source/content_source_window_peer",
         mode},
        "TERM");
}

bool skipped(const testsupport::ProcessResult& result)
{
    return result.exitCode == 77 && result.output.find("SKIP:") != std::string::npos;
}

} // namespace

TEST(UiGnome, ScreenCancelledThenSharedIsKeptForTheNextShareAndARestart)
{
    const auto result = runInRig("screen");
    if (skipped(result))
        GTEST_SKIP() << result.output;
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    // While the dialog waits the window says so; the dialog is the client window's (the portal
    // could name it as the parent).
    EXPECT_EQ(checkValue(out, "waiting-answered"), "yes");
    EXPECT_EQ(checkValue(out, "cancel-waiting-text"), "yes");
    EXPECT_EQ(checkValue(out, "cancel-parent-unknown"), "0");
    // Cancel leaves the state before the share: ready, no capture running, the room told.
    EXPECT_EQ(checkValue(out, "cancel-answered"), "yes");
    EXPECT_EQ(checkValue(out, "cancel-state"), "ready to share");
    EXPECT_EQ(checkValue(out, "cancel-capture-running"), "no");
    EXPECT_EQ(checkValue(out, "cancel-room-told"), "1");
    EXPECT_EQ(checkValue(out, "cancel-dialogs"), "1");
    // Share asks the desktop again; the room gets the desktop's pictures.
    EXPECT_EQ(checkValue(out, "first-answered"), "yes");
    EXPECT_EQ(checkValue(out, "first-sharing"), "yes");
    EXPECT_EQ(checkValue(out, "first-dialogs"), "2");
    EXPECT_EQ(checkValue(out, "first-frames"), "yes");
    EXPECT_EQ(checkValue(out, "room-first"), "yes");
    // The choice is kept: no dialog on the next share, nor after a restart.
    EXPECT_EQ(checkValue(out, "second-sharing"), "yes");
    EXPECT_EQ(checkValue(out, "second-dialogs"), "2");
    EXPECT_EQ(checkValue(out, "second-frames"), "yes");
    EXPECT_EQ(checkValue(out, "room-second"), "yes");
    EXPECT_EQ(checkValue(out, "token-kept"), "1");
    EXPECT_EQ(checkValue(out, "restart-sharing"), "yes");
    EXPECT_EQ(checkValue(out, "restart-dialogs"), "2");
    EXPECT_EQ(checkValue(out, "restart-frames"), "yes");
    EXPECT_EQ(checkValue(out, "room-restart"), "yes");
    // Pause: nothing painted meanwhile reaches the room; Resume shows the still screen as it is,
    // twice in a row.
    EXPECT_EQ(checkValue(out, "pause-room-live"), "yes");
    uitest::expectPausedRow(out, "pause", uitest::PauseRow::Round);
    uitest::expectPausedRow(out, "pause-again", uitest::PauseRow::Round);
    EXPECT_EQ(result.exitCode, 0);
}

TEST(UiGnome, WindowThroughTheSingleWindowPageAndRemoteInteraction)
{
    const auto result = runInRig("window");
    if (skipped(result))
        GTEST_SKIP() << result.output;
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    // The dialog's "Single Window" page: the room gets that window alone.
    EXPECT_EQ(checkValue(out, "window-answered"), "yes");
    EXPECT_EQ(checkValue(out, "window-sharing"), "yes");
    EXPECT_EQ(checkValue(out, "window-frames"), "yes");
    EXPECT_EQ(checkValue(out, "window-room-centre"), "yes");
    EXPECT_EQ(checkValue(out, "window-room-bottom"), "yes");
    EXPECT_EQ(checkValue(out, "window-room-desktop"), "0");
    // mutter's window streams carry no title: the window is not named (never by its size).
    EXPECT_EQ(checkValue(out, "window-state-text"), "You are sharing a window");
    EXPECT_EQ(checkValue(out, "window-tooltip"), "Lumaportal: sharing a window in GNOME Room"); // as the window says
    EXPECT_EQ(checkValue(out, "window-source"), "window:");
    // The desktop tells the pointer beside the pictures: over the still window it reaches the room
    // drawn in (a pointer's pixels: a few hundred of the room's picture), and leaves no trace once
    // it moved away.
    const std::string drawn = checkValue(out, "pointer-over-drawn");
    EXPECT_GT(std::atoi(drawn.c_str()), 30) << drawn;
    EXPECT_LT(std::atoi(drawn.c_str()), 20000) << drawn;
    EXPECT_EQ(checkValue(out, "pointer-away-undrawn"), "yes");
    // GNOME 43's remote-desktop portal (version 1) cannot keep a choice with control: the share asks
    // the ScreenCast portal alone, whose dialog has no "Allow remote interaction", and the room is
    // told at once that this computer offers no control, as is the person.
    EXPECT_EQ(checkValue(out, "window-control-offered"), "no");
    EXPECT_EQ(checkValue(out, "left-off-room-told"), "1");
    EXPECT_EQ(checkValue(out, "left-off-sentence"), "The room cannot control this computer: the desktop does not allow it.");
    EXPECT_EQ(checkValue(out, "left-off-allowed-logged"), "0");
    // Asked again ("Choose a screen or window"), with the person ready to allow control: still no
    // such choice, the share goes on with the screen.
    EXPECT_EQ(checkValue(out, "allow-answered"), "yes");
    EXPECT_EQ(checkValue(out, "allow-control-offered"), "no");
    EXPECT_EQ(checkValue(out, "allow-sharing"), "yes");
    EXPECT_EQ(checkValue(out, "room-allow"), "yes");
    EXPECT_EQ(checkValue(out, "allow-allowed-logged"), "0");
    // Pause with the shared window painted meanwhile; Pause, then the window chosen again in the
    // dialog: it shows only after Resume.
    uitest::expectPausedRow(out, "window-pause", uitest::PauseRow::Round);
    EXPECT_EQ(checkValue(out, "switch-answered"), "yes");
    uitest::expectPausedRow(out, "window-switch", uitest::PauseRow::Switch);
    EXPECT_EQ(result.exitCode, 0);
}

// A monitor (mutter's virtual one) plugged and taken away while the first is shared: nothing says a
// screen is gone and the room keeps getting pictures of the same cast; the plugged monitor chosen in
// the dialog and then taken away ends the share with the sentence that says so, the room is told
// and gets nothing more; the next Share asks the dialog again.
TEST(UiGnome, MonitorsPluggedAndTakenAwayWhileSharing)
{
    const auto result = runInRig("monitors");
    if (skipped(result))
        GTEST_SKIP() << result.output;
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    // The person's answers in the dialog: the first monitor, the plugged one, the first again.
    uitest::expectChecks(out, {{"first-answered", "yes"}, {"second-answered", "yes"}, {"again-answered", "yes"}});
    EXPECT_EQ(checkValue(out, "gone-second-sharing"), "yes");
    EXPECT_EQ(checkValue(out, "gone-second-frames"), "yes");
    uitest::expectMonitorRows(out, "3 2");
    EXPECT_EQ(result.exitCode, 0);
}

// Quit (REST, a second start with -X), Disconnect and Stop while the dialog waits for the person: the
// client ends at once (it waited for the dialog before), the dialog closes with it, the room is told
// nothing is shared; Share after Stop asks anew. (Ctrl+Q and the window's Quit cannot be reached
// there: the dialog is modal to the client's window. GNOME 43's portal back end ends by SIGSEGV as
// its dialog's session closes, whoever closes it; the rig starts it again, as the bus would.)
TEST(UiGnome, QuitDisconnectAndStopWhileTheDialogWaits)
{
    const auto result = runInRig("dialog");
    if (skipped(result))
        GTEST_SKIP() << result.output;
    SCOPED_TRACE(result.output + result.error);
    uitest::expectDialogRows(result.output, {"rest", "x"}, true);
    EXPECT_EQ(result.exitCode, 0);
}

// GNOME's portal back end left to the session bus: it ends as Stop closes the session of its dialog,
// and the bus starts it again at the next request, which it does not serve at once ("No such
// interface", now and then). Share again 0.5, 2 and 5 s after the Stop (each twice) brings the dialog each time, and nothing is
// told meanwhile (before, the first request's failure was told as the desktop refusing capture); the
// dialog answered, the room gets the desktop's pictures. Choose over REST while the dialog waits,
// greyed out for the person, is refused (before, a second dialog followed the first one's answer).
TEST(UiGnome, ShareAgainRightAfterStopWhileTheDesktopsBackEndStartsAgain)
{
    const auto result = runInRig("hiccup", true);
    if (skipped(result))
        GTEST_SKIP() << result.output;
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    EXPECT_EQ(checkValue(out, "hiccup-first-dialog"), "yes");
    const char* pauses[] = {"0.5", "2", "5", "0.5", "2", "5"};
    for (int i = 0; i < 6; ++i) {
        const std::string row = "hiccup-" + std::to_string(i + 1);
        SCOPED_TRACE(row);
        EXPECT_EQ(checkValue(out, row + "-pause"), pauses[i]);
        uitest::expectChecks(out, {{(row + "-stopped").c_str(), "yes"},
                                   {(row + "-dialog").c_str(), "yes"},
                                   {(row + "-waiting-text").c_str(), "yes"},
                                   {(row + "-told").c_str(), "0"},
                                   {(row + "-capture-toast").c_str(), "none"}});
    }
    uitest::expectChecks(out, {{"hiccup-answer-answered", "yes"},
                               {"hiccup-sharing", "yes"},
                               {"hiccup-frames", "yes"},
                               {"hiccup-room", "yes"},
                               {"hiccup-told", "0"}});
    // Choose over REST while the dialog waits (greyed out for the person) is refused: no second dialog.
    uitest::expectChecks(out, {{"choose-pressable", "false"}, {"choose-refused", "yes"}, {"choose-dialogs-after-answer", "0"}});
    EXPECT_EQ(result.exitCode, 0);
}

// The window closed where the desktop shows no tray icons (GNOME): the client quits as Quit does,
// asking first where a share goes or starts; nothing is left running unseen (before, the window hid
// to a tray that is not there, with the share or the desktop's dialog going on).
TEST(UiGnome, ClosingTheWindowWithoutATrayQuitsAsQuitDoes)
{
    const auto result = runInRig("close");
    if (skipped(result))
        GTEST_SKIP() << result.output;
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    uitest::expectChecks(out, {{"close-ready-question", "none"}, {"close-ready-ended", "yes"}});
    // While the dialog waits: ended (asked first or not, as Quit does), the dialog gone, the room told.
    uitest::expectChecks(out, {{"close-waiting-dialog-shown", "yes"},
                               {"close-waiting-ended", "yes"},
                               {"close-waiting-dialog-gone", "yes"},
                               {"close-waiting-room-told", "yes"}});
    // Sharing: asked in the window that stays; Cancel keeps both; closed again and Quit ends it.
    const std::string question = checkValue(out, "close-sharing-question");
    EXPECT_NE(question, "none");
    EXPECT_NE(question, "<missing>");
    uitest::expectChecks(out, {{"close-sharing-sharing", "yes"},
                               {"close-sharing-window-visible", "true"},
                               {"close-sharing-kept-state", "sharing"},
                               {"close-sharing-kept-window-visible", "true"},
                               {"close-sharing-again-ended", "yes"},
                               {"close-sharing-room-told", "yes"}});
    EXPECT_EQ(result.exitCode, 0);
}

// The window closed while sharing, the room gone silent (both of its ports): Quit answered by the
// keyboard, the room never answers the take-back, so the client asks again by itself within a few
// seconds ("Quit Lumaportal?", the share possibly left at the room until it ends the session); its
// Cancel keeps the window, the client and the share being taken back; the window closed again asks
// the same at once, and its Quit ends the client, which leaves nothing on the desktop's bus or
// PipeWire; the room ends the session by itself within about half a minute. Then only the picture
// port silent, the room holding its answer: the picture-lost card, and the close asks about it.
TEST(UiGnome, ClosingTheWindowWhileTheSilentRoomNeverAnswersTheTakeBack)
{
    const auto result = runInRig("takeback", false, true);
    if (skipped(result))
        GTEST_SKIP() << result.output;
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    uitest::expectChecks(out, {{"takeback-answered", "yes"},
                               {"takeback-sharing", "yes"},
                               {"takeback-frames", "yes"},
                               {"takeback-room", "yes"}});
    const std::string unanswered = "GNOME Room has not taken your share back yet. Quitting Lumaportal may leave it "
                                   "there until GNOME Room ends the session, within about half a minute.";
    uitest::expectChecks(out, {{"takeback-first-kind", "quitWhileSharing"},
                               {"takeback-first-title", "Stop sharing and quit?"},
                               {"takeback-first-window-visible", "true"},
                               {"takeback-again-title", "Quit Lumaportal?"},
                               {"takeback-again-text", unanswered},
                               {"takeback-again-buttons", "Cancel / Quit"},
                               {"takeback-cancelled", "closed"},
                               {"takeback-cancelled-state", "stopping"},
                               {"takeback-cancelled-window-visible", "true"},
                               {"takeback-third-title", "Quit Lumaportal?"},
                               {"takeback-third-text", unanswered},
                               {"takeback-third-buttons", "Cancel / Quit"},
                               {"takeback-ended", "yes"},
                               {"takeback-bus-connections-left", "0"},
                               {"takeback-streams-left", "0"}});
    uitest::expectChecks(out, {{"takeback-first-text", "You are sharing your screen in GNOME Room. Quitting Lumaportal stops sharing."},
                               {"takeback-first-buttons", "Keep sharing / Quit"},
                               {"takeback-again-kind", "quitWhileSharing"},
                               {"takeback-third-kind", "quitWhileSharing"}});
    // Asked again within a few seconds of the first Quit (the take-back's 2 s, and the time to see
    // the question); the same question at once after the window closed again.
    const int again = std::atoi(checkValue(out, "takeback-again-after-ms").c_str());
    EXPECT_GE(again, 1500) << again;
    EXPECT_LE(again, 8000) << again;
    const int third = std::atoi(checkValue(out, "takeback-third-after-ms").c_str());
    EXPECT_LE(third, 3000) << third;
    // The room ends the session it no longer hears within about half a minute of the answer.
    const int roomEnd = std::atoi(checkValue(out, "takeback-room-end-seconds").c_str());
    EXPECT_GE(roomEnd, 1) << checkValue(out, "takeback-room-end-seconds");
    EXPECT_LE(roomEnd, 45) << checkValue(out, "takeback-room-end-seconds");
    // Only the picture port silent, the room holding its answer to the take-back: the card says the
    // picture no longer reaches the room, Share is not offered; the window closed asks about the last
    // picture left there, and its Quit ends the client, leaving nothing behind.
    uitest::expectChecks(out, {{"held-sharing", "yes"},
                               {"held-frames", "yes"},
                               {"held-state", "stopping"},
                               {"held-card", "Your share's picture no longer reaches GNOME Room. GNOME Room may show your last "
                                             "picture until it ends the session, within about half a minute."},
                               {"held-share-offered", "no"},
                               {"held-close-kind", "quitWhileSharing"},
                               {"held-close-title", "Quit Lumaportal?"},
                               {"held-close-text", "Your share's picture no longer reaches GNOME Room. Quitting Lumaportal may "
                                                   "leave its last picture there until GNOME Room ends the session, within "
                                                   "about half a minute."},
                               {"held-close-buttons", "Cancel / Quit"},
                               {"held-close-window-visible", "true"},
                               {"held-ended", "yes"},
                               {"held-bus-connections-left", "0"},
                               {"held-streams-left", "0"}});
    EXPECT_EQ(result.exitCode, 0);
}

// The desktop's dialog left unanswered for five minutes: withdrawn, and told as such (before: as a
// desktop that does not let the client capture); the room is told, and Share asks the dialog again.
// The five minutes are shortened to 30 s for this run (checked whole in screencast_portal_tests).
TEST(UiGnome, TheDialogLeftUnansweredForFiveMinutesIsToldAsSuch)
{
    const auto result = runInRig("timeout");
    if (skipped(result))
        GTEST_SKIP() << result.output;
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    uitest::expectChecks(out, {{"timeout-dialog-shown", "yes"},
                               {"timeout-toast", "Nothing was chosen in the desktop's dialog for five minutes, so it was "
                                                 "closed. Share to choose again."},
                               {"timeout-dialog-gone", "yes"},
                               {"timeout-state", "ready to share"},
                               {"timeout-room-told", "yes"},
                               {"timeout-again-answered", "yes"},
                               {"timeout-again-dialogs", "1"},
                               {"timeout-again-sharing", "yes"}});
    // Only once the client's time (30 s in this run) has passed, by the client's own log from its
    // line that it waits for the person's choice (a moment after the time began) to its give-up:
    // never at once, as a failure would be.
    EXPECT_GE(uitest::checkNumber(out, "timeout-after-s"), 10);
    EXPECT_EQ(result.exitCode, 0);
}

// The room drops the connection while the dialog waits and asks for its passcode again: the dialog is
// withdrawn with the capture, and the card at the passcode says the dialog asks again (before, it said
// "Enter it to go on sharing." as if the share waited); after the passcode the dialog comes again,
// nothing is told of a failure, and the person's choice shares.
TEST(UiGnome, AResumeWhileTheDialogWaitsSaysTheDialogAsksAgain)
{
    const auto result = runInRig("resume");
    if (skipped(result))
        GTEST_SKIP() << result.output;
    SCOPED_TRACE(result.output + result.error);
    uitest::expectChecks(result.output,
                         {{"resume-dialog-shown", "yes"},
                          {"resume-passcode-asked", "yes"},
                          {"resume-card", "GNOME Room asks for its passcode again. Enter it, then choose again in the "
                                          "desktop's dialog what to share."},
                          {"resume-again-answered", "yes"},
                          {"resume-dialog-again", "1"},
                          {"resume-sharing", "yes"},
                          {"resume-frames", "yes"},
                          {"resume-told", "0"}});
    EXPECT_EQ(result.exitCode, 0);
}

// The person asked to choose anew (Choose while a choice is kept, a switch while sharing): the room
// drops the connection while GNOME's dialog waits and asks for its passcode again; once it is
// entered, the dialog shows again before any picture reaches the room (before: none came, and the
// kept screen went to the room), and the choice made there is shared. The window closed while the
// dialog waits: the start is given up, the dialog closes, and the question shows in the window, in
// sight (before: under GNOME's dialog, whose Share then sent the screen); "Choose again" brings the
// dialog back; answered by the keyboard, Return quits. A window shared through the dialog and closed by
// its own program is told as that (not as "The desktop stopped the screen share."), and, kept, is
// promised under Share no more.
TEST(UiGnome, ANewChoiceIsAskedForUntilMadeAndAClosedWindowIsToldAsSuch)
{
    const auto result = runInRig("choice", true);
    if (skipped(result))
        GTEST_SKIP() << result.output;
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    uitest::expectChecks(out, {{"kept-answered", "yes"}, {"kept-sharing", "yes"}});
    const std::string card = "GNOME Room asks for its passcode again. Enter it, then choose again in the desktop's "
                             "dialog what to share.";
    for (const std::string row : {"choice-drop", "choice-switch"}) {
        SCOPED_TRACE(row);
        const std::pair<const char*, std::string> expected[] = {
            {"-dialog-shown", "yes"}, {"-passcode-asked", "yes"}, {"-card", card},  {"-dialog-again", "yes"},
            {"-frames-before-choice", "0"}, {"-answered", "yes"}, {"-sharing", "yes"}, {"-frames", "yes"}};
        for (const auto& [name, value] : expected)
            EXPECT_EQ(checkValue(out, row + name), value) << row + name;
    }
    uitest::expectChecks(out, {{"choice-drop-room-window", "yes"}, {"choice-switch-room-screen", "yes"}});
    uitest::expectChecks(out, {{"choice-close-dialog-shown", "yes"},
                               {"choice-close-question", "The desktop's dialog was closed with the window: nothing "
                                                         "is shared in GNOME Room."},
                               {"choice-close-kind", "quitWhileChoosing"},
                               {"choice-close-buttons", "Choose again / Quit"},
                               {"choice-close-dialog-gone", "yes"},
                               {"choice-close-window-visible", "true"},
                               {"choice-close-gnome-share", "none"},
                               {"choice-close-frames-after-close", "0"},
                               {"choice-close-again-answered", "yes"},
                               {"choice-close-dialog-again", "1"},
                               {"choice-close-sharing", "yes"}});
    // That window was kept: once closed, Share promises it no more, and asks.
    uitest::expectChecks(out, {{"choice-window-answered", "yes"},
                               {"choice-window-sharing", "yes"},
                               {"choice-window-sentence", "The shared window was closed. Sharing has stopped."},
                               {"choice-window-state", "ready to share"},
                               {"choice-window-note", ""},
                               {"choice-window-share-answered", "yes"},
                               {"choice-window-share-state", "ready to share"}});
    // The line under Share keeps its place, blank.
    EXPECT_EQ(checkValue(out, "choice-window-note-shown").find_first_not_of(' '), std::string::npos)
        << checkValue(out, "choice-window-note-shown");
    // The same question answered by the keyboard: Quit has the focus, Return ends the client.
    uitest::expectChecks(out, {{"choice-close-keys-dialog-shown", "yes"},
                               {"choice-close-keys-question", "The desktop's dialog was closed with the window: "
                                                              "nothing is shared in GNOME Room."},
                               {"choice-close-keys-focus", "userDialogRightButton"},
                               {"choice-close-keys-ended", "yes"},
                               {"choice-close-keys-dialog-gone", "yes"},
                               {"choice-close-keys-frames", "0"}});
    EXPECT_EQ(result.exitCode, 0);
}

// The screen shared with GNOME's "Remember this selection" ticked, then a window chosen with it
// unticked: from then on the room gets that window or GNOME's dialog asks, never the screen kept
// before. The room's drop and the passcode: the window again, no dialog (the share's cast went on);
// Stop, then Share: the dialog; the client restarted, Share: the dialog; a shared window closed by its
// program, then the window shared and a monitor plugged and taken away: the window all along.
// Before, each of these shared the whole screen from the kept choice, without a word. Then a record
// GNOME cannot read (a hand edit), the client started anew: Share asks in GNOME's dialog at once.
TEST(UiGnome, AChoiceNotToBeRememberedReplacesTheKeptOne)
{
    const auto result = runInRig("forget", true);
    if (skipped(result))
        GTEST_SKIP() << result.output;
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    uitest::expectChecks(out, {{"forget-kept-sharing", "yes"},
                               {"forget-kept-room-screen", "yes"},
                               {"forget-kept-record", "1"},
                               {"forget-kept-note", "Shares your screen, as chosen before"},
                               {"forget-kept-note-shown", "Shares your screen, as chosen before"}});
    uitest::expectChecks(out, {{"forget-window-dialog", "yes"},
                               {"forget-window-sharing", "yes"},
                               {"forget-window-room", "window"},
                               {"forget-window-screen-pictures", "0"},
                               {"forget-window-record", "0"}});
    uitest::expectChecks(out, {{"forget-drop-passcode-asked", "yes"},
                               {"forget-drop-card", "GNOME Room asks for its passcode again. Enter it to go on sharing."},
                               {"forget-drop-sharing", "yes"},
                               {"forget-drop-frames", "yes"},
                               {"forget-drop-room", "window"},
                               {"forget-drop-screen-pictures", "0"},
                               {"forget-drop-dialogs", "0"}});
    // Nothing kept: Share promises nothing, and asks.
    for (const std::string row : {"forget-again", "forget-restart"}) {
        SCOPED_TRACE(row);
        uitest::expectChecks(out, {{(row + "-note").c_str(), ""},
                                   {(row + "-dialog").c_str(), "yes"},
                                   {(row + "-sharing").c_str(), "yes"},
                                   {(row + "-room").c_str(), "window"},
                                   {(row + "-screen-pictures").c_str(), "0"}});
    }
    EXPECT_EQ(checkValue(out, "forget-restart-record"), "0");
    // A record whose token GNOME refuses: its dialog asks at once, nothing says "not answering", and
    // the choice made there replaces the record. Before: "not answering" after seconds, no dialog, the
    // record kept, every later Share the same.
    const int refusedMs = uitest::checkNumber(out, "forget-refused-dialog-ms");
    EXPECT_TRUE(refusedMs >= 0 && refusedMs <= 12000) << checkValue(out, "forget-refused-dialog-ms");
    uitest::expectChecks(out, {{"forget-refused-record", "1"},
                               {"forget-refused-answered", "yes"},
                               {"forget-refused-sharing", "yes"},
                               {"forget-refused-said-unanswered", "0"},
                               {"forget-refused-room-screen", "yes"},
                               {"forget-refused-record-after", "1 0"}});
    uitest::expectChecks(out, {{"forget-closed-sharing", "yes"}, {"forget-closed-state", "ready to share"}});
    uitest::expectChecks(out, {{"forget-monitor-dialog", "yes"},
                               {"forget-monitor-sharing", "yes"},
                               {"forget-monitor-room", "window"},
                               {"forget-monitor-screen-pictures", "0"},
                               {"forget-monitor-plugged-room", "window"},
                               {"forget-monitor-plugged-screen-pictures", "0"},
                               {"forget-monitor-plugged-state", "sharing"},
                               {"forget-monitor-unplugged-room", "window"},
                               {"forget-monitor-unplugged-screen-pictures", "0"},
                               {"forget-monitor-unplugged-state", "sharing"},
                               {"forget-monitor-new-casts", "0"}});
    EXPECT_EQ(result.exitCode, 0);
}

// The window closed while GNOME's dialog waits for a switch (a window shared, "Switch screen or
// window"), 0.1, 0.3 and 1 s after the press: the question comes once that dialog has gone,
// as for a first share, and offers to keep the share going; its Keep sharing, clicked where it
// shows, keeps the window at the room. Then Quit: the client ends, and GNOME's Share, if still there,
// sends nothing. Before, the question opened under GNOME's dialog within about 0.4 s (whose Share
// then switched the room), and from 1 s on the close stopped the share and offered "Choose again".
TEST(UiGnome, TheWindowClosedDuringASwitchAsksInSightAndKeepsTheShare)
{
    const auto result = runInRig("switch", true);
    if (skipped(result))
        GTEST_SKIP() << result.output;
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    uitest::expectChecks(out, {{"switch-share-answered", "yes"}, {"switch-sharing", "yes"}, {"switch-room", "window"}});
    const std::string question = "You are sharing a window in GNOME Room. Quitting Lumaportal stops sharing.";
    for (const std::string row : {"switch-0.1", "switch-0.3", "switch-1", "switch-quit"}) {
        SCOPED_TRACE(row);
        // (Whether GNOME's dialog was drawn before the close gave it up, "-dialog-shown", depends on
        // the machine's load: on a busy one it was not, at 0.3 s.)
        const std::pair<const char*, std::string> asked[] = {
            {"-question", question},        {"-dialog-gone", "yes"},
            {"-kind", "quitWhileSharing"},  {"-title", "Stop sharing and quit?"},
            {"-buttons", "Keep sharing / Quit"}};
        for (const auto& [name, value] : asked)
            EXPECT_EQ(checkValue(out, row + name), value) << row + name;
        if (row == "switch-quit")
            continue;
        const std::pair<const char*, std::string> kept[] = {{"-answered", "yes"},
                                                            {"-state", "sharing"},
                                                            {"-window-visible", "true"},
                                                            {"-room", "window"},
                                                            {"-screen-pictures", "0"}};
        for (const auto& [name, value] : kept)
            EXPECT_EQ(checkValue(out, row + name), value) << row + name;
        // Its dialog, once at most (the rig's watcher may miss one drawn a moment only), never again.
        const int dialogs = uitest::checkNumber(out, row + "-dialogs");
        EXPECT_TRUE(dialogs == 0 || dialogs == 1) << checkValue(out, row + "-dialogs");
    }
    uitest::expectChecks(out, {{"switch-quit-ended", "yes"},
                               {"switch-quit-room-told", "yes"},
                               {"switch-quit-gnome-share", "none"},
                               {"switch-quit-frames-after", "0"}});
    EXPECT_EQ(result.exitCode, 0);
}

// PipeWire's session manager (WirePlumber) ended while the screen is shared, as a crash ends it, then
// started again (gnome_e2e_session.sh): PipeWire removes the links it made and the room gets
// nothing; every place says so within 10 s, and once it runs again the share is back by itself or
// still told. Before, every place said "sharing" for as long as the room got nothing.
TEST(UiGnome, TheSessionManagersEndDuringAShareIsTold)
{
    const auto result = runInRig("session");
    if (skipped(result))
        GTEST_SKIP() << result.output;
    SCOPED_TRACE(result.output + result.error);
    uitest::expectSessionManagerEndTold(
        result.output, "session",
        "Lumaportal: GNOME Room shows your last picture; the desktop's screen-sharing service is not answering");
    EXPECT_EQ(result.exitCode, 0);
}
