#pragma once

#include "ScriptChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uitest {

// The rows of e2e_dialog.sh: quitting by each of `quitRoads` ("rest", "x", "keys"), Disconnect and
// Stop while the desktop's dialog waits for the person, and quitting right after Share with the
// choice kept (the cast links its stream). The client ends by itself (how long it took
// is printed, not compared: a busy machine stretches it), leaves no bus connection, and the room is
// told nothing is shared (no source left to the room's own end of the session); Disconnect and Stop
// tell the room at once and say so in the window; Share after Stop asks the dialog anew and shares.
// `dialogGoes`: the desktop closes its dialog when the client's request is closed (GNOME); the wlr
// portal runs its chooser on to the person's answer, whatever the client does.
inline void expectDialogRows(const std::string& out, const std::vector<std::string>& quitRoads, bool dialogGoes)
{
    const std::string gone = dialogGoes ? "yes" : "no (the portal's chooser runs on)";
    std::vector<std::string> rows;
    for (const std::string& road : quitRoads)
        rows.push_back("quit-" + road);
    rows.insert(rows.end(), {"disconnect", "stop"});
    for (const std::string& row : rows) {
        SCOPED_TRACE("dialog row " + row);
        expectChecks(out, {{(row + "-shown-answered").c_str(), "yes"},
                           {(row + "-waiting-text").c_str(), "yes"},
                           {(row + "-dialog-gone").c_str(), gone},
                           {(row + "-room-shown").c_str(), "0"},
                           {(row + "-room-told").c_str(), "1"}});
        if (row.rfind("quit-", 0) == 0) {
            expectChecks(out, {{(row + "-ended").c_str(), "yes"}, {(row + "-bus-connections-left").c_str(), "0"}});
            EXPECT_NE(checkValue(out, row + "-exit-ms"), "<missing>");
        } else {
            EXPECT_NE(checkValue(out, row + "-told-ms"), "none");
        }
    }
    // Asked to end right after Share, the kept choice sparing the dialog: while the cast links.
    expectChecks(out, {{"quit-starting-ended", "yes"},
                       {"quit-starting-bus-connections-left", "0"},
                       {"quit-starting-room-shown", "0"},
                       {"quit-starting-pipewire-streams-left", "0"},
                       {"quit-starting-dialogs", "0"}});
    expectChecks(out, {{"quit-x-second-start", "0"},
                       {"disconnect-state", "inactive"},
                       {"disconnect-header", "Not connected"},
                       {"stop-state", "ready to share"},
                       {"stop-card", "Connected and ready to share"},
                       {"again-sharing", "yes"},
                       {"again-dialogs", "1"},
                       {"again-frames", "yes"},
                       {"again-pipewire-streams", "1"}, // the probe of what is left sees a running share
                       {"room-again", "yes"}});
}

} // namespace uitest
