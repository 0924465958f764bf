#include "CastScreenWatch.h"

namespace platform::screen {

bool CastScreenWatch::Look::sameAs(const Look& other) const
{
    // The server's time tells also of a screen that came and went between two looks.
    if (changedAt != 0 && other.changedAt != 0 && changedAt != other.changedAt)
        return false;
    return names == other.names;
}

void CastScreenWatch::running(Clock::time_point now, const Screens& screens)
{
    if (m_ending)
        return;
    if (!m_looked) {
        // The first look: the screens as the cast started with them.
        m_last = m_counted = screens();
        m_lastAt = now;
        m_looked = true;
        return;
    }
    if (now - m_lastAt < kLookEvery)
        return;
    m_counted = m_last;
    m_last = screens();
    m_lastAt = now;
}

bool CastScreenWatch::changedSinceCounted(const Look& now) const
{
    return m_looked && !now.sameAs(m_counted);
}

CastScreenWatch::End CastScreenWatch::end(Clock::time_point now, const Screens& screens)
{
    if (m_verdict != End::Undecided)
        return m_verdict;
    if (!m_ending) {
        m_ending = true;
        m_endSeen = now;
    } else if (now - m_endLookedAt < kLookAgain && now - m_endSeen < kSettle) {
        return End::Undecided;
    }
    m_endLookedAt = now;
    // Without a look, or with no screen named (no X server to ask), nothing tells that one went.
    if (m_counted.names.isEmpty())
        return m_verdict = End::Ended;
    const QStringList present = screens().names;
    for (const QString& screen : m_counted.names)
        if (!present.contains(screen))
            return m_verdict = End::ScreenGone;
    if (now - m_endSeen >= kSettle)
        return m_verdict = End::Ended;
    return End::Undecided;
}

} // namespace platform::screen
