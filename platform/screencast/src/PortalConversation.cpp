#include "PortalConversation.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusUnixFileDescriptor>
#include <QDir>
#include <QFile>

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
// A call that involves no person (CreateSession, SelectDevices, SelectSources, OpenPipeWireRemote,
// the properties, the reply to Start) is answered by a working portal within milliseconds: past
// this bound the desktop's services are pinged. One that answers the ping is merely slow (a back end
// the bus starts anew) and is given until kSlowStepMs; one that does not is hung (the wlr portal
// blocked in its Wayland read for minutes) and the start ends at once, not asked again.
constexpr int kStepBoundMs = 3000;
constexpr int kSlowStepMs = 20000;
int slowStepMs()
{
    const int ms = qEnvironmentVariableIntValue("LUMA_SCREENCAST_SLOW_STEP_MS"); // tests shorten it
    return ms > 0 ? ms : kSlowStepMs;
}
// A live service answers the bus's ping at once, whatever else it is doing with its own threads.
constexpr int kPingMs = 2000;
// While Start waits for the person, the services are pinged this often: two pings in a row without
// an answer, from a service that runs no dialog of its own, end the start (the wlr portal blocked in
// its Start handler answers neither the person nor anyone else).
constexpr int kDialogProbeEveryMs = 3000;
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
// within this time when the desktop needs no person: a kept choice, a portal that asks no one.
constexpr int kDialogAfterMs = 400;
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

struct Service {
    QString busName;
    QString program; // as the person or the log knows it
};

// The portal and the back ends that cast, as xdg-desktop-portal itself finds them (its portals
// folder: a .portal file per back end, its bus name and interfaces). Those not running are not on
// the bus and answer no ping: they are left out then.
const QList<Service>& castingServices()
{
    static const QList<Service> services = [] {
        QList<Service> found{{kService, QStringLiteral("xdg-desktop-portal")}};
        QString folder = qEnvironmentVariable("XDG_DESKTOP_PORTAL_DIR");
        if (folder.isEmpty())
            folder = QStringLiteral("/usr/share/xdg-desktop-portal/portals");
        for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("*.portal")}, QDir::Files)) {
            // Read by hand: QSettings takes the ';' between the interfaces for a comment.
            QFile portal(file.filePath());
            if (!portal.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            QString name, interfaces;
            for (const QString& line : QString::fromUtf8(portal.readAll()).split(QLatin1Char('\n'))) {
                if (line.startsWith(QLatin1String("DBusName=")))
                    name = line.mid(9).trimmed();
                else if (line.startsWith(QLatin1String("Interfaces=")))
                    interfaces = line.mid(11);
            }
            if (!name.isEmpty() && interfaces.split(QLatin1Char(';')).contains(QLatin1String("org.freedesktop.impl.portal.ScreenCast")))
                found.append({name, QStringLiteral("xdg-desktop-portal-") + file.completeBaseName()});
        }
        return found;
    }();
    return services;
}

