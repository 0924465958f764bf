#include "PortalConversation.h"

#include "CastWatch.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusUnixFileDescriptor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

namespace platform::screencast {
namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenCast = QStringLiteral("org.freedesktop.portal.ScreenCast");
const QString kRemoteDesktop = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kSession = QStringLiteral("org.freedesktop.portal.Session");
// How long a call waits for the portal's reply (not the person's answer, which comes as a Response).
constexpr int kCallTimeoutMs = 25000;
// A call that involves no person (CreateSession, SelectDevices, OpenPipeWireRemote, the properties,
// the reply to Start) is answered by a working portal within milliseconds: past this bound the
// desktop's services are asked in rounds (ServiceSilence). One that answers no ping and does no
// work hangs (the wlr portal blocked in its Wayland read for minutes): the start ends, not asked
// again. One that answers, or works, is merely slow (a back end the bus starts anew, a loaded
// laptop) and is given until kSlowStepMs, longer while a service works on it.
constexpr int kStepBoundMs = 3000;
constexpr int kSlowStepMs = 20000;
// A call that involves no person (also the answer to a Start that restores a kept choice, where no
// dialog shows) is answered, not merely worked on: a service that answers no ping in any round for
// this long hangs, whatever its threads do (the wlr portal spinning on a PipeWire connection that
// died answers nothing and runs a whole processor for ever). A busy one answers in between: the wlr
// portal at nice 19 beside a full load answered its Start within 4 s.
constexpr int kMuteMs = 8000;
// Rounds follow each other this far apart while all answer, and at once to confirm a silence.
constexpr int kRoundEveryMs = 3000;
constexpr int kRecheckMs = 0;
int slowStepMs()
{
    const int ms = qEnvironmentVariableIntValue("LUMA_SCREENCAST_SLOW_STEP_MS"); // tests shorten it
    return ms > 0 ? ms : kSlowStepMs;
}
// A live service answers the bus's ping at once, unless it is busy (the wlr portal's one loop), or
// waits for a processor (a loaded laptop): such a one works, and is not taken for hung (ServiceSilence).
constexpr int kPingMs = 1000;
const QString kPeer = QStringLiteral("org.freedesktop.DBus.Peer");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kBus = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");
// The pointer beside the pictures where the portal offers it (GNOME), drawn in by the client as on
// X11: GNOME's pictures with the pointer drawn in come in pairs per change, and on a busy machine
// the second may show the window's previous state, the change then never reaching the room. Else
// drawn in by the portal (sway), else hidden.
constexpr uint32_t kCursorMetadata = 4, kCursorEmbedded = 2, kCursorHidden = 1;
// The choice is kept by the desktop until revoked (not only for this run).
constexpr uint32_t kPersistUntilRevoked = 2;
// Remote-desktop device types.
constexpr uint32_t kKeyboard = 1, kPointer = 2;
// A step that shows the desktop's dialog (SelectSources or Start, as the desktop chooses) answers
// within this time when the desktop needs no person: a portal that asks no one. A kept choice
// restored may take longer on a loaded laptop: its services work until they answer, and the dialog
// is told only once they do not (dialogMayShow).
constexpr int kDialogAfterMs = 400;
constexpr int kIdleLooks = 3;
// The remote-desktop portal keeps a choice from this version on (persist_mode in SelectDevices).
constexpr uint32_t kRemoteDesktopPersists = 2;
// The ScreenCast portal keeps a choice from this version on (persist_mode in SelectSources).
constexpr uint32_t kScreenCastPersists = 4;
// The choice of a remote-desktop session is kept with this mark: the desktop keeps the choices of
// the two portals apart, so a kept choice only ever goes back to a session of its own kind.
const QString kRemoteDesktopTokenMark = QStringLiteral("remotedesktop:");

// A call's error as the desktop means it: its policy (the portal's "not allowed", the bus's "access
// denied"), or a failure that asking again may mend (a back end started again and not yet serving,
// one that ended while it answered, no reply in time).
CastOutcome::Status failureOf(const QDBusMessage& reply)
{
    const QString name = reply.errorName();
    return name == QLatin1String("org.freedesktop.portal.Error.NotAllowed") ||
                   name == QLatin1String("org.freedesktop.DBus.Error.AccessDenied")
               ? CastOutcome::Refused
               : CastOutcome::Failed;
}

// The desktop's refusal of an argument it was given (the portal's InvalidArgument, the bus's
// InvalidArgs): asked again, it answers the same.
bool refusesAnArgument(const QDBusMessage& reply)
{
    const QString name = reply.errorName();
    return name == QLatin1String("org.freedesktop.portal.Error.InvalidArgument") ||
           name == QLatin1String("org.freedesktop.DBus.Error.InvalidArgs");
}

// A streams entry a(ua{sv}): the first stream's node, size and type.
void readStreams(const QVariant& value, CastOutcome* outcome)
{
    if (!value.canConvert<QDBusArgument>())
        return;
    const QDBusArgument streams = value.value<QDBusArgument>();
    streams.beginArray();
    bool first = true;
    while (!streams.atEnd()) {
        uint node = 0;
        QVariantMap properties;
        streams.beginStructure();
        streams >> node >> properties;
        streams.endStructure();
        if (!first)
            continue;
        first = false;
        outcome->nodeId = node;
        outcome->sourceType = properties.value(QStringLiteral("source_type")).toUInt();
        const QVariant size = properties.value(QStringLiteral("size"));
        if (size.canConvert<QDBusArgument>()) {
            const QDBusArgument pair = size.value<QDBusArgument>();
            int width = 0, height = 0;
            pair.beginStructure();
            pair >> width >> height;
            pair.endStructure();
            outcome->size = QSize(width, height);
        }
    }
    streams.endArray();
    if (first)
        outcome->nodeId = 0;
}

QString offeredText(const QVariantMap& properties, const char* name)
{
    return QString::number(properties.value(QLatin1String(name)).toUInt());
}

bool noAnswer(const QDBusMessage& reply)
{
    return reply.type() == QDBusMessage::ErrorMessage &&
           (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
            reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.Timeout") ||
            reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.TimedOut"));
}

} // namespace

PortalConversation::PortalConversation(const QString& busAddress)
    : m_busAddress(busAddress)
    , m_dialogTimer(new QTimer(this))
    , m_stepTimer(new QTimer(this))
{
    m_dialogTimer->setInterval(kDialogAfterMs);
    connect(m_dialogTimer, &QTimer::timeout, this, &PortalConversation::onDialogWaiting);
    m_stepTimer->setSingleShot(true);
    m_stepTimer->setInterval(kStepBoundMs);
    connect(m_stepTimer, &QTimer::timeout, this, &PortalConversation::onStepOverdue);
}

PortalConversation::~PortalConversation()
{
    releaseBus();
}

void PortalConversation::post(std::function<void()> work, bool wait)
{
    {
        std::lock_guard<std::mutex> lock(m_postedMutex);
        m_posted.push_back(std::move(work));
    }
    // By name and without arguments: nothing crosses Qt's queue but the call itself.
    QMetaObject::invokeMethod(this, "runPosted", wait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

void PortalConversation::runPosted()
{
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard<std::mutex> lock(m_postedMutex);
            if (m_posted.empty())
                return;
            work = std::move(m_posted.front());
            m_posted.pop_front();
        }
        work();
    }
}

// A named connection lives until it is disconnected by name: without this each share and each
// question to the desktop left one open to the session bus for the rest of the run.
void PortalConversation::releaseBus()
{
    for (QDBusPendingCallWatcher* watcher : m_pending)
        delete watcher;
    m_pending.clear();
    if (m_busName.isEmpty())
        return;
    m_bus = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(m_busName);
    m_busName.clear();
}

bool PortalConversation::connectBus()
{
    if (m_bus.isConnected())
        return true;
    releaseBus(); // one that the bus closed
    static std::atomic<int> connections{0};
    m_busName = QStringLiteral("luma-screencast-%1").arg(++connections);
    m_bus = m_busAddress.isEmpty() ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_busName)
                                   : QDBusConnection::connectToBus(m_busAddress, m_busName);
    if (!m_bus.isConnected())
        return false;
    // Qt 5.15 adds a new connection's own name to its list of names (the bus's NameAcquired) on the
    // connection's thread under a read lock only, while a call made here reads that list first:
    // a first call to the portal racing with it met a name half added (SIGSEGV at a share's start on a
    // busy machine). A call to the bus itself does not read the list, and its reply is handled after
    // the bus's welcome: once it came, the list stays as it is.
    const QDBusMessage welcomed = m_bus.call(
        QDBusMessage::createMethodCall(kBus, kBusPath, kBus, QStringLiteral("GetId")), QDBus::Block, kCallTimeoutMs);
    if (welcomed.type() != QDBusMessage::ReplyMessage) {
        LOL_WARNING << "[ScreenCastPortal] the session bus did not answer: " << welcomed.errorMessage();
        releaseBus();
        return false;
    }
    return true;
}

