// Sharing on a Wayland desktop with the real program (wayland_e2e.sh), inside the private sway
// desktop of tests/support/wayland/rig.sh (its own network, mount and user namespaces) against the
// Base Unit test peer: with the desktop's portals (the dialog once, the desktop's colour in the
// room, a second share and a restarted client without the dialog, "Switch screen or window" asking
// the desktop's dialog again, Pause with a window painted while paused, twice, and with another
// screen chosen while paused, a screen whose cast never gives a picture, a cast the desktop ends),
// without any portal (a sentence, nothing black in the room), and in the rig's pluggable desktop
// with monitors plugged and taken away while sharing (see wayland_e2e_monitors.sh); quitting,
// Disconnect and Stop while the portal's chooser waits (e2e_dialog.sh).
#include "DialogChecks.h"
#include "MonitorChecks.h"
#include "PauseChecks.h"
#include "ScriptChecks.h"
#include "StallChecks.h"

#include <testsupport/Process.h>

#include <gtest/gtest.h>

#include <QDir>

#include <cstdlib>

namespace {

using uitest::checkValue;
using uitest::expectWithin;

// LUMA_WAYLAND_CLIENT names another client program to run against (a build of an earlier commit).
std::string clientProgram(const std::string& build)
{
    const char* other = std::getenv("LUMA_WAYLAND_CLIENT");
    return other && *other ? std::string(other) : build + "/app/lumaportal";
}

testsupport::ProcessResult runInRig(const std::string& mode)
{
    const std::string build = testsupport::binaryDir();
    // Outside /tmp: the desktop has a private one.
    const std::string work = build + "/rig/wayland-e2e-" + mode;
    QDir(QString::fromStdString(work)).removeRecursively();
    QDir().mkpath(QString::fromStdString(work));
    return testsupport::runProcessToEnd(
        "env",
        {std::string("RIG_PORTALS=") + (mode == "noportal" ? "0" : "1"),
         std::string("RIG_PLUGGABLE=") + (mode == "monitors" ? "1" : "0"),
         std::string("RIG_ANIMATE=") + (mode == "monitors" || mode == "stream" ? "1" : "0"),
         std::string("RIG_LOAD=") + (mode == "stream" ? "1" : "0"), "bash",
         testsupport::sourceDir() + "/tests/support/wayland/rig.sh", work,
         build + "/platform/screencast/libscreencopy_format_shim.so", "bash",
         testsupport::sourceDir() + "/app/ui/tests/wayland_e2e.sh", clientProgram(build),
         build + "/tests/peers/baseunit/baseunit_peer", mode, build + "/app/content_source/content_source_window_peer"},
        "TERM");
}

bool skipped(const testsupport::ProcessResult& result)
{
    return result.exitCode == 77 && result.output.find("SKIP:") != std::string::npos;
}

} // namespace

