#pragma once

#include <gio/gio.h>

#include <string>

namespace calendar_service::provider::eds {

// The revision of one calendar's data as its back end answers it now. The store's client library
// keeps a copy of it that follows a change made through another client only once the change's
// notice has been handled (seen: right after a change the copy still named the revision before
// it, even after asking the client to retrieve its properties); this asks the back end itself,
// over an object of the store's calendar factory opened for this alone.
class BackendRevision {
public:
    explicit BackendRevision(std::string sourceUid);
    ~BackendRevision(); // closes the object at the store
    BackendRevision(const BackendRevision&) = delete;
    BackendRevision& operator=(const BackendRevision&) = delete;

    // Empty when the store does not answer or the back end keeps no revision: the caller then
    // reads the calendar in full. An object the store dropped (its factory restarted) is opened
    // again once.
    std::string current();

private:
    bool open();
    void close();
    std::string retrieve(bool* answered);
    void tellOnce(const char* why, GError*& error); // one log line until it can be asked again

    std::string m_uid;
    GDBusConnection* m_bus = nullptr;
    std::string m_path; // the calendar object, empty while none is open
    std::string m_name; // the back end's bus name
    bool m_told = false; // that it cannot be asked, logged once until it can
};

} // namespace calendar_service::provider::eds
