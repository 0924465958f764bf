#include "EdsCalendars.h"

#include "OccurrenceCache.h"
#include "OccurrenceReader.h"
#include "ZoneNames.h"

#include <libecal/libecal.h>
#include <lol/lol.h>

#include <dirent.h>

#include <cstdlib>

namespace calendar_service::provider::eds {

namespace {

// A calendar's occurrences are read this far beyond the range asked for and kept: the queries that
// follow while time moves on take theirs from what was kept, as long as the store's data is the
// same.
constexpr std::time_t kReadAhead = 3600;

// Objects of the store's library, released once.
template <typename T>
void release(T*& object)
{
    if (object)
        g_object_unref(object);
    object = nullptr;
}

std::string message(const GError* error) { return error && error->message ? error->message : "unknown reason"; }

// The revision of a calendar's data as its back end holds it now (asked of the back end: the
// client's own copy of it follows a change only with the change's notice, which comes late).
// Empty when the back end keeps none or did not answer: the calendar is then read in full.
std::string currentRevision(ECalClient* client)
{
    if (!e_client_retrieve_properties_sync(E_CLIENT(client), nullptr, nullptr))
        return std::string();
    gchar* value = nullptr;
    if (!e_client_get_backend_property_sync(E_CLIENT(client), CLIENT_BACKEND_PROPERTY_REVISION, &value, nullptr,
                                            nullptr))
        return std::string();
    const std::string revision = value ? value : "";
    g_free(value);
    return revision;
}

// The folder the store reads its source files from.
std::string sourcesFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config == '/')
        return std::string(config) + "/evolution/sources";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config/evolution/sources";
}

// The zone names an event's times are given in.
std::set<std::string> zoneNamesOf(ICalComponent* event)
{
    std::set<std::string> names;
    for (ICalProperty* property = i_cal_component_get_first_property(event, I_CAL_ANY_PROPERTY); property;
         property = i_cal_component_get_next_property(event, I_CAL_ANY_PROPERTY)) {
        if (ICalParameter* tzid = i_cal_property_get_first_parameter(property, I_CAL_TZID_PARAMETER)) {
            if (const char* name = i_cal_parameter_get_tzid(tzid))
                names.insert(name);
            g_object_unref(tzid);
        }
        g_object_unref(property);
    }
    return names;
}

// A zone of the library's own under another name.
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

struct EdsCalendars::Calendar {
    EdsCalendars* owner = nullptr;
    std::string uid;
    std::string name;
    ECalClient* client = nullptr;
    ECalClientView* view = nullptr;
    // The zones of the calendar's events in [checkedFrom, checkedTo] are known: cleared by any
    // change the view reports (and never set without a view), so that a read looks through the
    // events again only after a change, or once the range has moved on.
    bool zonesChecked = false;
    std::time_t checkedFrom = 0;
    std::time_t checkedTo = 0;
    std::set<std::string> knownZones;
    bool readable = true; // its events were listed at the last read
    // The occurrences of the last read, for the revision of the store's data they were read at;
    // cleared by any change the view reports too (a back end that keeps no revision, or one that
    // took a change of its file without a new one).
    OccurrenceCache kept;

    ~Calendar()
    {
        if (view) {
            g_signal_handlers_disconnect_by_data(view, this);
            e_cal_client_view_stop(view, nullptr);
        }
        if (client)
            g_signal_handlers_disconnect_by_data(client, this);
        release(view);
        release(client);
    }
};

