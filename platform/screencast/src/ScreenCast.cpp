#include "screencast/ScreenCast.h"

#include "screencast/ScreenCastEvents.h"
#include "screencast/ScreenCastPortal.h"
#include "screencast/ScreenRepaint.h"
#include "screencast/SourceName.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <registry/RegistryKey.h>

#include <atomic>

namespace platform::screencast {
namespace {

const QString kUserKey = QStringLiteral("Software\\Velto\\Lumaportal Client");
const QString kTokenValue = QStringLiteral("ScreenCastRestoreToken");

std::mutex g_mutex; // the shared cast and the store
std::weak_ptr<ScreenCast> g_current; // written under g_mutex and g_runningMutex
std::mutex g_runningMutex;           // lets running() read it while a start waits for the person
bool g_askAgain = false;
std::atomic<bool> g_forgetKept{false};
std::atomic<int> g_choice{0};
// The last picture of the last cast, what that cast showed (its type and announced size) and the
// restore token it handed out: only a cast restored from that token shows the same source for sure.
StreamFrame g_lastPicture;
QString g_lastSource;
QString g_lastHandedOut;
constexpr int kSeedAfterMs = 1000;
// A cast without a picture this long after its start has the desktop draw its screens once more
// (ScreenRepaint: a still screen that an earlier copy took sends nothing otherwise), then again each
// kRepaintEveryMs while none comes (a portal may lose the copy it made meanwhile), at most
// kMostRepaints times; each waits up to kRepaintWaitMs for the drawing.
constexpr int kRepaintAfterMs = 300;
constexpr int kRepaintEveryMs = 2000;
constexpr int kMostRepaints = 5;
constexpr int kRepaintWaitMs = 3000;
// Set once the desktop turned out to have no way of drawing its screens again (GNOME: its casts
// send their first picture anyway).
std::atomic<bool> g_noRepaint{false};
// The registry shows the node right after the stream connects; a producer that never does leaves
// the source unnamed.
constexpr int kDescriptionWaitMs = 500;
// Apart from g_mutex, which a start holds while the person chooses: letting go of control never waits
// for a dialog.
// The same holds for the bus and the parent window, which the window sets while a dialog may wait.
std::mutex g_controlMutex;
bool g_controlWanted = false;
ScreenCast::ControlTold g_controlTold;
QString g_busAddress;
QString g_parentWindow;
// Told once per run of the client.
std::atomic<bool> g_screensOnlyTold{false};

// Whether the desktop's portal copies its screens on demand, keeping what changed until it has a free
// buffer and then sending all of it (the wlr portal of sway and other wlroots desktops, as the portal
// itself picks its back end by XDG_CURRENT_DESKTOP): its cast's pictures may then wait in their
// buffers until the share takes them, and those passed over go back unread. A desktop that draws
// each change into a buffer as it draws it (GNOME) loses a change it finds no buffer for: there the
// buffers go back at once.
bool desktopKeepsChanges()
{
    for (const QString& desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':')))
        if (desktop.compare(QLatin1String("sway"), Qt::CaseInsensitive) == 0 ||
            desktop.compare(QLatin1String("wlroots"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

ScreenCast::TokenStore& store()
{
    static ScreenCast::TokenStore s{
        [] { return registry::RegistryKey(registry::Hive::CurrentUser, kUserKey).value(kTokenValue).toString(); },
        [](const QString& token) {
            registry::RegistryKey key(registry::Hive::CurrentUser, kUserKey);
            if (token.isEmpty())
                key.remove(kTokenValue);
            else
                key.setValue(kTokenValue, token);
            key.sync();
        }};
    return s;
}

} // namespace

std::shared_ptr<ScreenCast> ScreenCast::acquire(int dialogTimeoutMs)
{
    // Declared before the lock: a lost cast whose last holder this is ends after the lock is let go
    // (its destructor takes the lock).
    std::shared_ptr<ScreenCast> current;
    // Held while starting: a second capture waits for the first one's dialog instead of opening
    // another.
    std::lock_guard<std::mutex> lock(g_mutex);
    current = g_current.lock();
    if (current && current->loss() == Loss::NotLost && !current->superseded())
        return current;
    std::shared_ptr<ScreenCast> cast(new ScreenCast);
    cast->start(dialogTimeoutMs);
    if (cast->loss() == Loss::Cancelled && current && current->loss() == Loss::NotLost) {
        // A new choice asked for while sharing, then cancelled: the share goes on as it was, with
        // the source chosen before (the state before the dialog), and serves this choice.
        LOL_INFO << "[ScreenCast::acquire] the new choice was cancelled in the desktop's dialog; the "
                 << current->m_sourceKind << " shared before stays shared";
        current->m_choice = g_choice.load();
        return current;
    }
    std::lock_guard<std::mutex> running(g_runningMutex);
    g_current = cast;
    return cast;
}

void ScreenCast::askAgain()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_askAgain = true;
    ++g_choice;
}

void ScreenCast::forgetKeptChoice()
{
    g_forgetKept = true; // not under g_mutex: a start may hold it while the person chooses
}

bool ScreenCast::superseded() const
{
    return m_choice != g_choice.load();
}

void ScreenCast::setBusAddress(const QString& address)
{
    std::lock_guard<std::mutex> lock(g_controlMutex);
    g_busAddress = address;
}

void ScreenCast::setParentWindow(const QString& window)
{
    std::lock_guard<std::mutex> lock(g_controlMutex);
    g_parentWindow = window;
}

QString ScreenCast::x11ParentWindow(quint64 xid)
{
    return xid == 0 ? QString() : QStringLiteral("x11:%1").arg(xid, 0, 16);
}

QString ScreenCast::controlMissing()
{
    QString bus;
    {
        std::lock_guard<std::mutex> lock(g_controlMutex);
        bus = g_busAddress;
    }
    return ScreenCastPortal(bus).controlMissing();
}

void ScreenCast::setControlWanted(bool wanted, ControlTold told)
{
    std::lock_guard<std::mutex> lock(g_controlMutex);
    g_controlWanted = wanted;
    g_controlTold = std::move(told);
}

std::shared_ptr<ScreenCast> ScreenCast::running()
{
    std::shared_ptr<ScreenCast> current;
    {
        std::lock_guard<std::mutex> lock(g_runningMutex);
        current = g_current.lock();
    }
    if (current && current->loss() != Loss::NotLost)
        return {};
    return current;
}

void ScreenCast::setTokenStore(TokenStore s)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    store() = std::move(s);
}

ScreenCast::~ScreenCast()
{
    if (m_stream && m_startLoss == Loss::NotLost) {
        const StreamFrame last = m_stream->latest();
        std::lock_guard<std::mutex> lock(g_mutex);
        if (last.sequence > 0) {
            g_lastPicture = last;
            g_lastSource = m_sourceKey;
            g_lastHandedOut = m_handedOut;
        }
    }
    m_stream.reset(); // before the session: the node goes with it
    m_portal.reset();
}

// Under g_mutex.
void ScreenCast::start(int dialogTimeoutMs)
{
    const bool forget = g_forgetKept.exchange(false);
    QString token = g_askAgain || forget ? QString() : store().load();
    g_askAgain = false;
    m_choice = g_choice.load();
    CastRequest request;
    request.types = Monitor | Window;
    request.restoreToken = token;
    ControlTold told;
    QString bus;
    {
        std::lock_guard<std::mutex> lock(g_controlMutex);
        request.control = g_controlWanted;
        told = g_controlTold;
        bus = g_busAddress;
        request.parentWindow = g_parentWindow;
    }
    const bool control = request.control;
    request.progress = [](CastProgress progress) {
        ScreenCastEvents* events = ScreenCastEvents::instance();
        switch (progress) {
        case CastProgress::ScreensOnly:
            if (g_screensOnlyTold.exchange(true))
                return;
            LOL_INFO << "[ScreenCast::start] this desktop shares whole screens only: its portal offers no windows";
            emit events->screensOnly();
            break;
        case CastProgress::DialogWaiting:
            LOL_INFO << "[ScreenCast::start] waiting for the person's choice in the desktop's dialog";
            emit events->dialogWaiting(true);
            break;
        case CastProgress::DialogDone:
            emit events->dialogWaiting(false);
            break;
        }
    };
    m_portal = std::make_unique<ScreenCastPortal>(bus);
    const CastOutcome outcome = m_portal->start(request, dialogTimeoutMs);
    switch (outcome.status) {
    case CastOutcome::Started:
        break;
    case CastOutcome::Cancelled:
        m_startLoss = Loss::Cancelled;
        break;
    case CastOutcome::NoPortal:
        m_startLoss = Loss::NoPortal;
        break;
    case CastOutcome::Failed:
    case CastOutcome::TimedOut:
        m_startLoss = Loss::Failed;
        break;
    }
    if (m_startLoss != Loss::NotLost) {
        m_startReason = outcome.reason;
        LOL_WARNING << "[ScreenCast::start] no screen cast: " << outcome.reason;
        return;
    }
    m_sourceKind = outcome.sourceType == Window ? QStringLiteral("window") : QStringLiteral("screen");
    m_sourceKey = QStringLiteral("%1 %2x%3").arg(m_sourceKind).arg(outcome.size.width()).arg(outcome.size.height());
    m_started = std::chrono::steady_clock::now();
    m_restoredFrom = token;
    m_handedOut = outcome.restoreToken;
    // A token is used once: the portal hands out the one for next time with each start.
    if (outcome.restoreToken != token)
        store().save(outcome.restoreToken);
    m_nodeId = outcome.nodeId;
    m_announcedSize = outcome.size;
    if (control) {
        m_controlGranted = outcome.controlReason.isEmpty();
        m_controlReason = outcome.controlReason;
        m_controlRefusedByPerson = outcome.controlRefusedByPerson;
        if (m_controlGranted)
            LOL_INFO << "[ScreenCast::start] the room may control keyboard and pointer through the desktop's "
                        "remote-desktop session";
        else if (!told) // else the listener's line says it
            LOL_WARNING << "[ScreenCast::start] no control from the room: " << m_controlReason;
        if (told)
            told(m_controlGranted, m_controlRefusedByPerson, m_controlReason);
    }
    LOL_INFO << "[ScreenCast::start] the desktop shares a " << m_sourceKind << " (node " << outcome.nodeId << ", "
             << outcome.size.width() << "x" << outcome.size.height() << ", "
             << (token.isEmpty() ? "chosen in the desktop's dialog" : "from the kept choice, without the dialog") << ")";
    QString error;
    // Its readers (the screen and duplication back ends) take every picture in turn.
    const bool lend = desktopKeepsChanges();
    m_stream = PipeWireStream::connectInOrder(outcome.fd, outcome.nodeId, &error, lend);
    LOL_INFO << "[ScreenCast::start] "
             << (lend ? "the desktop keeps its changes until a buffer is free: pictures wait in their buffers until the "
                        "share takes them"
                      : "each buffer goes back to the desktop as it comes");
    if (!m_stream) {
        m_startLoss = Loss::Failed;
        m_startReason = error;
        return;
    }
    if (m_sourceKind == QLatin1String("window"))
        m_stream->refreshWhenStale();
    m_sourceName = nameOfSource(m_stream->nodeDescription(kDescriptionWaitMs));
    LOL_INFO << "[ScreenCast::start] the shared " << m_sourceKind << " is named \"" << m_sourceName << "\"";
    emit ScreenCastEvents::instance()->started(m_sourceKind, m_sourceName);
}

ScreenCastEvents* ScreenCastEvents::instance()
{
    static ScreenCastEvents* events = new ScreenCastEvents; // lives as long as the process
    return events;
}

StreamFrame ScreenCast::picture(int timeoutMs)
{
    if (!m_stream)
        return {};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        StreamFrame frame = m_stream->latest();
        if (frame.sequence > 0 || m_stream->ended())
            return frame;
        if (timeoutMs > 0) // a look that does not wait never waits for the drawing either
            repaintIfStill();
        const auto now = std::chrono::steady_clock::now();
        if (now - m_started >= std::chrono::milliseconds(kSeedAfterMs)) {
            std::lock_guard<std::mutex> lock(g_mutex);
            // A choice made in the dialog may be another screen of the same size (the wlr portal
            // tells no screen's place): the last picture, perhaps of the screen left and painted
            // while the share was paused, never stands in for it.
            if (g_lastPicture.sequence > 0 && g_lastSource == m_sourceKey && !m_restoredFrom.isEmpty() &&
                m_restoredFrom == g_lastHandedOut)
                return g_lastPicture;
        }
        if (now >= deadline)
            return frame;
        const auto slice = std::min(deadline - now, std::chrono::steady_clock::duration(std::chrono::milliseconds(100)));
        m_stream->waitNewer(0, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(slice).count()) + 1,
                            &frame);
    }
}

