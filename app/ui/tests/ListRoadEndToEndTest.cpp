// The road from the list of Base Units nearby with the real program (list_e2e.sh): Base Units
// announced over SSDP and over mDNS from a second namespace are listed; a click, Down and Return,
// and the typed announced name each connect to the right one, ask the passcode and share, and each
// peer decodes the frames; without Wi-Fi the client never takes itself to be on a Base Unit's Wi-Fi,
// and a name no Base Unit has ends with a message instead of a spinning "Connecting". The shots go
// to <build>/ui_shots/list_road. Before the Base Units are reachable, the client started without a
// network says so in its empty list.
#include <testsupport/NamespacedTest.h>
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <regex>

namespace {

const char* const kMarker = "LUMA_UI_E2E_INNER";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The number after "nb_read_frames=" on the PROBE line of the room, or -1.
int framesOf(const std::string& out, const std::string& room)
{
    const std::regex line("PROBE " + room + " codec_name=h264 nb_read_frames=(\\d+)");
    std::smatch match;
    return std::regex_search(out, match, line) ? std::stoi(match[1]) : -1;
}

} // namespace

TEST(UiListRoad, ClickKeysAndTypedNameConnectToTheAnnouncedBaseUnits)
{
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "import", "curl", "ffprobe", "openssl", "nsenter"})
        if (testsupport::findProgram(tool).empty())
            GTEST_SKIP() << tool << " is not installed";
    if (testsupport::runProcess("/usr/bin/python3", {"-c", "import dnslib"}).exitCode != 0)
        GTEST_SKIP() << "python3-dnslib is not installed";
    if (!testsupport::runsInOwnNetworkNamespace("UiListRoad.ClickKeysAndTypedNameConnectToTheAnnouncedBaseUnits",
                                                kMarker))
        return;
    testsupport::TempDir work;
    const std::string source = testsupport::sourceDir();
    const std::string build = testsupport::binaryDir();
    const auto result = testsupport::runProcessToEnd(
        "bash",
        {source + "/app/ui/tests/list_e2e.sh", build + "/app/lumaportal", build + "/tests/peers/baseunit/baseunit_peer",
         source + "/app/discovery/tests/peers/discovery_peers.py", work.path(), build + "/ui_shots/list_road"},
        "TERM");
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    // Started without a network, the empty list says so.
    EXPECT_TRUE(contains(out, "WITHOUT NETWORK This computer is not on a network, so no Base Unit can be found."));
    EXPECT_TRUE(contains(out, "STEP 00-list state=inactive baseunitListView=true"));
    // The click reached one of them, Down and Return the other, the typed name Room Alpha.
    std::smatch click;
    ASSERT_TRUE(std::regex_search(out, click, std::regex("ROAD click (Alpha|Beta)\n")));
    const std::string other = click[1] == "Alpha" ? "Beta" : "Alpha";
    EXPECT_TRUE(contains(out, "ROAD keys " + other + "\n"));
    EXPECT_TRUE(contains(out, "ROAD typed Alpha\n"));
    for (const char* road : {"click", "keys", "typed"}) {
        EXPECT_TRUE(contains(out, std::string("STEP ") + road + "-passcode state=connecting passcodeView=true")) << road;
        EXPECT_TRUE(contains(out, std::string("STEP ") + road + "-sharing state=sharing sharingView=true")) << road;
    }
    // A wrong passcode is told once, in the passcode entry, and no notice repeats it.
    EXPECT_TRUE(contains(out, "WRONG PASSCODE error=true toast=false The passcode is wrong. Try again."));
    EXPECT_GT(framesOf(out, "Alpha"), 0);
    EXPECT_GT(framesOf(out, "Beta"), 0);
    // Without Wi-Fi: never "on baseunit WiFi", never an attempt without an address.
    EXPECT_TRUE(contains(out, "ON BASE UNIT WIFI 0\n"));
    EXPECT_TRUE(contains(out, "INVALID IP 0\n"));
    // "-consolelogging" and the other log switches are valid options, not "Invalid switch".
    EXPECT_TRUE(contains(out, "INVALID SWITCH 0\n"));
    // The unknown name: a sentence for a person, and the state back to "not connected".
    EXPECT_TRUE(contains(out, "MESSAGE No Base Unit has this name or address.")) << "the message for the unknown name";
    EXPECT_TRUE(contains(out, "AFTER FAILURE state=inactive"));
    EXPECT_TRUE(contains(out, "PASSCODE IN LOG 0"));
    EXPECT_FALSE(contains(out, "QML WARNING"));
    EXPECT_FALSE(contains(out, "FAIL "));
    EXPECT_TRUE(contains(out, "DONE"));
}
