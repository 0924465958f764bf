// One client process against a hostile Base Unit, each case a fresh test peer (hostile_e2e.sh, in a
// network namespace of its own): a 0.9 MB room name costs no more than a connection does and REST
// keeps answering; 10,000 displays and junk once ready leave the session usable; hostile file
// offers are refused or cut and write nothing outside the downloads folder; the memory of
// sessions whose data plane broke comes back.
#include "ScriptChecks.h"

#include <testsupport/NamespacedTest.h>
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const kMarker = "LUMA_HOSTILE_E2E_INNER";

using uitest::checkValue;

long number(const std::string& text)
{
    try {
        return std::stol(text);
    } catch (const std::exception&) {
        return -1;
    }
}

double seconds(const std::string& text)
{
    try {
        return std::stod(text);
    } catch (const std::exception&) {
        return 99.0; // "timeout" or missing
    }
}

} // namespace

TEST(UiHostile, HostileBaseUnitCostsBoundedTimeAndMemoryEndToEnd)
{
    for (const char* tool : {"Xvfb", "openbox", "wmctrl", "import", "curl", "openssl", "python3"})
        if (testsupport::findProgram(tool).empty())
            GTEST_SKIP() << tool << " is not installed";
    if (!testsupport::runsInOwnNetworkNamespace("UiHostile.HostileBaseUnitCostsBoundedTimeAndMemoryEndToEnd", kMarker))
        return;
    testsupport::TempDir work;
    const auto result = testsupport::runProcessToEnd(
        "bash", {testsupport::sourceDir() + "/app/ui/tests/hostile_e2e.sh", testsupport::binaryDir() + "/app/lumaportal",
                 testsupport::binaryDir() + "/tests/peers/baseunit/baseunit_peer", work.path()},
        "TERM");
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;

    // The huge notification: the cut name in the window, REST answering throughout, and the case's
    // processor time beside a normal connection measured the same way. The aims are a second for each
    // (about 0.1-0.5 s and 0.1 CPU-s here); the bounds are five times that, so a busy or two-core
    // machine passes and a client kept busy by the text (18 CPU-s before the limits) does not.
    EXPECT_EQ(checkValue(out, "huge-state"), "ready to share");
    EXPECT_EQ(checkValue(out, "huge-room-name").substr(0, 6), "256/0/");
    EXPECT_EQ(checkValue(out, "huge-version-length"), "64");
    EXPECT_EQ(checkValue(out, "huge-cut-logged"), "1");
    EXPECT_EQ(checkValue(out, "huge-address-logged"), "1");
    EXPECT_LT(seconds(checkValue(out, "huge-slowest-rest")), 5.0);
    EXPECT_GT(number(checkValue(out, "huge-rest-answers")), 0);
    const long normalMs = number(checkValue(out, "normal-cpu-ms"));
    const long hugeMs = number(checkValue(out, "huge-cpu-ms"));
    EXPECT_GE(normalMs, 0);
    EXPECT_GE(hugeMs, 0);
    EXPECT_LT(hugeMs - normalMs, 5000) << "normal " << normalMs << " ms, huge " << hugeMs << " ms";

    // The lists and the junk once ready: refused or cut once each, the session goes on and shares.
    EXPECT_EQ(checkValue(out, "lists-state"), "ready to share");
    EXPECT_EQ(checkValue(out, "lists-shared"), "sharing/frames");
    EXPECT_LT(seconds(checkValue(out, "lists-slowest-rest")), 5.0);
    EXPECT_EQ(checkValue(out, "lists-displays-logged"), "1");
    EXPECT_EQ(checkValue(out, "lists-setup-logged"), "1");

    // Files: the one file that came is written inside the downloads folder under a name made of the
    // room's ("../../outside/.." becomes one plain component), nothing lands elsewhere; the 120 kB id
    // is refused, the title cut, and of the 50 files that never come only the bound is held.
    EXPECT_EQ(checkValue(out, "files-state"), "ready to share");
    EXPECT_EQ(checkValue(out, "files-written"), "1");
    EXPECT_EQ(checkValue(out, "files-name"), "_.._outside_..");
    EXPECT_EQ(checkValue(out, "files-outside"), "0");
    EXPECT_LT(seconds(checkValue(out, "files-slowest-rest")), 5.0);
    EXPECT_EQ(checkValue(out, "files-id-logged"), "1");
    EXPECT_EQ(checkValue(out, "files-title-logged"), "1");
    EXPECT_EQ(checkValue(out, "files-limit-logged"), "1");

    // Memory: after the last normal session within 30 MB of after the first.
    const long first = number(checkValue(out, "rss-first-kb"));
    const long last = number(checkValue(out, "rss-last-kb"));
    EXPECT_GT(first, 0);
    EXPECT_GT(last, 0);
    EXPECT_LT(last - first, 30 * 1024) << "first " << first << " kB, last " << last << " kB";
    EXPECT_EQ(checkValue(out, "final-state"), "inactive");
    EXPECT_EQ(checkValue(out, "client-exit"), "0");
    EXPECT_NE(out.find("DONE"), std::string::npos);
}
