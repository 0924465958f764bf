// The controller end to end with the real program, each run in a network namespace of its own: its
// REST answers beside the Base Unit test peer (controller_e2e.sh: What's New once per release, the information routes, the
// moderation switch opening the moderation window, a host claim without takeover as the peer receives
// it, a share paused through the main window's function, the tray menu before, while and after sharing,
// the tray's tooltip, the window closed while sharing, the tray's Quit asking while sharing, the
// settings view in German), the room-dock peripheral panel of the internal build
// (peripheral_e2e.sh) and the installer hand-over (installer_e2e.sh).
#include "ScriptChecks.h"

#include <testsupport/NamespacedTest.h>
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <regex>

namespace {

const char* const kMarker = "LUMA_CONTROLLER_E2E_INNER";

using uitest::checkValue;

} // namespace

namespace {

// The large and the compact window each a test (and a ctest entry) of its own, side by side.
void restRoutesTest(const std::string& testName, const char* ui)
{
    for (const char* tool : {"Xvfb", "openbox", "trayer", "wmctrl", "xdotool", "import", "curl", "openssl"})
        if (testsupport::findProgram(tool).empty())
            GTEST_SKIP() << tool << " is not installed";
    if (!testsupport::runsInOwnNetworkNamespace(testName, kMarker))
        return;
    {
        SCOPED_TRACE(ui);
        testsupport::TempDir work;
        const auto result = testsupport::runProcessToEnd(
            "bash", {testsupport::sourceDir() + "/app/ui/tests/controller_e2e.sh",
                     testsupport::binaryDir() + "/app/lumaportal",
                     testsupport::binaryDir() + "/tests/peers/baseunit/baseunit_peer", work.path(), ui}, "TERM");
        SCOPED_TRACE(result.output + result.error);
        const std::string& out = result.output;
        // What's New opens with the window at the first start of a release, and not at the next start.
        EXPECT_EQ(checkValue(out, "whatsnew-first"), "true");
        EXPECT_TRUE(std::regex_match(checkValue(out, "whatsnew-stored"), std::regex(R"(\d\d\.\d\d/\d{4}-\d\d-\d\d)")))
            << checkValue(out, "whatsnew-stored");
        EXPECT_EQ(checkValue(out, "whatsnew-again"), "false");
        // Started again with LANG=de_DE.UTF-8: the window and its settings view speak German.
        EXPECT_EQ(checkValue(out, "state-german"), "Nicht verbunden");
        EXPECT_EQ(checkValue(out, "settings-german"), "Einstellungen");
        EXPECT_EQ(checkValue(out, "uiVersion"), std::string("\"") + ui + "\"");
        EXPECT_EQ(checkValue(out, "hostFlow/state"), R"({"ContentIsDisplay":false,"PeopleIsDisplay":false})");
        EXPECT_EQ(checkValue(out, "hostFlow/layout"), "\"\"");
        EXPECT_EQ(checkValue(out, "hostRole/isPossible"), "true");
        EXPECT_EQ(checkValue(out, "hostRole/isHost"), "false");
        EXPECT_EQ(checkValue(out, "hostRole/hasOtherHost"), "false");
        EXPECT_EQ(checkValue(out, "shareableApps"), R"({"root":{"shareableAppList":[]}})");
        // The settings view's moderation switch: the window opens, flipped back the moderation stops.
        EXPECT_EQ(checkValue(out, "moderation-switch"), "true");
        EXPECT_EQ(checkValue(out, "moderation-window"), "yes");
        EXPECT_EQ(checkValue(out, "moderation-started"), "1");
        EXPECT_EQ(checkValue(out, "moderation-stopped"), "yes");
        // Exactly one claim, without takeover; the peer's OK makes this laptop the host.
        EXPECT_EQ(checkValue(out, "claims"), "CLAIM allowedTakeOver=false ");
        EXPECT_EQ(checkValue(out, "isHost-after-claim"), "true");
        EXPECT_EQ(checkValue(out, "pause-sent"), "yes");
        EXPECT_EQ(checkValue(out, "paused"), "true");
        EXPECT_EQ(checkValue(out, "state-after-pause"), "sharing");
        // The tray menu: "About" and "Quit" when connected, "Quit" only while sharing, "About" back after.
        EXPECT_NE(checkValue(out, "tray-menu-connected"), "none");
        EXPECT_EQ(checkValue(out, "tray-menu-shorter-while-sharing"), "yes")
            << checkValue(out, "tray-menu-connected") << " " << checkValue(out, "tray-menu-sharing");
        EXPECT_EQ(checkValue(out, "stopped"), "yes");
        EXPECT_EQ(checkValue(out, "tray-menu-after-sharing"), "same");
        // The tray names the state; the window closed while sharing hides, the share goes on and a
        // notice says so; Quit while sharing asks, Escape keeps sharing, Return quits.
        EXPECT_EQ(checkValue(out, "tooltip-ready"), "Lumaportal: connected to Board Room, ready to share");
        EXPECT_EQ(checkValue(out, "tooltip-sharing"), "Lumaportal: sharing your screen in Board Room");
        EXPECT_EQ(checkValue(out, "tooltip-after-sharing"), "Lumaportal: connected to Board Room, ready to share");
        EXPECT_EQ(checkValue(out, "closed-window-visible"), "false");
        EXPECT_EQ(checkValue(out, "closed-state"), "sharing");
        EXPECT_NE(checkValue(out, "closed-notice").find("Board Room"), std::string::npos) << checkValue(out, "closed-notice");
        EXPECT_EQ(checkValue(out, "shown-again"), "yes");
        EXPECT_EQ(checkValue(out, "quit-asks"), "quitWhileSharing");
        EXPECT_EQ(checkValue(out, "quit-escape-state"), "sharing");
        EXPECT_EQ(checkValue(out, "quit-return-exits"), "yes");
        EXPECT_EQ(out.find("QML WARNING"), std::string::npos);
        EXPECT_NE(out.find("DONE"), std::string::npos);
    }
}

} // namespace