TEST(UiWayland, ShareThroughThePortalAsksOnceAndStopsWithASentenceWhenTheDesktopEndsIt)
{
    const auto result = runInRig("portal");
    if (skipped(result))
        GTEST_SKIP() << result.output;
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    EXPECT_EQ(checkValue(out, "capture-choice"),
              "[make_screen]_Capture_through_the_desktop's_ScreenCast_portal_and_PipeWire:_a_Wayland_session_"
              "(XDG_SESSION_TYPE=wayland)");
    EXPECT_EQ(checkValue(out, "first-sharing"), "yes");
    EXPECT_EQ(checkValue(out, "room-first"), "yes");
    // The first share cancelled in the dialog: the room had been asked before any picture (the
    // documented order), is told that nothing is shared, and no capture is left running.
    EXPECT_EQ(checkValue(out, "cancel-waiting-text"), "yes");
    EXPECT_EQ(checkValue(out, "cancel-room-asked-before-picture"), "1");
    EXPECT_EQ(checkValue(out, "cancel-sentence"), "Sharing was cancelled in the desktop's dialog.");
    EXPECT_EQ(checkValue(out, "cancel-state"), "ready to share");
    EXPECT_EQ(checkValue(out, "cancel-room-told"), "1");
    EXPECT_EQ(checkValue(out, "cancel-capture-running"), "no");
    EXPECT_EQ(checkValue(out, "cancel-waiting-logged"), "1");
    EXPECT_EQ(checkValue(out, "dialog-parent"), "own-window");
    EXPECT_EQ(checkValue(out, "cancel-state-text"), "Connected and ready to share");
    // The same for "Choose a screen or window" from ready.
    EXPECT_EQ(checkValue(out, "choose-cancel-state"), "ready to share");
    EXPECT_EQ(checkValue(out, "choose-cancel-room-told"), "yes");
    EXPECT_EQ(checkValue(out, "choose-cancel-capture-running"), "no");
    // ... and Share asks the desktop again.
    EXPECT_EQ(checkValue(out, "dialogs-first"), "3");
    EXPECT_EQ(checkValue(out, "kind-logged"), "1");
    // The wlr portal names its stream with an identifier of its own: the window says "your screen".
    EXPECT_EQ(checkValue(out, "state-text"), "You are sharing your screen");
    EXPECT_EQ(checkValue(out, "name-logged"), "1");
    EXPECT_EQ(checkValue(out, "screens-only-before"), "false") << "nothing is known before the first share";
    EXPECT_EQ(checkValue(out, "screens-only-text"), "This desktop shares whole screens only, not a single window.");
    EXPECT_EQ(checkValue(out, "screens-only-logged"), "1") << "once per run";
    EXPECT_EQ(checkValue(out, "control-room-told"), "yes");
    EXPECT_EQ(checkValue(out, "control-sentence"), "The room cannot control this computer: the desktop does not allow it.");
    EXPECT_EQ(checkValue(out, "control-log"), "1");
    EXPECT_EQ(checkValue(out, "state-after-control"), "sharing");
    EXPECT_EQ(checkValue(out, "second-sharing"), "yes");
    EXPECT_EQ(checkValue(out, "second-frames"), "yes");
    EXPECT_EQ(checkValue(out, "room-second"), "yes");
    EXPECT_EQ(checkValue(out, "dialogs-second"), "3");
    EXPECT_EQ(checkValue(out, "choose-asks-desktop"), "yes");
    EXPECT_EQ(checkValue(out, "picker-after-choose"), "false");
    EXPECT_EQ(checkValue(out, "state-after-choose"), "sharing");
    // A new choice cancelled while sharing: the share goes on as it was, the room is asked nothing.
    EXPECT_EQ(checkValue(out, "switch-waiting-text"), "yes");
    EXPECT_EQ(checkValue(out, "switch-cancel-keeps"), "yes");
    EXPECT_EQ(checkValue(out, "switch-cancel-frames"), "yes");
    EXPECT_EQ(checkValue(out, "switch-cancel-state"), "sharing");
    EXPECT_EQ(checkValue(out, "switch-cancel-room"), "0 0");
    EXPECT_EQ(checkValue(out, "token-kept"), "1");
    EXPECT_EQ(checkValue(out, "third-sharing"), "yes");
    EXPECT_EQ(checkValue(out, "dialogs-after-restart"), "0");
    EXPECT_EQ(checkValue(out, "third-frames"), "yes");
    EXPECT_EQ(checkValue(out, "room-after-restart"), "yes");
    // Pause: nothing painted meanwhile reaches the room; Resume shows the still screen as it is,
    // twice in a row; another screen chosen while paused shows only after Resume.
    EXPECT_EQ(checkValue(out, "pause-room-live"), "yes");
    uitest::expectPausedRow(out, "pause", uitest::PauseRow::Round);
    uitest::expectPausedRow(out, "pause-again", uitest::PauseRow::Round);
    uitest::expectPausedRow(out, "pause-switch", uitest::PauseRow::Switch);
    EXPECT_EQ(checkValue(out, "second-repainted"), "<missing>") << "the second screen never gave a picture";
    // A screen chosen whose cast never gives a picture: the share stops with a sentence, the room is
    // told, nothing of that screen reaches it; the next Share shares.
    uitest::expectChecks(out, {{"no-picture-switched", "<missing>"},
                               {"no-picture-sentence",
                                "This desktop does not let Lumaportal capture the screen. Sharing has stopped."},
                               {"no-picture-state", "ready to share"},
                               {"no-picture-card",
                                "This desktop does not let Lumaportal capture the screen. Sharing has stopped."},
                               {"no-picture-room-told", "yes"},
                               {"no-picture-capture-running", "no"},
                               {"no-picture-frames-shown", "0"},
                               {"no-picture-shared-again", "yes"},
                               {"no-picture-again-frames", "yes"}});
    EXPECT_EQ(checkValue(out, "ended-sentence"), "The desktop stopped the screen share. Sharing has stopped.");
    EXPECT_EQ(checkValue(out, "state-after-end"), "ready to share");
    // Once the notice has gone, the card still says why the share ended (until the next share).
    EXPECT_EQ(checkValue(out, "ended-card"), "The desktop stopped the screen share. Sharing has stopped.");
    EXPECT_EQ(result.exitCode, 0);
}

