#pragma once

#include "CastScreenWatch.h"

#include <chrono>
#include <memory>

namespace platform::screencast {
class ScreenCast;
}

namespace platform::screen {

// Keeps a screen cast for a moment after its capture let go of it while the desktop's screens
// changed: the capture is stopped and started again then (the share's media does so for each change
// of the desktop's screens), and the new capture takes the same cast with its watch. So the share
// goes on with the person's choice without a new request to the portal, which would find the
// choice's screen gone and ask the person again (or pick another screen) without a word; and a cast
// whose screen went is seen ending by the capture that follows. A cast whose end was told is kept
// as well, for a capture started while that share stops (PortalScreen holds such a capture off). A
// cast nobody takes within the time ends then. Process-wide; any thread.
class CastKeeper {
public:
    struct Kept {
        std::shared_ptr<screencast::ScreenCast> cast;
        std::shared_ptr<CastScreenWatch> watch;
        bool lossTold = false; // its end was told already (the share stops)
    };
    static constexpr std::chrono::milliseconds kKeepFor{5000};

    // Keeps `kept` (replacing one kept before) for `howLong`.
    static void keep(Kept kept, std::chrono::milliseconds howLong = kKeepFor);
    // The cast kept now, handed over once; empty when none (or it was replaced by a new choice, or
    // its share ended).
    static Kept take();

private:
    // Ends the cast of `generation` when its time is up (a thread of its own); std::system_error when
    // no thread can be started.
    static void startTimer(unsigned generation);
};

} // namespace platform::screen