// Whether the process of a back end runs a program of its own: the wlr portal runs its chooser (the
// person's dialog) as its child and answers nothing, not even a ping, until it ends.
bool childrenOf(qint64 pid)
{
    for (const QString& task : QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(QStringLiteral("/proc/%1/task/%2/children").arg(pid).arg(task));
        if (children.open(QIODevice::ReadOnly) && !children.readAll().trimmed().isEmpty())
            return true;
    }
    return false;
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
    , m_dialogProbe(new QTimer(this))
{
    m_dialogTimer->setSingleShot(true);
    m_dialogTimer->setInterval(kDialogAfterMs);
    connect(m_dialogTimer, &QTimer::timeout, this, &PortalConversation::onDialogWaiting);
    m_stepTimer->setSingleShot(true);
    m_stepTimer->setInterval(kStepBoundMs);
    connect(m_stepTimer, &QTimer::timeout, this, &PortalConversation::onStepOverdue);
    connect(m_dialogProbe, &QTimer::timeout, this, &PortalConversation::onDialogProbe);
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
    if (m_dialogTold || (m_step != Step::SelectSources && m_step != Step::Start))
        return;
    m_dialogTold = true;
    tell(CastProgress::DialogWaiting);
}

void PortalConversation::dialogAnswered()
{
    m_dialogTimer->stop();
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
    if (step == Step::SelectSources || step == Step::Start)
        m_dialogTimer->start();
    // Start's Response waits for the person; its reply (the request's handle) does not.
    boundStep(step == Step::Start ? QStringLiteral("the reply to Start") : method);
    // The reply comes before the Response (the portal answers the call, then the request), so a
    // failed call is heard while this step is still the one under way.
    call(message, [this, method, step](const QDBusMessage& reply) {
        if (reply.type() != QDBusMessage::ReplyMessage)
            finish({failureOf(reply), QStringLiteral("%1 failed: %2 (%3)").arg(method, reply.errorMessage(), reply.errorName())});
        else if (step == Step::Start)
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
    if (m_watchTimer)
        m_watchTimer->stop();
    m_watchChanged = nullptr;
    m_watchSkip = nullptr;
    m_watchProbing = false;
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
    unboundStep();
    m_dialogSilences = 0;
    m_dialogProbe->start(kDialogProbeEveryMs);
}

void PortalConversation::onDialogProbe()
{
    if (!m_done || m_step != Step::Start || m_dialogProbing)
        return;
    m_dialogProbing = true;
    const uint64_t bound = m_bounds;
    probe([this, bound](const QString& silent) {
        m_dialogProbing = false;
        if (bound != m_bounds || !m_done || m_step != Step::Start)
            return;
        m_dialogSilences = silent.isEmpty() ? 0 : m_dialogSilences + 1;
        if (m_dialogSilences < 2)
            return;
        CastOutcome outcome{CastOutcome::Unanswered,
                            QStringLiteral("%1 does not answer on the bus (not even its ping, twice) while Start waits, "
                                           "and runs no dialog")
                                .arg(silent)};
        outcome.silentService = silent;
        finish(outcome);
    });
}

void PortalConversation::boundStep(const QString& what)
{
    ++m_bounds;
    m_stepName = what;
    m_stepSince = std::chrono::steady_clock::now();
    m_stepTimer->start(kStepBoundMs);
}

void PortalConversation::unboundStep()
{
    ++m_bounds;
    m_stepTimer->stop();
    m_dialogProbe->stop();
}

void PortalConversation::onStepOverdue()
{
    if (!m_done)
        return;
    const uint64_t bound = m_bounds;
    const qint64 waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_stepSince).count();
    LOL_INFO << "[ScreenCastPortal] " << m_stepName << " has had no answer for " << waited
             << " ms: are the desktop's screen-sharing services there?";
    probe([this, bound, waited](const QString& silent) {
        if (bound != m_bounds || !m_done)
            return; // answered meanwhile, or ended
        if (!silent.isEmpty()) {
            CastOutcome outcome{CastOutcome::Unanswered,
                                QStringLiteral("%1 does not answer on the bus (not even its ping): %2 had no answer "
                                               "within %3 s")
                                    .arg(silent, m_stepName)
                                    .arg((waited + 999) / 1000)};
            outcome.silentService = silent;
            finish(outcome);
            return;
        }
        const qint64 now =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_stepSince).count();
        // SelectSources may show the dialog on some desktops: a live service is given the person's time.
        if (now >= slowStepMs() && m_step != Step::SelectSources) {
            finish({CastOutcome::Unanswered, QStringLiteral("%1 had no answer within %2 s, though the desktop's "
                                                            "screen-sharing services answer the bus")
                                                 .arg(m_stepName)
                                                 .arg(now / 1000)});
            return;
        }
        m_stepTimer->start(kStepBoundMs); // slow, not hung: a back end that the bus starts anew
    });
}

void PortalConversation::probe(std::function<void(const QString& silent)> then)
{
    if (!m_bus.isConnected()) {
        then(QString());
        return;
    }
    struct Round {
        int left = 0;
        QString silent;
        std::function<void(const QString&)> then;
    };
    auto round = std::make_shared<Round>();
    round->then = std::move(then);
    round->left = castingServices().size();
    for (const Service& service : castingServices()) {
        QDBusMessage ping = QDBusMessage::createMethodCall(service.busName, QStringLiteral("/"), kPeer, QStringLiteral("Ping"));
        ping.setAutoStartService(false); // a back end not running is not started by the question
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(ping, kPingMs), this);
        m_pending.insert(watcher);
        const QString program = service.program;
        const QString busName = service.busName;
        const bool backEnd = busName != kService;
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, program, busName, backEnd, round] {
            m_pending.erase(watcher);
            watcher->deleteLater();
            if (noAnswer(watcher->reply()) && round->silent.isEmpty() && !(backEnd && runsItsDialog(busName)))
                round->silent = program;
            if (--round->left == 0)
                round->then(round->silent);
        });
    }
}

bool PortalConversation::runsItsDialog(const QString& busName)
{
    // Asked of the bus itself, which answers at once (not of the desktop).
    QDBusMessage ask = QDBusMessage::createMethodCall(kBus, kBusPath, kBus, QStringLiteral("GetConnectionUnixProcessID"));
    ask << busName;
    const QDBusMessage reply = m_bus.call(ask, QDBus::Block, kPingMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    return childrenOf(reply.arguments().first().toLongLong());
}

void PortalConversation::watchService(int everyMs, std::function<bool()> skip,
                                      std::function<void(const QString& silent)> changed)
{
    if (!m_watchTimer) {
        m_watchTimer = new QTimer(this);
        connect(m_watchTimer, &QTimer::timeout, this, &PortalConversation::onWatch);
    }
    m_watchSkip = std::move(skip);
    m_watchChanged = std::move(changed);
    m_watchSilent.clear();
    m_watchTimer->start(everyMs);
}

void PortalConversation::onWatch()
{
    if (m_watchProbing || !m_watchChanged || (m_watchSkip && m_watchSkip()))
        return;
    m_watchProbing = true;
    probe([this](const QString& silent) {
        m_watchProbing = false;
        if (!m_watchChanged || silent == m_watchSilent)
            return;
        if (silent.isEmpty())
            LOL_INFO << "[ScreenCastPortal] " << m_watchSilent << " answers again";
        else
            LOL_WARNING << "[ScreenCastPortal] " << silent
                        << " does not answer on the bus (not even its ping): the shared pictures stopped with it";
        m_watchSilent = silent;
        m_watchChanged(silent);
    });
}

} // namespace platform::screencast