TEST(UiWayland, WithoutAPortalShareStopsWithASentenceAndNothingBlack)
{
    const auto result = runInRig("noportal");
    if (skipped(result))
        GTEST_SKIP() << result.output;
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    EXPECT_EQ(checkValue(out, "sentence"),
              "This desktop does not let Lumaportal capture the screen. Sharing has stopped.");
    EXPECT_EQ(checkValue(out, "state-after"), "ready to share");
    EXPECT_EQ(checkValue(out, "log-reason"), "yes");
    EXPECT_EQ(checkValue(out, "room-black"), "no");
    EXPECT_EQ(result.exitCode, 0);
}

// Monitors plugged and taken away while the first screen is shared: while the share goes on nothing
// says a screen is gone and the room keeps getting pictures of the same cast; the shared monitor
// taken away ends the share with the sentence that says so, the room is told and gets nothing more;
// the next Share asks the desktop's dialog again.
TEST(UiWayland, MonitorsPluggedAndTakenAwayWhileSharing)
{
    const auto result = runInRig("monitors");
    if (skipped(result))
        GTEST_SKIP() << result.output;
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    uitest::expectMonitorRows(out, "2 1");
    EXPECT_EQ(checkValue(out, "gone-unplugged"), "<missing>");
    EXPECT_EQ(result.exitCode, 0);
}

// Quit (REST, -X, Ctrl+Q), Disconnect and Stop while the wlr portal's chooser waits for the person:
// the client ends at once (it waited for the chooser before) and the room is told nothing is shared;
// the chooser itself runs on (the wlr portal cannot end it), and once the person answered it the
// portal serves the next share.
TEST(UiWayland, QuitDisconnectAndStopWhileTheChooserWaits)
{
    const auto result = runInRig("dialog");
    if (skipped(result))
        GTEST_SKIP() << result.output;
    SCOPED_TRACE(result.output + result.error);
    uitest::expectDialogRows(result.output, {"rest", "x", "keys"}, false);
    EXPECT_EQ(result.exitCode, 0);
}

// The desktop's screen-sharing service hangs (wayland_e2e_hung.sh: the wlr portal stopped by
// SIGSTOP, its name left on the bus): between Stop and the next Share, right after it answered Start,
// and while sharing. Within 10 s every place says what the service does not do, what the room shows
// and what the person can do; nothing says "sharing" while the room gets no new picture; Stop,
// Disconnect and Quit act at once; once the portal runs on, the card tells the start it left
// unanswered in the past tense, Share shares and a share that stalled comes back.
TEST(UiWayland, AHungDesktopServiceIsToldWithinSecondsAndStopAndQuitActAtOnce)
{
    const auto result = runInRig("hung");
    if (skipped(result))
        GTEST_SKIP() << result.output;
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    const auto within = [&](const std::string& name, int ms) { expectWithin(out, name, ms); };
    within("before-told-ms", 10000);
    within("before-back-card-ms", 10000);
    EXPECT_EQ(checkValue(out, "before-back-rest-service"), "answering");
    EXPECT_EQ(checkValue(out, "before-said-sharing"), "0");
    uitest::expectChecks(out, {{"before-header", "Connected"},
                               {"before-rest-service", "unanswered"},
                               {"before-can-share", "true"},
                               {"before-state", "ready to share"},
                               {"before-room-shown", "0"},
                               {"before-again-sharing", "yes"},
                               {"before-again-frames", "yes"}});
    within("during-told-ms", 10000);
    uitest::expectChecks(out, {{"during-header", "Sharing stalled"},
                               {"during-tray",
                                "Lumaportal: Wayland Room shows your last picture; the desktop's screen-sharing "
                                "service is not answering"},
                               {"during-rest-state", "stalled"},
                               {"during-rest-service", "silent"},
                               {"during-room-new-pictures", "0"},
                               {"during-stop-state", "ready to share"},
                               {"during-stop-card", "Connected and ready to share"},
                               {"during-again-sharing", "yes"},
                               {"during-again-frames", "yes"}});
    within("during-stop-ms", 3000);
    within("back-told-ms", 10000);
    within("back-back-ms", 10000);
    uitest::expectChecks(out, {{"back-rest-state", "sharing"}, {"back-frames", "yes"}});
    within("disconnect-told-ms", 10000);
    within("disconnect-room-ms", 3000);
    within("disconnect-state-ms", 3000);
    uitest::expectChecks(out, {{"disconnect-again-sharing", "yes"}, {"disconnect-again-frames", "yes"}});
    within("quit-told-ms", 10000);
    within("quit-exit-ms", 5000);
    EXPECT_EQ(checkValue(out, "quit-room-shown"), "0");
}

