#pragma once

#include <set>
#include <string>
#include <unordered_map>

typedef struct _ECalClient ECalClient;
typedef struct _ICalTimezone ICalTimezone;
typedef struct _GCancellable GCancellable;
typedef struct _GError GError;

namespace calendar_service::provider::eds {

// The zones one calendar's times name, found as its client finds them (the calendar's own
// definitions, the library's built-in zones) when they are used. A zone named as Windows names it
// and given without its definition would be read as local time: such a name becomes the zone it
// stands for, in this client's zone cache only (nothing is written to the store), said once in the
// log; a name that is neither is said once too, and not asked of the store again. On the thread
// that owns the client. A zone's own name given without its definition ("Europe/Berlin") is that
// zone.
class ZoneLookup {
public:
    ZoneLookup(ECalClient* client, std::string calendarName);
    ZoneLookup(const ZoneLookup&) = delete;
    ZoneLookup& operator=(const ZoneLookup&) = delete;

    // The zone `tzid` names; null when none is known by that name. Owned by the library.
    ICalTimezone* find(const char* tzid);
    // find() in the form the store's expansion asks with; `lookup` is the ZoneLookup.
    static ICalTimezone* resolve(const char* tzid, void* lookup, GCancellable*, GError**);

private:
    ECalClient* m_client;
    std::string m_calendarName;
    std::set<std::string> m_unknown;
    // Each name's zone as first found: the library's zones and those of the client's zone cache
    // live as long as the client, and the cache keeps a zone once it has it. The library's own
    // lookup of a built-in zone walks its whole list of zones.
    std::unordered_map<std::string, ICalTimezone*> m_found;
};

} // namespace calendar_service::provider::eds