void PortalConversation::call(const QDBusMessage& message, std::function<void(const QDBusMessage&)> then)
{
    const uint64_t serial = ++m_calls;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message, kCallTimeoutMs), this);
    m_pending.insert(watcher);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, serial, then] {
        m_pending.erase(watcher);
        watcher->deleteLater();
        if (serial == m_calls)
            then(watcher->reply());
    });
}

void PortalConversation::readProperties(Portal portal, Properties then)
{
    const QString& interface = portal == Portal::ScreenCast ? kScreenCast : kRemoteDesktop;
    if (!connectBus()) {
        then({}, false);
        return;
    }
    QDBusMessage getAll = QDBusMessage::createMethodCall(kService, kPath, kProperties, QStringLiteral("GetAll"));
    getAll << interface;
    call(getAll, [then](const QDBusMessage& reply) {
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            then({}, false);
            return;
        }
        const QVariantMap properties = qdbus_cast<QVariantMap>(reply.arguments().first());
        then(properties, !properties.isEmpty());
    });
}

QString PortalConversation::remoteDesktopMissing(const QVariantMap& properties, bool answered)
{
    if (!answered || !properties.contains(QStringLiteral("AvailableDeviceTypes")))
        return QStringLiteral("no RemoteDesktop portal answers on the session bus");
    const uint32_t devices = properties.value(QStringLiteral("AvailableDeviceTypes")).toUInt();
    if ((devices & (kKeyboard | kPointer)) != (kKeyboard | kPointer))
        return QStringLiteral("the RemoteDesktop portal offers no keyboard and pointer (it offers %1)").arg(devices);
    // Version 1 cannot keep the person's choice in a session with control, and the sources of such a
    // session may not keep it either: the dialog would come at every share. The choice being kept
    // weighs more than the room's control.
    const uint32_t version = properties.value(QStringLiteral("version")).toUInt();
    if (version < kRemoteDesktopPersists)
        return QStringLiteral("the RemoteDesktop portal is version %1, which cannot keep the person's choice: "
                              "the desktop is shared through the ScreenCast portal alone, without control")
            .arg(version);
    return {};
}

