#pragma once

#include "ScriptChecks.h"

#include <gtest/gtest.h>

#include <string>

namespace uitest {

// The rows of e2e_monitors.sh: a monitor plugged and taken away while sharing (the share goes on
// with the same cast, nothing says a screen is gone); the shared monitor taken away (the share
// stops with the sentence that says so, the room is told and gets nothing more); Share again (the
// desktop's dialog asks anew). `roomAtEnd`: the peer's SHARED and UNSHARED counts before the last
// share stops.
inline void expectMonitorRows(const std::string& output, const std::string& roomAtEnd)
{
    expectChecks(output, {{"monitors-sharing", "yes"}, {"monitors-frames", "yes"}});
    for (const std::string row : {"plugged", "unplugged"}) {
        SCOPED_TRACE("monitor row " + row);
        // Missing lines: the monitor changed as asked, the X server lists it, the client saw it.
        expectChecks(output, {{(row + "-done").c_str(), "<missing>"},
                              {(row + "-monitors").c_str(), "<missing>"},
                              {(row + "-client-saw").c_str(), "<missing>"},
                              {(row + "-same-cast").c_str(), "yes"},
                              {(row + "-frames").c_str(), "yes"},
                              {(row + "-state").c_str(), "sharing"},
                              {(row + "-card").c_str(), "You are sharing your screen"},
                              {(row + "-gone-toasts").c_str(), "0"},
                              {(row + "-room").c_str(), "1 0"},           // one share told, none taken back
                              {(row + "-portal-asked").c_str(), "0 0"}}); // no new cast, no dialog
    }
    expectChecks(output, {{"gone-plugged", "<missing>"},
                          {"gone-sentence", "The shared screen is gone. Sharing has stopped."},
                          {"gone-state", "ready to share"},
                          {"gone-card", "The shared screen is gone. Sharing has stopped."}, // until the next share
                          {"gone-room-told", "yes"},
                          {"gone-logged", "1"},
                          {"gone-capture-running", "no"},
                          {"gone-share-again-offered", "true"},
                          {"gone-painted", "<missing>"},
                          {"gone-frames-after", "0"},
                          {"again-sharing", "yes"},
                          {"again-dialogs", "1"}, // the kept choice's screen is gone: the desktop asks
                          {"again-frames", "yes"},
                          {"again-room", roomAtEnd}});
}

} // namespace uitest
