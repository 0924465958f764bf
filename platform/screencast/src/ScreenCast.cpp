#include "screencast/ScreenCast.h"

#include "screencast/ScreenCastEvents.h"
#include "screencast/ScreenCastPortal.h"
#include "screencast/ScreenRepaint.h"
#include "screencast/SourceName.h"
#include "screencast/StartCancel.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <registry/RegistryKey.h>

#include <atomic>
#include <cstdlib>
#include <condition_variable>
#include <iterator>
#include <utility>
#include <vector>

namespace platform::screencast {
namespace {

const QString kUserKey = QStringLiteral("Software\\Velto\\Lumaportal Client");
// The kept choice, one record (CastChoice::record).
const QString kChoiceValue = QStringLiteral("ScreenCastChoice");
// Earlier clients kept a restore token alone, also one older than the person's last choice (one not
// to be kept left it in place): what it shows is not known, and it is never used.
const QString kFormerTokenValue = QStringLiteral("ScreenCastRestoreToken");

// Lock order: g_mutex, then g_runningMutex or g_controlMutex (leaves). A start lets go of g_mutex
// while the desktop is asked and while its stream links (g_starting tells the others).
std::mutex g_mutex; // the shared cast and the store
std::condition_variable g_startEnded; // with g_mutex: g_starting went false, or a waiter's start was given up
bool g_starting = false; // under g_mutex: a start asks the desktop now
std::weak_ptr<ScreenCast> g_current; // written under g_mutex and g_runningMutex
std::mutex g_runningMutex;           // lets running() read it while a start waits for the person
// The person's request for a new choice (askAgain): its number (a cast serves the request it was
// started for, see superseded), whether it is still to be answered in the desktop's dialog (held
// through every start given up or failed before the person answers it: a choice made, or Cancel), and
// the token that gives up a start made for it while a cast runs (withdrawNewChoice).
struct NewChoice {
    std::atomic<int> number{0};
    bool open = false; // under g_mutex
    std::shared_ptr<StartCancel> withdrawn = std::make_shared<StartCancel>(); // under g_mutex
};
NewChoice g_newChoice;
// The share going now (shareGoes): the cast it holds while its captures come and go, and the choice
// it shows (also once that cast was lost: a cast started anew for the share starts from it). Under
// g_mutex; `number` counts the shares that ended, read by any thread. Never destroyed: a cast held
// when the process ends is left to the desktop, which closes what a client that left the bus had.
struct Share {
    bool going = false;
    std::shared_ptr<ScreenCast> cast;
    CastChoice choice;
    std::atomic<int> number{0};
};
Share& share()
{
    static Share* s = new Share;
    return *s;
}
// The last picture of the last cast, what that cast showed (its type and announced size) and the
// restore token it handed out: only a cast restored from that token shows the same source for sure.
struct LastCast {
    StreamFrame picture;
    QString source;
    QString handedOut;
};
LastCast g_last; // under g_mutex
// The conversations of starts given up while another cast ran, on a desktop whose back end ends with
// the request of their dialog (see CastRequest::withdrawn): kept, with their bus connections and the
// requests the portal holds for them, as long as the client runs, since letting go of one ends every
// cast of that back end, also one started later. Under g_mutex; never destroyed.
std::vector<std::unique_ptr<ScreenCastPortal>>& withdrawnConversations()
{
    static auto* kept = new std::vector<std::unique_ptr<ScreenCastPortal>>;
    return *kept;
}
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
// Apart from g_mutex: letting go of control, the bus and the parent window, which the window sets
// while a dialog may wait, never wait for a start.
std::mutex g_controlMutex;
bool g_controlWanted = false;
ScreenCast::ControlTold g_controlTold;
QString g_busAddress;
QString g_parentWindow;
// A start that failed on the desktop's side (CastOutcome::Failed) is asked again after each of these
// pauses in turn, then given up: GNOME 43's portal back end ends whenever a session is closed while
// its dialog shows, the bus starts it again at the next request, and that request fails ("No such
// interface") while the new back end sets itself up, which takes up to about a second on a busy
// machine. Nothing is told meanwhile.
constexpr int kRetryDelaysMs[] = {250, 500, 1000, 2000};
// After a start a service left unanswered, the desktop's services are asked this often until all
// answer again (the window then says so in the past tense).
constexpr int kAnswersAgainEveryMs = 3000;
// That watch, on a conversation of its own; replaced by the next start, let go of when the client
// ends. Under g_mutex.
ScreenCastPortal* g_answersAgain = nullptr;
// Mirrors g_starting for the watch, which does not take g_mutex: while a new start runs, its dialog
// (the wlr portal's chooser) may hold the back end, which then answers no ping.
std::atomic<bool> g_startUnderWay{false};
// Told once per run of the client.
std::atomic<bool> g_screensOnlyTold{false};
// Cancelled when the client ends (endStarts).
const std::shared_ptr<StartCancel>& ending()
{
    static const std::shared_ptr<StartCancel> token = std::make_shared<StartCancel>();
    return token;
}

// Runs `wake` while it lives, whenever `token` is cancelled.
class WakeOnCancel {
public:
    WakeOnCancel(const std::shared_ptr<StartCancel>& token, std::function<void()> wake)
        : m_token(token)
        , m_id(token->listen(std::move(wake)))
    {
    }
    ~WakeOnCancel() { m_token->forget(m_id); }
    WakeOnCancel(const WakeOnCancel&) = delete;
    WakeOnCancel& operator=(const WakeOnCancel&) = delete;

private:
    std::shared_ptr<StartCancel> m_token;
    uint64_t m_id;
};

// Whether the desktop's portal back end ends when the request of its dialog is closed, by the client
// or by the portal as the client leaves the bus (GNOME 43's xdg-desktop-portal-gnome, by SIGSEGV),
// every cast it made ending with it: there a new choice withdrawn while a cast runs closes only its
// session, which closes the dialog and ends nothing (tried in tests/support/gnome's rig).
bool backEndEndsWithItsDialogsRequest()
{
    for (const QString& desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':')))
        if (desktop.compare(QLatin1String("GNOME"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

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

// Waits `ms` unless `stop` is cancelled first; true when it was.
bool pauseUnlessGivenUp(const std::shared_ptr<StartCancel>& stop, int ms)
{
    auto woken = std::make_shared<std::pair<std::mutex, std::condition_variable>>();
    const WakeOnCancel wake(stop, [woken] {
        { std::lock_guard<std::mutex> lock(woken->first); }
        woken->second.notify_all();
    });
    std::unique_lock<std::mutex> lock(woken->first);
    return woken->second.wait_for(lock, std::chrono::milliseconds(ms), [&stop] { return stop->cancelled(); });
}

ScreenCast::ChoiceStore& store()
{
    static ScreenCast::ChoiceStore s{
        [] {
            registry::RegistryKey key(registry::Hive::CurrentUser, kUserKey);
            if (key.contains(kFormerTokenValue)) {
                LOL_INFO << "[ScreenCast] an earlier client's kept screen-cast choice is not used (what it shows is not "
                            "known): the desktop's dialog asks once";
                key.remove(kFormerTokenValue);
                key.sync();
            }
            return CastChoice::fromRecord(key.value(kChoiceValue).toString());
        },
        [](const CastChoice& choice) {
            registry::RegistryKey key(registry::Hive::CurrentUser, kUserKey);
            if (choice.kept())
                key.setValue(kChoiceValue, choice.record());
            else
                key.remove(kChoiceValue);
            key.sync();
        }};
    return s;
}

// The choice of the share going on whose cast has to start anew (nothing for a new share). Under g_mutex.
CastChoice shareOwnChoice() { return share().going ? share().choice : CastChoice(); }

// Whether the next start shows the dialog (under g_mutex).
bool nextStartAsks()
{
    if (g_newChoice.open)
        return true;
    const CastChoice own = shareOwnChoice();
    return own.made() ? !own.kept() : !store().load().kept();
}

// The cast the share going holds from now on, showing `choice` (under g_mutex); the one it held
// before is handed to `letGo`, for its holder to end outside the lock.
void holdForShare(const std::shared_ptr<ScreenCast>& cast, const CastChoice& choice, std::shared_ptr<ScreenCast>* letGo)
{
    Share& s = share();
    if (!s.going)
        return;
    s.choice = choice;
    if (s.cast == cast)
        return;
    *letGo = std::move(s.cast);
    s.cast = cast;
}

// The desktop cannot show what `token` kept (it refused it, or the source is gone): the kept choice
// of it, and the share's own, are forgotten (under g_mutex).
void forgetToken(const QString& token)
{
    if (token.isEmpty())
        return;
    if (store().load().token == token)
        store().save({});
    if (share().choice.token == token)
        share().choice.token.clear();
}

} // namespace

int ScreenCast::desktopDialogTimeoutMs()
{
    constexpr int kFiveMinutesMs = 5 * 60 * 1000;
    const char* injected = std::getenv("LUMA_DESKTOP_DIALOG_TIMEOUT_MS");
    if (!injected || !*injected)
        return kFiveMinutesMs;
    char* end = nullptr;
    const long ms = std::strtol(injected, &end, 10);
    return *end == '\0' && ms > 0 && ms <= kFiveMinutesMs ? static_cast<int>(ms) : kFiveMinutesMs;
}

std::shared_ptr<ScreenCast> ScreenCast::acquire(int dialogTimeoutMs, const std::shared_ptr<StartCancel>& cancel)
{
    // Declared before the lock: a lost cast whose last holder this is ends after the lock is let go
    // (its destructor takes the lock), as does the one the share held before.
    std::shared_ptr<ScreenCast> current;
    std::shared_ptr<ScreenCast> letGo;
    // Whether the next start shows the dialog, told once the lock is let go (after the running cast
    // is settled: no other start comes between).
    struct TellChoice {
        bool due = false;
        bool asks = false;
        ~TellChoice()
        {
            if (due)
                emit ScreenCastEvents::instance()->choiceAsked(asks);
        }
    } told;
    const std::shared_ptr<StartCancel> stop = StartCancel::either(cancel, ending());
    // Listening before the lock: a listener takes it (and runs at once on a token already cancelled).
    const WakeOnCancel wake(stop, [] {
        { std::lock_guard<std::mutex> lock(g_mutex); }
        g_startEnded.notify_all();
    });
    std::unique_lock<std::mutex> lock(g_mutex);
    // One start at a time: a second capture waits for the first one's dialog instead of opening
    // another, and gives up waiting once it is stopped itself.
    g_startEnded.wait(lock, [&stop] { return !g_starting || stop->cancelled(); });
    std::shared_ptr<ScreenCast> cast(new ScreenCast);
    if (stop->cancelled()) {
        cast->m_startLoss = Loss::GivenUp;
        cast->m_startReason = QStringLiteral("the start was given up before the desktop was asked");
        return cast;
    }
    current = g_current.lock();
    if (current && current->loss() == Loss::NotLost && !current->superseded() && current->ofShareNow()) {
        holdForShare(current, current->m_choice, &letGo);
        return current;
    }
    // A new choice asked for while a cast runs (a switch) may be withdrawn while its dialog waits. On
    // a desktop whose back end would end the running cast with the switch's request, every end of
    // the switch's start (withdrawn, its capture stopped) closes its session alone.
    const bool switching = g_newChoice.open && current && current->loss() == Loss::NotLost;
    std::shared_ptr<StartCancel> startStop = stop;
    std::shared_ptr<StartCancel> withdrawn;
    if (switching && backEndEndsWithItsDialogsRequest())
        withdrawn = StartCancel::either(stop, g_newChoice.withdrawn);
    else if (switching)
        startStop = StartCancel::either(stop, g_newChoice.withdrawn);
    g_starting = true;
    g_startUnderWay = true;
    cast->start(dialogTimeoutMs, startStop, withdrawn, lock);
    g_starting = false;
    g_startUnderWay = false;
    g_startEnded.notify_all();
    told.asks = nextStartAsks();
    told.due = true;
    if ((cast->loss() == Loss::Cancelled || cast->loss() == Loss::GivenUp) && current &&
        current->loss() == Loss::NotLost) {
        // A new choice asked for while sharing, then cancelled: the share goes on as it was, with
        // the source chosen before (the state before the dialog), and serves this choice. Given up
        // (the capture stopped while the dialog waited, or the new choice withdrawn): the share it
        // served goes on as it was too.
        LOL_INFO << "[ScreenCast::acquire] the new choice was "
                 << (cast->loss() == Loss::Cancelled ? "cancelled in the desktop's dialog" : "given up") << "; the "
                 << current->sourceKind() << " shared before stays shared";
        if (cast->loss() == Loss::Cancelled)
            current->m_asked = g_newChoice.number.load();
        if (withdrawn && withdrawn->cancelled() && cast->m_portal)
            withdrawnConversations().push_back(std::move(cast->m_portal));
        return current;
    }
    if (cast->loss() == Loss::GivenUp)
        return cast; // not the running one: the next capture asks the desktop anew
    holdForShare(cast, cast->m_choice, &letGo);
    std::lock_guard<std::mutex> running(g_runningMutex);
    g_current = cast;
    return cast;
}

void ScreenCast::endStarts()
{
    LOL_INFO << "[ScreenCast::endStarts] the client ends: screen-cast starts under way and later ones are given up";
    ending()->cancel();
    ScreenCastPortal* watch;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        watch = g_answersAgain;
        g_answersAgain = nullptr;
    }
    delete watch;
}

void ScreenCast::askAgain()
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_newChoice.open || g_newChoice.withdrawn->cancelled())
            g_newChoice.withdrawn = std::make_shared<StartCancel>();
        g_newChoice.open = true;
        ++g_newChoice.number;
    }
    emit ScreenCastEvents::instance()->choiceAsked(true);
}