void PortalConversation::tell(CastProgress progress)
{
    if (m_progress)
        m_progress(progress);
}

void PortalConversation::onDialogWaiting()
{
    if (m_dialogTold || (m_step != Step::SelectSources && m_step != Step::Start)) {
        m_dialogTimer->stop();
        return;
    }
    if (!dialogMayShow())
        return; // looked at again with the next tick
    m_dialogTimer->stop();
    m_dialogTold = true;
    tell(CastProgress::DialogWaiting);
}

bool PortalConversation::dialogMayShow()
{
    if (!m_restoring)
        return true;
    bool idle = true;
    for (const DesktopService& service : screenSharingServices()) {
        const qint64 pid = ownerProcess(service.busName);
        if (pid == 0)
            continue;
        const ProcessLook look = lookAtProcess(pid);
        if (service.backEnd && look.runsChild) {
            LOL_INFO << "[ScreenCastPortal] " << service.program << " runs its dialog: the kept choice was not taken";
            return true;
        }
        const auto last = m_idleRan.constFind(service.busName);
        ProcessLook before;
        before.ranNs = last == m_idleRan.cend() ? look.ranNs : *last;
        if (!look.seen || workedBetween(before, look))
            idle = false;
        m_idleRan[service.busName] = look.ranNs;
    }
    m_idleLooks = idle ? m_idleLooks + 1 : 0;
    // The first look tells only whether a thread runs now; the later ones also whether any ran since.
    if (m_idleLooks < kIdleLooks)
        return false;
    LOL_INFO << "[ScreenCastPortal] the desktop's screen-sharing services do no work while "
             << (m_step == Step::Start ? "Start" : "SelectSources") << " waits ("
             << kIdleLooks * kDialogAfterMs << " ms): the kept choice was not taken, its dialog waits for the person";
    return true;
}

void PortalConversation::dialogAnswered()
{
    m_dialogTimer->stop();
    m_idleRan.clear();
    m_idleLooks = 0;
    if (!m_dialogTold)
        return;
    m_dialogTold = false;
    tell(CastProgress::DialogDone);
}

void PortalConversation::begin(const CastRequest& asked, Done done)
{
    m_done = std::move(done);
    m_types = asked.types;
    m_restoreToken = asked.restoreToken;
    m_parentWindow = asked.parentWindow;
    m_progress = asked.progress;
    m_control = false;
    m_controlReason.clear();
    m_controlRefusedByPerson = false;
    m_devices = 0;
    m_dialogTold = false;
    m_restoring = false;
    closedByDesktop = false;
    if (!connectBus()) {
        finish({CastOutcome::NoPortal, QStringLiteral("no session bus")});
        return;
    }
    const bool control = asked.control;
    boundStep(QStringLiteral("reading the ScreenCast portal's properties"));
    readProperties(Portal::ScreenCast, [this, control](const QVariantMap& properties, bool answered) {
        onScreenCastProperties(properties, answered, control);
    });
}

void PortalConversation::onScreenCastProperties(const QVariantMap& properties, bool answered, bool control)
{
    if (!answered || !properties.contains(QStringLiteral("AvailableSourceTypes"))) {
        finish({CastOutcome::NoPortal, QStringLiteral("no ScreenCast portal answers on the session bus")});
        return;
    }
    m_screenCast = properties;
    const uint32_t offered = properties.value(QStringLiteral("AvailableSourceTypes")).toUInt();
    if ((m_types & Window) && !(offered & Window))
        tell(CastProgress::ScreensOnly);
    m_types &= offered;
    if (m_types == 0) {
        finish({CastOutcome::NoPortal,
                QStringLiteral("the ScreenCast portal offers none of the source types asked (it offers %1)")
                    .arg(offeredText(properties, "AvailableSourceTypes"))});
        return;
    }
    if (!control) {
        createSession();
        return;
    }
    boundStep(QStringLiteral("reading the RemoteDesktop portal's properties"));
    readProperties(Portal::RemoteDesktop, [this](const QVariantMap& remoteDesktop, bool remoteAnswered) {
        m_controlReason = remoteDesktopMissing(remoteDesktop, remoteAnswered);
        m_control = m_controlReason.isEmpty();
        createSession();
    });
}

