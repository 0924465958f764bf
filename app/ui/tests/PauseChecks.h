#pragma once

#include "ScriptChecks.h"

#include <gtest/gtest.h>

#include <string>

namespace uitest {

// The number a check printed, or -1 when it printed none.
inline int checkNumber(const std::string& output, const std::string& name)
{
    const std::string value = checkValue(output, name);
    return !value.empty() && value.find_first_not_of("0123456789") == std::string::npos ? std::stoi(value) : -1;
}

enum class PauseRow { Round, Switch };

// A pause row of e2e_pause.sh: paused, the card says so; while paused at most two pictures that were
// past the pause point reach the room and none shows what was painted (or the new source); the
// paused share looked at the paints (it held pictures back); the room's first frame after Resume is
// the still screen as it is; a round ends live.
inline void expectPausedRow(const std::string& output, const std::string& row, PauseRow kind)
{
    SCOPED_TRACE("pause row " + row);
    expectChecks(output, {{(row + "-card").c_str(), "Sharing is paused"},
                          {(row + "-paused").c_str(), "true"},
                          {(row + "-pause-logged").c_str(), "<missing>"},
                          {(row + "-paints-shown").c_str(), "0"},
                          {(row + "-card-resumed").c_str(), "yes"},
                          {(row + "-first-after-resume").c_str(), "yes"}});
    const int whilePaused = checkNumber(output, row + "-while-paused");
    EXPECT_GE(whilePaused, 0);
    EXPECT_LE(whilePaused, 2) << "frames reached the room while paused";
    EXPECT_GE(checkNumber(output, row + "-held-back"), 1) << "the paused share never looked at a picture";
    if (kind == PauseRow::Round) {
        expectChecks(output, {{(row + "-painted").c_str(), "<missing>"}, {(row + "-live").c_str(), "yes"}});
    } else {
        expectChecks(output, {{(row + "-switched").c_str(), "<missing>"},
                              {(row + "-card-after-switch").c_str(), "Sharing is paused"}});
    }
}

} // namespace uitest
