/*
 * Runs a private D-Bus session bus with evolution-data-server on it, keeping its files in a folder
 * of its own. Calendars and sources are written as plain files; start() then writes the bus
 * configuration, changes this process's environment, forks the bus and waits for the registry. The
 * event methods act as ordinary libecal clients that find the bus through that environment, so
 * they need a successful start(). The destructor ends the bus together with the services it
 * activated.
 */
#include "testsupport/PrivateCalendarStore.h"

#include "testsupport/Process.h"

#include <libecal/libecal.h>

#include <chrono>
#include <functional>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

namespace {

const char* const kRegistryName = "org.gnome.evolution.dataserver.Sources5";
const char* const kFactoryName = "org.gnome.evolution.dataserver.Calendar8";

// The folder of the store's programs, as Debian installs them.
const char* const kProgramFolder = "/usr/libexec/";

// iCalendar lines end in CR LF. A newline that already follows a CR is left alone, so "a\nb" gains
// one byte and converting a text twice changes nothing.
std::string crlf(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

} // namespace

std::string icsCalendar(const std::string& components)
{
    // A newline is added only where the components lack their last one, so END:VCALENDAR starts
    // its own line. Empty components give a calendar without events.
    return crlf("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//lumaportal tests//EN\n" + components +
                (components.empty() || components.back() == '\n' ? "" : "\n") + "END:VCALENDAR\n");
}

PrivateCalendarStore::PrivateCalendarStore()
{
    ::chmod(m_dir.path().c_str(), 0700);
    // mkdir makes one level at a time, so each parent stands before its children.
    for (const char* sub : {"home", "config", "config/evolution", "config/evolution/sources", "data", "cache",
                            "runtime", "services", "modules", "data/evolution", "data/evolution/calendar",
                            "data/evolution/calendar/system"})
        ::mkdir(m_dir.file(sub).c_str(), 0700);
}

PrivateCalendarStore::~PrivateCalendarStore()
{
    // Not positive when no bus runs, or when start() has already reaped it. Negating such a number
    // would not name the bus's group.
    if (m_bus <= 0)
        return;
    // The bus runs in a process group of its own, with every service it activated. The group is
    // signalled only while the bus is not reaped yet: a reaped leader's number may soon be another
    // program's group (process numbers wrap quickly in a test run), and a signal to it would end that.
    ::kill(-m_bus, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        // Zeroed because with WNOHANG the call also succeeds when nothing has ended, and si_pid
        // then tells the two cases apart. WNOWAIT leaves the ended bus unreaped, which keeps its
        // number reserved.
        siginfo_t info{};
        if (::waitid(P_PID, id_t(m_bus), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
            if (errno == EINTR)
                continue;
            return; // not a child of this process (any more): nothing of it to end
        }
        if (info.si_pid == m_bus)
            break;
        // After five seconds the group is killed outright, and the wait that follows may block
        // because the bus cannot ignore that signal.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(-m_bus, SIGKILL);
            ::waitid(P_PID, id_t(m_bus), &info, WEXITED | WNOWAIT);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(-m_bus, SIGKILL); // services that outlived their bus
    // Reaping comes last, as it gives the process number back to the system.
    int status = 0;
    ::waitpid(m_bus, &status, 0);
}

std::string PrivateCalendarStore::icsPath(const std::string& uid) const { return m_dir.file("data/" + uid + ".ics"); }

std::string PrivateCalendarStore::defaultCalendarPath() const
{
    return m_dir.file("data/evolution/calendar/system/calendar.ics");
}

// Writes the file directly, not through the store's interface as addEvent() does.
void PrivateCalendarStore::setDefaultCalendar(const std::string& ics) { writeFile(defaultCalendarPath(), ics); }

// Two files carry the uid in their names: the events, and a source that points to them through
// CustomFile. The uid must therefore suit a file name, and the display name must stay on one line
// because it is inserted as it is.
void PrivateCalendarStore::addCalendar(const std::string& uid, const std::string& displayName, const std::string& ics)
{
    writeFile(icsPath(uid), ics);
    writeSourceFile(uid, "[Data Source]\n"
                         "DisplayName=" + displayName + "\n"
                         "Enabled=true\n"
                         "Parent=local-stub\n\n"
                         "[Calendar]\n"
                         "BackendName=local\n\n"
                         "[Local Backend]\n"
                         "CustomFile=file://" + icsPath(uid) + "\n");
}

void PrivateCalendarStore::writeSourceFile(const std::string& uid, const std::string& content)
{
    writeFile(m_dir.file("config/evolution/sources/" + uid + ".source"), content);
}

// Only the two store services can be activated: no online accounts, no other desktop service.
void PrivateCalendarStore::writeBusConfig()
{
    writeFile(m_dir.file("session.conf"),
              "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
              " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
              "<busconfig>\n"
              "  <type>session</type>\n"
              "  <listen>" + busAddress() + "</listen>\n"
              "  <auth>EXTERNAL</auth>\n"
              "  <servicedir>" + m_dir.file("services") + "</servicedir>\n"
              "  <policy context=\"default\">\n"
              "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
              "    <allow eavesdrop=\"true\"/>\n"
              "    <allow own=\"*\"/>\n"
              "  </policy>\n"
              "</busconfig>\n");
    for (const char* name : {kRegistryName, kFactoryName}) {
        // Comparing pointers is enough here, because the loop runs over the very constants it
        // compares with.
        const std::string program = std::string(kProgramFolder) +
                                    (name == kRegistryName ? "evolution-source-registry" : "evolution-calendar-factory");
        writeFile(m_dir.file(std::string("services/") + name + ".service"),
                  std::string("[D-BUS Service]\nName=") + name + "\nExec=" + program + "\n");
    }
}

// Returns true once the registry answers on the private bus; otherwise m_failure says why.
bool PrivateCalendarStore::start()
{
    const std::string daemon = findProgram("dbus-daemon");
    // Checked before anything is written or set, so a machine without these programs keeps its
    // environment unchanged.
    if (daemon.empty() || ::access((std::string(kProgramFolder) + "evolution-source-registry").c_str(), X_OK) != 0) {
        m_failure = "dbus-daemon or evolution-data-server is not installed";
        return false;
    }
    writeBusConfig();
    // Set before the bus starts: the services it activates inherit this environment.
    m_env.set("HOME", m_dir.file("home"));
    m_env.set("XDG_CONFIG_HOME", m_dir.file("config"));
    m_env.set("XDG_DATA_HOME", m_dir.file("data"));
    m_env.set("XDG_CACHE_HOME", m_dir.file("cache"));
    m_env.set("XDG_RUNTIME_DIR", m_dir.file("runtime"));
    // Points at a socket path inside the private folder, which keeps the services off the
    // machine's system bus.
    m_env.set("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + m_dir.file("no-system-bus"));
    m_env.set("DBUS_SESSION_BUS_ADDRESS", busAddress());
    // The memory backend keeps settings within each process, so the user's own are neither read
    // nor written.
    m_env.set("GSETTINGS_BACKEND", "memory");
    m_env.set("EDS_REGISTRY_MODULES", m_dir.file("modules"));
    // Without a display, the activated services cannot open windows on the user's desktop.
    m_env.unset("DISPLAY");
    m_env.unset("WAYLAND_DISPLAY");

    // Built before the fork, so the child only uses strings that already exist and allocates
    // nothing before the exec.
    const std::string config = "--config-file=" + m_dir.file("session.conf");
    const int logFd = ::open(m_dir.file("bus.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    m_bus = ::fork();
    // setpgid is called on both sides of the fork, so the group exists whichever process runs
    // first. The destructor relies on it when it signals -m_bus.
    if (m_bus == 0) {
        ::setpgid(0, 0);
        // The copies made by dup2 do not inherit close-on-exec, so the bus keeps them as its
        // output while logFd itself closes at the exec.
        if (logFd >= 0) {
            ::dup2(logFd, 1);
            ::dup2(logFd, 2);
        }
        ::execl(daemon.c_str(), daemon.c_str(), config.c_str(), "--nofork", "--nopidfile", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (logFd >= 0)
        ::close(logFd);
    if (m_bus < 0) {
        m_failure = "fork failed";
        return false;
    }
    ::setpgid(m_bus, m_bus);
    // Activating the registry answers once it owns its name, that is once it serves the sources.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Early attempts may fail simply because the bus is not listening yet. A failed one leads to a
    // retry unless the bus has ended or the time is up.
    for (;;) {
        const ProcessResult started =
            runProcess("dbus-send", {"--bus=" + busAddress(), "--print-reply", "--dest=org.freedesktop.DBus",
                                     "/org/freedesktop/DBus", "org.freedesktop.DBus.StartServiceByName",
                                     std::string("string:") + kRegistryName, "uint32:0"},
                       std::string(), 25000);
        if (started.exitCode == 0)
            return true;
        int status = 0;
        // This call reaps the bus, so its number is given up at once and the destructor will not
        // signal a group that may belong to others. A failed exec, which exits with 127, also ends
        // here.
        if (::waitpid(m_bus, &status, WNOHANG) == m_bus) {
            m_bus = -1;
            m_failure = "the private bus ended at start: " + readFile(m_dir.file("bus.log"));
            return false;
        }
        // Looked at only between attempts, so the wait can run somewhat past 30 s. The bus is left
        // to the destructor.
        if (std::chrono::steady_clock::now() > deadline) {
            m_failure = "the calendar store did not start within 30 s: " + started.error + readFile(m_dir.file("bus.log"));
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

namespace {

// Runs `change` on a client of the store's default calendar of its own, as another program would.
bool changeDefaultCalendar(const std::function<bool(ECalClient*, GError**)>& change, std::string& error)
{
    GError* failure = nullptr;
    // Each step runs only if the one before gave an object, so the first failure skips the rest
    // and leaves its reason in failure.
    ESourceRegistry* registry = e_source_registry_new_sync(nullptr, &failure);
    ESource* source = registry ? e_source_registry_ref_default_calendar(registry) : nullptr;
    // The value -1 asks not to wait for the backend to report itself connected.
    EClient* client = source ? e_cal_client_connect_sync(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, guint32(-1), nullptr,
                                                         &failure)
                             : nullptr;
    // A missing default calendar comes back as null without a GError, which is why there is a
    // fallback text.
    const bool changed = client && change(E_CAL_CLIENT(client), &failure);
    if (!changed)
        error = failure ? failure->message : "the store has no default calendar";
    g_clear_error(&failure);
    // Released in the reverse order of their making; those never made are null and must be
    // skipped.
    for (gpointer object : {static_cast<gpointer>(client), static_cast<gpointer>(source),
                            static_cast<gpointer>(registry)}) {
        if (object)
            g_object_unref(object);
    }
    return changed;
}

// The zones `event` names that the library has built in, given to the store: the desktop's apps
// store the definitions of the zones their events use beside the events.
bool giveZones(ECalClient* client, ICalComponent* event, GError** failure)
{
    // Each property and parameter obtained here is a reference of our own and is released within
    // its round. The zone belongs to the library and is not.
    for (ICalProperty* property = i_cal_component_get_first_property(event, I_CAL_ANY_PROPERTY); property;
         property = i_cal_component_get_next_property(event, I_CAL_ANY_PROPERTY)) {
        ICalParameter* tzid = i_cal_property_get_first_parameter(property, I_CAL_TZID_PARAMETER);
        ICalTimezone* zone = tzid && i_cal_parameter_get_tzid(tzid)
                                 ? i_cal_timezone_get_builtin_timezone_from_tzid(i_cal_parameter_get_tzid(tzid))
                                 : nullptr;
        if (tzid)
            g_object_unref(tzid);
        g_object_unref(property);
        // Properties without a TZID, and zones the library does not know, are passed over. The
        // references are already released, so the early return holds on to nothing.
        if (zone && !e_cal_client_add_timezone_sync(client, zone, nullptr, failure))
            return false;
    }
    return true;
}

// The caller owns the result and must unref it. Null means the text did not parse, and error is
// then set.
ICalComponent* parsedEvent(const std::string& vevent, std::string& error)
{
    ICalComponent* event = i_cal_component_new_from_string(crlf(vevent).c_str());
    if (!event)
        error = "not an event";
    return event;
}

} // namespace

// The text is parsed before any connection is made, so malformed input never reaches the store.
// The zones go in ahead of the event that refers to them.
bool PrivateCalendarStore::addEvent(const std::string& vevent, std::string& error)
{
    ICalComponent* event = parsedEvent(vevent, error);
    if (!event)
        return false;
    const bool added = changeDefaultCalendar(
        [event](ECalClient* client, GError** failure) {
            if (!giveZones(client, event, failure))
                return false;
            // The store reports the uid it used, which is not passed on here. g_free accepts null,
            // so the failing case needs no branch.
            gchar* uid = nullptr;
            const bool created =
                e_cal_client_create_object_sync(client, event, E_CAL_OPERATION_FLAG_NONE, &uid, nullptr, failure);
            g_free(uid);
            return created;
        },
        error);
    g_object_unref(event);
    return added;
}

// No recurrence id together with MOD_ALL removes a recurring event with all its occurrences.
bool PrivateCalendarStore::removeEvent(const std::string& uid, std::string& error)
{
    return changeDefaultCalendar(
        [&uid](ECalClient* client, GError** failure) {
            return bool(e_cal_client_remove_object_sync(client, uid.c_str(), nullptr, E_CAL_OBJ_MOD_ALL,
                                                        E_CAL_OPERATION_FLAG_NONE, nullptr, failure));
        },
        error);
}

// MOD_THIS limits the change to one occurrence, which the given component names by its
// RECURRENCE-ID; the rest of the series stays as it was.
bool PrivateCalendarStore::modifyOccurrence(const std::string& vevent, std::string& error)
{
    ICalComponent* occurrence = parsedEvent(vevent, error);
    if (!occurrence)
        return false;
    const bool modified = changeDefaultCalendar(
        [occurrence](ECalClient* client, GError** failure) {
            return giveZones(client, occurrence, failure) &&
                   e_cal_client_modify_object_sync(client, occurrence, E_CAL_OBJ_MOD_THIS, E_CAL_OPERATION_FLAG_NONE,
                                                   nullptr, failure);
        },
        error);
    g_object_unref(occurrence);
    return modified;
}

// Takes out the one occurrence that recurrenceId names, where removeEvent() takes the whole
// series.
bool PrivateCalendarStore::removeOccurrence(const std::string& uid, const std::string& recurrenceId,
                                            std::string& error)
{
    return changeDefaultCalendar(
        [&](ECalClient* client, GError** failure) {
            return bool(e_cal_client_remove_object_sync(client, uid.c_str(), recurrenceId.c_str(), E_CAL_OBJ_MOD_THIS,
                                                        E_CAL_OPERATION_FLAG_NONE, nullptr, failure));
        },
        error);
}

} // namespace testsupport