void PortalConversation::createSession()
{
    const bool keptWithControl = m_restoreToken.startsWith(kRemoteDesktopTokenMark);
    if (keptWithControl != m_control)
        m_restoreToken.clear();
    else if (keptWithControl)
        m_restoreToken = m_restoreToken.mid(kRemoteDesktopTokenMark.size());
    QVariantMap options;
    options.insert(QStringLiteral("session_handle_token"), QStringLiteral("luma%1").arg(++m_tokens));
    request(Step::CreateSession, m_control ? kRemoteDesktop : kScreenCast, QStringLiteral("CreateSession"), {},
            options);
}

void PortalConversation::request(Step step, const QString& interface, const QString& method,
                                 const QVariantList& arguments, QVariantMap options)
{
    // The request's object path is known before the call: listening first means no Response is missed.
    const QString token = QStringLiteral("luma%1").arg(++m_tokens);
    QString sender = m_bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    m_requestPath = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    m_bus.connect(kService, m_requestPath, kRequest, QStringLiteral("Response"), this,
                  SLOT(onResponse(uint, QVariantMap)));
    options.insert(QStringLiteral("handle_token"), token);
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, interface, method);
    QVariantList all = arguments;
    all << options;
    message.setArguments(all);
    m_step = step;
    if ((step == Step::SelectSources || step == Step::Start) && !m_dialogTold) {
        m_idleRan.clear();
        m_idleLooks = 0;
        m_dialogTimer->start();
    }
    // Start's Response waits for the person; its reply (the request's handle) does not. SelectSources
    // may show the dialog on some desktops.
    boundStep(step == Step::Start ? QStringLiteral("the reply to Start") : method, step == Step::SelectSources);
    // The reply comes before the Response (the portal answers the call, then the request), so a
    // failed call is heard while this step is still the one under way.
    // The call that hands the desktop the kept choice's token (the devices' selection of a
    // remote-desktop session, else the sources').
    const bool offersToken = m_restoring && (step == Step::SelectDevices || (step == Step::SelectSources && !m_control));
    call(message, [this, method, step, offersToken](const QDBusMessage& reply) {
        if (reply.type() != QDBusMessage::ReplyMessage) {
            const QString why = QStringLiteral("%1 failed: %2 (%3)").arg(method, reply.errorMessage(), reply.errorName());
            // The desktop answered at once and will answer the same again (GNOME: "Restore token is
            // not a valid UUID string"): the token is refused, not the share.
            finish({offersToken && refusesAnArgument(reply) ? CastOutcome::TokenRefused : failureOf(reply), why});
        } else if (step == Step::Start)
            waitForTheDialog();
    });
}

void PortalConversation::onResponse(uint code, const QVariantMap& results)
{
    if (m_step == Step::Idle || m_step == Step::OpenRemote)
        return; // a Response of a request given up
    m_bus.disconnect(kService, m_requestPath, kRequest, QStringLiteral("Response"), this,
                     SLOT(onResponse(uint, QVariantMap)));
    m_requestPath.clear();
    const Step step = m_step;
    m_step = Step::Idle;
    m_dialogTimer->stop();
    unboundStep();
    if (code == 1) {
        finish({CastOutcome::Cancelled, QStringLiteral("the person cancelled the desktop's dialog")});
        return;
    }
    if (code != 0) {
        finish({CastOutcome::Failed, QStringLiteral("the portal refused the request (code %1)").arg(code)});
        return;
    }
    switch (step) {
    case Step::CreateSession:
        m_sessionPath = results.value(QStringLiteral("session_handle")).toString();
        m_bus.connect(kService, m_sessionPath, kSession, QStringLiteral("Closed"), this, SLOT(onSessionClosed()));
        m_control ? selectDevices() : selectSources();
        break;
    case Step::SelectDevices:
        selectSources();
        break;
    case Step::SelectSources:
        startCast();
        break;
    case Step::Start:
        openRemote(results);
        break;
    case Step::Idle:
    case Step::OpenRemote:
        break;
    }
}

void PortalConversation::selectDevices()
{
    QVariantMap options;
    options.insert(QStringLiteral("types"), kKeyboard | kPointer);
    // A remote-desktop session keeps its choice through its devices' selection (its sources may not);
    // the session is one only on a portal that can (remoteDesktopMissing).
    options.insert(QStringLiteral("persist_mode"), kPersistUntilRevoked);
    if (!m_restoreToken.isEmpty())
        options.insert(QStringLiteral("restore_token"), m_restoreToken);
    m_restoring = !m_restoreToken.isEmpty();
    request(Step::SelectDevices, kRemoteDesktop, QStringLiteral("SelectDevices"),
            {QVariant::fromValue(QDBusObjectPath(m_sessionPath))}, options);
}

