#pragma once

#include <QList>
#include <QString>

#include <functional>

// Tells which reports of the captured screen moving or going are news (the shared screen lost) and
// which only echo the connection's own switch of its extension.
// The media reports every change it sees, also late ones (the X server's news of a change comes
// round through the client core), so after a switch two kinds are echoes: a report of the capture
// where the switch put it, and one of the capture the switch left while the desktop is no longer on
// it. Anything else is news and ends the expectation of echoes. Capture modes: 0 the primary
// screen, 1 the extension.
// The capture engine, for its part, may see a screen go that the switch removed before the media
// has moved the capture off it; the media moves it to the first screen, so that too is no loss.
// Where the capture is the desktop's screen cast (Wayland), the room sees what the cast shows
// whatever else the desktop's screens do: a change that leaves the capture on the cast (mode 0 before
// and after) moves nothing; the cast's own end, its screen gone among them, is told by the capture.
class CapturedScreenReports {
public:
    // `followsCast`: whether the capture is the desktop's screen cast (asked for each report).
    explicit CapturedScreenReports(std::function<bool()> followsCast = defaultFollowsCast());

    // The connection's switch moved the capture from `left` to `now`.
    void switched(int left, int now);
    // Whether a report naming `reported` is a loss; `desktopCaptureMode` reads where the desktop
    // captures now (asked only for a report of the capture the switch left).
    bool isLoss(int reported, const std::function<int()>& desktopCaptureMode);

    // The screens the switch took away (none: a new switch-on may give a new screen their ids).
    void screensRemoved(const QList<int>& screens) { m_removed = screens; }
    // Whether a content-source event tells that a screen the switch took away is gone.
    bool isRemovedScreenGone(const QString& event) const;

private:
    static std::function<bool()> defaultFollowsCast();

    std::function<bool()> m_followsCast;
    int m_capture = 0; // where the capture is as last told: it starts on the primary screen (or the cast)
    int m_now = -1;
    int m_left = -1;
    QList<int> m_removed;
};
