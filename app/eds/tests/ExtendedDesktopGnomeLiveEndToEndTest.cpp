// The extended desktop switched on and off while a share runs on GNOME, with the real program
// (extended_gnome_e2e.sh) inside the private GNOME desktop of tests/support/gnome/rig.sh
// (gnome-shell 43 headless with one virtual monitor, XWayland, PipeWire, xdg-desktop-portal-gnome;
// its own network, mount, process and user namespaces) against the Base Unit test peer, judged by
// what the compositor, XWayland and PipeWire show and by the frames the peer received: the
// compositor records a second monitor right of the first while the share runs and the room follows
// it; switched off, the monitor and its stream are gone and the room shows the first monitor again.
// A monitor the client cannot read (its PipeWire out of reach) is refused and nothing of it is left.
#include "ScriptChecks.h"

#include <testsupport/Process.h>

#include <gtest/gtest.h>

#include <QDir>

#include <iostream>

namespace {

using uitest::checkValue;
using uitest::expectChecks;

const char* const kScreen = "You are sharing your screen";

} // namespace

// Share (the first monitor, through GNOME's dialog) -> ENABLE -> a second monitor at 1280,0, the
// room leaves the first monitor, a window dragged there shows in the room -> DISABLE -> the monitor
// and its stream gone, the window back, the room shows the first monitor -> Stop -> Share does not
// extend. Restarted with the desktop's PipeWire out of reach: Share -> ENABLE refused, nothing left.
TEST(ExtendedDesktopGnomeLive, SwitchedOnAndOffWhileSharingOnGnome)
{
    for (const char* tool : {"xdotool", "xwininfo", "xrandr", "curl", "ffmpeg", "openssl", "pw-dump"})
        if (testsupport::findProgram(tool).empty())
            GTEST_SKIP() << "needs " << tool;
    const std::string build = testsupport::binaryDir();
    // Outside /tmp: the desktop has a private one.
    const std::string work = build + "/rig/extended-gnome-live";
    QDir(QString::fromStdString(work)).removeRecursively();
    QDir().mkpath(QString::fromStdString(work));
    const auto result = testsupport::runProcessToEnd(
        "bash",
        {testsupport::sourceDir() + "/tests/support/gnome/rig.sh", work, "bash",
         testsupport::sourceDir() + "/app/eds/tests/extended_gnome_e2e.sh", build + "/app/lumaportal",
         build + "/tests/peers/baseunit/baseunit_peer", build + "/app/content_source/content_source_window_peer"},
        "TERM");
    if (result.exitCode == 77 && result.output.find("SKIP:") != std::string::npos)
        GTEST_SKIP() << result.output;
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    for (size_t at = out.find("TIME "); at != std::string::npos; at = out.find("TIME ", at + 1))
        std::cout << out.substr(at, out.find('\n', at) - at) << "\n";
    EXPECT_NE(out.find("DONE"), std::string::npos) << "the script did not finish";
    expectChecks(out, {
                         {"supported", "true"},
                         {"monitors-before", "1"},
                         {"compositor-before", "Meta-0@0,0 MetaVirtualMonitor"},
                         {"first-answered", "yes"},
                         {"first-state", "sharing"},
                         {"first-room", "first monitor"},
                         {"first-centre", "magenta"},
                         {"first-says", kScreen},
                     });
    // On: the compositor's second monitor right of the first, its stream on the desktop's PipeWire,
    // the room leaves the first monitor and follows what happens on the new one.
    EXPECT_EQ(checkValue(out, "on-state"), "sharing");
    EXPECT_EQ(checkValue(out, "on-monitors"), "2");
    EXPECT_NE(checkValue(out, "on-virtual-monitor").find("1280/"), std::string::npos);
    EXPECT_EQ(checkValue(out, "on-compositor"),
              "Meta-0@0,0 MetaVirtualMonitor; Meta-1@1280,0 Virtual remote monitor");
    EXPECT_EQ(checkValue(out, "on-stream").rfind("node ", 0), 0u);
    expectChecks(out, {
                         {"on-says", "You are sharing the extended desktop, the screen to the right of yours"},
                         {"on-room-magenta-pixels", "0"},
                         {"on-room-green-pixels", "0"},
                         {"on-cyan-away", "yes"},
                         {"on-room-cyan", "yes"},
                         // Off: the monitor and its stream gone while the share goes on, the window home and in the room.
                         {"off-state", "sharing"},
                         {"off-monitors", "1"},
                         {"off-compositor", "Meta-0@0,0 MetaVirtualMonitor"},
                         {"off-stream-ended", "yes"},
                         {"off-removed-while-sharing", "1"},
                         {"off-cyan-home", "yes"},
                         {"off-room-green", "yes"},
                         {"off-room-cyan-pixels", "many"},
                         {"off-sentence", "The extended desktop is off. The room shows your screen again."},
                         {"off-says", kScreen},
                         // Stop and a further share (the choice kept: no second dialog): nothing extended again.
                         {"stop-monitors", "1"},
                         {"next-state", "sharing"},
                         {"next-room", "first monitor"},
                         {"next-monitors", "1"},
                         {"next-compositor", "Meta-0@0,0 MetaVirtualMonitor"},
                         {"next-says", kScreen},
                         {"dialogs", "1"},
                         {"added-lines", "1"},
                         {"lost-reports", "0"},
                         {"qml-warnings", "0"},
                     });
    // Started again with the desktop's PipeWire out of its reach: the screen is shared (the choice
    // kept, no dialog), ENABLE is refused because the compositor's new monitor cannot be read;
    // nothing of it is left, the room keeps getting the first monitor and the window says so.
    expectChecks(out, {
                         {"unread-state", "sharing"},
                         {"unread-room", "first monitor"},
                         {"unread-on-sentence", "The extended desktop could not be added. The room goes on showing your screen."},
                         {"unread-on-state", "sharing"},
                         {"unread-on-monitors", "1"},
                         {"unread-on-compositor", "Meta-0@0,0 MetaVirtualMonitor"},
                         {"unread-on-room", "first monitor"},
                         {"unread-on-says", kScreen},
                         {"unread-on-recorded", "1"},
                         {"unread-on-why", "1"},
                         {"unread-on-refusals", "1"},
                         {"unread-on-shown", "0"},
                         {"unread-dialogs", "1"},
                     });
    EXPECT_EQ(checkValue(out, "unread-on-reason")
                  .rfind("Extended desktop refused while sharing: the virtual monitor's picture cannot be read over "
                         "PipeWire (",
                         0),
              0u)
        << checkValue(out, "unread-on-reason");
    EXPECT_EQ(result.exitCode, 0);
}
