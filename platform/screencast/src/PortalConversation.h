#pragma once

#include "DesktopServices.h"
#include "ServiceSilence.h"
#include "screencast/ScreenCastPortal.h"

#include <QDBusConnection>
#include <QMap>
#include <QDBusMessage>
#include <QObject>
#include <QTimer>
#include <QVariantMap>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <set>

class QDBusPendingCallWatcher;

namespace platform::screencast {

class CastWatch;
class PipeWireStream;

// The portal's request-and-response steps on the conversation's own thread: each method call
// answers with a request object whose Response signal carries the result. With control asked for,
// the session is a remote-desktop one (org.freedesktop.portal.RemoteDesktop) that also casts: its
// devices are chosen before the sources, and the same Start grants both. Such a session keeps the
// person's choice only through its devices' selection, from that portal's version 2 on (the sources
// of a remote-desktop session may not persist); below it, and without a remote-desktop portal, the
// cast goes on alone through the ScreenCast portal (which keeps the choice from its version 4 on)
// and the outcome says why control is missing.
//
// Nothing here waits for the desktop: every call is answered later, on this thread, so that an end
// asked for while the desktop's dialog waits, or while the portal has not answered yet, is heard at
// once. The only waits are the bus's own (connecting and the bus's welcome, adding a signal match),
// which the bus daemon answers, not the desktop.
class PortalConversation : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const CastOutcome&)>;
    // A start's service that answers no ping and does no work for this long hangs: the start ends
    // (asked again at once it would wait as long).
    static constexpr int kHungAfterMs = 3000;
    // The properties of a portal interface; `answered` false when no such portal answers on the bus.
    using Properties = std::function<void(const QVariantMap& properties, bool answered)>;
    enum class Portal { ScreenCast, RemoteDesktop };
    explicit PortalConversation(const QString& busAddress);
    ~PortalConversation() override; // conversation thread: lets go of its bus connection

    // Any thread: `work` runs on the conversation thread, in the order posted; with `wait`, post
    // returns once it ran. Handed over under a lock of our own, so that what it carries is seen
    // whole on the conversation thread (also by ThreadSanitizer, which does not see Qt's queue).
    void post(std::function<void()> work, bool wait = false);

    // Conversation thread.
    void readProperties(Portal portal, Properties then);
    // Why a remote-desktop portal with these properties gives no control (see
    // ScreenCastPortal::controlMissing); empty when it may.
    static QString remoteDesktopMissing(const QVariantMap& properties, bool answered);
    void begin(const CastRequest& asked, Done done);
    // One input event of the remote-desktop session (method of org.freedesktop.portal.RemoteDesktop
    // and its arguments after the session and options); nothing without a session with devices.
    // The desktop's answer is not awaited: events keep their order on the bus.
    void notify(const QString& method, const QVariantList& arguments);
    // Ends the conversation without waiting for the desktop: a request under way is closed (the
    // desktop's dialog with it), so is the session, and the bus connection is let go of (the portal
    // closes whatever a client that left the bus still had). `done` of a begin still under way hears
    // `outcome`. A begin later connects anew.
    void end(const CastOutcome& outcome);
    // Ends a start the client no longer wants while another cast of it runs (a switch withdrawn) on
    // a desktop whose back end ends when the request of its dialog is closed (GNOME 43), taking
    // every cast it made with it: the session alone is closed (its dialog closes, nothing else
    // ends) and the bus connection is kept, its request left open, until end() (the portal then
    // closes the request, and the back end ends with no cast of the client's left). `done` of the
    // begin hears `outcome`.
    void withdraw(const CastOutcome& outcome);
    std::atomic<bool> closedByDesktop{false};

    // One round of questions to `services`: the bus's Peer.Ping to each that is on the bus (one not
    // running is not started by it), which any live service answers at once, and a look at its
    // process before and after (does it work, does it run its dialog). `then` hears every look, on
    // this thread, once each ping was answered or had no answer within kPingMs. Nothing when the
    // conversation ends first.
    void probe(const QList<DesktopService>& services, std::function<void(const QList<ServiceLook>&)> then);
    // While a started cast runs, until stopWatch() or end(): CastWatch on `stream` (which outlives the
    // watch) and the back end that casts; none while `skip` says so (a new start's dialog may hold
    // the back end); `changed` hears each change.
    void watchCast(PipeWireStream* stream, std::function<bool()> skip, std::function<void(const QString& silent)> changed);
    void stopWatch();
    // After a start that a service left unanswered: the desktop's services are asked every
    // `everyMs` until all of them answer, then `answered` is heard once. Until end().
    void watchUntilAnswered(int everyMs, std::function<void()> answered);

private slots:
    void runPosted();
    void onResponse(uint code, const QVariantMap& results);
    void onSessionClosed();
    void onDialogWaiting();
    void onStepOverdue();

