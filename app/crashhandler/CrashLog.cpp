#include "crashhandler/CrashLog.h"

#include <lol/lol.h>

namespace crashhandler {

void CrashLog::flush()
{
    // A logger of its own: the thread's logger may hold half a statement of the crashed code.
    static lol::Logger logger;
    for (const auto& [level, text] : m_lines) {
        logger.stream() << text;
        logger.flush(level);
    }
    m_lines.clear();
}

std::string CrashLog::quoted(const std::string& path)
{
    std::string text = "\"";
    for (const char c : path) {
        if (c == '"' || c == '\\')
            text += '\\';
        text += c;
    }
    return text + "\"";
}

} // namespace crashhandler
