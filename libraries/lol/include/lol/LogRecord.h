#pragma once

#include "lol/Logger.h"

namespace lol {

// One log statement: the parts streamed into it become one message, flushed at the
// record's level when the statement ends.
//   lol::LogRecord(lol::Info) << "[ClientCore::mpExit] exiting " << code;
class LogRecord {
public:
    explicit LogRecord(int level, UnifiedLogger& logger = getThreadLogger())
        : m_level(level), m_logger(&logger) {}
    ~LogRecord() { m_logger->flush(m_level); }

    LogRecord(const LogRecord&) = delete;
    LogRecord& operator=(const LogRecord&) = delete;

    template <typename T>
    LogRecord& operator<<(const T& part)
    {
        m_logger->stream() << part;
        return *this;
    }

private:
    int m_level;
    UnifiedLogger* m_logger;
};

} // namespace lol

#define LOL_EMERGENCY ::lol::LogRecord(::lol::Emergency)
#define LOL_ALERT ::lol::LogRecord(::lol::Alert)
#define LOL_CRITICAL ::lol::LogRecord(::lol::Critical)
#define LOL_ERROR ::lol::LogRecord(::lol::Error)
#define LOL_WARNING ::lol::LogRecord(::lol::Warning)
#define LOL_NOTICE ::lol::LogRecord(::lol::Notice)
#define LOL_INFO ::lol::LogRecord(::lol::Info)
#define LOL_DEBUG ::lol::LogRecord(::lol::Debug)
#define LOL_DEVELOPER ::lol::LogRecord(::lol::Developer)
