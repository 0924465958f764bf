#pragma once

#include <cstdarg>
#include <cstdio>
#include <mutex>

// The mirroring clients' own text log: time-stamped lines to a file or to the standard error
// stream. It starts closed, and in this client nothing opens it, so log calls write nothing until
// an owner opens one. Formats are constant texts of the calling code; anything that came from a
// peer travels only as an argument of a "%s" (the format attribute lets the compiler check this).
class MBPLogFile {
public:
    enum Level { Fatal = 0, Alert = 100, Critical = 200, Error = 300, Warn = 400, Notice = 500, Info = 600, Debug = 700 };

    MBPLogFile() = default;
    ~MBPLogFile();
    MBPLogFile(const MBPLogFile&) = delete;
    MBPLogFile& operator=(const MBPLogFile&) = delete;

    // Closes any open file and stores the threshold; with a path opens it for appending ("a+") or
    // truncates it ("w"), without one writes to the standard error stream. 0, or -10 when the
    // file cannot be opened (the log then stays closed).
    int Open(const char* path, int threshold, bool append);
    void Close();
    bool IsOpen() const;
    bool isOpen() const { return IsOpen(); }

    // One line at `level` (written when level <= threshold) with " [file:line]" after the message;
    // `file` is reduced to its base name. Returns 0.
    static int Log(MBPLogFile* log, const char* file, int line, int level, const char* format, ...)
        __attribute__((format(printf, 5, 6)));
    // The same without the location.
    static int LogRaw(MBPLogFile* log, int level, const char* format, ...) __attribute__((format(printf, 3, 4)));

    // The word written for a level: six characters wide, "UNKNOWN" for levels outside the table.
    static const char* levelWord(int level);

private:
    enum class Writer { None, File, StdErr };
    bool accepts(int level) const;
    void write(int level, const char* message, const char* location);

    mutable std::recursive_mutex m_mutex;
    FILE* m_file = nullptr;
    int m_threshold = 0;
    Writer m_writer = Writer::None;
};

// Base name of a source path: the part after the last slash or backslash.
const char* mbpBaseName(const char* path);

// Logs through a TLErrorHandler's logger with the caller's location.
#define MBP_LOG(level, ...) MBPLogFile::Log(GetLogger(), __FILE__, __LINE__, (level), __VA_ARGS__)