void ScreenCast::repaintIfStill()
{
    // One reader draws, the others go on waiting for the picture.
    std::unique_lock<std::mutex> lock(m_repaintMutex, std::try_to_lock);
    if (!lock.owns_lock() || g_noRepaint || m_repaints >= kMostRepaints)
        return;
    const auto due = m_started + std::chrono::milliseconds(kRepaintAfterMs + m_repaints * kRepaintEveryMs);
    if (std::chrono::steady_clock::now() < due || m_stream->latest().sequence > 0)
        return;
    ++m_repaints;
    QString why;
    const ScreenRepaint::Result result =
        ScreenRepaint::drawOnce(qEnvironmentVariable("WAYLAND_DISPLAY"), kRepaintWaitMs, &why);
    switch (result) {
    case ScreenRepaint::Result::Drawn:
        LOL_INFO << "[ScreenCast::picture] no picture yet "
                 << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_started)
                        .count()
                 << " ms after the start: the desktop drew its screens once more, unchanged (" << m_repaints << " of "
                 << kMostRepaints << ")";
        break;
    case ScreenRepaint::Result::Unavailable:
        g_noRepaint = true;
        LOL_INFO << "[ScreenCast::picture] no picture yet, and the desktop cannot be asked to draw its screens "
                    "again: "
                 << why;
        break;
    case ScreenRepaint::Result::TimedOut:
        LOL_WARNING << "[ScreenCast::picture] no picture yet; asked to draw its screens again, the desktop: " << why;
        break;
    }
}

