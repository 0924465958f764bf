/*
 * Writes each line in several insertions, so threads sharing the console need ThreadSafeHandler to
 * keep lines whole.
 */
#include "lol/handlers/ConsoleHandler.h"

#include <iostream>

namespace lol::Handlers {

void ConsoleHandler::write(int level, const std::string& message, const TimePoint& time)
{
    std::cout << levelName(level) << '\t';
    if (m_withTime)
        formatTime(std::cout, time) << '\t';
    std::cout << message << std::endl;
}

} // namespace lol::Handlers
