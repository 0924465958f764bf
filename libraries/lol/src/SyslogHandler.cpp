/*
 * Builds each line in a string and hands it to std::cout in one piece, with the thread id in
 * hexadecimal and no time.
 */
#include "lol/handlers/SyslogHandler.h"

#include <iostream>
#include <sstream>

#include <sys/syscall.h>
#include <unistd.h>

namespace lol::Handlers {

void SyslogHandler::write(int level, const std::string& message, const TimePoint&)
{
    std::ostringstream line;
    line << levelTag(level) << " [" << std::hex << static_cast<unsigned long>(::syscall(SYS_gettid)) << "] "
         << message << '\n';
    std::cout << line.str() << std::flush;
}

} // namespace lol::Handlers
