#include "EdsCalendars.h"

#include "BackendRevision.h"
#include "OccurrenceCache.h"
#include "OccurrenceReader.h"
#include "ZoneLookup.h"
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

// The folder the store reads its source files from.
std::string sourcesFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config == '/')
        return std::string(config) + "/evolution/sources";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config/evolution/sources";
}

} // namespace

struct EdsCalendars::Calendar {
    EdsCalendars* owner = nullptr;
    std::string uid;
    std::string name;
    ECalClient* client = nullptr;
    ECalClientView* view = nullptr;
    std::unique_ptr<ZoneLookup> zones; // the zones its times name, found as a read meets them
    bool readable = true; // its events were listed at the last read
    // The occurrences of the last read, for the revision of the store's data they were read at;
    // cleared by any change the view reports too (a back end that keeps no revision, or one that
    // took a change of its file without a new one).
    OccurrenceCache kept;
    std::unique_ptr<BackendRevision> revision; // of its data, asked of its back end at each query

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
    calendar->revision = std::make_unique<BackendRevision>(calendar->uid);
    calendar->zones = std::make_unique<ZoneLookup>(calendar->client, calendar->name);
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
        const std::string revision = calendar->revision ? calendar->revision->current() : std::string();
        bool read = true;
        if (!calendar->kept.holds(revision, from, to)) {
            // Read ahead only what can be kept.
            const std::time_t until = revision.empty() ? to : to + kReadAhead;
            std::vector<Occurrence> span;
            read = OccurrenceReader(calendar->client, *calendar->zones, links).read(from, until, margin, span);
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
