#pragma once

// Checks on a pool thread that the program's own file can be opened again (after the Button that
// holds it came back), retrying for about 10 s; only logs the outcome.
class ApplicationLoader {
public:
    static void loadCurrentApplication();
    // path: the file to open ("" = /proc/self/exe); returns the number of attempts (0: no path).
    static int blockingLoad(const char* path = nullptr, int limitMs = 10000, int pauseMs = 500);
};
