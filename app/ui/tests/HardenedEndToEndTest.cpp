// The package's program on a hardened machine (hardened_e2e.sh), in network and mount namespaces of
// its own: with the temporary folder a noexec tmpfs, the client whose helper libraries come from the
// system's library path starts, shares the screen to the Base Unit test peer and the room's stream
// decodes; it maps Debian's x264 and soxr, writes nothing into the temporary folder, and its log from
// the clean start through the share holds no Error or Warning line of a Windows driver or API that a
// Linux back end replaces (the extended-desktop drivers, UI Automation, the room dock's bus driver),
// each named instead by one Info line of the Linux choice.
#include "ScriptChecks.h"

#include <testsupport/NamespacedTest.h>
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

namespace {

const char* const kHardenedMarker = "LUMA_UI_HARDENED_E2E_INNER";

} // namespace

TEST(UiHardened, NoexecTemporaryFolderSystemLibrariesAndACleanLog)
{
    for (const char* tool : {"Xvfb", "openbox", "wmctrl", "xdotool", "xsetroot", "curl", "ffmpeg", "ffprobe", "openssl",
                             "mount"})
        if (testsupport::findProgram(tool).empty())
            GTEST_SKIP() << tool << " is not installed";
    if (!testsupport::runsInOwnNetworkNamespace("UiHardened.NoexecTemporaryFolderSystemLibrariesAndACleanLog", kHardenedMarker))
        return;
    testsupport::TempDir work;
    const std::string build = testsupport::binaryDir();
    const auto result = testsupport::runProcessToEnd(
        "bash", {testsupport::sourceDir() + "/app/ui/tests/hardened_e2e.sh", build + "/app/lumaportal_system_libraries",
                 build + "/tests/peers/baseunit/baseunit_peer", work.path()},
        "TERM");
    SCOPED_TRACE(result.output + result.error);
    const std::string& out = result.output;
    const size_t skip = out.find("SKIP cannot mount");
    if (skip != std::string::npos)
        GTEST_SKIP() << out.substr(skip + 5, out.find('\n', skip) - skip - 5);
    uitest::expectChecks(out, {
                                  {"noexec", "yes"},
                                  {"started", "yes"},
                                  {"helper-libraries", "[HelperDllUnpacker] Helper libraries from the system's library "
                                                       "path: libx264.so.164 and libsoxr.so.0 (no per-run folder)."},
                                  {"maps-x264", "/lib/x86_64-linux-gnu/libx264.so.164"},
                                  {"maps-soxr", "/lib/x86_64-linux-gnu/libsoxr.so.0"},
                                  {"maps-tmp", "0"},
                                  {"shared", "yes"},
                                  {"room-screen", "yes"},
                                  {"tmp-left", "0"},
                                  {"windows-lines", "0"},
                                  {"choice-extended-desktop", "1"},
                                  {"choice-ui-automation", "2"},
                                  {"choice-room-dock-bus", "1"},
                              });
    EXPECT_NE(out.find("PROBE codec_name=h264 nb_read_frames="), std::string::npos);
    EXPECT_EQ(out.find("QML WARNING"), std::string::npos);
    EXPECT_NE(out.find("DONE"), std::string::npos);
}
