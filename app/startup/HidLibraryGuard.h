#pragma once

// hid_init for the run, hid_exit at its end.
class HidLibraryGuard {
public:
    HidLibraryGuard();
    ~HidLibraryGuard();
    HidLibraryGuard(const HidLibraryGuard&) = delete;
    HidLibraryGuard& operator=(const HidLibraryGuard&) = delete;
};
