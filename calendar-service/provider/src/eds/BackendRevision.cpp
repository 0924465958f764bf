/*
 * Asks a calendar's back end over the session bus for its revision, keeping one remote calendar
 * object open from query to query. current() drives the rest: it opens an object when none is
 * held, asks it, and after a missing reply drops it and tries once more. A non-empty m_path marks
 * an object as held, so open() and close() must keep the two in step. The calls are synchronous
 * and block the calling thread.
 */
#include "BackendRevision.h"

#include <lol/lol.h>

#include <cstring>

namespace calendar_service::provider::eds {

namespace {

const char* const kFactoryName = "org.gnome.evolution.dataserver.Calendar8";
const char* const kFactoryPath = "/org/gnome/evolution/dataserver/CalendarFactory";
const char* const kFactoryInterface = "org.gnome.evolution.dataserver.CalendarFactory";
const char* const kCalendarInterface = "org.gnome.evolution.dataserver.Calendar";
// Limits a single call; one current() can make several in a row and block for longer.
constexpr int kCallTimeoutMs = 10000;

} // namespace

BackendRevision::BackendRevision(std::string sourceUid)
    : m_uid(std::move(sourceUid))
{
}

BackendRevision::~BackendRevision()
{
    // Has to come before the unref, as it still sends over m_bus.
    close();
    if (m_bus)
        g_object_unref(m_bus);
}

void BackendRevision::tellOnce(const char* why, GError*& error)
{
    if (!m_told)
        LOL_WARNING << "[EDSEventProvider] The calendar " << m_uid << " cannot be asked for its revision (" << why
                    << ": " << (error ? error->message : "unknown reason") << "); it is read at every query";
    m_told = true;
    // Runs even when nothing is logged: it frees the error and nulls the caller's pointer.
    g_clear_error(&error);
}

bool BackendRevision::open()
{
    GError* error = nullptr;
    if (!m_bus && !(m_bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error))) {
        tellOnce("the session bus cannot be reached", error);
        return false;
    }
    GVariant* opened = g_dbus_connection_call_sync(m_bus, kFactoryName, kFactoryPath, kFactoryInterface, "OpenCalendar",
                                                   g_variant_new("(s)", m_uid.c_str()), G_VARIANT_TYPE("(ss)"),
                                                   G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &error);
    if (!opened) {
        tellOnce("the store's calendar factory did not open it", error);
        return false;
    }
    const char* path = nullptr;
    const char* name = nullptr;
    // "&s" borrows from the reply, so both strings are copied before it is released.
    g_variant_get(opened, "(&s&s)", &path, &name);
    m_path = path;
    m_name = name;
    g_variant_unref(opened);
    GVariant* started = g_dbus_connection_call_sync(m_bus, m_name.c_str(), m_path.c_str(), kCalendarInterface, "Open",
                                                    nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr,
                                                    &error);
    if (!started) {
        tellOnce("its back end did not open", error);
        // m_path is already set here; left so, the next current() would skip open() and ask an
        // object whose "Open" failed.
        close();
        return false;
    }
    g_variant_unref(started);
    m_told = false;
    return true;
}

void BackendRevision::close()
{
    // Also covers a null m_bus, since a path is set only once the bus was reached.
    if (m_path.empty())
        return;
    GVariant* closed = g_dbus_connection_call_sync(m_bus, m_name.c_str(), m_path.c_str(), kCalendarInterface, "Close",
                                                   nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr,
                                                   nullptr);
    if (closed)
        g_variant_unref(closed);
    m_path.clear();
    m_name.clear();
}

// An empty result can mean no reply or a reply without a revision; only the first leaves answered
// false and makes current() reopen.
std::string BackendRevision::retrieve(bool* answered)
{
    *answered = false;
    GVariant* reply = g_dbus_connection_call_sync(m_bus, m_name.c_str(), m_path.c_str(), kCalendarInterface,
                                                  "RetrieveProperties", nullptr, G_VARIANT_TYPE("(as)"),
                                                  G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, nullptr);
    if (!reply)
        return std::string();
    *answered = true;
    std::string revision;
    GVariant* names = g_variant_get_child_value(reply, 0);
    gsize count = 0;
    // Only the array is allocated; its strings belong to names, which must outlive the loop. For
    // "a", "x", "revision", "7" the loop compares items 0 and 2 and takes "7"; an unpaired last
    // item is skipped.
    const gchar** texts = g_variant_get_strv(names, &count);
    // Name and value in turn.
    for (gsize i = 0; i + 1 < count; i += 2)
        if (std::strcmp(texts[i], "revision") == 0)
            revision = texts[i + 1];
    g_free(texts);
    g_variant_unref(names);
    g_variant_unref(reply);
    return revision;
}

std::string BackendRevision::current()
{
    // A failed open() ends the query at once; only a missing reply leads to the second round.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (m_path.empty() && !open())
            return std::string();
        bool answered = false;
        const std::string revision = retrieve(&answered);
        if (answered)
            return revision;
        close(); // dropped by the store: opened again once
    }
    return std::string();
}

} // namespace calendar_service::provider::eds
