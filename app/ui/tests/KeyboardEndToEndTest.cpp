// The real program end to end, each run in a network namespace of its own: the keyboard road of
// keyboard_e2e.sh for the large window in English and the compact one in English, German and Arabic
// (the window shown by a second start with "-show", failed connect and its dialog by Return and
// Escape, passcode, share, the quit question from the tray with the window hidden and minimised
// and by Ctrl+Q, switch the source, stop, disconnect, About and Settings, the other window size by
// a restart, Ctrl+Q; the whole Tab ring of each view and overlay both ways; shots of the main views
// at the smallest size and at 1920x1080 into <build>/ui_e2e_shots/keyboard/; the peer's H.264
// decodes), then, a run of its own for each road, a client started anew in the window size the
// first one left stored, ended by a second start with "-X" while it shares with its window hidden;
// and the window's language per LANG (languages.sh).
#include "ScriptChecks.h"

#include <testsupport/NamespacedTest.h>
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <sstream>

namespace {

const char* const kMarker = "LUMA_UI_E2E_INNER";

using uitest::checkValue;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool toolsPresent()
{
    for (const char* tool : {"Xvfb", "openbox", "wmctrl", "trayer", "xdotool", "xprop", "import", "curl", "ffprobe", "openssl"})
        if (testsupport::findProgram(tool).empty())
            return false;
    return true;
}

struct Road {
    const char* ui;
    const char* language;
    const char* tooltipInactive;
    const char* tooltipReady;
    const char* tooltipSharing;
    const char* stopText;
    const char* quitText;
};

testsupport::ProcessResult keyboardScript(const Road& road, const char* part)
{
    testsupport::TempDir work;
    const std::string source = testsupport::sourceDir();
    const std::string build = testsupport::binaryDir();
    return testsupport::runProcessToEnd(
        "bash", {source + "/app/ui/tests/keyboard_e2e.sh", build + "/app/lumaportal",
                 build + "/tests/peers/baseunit/baseunit_peer", work.path(), road.ui, road.language,
                 build + "/ui_e2e_shots/keyboard", part},
        "TERM");
}

// What both parts check: no secret in the client's log, no QML warning, the script's end.
void expectCleanEnd(const std::string& out)
{
    EXPECT_TRUE(contains(out, "PASSCODE IN LOG 0"));
    EXPECT_TRUE(contains(out, "ACCESS CODE IN LOG 0"));
    EXPECT_FALSE(contains(out, "QML WARNING"));
    EXPECT_TRUE(contains(out, "DONE"));
}

// The first client: shown, connected, shared, switched, stopped, About and Settings, the other
// window size by a restart, Ctrl+Q.
void keyboardWalk(const Road& road)
{
    const auto result = keyboardScript(road, "walk");
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    const std::string other = std::string(road.ui) == "LARGE" ? "MINI" : "LARGE";
    // Started minimised; a second start with "-show" shows the window and ends.
    EXPECT_TRUE(contains(out, "STEP 00-minimized state=inactive appWindow=false"));
    EXPECT_EQ(checkValue(out, "show-start-exit"), "0");
    EXPECT_TRUE(contains(out, "STEP 01-window state=inactive appWindow=true"));
    // No invisible Tab stop on the empty list.
    EXPECT_EQ(checkValue(out, "empty-list-tab-about"), "true");
    EXPECT_EQ(checkValue(out, "empty-list-tab-list"), "false");
    EXPECT_EQ(checkValue(out, "empty-list-tab-back"), "true");
    // The failed connect's dialog holds the keyboard; Return and Escape close it, nothing behind
    // it connects, the focus is back in the field.
    EXPECT_TRUE(contains(out, "STEP 02-could-not-connect state=inactive userDialog=true"));
    for (const std::string how : {"failed-return", "failed-escape"}) {
        SCOPED_TRACE(how);
        EXPECT_EQ(checkValue(out, how + "-kind"), "connectionError");
        EXPECT_EQ(checkValue(out, how + "-focus"), "true");
        EXPECT_EQ(checkValue(out, how + "-focus-after-tab"), "true");
        EXPECT_EQ(checkValue(out, how + "-field-after-tab"), "false");
    }
    EXPECT_EQ(checkValue(out, "return-connects-again"), "no");
    EXPECT_EQ(checkValue(out, "escape-connects-again"), "no");
    EXPECT_EQ(checkValue(out, "focus-after-return"), "true");
    EXPECT_EQ(checkValue(out, "focus-after-escape"), "true");
    EXPECT_TRUE(contains(out, "STEP 03-passcode state=connecting passcodeView=true"));
    EXPECT_TRUE(contains(out, "STEP 04-wrong-passcode state=connecting passcodeError=true"));
    EXPECT_TRUE(contains(out, "STEP 05-ready state=ready to share readyView=true"));
    EXPECT_EQ(checkValue(out, "ready-focus"), "true");
    EXPECT_TRUE(contains(out, "STEP 06-sharing state=sharing sharingView=true"));
    EXPECT_TRUE(contains(out, "STEP 07-picker state=sharing sourcePicker=true"));
    EXPECT_EQ(checkValue(out, "picker-main-focus"), "false");
    EXPECT_EQ(checkValue(out, "state-after-switch"), "sharing");
    EXPECT_TRUE(contains(out, "STEP 08-stopped state=ready to share readyView=true"));
    EXPECT_EQ(checkValue(out, "focus-after-disconnect"), "true");
    // The tray names the state; in German "Stop" (sharing) and "Quit" read differently.
    EXPECT_EQ(checkValue(out, "tooltip-inactive"), road.tooltipInactive);
    EXPECT_EQ(checkValue(out, "tooltip-ready"), road.tooltipReady);
    EXPECT_EQ(checkValue(out, "tooltip-sharing"), road.tooltipSharing);
    EXPECT_EQ(checkValue(out, "tooltip-after-disconnect"), road.tooltipInactive);
    EXPECT_EQ(checkValue(out, "stop-text"), road.stopText);
    EXPECT_EQ(checkValue(out, "tray-quit-text"), road.quitText);
    EXPECT_NE(checkValue(out, "stop-text"), checkValue(out, "tray-quit-text"));
    // About and Settings hold the keyboard; Escape closes each, the focus goes back to the opener.
    EXPECT_TRUE(contains(out, "STEP 09-about state=inactive aboutView=true"));
    EXPECT_EQ(checkValue(out, "about-focus"), "true");
    EXPECT_EQ(checkValue(out, "about-tab"), "true");
    EXPECT_EQ(checkValue(out, "about-tab-back"), "true");
    EXPECT_TRUE(contains(out, "STEP 10-settings state=inactive preferenceView=true"));
    EXPECT_EQ(checkValue(out, "settings-focus"), "true");
    EXPECT_EQ(checkValue(out, "settings-tab-outside"), "0");
    EXPECT_EQ(checkValue(out, "settings-escape-focus"), "true");
    EXPECT_EQ(checkValue(out, "about-escape-focus"), "true");
    // The other window size: stored, the client starts again in it and Settings shows it.
    EXPECT_EQ(checkValue(out, "restarted"), "yes");
    EXPECT_EQ(checkValue(out, "stored-version"), other);
    EXPECT_EQ(checkValue(out, "version-after-restart"), "\"" + other + "\"");
    EXPECT_EQ(checkValue(out, "focus-after-restart"), "true");
    EXPECT_TRUE(contains(out, "STEP 12-restarted state=inactive preferenceView=true"));
    EXPECT_EQ(checkValue(out, "stored-shown"), "true");
    // Each view and overlay is one Tab ring, walked both ways.
    for (const char* ring : {"idle", "error-dialog", "passcode", "ready", "sharing", "hidden-quit", "minimized-quit",
                             "about", "settings"})
        EXPECT_EQ(checkValue(out, std::string("ring-") + ring), "ok") << ring;
    // The tray's Quit with the window hidden or minimised: the question holds the keyboard; Escape
    // keeps the share and gives the keyboard back to Stop. Ctrl+Q asks the same, and quits when
    // nothing is shared; the tray's menu shows it beside Quit.
    for (const std::string how : {"hidden-quit", "minimized-quit", "ctrl-q"}) {
        SCOPED_TRACE(how);
        EXPECT_EQ(checkValue(out, how + "-kind"), "quitWhileSharing");
        EXPECT_EQ(checkValue(out, how + "-focus"), "userDialogRightButton");
        EXPECT_EQ(checkValue(out, how + "-after"), "sharing stopButton");
    }
    EXPECT_EQ(checkValue(out, "tray-shortcuts"), "|Ctrl+Q");
    EXPECT_EQ(checkValue(out, "ctrl-q-quits"), "yes");
    EXPECT_TRUE(contains(out, "PROBE codec_name=h264 nb_read_frames="));
    EXPECT_FALSE(contains(out, "nb_read_frames=0"));
    expectCleanEnd(out);
}

// A client started anew: the tray's menu while idle; then, sharing with its window hidden, a
// second start with "-X" ends the share and the client at once, without the question.
void keyboardAnew(const Road& road)
{
    const auto result = keyboardScript(road, "anew");
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    EXPECT_TRUE(contains(out, "STEP 13-tray-menu menu=shown"));
    EXPECT_TRUE(contains(out, "STEP 14-hidden-sharing state=sharing appWindow=false"));
    EXPECT_EQ(checkValue(out, "x-start-exit"), "0");
    EXPECT_EQ(checkValue(out, "x-quits"), "yes");
    EXPECT_EQ(checkValue(out, "x-asked"), "no");
    EXPECT_EQ(checkValue(out, "x-exit-command"), "1");
    expectCleanEnd(out);
}

const Road kLargeEnglish{"LARGE", "en", "Lumaportal: not connected",
                         "Lumaportal: connected to Test Room, ready to share",
                         "Lumaportal: sharing your screen in Test Room", "Stop", "Quit"};
const Road kCompactEnglish{"MINI", "en", "Lumaportal: not connected",
                           "Lumaportal: connected to Test Room, ready to share",
                           "Lumaportal: sharing your screen in Test Room", "Stop", "Quit"};
const Road kCompactGerman{"MINI", "de", "Lumaportal: nicht verbunden",
                          "Lumaportal: mit Test Room verbunden, bereit zum Teilen",
                          "Lumaportal: Ihr Bildschirm wird in Test Room geteilt", "Teilen beenden", "Beenden"};
const Road kCompactArabic{"MINI", "ar", "Lumaportal: غير متصل", "Lumaportal: متصل بـ Test Room وجاهز للمشاركة",
                          "Lumaportal: أنت تشارك شاشتك في Test Room", "إيقاف المشاركة", "إنهاء"};

// The current test again inside a network namespace of its own, where it runs the road's part.
void inOwnNamespace(void (*part)(const Road&), const Road& road)
{
    if (!toolsPresent())
        GTEST_SKIP() << "a tool of the desktop run is not installed";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!testsupport::runsInOwnNetworkNamespace(std::string(info->test_suite_name()) + "." + info->name(), kMarker))
        return;
    part(road);
}

} // namespace

