#pragma once

#include "Occurrence.h"

#include <ctime>
#include <string>
#include <vector>

namespace calendar_service::provider::eds {

// The occurrences of one calendar as read over a span of time at one revision of the store's
// data. A read of a range within the span at the same revision takes the occurrences overlapping
// it from here: they are exactly those a read of that range would give, as every occurrence read
// is one overlapping the span. An empty revision (a back end that keeps none) never holds.
class OccurrenceCache {
public:
    // The kept occurrences were read at `revision` (not empty) over a span holding [from, to].
    bool holds(const std::string& revision, std::time_t from, std::time_t to) const;
    // Appends the kept occurrences overlapping [from, to], their ends included.
    void copy(std::time_t from, std::time_t to, std::vector<Occurrence>& occurrences) const;
    // Keeps `occurrences`, read at `revision` over [from, to].
    void keep(const std::string& revision, std::time_t from, std::time_t to, std::vector<Occurrence> occurrences);
    // Until the next keep(), holds() is false and nothing is copied.
    void clear();

private:
    std::string m_revision;
    std::time_t m_from = 0;
    std::time_t m_to = 0;
    std::vector<Occurrence> m_occurrences;
};

} // namespace calendar_service::provider::eds
