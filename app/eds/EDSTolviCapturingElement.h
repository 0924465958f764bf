#pragma once

// The older capture engine's element. For now only the release of the process-wide engine
// object that start-up's tear-down calls; the engine itself comes with the extended desktop server.
class EDSTolviCapturingElement {
public:
    // Logs "Releasing Tolvi capture engine." and deletes the engine; true when one existed.
    static bool releaseCaptureEngine();
};
