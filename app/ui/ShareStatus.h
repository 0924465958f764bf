#pragma once

#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include <functional>

class IClientCore;

// The share as the person should read it, in one place: its phase and every text and control flag
// derived from it (the card, the header, the tray's tooltip, the quit question, the balloon when
// the window goes to the tray, the sentence of a share that ended unasked, the toasts about the
// shared source, REST's sharedSource). Inputs: the client core's state, room name, interruption,
// pause, extended desktop and its share-asked, share-ended and share-refused reports, read at each
// change (the core tells a share asked for before the request goes, so the room's answer comes
// after); and what the controller pushes (what is shown, the desktop's dialog, the room's name as
// typed, the passcode prompt). Every text is made when it is read, in the language of the
// installed translators. GUI thread; owned by UIController, "ctrl.shareStatus" in the documents and
// "uiObject/shareStatus/<property>" in REST.
class ShareStatus : public QObject {
    Q_OBJECT
    Q_PROPERTY(int phase READ phase NOTIFY changed)
    // REST's uiObject/sharedSource/state: "none", "starting", "sharing", "paused", "refused", "ended"
    // (also while connecting again after the room ended the session and the share with it),
    // "stopping" (taken back, the room's answer not there yet), "resuming", "passcode", "stalled"
    // (sharing, while the desktop's screen-sharing service does not answer: no new picture).
    Q_PROPERTY(QString state READ stateName NOTIFY changed)
    // What the room shows while sharing or paused: "screen", "extendedDesktop", "window"; else "none".
    Q_PROPERTY(QString sourceKind READ sourceKind NOTIFY changed)
    Q_PROPERTY(QString sourceName READ sourceName NOTIFY changed)
    Q_PROPERTY(QString card READ card NOTIFY changed)
    // How the card looks: "live", "warning", "problem" or "plain".
    Q_PROPERTY(QString cardTone READ cardTone NOTIFY changed)
    Q_PROPERTY(QString header READ header NOTIFY changed)
    Q_PROPERTY(QString trayToolTip READ trayToolTip NOTIFY changed)
    // Asked before quitting while a share is going; empty when Quit asks nothing. Its dialog's title
    // and the answer that does not quit: "Keep sharing" where that keeps a share going, "Cancel"
    // where the share is being taken back anyway (the room still has it, see roomHoldsTakenBack).
    Q_PROPERTY(QString quitQuestion READ quitQuestion NOTIFY changed)
    Q_PROPERTY(QString quitTitle READ quitTitle NOTIFY changed)
    Q_PROPERTY(QString quitCancelText READ quitCancelText NOTIFY changed)
    // Asked before the person's Disconnect (the button, the resumed prompt's Cancel) while the room
    // keeps a share that Disconnect cannot take back at once: one taken back, or one going while its
    // session is interrupted; empty when Disconnect asks nothing. Its dialog's title.
    Q_PROPERTY(QString disconnectQuestion READ disconnectQuestion NOTIFY changed)
    Q_PROPERTY(QString disconnectTitle READ disconnectTitle NOTIFY changed)
    // The tray's balloon when the window's close button hides it; empty when none is due.
    Q_PROPERTY(QString balloonTitle READ balloonTitle NOTIFY changed)
    Q_PROPERTY(QString balloon READ balloon NOTIFY changed)
    // Why the last share ended without the person ending it (the room ended it, or its capture was
    // lost: captureLossText); empty once another share is asked for, the person stops, or the
    // session ends.
    Q_PROPERTY(QString endedText READ endedText NOTIFY changed)
    // Why the room did not show the last share asked for (ShareRefusalText); empty as endedText.
    Q_PROPERTY(QString refusal READ refusal NOTIFY changed)
    Q_PROPERTY(QString minimizedWindowText READ minimizedWindowText NOTIFY changed)
    // What the passcode prompt says of the session: at a resumed session's prompt, what the passcode
    // keeps (the card's words); at the prompt of the connection made after the room ended a resumed
    // session, that end and what the passcode does now (with a share: the card's words); else empty.
    Q_PROPERTY(QString passcodeNote READ passcodeNote NOTIFY changed)
    Q_PROPERTY(QString extendedDesktopOffText READ extendedDesktopOffText NOTIFY changed)
    // The core's pause (the truth: the room gets no pictures until Resume).
    Q_PROPERTY(bool paused READ paused NOTIFY changed)
    // A share is asked for, shown or paused, also while the session is interrupted.
    Q_PROPERTY(bool shareGoing READ shareGoing NOTIFY changed)
    // The share going is paused, also while its session is interrupted (Pause's place says Resume).
    Q_PROPERTY(bool sharePaused READ sharePaused NOTIFY changed)
    // The cards a share can show once the room showed it (shown, paused, its session resumed,
    // stopped), listed from the session's first view on: the card keeps the height of the longest,
    // so that the controls below it keep their places as a share starts and ends.
    Q_PROPERTY(QStringList cardsWhileGoing READ cardsWhileGoing NOTIFY changed)
    Q_PROPERTY(bool interrupted READ interrupted NOTIFY changed)
    Q_PROPERTY(bool canShare READ canShare NOTIFY changed)
    Q_PROPERTY(bool canStop READ canStop NOTIFY changed)
    Q_PROPERTY(bool canPause READ canPause NOTIFY changed)
    Q_PROPERTY(bool canResume READ canResume NOTIFY changed)
    // "Choose a screen or window" is offered; choiceSwitches: what is chosen replaces what is shown.
    Q_PROPERTY(bool canChoose READ canChoose NOTIFY changed)
    Q_PROPERTY(bool choiceSwitches READ choiceSwitches NOTIFY changed)
    // A new choice asked for while the share shows (a switch): the desktop's dialog shows for it, or
    // is about to; the share goes on with its source until the person chose.
    Q_PROPERTY(bool switchAsked READ switchAsked NOTIFY changed)
    // What Share (without choosing) sends, said under it where the desktop shows a kept choice
    // without its dialog: "Shares your screen, as chosen before"; empty where the dialog asks.
    Q_PROPERTY(QString shareNote READ shareNote NOTIFY changed)
    // What Stop says instead of "Stop" while the share is being stopped (greyed out, the focus on
    // it: the person sees and hears the share stopping); empty otherwise.
    Q_PROPERTY(QString stopControlText READ stopControlText NOTIFY changed)
    // Stopping for longer than the room answers a take-back (takeBackBoundMs): the room holds its
    // answer. The card says so and what the person can do (Disconnect ends the share there); REST's
    // refusals say it too.
    Q_PROPERTY(bool takeBackOverdue READ takeBackOverdue NOTIFY changed)
    // The desktop's screen-sharing service: "answering", "silent" (what the share's pictures come
    // through stopped answering while the share goes, paused too: the room keeps the last picture),
    // "unanswered" (the last Share's start had no answer from it and it still does not answer: the
    // room shows nothing of it; until it answers again or the next share is asked for).
    Q_PROPERTY(QString desktopService READ desktopService NOTIFY changed)
public:
    // How long a connected room may take to answer a take-back before the window says it holds it.
    static constexpr int kTakeBackBoundMs = 10000;
    enum Phase {
        NotConnected,
        Connecting,
        Passcode,             // the first connection waits for the room's passcode
        Ready,
        Starting,             // asked for, not shown yet
        Refused,              // the room did not show the share asked for
        Sharing,
        Paused,
        Ended,                // ended without the person ending it (connected still)
        Resuming,             // the connection broke and is being resumed
        ResumeAwaitsPasscode, // the resuming connection waits for the passcode again
        Stopping,             // taken back, the room's answer not there yet (the room still has it)
    };
    Q_ENUM(Phase)

