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
    // What the running cast's pictures come through stopped answering while none came (`program`
    // names it: "pipewire", "PipeWire's session manager", "xdg-desktop-portal-wlr"): the room keeps
    // the last picture. Empty once pictures come again or it answers again. Emitted on the cast's
    // portal thread.
    void serviceSilent(const QString& program);
    // The desktop's screen-sharing services answer again after a start that one of them left
    // unanswered (CastOutcome::Unanswered): the next Share may share. Told once per such start, on a
    // portal thread.
    void unansweredAnswers();
};

} // namespace platform::screencast
