/*
 * Composes tag, message and UTC time in memory, then passes the whole line to writeLine, which
 * drops it once the stream has failed.
 */
#include "lol/handlers/FileHandler.h"

#include <sstream>

namespace lol::Handlers {

void FileHandler::write(int level, const std::string& message, const TimePoint& time)
{
    std::ostringstream line;
    line << levelTag(level) << ' ' << message << ' ';
    formatTime(line, time);
    writeLine(line.str());
}

void FileHandler::writeLine(const std::string& text)
{
    if (m_stream && m_stream->good())
        *m_stream << text << std::endl;
}

} // namespace lol::Handlers
