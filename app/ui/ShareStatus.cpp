/*
 * Keeps one answer to "what is my share doing" for the window, the tray, the quit and disconnect
 * questions and the REST replies. Signals of the client core and the setters first note facts in
 * fields (a request pending, a refusal code, several kinds of ends, a lost capture) and then call
 * update(). That derives m_phase from the core and those fields, and emits changed() only if some
 * text or flag it compares came out different. The text methods mostly read m_phase and the
 * fields, so they follow a new fact only once update() has run. Ends that outlive their session
 * are kept apart, with the room's name, because they are told after the core has left it.
 */
#include "ui/ShareStatus.h"

#include "core/IClientCore.h"
#include "ui/ConnectionErrorText.h"
#include "ui/ShareRefusalText.h"
#include "ui/UIController.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QStyleHints>

namespace {

// The sentences that were the documents' and the controller's keep their contexts, and with them
// their translations.
QString translate(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

// How a control was pressed, as the document tells it: a key ("key"), the pointer (where, a point),
// or neither (automation).
bool byKey(const QVariant& at) { return at.userType() == QMetaType::QString && at.toString() == QLatin1String("key"); }
// The key test comes first, so one press is never both. A variant that is neither the word "key"
// nor convertible to a point, such as an invalid one, counts as automation and takes no part in
// the double-click check.
bool byPointer(const QVariant& at) { return !byKey(at) && at.canConvert<QPointF>(); }

} // namespace

// The core may be null: the phase is then NotConnected, since the state is taken as INACTIVE. The
// two double-click limits are functions and not numbers, so that they are read at the moment of a
// press and follow a change of the desktop's settings.
ShareStatus::ShareStatus(IClientCore* core, std::function<qint64()> clickClockMs, QObject* parent)
    : QObject(parent)
    , m_core(core)
    , m_clickClockMs(std::move(clickClockMs))
    , m_doubleClickInterval([] {
        // The cast gives null in a process that runs on a plain QCoreApplication, which has no
        // style hints; 400 ms and, below, a distance of 5 stand in then.
        auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        return gui ? gui->styleHints()->mouseDoubleClickInterval() : 400;
    })
    , m_doubleClickDistance([] {
        auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        return gui ? gui->styleHints()->mouseDoubleClickDistance() : 5;
    })
{
    setObjectName(QStringLiteral("shareStatus"));
    // Must exist before the update() that ends this constructor, because update() stops or starts
    // it each time it computes the phase. It is a child of this object and goes with it.
    m_takeBackBound = new QTimer(this);
    m_takeBackBound->setSingleShot(true);
    m_takeBackBound->setInterval(kTakeBackBoundMs);
    connect(m_takeBackBound, &QTimer::timeout, this, [this] {
        // update() stops the timer on leaving Stopping, so this matters only for a timeout that is
        // delivered all the same: it must not mark a later phase as overdue.
        if (m_phase != Stopping)
            return;
        LOL_INFO << "[ShareStatus] " << connectedRoom() << " has not answered the take-back within "
                 << m_takeBackBound->interval() << " ms: the window says it holds the share";
        // The phase stays Stopping, since the room may still answer; only the wording changes.
        // cardOf() turns to overdueCard(), and the REST refusals gain overdueRestNote().
        m_takeBackOverdue = true;
        update();
    });
    // Read before the signals are connected, so that the first state change is compared with where
    // the core really was. With a core already in SHARING, the next SHARING report is then not
    // taken for a newly shown share.
    m_lastState = m_core ? m_core->mfGetAppState() : IClientCore::INACTIVE;
    connectCore();
    update();
}

// Joins the core's signals to this object. Those that only mean "something changed" go straight to
// update(), which reads the core again; those that carry a fact go through a slot that notes it
// first.
void ShareStatus::connectCore()
{
    IClientCore* core = m_core;
    if (!core)
        return;
    connect(core, &IClientCore::sgStateChanged, this, &ShareStatus::onStateChanged);
    // The braced list needs one common pointer type, so only signals of the same signature can
    // stand in it. One with other arguments needs a connect of its own, as below.
    for (auto notify : {&IClientCore::sgMRNameChanged, &IClientCore::sessionInterruptionChanged,
                        &IClientCore::sharingPausedChanged, &IClientCore::extendedDesktopSharedChanged,
                        &IClientCore::onDisplayStateChanged})
        connect(core, notify, this, &ShareStatus::update);
    connect(core, &IClientCore::shareEnded, this, &ShareStatus::onShareEnded);
    // The words come on their own signal and wait here until onShareRefused() takes them, so the
    // core has to send them before the refusal they belong to.
    connect(core, &IClientCore::shareRefusalWords, this, [this](const QString& words) { m_nextRefusalWords = words; });
    connect(core, &IClientCore::shareRefused, this, &ShareStatus::onShareRefused);
    connect(core, &IClientCore::sessionEndedByRoom, this, &ShareStatus::onSessionEndedByRoom);
    // Told before the request goes, so the room's answer to it always comes after: nothing the window
    // notes of a request can override that answer.
    connect(core, &IClientCore::shareAsked, this, &ShareStatus::onShareAsked);
    // The room showing the content stream makes an earlier refusal or end out of date, even if the
    // core's state has not followed yet. Other streams say nothing about the share.
    connect(core, &IClientCore::sgIsOnDisplay, this, [this](client::StreamType stream) {
        if (stream != client::Content)
            return;
        clearNews();
        update();
    });
    connect(core, &IClientCore::sgIsNotOnDisplay, this,
            [this](client::StreamType stream, Protocol::ErrorCodes code) {
                if (stream == client::Content)
                    onNotOnDisplay(int(code));
            });
}

// Lets the noted facts expire. It looks at the step from the former state to the new one and not
// only at the new one, because the same state means different things depending on where it was
// reached from: READYTOSHARE after SHARING is the same session, after CONNECTINGWITHBASEUNIT a new
// one.
void ShareStatus::onStateChanged()
{
    // No null check is needed: this slot is connected only when there is a core.
    const int state = m_core->mfGetAppState();
    const int before = m_lastState;
    m_lastState = state;
    if (state != IClientCore::READYTOSHARE && state != IClientCore::SHARING) {
        // The session ended (or none was made yet): its news and its requests with it.
        clearNews();
        m_shareAsked = false;
    } else if (state == IClientCore::SHARING && before != IClientCore::SHARING) {
        // Done only on the step into SHARING. A repeated report of SHARING must leave the news
        // alone, because onShareEnded() can have noted an end while the state still says SHARING.
        clearNews(); // the room shows a share now
        m_endWithConnection = m_endBySleep = End();
    }
    if (state != IClientCore::READYTOSHARE)
        m_shareAsked = false; // shown, or no share to wait for
    // The flag only tells Passcode from Connecting within CONNECTINGWITHBASEUNIT. Left set, it
    // would show the next connection as waiting for a passcode before one is asked for.
    if (state != IClientCore::CONNECTINGWITHBASEUNIT)
        m_passcodeAsked = false;
    else
        m_endWithConnection = m_endBySleep = End(); // a new connection: the last one's loss is told
    // An end that came with the room's session waits here until the next session can tell it.
    // SHARING to INACTIVE keeps it, INACTIVE to CONNECTINGWITHBASEUNIT keeps it, and
    // CONNECTINGWITHBASEUNIT to READYTOSHARE moves it to m_end, so the phase becomes Ended and the
    // card says it. A step from CONNECTINGWITHBASEUNIT back to INACTIVE drops it.
    if (m_endWithSession.held) {
        // Coming from SHARING, READYTOSHARE still belongs to the session that is ending, so the
        // end is not moved yet.
        if (state == IClientCore::READYTOSHARE && before != IClientCore::SHARING) {
            m_end = m_endWithSession; // the new session's card tells what the room ended
            m_endWithSession = End();
        } else if (state == IClientCore::INACTIVE && before != IClientCore::READYTOSHARE &&
                   before != IClientCore::SHARING) {
            m_endWithSession = End(); // the connection made again did not come (or was cancelled)
        }
    }
    // The connection made again after the room ended a session without a share came, or was given
    // up: its prompt has told why it asked (a wrong passcode there asks again, still so).
    if (before == IClientCore::CONNECTINGWITHBASEUNIT &&
        (state == IClientCore::READYTOSHARE || state == IClientCore::SHARING || state == IClientCore::INACTIVE))
        m_roomThatEndedSession.clear();
    update();
}

// Files one end under each place that may have to tell it later: m_end for the card of a session
// that goes on, m_endWithConnection and m_endBySleep for connectionLostText(), m_endWithSession
// for the reconnect after the room ended the session. One end can land in two of them: a
// connection lost while the state is still SHARING fills m_end and m_endWithConnection.
void ShareStatus::onShareEnded(int reason, const QString& roomReason, bool wasPaused)
{
    const End end{true, reason, roomReason, wasPaused};
    // Composed before update(), whose changed() lets other code run: the signal at the end then
    // carries the sentence with the room's name as it was when the share ended.
    const QString sentence = endSentence(end);
    LOL_INFO << "[ShareStatus] the share ended unasked (reason " << reason << (wasPaused ? ", paused" : "") << ")";
    const int state = m_core ? m_core->mfGetAppState() : IClientCore::INACTIVE;
    m_shareAsked = false;
    // Here -1 means no refusal; zero and above are codes. The end replaces an older refusal, so
    // that the two are not told together.
    m_refusalCode = -1;
    // Told on the card while the session goes on; a session that ended tells its own loss.
    if (state == IClientCore::READYTOSHARE || state == IClientCore::SHARING)
        m_end = end;
    // The picture's connection goes first when the room goes: a share that ends so while the session
    // resumes ended with the connection, should that be lost for good.
    const bool resuming = m_core && m_core->mfGetSessionInterruption() != IClientCore::NotInterrupted;
    if (reason == IClientCore::ShareEndedConnectionLost || (resuming && reason == IClientCore::ShareEndedNetworkLost)) {
        m_endWithConnection = end;
        // The name is stored with the end, because the core may no longer name a room when the
        // loss is told and roomLabel() would then fall back to the typed name or to general words.
        m_roomOfEndWithConnection = roomLabel();
    }
    // A session lost after the sleep that ended its share names that end, not a network failure.
    if (reason == IClientCore::ShareEndedComputerSlept) {
        // Shares its stored room name with the connection's end. connectionLostText() asks for
        // m_endWithConnection first, so the sleep is named only when no end by connection is held.
        m_endBySleep = end;
        m_roomOfEndWithConnection = roomLabel();
    }
    if (reason == IClientCore::ShareEndedWithRoomSession) {
        m_endWithSession = end;
        m_roomOfEndWithSession = roomLabel();
    }
    update();
    // Sent after update(), so a listener that reads the phase or the card finds the new one. It
    // goes out for each end reported, also when update() saw no difference to announce.
    emit shareEndedTold(reason, sentence);
}

// A share it ended was told with its end (onShareEnded); without one the new connection's prompt
// still says why the passcode is asked again.
void ShareStatus::onSessionEndedByRoom()
{
    // Stored for passcodeNote(), which names the room in a prompt that comes up after its session
    // has gone. onStateChanged() clears it when the new connection succeeds or is given up.
    if (!m_endWithSession.held)
        m_roomThatEndedSession = roomLabel();
    update();
}

// The core's own verdict that the share asked for was not shown. Unlike onNotOnDisplay() it takes
// any code, 1000 and 10001 included, and it overrides an end noted before.
void ShareStatus::onShareRefused(int code)
{
    LOL_INFO << "[ShareStatus] the room did not show the share: code " << code;
    m_shareAsked = false;
    m_end = End();
    m_refusalCode = code;
    // Assigned even when empty, so that this refusal does not repeat the words of the one before;
    // refusal() then takes the text from the code. The waiting words are cleared next, as they
    // belong to one refusal only.
    m_refusalWords = m_nextRefusalWords;
    m_nextRefusalWords.clear();
    update();
}

// The request's number serves the log only. The rest is left to setShareAsked(), which also
// ignores a request made while a share is shown.
void ShareStatus::onShareAsked(int request)
{
    LOL_INFO << "[ShareStatus] share request " << request << ": the room answers it anew";
    setShareAsked(true);
}

// Handles the bare display code of the content stream. With 3002 and no end held, the code is kept
// and the phase can become Refused. With 0, 1000 or 10001 only the pending request is dropped,
// since these alone do not prove a refusal; if it was one, onShareRefused() brings it.
void ShareStatus::onNotOnDisplay(int code)
{
    m_shareAsked = false; // answered: refused (told below) or ended
    // A share that ended was told so; the room's code of its end is no refusal of it.
    if (ShareRefusalText::isRefusal(code) && !m_end.held)
        m_refusalCode = code;
    update();
}

// Drops what was told about the last share or start within a session. The ends kept for a lost
// connection, a sleep or a session ended by the room are left alone, because they must survive the
// change of session. It does not call update(); the caller has to.
void ShareStatus::clearNews()
{
    // -1 is the "none" of this field and of m_captureLoss, since 0 is a real number for both: a
    // code of the room here, a reason in captureLossText() there.
    m_refusalCode = -1;
    m_end = End();
    m_startUnanswered = false;
    m_unansweredAnswers = false;
    m_captureLoss = -1;
}

// Notes what is being shared; the phase does not depend on it. A value other than the window or
// the extended desktop is worded as the person's screen, and the window's name is used only for a
// shared window.
void ShareStatus::setShown(int sharedThing, const QString& windowName)
{
    m_sharedThing = sharedThing;
    m_windowName = windowName;
    update();
}

// What counts is the step from waiting to not waiting. If it happens during a start or an
// interruption, the person may not have chosen, so it is remembered; update() decides from it
// whether the card should say that the dialog will ask again.
void ShareStatus::setDesktopDialogWaiting(bool waiting)
{
    // Told from the conversation's thread: the session's interruption may come first.
    if (!waiting && m_dialogWaiting && (m_phase == Starting || m_phase == Resuming || m_phase == ResumeAwaitsPasscode))
        m_dialogLeftWhileStarting = true;
    // Set after the check above, which needs the former value to see the dialog go.
    m_dialogWaiting = waiting;
    update();
}

// The two flags serve different cases in update(): the first counts only together with a dialog
// left while starting, the second with a share that is going and is to be switched to another
// choice.
void ShareStatus::setChoiceAsked(bool nextStartAsks, bool newChoiceAsked)
{
    m_choiceAsked = nextStartAsks;
    m_newChoiceAsked = newChoiceAsked;
    update();
}

void ShareStatus::setKeptChoice(const QString& kind, const QString& name)
{
    m_keptKind = kind;
    m_keptName = name;
    update();
}

// Only the kinds "window" and "screen" give a note. Any other kind, an empty one included, gives
// an empty string, which means no earlier choice to tell.
QString ShareStatus::shareNote() const
{
    // GNOME names neither its screens nor its windows: a screen is the person's screen.
    if (m_keptKind == QLatin1String("window"))
        return m_keptName.isEmpty() ? tr("Shares a window, as chosen before")
                                    : tr("Shares the window \"%1\", as chosen before").arg(m_keptName);
    if (m_keptKind == QLatin1String("screen"))
        return tr("Shares your screen, as chosen before");
    return QString();
}

// An empty name means that the service answers. This changes no phase: a running share stays
// Sharing, but its card turns to stalledCard(), and back when the name is cleared.
void ShareStatus::setDesktopServiceSilent(const QString& program)
{
    // Repeated reports of the same condition end here, so the log has one line for each change and
    // not one for each report.
    if (program == m_silentService)
        return;
    if (program.isEmpty())
        LOL_INFO << "[ShareStatus] the desktop's screen-sharing service answers again";
    else
        LOL_WARNING << "[ShareStatus] the desktop's screen-sharing service (" << program
                    << ") does not answer: the room keeps the last picture";
    m_silentService = program;
    update();
}

// Concerns a start that got no answer, where setDesktopServiceSilent() concerns a share already
// running. Together with m_unansweredAnswers it makes two steps: unanswered, then unanswered but
// answering again. Clearing the second flag here matters when a further start goes unanswered
// after the service had come back.
void ShareStatus::setDesktopServiceUnanswered()
{
    m_startUnanswered = true;
    m_unansweredAnswers = false;
    update();
}

// Only counts after an unanswered start, and once. m_startUnanswered stays set on purpose of the
// card: it goes on telling that nothing was shown, now with the advice to share again, while
// desktopService() already reports "answering".
void ShareStatus::setDesktopServiceAnswersAgain()
{
    if (!m_startUnanswered || m_unansweredAnswers)
        return;
    LOL_INFO << "[ShareStatus] the desktop's screen-sharing service that left the last start unanswered answers again";
    m_unansweredAnswers = true;
    update();
}

void ShareStatus::setCaptureLost(int reason, bool window)
{
    // By the sentences in captureLossText(), 2 is a cancel in the dialog and 4 a service that did
    // not answer. Neither is kept as a lost capture, so the card does not change for them here.
    if (reason == 2 || reason == 4)
        return;
    m_captureLoss = reason;
    m_captureLossWindow = window;
    update();
}

// The window flag matters for reasons 0 and 6 only: reason 3 gives the same sentence for a window
// and a screen. A number without a case of its own gets the sentence about a desktop that does not
// allow capture.
QString ShareStatus::captureLossText(int reason, bool window) const
{
    // The notices' own sentences (their translations kept with them).
    switch (reason) {
    case 0:
    case 6:
        return window ? translate("Notices", "The shared window was closed. Sharing has stopped.")
                      : translate("Notices", "The shared screen is gone. Sharing has stopped.");
    case 2: return translate("Notices", "Sharing was cancelled in the desktop's dialog.");
    case 3: return translate("Notices", "The desktop stopped the screen share. Sharing has stopped.");
    case 4: return translate("Notices", "The desktop's screen-sharing service did not answer. Share to try again.");
    case 5:
        return translate("Notices", "Nothing was chosen in the desktop's dialog for five minutes, so it was closed. "
                                    "Share to choose again.");
    default: return translate("Notices", "This desktop does not let Lumaportal capture the screen. Sharing has stopped.");
    }
}

// One of three fixed words for programs and the window, not translated. Silence counts only while
// a share is shown or paused, so a service name left over from an earlier share does not report
// "silent" in Ready.
QString ShareStatus::desktopService() const
{
    if ((m_phase == Sharing || m_phase == Paused) && !m_silentService.isEmpty())
        return QStringLiteral("silent");
    if (m_startUnanswered && !m_unansweredAnswers)
        return QStringLiteral("unanswered");
    return QStringLiteral("answering");
}

QString ShareStatus::stalledCard() const
{
    return tr("The desktop's screen-sharing service is not answering, so %1 shows your last picture. Sharing goes on "
              "by itself when it answers again; Stop ends the share.")
        .arg(roomLabel());
}

QString ShareStatus::unansweredCard() const
{
    // The wording depends on whether the service has come back since: sharing again is worth a try
    // then, otherwise the text also offers logging out of the desktop.
    if (m_unansweredAnswers)
        return tr("The desktop's screen-sharing service did not answer, so %1 showed nothing from this computer. It "
                  "answers again: Share to try again.")
            .arg(roomLabel());
    return tr("The desktop's screen-sharing service is not answering, so %1 shows nothing from this computer. Share "
              "to try again; if it keeps happening, log out of the desktop and back in.")
        .arg(roomLabel());
}

// With false it only drops the pending request and keeps the news, so a refusal or an end stays
// readable. With true it also forgets the ends kept for a lost connection, since a person who asks
// for a new share has moved on from them.
void ShareStatus::setShareAsked(bool asked)
{
    // A request while a share is shown asks for no new one: the core goes on with the one it has.
    if (asked && coreSharing())
        return;
    m_shareAsked = asked;
    if (asked) {
        clearNews(); // the room answers this share anew
        m_endWithConnection = m_endBySleep = End();
    }
    update();
}

// The typed name is only a fallback: roomLabel() uses it as long as the core gives no name of its
// own.
void ShareStatus::setTypedRoom(const QString& name)
{
    m_typedRoom = name;
    update();
}

void ShareStatus::setPasscodeAsked(bool asked)
{
    m_passcodeAsked = asked;
    update();
}

// A stop by the person's own hand is no news, so nothing is left to explain it. If the core is
// still waiting for the room to take the share back, update() arrives at Stopping from the core's
// own display state.
void ShareStatus::personStopped()
{
    m_shareAsked = false;
    clearNews();
    update();
}

// Remembers when, where and by what Share was pressed, for isSecondClickOfShare().
void ShareStatus::shareClicked(const QVariant& at)
{
    const bool pointer = byPointer(at);
    m_shareClickByKey = byKey(at);
    // -1 switches the double-click check off: for a press by automation, and when no clock was
    // given.
    m_shareClickMs = (pointer || m_shareClickByKey) && m_clickClockMs ? m_clickClockMs() : -1;
    m_shareClickAt = pointer ? at.toPointF() : QPointF();
}

// Tells whether a press belongs to the double-click that started the share, so that it does not
// hit the control that took Share's place. With limits of 400 ms and 5 pixels, Share clicked at
// 1000 ms at (100, 50) and Stop at 1250 ms at (102, 51) give 250 ms and a distance of 3: true. The
// same click at 1450 ms comes after 450 ms and is a press of its own.
bool ShareStatus::isSecondClickOfShare(const QString& control, const QVariant& at)
{
    const bool key = byKey(at);
    // Both presses must come from the same kind of device, and the share must be starting or
    // shown. After a pause, an end or a refusal the press means what its control says.
    if (m_shareClickMs < 0 || (m_phase != Starting && m_phase != Sharing) || key != m_shareClickByKey ||
        (!key && !byPointer(at)))
        return false;
    // A key goes to the control with the focus: Stop, which takes Share's place and its focus, or
    // Share until it has handed the focus on.
    if (key && control != QLatin1String("Stop") && control != QLatin1String("Share"))
        return false;
    // The clock can be called here: shareClicked() stores a time of zero or more only when it has
    // one.
    const qint64 since = m_clickClockMs() - m_shareClickMs;
    const int interval = m_doubleClickInterval ? m_doubleClickInterval() : 0;
    const int distance = m_doubleClickDistance ? m_doubleClickDistance() : 0;
    // A negative time means that the clock went back, and such a press is not taken for a second
    // click. The distance is left out for keys, which have no position. Both limits are inclusive:
    // exactly 400 ms at a limit of 400 still counts.
    if (since < 0 || since > interval || (!key && (at.toPointF() - m_shareClickAt).manhattanLength() > distance))
        return false;
    if (key)
        LOL_INFO << "[ShareStatus] " << control << " pressed " << since << " ms after the key that started the share "
                 << "(double-click interval " << interval << " ms): the second press of Share, the share goes on";
    else
        LOL_INFO << "[ShareStatus] " << control << " clicked " << since << " ms after the Share that started the share, "
                 << "where it was (double-click interval " << interval
                 << " ms): the second click of Share, the share goes on";
    return true;
}

// This and the other note methods below only write to the log, with the share's state as
// stateName() words it. They change no field and emit nothing.
void ShareStatus::notePressWhileGreyed(const QString& control) const
{
    LOL_INFO << "[ShareStatus] " << control << " pressed while greyed out (share " << stateName()
             << "): nothing to do";
}

void ShareStatus::notePressTooSoon(const QString& control) const
{
    LOL_INFO << "[ShareStatus] " << control << " pressed right after a change the person did not make (share "
             << stateName() << "): nothing to do";
}

void ShareStatus::noteToastShown(const QString& kind, const QString& text) const
{
    // The room's own message is the room's words, not the client's: its length only.
    if (kind == QLatin1String("userMessage"))
        LOL_INFO << "[ShareStatus] told at the foot of the window (" << kind << "): a message of the room, "
                 << text.size() << " characters";
    else
        LOL_INFO << "[ShareStatus] told at the foot of the window (" << kind << "): " << text;
}

void ShareStatus::noteQuitAnswered() const
{
    LOL_INFO << "[ShareStatus] Quit answered while the share is " << stateName();
}

// The time comes from the caller that waited and is apart from the interval of m_takeBackBound,
// which drives the overdue card.
void ShareStatus::noteQuitWaitedInVain(int waitedMs) const
{
    LOL_WARNING << "[ShareStatus] Quit: " << roomLabel() << " has not answered the take-back within " << waitedMs
                << " ms (share " << stateName() << "); the question comes again";
}

// Gives the text for a quit or disconnect question whose ground went away while it was open. The
// phase now is looked at first, as it may know a precise reason; askedPhase, the phase when the
// question came up, decides only when it does not. Asked in Stopping and now Ready gives "has
// taken your share back"; asked in Starting and now Ready gives "did not start".
QString ShareStatus::settledQuestion(int askedPhase) const
{
    // The room the question was asked about, also once the session has gone with its name.
    const QString room = connectedRoom().isEmpty() && !m_lastRoom.isEmpty() ? m_lastRoom : roomLabel();
    // Asked while the session was interrupted, answered once it is back: Disconnect ends the share
    // there at once now.
    if (shareGoing() && !interrupted())
        return tr("The connection to %1 is back. Disconnecting stops your share.").arg(room);
    switch (m_phase) {
    case Ended:
        // An empty text must not become the question, so this case and the next one then leave the
        // switch and fall back to what askedPhase tells. ShareRefusalText::text() is empty for
        // code 0, for example.
        if (!endedText().isEmpty())
            return endedText();
        break;
    case Refused:
        if (!refusal().isEmpty())
            return refusal();
        break;
    case NotConnected:
    case Connecting:
    case Passcode:
        // From the most precise to the least: the room ended the session with the share, the share
        // went with the connection, or just the connection is gone.
        if (endedWithSessionTold())
            return endSentence(m_endWithSession, m_roomOfEndWithSession);
        if (m_endWithConnection.held)
            return connectionLostText();
        return tr("You are no longer connected to %1.").arg(room);
    default: break;
    }
    // Asked while the room still held a share taken back: its answer came.
    if (askedPhase == Stopping || askedPhase == Resuming || askedPhase == ResumeAwaitsPasscode)
        return tr("%1 has taken your share back.").arg(room);
    // Asked while it started: it never began.
    if (askedPhase == Starting)
        return tr("Your share in %1 did not start: nothing was shared.").arg(room);
    return tr("Your share ended.");
}

QString ShareStatus::settledQuitTitle() const { return tr("Quit Lumaportal?"); }

QString ShareStatus::choosingQuitQuestion() const
{
    return tr("The desktop's dialog was closed with the window: nothing is shared in %1.").arg(roomLabel());
}

QString ShareStatus::chooseAgainText() const { return tr("Choose again"); }

bool ShareStatus::coreSharing() const { return m_core && m_core->mfGetAppState() == IClientCore::SHARING; }

bool ShareStatus::corePaused() const { return m_core && m_core->mfIsSharingPaused(); }

// Asks the core and not m_phase, so it stays true when the session is interrupted during a
// take-back. The texts for Resuming and ResumeAwaitsPasscode rely on that to tell a share being
// stopped from one that goes on.
bool ShareStatus::coreStopping() const
{
    return m_core && m_core->mfGetOnDisplayState() == IClientCore::kRemovingFromDisplay;
}

// coreStopping() is false without a core, so the second call always has one.
bool ShareStatus::pictureLost() const { return coreStopping() && m_core->mfShareLostItsPicture(); }

// The order of the checks is the rule here: the first that holds hides those after it. With the
// state SHARING, a take-back under way gives Stopping even if a pause or an end is noted too, and
// a held end gives Ended until the state catches up. It reads the core and the fields but changes
// nothing.
ShareStatus::Phase ShareStatus::computePhase() const
{
    const int state = m_core ? m_core->mfGetAppState() : IClientCore::INACTIVE;
    switch (state) {
    case IClientCore::CONNECTINGWITHBASEUNIT:
        // The passcode phase has two sources: a prompt noted through setPasscodeAsked() during the
        // connection, and the core's own failed authentication below.
        return m_passcodeAsked ? Passcode : Connecting;
    case IClientCore::AUTHENTICATIONFAILED:
        return Passcode;
    case IClientCore::READYTOSHARE:
    case IClientCore::SHARING:
        break;
    default:
        return NotConnected;
    }
    // The core exists from here on: without one the state was taken as INACTIVE and the switch has
    // returned. An interruption goes before everything about the share, because the room can
    // neither show nor answer anything until the session is back.
    const int interruption = m_core->mfGetSessionInterruption();
    if (interruption == IClientCore::ResumeAwaitsPasscode)
        return ResumeAwaitsPasscode;
    if (interruption == IClientCore::SessionResuming)
        return Resuming;
    // Until the room answers a take-back, nothing else is true of the share.
    if (coreStopping())
        return Stopping;
    // A pause holds only with its share: Resume is offered as long as the core holds one.
    if (corePaused())
        return Paused;
    // The core's reports come before its state follows: what ended or was refused is not shown.
    if (m_end.held)
        return Ended;
    // A held end was checked before this, so an end wins over a refusal code noted as well.
    if (m_refusalCode >= 0)
        return Refused;
    if (state == IClientCore::SHARING)
        return Sharing;
    // The request is what tells Starting from Ready, as the core's state is the same for both.
    return m_shareAsked ? Starting : Ready;
}

// Broader than canStop(): it also covers a share being taken back, and one hidden behind an
// interruption. In an interruption the phase no longer says what the share was doing, so the core
// and the pending request are asked instead.
bool ShareStatus::shareGoing() const
{
    if (canStop() || m_phase == Stopping)
        return true;
    return interrupted() && (coreSharing() || corePaused() || m_shareAsked || coreStopping());
}

bool ShareStatus::showsScreen() const
{
    return (m_phase == Sharing || m_phase == Paused) && m_sharedThing != UIController::SharedWindow;
}

// Empty without a core, and as long as the core has no name to give. Callers that have a sentence
// without a room use this one; those that need some name use roomLabel().
QString ShareStatus::connectedRoom() const { return m_core ? m_core->mfGetNameConnection() : QString(); }

// Tries the core's name, then the typed one, then general words, so that a sentence with a place
// for the room does not end up with a gap.
QString ShareStatus::roomLabel() const
{
    const QString room = connectedRoom();
    if (!room.isEmpty())
        return room;
    return !m_typedRoom.isEmpty() ? m_typedRoom : translate("MainView", "the meeting room");
}

// Prefers the reason that cost the person the share: an end with the connection, then an end by
// sleep, and the plain loss only when no share was involved. It uses the stored room name, as the
// session is gone by now.
QString ShareStatus::connectionLostText() const
{
    if (m_endWithConnection.held)
        return ConnectionErrorText::lostWithShare(m_roomOfEndWithConnection, m_endWithConnection.wasPaused);
    if (m_endBySleep.held) {
        const QString& room = m_roomOfEndWithConnection;
        return m_endBySleep.wasPaused
                   ? tr("Your paused share ended because the computer went to sleep. Since then the connection to "
                        "%1 was lost; connect again to share.")
                         .arg(room)
                   : tr("Your share ended because the computer went to sleep. Since then the connection to %1 was "
                        "lost; connect again to share.")
                         .arg(room);
    }
    return ConnectionErrorText::text(QString::fromLatin1(ConnectionErrorText::kConnectionLost));
}

QString ShareStatus::endedNoticeTitle() { return tr("Sharing ended"); }

// Fixed words for the log and for programs, not translated. They differ from the phase in places:
// a running share with a silent service is "stalled", and connecting again after the room ended
// the session is still "ended". "passcode" stands for the interrupted session only; a first
// connection's passcode is "none".
QString ShareStatus::stateName() const
{
    switch (m_phase) {
    case Starting: return QStringLiteral("starting");
    case Sharing: return stalled() ? QStringLiteral("stalled") : QStringLiteral("sharing");
    case Paused: return QStringLiteral("paused");
    case Refused: return QStringLiteral("refused");
    case Ended: return QStringLiteral("ended");
    case Connecting:
    case Passcode: return endedWithSessionTold() ? QStringLiteral("ended") : QStringLiteral("none");
    case Stopping: return QStringLiteral("stopping");
    case Resuming: return QStringLiteral("resuming");
    case ResumeAwaitsPasscode: return QStringLiteral("passcode");
    default: return QStringLiteral("none");
    }
}

QString ShareStatus::sourceKind() const
{
    // m_sharedThing keeps its last value after a share, so outside Sharing and Paused it must not
    // be read as something shown.
    if (m_phase != Sharing && m_phase != Paused)
        return QStringLiteral("none");
    switch (m_sharedThing) {
    case UIController::SharedWindow: return QStringLiteral("window");
    case UIController::SharedExtendedDesktop: return QStringLiteral("extendedDesktop");
    default: return QStringLiteral("screen");
    }
}

QString ShareStatus::sourceName() const { return sourceKind() == QLatin1String("window") ? m_windowName : QString(); }

QString ShareStatus::sharingCard() const
{
    switch (m_sharedThing) {
    case UIController::SharedExtendedDesktop:
        return translate("MainView", "You are sharing the extended desktop, the screen to the right of yours");
    case UIController::SharedWindow:
        return m_windowName.isEmpty() ? translate("MainView", "You are sharing a window")
                                      : translate("MainView", "You are sharing a window: %1").arg(m_windowName);
    default:
        return translate("MainView", "You are sharing your screen");
    }
}

QString ShareStatus::card() const
{
    // The desktop's own dialog (Wayland) may open behind the window: while it waits for the person,
    // the card says where to look.
    if (m_dialogWaiting && m_phase != Resuming && m_phase != ResumeAwaitsPasscode)
        return translate("MainView", "Waiting for the desktop's dialog: choose what to share there.");
    return cardOf(m_phase);
}

// Takes the phase as an argument so that cardsWhileGoing() can ask for the cards of phases that
// are not current. Only the choice of the case follows the argument: helpers such as shareGoing()
// and coreStopping() still answer for the present moment.
QString ShareStatus::cardOf(Phase phase) const
{
    const QString room = roomLabel();
    switch (phase) {
    case Connecting:
    case Passcode:
        if (!m_endWithSession.held)
            return QString();
        // What the passcode does there: a new session, ready to share; nothing is shared until Share.
        if (phase == Passcode)
            return endSentence(m_endWithSession, m_roomOfEndWithSession) + QLatin1Char(' ') +
                   tr("Enter the passcode to connect again without sharing.");
        return endSentence(m_endWithSession, m_roomOfEndWithSession);
    case Ready:
        // An unanswered start goes before a lost capture. cardTone() tests the same two conditions
        // for Ready, so a further problem text here needs its tone there.
        if (m_startUnanswered)
            return unansweredCard();
        if (m_captureLoss >= 0)
            return captureLossText(m_captureLoss, m_captureLossWindow);
        return translate("MainView", "Connected and ready to share");
    case Starting: return tr("Starting to share …");
    case Refused: return refusal();
    case Sharing: return m_silentService.isEmpty() ? sharingCard() : stalledCard();
    case Paused: return translate("MainView", "Sharing is paused");
    case Ended: return endedText();
    case Stopping:
        // Once overdue, the card says so even if the picture is lost as well, as that text also
        // names the way out.
        if (m_takeBackOverdue)
            return overdueCard();
        if (pictureLost())
            return pictureLostCard();
        return tr("Stopping your share: waiting for %1 to take it back …").arg(room);
    case Resuming:
        // A take-back under way goes before the dialog's return: m_dialogAsksAgain can be set by a
        // dialog left while starting, but a share being stopped will not ask for a new choice.
        // ResumeAwaitsPasscode below keeps the same order.
        if (!coreStopping() && m_dialogAsksAgain)
            return tr("The connection to %1 was interrupted; trying again … The desktop's dialog then asks again what "
                      "to share.")
                .arg(room);
        return coreStopping() ? tr("The connection to %1 was interrupted; trying again to stop your share …").arg(room)
                              : tr("The connection to %1 was interrupted; trying again …").arg(room);
    case ResumeAwaitsPasscode:
        if (coreStopping())
            return tr("%1 asks for its passcode again. Enter it to stop your share there.").arg(room);
        if (m_dialogAsksAgain)
            return tr("%1 asks for its passcode again. Enter it, then choose again in the desktop's dialog what to "
                      "share.")
                .arg(room);
        return shareGoing() ? tr("%1 asks for its passcode again. Enter it to go on sharing.").arg(room)
                            : tr("%1 asks for its passcode again. Enter it to stay connected.").arg(room);
    default: return QString();
    }
}

// The cards that can come up while a session stands, in a fixed order, or an empty list without a
// session. The last three are named on their own because cardOf(Stopping) gives only one of its
// three texts at a time, and cardOf(Sharing) gives the stalled card only while the service is
// silent.
QStringList ShareStatus::cardsWhileGoing() const
{
    if (m_phase == NotConnected || m_phase == Connecting || m_phase == Passcode)
        return {};
    return {cardOf(Sharing), cardOf(Paused), cardOf(Resuming), cardOf(ResumeAwaitsPasscode), cardOf(Stopping),
            overdueCard(), pictureLostCard(), stalledCard()};
}

QString ShareStatus::pictureLostCard() const
{
    // arg() replaces each occurrence of the lowest marker, so one argument fills both places of
    // %1. The other sentences that name the room twice rely on this too.
    return tr("Your share's picture no longer reaches %1. %1 may show your last picture until it ends the session, "
              "within about half a minute.")
        .arg(roomLabel());
}

QString ShareStatus::overdueCard() const
{
    return tr("%1 has still not taken your share back. Disconnecting ends it there when %1 ends the session, within "
              "about half a minute.")
        .arg(roomLabel());
}

// A bound that is already running starts over with the new length, and the time waited so far is
// not counted. An overdue already noted stays until the phase changes.
void ShareStatus::setTakeBackBoundMs(int ms)
{
    m_takeBackBound->setInterval(ms);
    if (m_takeBackBound->isActive())
        m_takeBackBound->start();
}

// Has to move together with cardOf(): the tone belongs to the text shown for the same phase.
// Starting, Stopping and NotConnected have no case and are plain.
QString ShareStatus::cardTone() const
{
    switch (m_phase) {
    case Sharing: return stalled() ? QStringLiteral("warning") : QStringLiteral("live");
    case Ready: return m_startUnanswered || m_captureLoss >= 0 ? QStringLiteral("problem") : QStringLiteral("plain");
    case Paused:
    case Resuming:
    case ResumeAwaitsPasscode: return QStringLiteral("warning");
    case Refused:
    case Ended: return QStringLiteral("problem");
    case Connecting:
    case Passcode: return endedWithSessionTold() ? QStringLiteral("problem") : QStringLiteral("plain");
    default: return QStringLiteral("plain");
    }
}

QString ShareStatus::stopControlText() const
{
    return m_phase == Stopping ? tr("Stopping the share") : QString();
}

// Names the connection rather than the share where no share is shown: Refused and Ended read
// "Connected", because the session goes on and the card gives the reason.
QString ShareStatus::header() const
{
    switch (m_phase) {
    case Connecting: return translate("MainView", "Connecting");
    case Passcode:
        return endedWithSessionTold() ? endedNoticeTitle() : translate("MainView", "Passcode needed");
    case ResumeAwaitsPasscode: return translate("MainView", "Passcode needed");
    case Ready:
    case Starting:
    case Refused:
    case Ended: return translate("MainView", "Connected");
    case Stopping: return tr("Stopping the share");
    case Sharing: return stalled() ? tr("Sharing stalled") : translate("MainView", "Sharing");
    case Paused: return translate("MainView", "Sharing paused");
    case Resuming: return tr("Reconnecting");
    default: return translate("MainView", "Not connected");
    }
}

QString ShareStatus::trayToolTip() const
{
    // Two names on purpose: room may be empty and then picks a sentence without a name, while
    // label always has something to put in.
    const QString room = connectedRoom();
    const QString label = roomLabel();
    // Checked before the phases, as it covers Connecting and Passcode with the stored name of the
    // room that ended the share.
    if (endedWithSessionTold())
        return m_phase == Passcode
                   ? tr("Lumaportal: %1 ended your share; enter the passcode to connect again").arg(m_roomOfEndWithSession)
                   : tr("Lumaportal: %1 ended your share; connecting again").arg(m_roomOfEndWithSession);
    switch (m_phase) {
    case Connecting:
        return room.isEmpty() ? translate("UIController", "Lumaportal: connecting")
                              : translate("UIController", "Lumaportal: connecting to %1").arg(room);
    case Passcode: return translate("UIController", "Lumaportal: passcode needed");
    case Ready:
        return room.isEmpty() ? translate("UIController", "Lumaportal: connected, ready to share")
                              : translate("UIController", "Lumaportal: connected to %1, ready to share").arg(room);
    case Starting: return tr("Lumaportal: connected to %1, starting to share").arg(label);
    case Refused: return tr("Lumaportal: connected to %1; the room did not show your share").arg(label);
    case Ended: return tr("Lumaportal: connected to %1; your share ended").arg(label);
    case Stopping: return tr("Lumaportal: stopping your share in %1").arg(label);
    case Paused: return tr("Lumaportal: sharing in %1 is paused").arg(label);
    case Resuming: return tr("Lumaportal: the connection to %1 was interrupted; trying again").arg(label);
    case ResumeAwaitsPasscode: return tr("Lumaportal: %1 asks for its passcode again").arg(label);
    case Sharing:
        if (stalled())
            return tr("Lumaportal: %1 shows your last picture; the desktop's screen-sharing service is not answering")
                .arg(label);
        // Only a share that runs normally gets past the switch, to be described by what is shared.
        break;
    default: return translate("UIController", "Lumaportal: not connected");
    }
    // Names what the room is shown as the card does.
    switch (m_sharedThing) {
    case UIController::SharedWindow:
        if (m_windowName.isEmpty())
            return room.isEmpty() ? translate("UIController", "Lumaportal: sharing a window")
                                  : translate("UIController", "Lumaportal: sharing a window in %1").arg(room);
        // Both values go into one arg() call, which fills the markers in a single pass. With two
        // calls in a row, a window whose title contains "%1" or "%2" could have its own text
        // replaced.
        return room.isEmpty() ? translate("UIController", "Lumaportal: sharing the window \"%1\"").arg(m_windowName)
                              : translate("UIController", "Lumaportal: sharing the window \"%2\" in %1")
                                    .arg(room, m_windowName);
    case UIController::SharedExtendedDesktop:
        return room.isEmpty() ? translate("UIController", "Lumaportal: sharing the extended desktop")
                              : translate("UIController", "Lumaportal: sharing the extended desktop in %1").arg(room);
    default:
        return room.isEmpty() ? translate("UIController", "Lumaportal: sharing your screen")
                              : translate("UIController", "Lumaportal: sharing your screen in %1").arg(room);
    }
}

// An empty result means that quitting needs no question, as in Ready, Refused, Ended and the
// phases without a session; quitTitle() and quitCancelText() are empty with it. Each text tells
// what the room will show after quitting, which depends on whether it can still hear the end.
QString ShareStatus::quitQuestion() const
{
    const QString room = roomLabel();
    const QString& name = m_windowName;
    const bool window = m_sharedThing == UIController::SharedWindow;
    switch (m_phase) {
    case Sharing:
        if (window && !name.isEmpty())
            return translate("MainView", "You are sharing the window \"%2\" in %1. "
                                         "Quitting Lumaportal stops sharing.")
                .arg(room, name);
        if (window)
            return translate("MainView", "You are sharing a window in %1. Quitting Lumaportal stops sharing.")
                .arg(room);
        if (m_sharedThing == UIController::SharedExtendedDesktop)
            return translate("MainView", "You are sharing the extended desktop in %1. "
                                         "Quitting Lumaportal stops sharing.")
                .arg(room);
        return translate("MainView", "You are sharing your screen in %1. Quitting Lumaportal stops sharing.").arg(room);
    case Paused:
        // The room shows nothing new: said so, not that it is shown.
        if (window && !name.isEmpty())
            return translate("MainView", "Sharing the window \"%2\" in %1 is paused. Quitting Lumaportal ends it.")
                .arg(room, name);
        if (window)
            return translate("MainView", "Sharing a window in %1 is paused. Quitting Lumaportal ends it.").arg(room);
        if (m_sharedThing == UIController::SharedExtendedDesktop)
            return translate("MainView", "Sharing the extended desktop in %1 is paused. "
                                         "Quitting Lumaportal ends it.")
                .arg(room);
        return translate("MainView", "Sharing in %1 is paused. Quitting Lumaportal ends it.").arg(room);
    case Starting: return tr("Your share in %1 is starting. Quitting Lumaportal ends it.").arg(room);
    // The take-back sent, or waiting for the session: the room keeps what it shows until it ends the
    // session, at the latest its resume window (15 s) after it noticed the connection gone, which
    // takes it up to 13 s more when the network went silent.
    case Stopping:
        if (pictureLost())
            return tr("Your share's picture no longer reaches %1. Quitting Lumaportal may leave its last picture there "
                      "until %1 ends the session, within about half a minute.")
                .arg(room);
        return tr("%1 has not taken your share back yet. Quitting Lumaportal may leave it there until %1 ends the "
                  "session, within about half a minute.")
            .arg(room);
    case Resuming:
        // Asked before shareGoing(), which is true for a share being taken back as well; the other
        // way round, the take-back would be described as a share that goes on. The same holds for
        // ResumeAwaitsPasscode below.
        if (coreStopping())
            return tr("The connection to %1 was interrupted before it took your share back. Quitting Lumaportal "
                      "leaves it there until %1 ends the session, within about half a minute.")
                .arg(room);
        // The room keeps the share's last picture until it ends the session, as above.
        if (shareGoing())
            return tr("The connection to %1 was interrupted while you were sharing. Quitting Lumaportal ends the "
                      "share when %1 ends the session, within about half a minute.")
                .arg(room);
        return QString();
    case ResumeAwaitsPasscode:
        if (coreStopping())
            return tr("%1 asks for its passcode again and still has your share: it is taken back once the passcode is "
                      "entered. Quitting Lumaportal leaves it there until %1 ends the session, within about half a "
                      "minute.")
                .arg(room);
        if (shareGoing())
            return tr("%1 asks for its passcode again; your share waits for it. Quitting Lumaportal ends the share "
                      "when %1 ends the session, within about half a minute.")
                .arg(room);
        return QString();
    default: return QString();
    }
}

QString ShareStatus::quitTitle() const
{
    if (quitQuestion().isEmpty())
        return QString();
    // Where the share is already being taken back, there is nothing left to stop, so the title
    // asks only about quitting.
    return roomHoldsTakenBack() ? tr("Quit Lumaportal?") : translate("MainView", "Stop sharing and quit?");
}

QString ShareStatus::quitCancelText() const
{
    if (quitQuestion().isEmpty())
        return QString();
    // Nothing is kept where the share is being taken back: the answer only leaves the question.
    return roomHoldsTakenBack() ? translate("MainView", "Cancel") : translate("MainView", "Keep sharing");
}

// Asks less often than quitQuestion(): with the session up and a share simply going, the result is
// empty, as disconnecting ends the share in the room at once. It speaks up only when the room
// might keep something: during a take-back, or while the session is interrupted.
QString ShareStatus::disconnectQuestion() const
{
    const QString room = roomLabel();
    // A share going while its session is interrupted: the room cannot hear the end, and keeps the
    // share's last picture until it ends the session (as Quit says).
    if (!roomHoldsTakenBack()) {
        if (m_phase == Resuming && shareGoing())
            return tr("The connection to %1 was interrupted while you were sharing. Disconnecting ends the share "
                      "when %1 ends the session, within about half a minute.")
                .arg(room);
        if (m_phase == ResumeAwaitsPasscode && shareGoing())
            return tr("%1 asks for its passcode again; your share waits for it. Disconnecting ends the share when "
                      "%1 ends the session, within about half a minute.")
                .arg(room);
        return QString();
    }
    // Only a take-back reaches this switch, so the default case is Stopping.
    switch (m_phase) {
    case Resuming:
        return tr("The connection to %1 was interrupted before it took your share back. Disconnecting leaves it "
                  "there until %1 ends the session, within about half a minute.")
            .arg(room);
    case ResumeAwaitsPasscode:
        return tr("%1 still has your share: it is taken back once the passcode is entered. Disconnecting leaves it "
                  "there until %1 ends the session, within about half a minute.")
            .arg(room);
    default:
        if (pictureLost())
            return tr("Your share's picture no longer reaches %1. Disconnecting may leave its last picture there until "
                      "%1 ends the session, within about half a minute.")
                .arg(room);
        return tr("%1 has not taken your share back yet. Disconnecting may leave it there until %1 ends the session, "
                  "within about half a minute.")
            .arg(room);
    }
}

QString ShareStatus::disconnectTitle() const
{
    return disconnectQuestion().isEmpty() ? QString() : tr("Disconnect from %1?").arg(roomLabel());
}

// Needs both the core and the last computed phase. With the core alone, the questions could speak
// of a take-back before update() has brought the card to it.
bool ShareStatus::roomHoldsTakenBack() const { return coreStopping() && (m_phase == Stopping || interrupted()); }

// An empty result means that a share may be started. The answer to a program is in fixed English
// and is extended by overdueRestNote() once the room has let the bound pass.
QString ShareStatus::shareStartRefusal() const
{
    if (!roomHoldsTakenBack())
        return QString();
    // REST's own words (a program reads them), not the window's language.
    return QStringLiteral("Your last share is still being stopped: %1 has not taken it back yet. Ask again once it "
                          "has (uiObject/shareStatus/canShare is true).")
               .arg(roomLabel()) +
           overdueRestNote();
}

// The keywords are compared as they are, in capitals. During a take-back "PAUSE" gives "There is
// no share to pause."; any keyword besides STOP, PAUSE and RESUME gives an empty result, which
// means no objection, as does any keyword when no take-back is under way.
QString ShareStatus::shareCommandRefusal(const QString& keyword) const
{
    if (!roomHoldsTakenBack())
        return QString();
    const QString room = roomLabel();
    QString refusal;
    if (keyword == QLatin1String("STOP"))
        refusal = QStringLiteral("Your share is already being stopped: %1 has not taken it back yet. Nothing more is "
                                 "stopped (uiObject/shareStatus/canShare is true once it has).")
                      .arg(room);
    else if (keyword == QLatin1String("PAUSE") || keyword == QLatin1String("RESUME"))
        refusal = QStringLiteral("Your share is being stopped: %1 has not taken it back yet. There is no share to %2.")
                      .arg(room, keyword.toLower());
    else
        return QString();
    return refusal + overdueRestNote();
}

// The counterpart of shareStartRefusal() for a share that is going and not being taken back. The
// two do not both object: this one is empty whenever the room holds a share taken back.
QString ShareStatus::shareAgainRefusal() const
{
    // Taken back and not answered yet: shareStartRefusal says it. Paused: the request resumes it.
    if (roomHoldsTakenBack() || !shareGoing() || corePaused())
        return QString();
    const QString room = roomLabel();
    if (m_phase == Starting)
        return QStringLiteral("Your share is being started: %1 has not shown it yet. No second share is asked for "
                              "(PUT share \"stop\" takes it back).")
            .arg(room);
    if (m_phase == Sharing && sourceKind() == QLatin1String("window"))
        return QStringLiteral("You are already sharing the window \"%1\" in %2: no second share is asked for and the "
                              "room keeps the window. PUT share \"stop\" ends it first; the window's Choose or POST "
                              "shareApp switches what is shown.")
            .arg(sourceName(), room);
    if (m_phase == Sharing)
        return QStringLiteral("You are already sharing %1 in %2: no second share is asked for. PUT share \"stop\" "
                              "ends it first.")
            .arg(sourceKind() == QLatin1String("extendedDesktop") ? QStringLiteral("the extended desktop")
                                                                   : QStringLiteral("your screen"),
                 room);
    // With a start and a shown share answered above, this is left for a share whose session is
    // interrupted.
    return QStringLiteral("Your share waits for the connection to %1 to come back: no second share is asked for.")
        .arg(room);
}

// Decides whether a meeting's stop may go ahead; empty means that it may. A take-back already
// under way objects first, even if the meeting's content was what the room showed. After that only
// content of the meeting may be stopped, so the person's own share is left running and the answer
// says so.
QString ShareStatus::meetingStopRefusal(bool meetingShown) const
{
    if (const QString stopping = shareCommandRefusal(QStringLiteral("STOP")); !stopping.isEmpty())
        return stopping;
    if (meetingShown)
        return QString();
    const QString room = roomLabel();
    if (shareGoing())
        return QStringLiteral("What %1 shows is not what the meeting asked for: your own share goes on and nothing is "
                              "stopped (PUT share \"stop\" ends it).")
            .arg(room);
    return QStringLiteral("Nothing that the meeting asked for is shown in %1: nothing is stopped.").arg(room);
}

QString ShareStatus::overdueRestNote() const
{
    // Empty until the bound has passed, so callers can append it without a check. The text starts
    // with a space because it follows a finished sentence.
    if (!takeBackOverdue())
        return QString();
    // Whole seconds by integer division: a bound of 8000 ms reads 8 s, one of 2500 ms reads 2 s.
    return QStringLiteral(" %1 has held its answer for more than %2 s: PUT disconnect ends the share there when %1 "
                          "ends the session, within about half a minute.")
        .arg(roomLabel())
        .arg(m_takeBackBound->interval() / 1000);
}

// Has texts for the same phases as balloon() and the same first check, so that title and text are
// filled or empty together. A phase added to one needs to be added to the other.
QString ShareStatus::balloonTitle() const
{
    if (!shareGoing() || coreStopping())
        return QString();
    switch (m_phase) {
    case Sharing: return translate("MainView", "Lumaportal is still sharing");
    case Paused: return translate("MainView", "Sharing is paused");
    case Starting: return tr("Starting to share …");
    case Resuming: return tr("Reconnecting");
    case ResumeAwaitsPasscode: return translate("MainView", "Passcode needed");
    default: return QString();
    }
}

QString ShareStatus::balloon() const
{
    if (!shareGoing() || coreStopping()) // nothing to go on with: the share is being taken back
        return QString();
    const QString room = roomLabel();
    switch (m_phase) {
    case Sharing:
        // Unlike the tray's tip, these sentences always name a room, so they use roomLabel(),
        // which falls back to general words.
        switch (m_sharedThing) {
        case UIController::SharedWindow:
            if (!m_windowName.isEmpty())
                return translate("MainView", "The window \"%2\" is still shown in %1. "
                                             "To stop sharing, open Lumaportal from its icon in the tray.")
                    .arg(room, m_windowName);
            return translate("MainView", "A window is still shown in %1. "
                                         "To stop sharing, open Lumaportal from its icon in the tray.")
                .arg(room);
        case UIController::SharedExtendedDesktop:
            return translate("MainView", "The extended desktop is still shown in %1. "
                                         "To stop sharing, open Lumaportal from its icon in the tray.")
                .arg(room);
        default:
            return translate("MainView", "Your screen is still shown in %1. "
                                         "To stop sharing, open Lumaportal from its icon in the tray.")
                .arg(room);
        }
    case Paused:
        return tr("Sharing in %1 is paused. To resume or stop it, open Lumaportal from its icon in the tray.")
            .arg(room);
    case Starting:
        return tr("Your share in %1 is starting. To stop it, open Lumaportal from its icon in the tray.").arg(room);
    case Resuming:
        return tr("The connection to %1 was interrupted; Lumaportal is trying again. "
                  "Open it from its icon in the tray.")
            .arg(room);
    case ResumeAwaitsPasscode:
        return tr("%1 asks for its passcode again. "
                  "To go on sharing, open Lumaportal from its icon in the tray and enter it.")
            .arg(room);
    default: return QString();
    }
}

// A held end goes first. The lost capture is a second source for when no end came with it, as in
// Ready after the capture failed; in phase Ended it is the held end that speaks.
QString ShareStatus::endedText() const
{
    if (m_end.held)
        return endSentence(m_end);
    return m_captureLoss >= 0 ? captureLossText(m_captureLoss, m_captureLossWindow) : QString();
}

// An empty room name stands for the current room. Ends told after their session pass the stored
// name instead, since roomLabel() could name another room by then. The room's own reason is quoted
// only for a share the room took off, and a reason without a case gives the plain "Your share
// ended."
QString ShareStatus::endSentence(const End& end, const QString& roomName) const
{
    const QString room = roomName.isEmpty() ? roomLabel() : roomName;
    const bool paused = end.wasPaused;
    switch (end.reason) {
    case IClientCore::ShareTakenOffByRoom:
        if (end.roomReason.isEmpty())
            return paused ? tr("The room took your paused share off its display.")
                          : tr("The room took your share off its display.");
        return paused ? tr("The room took your paused share off its display: \"%1\".").arg(end.roomReason)
                      : tr("The room took your share off its display: \"%1\".").arg(end.roomReason);
    case IClientCore::ShareEndedConnectionLost:
        return paused ? tr("The connection to %1 was lost, and your paused share ended.").arg(room)
                      : tr("The connection to %1 was lost, and your share ended.").arg(room);
    case IClientCore::ShareEndedScreenLocked:
        return paused ? tr("Your paused share ended because the screen was locked.")
                      : tr("Your share ended because the screen was locked.");
    case IClientCore::ShareEndedNetworkLost:
        return paused ? tr("Your paused share ended: its picture could no longer reach %1.").arg(room)
                      : tr("Your share ended: its picture could no longer reach %1.").arg(room);
    case IClientCore::ShareEndedDesktopSwitched:
        return paused ? tr("Your paused share ended because the desktop switched away from yours.")
                      : tr("Your share ended because the desktop switched away from yours.");
    case IClientCore::ShareEndedComputerSlept:
        return paused ? tr("Your paused share ended because the computer went to sleep.")
                      : tr("Your share ended because the computer went to sleep.");
    case IClientCore::ShareEndedWithRoomSession:
        return paused ? tr("%1 ended the session, and your paused share with it.").arg(room)
                      : tr("%1 ended the session, and your share with it.").arg(room);
    default:
        return paused ? tr("Your paused share ended.") : tr("Your share ended.");
    }
}

// Words sent by the room go before the text of the code, being more precise; the code must still
// be noted, since a negative one means that there is no refusal to tell.
QString ShareStatus::refusal() const
{
    if (m_refusalCode < 0)
        return QString();
    // The room's own words where it took the share off before showing it.
    if (!m_refusalWords.isEmpty())
        return translate("ShareRefusalText", "The room did not show your share: \"%1\".").arg(m_refusalWords);
    return ShareRefusalText::text(m_refusalCode, roomLabel());
}

QString ShareStatus::minimizedWindowText() const
{
    if (m_phase == Paused)
        return tr("The shared window is minimized. Restore it; the room shows it again when you resume.");
    return translate("Notices", "The shared window is minimized. Restore it to show it in the room.");
}

// The line above a passcode field, empty for a first connection that needs no explanation. The
// card already explains an interrupted session or a share ended with its session. The case below
// is for a session the room ended without a share.
QString ShareStatus::passcodeNote() const
{
    if (m_phase == ResumeAwaitsPasscode || (m_phase == Passcode && endedWithSessionTold()))
        return card();
    if (m_phase == Passcode && !m_roomThatEndedSession.isEmpty())
        return tr("%1 ended the session.").arg(m_roomThatEndedSession) + QLatin1Char(' ') +
               tr("Enter the passcode to connect again.");
    return QString();
}

QString ShareStatus::extendedDesktopOffText() const
{
    if (m_phase == Paused)
        return translate("Notices", "The extended desktop is off. The room shows your screen again when you resume.");
    return translate("Notices", "The extended desktop is off. The room shows your screen again.");
}

// Every change of a fact ends here. The phase is computed first, the fields that depend on it are
// brought in line next, and the texts are compared last, because they read both. Calling it
// without a change is harmless and emits nothing.
void ShareStatus::update()
{
    // Only a name that exists is remembered, so settledQuestion() can still name the room after
    // the core has dropped it.
    if (const QString room = connectedRoom(); !room.isEmpty())
        m_lastRoom = room;
    const Phase before = m_phase;
    // Must be read before m_phase is replaced, so that the end of a share can be seen below.
    const bool wasGoing = canStop();
    m_phase = computePhase();
    if (m_phase == NotConnected || m_phase == Connecting) {
        m_startUnanswered = false; // told of the session that ended
        m_captureLoss = -1;
    }
    // The session interrupted as the dialog went (the capture's stop withdraws it) before the person
    // chose there: the dialog asks again once the share goes on, and the card says so until then.
    // So does a share going with a new choice asked for (a switch), whichever was told first.
    const bool resumed = m_phase == Resuming || m_phase == ResumeAwaitsPasscode;
    // An example: the dialog goes while the phase is Starting, then the session is interrupted.
    // With m_choiceAsked set, the card says that the dialog will ask again. If the share is being
    // taken back, a new choice asked for no longer counts.
    m_dialogAsksAgain = resumed && ((m_dialogLeftWhileStarting && m_choiceAsked) ||
                                    (m_newChoiceAsked && shareGoing() && !coreStopping()));
    // Kept over Starting, because an interrupted start returns there and may be interrupted again;
    // any other phase outside an interruption settles the matter.
    if (!resumed && m_phase != Starting)
        m_dialogLeftWhileStarting = false;
    if (wasGoing && !canStop())
        m_shareClickMs = -1; // the share its click started is over
    // The bound on the room's answer runs from the phase's start; it ends with the phase.
    if (m_phase != Stopping) {
        // This also covers an interruption during a take-back: when the phase returns to Stopping,
        // the room gets the full time again.
        m_takeBackBound->stop();
        m_takeBackOverdue = false;
    } else if (before != Stopping) {
        // Runs on entering Stopping only. Further updates during the take-back must not restart
        // the timer, or frequent signals could put off the overdue card for as long as they come.
        m_takeBackOverdue = false;
        m_takeBackBound->start();
    }
    // The separator keeps neighbouring fields apart: without it, "ab" and "c" would join to the
    // same string as "a" and "bc", and a change could be missed.
    const QChar sep(0x1f);
    // Holds what listeners of changed() may read. A new text or flag that depends on this object's
    // state has to be added here, or a change in it alone would not be announced. Numbers and
    // flags are included as text so that one comparison covers everything.
    const QString snapshot = QStringList{QString::number(m_phase), stateName(), sourceKind(), sourceName(), card(),
                                         cardTone(), header(), trayToolTip(), quitQuestion(), quitTitle(), quitCancelText(),
                                         disconnectQuestion(), disconnectTitle(), balloonTitle(), balloon(),
                                         endedText(), refusal(), minimizedWindowText(), extendedDesktopOffText(),
                                         passcodeNote(), QString::number(int(shareGoing())),
                                         QString::number(int(takeBackOverdue())), QString::number(int(sharePaused())),
                                         cardsWhileGoing().join(sep), desktopService(),
                                         QString::number(int(switchAsked())), shareNote()}
                                 .join(sep);
    if (snapshot == m_lastSnapshot)
        return;
    // Stored before the signal goes out: a slot that calls a setter runs update() again inside
    // this call, and that run must compare with the present texts, not with the former ones.
    m_lastSnapshot = snapshot;
    // Logged only for a new phase, while changed() also goes out for a new text within the same
    // one, such as another window's name.
    if (m_phase != before)
        LOL_INFO << "[ShareStatus] " << QMetaEnum::fromType<Phase>().valueToKey(m_phase);
    emit changed();
}
