#pragma once

#include <QObject>
#include <QString>

namespace platform::screencast {

// What the desktop's screen casts tell the rest of the client (the window shows what is shared).
// Emitted on the thread that started the cast (a capture thread): connect with queued delivery or
// across threads.
class ScreenCastEvents : public QObject {
    Q_OBJECT
public:
    static ScreenCastEvents* instance();

signals:
    // A cast started: `kind` "screen" or "window", `name` as ScreenCast::sourceName.
    void started(const QString& kind, const QString& name);
    // The desktop's dialog waits for the person (true), or has been answered (false).
    void dialogWaiting(bool waiting);
    // The desktop offers whole screens only (no single window); told once per run, before its dialog.
    void screensOnly();
    // Whether the next start shows the desktop's dialog (ScreenCast::choiceAsked; newChoiceAsked may
    // have changed with it): told by askAgain (on its caller's thread) and after each start, also one
    // given up.
    void choiceAsked(bool asked);
    // The running cast's desktop service stopped answering the bus (`program` names it, e.g.
    // "xdg-desktop-portal-wlr"): its pictures stopped with it, the room keeps the last one. Empty
    // once it answers again (the pictures come again by themselves). Emitted on the cast's portal
    // thread.
    void serviceSilent(const QString& program);
};

} // namespace platform::screencast