void ScreenCast::withdrawNewChoice()
{
    std::shared_ptr<StartCancel> withdrawn;
    std::shared_ptr<ScreenCast> current; // before the lock: it may end as this lets go of it
    bool asks = false;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        current = g_current.lock();
        if (!g_newChoice.open || !current || current->loss() != Loss::NotLost)
            return;
        g_newChoice.open = false;
        withdrawn = g_newChoice.withdrawn;
        // The cast running serves the request from now on: its holders go on with it.
        current->m_asked = g_newChoice.number.load();
        asks = nextStartAsks();
    }
    LOL_INFO << "[ScreenCast::withdrawNewChoice] the new choice is no longer asked for: a start under way for it is "
                "given up, the cast running goes on";
    withdrawn->cancel(); // outside the lock: the start's listener takes locks of its own
    emit ScreenCastEvents::instance()->choiceAsked(asks);
}

void ScreenCast::shareGoes(bool going)
{
    // Ended outside the lock (their destructor takes it).
    std::shared_ptr<ScreenCast> letGo;
    std::shared_ptr<ScreenCast> current;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        Share& s = share();
        if (s.going == going)
            return;
        s.going = going;
        if (going) {
            // Its first cast may have started before the share was told.
            current = g_current.lock();
            if (current && current->loss() == Loss::NotLost && current->ofShareNow()) {
                s.cast = current;
                s.choice = current->m_choice;
            }
        } else {
            ++s.number;
            letGo = std::move(s.cast);
            s.choice = {};
        }
    }
    letGo.reset();
    if (!going)
        emit ScreenCastEvents::instance()->choiceAsked(choiceAsked());
}