QSize ScreenCast::streamSize() const
{
    const StreamFrame frame = m_stream ? m_stream->latest() : StreamFrame();
    if (frame.sequence > 0)
        return QSize(frame.width, frame.height);
    return m_announcedSize;
}

void ScreenCast::pointerMotion(double x, double y)
{
    if (m_controlGranted)
        m_portal->pointerMotionAbsolute(m_nodeId, x, y);
}

void ScreenCast::pointerButton(int button, bool pressed)
{
    if (m_controlGranted)
        m_portal->pointerButton(button, pressed);
}

void ScreenCast::pointerAxisDiscrete(uint32_t axis, int steps)
{
    if (m_controlGranted)
        m_portal->pointerAxisDiscrete(axis, steps);
}

void ScreenCast::keyboardKeysym(int keysym, bool pressed)
{
    if (m_controlGranted)
        m_portal->keyboardKeysym(keysym, pressed);
}

ScreenCast::Loss ScreenCast::loss() const
{
    if (m_startLoss != Loss::NotLost)
        return m_startLoss;
    if (m_portal->closedByDesktop())
        return Loss::Ended;
    if (m_stream->ended())
        return m_stream->unreadable() ? Loss::Failed : Loss::Ended;
    return Loss::NotLost;
}

QString ScreenCast::lossReason() const
{
    if (m_startLoss != Loss::NotLost)
        return m_startReason;
    if (m_portal->closedByDesktop())
        return QStringLiteral("the desktop closed the screen-cast session");
    return m_stream->endReason();
}

} // namespace platform::screencast
