#pragma once

#include "ScriptChecks.h"

#include <gtest/gtest.h>

#include <string>

namespace uitest {

// The row of e2e_stall.sh's session_manager_killed: WirePlumber ended (SIGKILL) while sharing. Within
// 10 s every place says the room shows the last picture, and 12 s after the kill none says "sharing"
// while the room got nothing for 4 s; after its new start the share is back by itself within 10 s
// with new pictures at the room, or still told as stalled.
inline void expectSessionManagerEndTold(const std::string& out, const std::string& row, const std::string& stalledTray)
{
    SCOPED_TRACE(row);
    expectWithin(out, row + "-told-ms", 10000);
    expectChecks(out, {{(row + "-said-sharing").c_str(), "0"},
                       {(row + "-room-bytes").c_str(), "0"},
                       {(row + "-room-still").c_str(), "yes"},
                       {(row + "-says-sharing").c_str(), "no"},
                       {(row + "-header").c_str(), "Sharing stalled"},
                       {(row + "-tray").c_str(), stalledTray},
                       {(row + "-rest-state").c_str(), "stalled"},
                       {(row + "-rest-service").c_str(), "silent"}});
    if (checkValue(out, row + "-room-again") == "yes")
        expectWithin(out, row + "-back-ms", 10000);
    else
        EXPECT_EQ(checkValue(out, row + "-after-state"), "stalled") << "the share neither came back nor is told";
}

} // namespace uitest