// The store's signals to the calendars' handlers, on the loop thread.
struct StoreSignals {
    static void sourceChanged(ESourceRegistry*, ESource* source, gpointer data)
    {
        if (e_source_has_extension(source, E_SOURCE_EXTENSION_CALENDAR))
            static_cast<EdsCalendars*>(data)->onSourcesChanged();
    }
    static void objectsAdded(ECalClientView*, const GSList* objects, gpointer data)
    {
        auto* calendar = static_cast<EdsCalendars::Calendar*>(data);
        for (const GSList* item = objects; item; item = item->next) {
            const char* uid = i_cal_component_get_uid(static_cast<ICalComponent*>(item->data));
            calendar->owner->onViewChange(*calendar, EdsCalendars::Change::Added, uid ? uid : "");
        }
    }
    static void objectsModified(ECalClientView*, const GSList* objects, gpointer data)
    {
        auto* calendar = static_cast<EdsCalendars::Calendar*>(data);
        for (const GSList* item = objects; item; item = item->next) {
            const char* uid = i_cal_component_get_uid(static_cast<ICalComponent*>(item->data));
            calendar->owner->onViewChange(*calendar, EdsCalendars::Change::Changed, uid ? uid : "");
        }
    }
    static void objectsRemoved(ECalClientView*, const GSList* ids, gpointer data)
    {
        auto* calendar = static_cast<EdsCalendars::Calendar*>(data);
        for (const GSList* item = ids; item; item = item->next) {
            const char* uid = e_cal_component_id_get_uid(static_cast<ECalComponentId*>(item->data));
            calendar->owner->onViewChange(*calendar, EdsCalendars::Change::Changed, uid ? uid : "");
        }
    }
    static void backendDied(EClient*, gpointer data)
    {
        auto* calendar = static_cast<EdsCalendars::Calendar*>(data);
        calendar->owner->onBackendDied(*calendar);
    }
};

EdsCalendars::EdsCalendars(ChangeCallback onChange) : m_onChange(std::move(onChange)) {}

EdsCalendars::~EdsCalendars()
{
    m_open.clear();
    if (m_registry)
        g_signal_handlers_disconnect_by_data(m_registry, this);
    release(m_registry);
}

bool EdsCalendars::connect(std::string& error)
{
    GError* failure = nullptr;
    m_registry = e_source_registry_new_sync(nullptr, &failure);
    if (!m_registry) {
        error = message(failure);
        g_clear_error(&failure);
        return false;
    }
    for (const char* signal : {"source-added", "source-removed", "source-enabled", "source-disabled", "source-changed"})
        g_signal_connect(m_registry, signal, G_CALLBACK(StoreSignals::sourceChanged), this);
    return true;
}

void EdsCalendars::onSourcesChanged()
{
    m_sourcesChanged = true;
    m_onChange(std::string(), Change::Changed);
}

void EdsCalendars::onViewChange(Calendar& calendar, Change change, const std::string& uid)
{
    // The view's first listing is reported too: a change made while it runs cannot be told
    // apart from it, and one query more at the start costs little.
    calendar.zonesChecked = false;
    calendar.kept.clear();
    m_onChange(uid, change);
}

// The calendar is opened again at the next read.
void EdsCalendars::onBackendDied(Calendar& calendar)
{
    LOL_WARNING << "[EDSEventProvider] The calendar store closed the calendar " << calendar.name << " (" << calendar.uid
                << "); it is opened again";
    m_sourcesChanged = true;
    m_onChange(std::string(), Change::Changed);
}

void EdsCalendars::sync()
{
    if (!m_registry || !m_sourcesChanged)
        return;
    m_sourcesChanged = false;
    std::set<std::string> wanted;
    std::vector<std::string> found;
    GList* sources = e_source_registry_list_enabled(m_registry, E_SOURCE_EXTENSION_CALENDAR);
    for (GList* item = sources; item; item = item->next)
        wanted.insert(e_source_get_uid(E_SOURCE(item->data)));
    // Closed first: a calendar whose back end ended is opened anew below.
    for (auto it = m_open.begin(); it != m_open.end();) {
        const bool dead = it->second->client && !e_client_is_opened(E_CLIENT(it->second->client));
        if (!wanted.count(it->first) || dead)
            it = m_open.erase(it);
        else
            ++it;
    }
    for (GList* item = sources; item; item = item->next) {
        ESource* source = E_SOURCE(item->data);
        const std::string uid = e_source_get_uid(source);
        if (m_open.count(uid))
            found.push_back(m_open[uid]->name + " (" + uid + ") open");
        else
            openCalendar(source, found);
    }
    g_list_free_full(sources, g_object_unref);
    std::string line;
    for (const std::string& entry : found)
        line += (line.empty() ? "" : ", ") + entry;
    line = (line.empty() ? "none" : line) + "; " + std::to_string(m_open.size()) + " readable";
    // Said again only when it changed: a source's properties change often (a remote calendar's
    // synchronisation), its calendars seldom.
    if (line != m_lastFound)
        LOL_INFO << "[EDSEventProvider] Calendars found: " << line;
    m_lastFound = line;
    reportUnloadedSourceFiles();
}

