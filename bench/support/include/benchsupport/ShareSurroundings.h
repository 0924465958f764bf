#pragma once

// The start of a share bench on the animated X screen, in the order its parts need: the screen
// (its X server and animator), then the acknowledging data-plane peer (forked after the other
// children and before Qt starts threads), then the screen's display exported and Qt's platform
// set to offscreen for the QGuiApplication the bench makes next.
#include "benchsupport/AckingPeerProcess.h"
#include "benchsupport/AnimatedScreen.h"

#include <cstdio>
#include <cstdlib>

namespace benchsupport {

// False, with what did not start on standard error. The peer's keys are benchKey(32, 1) and
// benchKey(16, 2); `port` and `ackDelayMs` as AckingPeerProcess::start takes them.
template <typename Record>
bool startShareSurroundings(AnimatedScreen& screen, AckingPeerProcess<Record>& peer,
                            typename AckingPeerProcess<Record>::MakeRecord makeRecord, int argc, char** argv,
                            quint16 port = 0, int ackDelayMs = 0)
{
    if (!screen.isRunning()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return false;
    }
    if (!peer.start(benchKey(32, 1), benchKey(16, 2), makeRecord, argc, argv, port, ackDelayMs)) {
        if (port)
            std::fprintf(stderr, "the data-plane peer did not start on port %u\n", unsigned(port));
        else
            std::fprintf(stderr, "the data-plane peer did not start\n");
        return false;
    }
    screen.exportDisplay();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return true;
}

} // namespace benchsupport
