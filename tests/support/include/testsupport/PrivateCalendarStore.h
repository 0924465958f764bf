#pragma once

#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"

#include <sys/types.h>

#include <string>

namespace testsupport {

// The desktop's calendar store of the test's own: `evolution-source-registry` and
// `evolution-calendar-factory`, started by D-Bus activation on a private session bus whose
// configuration may activate these two services and nothing else. HOME and the XDG folders of the
// bus and its services lie in a temporary folder, the system bus address names a socket that does
// not exist (the factory stays off the machine's system bus), and settings live in memory.
//
// Calendars are prepared before start(): the default calendar (the store's built-in "Personal"
// calendar, whose file the fixture writes) and further calendars as source files that point the
// store's local back end at an .ics file of the test. While the store runs, this process's
// environment (bus address, HOME, XDG folders) points at it, and so do the programs it starts;
// the destructor restores it and ends the bus with every service it started. Main thread only.
// Target testsupport_calendarstore.
class PrivateCalendarStore {
public:
    PrivateCalendarStore();
    ~PrivateCalendarStore();
    PrivateCalendarStore(const PrivateCalendarStore&) = delete;
    PrivateCalendarStore& operator=(const PrivateCalendarStore&) = delete;

    // The built-in default calendar holds this iCalendar text.
    void setDefaultCalendar(const std::string& ics);
    // One more calendar, `uid`.source naming `uid`.ics.
    void addCalendar(const std::string& uid, const std::string& displayName, const std::string& ics);
    // A source file with exactly this content (for a broken one).
    void writeSourceFile(const std::string& uid, const std::string& content);
    std::string icsPath(const std::string& uid) const;
    std::string defaultCalendarPath() const;

    // Starts the bus and waits until the store answers (the registry is activated); false with
    // failure() when it could not.
    bool start();
    const std::string& failure() const { return m_failure; }
    // Adds one event ("BEGIN:VEVENT ... END:VEVENT") to the default calendar through the store,
    // as another program would (the zones it names that the library has built in are given to the
    // store first, as the desktop's apps do); false with `error` when the store refused it.
    bool addEvent(const std::string& vevent, std::string& error);
    // Removes the event `uid` (all its occurrences) from the default calendar the same way.
    bool removeEvent(const std::string& uid, std::string& error);
    // Changes one occurrence of a series of the default calendar "this occurrence only", as the
    // desktop's calendar apps write it (E_CAL_OBJ_MOD_THIS): `vevent` is the changed occurrence with
    // the series' UID and the RECURRENCE-ID of the occurrence it replaces; the store keeps it as a
    // detached instance beside the series.
    bool modifyOccurrence(const std::string& vevent, std::string& error);
    // Removes one occurrence of the series `uid` the same way; `recurrenceId` is the occurrence's
    // RECURRENCE-ID as the apps pass it (its value, in the series' zone: "20260310T090000").
    bool removeOccurrence(const std::string& uid, const std::string& recurrenceId, std::string& error);
    std::string busAddress() const { return "unix:path=" + m_dir.file("bus"); }
    std::string configFolder() const { return m_dir.file("config"); }
    const TempDir& folder() const { return m_dir; }

private:
    void writeBusConfig();

    TempDir m_dir;
    ScopedEnv m_env;
    pid_t m_bus = -1;
    std::string m_failure;
};

// An iCalendar text of the events given (each a complete "BEGIN:VEVENT ... END:VEVENT" block, and
// any VTIMEZONE blocks), with CRLF line ends.
std::string icsCalendar(const std::string& components);

} // namespace testsupport