void PortalConversation::selectSources()
{
    QVariantMap options;
    options.insert(QStringLiteral("types"), m_types);
    options.insert(QStringLiteral("multiple"), false);
    const uint32_t cursors = m_screenCast.value(QStringLiteral("AvailableCursorModes")).toUInt();
    if (cursors != 0)
        options.insert(QStringLiteral("cursor_mode"), (cursors & kCursorMetadata)   ? kCursorMetadata
                                                      : (cursors & kCursorEmbedded) ? kCursorEmbedded
                                                                                    : kCursorHidden);
    // Inside a remote-desktop session the portal refuses any persist_mode but 0 here.
    if (!m_control && m_screenCast.value(QStringLiteral("version")).toUInt() >= kScreenCastPersists) {
        options.insert(QStringLiteral("persist_mode"), kPersistUntilRevoked);
        if (!m_restoreToken.isEmpty())
            options.insert(QStringLiteral("restore_token"), m_restoreToken);
        m_restoring = !m_restoreToken.isEmpty();
    }
    request(Step::SelectSources, kScreenCast, QStringLiteral("SelectSources"),
            {QVariant::fromValue(QDBusObjectPath(m_sessionPath))}, options);
}

void PortalConversation::startCast()
{
    // The dialog is attached to the client's window where the desktop knows it (an X11 window).
    request(Step::Start, m_control ? kRemoteDesktop : kScreenCast, QStringLiteral("Start"),
            {QVariant::fromValue(QDBusObjectPath(m_sessionPath)), m_parentWindow}, {});
}

void PortalConversation::openRemote(const QVariantMap& results)
{
    CastOutcome outcome;
    readStreams(results.value(QStringLiteral("streams")), &outcome);
    outcome.restoreToken = results.value(QStringLiteral("restore_token")).toString();
    if (m_control && !outcome.restoreToken.isEmpty())
        outcome.restoreToken.prepend(kRemoteDesktopTokenMark);
    if (m_control) {
        m_devices = results.value(QStringLiteral("devices")).toUInt();
        if ((m_devices & (kKeyboard | kPointer)) != (kKeyboard | kPointer)) {
            m_controlReason = QStringLiteral("the person did not allow control of the keyboard and pointer (granted %1)")
                                  .arg(m_devices);
            m_controlRefusedByPerson = true;
        }
    }
    outcome.devices = m_devices;
    outcome.controlReason = m_controlReason;
    outcome.controlRefusedByPerson = m_controlRefusedByPerson;
    // A portal that offers one type shares that type, whatever it reports.
    if (m_types == Monitor || m_types == Window)
        outcome.sourceType = m_types;
    if (outcome.nodeId == 0) {
        finish({CastOutcome::Failed, QStringLiteral("the portal started no stream")});
        return;
    }
    QDBusMessage message =
        QDBusMessage::createMethodCall(kService, kPath, kScreenCast, QStringLiteral("OpenPipeWireRemote"));
    message << QVariant::fromValue(QDBusObjectPath(m_sessionPath)) << QVariantMap();
    m_step = Step::OpenRemote;
    boundStep(QStringLiteral("OpenPipeWireRemote"));
    call(message, [this, outcome](const QDBusMessage& reply) mutable {
        m_step = Step::Idle;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            finish({failureOf(reply),
                    QStringLiteral("OpenPipeWireRemote failed: %1 (%2)").arg(reply.errorMessage(), reply.errorName())});
            return;
        }
        const QDBusUnixFileDescriptor remote = reply.arguments().first().value<QDBusUnixFileDescriptor>();
        outcome.fd = remote.isValid() ? ::fcntl(remote.fileDescriptor(), F_DUPFD_CLOEXEC, 3) : -1;
        if (outcome.fd < 0) {
            finish({CastOutcome::Failed, QStringLiteral("the portal handed over no PipeWire remote")});
            return;
        }
        outcome.status = CastOutcome::Started;
        finish(outcome);
    });
}

void PortalConversation::finish(CastOutcome outcome)
{
    dialogAnswered();
    unboundStep();
    Done done = std::move(m_done);
    m_done = nullptr;
    if (outcome.status != CastOutcome::Started)
        end(outcome);
    if (done)
        done(outcome);
    else if (outcome.fd >= 0)
        ::close(outcome.fd);
}

void PortalConversation::notify(const QString& method, const QVariantList& arguments)
{
    if (!m_control || m_sessionPath.isEmpty() || (m_devices & (kKeyboard | kPointer)) == 0)
        return;
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kRemoteDesktop, method);
    message.setArguments(QVariantList{QVariant::fromValue(QDBusObjectPath(m_sessionPath)), QVariantMap()} + arguments);
    if (!m_bus.send(message) && m_notifyFailures++ == 0)
        LOL_WARNING << "[ScreenCastPortal::notify] " << method << " could not be sent: " << m_bus.lastError().message();
}

