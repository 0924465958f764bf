#pragma once

#include <soxr.h>

#include <memory>
#include <string>

// The soxr entry points the loopback capture uses, resolved with dlopen. Nothing links soxr at
// build time: start-up unpacks "libsoxr.so" into its private folder and names it here
// (setPreferredPath); without it, or when that file does not load, the system's "libsoxr.so.0".
struct SoxrLibrary {
    decltype(&soxr_create) create = nullptr;
    decltype(&soxr_process) process = nullptr;
    decltype(&soxr_delete) destroy = nullptr;
    decltype(&soxr_io_spec) ioSpec = nullptr;

    ~SoxrLibrary();
    SoxrLibrary(const SoxrLibrary&) = delete;
    SoxrLibrary& operator=(const SoxrLibrary&) = delete;

    // Null (with the reason in `error`) when the file cannot be loaded or lacks an entry point.
    static std::shared_ptr<const SoxrLibrary> load(const std::string& path, std::string* error = nullptr);
    // The preferred file, else "libsoxr.so.0"; loaded once per process (null when neither loads).
    static std::shared_ptr<const SoxrLibrary> defaultLibrary();
    static void setPreferredPath(const std::string& path);

private:
    SoxrLibrary() = default;
    void* mvHandle = nullptr;
};
