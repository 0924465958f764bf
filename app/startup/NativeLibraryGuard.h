#pragma once

class StartupOptions;

// Brackets the native libraries of the run: sets QT_HIGHDPI_DISABLE_2X_IMAGE_LOADING before the
// application object exists; on release frees the older capture engine and unloads the helper
// libraries (file logging decides whether stale helper folders keep their ".log" files).
class NativeLibraryGuard {
public:
    explicit NativeLibraryGuard(const StartupOptions& options);
    ~NativeLibraryGuard();
    NativeLibraryGuard(const NativeLibraryGuard&) = delete;
    NativeLibraryGuard& operator=(const NativeLibraryGuard&) = delete;

private:
    const StartupOptions& m_options;
};
