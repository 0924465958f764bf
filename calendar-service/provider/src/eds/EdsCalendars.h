#pragma once

#include "Occurrence.h"

#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

typedef struct _ESourceRegistry ESourceRegistry;
typedef struct _ESource ESource;

namespace calendar_service::provider::eds {

// The user's calendars in the desktop's calendar store: the source registry, a client for every
// enabled calendar and a view on each that reports changes. Lives on the store's loop thread
// (GLibLoopThread) and is used there only; the change callback runs there too.
class EdsCalendars {
public:
    enum class Change { Added, Changed };
    using ChangeCallback = std::function<void(const std::string& uid, Change change)>;

    explicit EdsCalendars(ChangeCallback onChange);
    ~EdsCalendars();
    EdsCalendars(const EdsCalendars&) = delete;
    EdsCalendars& operator=(const EdsCalendars&) = delete;

    // Reaches the source registry; false with the store's reason when it cannot.
    bool connect(std::string& error);
    // Opens every enabled calendar not open yet and closes those gone, when the sources changed
    // since the last time (or a calendar's back end ended); logs the calendars found then.
    void sync();
    // Calendars open and readable.
    int openCount() const { return static_cast<int>(m_open.size()); }
    // The occurrences overlapping [from, to] of the default calendar, or of every open one; the
    // store is asked for single events within `margin` of the range (OccurrenceReader).
    std::vector<Occurrence> read(bool allCalendars, std::time_t from, std::time_t to, std::time_t margin,
                                 const uclink::MeetingLinkSearch& links);

private:
    struct Calendar;
    friend struct StoreSignals;

    void openCalendar(ESource* source, std::vector<std::string>& found);
    void closeCalendar(const std::string& uid);
    void reportUnloadedSourceFiles();
    void onSourcesChanged();
    void onViewChange(Calendar& calendar, Change change, const std::string& uid);
    void onBackendDied(Calendar& calendar);

    ChangeCallback m_onChange;
    ESourceRegistry* m_registry = nullptr;
    std::map<std::string, std::unique_ptr<Calendar>> m_open;
    bool m_sourcesChanged = true;
    std::set<std::string> m_reportedFiles;
    std::string m_lastFound; // the calendars found, as last logged
};

} // namespace calendar_service::provider::eds