void EdsCalendars::openCalendar(ESource* source, std::vector<std::string>& found)
{
    auto calendar = std::make_unique<Calendar>();
    calendar->owner = this;
    calendar->uid = e_source_get_uid(source);
    const char* name = e_source_get_display_name(source);
    calendar->name = name ? name : "";
    GError* failure = nullptr;
    // Never a wait for the back end to report itself online: the calendar answers at once when
    // it can, and a wait here stalls the whole wait time without a running main loop.
    EClient* client = e_cal_client_connect_sync(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, static_cast<guint32>(-1),
                                                nullptr, &failure);
    if (!client) {
        found.push_back(calendar->name + " (" + calendar->uid + ") cannot be opened: " + message(failure));
        g_clear_error(&failure);
        return;
    }
    calendar->client = E_CAL_CLIENT(client);
    const std::string localZone = localZoneName();
    ICalTimezone* zone = i_cal_timezone_get_builtin_timezone(localZone.c_str());
    e_cal_client_set_default_timezone(calendar->client, zone ? zone : i_cal_timezone_get_utc_timezone());
    g_signal_connect(client, "backend-died", G_CALLBACK(StoreSignals::backendDied), calendar.get());

    ECalClientView* view = nullptr;
    if (e_cal_client_get_view_sync(calendar->client, "#t", &view, nullptr, &failure) && view) {
        calendar->view = view;
        g_signal_connect(view, "objects-added", G_CALLBACK(StoreSignals::objectsAdded), calendar.get());
        g_signal_connect(view, "objects-modified", G_CALLBACK(StoreSignals::objectsModified), calendar.get());
        g_signal_connect(view, "objects-removed", G_CALLBACK(StoreSignals::objectsRemoved), calendar.get());
        e_cal_client_view_start(view, &failure);
    }
    if (failure) {
        LOL_WARNING << "[EDSEventProvider] Changes of the calendar " << calendar->name
                    << " are seen only at the next periodic query: " << message(failure);
        g_clear_error(&failure);
    }
    found.push_back(calendar->name + " (" + calendar->uid + ") open");
    m_open[calendar->uid] = std::move(calendar);
}

// The store leaves a source file it cannot read out without a word: say so.
void EdsCalendars::reportUnloadedSourceFiles()
{
    const std::string folder = sourcesFolder();
    DIR* directory = ::opendir(folder.c_str());
    if (!directory)
        return;
    const std::string suffix = ".source";
    while (dirent* entry = ::readdir(directory)) {
        const std::string file = entry->d_name;
        if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string uid = file.substr(0, file.size() - suffix.size());
        ESource* source = e_source_registry_ref_source(m_registry, uid.c_str());
        if (source) {
            g_object_unref(source);
            m_reportedFiles.erase(uid);
            continue;
        }
        if (m_reportedFiles.insert(uid).second)
            LOL_WARNING << "[EDSEventProvider] The calendar store did not load the source file " << folder << "/"
                        << file << ": it is not a valid source file, so its calendar is not read";
    }
    ::closedir(directory);
}

