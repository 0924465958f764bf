/*
 * Keeps a process-wide list of announced monitors and matches it against the rectangles a display
 * lists. Announcing and withdrawing edit the list under one mutex. placeAnnounced works on a copy
 * of it, ties an announced monitor to an equal listed rectangle or else returns it as unlisted,
 * and announcedMonitorAt looks up an id in that result.
 */
#include "display/AnnouncedMonitors.h"

#include <algorithm>
#include <mutex>

namespace platform::display {
namespace {

std::mutex g_mutex;
std::vector<AnnouncedMonitor> g_announced; // in announcement order: the unlisted line up in it

} // namespace

void announceVirtualMonitor(const AnnouncedMonitor& monitor)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto it = std::find_if(g_announced.begin(), g_announced.end(),
                                 [&](const AnnouncedMonitor& m) { return m.id == monitor.id; });
    // Replacing in place keeps ids unique and the monitor's turn in the line-up unchanged.
    if (it != g_announced.end())
        *it = monitor;
    else
        g_announced.push_back(monitor);
}

void withdrawVirtualMonitor(const std::string& id)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_announced.erase(std::remove_if(g_announced.begin(), g_announced.end(),
                                     [&](const AnnouncedMonitor& m) { return m.id == id; }),
                      g_announced.end());
}

std::vector<AnnouncedMonitor> announcedVirtualMonitors()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_announced;
}

AnnouncedPlacement placeAnnounced(const std::vector<MonitorRect>& listed)
{
    AnnouncedPlacement out;
    out.listedIds.resize(listed.size());
    int32_t right = 0;
    for (const auto& r : listed)
        right = std::max(right, r.x + r.width);
    for (const AnnouncedMonitor& m : announcedVirtualMonitors()) {
        bool found = false;
        if (m.positioned) {
            // A rectangle is taken once: of two announcements with equal rectangles, the second
            // needs another equal listed one or ends up unlisted.
            const MonitorRect own{m.x, m.y, m.width, m.height};
            for (size_t i = 0; i < listed.size() && !found; ++i)
                if (listed[i] == own && out.listedIds[i].empty()) {
                    out.listedIds[i] = m.id;
                    found = true;
                }
        }
        if (found)
            continue;
        AnnouncedMonitor placed = m;
        if (!placed.positioned) {
            // With one listed monitor spanning 0 to 1920, unpositioned ones 800 and 1024 wide land
            // at x 1920 and 2720, and right ends at 3744.
            placed.x = right;
            placed.y = 0;
        }
        right = std::max(right, placed.x + placed.width);
        out.unlisted.push_back(placed);
    }
    return out;
}

std::string announcedMonitorAt(const MonitorRect& rect, const std::vector<MonitorRect>& listed)
{
    const AnnouncedPlacement placement = placeAnnounced(listed);
    for (size_t i = 0; i < listed.size(); ++i)
        if (!placement.listedIds[i].empty() && listed[i] == rect)
            return placement.listedIds[i];
    for (const auto& m : placement.unlisted)
        if (MonitorRect{m.x, m.y, m.width, m.height} == rect)
            return m.id;
    return {};
}

} // namespace platform::display
