// Moderation, whiteboard files and feedback with the real program, in a network namespace of its own
// (moderation_e2e.sh): the scene of the test peer on screen, gestures by xdotool as moderation
// requests at the peer, the closed window stopping moderation; the offered PDF stored inside the
// download folder and opened; the zipped real logs handed to a recording xdg-email.
#include "ScriptChecks.h"

#include <testsupport/NamespacedTest.h>
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <regex>

namespace {

const char* const kMarker = "LUMA_MODERATION_E2E_INNER";

using uitest::checkValue;


struct Room {
    const char* name;
    const char* filePattern; // the stored file's name
    bool full;               // the whole run, or only the file
    bool blocked = false;    // a file stands where the download folder belongs
};

// Each room a test (and a ctest entry) of its own, side by side.
void moderationTest(const std::string& testName, const Room& room)
{
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "wmctrl", "import", "convert", "curl", "openssl", "pdfinfo",
                             "unzip", "zipinfo"})
        if (testsupport::findProgram(tool).empty())
            GTEST_SKIP() << tool << " is not installed";
    if (!testsupport::runsInOwnNetworkNamespace(testName, kMarker))
        return;
    {
        SCOPED_TRACE(room.name);
        testsupport::TempDir work;
        const auto result = testsupport::runProcessToEnd(
            "bash", {testsupport::sourceDir() + "/app/ui/tests/moderation_e2e.sh",
                     testsupport::binaryDir() + "/app/lumaportal",
                     testsupport::binaryDir() + "/tests/peers/baseunit/baseunit_peer", work.path(), room.name,
                     room.blocked ? "blocked" : ""}, "TERM");
        SCOPED_TRACE(result.output + result.error);
        const std::string& out = result.output;
        if (room.blocked) {
            // Told in one sentence naming the folder, logged in one line, nothing written elsewhere.
            EXPECT_EQ(checkValue(out, "notice"), "The file from the meeting room could not be saved in " + work.path() +
                                                     "/Documents/Lumaportal_downloads.");
            EXPECT_EQ(checkValue(out, "log-line"), "1");
            EXPECT_EQ(checkValue(out, "files-outside"), "0");
            EXPECT_EQ(out.find("QML WARNING"), std::string::npos);
            EXPECT_NE(out.find("DONE"), std::string::npos);
            return;
        }
        EXPECT_TRUE(std::regex_match(checkValue(out, "file-name"), std::regex(room.filePattern)));
        EXPECT_EQ(checkValue(out, "file-equal"), "yes");
        EXPECT_EQ(checkValue(out, "pdfinfo"), "ok");
        EXPECT_EQ(checkValue(out, "files-outside"), "0");
        EXPECT_EQ(checkValue(out, "notice"), "The file from the meeting room is downloaded.");
        EXPECT_EQ(checkValue(out, "notice-button"), "Open the File");
        EXPECT_EQ(checkValue(out, "opened").rfind("file://" + work.path() + "/Documents/Lumaportal_downloads/", 0), 0u);
        if (!room.full)
            return;

        EXPECT_EQ(checkValue(out, "window-title"), std::string("Moderation - ") + room.name);
        EXPECT_EQ(checkValue(out, "window-geometry"), "1920x1080+0+0");
        const std::string sources = checkValue(out, "sources");
        EXPECT_NE(sources.find(R"("name":"Laptop5","state":"sharing")"), std::string::npos) << sources;
        EXPECT_NE(sources.find(R"("id":4,"name":"Laptop1","state":"visible")"), std::string::npos) << sources;
        EXPECT_EQ(checkValue(out, "display-name"), "Display 1"); // REST answers the room's name of it
        EXPECT_EQ(checkValue(out, "arrival-registration"), "1");
        for (const char* gesture : {"drag-to-display", "double-click", "drag-off", "slow-rate",
                                    "window-size-registration", "closed-stops", "model-emptied"})
            EXPECT_EQ(checkValue(out, gesture), "ok") << gesture;

        EXPECT_EQ(checkValue(out, "preparing"), "Preparing EMail Feedback, please hold on for few seconds.");
        EXPECT_EQ(checkValue(out, "preparing-button"), "OK");
        EXPECT_EQ(checkValue(out, "preparing-closed"), "ok");
        EXPECT_EQ(checkValue(out, "mail-options"), "--utf8 --subject --body --attach");
        EXPECT_EQ(checkValue(out, "mail-subject"), "Feedback for lumaportal app");
        EXPECT_EQ(checkValue(out, "mail-body-length"), "278");
        EXPECT_EQ(checkValue(out, "mail-recipient"), "support@velto.com");
        EXPECT_EQ(checkValue(out, "mail-attachment"), work.path() + "/tmp/lumaportal-0/lumaportal.zip");
        EXPECT_EQ(checkValue(out, "zip-mode"), "600 700");
        EXPECT_EQ(checkValue(out, "unzip-t"), "ok");
        EXPECT_EQ(checkValue(out, "zipinfo-methods"), "deflated ");
        EXPECT_EQ(checkValue(out, "zip-logs"), "ok");
        EXPECT_EQ(checkValue(out, "support-page"), "https://www.velto.com/support");
        EXPECT_EQ(checkValue(out, "mail-error"), "1");
        EXPECT_EQ(out.find("QML WARNING"), std::string::npos);
        EXPECT_NE(out.find("DONE"), std::string::npos);
    }
}

} // namespace

TEST(UiModeration, ModerationFilesAndFeedbackEndToEnd)
{
    moderationTest("UiModeration.ModerationFilesAndFeedbackEndToEnd",
                   {"Board Room", R"(Board Room_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.pdf)", true});
}

// A download folder that cannot be made: the window tells where the file was to go.
TEST(UiModeration, FileOfARoomThatCannotBeSavedIsTold)
{
    moderationTest("UiModeration.FileOfARoomThatCannotBeSavedIsTold", {"Board Room", "", false, true});
}

// A room name that is not a file name still writes inside the download folder.
TEST(UiModeration, FileOfARoomWhoseNameIsNoFileNameStaysInTheDownloadFolder)
{
    moderationTest("UiModeration.FileOfARoomWhoseNameIsNoFileNameStaysInTheDownloadFolder",
                   {"../x/y:z", R"(_x_y_z_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.pdf)", false});
}
