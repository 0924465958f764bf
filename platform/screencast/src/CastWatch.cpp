/*
 * Finds out why a quiet stream brings no pictures and reports the program held responsible. Each
 * tick notes new buffers and resets, waits on an open round, or starts one. A round ends in
 * conclude(), reached from the tick or from the probe's callback, whichever first finds the back
 * ends' looks there and PipeWire's answer come or overdue. m_round tells a late callback that its
 * round is over. m_told holds the name reported last, and the changed callback runs only when that
 * name changes.
 */
#include "CastWatch.h"

#include "screencast/PipeWireStream.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QPointer>
#include <QTimer>

namespace platform::screencast {
namespace {

const QString kPipeWire = QStringLiteral("pipewire");
const QString kSessionManager = QStringLiteral("PipeWire's session manager");

qint64 msBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    // Cut to whole milliseconds: 1999.9 ms counts as 1999, still short of a bound of 2000.
    return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

// For the log: each service's program, and with its bus name where `withBusName`.
QString listed(const QList<DesktopService>& services, bool withBusName)
{
    QStringList names;
    for (const DesktopService& service : services)
        names << (withBusName ? service.program + QStringLiteral(" (") + service.busName + QStringLiteral(")") : service.program);
    return names.join(QStringLiteral(", "));
}

} // namespace

const QString CastWatch::kStreamLoop = QStringLiteral("the cast's PipeWire loop");

// Members are initialised in the order the header declares them, so m_now has to stay ahead of
// m_quietSince and m_nextRound, which depend on it. The quiet time counts from construction: the
// first round comes kQuietMs later at the earliest.
CastWatch::CastWatch(PipeWireStream* stream, QList<DesktopService> backEnds, Probe probe, std::function<bool()> skip,
                     std::function<void(const QString& silent)> changed, QObject* parent,
                     std::function<Clock::time_point()> now, int tickMs)
    : QObject(parent)
    , m_stream(stream)
    , m_backEnds(std::move(backEnds))
    , m_probe(std::move(probe))
    , m_skip(std::move(skip))
    , m_changed(std::move(changed))
    , m_now(std::move(now))
    , m_timer(new QTimer(this))
    , m_buffers(stream->buffersTaken())
    , m_quietSince(m_now())
    , m_nextRound(m_quietSince)
{
    connect(m_timer, &QTimer::timeout, this, &CastWatch::onTick);
    m_timer->start(tickMs);
}

void CastWatch::onTick()
{
    const Clock::time_point now = m_now();
    if (m_skip && m_skip()) {
        // A new start's dialog may hold the back end (the wlr portal answers nothing meanwhile).
        m_silence.reset();
        // The callback checks the round's number, not m_inRound: without this step, looks still
        // under way could conclude a round that was dropped here.
        ++m_round;
        m_inRound = false;
        return;
    }
    const uint64_t buffers = m_stream->buffersTaken();
    if (buffers != m_buffers) {
        m_buffers = buffers;
        m_quietSince = now;
        m_silence.reset();
        ++m_round;
        m_inRound = false;
        if (!m_told.isEmpty())
            tell(QString(), QStringLiteral("the cast's pictures come again"));
        return;
    }
    if (m_inRound) {
        // kAnswerMs bounds the wait for PipeWire alone. The round stays open until the probe has
        // reported its looks, so the probe has to call back also when no service answers it.
        if (m_backEndsLooked &&
            (m_stream->pipeWireAnswered(m_pipeWireAsk) || msBetween(m_askedAt, now) >= kAnswerMs))
            conclude(now);
        return;
    }
    if (msBetween(m_quietSince, now) >= kQuietMs && now >= m_nextRound)
        startRound(now);
}

void CastWatch::readBackEnd()
{
    const qint64 pid = m_stream->producerPid();
    // An unknown pid leaves the lookup to a later round. Once made, the lookup is not repeated,
    // whatever it found.
    if (m_backEndRead || !m_backEndOf || pid <= 0)
        return;
    m_backEndRead = true;
    const QList<DesktopService> owned = m_backEndOf(pid);
    if (owned.isEmpty()) {
        LOL_INFO << "[ScreenCast] the cast's node was made by process " << pid
                 << ", which owns no portal back end on the bus: the back end watched stays the one the portal's "
                    "files name for this desktop (" << listed(m_backEnds, false) << ")";
        return;
    }
    LOL_INFO << "[ScreenCast] the back end that casts, as PipeWire and the bus tell it (the process " << pid
             << " that made the cast's node): " << listed(owned, true) << " (the portal's files name "
             << listed(m_backEnds, false) << ")";
    m_backEnds = owned;
    m_byProducer = true;
}

void CastWatch::useBackEnds(const QList<DesktopService>& backEnds, const QString& how)
{
    // An empty list changes nothing, so a lookup without a result does not leave the watch with no
    // back end to ask.
    if (m_byProducer || backEnds.isEmpty())
        return;
    LOL_INFO << "[ScreenCast] the back end watched, as the bus tells it (" << how << "): " << listed(backEnds, true)
             << " (the portal's files name " << listed(m_backEnds, false) << ")";
    m_backEnds = backEnds;
}

void CastWatch::startRound(Clock::time_point now)
{
    // Before the probe, so that this very round already asks the back ends found by the producer's
    // process.
    readBackEnd();
    m_inRound = true;
    const uint64_t round = ++m_round;
    m_askedAt = now;
    m_pipeWireAsk = m_stream->askPipeWire();
    // The first of two looks at PipeWire's process: conclude() takes the second and compares the
    // time its threads ran between them.
    m_pipeWireBefore = lookAtProcess(m_stream->pipeWirePid());
    // Reset before m_probe is called: a probe that reports from within the call would otherwise
    // have its looks wiped.
    m_backEndsLooked = false;
    m_backEndLooks.clear();
    const QPointer<CastWatch> self(this);
    m_probe(m_backEnds, [self, round](const QList<ServiceLook>& looks) {
        // self is null once this object is destroyed. The number differs once a newer round, a
        // skip or new buffers raised m_round.
        if (!self || round != self->m_round)
            return;
        self->m_backEndLooks = looks;
        self->m_backEndsLooked = true;
        const Clock::time_point now = self->m_now();
        // With PipeWire neither answering nor overdue yet, the looks are only stored and a later
        // tick concludes the round.
        if (self->m_stream->pipeWireAnswered(self->m_pipeWireAsk) || msBetween(self->m_askedAt, now) >= kAnswerMs)
            self->conclude(now);
    });
}

void CastWatch::conclude(Clock::time_point now)
{
    m_inRound = false;
    ServiceLook pipeWire;
    pipeWire.program = kPipeWire;
    const ProcessLook after = lookAtProcess(m_stream->pipeWirePid());
    // Both looks have to succeed, as a run time compared with a failed look would say nothing
    // about work done.
    pipeWire.seen = m_pipeWireBefore.seen && after.seen;
    pipeWire.working = workedBetween(m_pipeWireBefore, after);
    // A loop that did not even send the round trip is stuck here, in this program: PipeWire is not
    // blamed for it (it was not asked), the loop is (it neither answers nor works for the stream).
    ServiceLook loop;
    loop.program = kStreamLoop;
    loop.answered = m_stream->loopTookAsk(m_pipeWireAsk);
    loop.seen = true;
    pipeWire.answered = !loop.answered || m_stream->pipeWireAnswered(m_pipeWireAsk);
    QList<ServiceLook> round{loop, pipeWire};
    round += m_backEndLooks;
    QString silent = m_silence.judge(round, m_askedAt, now);

    QString why;
    if (silent == kStreamLoop)
        why = QStringLiteral("the cast's own PipeWire loop has not run for %1 s (stuck in this program)")
                  .arg(msBetween(m_askedAt, now) / 1000);
    else if (!silent.isEmpty())
        why = silent == kPipeWire
                  ? QStringLiteral("PipeWire does not answer the stream's round trip and does no work")
                  : QStringLiteral("%1 does not answer on the bus (not even its ping) and does no work").arg(silent);
    // A back end that works may be slow to set up its node for the link (PipeWire itself works all
    // the time: its graph runs).
    bool backEndWorks = false;
    for (const ServiceLook& look : m_backEndLooks)
        backEndWorks = backEndWorks || (look.onBus && look.working);
    const int linkWait = m_stream->waitsForLinkMs();
    // The session manager is not asked itself; it is inferred from the link's wait, and only when
    // nobody else is in doubt. A wait of 5999 ms names nobody, one of 6000 ms does.
    if (silent.isEmpty() && m_silence.unanswered().isEmpty() && !backEndWorks && !m_silence.dialogShows() &&
        linkWait >= kLinkBoundMs) {
        silent = kSessionManager;
        why = QStringLiteral("the stream has waited %1 s for its link to the desktop's node, which PipeWire's session "
                             "manager makes, while PipeWire and the back end answer")
                  .arg(linkWait / 1000);
    }
    // What was told holds until it answers again (or pictures come): a round that finds another
    // reason for doubt (a back end working now and then) does not take it back.
    if (silent.isEmpty() && !m_told.isEmpty()) {
        // The session manager has no look of its own in the round, so its sign of life is a link
        // wait of 0. Another program counts as answering unless its look says it is on the bus and
        // did not answer.
        bool answers = m_told == kSessionManager ? linkWait == 0 : true;
        for (const ServiceLook& look : round)
            if (look.program == m_told && look.onBus && !look.answered)
                answers = false;
        if (!answers)
            silent = m_told;
    }
    // Sooner while something does not answer, or the stream waits for its link.
    const bool settled = m_silence.unanswered().isEmpty() && silent.isEmpty() && linkWait == 0;
    m_nextRound = now + std::chrono::milliseconds(settled ? kRoundEveryMs : kRecheckMs);
    if (silent != m_told)
        tell(silent, silent.isEmpty() ? QStringLiteral("%1 answers again").arg(m_told) : why);
}

void CastWatch::tell(const QString& silent, const QString& why)
{
    if (silent.isEmpty())
        LOL_INFO << "[ScreenCast] " << why;
    else
        LOL_WARNING << "[ScreenCast] the cast has had no picture for "
                    << msBetween(m_quietSince, m_now()) / 1000 << " s and " << why
                    << ": the shared pictures stopped with it";
    // Set before the callback runs, so that a call from there back into this object finds the new
    // state.
    m_told = silent;
    m_changed(silent);
}

} // namespace platform::screencast
