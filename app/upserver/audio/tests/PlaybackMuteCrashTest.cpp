// A process that muted the laptop's playback for sharing and then crashes, or exits, leaves it
// unmuted (on a sound server of the test's own).
#include "testsupport/PrivateSoundServer.h"
#include "testsupport/Process.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

TEST(PlaybackMute, CrashAndExitUnmuteWhatTheCaptureMuted)
{
    testsupport::PrivateSoundServer server;
    if (!server.isRunning())
        GTEST_SKIP() << server.failure();
    const std::string crasher = testsupport::binaryDir() + "/app/upserver/audio/playback_mute_crasher";
    for (const char* kind : {"segv", "exit"}) {
        SCOPED_TRACE(kind);
        testsupport::TempDir data;
        ASSERT_EQ(server.query({"get-sink-mute", "speakers"}), "Mute: no");
        const auto run = testsupport::runProcess(crasher, {kind, data.path()}, "", 60000);
        EXPECT_NE(run.output.find("MUTED"), std::string::npos) << run.output << run.error;
        if (std::string(kind) == "segv") {
            EXPECT_NE(run.exitCode, 0);
        }
        EXPECT_EQ(server.query({"get-sink-mute", "speakers"}), "Mute: no");
    }
}
