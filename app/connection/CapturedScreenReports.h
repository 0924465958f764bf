#pragma once

#include <functional>

// Tells which of the media's reports of the captured screen moving are news (the shared screen
// lost) and which only echo the connection's own switch of its extension. The media reports every
// change it sees, also late ones (the X server's news of a change comes round through the client
// core), so after a switch two kinds are echoes: a report of the capture where the switch put it,
// and one of the capture the switch left while the desktop is no longer on it. Anything else is
// news and ends the expectation of echoes. Capture modes: 0 the primary screen, 1 the extension.
class CapturedScreenReports {
public:
    // The connection's switch moved the capture from `left` to `now`.
    void switched(int left, int now);
    // Whether a report naming `reported` is a loss; `desktopCaptureMode` reads where the desktop
    // captures now (asked only for a report of the capture the switch left).
    bool isLoss(int reported, const std::function<int()>& desktopCaptureMode);

private:
    int m_now = -1;
    int m_left = -1;
};