    // clickClockMs: when the input being handled happened (ms), the clock of the double-click guard.
    ShareStatus(IClientCore* core, std::function<qint64()> clickClockMs, QObject* parent = nullptr);

    Phase phase() const { return m_phase; }
    QString stateName() const;
    QString sourceKind() const;
    QString sourceName() const;
    QString card() const;
    QString cardTone() const;
    QString header() const;
    QString trayToolTip() const;
    QString quitQuestion() const;
    QString quitTitle() const;
    QString quitCancelText() const;
    QString disconnectQuestion() const;
    QString disconnectTitle() const;
    QString balloonTitle() const;
    QString balloon() const;
    QString endedText() const;
    QString refusal() const;
    QString minimizedWindowText() const;
    QString extendedDesktopOffText() const;
    QString passcodeNote() const;
    QString stopControlText() const;
    bool takeBackOverdue() const { return m_phase == Stopping && m_takeBackOverdue; }
    // The bound itself (tests shorten it); counted from the moment the phase became Stopping.
    void setTakeBackBoundMs(int ms);
    bool paused() const { return m_phase == Paused; }
    bool shareGoing() const;
    bool sharePaused() const { return shareGoing() && corePaused(); }
    QStringList cardsWhileGoing() const;
    bool interrupted() const { return m_phase == Resuming || m_phase == ResumeAwaitsPasscode; }
    bool canShare() const { return m_phase == Ready || m_phase == Refused || m_phase == Ended; }
    bool canStop() const { return m_phase == Starting || m_phase == Sharing || m_phase == Paused; }
    bool canPause() const { return m_phase == Sharing; }
    bool canResume() const { return m_phase == Paused; }
    bool canChoose() const { return canShare() || choiceSwitches(); }
    bool switchAsked() const { return (m_phase == Sharing || m_phase == Paused) && m_newChoiceAsked; }
    QString shareNote() const;
    // The share was taken back and the room has not answered: being stopped, or its session
    // interrupted (resumed, or asking for the passcode again) before the take-back reached the room.
    // The room may still show it: quitting or disconnecting leaves it there until the room ends the
    // session, and no new share is asked for until the room answered.
    bool roomHoldsTakenBack() const;
    // Why a share asked for over REST is not asked for now, as REST answers it (one sentence: why,
    // and when it can be asked again); empty when it may be asked for.
    QString shareStartRefusal() const;
    // Why REST's PUT share with `keyword` ("STOP", "PAUSE", "RESUME") cannot act now, as REST answers
    // it (one sentence or two: why, and what can be done); empty when it may act. While the share is
    // being stopped there is nothing to stop, pause or resume.
    QString shareCommandRefusal(const QString& keyword) const;
    // Why REST's PUT share "start" or "fullscreen" asks for nothing now that a share goes (starting,
    // shown, or waiting for its interrupted session; one sentence or two, naming what the room keeps);
    // empty when it may ask (nothing going, or paused: the request resumes it). Taken back and not
    // answered yet is shareStartRefusal's.
    QString shareAgainRefusal() const;
    // Why the meeting integration's stop (REST's hostFlow/stopPeople) stops nothing: the share being
    // stopped already, or nothing the meeting asked for shown (`meetingShown`: the controller's
    // knowledge), the person's own share going on or none; empty when it ends the meeting's share.
    QString meetingStopRefusal(bool meetingShown) const;
    // While the session is resumed, a share going takes its next source as well: the core shows it
    // once the session is back. One being taken back has nothing to switch.
    bool choiceSwitches() const
    {
        return m_phase == Sharing || m_phase == Paused || (m_phase == Resuming && shareGoing() && !coreStopping());
    }
    // The room shows (or holds, paused) a screen or the extended desktop.
    bool showsScreen() const;
    // The room's name, or what the person typed, or "the meeting room".
    QString roomLabel() const;
    // The sentence of the connection's loss: it names the share it ended (also one whose picture
    // stopped while the session was resumed) or the sleep that ended the share before it, until
    // another share is asked for or the next connection is made.
    QString connectionLostText() const;
    // The title of the tray notice that tells a share's end while the window is hidden.
    static QString endedNoticeTitle();

