#pragma once

#include "crashhandler/UnhandledExceptionFilter.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace crashhandler {

class CrashLog;

// Catches every way the client can die abnormally (fatal signal, abort, terminate, pure virtual
// call; invalid parameter and unexpected through their entry points), writes one
// "CrashReport/crash_info_<ms>/crash_info.json" per crashing process when usage statistics may be
// sent, and starts the signature-checked crash reporter on it. Without permission it only logs.
// Every other signal that ends the process by default leaves one line ("[crashhandler] The process
// ends on signal SIGTERM (15)") and ends it as before; SIGPIPE is ignored.
//
// Threads: callbacks of different threads run one after another under one mutex; a second crash
// on the same thread while a callback runs goes straight to the default action. The crash work
// itself runs in a forked copy of the process (runInChild), so the crashing context never waits
// on the logging lock or the heap; the callback's own line is written before, in the crashing
// context, with lol::writeSignalSafeLine, so it is there even when the copy cannot log.
// setValue/setEventProperty: GUI thread, before crashes.
class WindowsCrashHandler {
public:
    virtual ~WindowsCrashHandler();

    static void setCrashHandlers();
    // A routine that undoes what must not outlive a crash (the playback mute of a capture). Runs in
    // the forked copy of the crashing process before the report, with or without permission to
    // send; it must not touch Qt or take locks of the crashed process. At most 8; GUI thread,
    // before crashes.
    static void addCrashCleanup(void (*cleanup)());
    static void setValue(const std::string& name, const std::string& value);
    static void setEventProperty(const std::string& name, const std::string& value);
    // Starts the reporter for the newest report left on disk (report folders sorted by name).
    static void handleUnsentData();

    // Entry points of crash kinds that no signal announces on this platform.
    static void invalidParameterHandler(const wchar_t* expression, const wchar_t* function, const wchar_t* file,
                                        unsigned int line);
    static void unexpectedHandler();

    static const char* crashTypeName(int type);
    // Exception name, or "EXCEPTION_CODE_0x%08X".
    static std::string exceptionReason(std::uint32_t code);
    static const char* signalName(int signal); // null when unknown
    // Appends text as the inside of a JSON string: "\" becomes "/", quotes and control
    // characters are escaped.
    static void appendJsonText(std::string& out, const std::string& text);

private:
    friend struct CrashCallbacks;
    friend int runCommonPath(void*);
    WindowsCrashHandler() = default;
    static WindowsCrashHandler& instance();

    std::string getValue(const std::string& name) const;
    std::string getEventProperty(const std::string& name) const;
    bool shouldSendTrackEvent() const;
    // Runs one crash callback: serialised, re-entry checked; the result for the filter.
    long onCrash(const char* message, int type, const char* reason, ExceptionPointers* pointers);
    // Allocates nothing in the crashing context: the work runs in a forked copy.
    long handleUnhandledExceptionMain(ExceptionPointers* pointers, int type, const char* reason, const char* message);
    int commonPathInCopy(CrashLog& log, int type, const std::string& reason, bool alreadyStarted);
    std::string prepareCrashReportFolder(CrashLog& log, const std::string& reportId);
    std::string buildCrashEvent(const std::string& reportId, const std::string& typeName, const std::string& reason);
    bool saveCrashReport(CrashLog& log, const std::string& json, const std::string& folder, const std::string& reportId,
                         const std::string& localTime);
    void executeCrashReporter(CrashLog& log, const std::string& folder);
    std::string registryStatus() const;

    bool m_reportStarted = false;
    TopLevelFilter m_previousFilter = nullptr;
    std::mutex m_mutex;
    std::map<std::string, std::string> m_eventProperties;
    std::map<std::string, std::string> m_values;
    std::atomic<bool> m_permission{false}; // "ShouldSendTrackEvent" is exactly "true"
    std::string m_publisherFingerprint;     // pinned at setCrashHandlers
};

} // namespace crashhandler
