// Test program: mutes the default playback endpoint as a sharing capture does, with the crash
// handler installed as start-up installs it, and then crashes (or, with "exit", leaves through the
// exit path). Prints "MUTED" once the endpoint is muted.
//   playback_mute_crasher segv|exit <AppDataPath>
#include "crashhandler/WindowsCrashHandler.h"

#include <audio/CapturePlaybackMute.h>
#include <audio/audio.h>

#include <cstdio>
#include <cstring>
#include <sys/resource.h>

int main(int argc, char* argv[])
{
    if (argc < 3)
        return 2;
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    crashhandler::WindowsCrashHandler::setCrashHandlers();
    crashhandler::WindowsCrashHandler::setValue("AppDataPath", argv[2]);
    crashhandler::WindowsCrashHandler::addCrashCleanup(&audio::capture_mute::restoreAfterCrash);
    auto devices = audio::make_audio();
    if (!audio::capture_mute::muteDefaultPlayback(*devices))
        return 4;
    std::printf("MUTED\n");
    std::fflush(stdout);
    if (!std::strcmp(argv[1], "segv"))
        *static_cast<volatile int*>(nullptr) = 1;
    audio::capture_mute::restoreAtExit();
    return 0;
}
