/*
 * Handles crashes of the application: it logs them, stores a JSON report and starts a separate
 * reporter program for it. Signal, terminate, invalid-parameter and pure-call entry points all
 * lead through CrashCallbacks::run to onCrash, which lets one thread at a time fork a copy of the
 * process. The copy does the work on the files and the log, and its exit code tells the original
 * whether to exit at once, call the previous filter or let the signal take its default action.
 * Values, event properties and the publisher's fingerprint are gathered beforehand in the single
 * instance, so the copy inherits them at the fork. A later start can offer a stored report again
 * through handleUnsentData.
 */
#include "crashhandler/WindowsCrashHandler.h"

#include "crashhandler/CrashLog.h"

#include <lol/SignalSafeLine.h>
#include <lol/lol.h>
#include <registry/RegistryPath.h>
#include <signature/FileSignature.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <exception>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <typeinfo>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace crashhandler {

namespace {

// Set by setCrashHandlers; read by the pure-call entry point, which exists before installation.
std::atomic<bool> g_installed{false};
// Not cleared again once a callback has begun on the thread, because each path that sets it goes
// on to endProcess.
thread_local bool t_inCallback = false;
const int kCopyTimeoutMs = 5000;

// What the original passes to its forked copy. It lives on the original's stack and the copy reads
// its own duplicate, so changes made there do not come back; only the exit code does.
struct Job {
    WindowsCrashHandler* handler;
    ExceptionPointers* pointers;
    int type;
    const char* reason; // null for type 1: worked out from the exception code
    // The state before this crash: false for the first permitted report, true for later ones.
    bool alreadyStarted;
};

// stat follows symbolic links, so a link to a directory counts. A failure of any kind, such as a
// missing path or no access, answers false.
bool isDirectory(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Takes each wchar_t as one whole code point, as on Linux, and gives an empty string for null. For
// example 0xE9 becomes C3 A9: 0xE9 >> 6 is 3, which gives 0xC3, and 0xE9 & 0x3F is 0x29, which
// gives 0xA9.
std::string toUtf8(const wchar_t* text)
{
    std::string out;
    for (; text && *text; ++text) {
        const auto c = static_cast<std::uint32_t>(*text);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string slashes(std::string text)
{
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

// QSettings INI value text: quoted strings lose their quotes and escapes; "@..." values are
// other types and give nothing; an unquoted comma makes a list, which gives nothing either.
bool decodeIniText(std::string raw, std::string& text)
{
    const size_t first = raw.find_first_not_of(" \t");
    raw = first == std::string::npos ? std::string() : raw.substr(first);
    while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t' || raw.back() == '\r'))
        raw.pop_back();
    // Tested before quotes are removed, so a quoted value that begins with @ is still read as
    // text.
    if (!raw.empty() && raw[0] == '@')
        return false;
    text.clear();
    bool quoted = false;
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '\\' && i + 1 < raw.size()) {
            // An escape other than n, t and r stands for the character itself, so an escaped quote
            // is added to the text without switching the quoted state. A backslash at the very end
            // has no partner and is kept as it is.
            const char next = raw[++i];
            text += next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
        } else if (c == ',' && !quoted) {
            // Here text may already hold the part before the comma, so callers must not use it
            // after false. For example a,b gives false, while the same value in double quotes
            // gives a,b.
            return false;
        } else {
            text += c;
        }
    }
    return true;
}

long filterCallback(ExceptionPointers* pointers);
void abortSignalCallback(int signal, siginfo_t*, void*);
void terminateCallback();

// The signals that end the process by default and that no crash callback takes (a terminal's or a
// session's end, a limit reached, an unused user signal): each still leaves its line, then ends the
// process as it would have ended anyway. A write to a closed pipe or socket (SIGPIPE) ends nothing:
// it is an error its writer handles (as Qt sets it from its first socket write on).
const int kEndingSignals[] = {SIGTERM, SIGHUP,  SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2,   SIGALRM, SIGVTALRM,
                              SIGPROF, SIGXCPU, SIGXFSZ, SIGSYS,  SIGIO,   SIGSTKFLT, SIGPWR};

void endingSignalCallback(int signal, siginfo_t*, void*)
{
    // "[crashhandler] The process ends on signal SIGTERM (15)", built without allocating.
    char text[96] = "[crashhandler] The process ends on signal SIG";
    // The fixed part has 45 characters and the name stops at position 60. A space, a bracket, at
    // most 7 digits, the closing bracket and the terminator then end well within the 96 bytes.
    size_t length = std::strlen(text);
    // Gives the name without its SIG prefix, such as TERM, which the fixed text already supplies.
    // It is null for an unknown signal, and then the number alone identifies it.
    const char* name = ::sigabbrev_np(signal);
    for (; name && *name && length < 60; ++name)
        text[length++] = *name;
    text[length++] = ' ';
    text[length++] = '(';
    char digits[8];
    int n = 0;
    // Collects the digits from the last to the first, so 15 is stored as 5, 1 and the loop below
    // writes them backwards. The n == 0 test lets a value of 0 still give one digit.
    for (int rest = signal; n < 7 && (rest || n == 0); rest /= 10)
        digits[n++] = static_cast<char>('0' + rest % 10);
    while (n)
        text[length++] = digits[--n];
    text[length++] = ')';
    text[length] = '\0';
    lol::writeSignalSafeLine(3, text);
    // ContinueSearch makes the process die of the signal itself, so a parent sees the same wait
    // status as without this handler.
    endProcess(ContinueSearch, signal);
}

// The flag is tested first because sa_handler and sa_sigaction may share storage; sa_handler has a
// meaning only without SA_SIGINFO. A failed query answers false, which leaves the signal alone.
bool hasDefaultAction(int signal)
{
    struct sigaction current{};
    return ::sigaction(signal, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL;
}

// Only where the signal still has its default action: one that was ignored at start (a session's
// hang-up under nohup, the terminal's interrupt of a background program) or is handled by a library
// stays so.
void installEndingSignals()
{
    for (const int signal : kEndingSignals) {
        if (!hasDefaultAction(signal))
            continue;
        struct sigaction action{};
        action.sa_sigaction = endingSignalCallback;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
    if (hasDefaultAction(SIGPIPE))
        ::signal(SIGPIPE, SIG_IGN);
}

} // namespace

// The way from the callbacks into the single handler object. The result is a filter result, which
// the caller has to pass on to endProcess, directly or through onSignal.
struct CrashCallbacks {
    static long run(const char* message, int type, const char* reason, ExceptionPointers* pointers)
    {
        return WindowsCrashHandler::instance().onCrash(message, type, reason, pointers);
    }
};

namespace {

// The null reason makes runCommonPath derive the text from the exception code. Unlike the
// callbacks below, this one returns its result, because onSignal, its caller, ends the process.
long filterCallback(ExceptionPointers* pointers)
{
    return CrashCallbacks::run("[crashhandler] SetUnhandledExceptionFilter callback is invoked!", 1, nullptr, pointers);
}

// Installed for SIGABRT, which brings no exception record: the pointers are null and the signal's
// name serves as the reason.
void abortSignalCallback(int signal, siginfo_t*, void*)
{
    const char* name = WindowsCrashHandler::signalName(signal);
    const long result = CrashCallbacks::run("[crashhandler] signal callback is invoked!", 2,
                                            name ? name : "Unknown_InterruptSignal", nullptr);
    endProcess(result, SIGABRT);
}

// What ended the process by std::terminate, in the log's line before the crash's own: the exception
// no one caught (its type and text; also one thrown through a C library's callback, which it cannot
// pass), else none (a joinable std::thread let go of). Written without the log's own lock, which the
// thrower may hold.
void tellTerminateCause()
{
    char text[320] = "[crashhandler] std::terminate: ";
    // Adds at the current end and cuts off whatever does not fit, so text stays terminated and
    // holds at most 319 characters. A null part adds nothing.
    const auto append = [&text](const char* part) {
        size_t length = std::strlen(text);
        for (; part && *part && length + 1 < sizeof text; ++part)
            text[length++] = *part;
        text[length] = '\0';
    };
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            // An exception_ptr does not show what it holds, so it is thrown again here to reach
            // the type and text. The name is the mangled one: std::runtime_error appears as
            // St13runtime_error.
            std::rethrow_exception(current);
        } catch (const std::exception& caught) {
            append("an exception no one caught, ");
            append(typeid(caught).name());
            append(": ");
            append(caught.what());
        } catch (...) {
            append("an exception no one caught, not a std::exception");
        }
    } else {
        append("no exception in flight (a joinable std::thread let go of, or std::terminate called)");
    }
    lol::writeSignalSafeLine(3, text);
}

// Tells the cause first, as the crash handling that follows knows only the reason "Terminate".
// endProcess restores the default action of SIGABRT before raising it, so abortSignalCallback does
// not handle the same crash a second time.
void terminateCallback()
{
    tellTerminateCause();
    const long result = CrashCallbacks::run("[crashhandler] terminate callback is invoked!", 4, "Terminate", nullptr);
    endProcess(result, SIGABRT);
}

} // namespace

namespace {
// Null marks a free slot. Atomic slots let a crash read the table without a lock that the crashed
// code might hold.
std::atomic<void (*)()> g_cleanups[8];
} // namespace

// Claims the first free slot. The function later runs in the forked copy, so ordinary memory it
// changes there is not that of the crashed process. Registering it twice takes two slots and runs
// it twice; with all eight slots taken, nothing is stored.
void WindowsCrashHandler::addCrashCleanup(void (*cleanup)())
{
    for (auto& slot : g_cleanups) {
        // Has to be null again for each slot, because a failed compare_exchange_strong overwrites
        // it with the value it found.
        void (*empty)() = nullptr;
        if (slot.compare_exchange_strong(empty, cleanup))
            return;
    }
}

// The body given to runInChild; its return value becomes the copy's exit code. The cleanups run
// before anything else, so that the report work starts after them.
int runCommonPath(void* argument)
{
    Job& job = *static_cast<Job*>(argument);
    for (auto& slot : g_cleanups)
        if (void (*cleanup)() = slot.load())
            cleanup();
    CrashLog log;
    std::string reason;
    // A reason named by the callback comes first, then the one for the exception code, then a
    // fixed text when there is no record.
    if (job.reason)
        reason = job.reason;
    else if (job.pointers && job.pointers->hasRecord)
        reason = WindowsCrashHandler::exceptionReason(job.pointers->code);
    else
        reason = "Unknown_UnhandledException";
    const int result = job.handler->commonPathInCopy(log, job.type, reason, job.alreadyStarted);
    // The collected lines reach the log only here. A copy that crashes or is killed earlier loses
    // them, and just the line written by the original remains.
    log.flush();
    return result;
}

WindowsCrashHandler::~WindowsCrashHandler() = default;

WindowsCrashHandler& WindowsCrashHandler::instance()
{
    // Made on first use (static initialisation at the latest start-up call) and never destroyed:
    // a crash during exit must still find it.
    static WindowsCrashHandler* handler = new WindowsCrashHandler;
    return *handler;
}

// Call this once, after any filter that should still run behind this one: the filter replaced here
// becomes m_previousFilter. A second call would store filterCallback as its own predecessor and
// lose the real one.
void WindowsCrashHandler::setCrashHandlers()
{
    WindowsCrashHandler& self = instance();
    LOL_INFO << "[crashhandler] setCrashHandlers()";
    self.m_previousFilter = setUnhandledExceptionFilter(filterCallback);
    struct sigaction action{};
    action.sa_sigaction = abortSignalCallback;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGABRT, &action, nullptr);
    std::set_terminate(terminateCallback);
    installEndingSignals();
    // Everything the crash path needs from outside is looked up now, in a normal context.
    signature::prepare();
    // Worked out once and compared in executeCrashReporter. If it is empty, no reporter is
    // started.
    self.m_publisherFingerprint = signature::certificateFingerprint(signature::pinnedPublisherCertificate());
    // Set last, so that a pure virtual call takes the crash path only when everything above is in
    // place.
    g_installed = true;
}

void WindowsCrashHandler::setValue(const std::string& name, const std::string& value)
{
    WindowsCrashHandler& self = instance();
    self.m_values[name] = value;
    // Keeps an atomic mirror of the permission, which the original process can read while crashing
    // without searching the map. Just the exact text "true" grants it; "True" or "1" withdraws it.
    if (name == "ShouldSendTrackEvent")
        self.m_permission = value == "true";
}

void WindowsCrashHandler::setEventProperty(const std::string& name, const std::string& value)
{
    instance().m_eventProperties[name] = value;
}

// A name that was never set and one set to empty text look the same to the caller. The lookup adds
// no entry to the map.
std::string WindowsCrashHandler::getValue(const std::string& name) const
{
    const auto it = m_values.find(name);
    return it == m_values.end() ? std::string() : it->second;
}

std::string WindowsCrashHandler::getEventProperty(const std::string& name) const
{
    const auto it = m_eventProperties.find(name);
    return it == m_eventProperties.end() ? std::string() : it->second;
}

bool WindowsCrashHandler::shouldSendTrackEvent() const
{
    return getValue("ShouldSendTrackEvent") == "true";
}

const char* WindowsCrashHandler::crashTypeName(int type)
{
    switch (type) {
    case 1: return "Unhandled Exception";
    case 2: return "Interrupt Signal";
    case 3: return "Invalid Parameter";
    case 4: return "Unexpected Terminate";
    default: return "Unknown";
    }
}

// Searches the table and falls back to the number in hexadecimal, so that an unlisted code is
// still reported: 0x1234 gives EXCEPTION_CODE_0x00001234.
std::string WindowsCrashHandler::exceptionReason(std::uint32_t code)
{
    static const std::pair<std::uint32_t, const char*> names[] = {
        {0xC0000005u, "EXCEPTION_ACCESS_VIOLATION"},      {0xC000008Cu, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
        {0x80000003u, "EXCEPTION_BREAKPOINT"},            {0x80000002u, "EXCEPTION_DATATYPE_MISALIGNMENT"},
        {0xC000008Du, "EXCEPTION_FLT_DENORMAL_OPERAND"},  {0xC000008Eu, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
        {0xC000008Fu, "EXCEPTION_FLT_INEXACT_RESULT"},    {0xC0000090u, "EXCEPTION_FLT_INVALID_OPERATION"},
        {0xC0000091u, "EXCEPTION_FLT_OVERFLOW"},          {0xC0000092u, "EXCEPTION_FLT_STACK_CHECK"},
        {0xC0000093u, "EXCEPTION_FLT_UNDERFLOW"},         {0xC000001Du, "EXCEPTION_ILLEGAL_INSTRUCTION"},
        {0xC0000006u, "EXCEPTION_IN_PAGE_ERROR"},         {0xC0000094u, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
        {0xC0000095u, "EXCEPTION_INT_OVERFLOW"},          {0xC0000026u, "EXCEPTION_INVALID_DISPOSITION"},
        {0xC0000025u, "EXCEPTION_NONCONTINUABLE_EXCEPTION"}, {0xC0000096u, "EXCEPTION_PRIV_INSTRUCTION"},
        {0x80000004u, "EXCEPTION_SINGLE_STEP"},           {0xC00000FDu, "EXCEPTION_STACK_OVERFLOW"},
        {0xE06D7363u, "EXCEPTION_C++_EH_Exception"},
    };
    for (const auto& [value, name] : names) {
        if (value == code)
            return name;
    }
    char text[32];
    std::snprintf(text, sizeof(text), "EXCEPTION_CODE_0x%08X", static_cast<unsigned>(code));
    return text;
}

// Answers null for a signal outside this list, so callers need a text of their own for that case.
const char* WindowsCrashHandler::signalName(int signal)
{
    switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGSEGV: return "SIGSEGV";
    case SIGTERM: return "SIGTERM";
    case SIGABRT: return "SIGABRT";
    default: return nullptr;
    }
}

void WindowsCrashHandler::appendJsonText(std::string& out, const std::string& text)
{
    for (const char c : text) {
        // As a signed char, a byte from 0x80 up would be negative and be taken for a control
        // character below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += '/';
        } else if (c == '"') {
            out += "\\\"";
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof(escape), "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
}

long WindowsCrashHandler::onCrash(const char* message, int type, const char* reason, ExceptionPointers* pointers)
{
    // A crash inside a callback of this thread would wait for itself: default action instead.
    if (t_inCallback)
        return ContinueSearch;
    // Set before the lock is taken: a crash of this thread while it holds m_mutex then returns
    // above instead of waiting for itself. Other crashing threads queue at the mutex.
    t_inCallback = true;
    std::lock_guard<std::mutex> lock(m_mutex);
    return handleUnhandledExceptionMain(pointers, type, reason, message);
}

long WindowsCrashHandler::handleUnhandledExceptionMain(ExceptionPointers* pointers, int type, const char* reason,
                                                       const char* message)
{
    // The callback's line is written here, in the crashing context, without locks: the copy below
    // logs through the handlers and waits for ever when a thread held their lock at the fork (it
    // is then ended after kCopyTimeoutMs and writes nothing).
    lol::writeSignalSafeLine(6, message);
    const bool permitted = m_permission.load();
    // Takes the old value of m_reportStarted before it is set below. The flag has to change in the
    // original, as a change made in the copy would be lost and a second crashing thread would
    // write another report.
    Job job{this, pointers, type, reason, permitted && m_reportStarted};
    if (permitted)
        m_reportStarted = true;
    const int result = runInChild(runCommonPath, &job, kCopyTimeoutMs);
    // The previous filter runs in the original, after the copy has ended, and its answer decides
    // how the process ends. The copy asks for this only with type 1, the type that filterCallback
    // uses.
    if (result == 2 && m_previousFilter)
        return m_previousFilter(pointers);
    // A copy that crashed, timed out or could not start gives -1, which becomes ContinueSearch
    // like 0.
    return result == ExecuteHandler ? ExecuteHandler : ContinueSearch;
}

// Runs in the forked copy. Answers 1 (no permission), 2 (call the previous filter) or 0.
int WindowsCrashHandler::commonPathInCopy(CrashLog& log, int type, const std::string& reason, bool alreadyStarted)
{
    const bool permitted = shouldSendTrackEvent();
    log.info(std::string("[crashhandler] shouldSendTrackEvent() flag: ") + (permitted ? "1" : "0")
             + (permitted ? "" : " -> will not send track event!"));
    // Without permission the crash is only logged: no folder, report or reporter. ExecuteHandler
    // also skips the previous filter and makes the original exit at once, for SIGSEGV (11) with
    // code 139.
    if (!permitted) {
        log.info(std::string("[crashhandler] Type: ") + crashTypeName(type));
        log.info("[crashhandler] Reason: " + reason);
        const std::string extra = getEventProperty("Crash.ExtraInfo");
        if (!extra.empty())
            log.info("[crashhandler] ExtraInfo: " + extra);
        return ExecuteHandler;
    }
    // Another crash has begun the report already, so this one just lets the signal take its
    // default action.
    if (alreadyStarted)
        return ContinueSearch;
    try {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        // The time in milliseconds serves as the report's id: 12 s and 345678901 ns give 12345.
        // The same value supplies the last three digits of localTime, here .345.
        const long long milliseconds = static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
        const std::string reportId = std::to_string(milliseconds);
        tm local{};
        ::localtime_r(&now.tv_sec, &local);
        char stamp[64];
        std::strftime(stamp, sizeof(stamp), "%Y.%m.%d.%H%M%S", &local);
        char localTime[80];
        std::snprintf(localTime, sizeof(localTime), "%s.%03lld", stamp, milliseconds % 1000);

        const std::string folder = prepareCrashReportFolder(log, reportId);
        // An empty name means that a folder could not be newly created. Other errors arrive as
        // exceptions and end in the catch below.
        if (folder.empty() || !isDirectory(folder)) {
            log.error("[crashhandler] Error occured in prepareCrashReportFolder()");
            return ContinueSearch;
        }
        const std::string json = buildCrashEvent(reportId, crashTypeName(type), reason);
        if (!saveCrashReport(log, json, folder, reportId, localTime)) {
            log.error("[crashhandler] Error occured in saveCrashReport()");
            return ContinueSearch;
        }
        log.info("[crashhandler] executeCrashReporter");
        // Comes after saveCrashReport has closed the file, so the reporter finds a complete
        // report.
        executeCrashReporter(log, folder);
        if (type == 1 && m_previousFilter) {
            log.info("[crashhandler] Invoke previous TopLevelExceptionFilter");
            // The filter cannot be called from here, as this is the copy; the 2 travels back as
            // the exit code and the original makes the call.
            return 2;
        }
        return ContinueSearch;
    } catch (...) {
        log.error("[crashhandler] exception in WindowsCrashHandler::handleUnhandledExceptionMain()");
        return ContinueSearch;
    }
}

// Creates at most two levels, so the AppDataPath folder itself must exist; if it does not, mkdir
// fails with an error that is thrown. The answer is the new folder, or empty when one of the names
// is already taken.
std::string WindowsCrashHandler::prepareCrashReportFolder(CrashLog& log, const std::string& reportId)
{
    // Like a single-level directory creation that raises on errors other than "exists".
    auto create = [&log](const std::string& path) {
        if (::mkdir(path.c_str(), 0700) == 0)
            return true;
        // An existing folder is not reused, so two reports with the same id cannot overwrite each
        // other.
        if (errno != EEXIST)
            throw std::runtime_error("cannot create " + path + ": " + std::strerror(errno));
        log.error("[crashhandler] Failed to create directory: " + CrashLog::quoted(path) + ".");
        return false;
    };
    const std::string base = getValue("AppDataPath") + "/CrashReport";
    // The base remains from earlier crashes, so it is created only when missing; create would
    // treat an existing one as a failure.
    if (!isDirectory(base)) {
        log.info("[crashhandler] CrashReport folder doesn't exist: " + CrashLog::quoted(base));
        if (!create(base))
            return std::string();
    }
    const std::string folder = base + "/crash_info_" + reportId;
    if (!create(folder))
        return std::string();
    return folder;
}

// Looks for the key Status in the [General] section of the settings file. A missing file, section
// or key gives an empty string, and buildCrashEvent then leaves the member out.
std::string WindowsCrashHandler::registryStatus() const
{
    const std::string file = registry::userScopeFile(getValue("AppRegistryPath"));
    std::ifstream stream(file);
    std::string line;
    std::string section;
    const std::string name = "Status"; // the text after the last dot of "Reg.Client.Status"
    while (std::getline(stream, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[') {
            // For [General] the bracket is found at 8, so 7 characters are taken from position 1.
            // Without a closing bracket the rest of the line is the name.
            section = line.substr(1, line.find(']') == std::string::npos ? std::string::npos : line.find(']') - 1);
            continue;
        }
        const size_t equals = line.find('=');
        if (section != "General" || equals == std::string::npos)
            continue;
        std::string key = line.substr(0, equals);
        // Removes blanks before the equals sign. For a key of blanks only, npos + 1 is 0 and the
        // whole key is erased.
        key.erase(key.find_last_not_of(" \t") + 1);
        std::string text;
        // The first value that can be decoded wins; one that decodeIniText refuses is passed over
        // and the search goes on.
        if (key == name && decodeIniText(line.substr(equals + 1), text))
            return text;
    }
    return std::string();
}

std::string WindowsCrashHandler::buildCrashEvent(const std::string& reportId, const std::string& typeName,
                                                 const std::string& reason)
{
    // These five replace values of the same name set earlier. In the crash path this happens in
    // the forked copy, so the original's map does not change.
    m_eventProperties["event_type"] = "Crash Info";
    m_eventProperties["time"] = reportId;
    m_eventProperties["insert_id"] = "Crash Info_" + reportId;
    m_eventProperties["Crash.Type"] = typeName;
    m_eventProperties["Crash.Reason"] = reason;

    std::string json = "{\"events\":[{";
    bool first = true;
    // Adds one name and value pair and skips empty values, so an unset property is absent from the
    // JSON. The name is written without escaping and must therefore be plain text.
    auto member = [&json, &first](const char* name, const std::string& value) {
        if (value.empty())
            return;
        if (!first)
            json += ",\n";
        first = false;
        json += '"';
        json += name;
        json += "\": \"";
        appendJsonText(json, value);
        json += '"';
    };
    for (const char* field : {"app_version", "device_id", "event_type", "insert_id", "time"})
        member(field, getEventProperty(field));
    // This comma needs a member before it, which event_type always provides. Clearing first again
    // then starts the inner object without a comma.
    json += ",\"event_properties\":{";
    first = true;
    for (const char* property : {"Crash.Type", "Crash.Reason", "Crash.ExtraInfo"})
        member(property, getEventProperty(property));
    member("Reg.Client.Status", registryStatus());
    json += "}}]}";
    return json;
}

// The report also goes to the log whether or not the file could be written, so a failed save does
// not lose its content. The answer is true only for a file written in full and closed without an
// error.
bool WindowsCrashHandler::saveCrashReport(CrashLog& log, const std::string& json, const std::string& folder,
                                          const std::string& reportId, const std::string& localTime)
{
    bool written = false;
    const std::string path = folder + "/crash_info.json";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        size_t done = 0;
        while (done < json.size()) {
            const ssize_t n = ::write(fd, json.data() + done, json.size() - done);
            if (n <= 0 && errno != EINTR)
                break;
            if (n > 0)
                done += static_cast<size_t>(n);
        }
        written = done == json.size();
        // close stands on the left so that it runs even after a failed write; on the right, &&
        // would skip it and leave the descriptor open.
        written = ::close(fd) == 0 && written;
    }
    if (!written)
        log.error("[crashhandler] exception in WindowsCrashHandler::saveCrashReport() while save jsonReport file");
    log.info("[crashhandler] json report " + localTime + " " + reportId);
    log.info("[crashhandler] " + json);
    return written;
}

void WindowsCrashHandler::executeCrashReporter(CrashLog& log, const std::string& folder)
{
    const std::string path = getValue("ApplicationDirPath") + "/crashreporter";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        log.error("[crashhandler] Can't find file: " + CrashLog::quoted(path));
        return;
    }
    // The descriptor that is verified is the one that is started: a file swapped in between
    // cannot run.
    const signature::Verdict verdict = signature::verifyDescriptor(fd, path + ".p7s");
    // The test for an empty fingerprint is needed because an empty signer would otherwise equal an
    // empty expected value and pass.
    if (!verdict.signatureValid || m_publisherFingerprint.empty() || verdict.signerFingerprint != m_publisherFingerprint) {
        ::close(fd);
        log.error("[crashhandler] The digital signature of crashreporter.exe is invalid.");
        if (::unlink(path.c_str()) == 0)
            log.info("[crashhandler] Delete crashreporter.exe successfully.");
        else
            log.error("[crashhandler] Delete crashreporter.exe failed, errorCode: " + std::to_string(errno));
        return;
    }
    const std::string appData = getValue("AppDataPath");
    // The reporter gets the data path and the bare folder name: a folder ending in
    // /CrashReport/crash_info_12345 is passed as crash_info_12345.
    const std::string reportName = folder.substr(folder.find_last_of('/') + 1);
    // Built before the forks, so the new processes need no allocation before fexecve. The strings
    // behind the pointers must live until then.
    char* const argv[] = {const_cast<char*>("crashreporter"), const_cast<char*>(appData.c_str()),
                          const_cast<char*>(reportName.c_str()), nullptr};
    // Reports a failed start: a successful fexecve closes the write end through O_CLOEXEC and the
    // read below gets 0 bytes, while a failed one sends its errno.
    int status[2];
    if (::pipe2(status, O_CLOEXEC) != 0) {
        ::close(fd);
        log.error("[crashhandler] Failed to launch crashreporter.exe " + path + " return: -1 LastError: " + std::to_string(errno));
        return;
    }
    // Two forks: the reporter is nobody's child here and is never waited for.
    const pid_t middle = ::_Fork();
    if (middle == 0) {
        ::close(status[0]);
        if (::_Fork() == 0) {
            ::setsid();
            ::fexecve(fd, argv, environ);
            // Kept before the write, which may change errno itself.
            const int error = errno;
            (void)!::write(status[1], &error, sizeof(error));
            ::_exit(127);
        }
        ::_exit(0);
    }
    ::close(status[1]);
    ::close(fd);
    int error = 0;
    // A failed first fork starts at -1 and so reaches the error line without a read. Otherwise the
    // read ends only once each copy of the write end is closed, which is why this process closed
    // its own above.
    ssize_t n = middle < 0 ? -1 : 0;
    if (middle > 0) {
        ::waitpid(middle, nullptr, 0);
        do {
            n = ::read(status[0], &error, sizeof(error));
        } while (n < 0 && errno == EINTR);
    } else {
        error = errno;
    }
    ::close(status[0]);
    if (n != 0)
        log.error("[crashhandler] Failed to launch crashreporter.exe " + path + " return: -1 LastError: " + std::to_string(error));
}

// Meant for normal running, not for a crash: it works in the calling process and returns once the
// reporter has been launched, without waiting for it to finish. Without permission it does nothing
// at all.
void WindowsCrashHandler::handleUnsentData()
{
    WindowsCrashHandler& self = instance();
    if (!self.shouldSendTrackEvent())
        return;
    CrashLog log;
    log.info("[crashhandler] handleUnsentData()");
    const std::string base = self.getValue("AppDataPath") + "/CrashReport";
    if (!isDirectory(base)) {
        log.info("[crashhandler] CrashReport folder doesn't exist: " + CrashLog::quoted(base));
        log.flush();
        return;
    }
    std::vector<std::string> folders;
    // If the folder cannot be opened, the list stays empty and no reporter is started.
    if (DIR* dir = ::opendir(base.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != ".." && isDirectory(base + "/" + name))
                folders.push_back(name);
        }
        ::closedir(dir);
    }
    // Ids with the same number of digits sort as text in order of time, so crash_info_12400
    // follows crash_info_12345 and the last name is the newest report. Only that one is passed on.
    std::sort(folders.begin(), folders.end());
    if (!folders.empty()) {
        log.info("[crashhandler] CrashReport folder contains sub-folders, call executeCrashReporter()");
        self.executeCrashReporter(log, base + "/" + folders.back());
    }
    log.flush();
}

void WindowsCrashHandler::invalidParameterHandler(const wchar_t* expression, const wchar_t* function, const wchar_t* file,
                                                  unsigned int line)
{
    // The details are stored only when all of them are present; the crash is handled in either
    // case. They must be set before run, because the copy sees the properties as they are at the
    // fork.
    if (expression && function && file && line != 0) {
        setEventProperty("Crash.ExtraInfo", "Invalid parameter detected in function: [" + slashes(toUtf8(function))
                                                + "] File: [" + slashes(toUtf8(file)) + "] Line: [" + std::to_string(line)
                                                + "] Expression: [" + slashes(toUtf8(expression)) + "]");
    }
    const long result = CrashCallbacks::run("[crashhandler] _set_invalid_parameter_handler callback is invoked!", 3,
                                            "Invalid_parameter_detected", nullptr);
    endProcess(result, SIGABRT);
}

// Shares type 4 with terminateCallback, so both appear as "Unexpected Terminate" and only the
// reason tells them apart.
void WindowsCrashHandler::unexpectedHandler()
{
    const long result = CrashCallbacks::run("[crashhandler] unexpected callback is invoked!", 4, "Unexpected", nullptr);
    endProcess(result, SIGABRT);
}

} // namespace crashhandler

// The C++ runtime calls this for a call through a pure virtual slot. Before installation it
// behaves as the runtime's own: message and terminate.
extern "C" [[noreturn]] void __cxa_pure_virtual()
{
    if (!crashhandler::g_installed.load()) {
        // A fixed text and a plain write need neither allocation nor a stream; the - 1 leaves out
        // the terminating zero.
        static const char message[] = "pure virtual method called\n";
        (void)!::write(2, message, sizeof(message) - 1);
        std::terminate();
    }
    const long result = crashhandler::CrashCallbacks::run("[crashhandler] purecall_handler callback is invoked!", 4,
                                                          "Purecall_Handler", nullptr);
    // The runtime expects no return from this function. endProcess ends the process for every
    // result.
    crashhandler::endProcess(result, SIGABRT);
}