// A zone named as Windows names it, given without its definition, would be read as local time:
// such names become the zone they stand for, in this client's zone cache only (nothing is
// written to the store).
void EdsCalendars::resolveZones(Calendar& calendar, std::time_t from, std::time_t to)
{
    if (calendar.zonesChecked && from >= calendar.checkedFrom && to <= calendar.checkedTo)
        return;
    constexpr std::time_t kWeek = 7 * 24 * 3600;
    from -= kWeek;
    to += kWeek;
    gchar* fromText = isodate_from_time_t(from);
    gchar* toText = isodate_from_time_t(to);
    gchar* query = g_strdup_printf("(occur-in-time-range? (make-time \"%s\") (make-time \"%s\"))", fromText, toText);
    g_free(fromText);
    g_free(toText);
    GSList* events = nullptr;
    const bool listed = e_cal_client_get_object_list_sync(calendar.client, query, &events, nullptr, nullptr);
    g_free(query);
    if (!listed)
        return;
    calendar.zonesChecked = calendar.view != nullptr;
    calendar.checkedFrom = from;
    calendar.checkedTo = to;
    std::set<std::string> names;
    for (GSList* item = events; item; item = item->next) {
        for (const std::string& name : zoneNamesOf(static_cast<ICalComponent*>(item->data)))
            names.insert(name);
    }
    g_slist_free_full(events, g_object_unref);
    for (const std::string& name : names) {
        if (!calendar.knownZones.insert(name).second)
            continue;
        ICalTimezone* zone = nullptr;
        if (e_cal_client_get_timezone_sync(calendar.client, name.c_str(), &zone, nullptr, nullptr) && zone)
            continue;
        if (i_cal_timezone_get_builtin_timezone(name.c_str()))
            continue;
        const std::string zoneName = zoneNameForWindowsName(name);
        ICalTimezone* builtin = zoneName.empty() ? nullptr : i_cal_timezone_get_builtin_timezone(zoneName.c_str());
        ICalTimezone* renamed = builtin ? renamedZone(builtin, name) : nullptr;
        if (!renamed) {
            LOL_WARNING << "[EDSEventProvider] The calendar " << calendar.name << " names the unknown time zone \""
                        << name << "\" without defining it: its times are read as local time";
            continue;
        }
        e_timezone_cache_add_timezone(E_TIMEZONE_CACHE(calendar.client), renamed);
        g_object_unref(renamed);
        LOL_INFO << "[EDSEventProvider] Time zone \"" << name << "\" read as " << zoneName;
    }
}

std::vector<Occurrence> EdsCalendars::read(bool allCalendars, std::time_t from, std::time_t to, std::time_t margin,
                                           const uclink::MeetingLinkSearch& links)
{
    std::vector<Occurrence> occurrences;
    std::string defaultUid;
    if (!allCalendars && m_registry) {
        if (ESource* source = e_source_registry_ref_default_calendar(m_registry)) {
            defaultUid = e_source_get_uid(source);
            g_object_unref(source);
        }
    }
    for (auto& [uid, calendar] : m_open) {
        if (!allCalendars && uid != defaultUid)
            continue;
        // Asked before the read: a change the read holds already only makes the next read anew.
        const std::string revision = currentRevision(calendar->client);
        bool read = true;
        if (!calendar->kept.holds(revision, from, to)) {
            // Read ahead only what can be kept.
            const std::time_t until = revision.empty() ? to : to + kReadAhead;
            resolveZones(*calendar, from - margin, until + margin);
            std::vector<Occurrence> span;
            read = OccurrenceReader(calendar->client, links).read(from, until, margin, span);
            calendar->kept.keep(read ? revision : std::string(), from, until, std::move(span));
        }
        calendar->kept.copy(from, to, occurrences);
        if (read != calendar->readable)
            LOL_WARNING << "[EDSEventProvider] The calendar " << calendar->name << " ("
                        << calendar->uid << (read ? ") can be read again" : ") did not list its events: it is left out");
        calendar->readable = read;
    }
    return occurrences;
}

} // namespace calendar_service::provider::eds
