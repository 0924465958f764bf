#include "TLErrorHandler.h"

#include <string>

TLErrorHandler::TLErrorHandler() : m_logger(&m_ownLog) {}

TLErrorHandler::~TLErrorHandler() = default;

const wchar_t* TLErrorHandler::GetErrorText()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_current.code == 0) {
        m_text = L"OK";
    } else {
        m_text = L"ErrorCode=" + std::to_wstring(m_current.code);
        if (!m_current.parameter1.empty())
            m_text += L" " + m_current.parameter1;
        if (!m_current.parameter2.empty())
            m_text += L" " + m_current.parameter2;
    }
    return m_text.c_str();
}

int TLErrorHandler::GetErrorCode()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_current.code;
}

void TLErrorHandler::SaveError()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_saved = m_current;
}

void TLErrorHandler::RestoreError()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_current = m_saved;
}

void TLErrorHandler::CopyError(TLErrorHandler& other)
{
    if (&other == this)
        return;
    Record copy;
    {
        std::lock_guard<std::recursive_mutex> lock(other.m_mutex);
        copy = other.m_current;
    }
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_current = copy;
}

const wchar_t* TLErrorHandler::GetErrorLocation()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_location = m_current.file + L":" + std::to_wstring(m_current.line);
    return m_location.c_str();
}

void TLErrorHandler::SetLogger(MBPLogFile* logger)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_logger = logger ? logger : &m_ownLog;
}

MBPLogFile* TLErrorHandler::GetLogger()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_logger;
}

void TLErrorHandler::setError(int code, const std::wstring& parameter1, const std::wstring& parameter2, int line,
                              const char* file)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_current.code = code;
    m_current.parameter1 = parameter1;
    m_current.parameter2 = parameter2;
    m_current.line = line;
    if (code < 0 && file) {
        std::string path(file);
        const auto slash = path.find_last_of("/\\");
        if (slash != std::string::npos)
            path = path.substr(slash + 1);
        m_current.file.assign(path.begin(), path.end());
    }
}