void PortalConversation::onSessionClosed()
{
    LOL_INFO << "[ScreenCastPortal] the desktop closed the screen-cast session";
    closedByDesktop = true;
    m_sessionPath.clear();
    m_devices = 0;
}

// Sent without waiting for the portal's reply: a desktop busy with its dialog (the wlr portal while
// its chooser runs) answers only later, and the end must not wait for it.
void PortalConversation::closeRequestAndSession()
{
    if (!m_requestPath.isEmpty()) {
        m_bus.disconnect(kService, m_requestPath, kRequest, QStringLiteral("Response"), this,
                         SLOT(onResponse(uint, QVariantMap)));
        m_bus.send(QDBusMessage::createMethodCall(kService, m_requestPath, kRequest, QStringLiteral("Close")));
        m_requestPath.clear();
    }
    if (!m_sessionPath.isEmpty()) {
        m_bus.disconnect(kService, m_sessionPath, kSession, QStringLiteral("Closed"), this, SLOT(onSessionClosed()));
        m_bus.send(QDBusMessage::createMethodCall(kService, m_sessionPath, kSession, QStringLiteral("Close")));
        m_sessionPath.clear();
    }
}

void PortalConversation::end(const CastOutcome& outcome)
{
    dialogAnswered();
    unboundStep();
    stopWatch();
    delete m_answeredWatch;
    m_answeredWatch = nullptr;
    m_answered = nullptr;
    m_answeredProbing = false;
    ++m_calls; // the replies of calls under way are dropped
    m_step = Step::Idle;
    if (m_bus.isConnected())
        closeRequestAndSession();
    m_requestPath.clear();
    m_sessionPath.clear();
    m_devices = 0;
    // Messages sent before it go out first: the bus connection's own thread sends them in order,
    // and closes the connection after.
    releaseBus();
    if (m_done) {
        Done done = std::move(m_done);
        m_done = nullptr;
        done(outcome);
    }
}

void PortalConversation::withdraw(const CastOutcome& outcome)
{
    dialogAnswered();
    unboundStep();
    ++m_calls; // the replies of calls under way are dropped
    m_step = Step::Idle;
    if (!m_requestPath.isEmpty()) {
        m_bus.disconnect(kService, m_requestPath, kRequest, QStringLiteral("Response"), this,
                         SLOT(onResponse(uint, QVariantMap)));
        m_requestPath.clear();
    }
    if (!m_sessionPath.isEmpty()) {
        m_bus.disconnect(kService, m_sessionPath, kSession, QStringLiteral("Closed"), this, SLOT(onSessionClosed()));
        m_bus.send(QDBusMessage::createMethodCall(kService, m_sessionPath, kSession, QStringLiteral("Close")));
        m_sessionPath.clear();
    }
    m_devices = 0;
    if (m_done) {
        Done done = std::move(m_done);
        m_done = nullptr;
        done(outcome);
    }
}

void PortalConversation::waitForTheDialog()
{
    boundStep(QStringLiteral("Start's answer"), true);
}

void PortalConversation::boundStep(const QString& what, bool person)
{
    ++m_bounds;
    m_stepName = what;
    m_personStep = person;
    m_stepSince = std::chrono::steady_clock::now();
    m_silence.reset();
    m_busyTold.clear();
    m_overdueTold = false;
    m_probing = false;
    m_stepTimer->start(kStepBoundMs);
}

void PortalConversation::unboundStep()
{
    ++m_bounds;
    m_stepTimer->stop();
    m_probing = false;
}

