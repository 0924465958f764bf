// Shares the room refuses, then one it takes, with the real program against the Base Unit test peer
// in a network namespace of its own (share_refusal_e2e.sh): for each refusal code the session card
// tells the room's reason in one sentence (and no toast besides), the client stays ready to share,
// logs one line, and the peer receives no frame; then the same session shares again, the room
// accepting, and the peer decodes the stream.
#include "ScriptChecks.h"

#include <testsupport/NamespacedTest.h>
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

const char* const kRefusalMarker = "LUMA_SHARE_REFUSAL_E2E_INNER";

using uitest::checkValue;

struct Refusal {
    const char* code;
    const char* sentence;
};

// 3002 and 3005 in the window's own words, the others in the room's (its protocol's texts); a code
// the protocol does not number by its number.
const Refusal kRefusals[] = {
    {"3002", "The room display is full. Ask someone to stop sharing first."},
    {"3003", "The room did not show your share: \"Sharing not allowed\"."},
    {"3004", "The room did not show your share: \"Update in progress\"."},
    {"3005", "No display is attached to the Base Unit."},
    {"3006", "The room did not show your share: \"Wired fallback in use\"."},
    {"3101", "The room did not show your share: \"Unsharing not allowed\"."},
    {"4242", "The room did not show your share, for a reason this version of Lumaportal does not know (code 4242)."},
};

} // namespace

TEST(UiShareRefusal, EachRefusalIsToldWithTheRoomsReasonThenTheShareGoesThroughEndToEnd)
{
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "import", "curl", "openssl", "ffprobe", "ffmpeg"})
        if (testsupport::findProgram(tool).empty())
            GTEST_SKIP() << tool << " is not installed";
    if (!testsupport::runsInOwnNetworkNamespace(
            "UiShareRefusal.EachRefusalIsToldWithTheRoomsReasonThenTheShareGoesThroughEndToEnd", kRefusalMarker))
        return;
    testsupport::TempDir work;
    std::vector<std::string> arguments = {testsupport::sourceDir() + "/app/ui/tests/share_refusal_e2e.sh",
                                          testsupport::binaryDir() + "/app/lumaportal",
                                          testsupport::binaryDir() + "/tests/peers/baseunit/baseunit_peer", work.path()};
    for (const Refusal& refusal : kRefusals)
        arguments.push_back(refusal.code);
    const auto result = testsupport::runProcessToEnd("bash", arguments, "TERM");
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    EXPECT_EQ(checkValue(out, "card-before"), "Connected and ready to share");
    for (const Refusal& refusal : kRefusals) {
        SCOPED_TRACE(refusal.code);
        const std::string code = refusal.code;
        EXPECT_EQ(checkValue(out, "card-" + code), refusal.sentence);
        EXPECT_EQ(checkValue(out, "state-" + code), "ready to share");
        EXPECT_EQ(checkValue(out, "toast-" + code), "false"); // told once, on the card
        EXPECT_EQ(checkValue(out, "share-button-" + code), "true");
        EXPECT_EQ(checkValue(out, "log-" + code), "1");
        EXPECT_EQ(checkValue(out, "frames-" + code), "0");
    }
    EXPECT_EQ(checkValue(out, "refused"), std::to_string(std::size(kRefusals)));
    EXPECT_EQ(checkValue(out, "shared-while-refusing"), "0");
    EXPECT_EQ(checkValue(out, "frames-after-refusals"), "0");
    // Refused, then again with the room taking it.
    EXPECT_EQ(checkValue(out, "again-state"), "sharing");
    EXPECT_EQ(checkValue(out, "again-shared"), "yes");
    EXPECT_EQ(checkValue(out, "again-card"), "You are sharing your screen");
    EXPECT_EQ(checkValue(out, "again-frames"), "yes");
    EXPECT_EQ(checkValue(out, "room-again"), "yes");
    EXPECT_EQ(checkValue(out, "stopped-card"), "Connected and ready to share");
    EXPECT_EQ(out.find("QML WARNING"), std::string::npos);
    EXPECT_NE(out.find("DONE"), std::string::npos);
}