    // What the controller knows: what the room is shown (a UIController::SharedThing and the
    // window's title as it is now), the desktop's dialog waiting, the room's name as the person
    // typed it, the first connection's passcode prompt. A share asked for and not answered yet comes
    // from the core's shareAsked (setShareAsked is what it does).
    void setShown(int sharedThing, const QString& windowName);
    void setDesktopDialogWaiting(bool waiting);
    // Whether the desktop's dialog shows at the next start (ScreenCast::choiceAsked: a new choice
    // asked for and not made yet, or none kept), and whether a new choice is asked for (a share going
    // on after an interruption then starts anew, with the dialog; newChoiceAsked). Only then does a
    // card promise the dialog again.
    void setChoiceAsked(bool nextStartAsks, bool newChoiceAsked);
    // The choice the desktop shows without its dialog at the next Share (ScreenCast::keptChoice):
    // `kind` "screen" or "window", its name where the desktop gave one; empty kind where the dialog
    // asks (or none is kept).
    void setKeptChoice(const QString& kind, const QString& name);
    // The desktop's screen-sharing service of the share going stopped answering (`program` names it
    // for the log), or answers again (empty).
    void setDesktopServiceSilent(const QString& program);
    // The last share's start had no answer from that service (its capture failed so); it answers
    // again (the card then tells the start in the past tense).
    void setDesktopServiceUnanswered();
    void setDesktopServiceAnswersAgain();
    // The share's capture was lost (an IContentSource::LossReason; `window`: the source was a
    // window) and the share stopped with it: the card says why until the next share is asked for,
    // the person stops, or the session ends. The person's own Cancel (2) and the service's silence
    // (4, setDesktopServiceUnanswered) have their own words.
    void setCaptureLost(int reason, bool window);
    // The sentence of such a loss, as the notice and the card say it.
    Q_INVOKABLE QString captureLossText(int reason, bool window = false) const;
    QString desktopService() const;
    // Sharing, while that service does not answer: the room gets no new picture.
    bool stalled() const { return m_phase == Sharing && !m_silentService.isEmpty(); }
    void setShareAsked(bool asked);
    bool shareAsked() const { return m_shareAsked; }
    void setTypedRoom(const QString& name);
    void setPasscodeAsked(bool asked);
    // The person ended the share (or took it back): what the room said of it is no news.
    void personStopped();

