// The real program end to end, each run in a network namespace of its own: the keyboard run of
// keyboard_e2e.sh for the large and the compact window (tray click, address, wrong and right
// passcode, share, stop, disconnect; shots, REST state and visibility agree; the peer's H.264
// decodes), and the window's language per LANG (languages.sh).
#include <testsupport/NamespacedTest.h>
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <sstream>

namespace {

const char* const kMarker = "LUMA_UI_E2E_INNER";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

void keyboardRun(const std::string& ui)
{
    testsupport::TempDir work;
    const std::string source = testsupport::sourceDir();
    const std::string build = testsupport::binaryDir();
    const auto result = testsupport::runProcessToEnd(
        "bash", {source + "/app/ui/tests/keyboard_e2e.sh", build + "/app/lumaportal",
                 build + "/tests/peers/baseunit/baseunit_peer", work.path(), ui}, "TERM");
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    EXPECT_TRUE(contains(out, "STEP 00-minimized state=inactive appWindow=false"));
    EXPECT_TRUE(contains(out, "STEP 00-tray-menu menu=shown"));
    EXPECT_TRUE(contains(out, "STEP 01-window state=inactive appWindow=true"));
    EXPECT_TRUE(contains(out, "STEP 02-passcode state=connecting passcodeView=true"));
    EXPECT_TRUE(contains(out, "STEP 03-wrong-passcode state=connecting passcodeError=true"));
    EXPECT_TRUE(contains(out, "STEP 04-ready state=ready to share readyView=true"));
    EXPECT_TRUE(contains(out, "STEP 05-sharing state=sharing sharingView=true"));
    EXPECT_TRUE(contains(out, "STEP 06-stopped state=ready to share readyView=true"));
    EXPECT_TRUE(contains(out, "STEP 07-disconnected state=inactive connectView=true"));
    EXPECT_TRUE(contains(out, "PROBE codec_name=h264 nb_read_frames="));
    EXPECT_FALSE(contains(out, "nb_read_frames=0"));
    EXPECT_TRUE(contains(out, "PASSCODE IN LOG 0"));
    EXPECT_FALSE(contains(out, "QML WARNING"));
    EXPECT_TRUE(contains(out, "DONE"));
}

} // namespace

// The large and the compact window each a test (and a ctest entry) of its own, side by side.
static void keyboardTest(const std::string& testName, const std::string& ui)
{
    for (const char* tool : {"Xvfb", "trayer", "xdotool", "import", "curl", "ffprobe", "openssl"})
        if (testsupport::findProgram(tool).empty())
            GTEST_SKIP() << tool << " is not installed";
    if (!testsupport::runsInOwnNetworkNamespace(testName, kMarker))
        return;
    SCOPED_TRACE(ui);
    keyboardRun(ui);
}

TEST(UiKeyboard, LargeWindowByKeyboardAlone)
{
    keyboardTest("UiKeyboard.LargeWindowByKeyboardAlone", "LARGE");
}

TEST(UiKeyboard, CompactWindowByKeyboardAlone)
{
    keyboardTest("UiKeyboard.CompactWindowByKeyboardAlone", "MINI");
}

TEST(UiLanguages, GermanNorwegianAndEnglishForAnUnknownLanguage)
{
    for (const char* tool : {"curl", "openssl"})
        if (testsupport::findProgram(tool).empty())
            GTEST_SKIP() << tool << " is not installed";
    if (!testsupport::runsInOwnNetworkNamespace("UiLanguages.GermanNorwegianAndEnglishForAnUnknownLanguage", kMarker))
        return;
    testsupport::TempDir work;
    const auto result = testsupport::runProcessToEnd(
        "bash",
        {testsupport::sourceDir() + "/app/ui/tests/languages.sh", testsupport::binaryDir() + "/app/lumaportal",
         work.path(), "de_DE.UTF-8", "nn_NO.UTF-8", "tr_TR.UTF-8", "en_US.UTF-8"}, "TERM");
    SCOPED_TRACE(result.output + result.error);
    EXPECT_TRUE(contains(result.output, "LANG de_DE.UTF-8 Nicht verbunden\n"));
    EXPECT_TRUE(contains(result.output, "LANG nn_NO.UTF-8 Ikke tilkoblet\n"));
    EXPECT_TRUE(contains(result.output, "LANG tr_TR.UTF-8 Not connected\n"));
    EXPECT_TRUE(contains(result.output, "LANG en_US.UTF-8 Not connected\n"));
}