bool ScreenCast::choiceAsked()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return nextStartAsks();
}

bool ScreenCast::newChoiceAsked()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_newChoice.open)
        return true;
    const Share& s = share();
    return s.going && s.choice.made() && !s.choice.kept() && (!s.cast || s.cast->loss() != Loss::NotLost);
}

CastChoice ScreenCast::keptChoice()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_newChoice.open ? CastChoice() : store().load();
}

void ScreenCast::forgetKeptChoice()
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        store().save({});
        share().choice.token.clear();
    }
    emit ScreenCastEvents::instance()->choiceAsked(true);
}

void ScreenCast::forgetItsChoice()
{
    bool asks = false;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!m_choice.kept() || store().load().token != m_choice.token)
            return;
        LOL_INFO << "[ScreenCast] the kept " << m_choice.kind << " is gone: it is forgotten, the next Share asks";
        forgetToken(m_choice.token);
        asks = nextStartAsks();
    }
    emit ScreenCastEvents::instance()->choiceAsked(asks);
}

bool ScreenCast::superseded() const
{
    return m_asked != g_newChoice.number.load();
}

bool ScreenCast::ofShareNow() const
{
    return m_share == share().number.load();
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
    return ScreenCastPortal(bus).controlMissing(ending());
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

void ScreenCast::setChoiceStore(ChoiceStore s)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    store() = std::move(s);
}

