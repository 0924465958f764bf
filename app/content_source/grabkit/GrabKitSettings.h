#pragma once

namespace grabkit {

// The engine's values under "Software\TOLVI\GrabKit" in the user's store; defaults when missing.
struct GrabKitSettings {
    int disableAcceleration = 1;
    int disableDesktopComposition = 1;
    int enableCaptureAlgorithm = 0;
    int defaultWidth = -1;
    int defaultHeight = -1;

    static GrabKitSettings read();
};

} // namespace grabkit
