/*
 * Keeps, per program, a run of silent rounds and a run of unanswered ones; judge extends or ends
 * both, and muteFor reads the second.
 */
#include "ServiceSilence.h"

namespace platform::screencast {

QString ServiceSilence::judge(const QList<ServiceLook>& round, Clock::time_point askedAt, Clock::time_point doneAt)
{
    m_working = false;
    m_dialog = false;
    m_unanswered.clear();
    // A pass of its own: a dialog found late in the round must excuse the services listed before
    // it.
    for (const ServiceLook& look : round) {
        m_dialog = m_dialog || (look.onBus && look.runsDialog);
        m_working = m_working || (look.onBus && look.working);
        if (look.onBus && !look.answered)
            m_unanswered << look.program;
    }
    QString hung;
    for (const ServiceLook& look : round) {
        if (!look.onBus || look.answered || m_dialog) {
            m_mute.remove(look.program);
        } else {
            Run& mute = m_mute[look.program];
            if (mute.rounds++ == 0)
                mute.since = askedAt;
        }
        const bool silent = look.onBus && !look.answered && !look.working && !m_dialog;
        if (!silent) {
            m_silent.remove(look.program);
            continue;
        }
        Run& run = m_silent[look.program];
        if (run.rounds++ == 0)
            run.since = askedAt;
        const auto bound = std::chrono::milliseconds(look.seen ? m_hungAfterMs : kHungUnseenMs);
        // With a bound of 3000, rounds asked at 0 and 2000 and the second done at 3000 make a
        // hang. The loop goes on after a find, so the other runs stay current.
        if (hung.isEmpty() && run.rounds >= 2 && doneAt - run.since >= bound)
            hung = look.program;
    }
    return hung;
}

QString ServiceSilence::muteFor(int ms, Clock::time_point doneAt) const
{
    // The map is ordered by program name, so the first in that order is returned.
    for (auto run = m_mute.cbegin(); run != m_mute.cend(); ++run)
        if (run->rounds >= 2 && doneAt - run->since >= std::chrono::milliseconds(ms))
            return run.key();
    return {};
}

void ServiceSilence::reset()
{
    m_silent.clear();
    m_mute.clear();
    m_working = false;
    m_dialog = false;
    m_unanswered.clear();
}

} // namespace platform::screencast