private:
    enum class Step { Idle, CreateSession, SelectDevices, SelectSources, Start, OpenRemote };
    bool connectBus();
    // Lets go of the calls under way first: Qt 5.15 frees a call still pending on a connection that
    // closes, also while a QDBusPendingCall still holds it (its holder then reads and frees freed
    // memory: the heap broke as the conversation thread ended).
    void releaseBus();
    // Sends `message` and hands its reply (or error) to `then` on this thread, unless the
    // conversation ended or moved on to another call first.
    void call(const QDBusMessage& message, std::function<void(const QDBusMessage&)> then);
    // Calls a method whose answer comes as a Response; a failed call finishes the start.
    void request(Step step, const QString& interface, const QString& method, const QVariantList& arguments,
                 QVariantMap options);
    void onScreenCastProperties(const QVariantMap& properties, bool answered, bool control);
    void createSession();
    void selectDevices();
    void selectSources();
    void startCast();
    void openRemote(const QVariantMap& results);
    void finish(CastOutcome outcome);
    void closeRequestAndSession();
    void tell(CastProgress progress);
    void dialogAnswered(); // ends the dialog wait (told once it was told waiting)
    // A step under way has kStepBoundMs to be answered; past it the services are asked in rounds
    // (onStepOverdue, ServiceSilence). One that involves no person (`person` false: the properties,
    // CreateSession, SelectDevices, the reply to Start, OpenPipeWireRemote) is given up after
    // kSlowStepMs unless a service works on it, and after kMuteMs of a service answering no ping,
    // whether it works or not; SelectSources and Start's Response wait for the person's time, but
    // where they restore a kept choice and no dialog has shown (restoringUnseen) they are bounded
    // as the others. `what` names it for the log.
    void boundStep(const QString& what, bool person = false);
    void unboundStep();
    // Start answered: its Response waits for the person (if a dialog shows), while the services are
    // asked as above.
    void waitForTheDialog();
    // The step under way restores a kept choice and no dialog has shown: no person answers it,
    // whatever step it is (its services are bounded by their answers, as in a step of no person's).
    bool restoringUnseen() const;
    // The process that owns `busName` on the bus (asked of the bus itself, which answers at once):
    // 0 when the name has no owner, -1 when the bus does not tell.
    qint64 ownerProcess(const QString& busName);
    // The portal back ends on the bus (org.freedesktop.impl.portal.desktop.*) whose owner is the
    // process `pid`: the one that made a cast's node, where PipeWire tells it. Asked of the bus
    // itself; none where no back end is that process (GNOME's shell makes its pictures).
    QList<DesktopService> backEndsOwnedBy(qint64 pid);
    // The names of the portal back ends on the bus now (asked of the bus itself).
    QStringList backEndNamesOnBus();
    // The portal back ends running on the bus (org.freedesktop.impl.portal.desktop.*) whose portal
    // object offers ScreenCast, as each tells it (Introspect, asked without starting any); one that
    // does not answer within kPingMs is among them where `inferred` names it. `then` hears them on
    // this thread; nothing when the conversation ends first.
    void castingBackEndsOnBus(const QList<DesktopService>& inferred, std::function<void(const QList<DesktopService>&)> then);
    // Whether a dialog may wait for the person now: none kept is restored, a back end runs its
    // dialog, or the desktop's services do no work while the step waits (looked at twice,
    // kDialogAfterMs apart: a kept choice being restored keeps them working until they answer).
    bool dialogMayShow();

    std::mutex m_postedMutex; // a leaf
    std::deque<std::function<void()>> m_posted;
    QString m_busAddress;
    QDBusConnection m_bus{QString()};
    QString m_busName; // the named connection of this conversation, released when it ends
    uint64_t m_calls = 0; // the call whose reply is awaited; replies of earlier ones are dropped
    std::set<QDBusPendingCallWatcher*> m_pending; // calls under way, each until its reply came
    Step m_step = Step::Idle;
    QString m_requestPath;
    QString m_sessionPath;
    uint32_t m_types = 0;
    QVariantMap m_screenCast; // the ScreenCast portal's properties, read at the start
    QString m_restoreToken;
    bool m_control = false;        // this session is a remote-desktop one
    QString m_controlReason;       // control was asked for and is not there: why
    bool m_controlRefusedByPerson = false;
    QString m_parentWindow;
    std::function<void(CastProgress)> m_progress;
    QTimer* m_dialogTimer;         // runs while a step that may show the dialog waits for its answer
    bool m_dialogTold = false;
    bool m_restoring = false;      // the kept choice was offered to the desktop
    QMap<QString, uint64_t> m_idleRan; // dialogMayShow: each service's run time at the last look
    int m_idleLooks = 0;
    uint32_t m_devices = 0;   // granted device types (1 keyboard, 2 pointer)
    int m_notifyFailures = 0;
    Done m_done;
    int m_tokens = 0;
    QTimer* m_stepTimer;           // runs while a bounded step waits (boundStep)
    uint64_t m_bounds = 0;         // the bounded step under way; a probe of an earlier one is dropped
    QString m_stepName;
    bool m_personStep = false;
    std::chrono::steady_clock::time_point m_stepSince;
    ServiceSilence m_silence{kHungAfterMs}; // of the step under way
    bool m_probing = false;
    QStringList m_busyTold;        // services told working while they answer no ping, this step
    bool m_overdueTold = false;    // the step's first round was told
    CastWatch* m_castWatch = nullptr;
    QTimer* m_answeredWatch = nullptr;
    std::function<void()> m_answered;
    bool m_answeredProbing = false;
};

} // namespace platform::screencast
