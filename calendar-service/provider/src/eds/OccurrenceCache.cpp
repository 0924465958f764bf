/*
 * Answers a read from the occurrences an earlier one gave. keep() replaces the one kept span
 * whole, holds() tells whether a range lies inside it at the same revision, and copy() filters by
 * overlap alone. As copy() checks neither the revision nor the span, holds() has to be asked
 * first.
 */
#include "OccurrenceCache.h"

namespace calendar_service::provider::eds {

namespace {

    constexpr std::int64_t kUnitsPerSecond = 10'000'000; // 100-ns units

} // namespace

bool OccurrenceCache::holds(const std::string& revision, std::time_t from, std::time_t to) const
{
    return !m_revision.empty() && revision == m_revision && from >= m_from && to <= m_to;
}

// The test a read applies to each occurrence (OccurrenceReader).
void OccurrenceCache::copy(std::time_t from, std::time_t to, std::vector<Occurrence>& occurrences) const
{
    const std::int64_t first = std::int64_t(from) * kUnitsPerSecond;
    const std::int64_t last = std::int64_t(to) * kUnitsPerSecond;
    for (const Occurrence& occurrence : m_occurrences) {
        if (occurrence.event.endTime >= first && occurrence.event.startTime <= last)
            occurrences.push_back(occurrence);
    }
}

void OccurrenceCache::keep(
    const std::string& revision, std::time_t from, std::time_t to, std::vector<Occurrence> occurrences)
{
    m_revision = revision;
    m_from = from;
    m_to = to;
    m_occurrences = std::move(occurrences);
}

void OccurrenceCache::clear()
{
    // An empty revision is enough to make holds() false, so the span can stay as it was.
    m_revision.clear();
    m_occurrences.clear();
}

} // namespace calendar_service::provider::eds