    // The double click on Share: the pointer's click on Share that starts a share is noted (`at`,
    // where it landed in the window; "key" for a key press; none for an automation call); a pointer's
    // click on Stop or Pause that follows it within the desktop's double-click interval and distance
    // is the second click of that double click (the button that took Share's place), not a Stop or a
    // Pause (one log line). A key pressed twice is the same: the second press, on Stop (which takes
    // Share's place and its focus) or on Share still holding the focus, within the interval. True
    // when the click is to be ignored.
    Q_INVOKABLE void shareClicked(const QVariant& at);
    Q_INVOKABLE bool isSecondClickOfShare(const QString& control, const QVariant& at);
    // A key pressed a control that is greyed out in its place (Share, Stop, Pause, Choose): it does
    // nothing, its text or the card says why; one log line names the control and the phase.
    Q_INVOKABLE void notePressWhileGreyed(const QString& control) const;
    // A key pressed a control (or answered a dialog) in the moment after a change the person did not
    // make: it does nothing, one log line names it and the phase.
    Q_INVOKABLE void notePressTooSoon(const QString& control) const;
    // Quit took the share going back and the room did not answer within `waitedMs`: the question
    // comes again (one log line).
    Q_INVOKABLE void noteQuitWaitedInVain(int waitedMs) const;
    // The person answered Quit to the question before quitting: one log line with the phase the
    // share is in then (a share going is taken back first; one already being stopped, or whose
    // session is being resumed, is left to the room's end of the session).
    Q_INVOKABLE void noteQuitAnswered() const;
    // A notice shown at the foot of the window (a toast, gone after a few seconds by itself): one log
    // line with its kind and its words (a room's own message: its length), what the person was told
    // and when.
    Q_INVOKABLE void noteToastShown(const QString& kind, const QString& text) const;
    // What an open question before quitting or disconnecting says once it has nothing left to warn
    // about (the room took the share back, ended it, or the session ended): what happened since it
    // was asked in `askedPhase` (a Phase). The question stays until the person answers it.
    Q_INVOKABLE QString settledQuestion(int askedPhase) const;
    // The title of such a question before quitting ("Stop sharing and quit?" no longer holds).
    Q_INVOKABLE QString settledQuitTitle() const;
    // The window was closed while the desktop's dialog waited: the start was given up (the dialog
    // closed, nothing shared), then this is asked, with "Choose again" (the dialog again) and Quit.
    Q_INVOKABLE QString choosingQuitQuestion() const;
    Q_INVOKABLE QString chooseAgainText() const;
    void setDoubleClick(std::function<int()> intervalMs, std::function<int()> distance)
    {
        m_doubleClickInterval = std::move(intervalMs);
        m_doubleClickDistance = std::move(distance);
    }

signals:
    void changed();
    // A share ended without the person ending it: its sentence (told once, also while not
    // connected any more).
    void shareEndedTold(int reason, const QString& sentence);

private:
    struct End {
        bool held = false;
        int reason = 0;
        QString roomReason;
        bool wasPaused = false;
    };
    void connectCore();
    void onStateChanged();
    void onShareEnded(int reason, const QString& roomReason, bool wasPaused);
    void onShareRefused(int code);
    void onSessionEndedByRoom();
    void onShareAsked(int request);
    void onNotOnDisplay(int code);
    void clearNews();
    // Recomputes the phase and tells `changed` when anything that is read may differ.
    void update();
    Phase computePhase() const;
    bool coreSharing() const;
    bool corePaused() const;
    // The share was taken back and the room has not answered yet: it still holds it.
    bool coreStopping() const;
    // Taken back because its picture no longer reached the room (the core's, not the person's
    // take-back): the room may show its last picture until it answers or ends the session.
    bool pictureLost() const;
    QString sharingCard() const;
    // The card of `phase` for the share as it is (card() without the desktop's dialog).
    QString cardOf(Phase phase) const;
    // The card of Stopping past the bound, and what REST's refusals add to say it.
    QString overdueCard() const;
    // The card of Stopping when the share's picture no longer reached the room.
    QString pictureLostCard() const;
    QString stalledCard() const;
    QString unansweredCard() const;
    QString overdueRestNote() const;
    // `room` names the room (roomLabel() when empty).
    QString endSentence(const End& end, const QString& room = QString()) const;
    // Connecting again (or at that connection's passcode prompt) after the room ended the session
    // and the share going with it: every place tells that end, until the new session comes or the
    // connection is given up.
    bool endedWithSessionTold() const { return (m_phase == Connecting || m_phase == Passcode) && m_endWithSession.held; }
    QString connectedRoom() const;