TEST(UiController, RestRoutesAnswerFromTheControllerEndToEndLarge)
{
    restRoutesTest("UiController.RestRoutesAnswerFromTheControllerEndToEndLarge", "LARGE");
}

TEST(UiController, RestRoutesAnswerFromTheControllerEndToEndMini)
{
    restRoutesTest("UiController.RestRoutesAnswerFromTheControllerEndToEndMini", "MINI");
}

// The room-dock peripheral panel with the internal build (peripheral_e2e.sh): the peer's devices in
// use with no laptop holding the room show in use (no host's) under the cut name, the microphone the
// room reports muted shows "Muted", "Claim host" reached by Tab and pressed with Space sends one claim
// without takeover and the peer's OK turns them green (focus moves on to "Share"), the muted speaker
// is red, another laptop's claim turns all grey, and the REST action on "claimHostButton" sends the
// button's claim; started again in German, the panel speaks German.
TEST(UiController, PeripheralPanelFollowsTheRoomDockEndToEnd)
{
    for (const char* tool : {"Xvfb", "openbox", "wmctrl", "xdotool", "import", "curl", "openssl"})
        if (testsupport::findProgram(tool).empty())
            GTEST_SKIP() << tool << " is not installed";
    if (!testsupport::runsInOwnNetworkNamespace("UiController.PeripheralPanelFollowsTheRoomDockEndToEnd", kMarker))
        return;
    testsupport::TempDir work;
    const auto result = testsupport::runProcessToEnd(
        "bash", {testsupport::sourceDir() + "/app/ui/tests/peripheral_e2e.sh",
                 testsupport::binaryDir() + "/app/lumaportal_internal",
                 testsupport::binaryDir() + "/tests/peers/baseunit/baseunit_peer", work.path()}, "TERM");
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    EXPECT_EQ(checkValue(out, "panel-before"), "false");
    EXPECT_EQ(checkValue(out, "panel"), "true");
    // 19 characters: the first 18 and "...".
    EXPECT_EQ(checkValue(out, "name"), "Conference Camera ...");
    EXPECT_EQ(checkValue(out, "colours-in-use"), "inUse/inUse/inUse");
    EXPECT_EQ(checkValue(out, "claim-offered"), "true");
    // Muted as the room says, with no other host (not "In use by the room's host").
    EXPECT_EQ(checkValue(out, "colours-muted-no-host"), "inUse/inUse/muted");
    EXPECT_EQ(checkValue(out, "microphone-muted-no-host"), "Muted");
    EXPECT_EQ(checkValue(out, "other-host-muted"), "false");
    EXPECT_EQ(checkValue(out, "claim-offered-muted"), "true");
    EXPECT_EQ(checkValue(out, "claim-focused"), "true");
    EXPECT_EQ(checkValue(out, "claims"), "CLAIM allowedTakeOver=false ");
    EXPECT_EQ(checkValue(out, "colours-host"), "green/green/green");
    EXPECT_EQ(checkValue(out, "claim-offered-as-host"), "false");
    // The claim answered, its button gone: the focus rests on the card, not on Share.
    EXPECT_EQ(checkValue(out, "focus-after-claim"), "sessionCard");
    EXPECT_EQ(checkValue(out, "colours-muted"), "green/red/green");
    EXPECT_EQ(checkValue(out, "colours-claimed"), "grey/grey/grey");
    EXPECT_EQ(checkValue(out, "microphone-claimed"), "In use by the room's host");
    EXPECT_EQ(checkValue(out, "other-host-claimed"), "true");
    EXPECT_EQ(checkValue(out, "claims-rest"), "CLAIM allowedTakeOver=false ");
    // Started again in German.
    EXPECT_EQ(checkValue(out, "name-german"), "Raumkamera");
    EXPECT_EQ(checkValue(out, "claim-german"), "Host übernehmen");
    EXPECT_EQ(checkValue(out, "colours-german"), "inUse/inUse/inUse");
    EXPECT_EQ(out.find("QML WARNING"), std::string::npos);
    EXPECT_NE(out.find("DONE"), std::string::npos);
}

