#pragma once

#include "MBPLogFile.h"

#include <mutex>
#include <string>

// The error record of the older mirroring clients: one current outcome (a signed code, 0 success,
// negative an error), one saved copy, and the log object the owner writes through. The operations
// are virtual so that the clients' objects and byte channels share one layout; nothing here
// throws. All operations lock the record's own mutex.
class TLErrorHandler {
public:
    TLErrorHandler();
    TLErrorHandler(const TLErrorHandler&) = delete;
    TLErrorHandler& operator=(const TLErrorHandler&) = delete;

    // Text of the current code, valid until the next call on this object.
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

    // Records an outcome: the code, its two text parameters and the source location.
    void setError(int code, const std::wstring& parameter1, const std::wstring& parameter2, int line,
                  const char* file);

protected:
    ~TLErrorHandler();

private:
    struct Record {
        int code = 0;
        std::wstring parameter1;
        std::wstring parameter2;
        int line = 0;
        std::wstring file;
    };

    Record m_current;
    Record m_saved;
    std::wstring m_text;
    std::wstring m_location;
    MBPLogFile m_ownLog;
    MBPLogFile* m_logger;
    std::recursive_mutex m_mutex;
};