    IClientCore* m_core;
    std::function<qint64()> m_clickClockMs;
    std::function<int()> m_doubleClickInterval;
    std::function<int()> m_doubleClickDistance;
    Phase m_phase = NotConnected;
    int m_lastState = 0;
    int m_sharedThing = 0;
    QString m_windowName;
    bool m_dialogWaiting = false;
    // The desktop's dialog went while the share was starting (answered, or withdrawn as the capture
    // stopped); kept through an interruption of the session, which then withdrew it unanswered: the
    // resumed session's card says the dialog asks again (m_dialogAsksAgain).
    bool m_dialogLeftWhileStarting = false;
    bool m_dialogAsksAgain = false;
    bool m_choiceAsked = true;     // the next start shows the dialog (setChoiceAsked)
    bool m_newChoiceAsked = false; // a new choice is asked for, not made yet
    QString m_keptKind, m_keptName; // setKeptChoice
    bool m_shareAsked = false;
    bool m_passcodeAsked = false;
    QString m_typedRoom;
    QString m_lastRoom; // the room connected last, kept once the session has gone
    int m_refusalCode = -1; // none
    QString m_refusalWords;     // the room's own words for that refusal, where it gave some
    QString m_nextRefusalWords; // told by the core just before its refusal
    End m_end;
    End m_endWithConnection; // a share the connection's loss ended, with the room's name as it was
    End m_endBySleep;        // a share the sleep ended, for a loss of the session after it
    QString m_roomOfEndWithConnection;
    // A share the room ended with a resumed session: told while the client connects again (at the
    // passcode prompt), then on the new session's card; forgotten when that connection does not come.
    End m_endWithSession;
    QString m_roomOfEndWithSession;
    QString m_roomThatEndedSession; // the room ended the session while no share went; empty: none
    qint64 m_shareClickMs = -1; // the pointer's click on Share of the share going now; -1 none
    QPointF m_shareClickAt;
    bool m_shareClickByKey = false;
    QString m_lastSnapshot;     // every text and flag as last told
    QTimer* m_takeBackBound;    // runs from the phase's start of Stopping to the bound
    bool m_takeBackOverdue = false;
    QString m_silentService;       // the desktop's service that does not answer now (empty: none)
    bool m_startUnanswered = false; // the last share's start had no answer from it
    bool m_unansweredAnswers = false; // ... and it answers again
    int m_captureLoss = -1;         // the last share's capture was lost so (-1: not)
    bool m_captureLossWindow = false;
};