ScreenCast::ChoiceStore ScreenCast::ChoiceStore::inMemory(const CastChoice& kept)
{
    auto held = std::make_shared<CastChoice>(kept);
    return {[held] { return *held; }, [held](const CastChoice& choice) { *held = choice.kept() ? choice : CastChoice(); }};
}

ScreenCast::~ScreenCast()
{
    if (m_stream && m_startLoss == Loss::NotLost) {
        const StreamFrame last = m_stream->latest();
        std::lock_guard<std::mutex> lock(g_mutex);
        if (last.sequence > 0)
            g_last = {last, m_sourceKey, m_choice.token};
    }
    if (m_portal)
        m_portal->stopWatch(); // it reads the stream
    m_stream.reset(); // before the session: the node goes with it
    m_portal.reset();
    if (!silentService().isEmpty())
        emit ScreenCastEvents::instance()->serviceSilent(QString()); // nothing of it is shared any more
}

void ScreenCast::start(int dialogTimeoutMs, const std::shared_ptr<StartCancel>& stop,
                       const std::shared_ptr<StartCancel>& withdrawn, std::unique_lock<std::mutex>& lock)
{
    // A new start asks the desktop itself: the watch of the last one's silent service is done.
    ScreenCastPortal* answersAgain = g_answersAgain;
    g_answersAgain = nullptr;
    const QString token = CastChoice::tokenForStart(store().load(), shareOwnChoice(), g_newChoice.open);
    m_asked = g_newChoice.number.load();
    m_share = share().number.load();
    CastRequest request;
    request.types = Monitor | Window;
    request.restoreToken = token;
    request.withdrawn = withdrawn;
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
    lock.unlock();
    delete answersAgain;
    CastOutcome outcome;
    for (size_t retry = 0;;) {
        m_portal = std::make_unique<ScreenCastPortal>(bus);
        outcome = m_portal->start(request, dialogTimeoutMs, stop);
        if (outcome.status == CastOutcome::TokenRefused && !request.restoreToken.isEmpty()) {
            // The desktop answered, and refuses the kept token (a hand edit, a damaged settings
            // file): it is forgotten, and the dialog asks at once.
            LOL_WARNING << "[ScreenCast::start] the desktop refuses the kept choice (" << outcome.reason
                        << "): it is forgotten, the desktop's dialog asks";
            m_portal.reset();
            lock.lock();
            forgetToken(request.restoreToken);
            lock.unlock();
            request.restoreToken.clear();
            continue; // not a hiccup: asked anew at once, without it
        }
        if (outcome.status != CastOutcome::Failed || retry == std::size(kRetryDelaysMs))
            break;
        LOL_INFO << "[ScreenCast::start] the desktop's side failed (" << outcome.reason << "); asked again in "
                 << kRetryDelaysMs[retry] << " ms";
        m_portal.reset(); // its session closed, its bus let go of, before the next is asked
        if (pauseUnlessGivenUp(stop, kRetryDelaysMs[retry])) {
            outcome = {CastOutcome::GivenUp, QStringLiteral("the start was given up while it waited to ask the desktop again")};
            break;
        }
        ++retry;
    }
    lock.lock();
    // Answered in the dialog (a choice, or Cancel): what the person asked for is done. A start given
    // up, failed or withdrawn unanswered leaves it asked: the next start shows the dialog again, never
    // the kept choice.
    if (outcome.status == CastOutcome::Started || outcome.status == CastOutcome::Cancelled)
        g_newChoice.open = false;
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
    case CastOutcome::Unanswered:
        m_startLoss = Loss::Unanswered;
        break;
    case CastOutcome::TokenRefused: // refused without a token: the desktop's policy
    case CastOutcome::Refused:
        m_startLoss = Loss::Refused;
        break;
    case CastOutcome::TimedOut:
        m_startLoss = Loss::TimedOut;
        break;
    case CastOutcome::GivenUp:
        m_startLoss = Loss::GivenUp;
        break;
    }
    if (m_startLoss != Loss::NotLost) {
        m_startReason = outcome.reason;
        if (outcome.status == CastOutcome::Unanswered && !ending()->cancelled()) {
            delete g_answersAgain; // one a start between left (none: g_starting)
            g_answersAgain = new ScreenCastPortal(bus);
            g_answersAgain->watchUntilAnswered(kAnswersAgainEveryMs,
                                               [] { emit ScreenCastEvents::instance()->unansweredAnswers(); });
        }
        if (m_startLoss == Loss::GivenUp)
            LOL_INFO << "[ScreenCast::start] no screen cast: " << outcome.reason;
        else
            LOL_WARNING << "[ScreenCast::start] no screen cast: " << outcome.reason;
        return;
    }
    m_choice.kind = outcome.sourceType == Window ? QStringLiteral("window") : QStringLiteral("screen");
    m_choice.token = outcome.restoreToken;
    m_sourceKey = QStringLiteral("%1 %2x%3").arg(m_choice.kind).arg(outcome.size.width()).arg(outcome.size.height());
    m_started = std::chrono::steady_clock::now();
    m_restoredFrom = request.restoreToken;
    // What the person chose replaces what was kept: a token is used once (the portal hands out the
    // one for next time with each start), and a choice not to be remembered (none handed out) keeps
    // nothing, so that the next start that would take the kept choice shows the dialog instead.
    store().save(CastChoice::keptAfterStart(m_choice));
    if (!m_choice.kept())
        LOL_INFO << "[ScreenCast::start] the desktop keeps no choice of this " << m_choice.kind
                 << " (the person did not let it): none is kept, the next share asks in the dialog";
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
    LOL_INFO << "[ScreenCast::start] the desktop shares a " << m_choice.kind << " (node " << outcome.nodeId << ", "
             << outcome.size.width() << "x" << outcome.size.height() << ", "
             << (request.restoreToken.isEmpty() ? "chosen in the desktop's dialog" : "from the kept choice, without the dialog")
             << ")";
    QString error;
    lock.unlock();
    // Its readers (the screen and duplication back ends) take every picture in turn.
    const bool lend = desktopKeepsChanges();
    m_stream = PipeWireStream::connectInOrder(outcome.fd, outcome.nodeId, &error, lend);
    LOL_INFO << "[ScreenCast::start] "
             << (lend ? "the desktop keeps its changes until a buffer is free: pictures wait in their buffers until the "
                        "share takes them"
                      : "each buffer goes back to the desktop as it comes");
    if (!m_stream) {
        lock.lock();
        m_startLoss = Loss::Failed;
        m_startReason = error;
        return;
    }
    if (m_choice.kind == QLatin1String("window"))
        m_stream->refreshWhenStale();
    m_portal->watchCast(
        m_stream.get(), [] { return g_startUnderWay.load(); },
        [this](const QString& silent) {
            {
                std::lock_guard<std::mutex> lock(m_silentMutex);
                m_silentService = silent;
            }
            emit ScreenCastEvents::instance()->serviceSilent(silent);
        });
    const QString name = nameOfSource(m_stream->nodeDescription(kDescriptionWaitMs));
    LOL_INFO << "[ScreenCast::start] the shared " << m_choice.kind << " is named \"" << name << "\"";
    emit ScreenCastEvents::instance()->started(m_choice.kind, name);
    lock.lock();
    m_choice.name = name;
    // The kept choice with its name, where the window says what Share shows.
    if (m_choice.kept() && !name.isEmpty())
        store().save(m_choice);
}

ScreenCastEvents* ScreenCastEvents::instance()
{
    static ScreenCastEvents* events = new ScreenCastEvents; // lives as long as the process
    return events;
}

StreamFrame ScreenCast::picture(int timeoutMs, const StartCancel* stop)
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
            if (g_last.picture.sequence > 0 && g_last.source == m_sourceKey && !m_restoredFrom.isEmpty() &&
                m_restoredFrom == g_last.handedOut)
                return g_last.picture;
        }
        if (now >= deadline || (stop && stop->cancelled()))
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

QString ScreenCast::silentService() const
{
    std::lock_guard<std::mutex> lock(m_silentMutex);
    return m_silentService;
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
