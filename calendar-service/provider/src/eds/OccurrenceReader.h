#pragma once

#include "Occurrence.h"

#include <ctime>
#include <vector>

typedef struct _ECalClient ECalClient;
typedef struct _ICalComponent ICalComponent;

namespace calendar_service::provider::eds {

struct Expansion;
class ZoneLookup;

// The occurrences of one calendar overlapping [from, to], each series expanded together with its
// changed occurrences ("this occurrence only": detached instances, a RECURRENCE-ID naming the slot
// they replace), as the desktop's calendar apps show them. A changed occurrence replaces the
// series' own at its slot wherever it was moved to (out of the range too, and whether or not the
// series has an EXDATE for the slot), is read where it lies now (moved in from anywhere too), and
// gives nothing when cancelled. Zones are those the calendar's ZoneLookup finds.
// One read of the store per call: the single events near the range, every series and every
// changed occurrence (expanded here, over the range only). On the thread that owns the client.
class OccurrenceReader {
public:
    OccurrenceReader(ECalClient* client, ZoneLookup& zones, const uclink::MeetingLinkSearch& links);

    // The store is asked for single events within `margin` of the range (its reading of an
    // event's zone may be off); the occurrences are then cut from times read here. False, with
    // nothing read, when the store did not list the calendar's events.
    bool read(std::time_t from, std::time_t to, std::time_t margin, std::vector<Occurrence>& occurrences);

private:
    void expand(ICalComponent* event, std::time_t from, std::time_t to, const Expansion& expansion);
    bool walkRule(ICalComponent* series, const Expansion& expansion);
    void readChanged(ICalComponent* changed, const Expansion& expansion);

    ECalClient* m_client;
    ZoneLookup& m_zones;
    const uclink::MeetingLinkSearch& m_links;
};

} // namespace calendar_service::provider::eds