// The installer hand-over with the real program (installer_e2e.sh): refused addresses leave it
// running with nothing started; the installer signed by the pinned publisher ends it, and the
// installer runs from the download folder, mode 0700, started with an argument list (no shell line).
TEST(UiController, InstallerOfThePinnedPublisherIsStartedAtExitEndToEnd)
{
    for (const char* tool : {"Xvfb", "curl", "openssl", "python3"})
        if (testsupport::findProgram(tool).empty())
            GTEST_SKIP() << tool << " is not installed";
    if (!testsupport::runsInOwnNetworkNamespace("UiController.InstallerOfThePinnedPublisherIsStartedAtExitEndToEnd",
                                                kMarker))
        return;
    testsupport::TempDir work;
    const auto result = testsupport::runProcessToEnd(
        "bash", {testsupport::sourceDir() + "/app/ui/tests/installer_e2e.sh", testsupport::binaryDir() + "/app/lumaportal",
                 work.path()}, "TERM");
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    for (const char* refusal : {"other-signer", "unsigned", "http", "folder"})
        EXPECT_EQ(checkValue(out, std::string("refused-") + refusal), "ok") << refusal;
    EXPECT_EQ(checkValue(out, "running-after-refusals"), "yes");
    EXPECT_EQ(checkValue(out, "client-ended"), "yes");
    EXPECT_EQ(checkValue(out, "installer-cmdline"), "/bin/sh " + work.path() + "/Downloads/setup-signed.run ");
    EXPECT_EQ(checkValue(out, "installer-mode"), "700");
    EXPECT_EQ(checkValue(out, "restart-line"), "1");
    EXPECT_NE(out.find("DONE"), std::string::npos);
}