void PortalConversation::onStepOverdue()
{
    if (!m_done || m_probing)
        return;
    const uint64_t bound = m_bounds;
    const auto askedAt = std::chrono::steady_clock::now();
    if (!m_overdueTold)
        LOL_INFO << "[ScreenCastPortal] " << m_stepName << " has had no answer for "
                 << std::chrono::duration_cast<std::chrono::milliseconds>(askedAt - m_stepSince).count()
                 << " ms: are the desktop's screen-sharing services there?";
    m_overdueTold = true;
    m_probing = true;
    probe(screenSharingServices(), [this, bound, askedAt](const QList<ServiceLook>& looks) {
        if (bound != m_bounds || !m_done)
            return; // answered meanwhile, or ended
        m_probing = false;
        const auto now = std::chrono::steady_clock::now();
        QString hung = m_silence.judge(looks, askedAt, now);
        const qint64 waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_stepSince).count();
        if (m_silence.dialogShows() && !m_dialogTold && (m_step == Step::SelectSources || m_step == Step::Start)) {
            m_dialogTold = true;
            tell(CastProgress::DialogWaiting);
        }
        // No person answers it: where a kept choice is restored and no dialog shows, neither.
        const bool noPerson = !m_personStep || restoringUnseen();
        if (hung.isEmpty() && noPerson) {
            hung = m_silence.muteFor(kMuteMs, now);
            if (!hung.isEmpty())
                LOL_INFO << "[ScreenCastPortal] " << hung << " has answered no ping for " << kMuteMs / 1000
                         << " s while " << m_stepName << " waits" << (m_silence.working() ? ", though it works" : "")
                         << (m_personStep ? " (a kept choice restored, no dialog shown)" : "");
        }
        for (const ServiceLook& look : looks)
            if (look.onBus && !look.answered && look.working && !m_busyTold.contains(look.program)) {
                m_busyTold << look.program;
                LOL_INFO << "[ScreenCastPortal] " << look.program << " answers no ping while " << m_stepName
                         << " waits, and works: busy, not hung (" << waited << " ms)";
            }
        if (!hung.isEmpty()) {
            CastOutcome outcome{CastOutcome::Unanswered,
                                QStringLiteral("%1 does not answer on the bus (not even its ping): %2 "
                                               "had no answer within %3 s")
                                    .arg(hung, m_stepName)
                                    .arg((waited + 999) / 1000)};
            outcome.silentService = hung;
            finish(outcome);
            return;
        }
        // The person's steps wait for the person's time; the others for a loaded laptop's, as long
        // as a service works on them.
        if (noPerson && waited >= slowStepMs() && !m_silence.working() && !m_silence.dialogShows()) {
            finish({CastOutcome::Unanswered, QStringLiteral("%1 had no answer within %2 s, though the desktop's "
                                                            "screen-sharing services answer the bus and work on nothing")
                                                 .arg(m_stepName)
                                                 .arg(waited / 1000)});
            return;
        }
        m_stepTimer->start(m_silence.unanswered().isEmpty() ? kRoundEveryMs : kRecheckMs);
    });
}

bool PortalConversation::restoringUnseen() const
{
    return m_restoring && !m_dialogTold && !m_silence.dialogShows() &&
           (m_step == Step::SelectSources || m_step == Step::Start);
}

qint64 PortalConversation::ownerProcess(const QString& busName)
{
    // Asked of the bus itself, which answers at once (not of the desktop).
    QDBusMessage ask = QDBusMessage::createMethodCall(kBus, kBusPath, kBus, QStringLiteral("GetConnectionUnixProcessID"));
    ask << busName;
    const QDBusMessage reply = m_bus.call(ask, QDBus::Block, kPingMs);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
        return reply.arguments().first().toLongLong();
    return reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ? 0 : -1;
}

namespace {

const QString kBackEndPrefix = QStringLiteral("org.freedesktop.impl.portal.desktop.");

// A back end's program as the person knows it: its file's name (the bus name's last part where the
// process cannot be read).
QString programOf(const QString& busName, qint64 pid)
{
    QString program = pid > 0 ? QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid))).fileName()
                              : QString();
    return program.isEmpty() ? QStringLiteral("xdg-desktop-portal-") + busName.mid(kBackEndPrefix.size()) : program;
}

} // namespace

QStringList PortalConversation::backEndNamesOnBus()
{
    const QDBusMessage names =
        m_bus.call(QDBusMessage::createMethodCall(kBus, kBusPath, kBus, QStringLiteral("ListNames")), QDBus::Block, kPingMs);
    QStringList found;
    if (names.type() == QDBusMessage::ReplyMessage && !names.arguments().isEmpty())
        for (const QString& name : names.arguments().first().toStringList())
            if (name.startsWith(kBackEndPrefix))
                found << name;
    return found;
}

void PortalConversation::castingBackEndsOnBus(const QList<DesktopService>& inferred,
                                              std::function<void(const QList<DesktopService>&)> then)
{
    struct Look {
        int left = 0;
        QList<DesktopService> found;
        std::function<void(const QList<DesktopService>&)> then;
    };
    auto look = std::make_shared<Look>();
    look->then = std::move(then);
    const QStringList names = m_bus.isConnected() ? backEndNamesOnBus() : QStringList();
    for (const QString& name : names) {
        QDBusMessage ask = QDBusMessage::createMethodCall(name, kPath, QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                                          QStringLiteral("Introspect"));
        ask.setAutoStartService(false);
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(ask, kPingMs), this);
        m_pending.insert(watcher);
        ++look->left;
        bool named = false;
        QString program;
        for (const DesktopService& service : inferred)
            if (service.busName == name) {
                named = true;
                program = service.program;
            }
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, look, name, named, program] {
            m_pending.erase(watcher);
            watcher->deleteLater();
            const QDBusMessage reply = watcher->reply();
            const bool casts = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
                               reply.arguments().first().toString().contains(QLatin1String("org.freedesktop.impl.portal.ScreenCast"));
            if (casts || (named && noAnswer(reply)))
                look->found << DesktopService{name, program.isEmpty() ? programOf(name, ownerProcess(name)) : program, true};
            if (--look->left == 0)
                look->then(look->found);
        });
    }
    if (look->left == 0)
        look->then(look->found);
}