// What the window says of a running share follows what its stream does (wayland_e2e_stream.sh, the
// corner animated so that the room gets pictures all along): PipeWire stopped is told within 10 s in
// every place, and nothing says "sharing" while the room gets nothing; xdg-desktop-portal stopped
// while the pictures flow is not told (it carries none); the service's silence is told while paused
// too; the session manager stopped before a Share is told; the portals at nice 19 beside a full
// load are waited for (never told hung, no dialog promised for the kept choice); the session manager
// ended (SIGKILL) while sharing is told, and the share is back by itself once it starts again; the chooser open
// while xdg-desktop-portal stops is waited for, and the pick shares; PipeWire's end stays on the
// card; PipeWire and its session manager started again, Share is told within 15 s. Before,
// PipeWire's and the session manager's silence were never told, xdg-desktop-portal's was told as a
// stall while the room got pictures, a busy portal was told hung, and the session manager's end
// left every place saying "sharing" while the room got nothing.
TEST(UiWayland, WhatTheWindowSaysOfARunningShareFollowsItsStream)
{
    const auto result = runInRig("stream");
    if (skipped(result))
        GTEST_SKIP() << result.output;
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    const auto within = [&](const std::string& name, int ms) { expectWithin(out, name, ms); };
    const std::string stalledTray =
        "Lumaportal: Wayland Room shows your last picture; the desktop's screen-sharing service is not answering";
    for (const char* row : {"pipewire", "session"}) {
        SCOPED_TRACE(row);
        const std::string r(row);
        within(r + "-told-ms", 10000);
        within(r + "-back-ms", 10000);
        uitest::expectChecks(out, {{(r + "-said-sharing").c_str(), "0"},
                                   {(r + "-room-bytes").c_str(), "0"},
                                   {(r + "-header").c_str(), "Sharing stalled"},
                                   {(r + "-tray").c_str(), stalledTray},
                                   {(r + "-rest-state").c_str(), "stalled"},
                                   {(r + "-rest-service").c_str(), "silent"},
                                   {(r + "-room-again").c_str(), "yes"}});
    }
    uitest::expectSessionManagerEndTold(out, "wireplumber", stalledTray);
    uitest::expectChecks(out, {{"portal-said-stalled", "0"},
                               {"portal-room", "yes"},
                               {"portal-state", "sharing"},
                               {"paused-rest-service", "silent"},
                               {"paused-card", "Sharing is paused"},
                               {"paused-rest-service-after", "answering"},
                               {"paused-resumed", "sharing"},
                               {"load-given-up", "0"},
                               {"load-said-waiting", "0"},
                               {"chooser-given-up", "0"},
                               {"chooser-card", "Waiting for the desktop's dialog: choose what to share there."},
                               {"chooser-sharing", "yes"},
                               {"chooser-room", "yes"},
                               {"crash-sentence", "The desktop stopped the screen share. Sharing has stopped."},
                               {"crash-state", "<missing>"},
                               {"crash-card", "The desktop stopped the screen share. Sharing has stopped."},
                               {"crash-rest-ended", "The desktop stopped the screen share. Sharing has stopped."}});
    // PipeWire and its session manager started again after that end, then Share with the kept choice
    // (the wlr portal may keep its dead PipeWire connection and spin): within 15 s the window says what
    // holds, not answering with the advice that mends it, or sharing with pictures at the room; never
    // the dialog. Before: "Starting to share" for five minutes, then a dialog's time-out.
    const std::string told = checkValue(out, "restart-told");
    EXPECT_TRUE(told == "unanswered" || told == "sharing") << "restart-told " << told;
    within("restart-told-ms", 15000);
    EXPECT_EQ(checkValue(out, "restart-said-waiting"), "0");
    if (told == "sharing") {
        uitest::expectChecks(out, {{"restart-card", "You are sharing your screen"}, {"restart-room", "yes"}});
    } else {
        uitest::expectChecks(out, {{"restart-card", "The desktop's screen-sharing service is not answering, so Wayland "
                                                    "Room shows nothing from this computer. Share to try again; if it "
                                                    "keeps happening, log out of the desktop and back in."},
                                   {"restart-rest-service", "unanswered"}});
    }
    // The loaded Shares (STREAM_LOAD_SHARES, as the script reads it): each shared, the room got each.
    const char* loadShares = std::getenv("STREAM_LOAD_SHARES");
    const int shares = loadShares && std::atoi(loadShares) > 0 ? std::atoi(loadShares) : 3;
    EXPECT_EQ(checkValue(out, "load-shared"), std::to_string(shares));
    for (int i = 1; i <= shares; ++i)
        EXPECT_EQ(checkValue(out, "load-room-" + std::to_string(i)), "<missing>") << "the room got nothing of loaded Share " << i;
    EXPECT_EQ(result.exitCode, 0);
}
