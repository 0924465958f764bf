/*
 * Turns add and remove calls by index into RandR monitors named VIRTUAL-0, VIRTUAL-1 and so on.
 * addMonitor remembers in m_placed where the monitor was put, and removeMonitor hands that same
 * area to retract, which uses it to find the windows to bring back.
 */
#include "virtualdisplay/RandrIddCxDriver.h"

#include "RandrScreen.h"

namespace platform::virtualdisplay {

RandrIddCxDriver::RandrIddCxDriver(Log log) : m_log(std::move(log)) {}

bool RandrIddCxDriver::addMonitor(uint32_t index, const std::vector<std::pair<int, int>>& modes)
{
    Placed p;
    p.name = "VIRTUAL-" + std::to_string(index);
    randr::Area area;
    std::string error;
    if (!randr::extendRight(p.name, modes, area, error)) {
        m_log("Virtual display: " + p.name + " not added: " + error);
        return false;
    }
    p.x = area.x, p.y = area.y, p.width = area.width, p.height = area.height;
    m_log("Virtual display: " + p.name + " added at " + std::to_string(p.x) + "," + std::to_string(p.y) + " ("
          + std::to_string(p.width) + "x" + std::to_string(p.height) + "), the screen grown to hold it");
    m_placed[index] = p;
    return true;
}

void RandrIddCxDriver::removeMonitor(uint32_t index)
{
    const auto it = m_placed.find(index);
    if (it == m_placed.end())
        return;
    // A reference into m_placed, so the entry is erased last, after its name and area were used.
    // It goes even when retract fails.
    const Placed& p = it->second;
    const bool done = randr::retract(p.name, {p.x, p.y, p.width, p.height});
    m_log("Virtual display: " + p.name
          + (done ? " removed, its windows brought back and the screen sized back" : " could not be removed: no X display"));
    m_placed.erase(it);
}

} // namespace platform::virtualdisplay
