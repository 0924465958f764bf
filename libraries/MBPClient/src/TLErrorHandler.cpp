#include "TLErrorHandler.h"

#include "ErrorCodes.h"

#include <cstring>
#include <string>

namespace {

struct Entry {
    int code;
    const char* message;
};

// Searched in this order; the first equal code wins.
const Entry kMessages[] = {
    {-6527001, "Failed to create object: %s"},
    {-6527002, "Function reentry is not allowed: %s"},
    {-6527003, "Out of memory! Failed to allocate %s bytes memory."},
    {-6527004, "Failed to init object: %s"},
    {-6527005, "Receiver version is too old to support this operation: %s"},
    {-6528001, "No TCP connection could be built to IP:%s Port:%s"},
    {-6528002, "The connection has been gracefully closed."},
    {-6528004, "It's invliad to specify empty port number vector (vecPort) to OpenConnect()."},
    {-6528005, "Previous network thread is still busy at closing itself, please wait a moment then retry."},
    {-6528006, "It's OK to build connection, but server handshake was failed. This problem is probably caused by "
               "anti-virus or firewall software."},
    {-6528101, "%s command failed to receive response packet within %s seconds."},
    {-6528102, "Device ROLL aliveness message timeout."},
    {-6528103, "Device returned fail on getting video position."},
    {-6528105, "Device returned fail on getting video duration."},
    {-6528104, "Can't init any UDP broadcast socket between this port range: %s"},
    {-6528201, "Failed to open screen capture engine: %s"},
    {-6528202, "Failed to start screen capture engine."},
    {-6528203, "Already tried to send image block several times, but still failed."},
    {-6528205, "Failed to load JPEG encoder library."},
    {-6528206, "Failed to open jpeg file engine: %s"},
    {-6528207, "Failed to open H264 encoder library: %s"},
    {-6528301, "Login rejected. User name = %s, Password = %s"},
    {-6528302, "Unable to start play image due to device is occupied."},
    {-6528303, "Device returned fail on stopping play image."},
    {-6528304, "Device returned fail on playing video stream."},
    {-6528305, "No available inbound port could be found for video. Please check your firewall setting."},
    {-6528306, "MBNClient is disconnected."},
    {-6528307, "Device returned fail on stopping video stream."},
    {-6528308, "Device returned fail on pausing video stream."},
    {-6528309, "Device returned fail on setting video volume."},
    {-6528310, "Device returned fail on seeking video stream."},
    {-6528313, "Can't open video file: %s"},
    {-6528314, "Unsupported video file format."},
    {-6528315, "Internal error - Failed to convert video offset: %s"},
    {-6528316, "The projector is in the conference mode. Only the conference admin can assign someone to project."},
    {-6528317, "There is already a %s logged in."},
    {-6528318, "Device returned fail on hiding screen."},
    {-6528319, "Internal error - BackupAccel() failed."},
    {-6528320, "Failed to change Windows display setting for better projection performance: %s."},
    {-6528321, "Device returned fail on changing value -> name:%s, value:%s"},
    {-6528322, "Failed to create log file \"%s\""},
    {-6528323, "Device is busy. Can't play video at this moment."},
    {-6528324, "This program does not have JPEG encoder for device JPEG image requirement."},
    {-6528325, "File does not exist: %s"},
    {-6528326, "Receiver is too old to support network quality in prebuf mode."},
    {-6528701, "No server socket can be bound successfully."},
    {-6528801, "Failed to build connection to the specified Sender address!"},
};

constexpr size_t kMaxText = 1024;

// The system's message for an error number, or empty when it has none.
std::wstring systemMessage(int number)
{
    char buffer[256] = {};
    const char* text = buffer;
#if defined(_GNU_SOURCE)
    text = strerror_r(number, buffer, sizeof buffer);
#else
    if (strerror_r(number, buffer, sizeof buffer) != 0)
        return std::wstring();
#endif
    if (!text || std::strncmp(text, "Unknown error", 13) == 0)
        return std::wstring();
    return mbpWide(text);
}

std::wstring fillPlaceholders(const char* message, const std::wstring& first, const std::wstring& second)
{
    const std::wstring format = mbpWide(message);
    std::wstring out;
    int used = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == L'%' && i + 1 < format.size() && format[i + 1] == L's') {
            out += used == 0 ? first : used == 1 ? second : std::wstring();
            ++used;
            ++i;
        } else {
            out += format[i];
        }
    }
    if (out.size() > kMaxText)
        out.resize(kMaxText);
    return out;
}

} // namespace