QList<DesktopService> PortalConversation::backEndsOwnedBy(qint64 pid)
{
    QList<DesktopService> found;
    if (pid <= 0 || !m_bus.isConnected())
        return found;
    for (const QString& name : backEndNamesOnBus())
        if (ownerProcess(name) == pid)
            found << DesktopService{name, programOf(name, pid), true};
    return found;
}

void PortalConversation::probe(const QList<DesktopService>& services,
                               std::function<void(const QList<ServiceLook>&)> then)
{
    struct Round {
        int left = 0;
        QList<ServiceLook> looks;
        std::function<void(const QList<ServiceLook>&)> then;
    };
    auto round = std::make_shared<Round>();
    round->then = std::move(then);
    if (!m_bus.isConnected()) {
        round->then({});
        return;
    }
    for (const DesktopService& service : services) {
        ServiceLook look;
        look.program = service.program;
        const qint64 pid = ownerProcess(service.busName);
        look.onBus = pid != 0;
        round->looks << look;
        if (!look.onBus)
            continue;
        ++round->left;
        const int index = round->looks.size() - 1;
        const ProcessLook before = lookAtProcess(pid);
        QDBusMessage ping = QDBusMessage::createMethodCall(service.busName, QStringLiteral("/"), kPeer, QStringLiteral("Ping"));
        ping.setAutoStartService(false); // a back end not running is not started by the question
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(ping, kPingMs), this);
        m_pending.insert(watcher);
        const bool backEnd = service.backEnd;
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, round, index, pid, before, backEnd] {
            m_pending.erase(watcher);
            watcher->deleteLater();
            const QDBusMessage reply = watcher->reply();
            const ProcessLook after = lookAtProcess(pid);
            ServiceLook& look = round->looks[index];
            look.onBus = reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") &&
                         reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
            look.answered = !noAnswer(reply);
            look.seen = before.seen && after.seen;
            look.working = workedBetween(before, after);
            look.runsDialog = backEnd && after.runsChild;
            if (--round->left == 0)
                round->then(round->looks);
        });
    }
    if (round->left == 0)
        round->then(round->looks);
}

void PortalConversation::watchCast(PipeWireStream* stream, std::function<bool()> skip,
                                   std::function<void(const QString& silent)> changed)
{
    stopWatch();
    QList<DesktopService> backEnds;
    for (const DesktopService& service : screenSharingServices())
        if (service.backEnd)
            backEnds << service;
    m_castWatch = new CastWatch(
        stream, backEnds,
        [this](const QList<DesktopService>& services, std::function<void(const QList<ServiceLook>&)> then) {
            probe(services, std::move(then));
        },
        std::move(skip), std::move(changed), this);
    m_castWatch->readBackEndFrom([this](qint64 pid) { return backEndsOwnedBy(pid); });
    // Which back end runs and casts, as the bus tells it: the one, or of several the ones the
    // portal's files name (all where they name none of them).
    const QPointer<CastWatch> watch = m_castWatch;
    castingBackEndsOnBus(backEnds, [watch, backEnds](const QList<DesktopService>& running) {
        if (!watch || running.isEmpty())
            return;
        QList<DesktopService> chosen;
        for (const DesktopService& service : running)
            if (std::any_of(backEnds.begin(), backEnds.end(),
                            [&](const DesktopService& named) { return named.busName == service.busName; }))
                chosen << service;
        watch->useBackEnds(running.size() == 1 || chosen.isEmpty() ? running : chosen,
                           running.size() == 1 ? QStringLiteral("the one portal back end on the bus that offers ScreenCast")
                                               : QStringLiteral("of the portal back ends on the bus that offer ScreenCast, "
                                                                "those the portal's files name"));
    });
}

void PortalConversation::stopWatch()
{
    delete m_castWatch;
    m_castWatch = nullptr;
}

void PortalConversation::watchUntilAnswered(int everyMs, std::function<void()> answered)
{
    if (!connectBus())
        return;
    m_answered = std::move(answered);
    delete m_answeredWatch;
    m_answeredWatch = new QTimer(this);
    connect(m_answeredWatch, &QTimer::timeout, this, [this] {
        if (m_answeredProbing || !m_answered)
            return;
        m_answeredProbing = true;
        probe(screenSharingServices(), [this](const QList<ServiceLook>& looks) {
            m_answeredProbing = false;
            if (!m_answered)
                return;
            for (const ServiceLook& look : looks)
                if (look.onBus && !look.answered)
                    return;
            LOL_INFO << "[ScreenCastPortal] the desktop's screen-sharing services answer again";
            m_answeredWatch->stop();
            const std::function<void()> then = std::move(m_answered);
            m_answered = nullptr;
            then();
        });
    });
    m_answeredWatch->start(everyMs);
}

} // namespace platform::screencast
