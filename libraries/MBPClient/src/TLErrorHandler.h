#pragma once

#include "MBPLogFile.h"

#include <mutex>
#include <string>

// The error record of the older mirroring clients: one current outcome (a signed code: 0 success,
// negative an error of the table in ErrorCodes.h or a negated system error number, positive a
// result such as a receiver's answer byte), its two text parameters and the source location that
// set it, one saved copy, and the log object the owner writes through. Nothing here throws.
// The record's recursive mutex is held for a whole set-error sequence; SaveError, RestoreError,
// CopyError, GetErrorCode, SetLogger and GetLogger are used from the thread of the operation.
class TLErrorHandler {
public:
    TLErrorHandler();
    TLErrorHandler(const TLErrorHandler&) = delete;
    TLErrorHandler& operator=(const TLErrorHandler&) = delete;

    // Text of the current code with " [file:line]" after it; valid until the next call.
    virtual const wchar_t* GetErrorText();
    virtual int GetErrorCode();
    virtual void SaveError();
    virtual void RestoreError();
    // Copies another handler's record (only the code when `other` is this one).
    virtual void CopyError(TLErrorHandler& other);
    // "file:line" of the code that set the record, valid until the next call.
    virtual const wchar_t* GetErrorLocation();
    virtual void SetLogger(MBPLogFile* logger);
    virtual MBPLogFile* GetLogger();

    // The set-error sequence: code, parameters, line, then SetErrorFile, all under the record's
    // mutex. A negative code also stores the file and logs "ErrorCode=..." at 300.
    void setError(int code, const std::wstring& parameter1, const std::wstring& parameter2, int line,
                  const char* file);
    // The same with this class's own location.
    void SetError(int code, const std::wstring& parameter1 = std::wstring(),
                  const std::wstring& parameter2 = std::wstring());
    // With a negative current code: keeps the base name of `path` and logs the error; else nothing.
    void SetErrorFile(const char* path);

    // The message of a code of the table (with its "%s" placeholders), or null.
    static const char* messageOf(int code);

protected:
    ~TLErrorHandler();

private:
    struct Record {
        int code = 0;
        std::wstring text;
        std::wstring parameter1;
        std::wstring parameter2;
        int line = 0;
        std::wstring file;
        std::wstring lineText;
    };

    Record m_current;
    Record m_saved;
    std::wstring m_location;
    MBPLogFile* m_logger;
    MBPLogFile m_ownLog;
    std::recursive_mutex m_mutex;
};

// Wide text to UTF-8 (the locale's codec on this system) and back.
std::string mbpNarrow(const std::wstring& text);
std::wstring mbpWide(const std::string& text);

// Records an outcome with the caller's source location.
#define MBP_SET_ERROR(code, p1, p2) setError((code), (p1), (p2), __LINE__, __FILE__)
