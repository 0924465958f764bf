#pragma once

namespace grabkit {

class GrabKitTrace;

// The optional DirectX hook library of the engine. It is never loaded: loading a library by bare name
// from the search path, unverified, is not done. Only its process-wide bookkeeping remains, guarded.
class HookLibrary {
public:
    // A core is born: the first one logs that no library is there.
    static void acquire(GrabKitTrace& trace);
    static void release();
    static int liveCores();
    // Switches the hook library's use for all cores; nothing to stop without a library.
    static void setEnabled(bool enabled);
    static bool enabled();
};

// The hook library switch used by the capturing elements of other subsystems.
void stopCaptureHelper(bool enable);

} // namespace grabkit