std::string mbpNarrow(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        const uint32_t c = uint32_t(wc);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x110000) {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += '?';
        }
    }
    return out;
}

std::wstring mbpWide(const std::string& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + size_t(extra) >= text.size()) {
            out += L'?';
            ++i;
            continue;
        }
        uint32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char n = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((n & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (n & 0x3F);
        }
        if (!ok) {
            out += L'?';
            ++i;
            continue;
        }
        out += wchar_t(c);
        i += size_t(extra) + 1;
    }
    return out;
}

TLErrorHandler::TLErrorHandler() : m_logger(&m_ownLog) {}

TLErrorHandler::~TLErrorHandler() = default;

const char* TLErrorHandler::messageOf(int code)
{
    for (const Entry& entry : kMessages)
        if (entry.code == code)
            return entry.message;
    return nullptr;
}

const wchar_t* TLErrorHandler::GetErrorText()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    std::wstring text;
    if (m_current.code >= 0) {
        text = L"OK";
    } else if (const char* message = messageOf(m_current.code)) {
        // The login code never shows, whatever a caller put in the record.
        const std::wstring second = m_current.code == mbperr::LoginRejected ? L"xxxx" : m_current.parameter2;
        text = fillPlaceholders(message, m_current.parameter1, second);
    } else {
        text = systemMessage(-m_current.code) + m_current.parameter1;
    }
    text += L" [";
    text += GetErrorLocation();
    text += L"]";
    m_current.text = text;
    return m_current.text.c_str();
}

int TLErrorHandler::GetErrorCode() { return m_current.code; }

void TLErrorHandler::SaveError() { m_saved = m_current; }

void TLErrorHandler::RestoreError() { m_current = m_saved; }

void TLErrorHandler::CopyError(TLErrorHandler& other)
{
    if (&other == this)
        return;
    const int code = other.m_current.code;
    m_current.code = code;
    m_current.text = other.m_current.text;
    m_current.parameter1 = other.m_current.parameter1;
    m_current.parameter2 = other.m_current.parameter2;
    m_current.line = other.m_current.line;
    m_current.file = other.m_current.file;
    m_current.lineText = other.m_current.lineText;
}

const wchar_t* TLErrorHandler::GetErrorLocation()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_current.lineText = std::to_wstring(m_current.line);
    m_location = m_current.file + L":" + m_current.lineText;
    return m_location.c_str();
}

void TLErrorHandler::SetLogger(MBPLogFile* logger) { m_logger = logger ? logger : &m_ownLog; }

MBPLogFile* TLErrorHandler::GetLogger() { return m_logger; }

void TLErrorHandler::SetErrorFile(const char* path)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (GetErrorCode() >= 0)
        return;
    m_current.file = mbpWide(mbpBaseName(path));
    MBPLogFile::LogRaw(m_logger, MBPLogFile::Error, "ErrorCode=%d -> %s", GetErrorCode(),
                       mbpNarrow(GetErrorText()).c_str());
}

void TLErrorHandler::setError(int code, const std::wstring& parameter1, const std::wstring& parameter2, int line,
                              const char* file)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_current.code = code;
    m_current.parameter1 = parameter1;
    m_current.parameter2 = parameter2;
    m_current.line = line;
    SetErrorFile(file);
}

void TLErrorHandler::SetError(int code, const std::wstring& parameter1, const std::wstring& parameter2)
{
    setError(code, parameter1, parameter2, __LINE__, __FILE__);
}
