#include "ZoneLookup.h"

#include "ZoneNames.h"

#include <libecal/libecal.h>
#include <lol/lol.h>

namespace calendar_service::provider::eds {

namespace {

    // A zone of the library's own under another name; null when it has no definition to copy.
    ICalTimezone* renamedZone(ICalTimezone* zone, const std::string& name)
    {
        ICalComponent* component = i_cal_timezone_get_component(zone);
        if (!component)
            return nullptr;
        ICalComponent* copy = i_cal_component_clone(component);
        g_object_unref(component);
        if (ICalProperty* tzid = i_cal_component_get_first_property(copy, I_CAL_TZID_PROPERTY)) {
            i_cal_property_set_tzid(tzid, name.c_str());
            g_object_unref(tzid);
        }
        ICalTimezone* renamed = i_cal_timezone_new();
        i_cal_timezone_set_component(renamed, copy); // the zone takes the component over
        g_object_unref(copy);
        return renamed;
    }

} // namespace

ZoneLookup::ZoneLookup(ECalClient* client, std::string calendarName)
    : m_client(client)
    , m_calendarName(std::move(calendarName))
{
}

ICalTimezone* ZoneLookup::find(const char* tzid)
{
    if (!tzid)
        return nullptr;
    const std::string name = tzid;
    if (const auto found = m_found.find(name); found != m_found.end())
        return found->second;
    if (m_unknown.count(name))
        return nullptr;
    // The library's built-in zones, the client's zone cache, then the calendar's definitions.
    if (ICalTimezone* zone = e_cal_client_tzlookup_cb(tzid, m_client, nullptr, nullptr))
        return m_found[name] = zone;
    // A zone's own name without its definition, or the name Windows gives it.
    const std::string zoneName = i_cal_timezone_get_builtin_timezone(tzid) ? tzid : zoneNameForWindowsName(tzid);
    ICalTimezone* builtin = zoneName.empty() ? nullptr : i_cal_timezone_get_builtin_timezone(zoneName.c_str());
    ICalTimezone* renamed = builtin ? renamedZone(builtin, tzid) : nullptr;
    if (!renamed) {
        m_unknown.insert(tzid);
        LOL_WARNING << "[EDSEventProvider] The calendar " << m_calendarName << " names the unknown time zone \"" << tzid
                    << "\" without defining it: its times are read as local time";
        return nullptr;
    }
    e_timezone_cache_add_timezone(E_TIMEZONE_CACHE(m_client), renamed); // the cache keeps a copy
    g_object_unref(renamed);
    if (zoneName != tzid)
        LOL_INFO << "[EDSEventProvider] Time zone \"" << tzid << "\" read as " << zoneName;
    ICalTimezone* zone = e_timezone_cache_get_timezone(E_TIMEZONE_CACHE(m_client), tzid);
    if (zone)
        m_found[name] = zone;
    return zone;
}

ICalTimezone* ZoneLookup::resolve(const char* tzid, void* lookup, GCancellable*, GError**)
{
    return static_cast<ZoneLookup*>(lookup)->find(tzid);
}

} // namespace calendar_service::provider::eds