TEST(UiKeyboard, LargeWindowInEnglishByKeyboardAlone) { inOwnNamespace(keyboardWalk, kLargeEnglish); }
TEST(UiKeyboard, LargeWindowInEnglishThenAClientStartedAnew) { inOwnNamespace(keyboardAnew, kLargeEnglish); }
TEST(UiKeyboard, CompactWindowInEnglishByKeyboardAlone) { inOwnNamespace(keyboardWalk, kCompactEnglish); }
TEST(UiKeyboard, CompactWindowInEnglishThenAClientStartedAnew) { inOwnNamespace(keyboardAnew, kCompactEnglish); }
TEST(UiKeyboard, CompactWindowInGermanByKeyboardAlone) { inOwnNamespace(keyboardWalk, kCompactGerman); }
TEST(UiKeyboard, CompactWindowInGermanThenAClientStartedAnew) { inOwnNamespace(keyboardAnew, kCompactGerman); }
TEST(UiKeyboard, CompactWindowInArabicByKeyboardAlone) { inOwnNamespace(keyboardWalk, kCompactArabic); }
TEST(UiKeyboard, CompactWindowInArabicThenAClientStartedAnew) { inOwnNamespace(keyboardAnew, kCompactArabic); }

TEST(UiLanguages, GermanNorwegianArabicAndEnglishForAnUnknownLanguage)
{
    for (const char* tool : {"curl", "openssl"})
        if (testsupport::findProgram(tool).empty())
            GTEST_SKIP() << tool << " is not installed";
    if (!testsupport::runsInOwnNetworkNamespace("UiLanguages.GermanNorwegianArabicAndEnglishForAnUnknownLanguage", kMarker))
        return;
    testsupport::TempDir work;
    const auto result = testsupport::runProcessToEnd(
        "bash",
        {testsupport::sourceDir() + "/app/ui/tests/languages.sh", testsupport::binaryDir() + "/app/lumaportal",
         work.path(), "de_DE.UTF-8", "nn_NO.UTF-8", "ar_EG.UTF-8", "tr_TR.UTF-8", "en_US.UTF-8"}, "TERM");
    SCOPED_TRACE(result.output + result.error);
    EXPECT_TRUE(contains(result.output, "LANG de_DE.UTF-8 Nicht verbunden\n"));
    EXPECT_TRUE(contains(result.output, "LANG nn_NO.UTF-8 Ikke tilkoblet\n"));
    EXPECT_TRUE(contains(result.output, "LANG ar_EG.UTF-8 غير متصل\n"));
    EXPECT_TRUE(contains(result.output, "LANG tr_TR.UTF-8 Not connected\n"));
    EXPECT_TRUE(contains(result.output, "LANG en_US.UTF-8 Not connected\n"));
    // Arabic, and only Arabic, lays the window out from right to left.
    EXPECT_TRUE(contains(result.output, "ALIGN ar_EG.UTF-8 2\n"));
    for (const char* lang : {"de_DE.UTF-8", "nn_NO.UTF-8", "tr_TR.UTF-8", "en_US.UTF-8"})
        EXPECT_TRUE(contains(result.output, std::string("ALIGN ") + lang + " 1\n")) << lang;
}
