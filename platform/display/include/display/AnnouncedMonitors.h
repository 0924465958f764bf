#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Monitors a virtual display driver made in a compositor that lists them among its own (GNOME's
// virtual monitors: under XWayland they are ordinary outputs). The driver announces each one it
// plugged, with its id (the name its stream and grabs go by), its size and, where the compositor
// said, its position; the display layer then reports the listed monitor at exactly that place as the
// driver's (and one it does not list at all beside the others), so the desktop list and the grabs
// know it by that identity, never by its size alone. Process-wide; any thread.
namespace platform::display {

struct AnnouncedMonitor {
    std::string id;        // the driver's name of it
    std::string connector; // the compositor's own name of it, where known (logs)
    int32_t width = 0, height = 0;
    bool positioned = false; // the compositor said where it placed it
    int32_t x = 0, y = 0;
};

struct MonitorRect {
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool operator==(const MonitorRect& o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

// Replaces an announcement of the same id.
void announceVirtualMonitor(const AnnouncedMonitor& monitor);
void withdrawVirtualMonitor(const std::string& id);
std::vector<AnnouncedMonitor> announcedVirtualMonitors();

// The announced monitors against what the display lists: `listedIds[i]` is the id of the announced
// monitor that listed monitor i is (empty: an ordinary monitor) — the one positioned exactly on it;
// `unlisted` are the announced monitors the display does not list, each at its position or, where
// the compositor did not say, right of every other monitor on the top edge (where GNOME puts new ones).
struct AnnouncedPlacement {
    std::vector<std::string> listedIds;
    std::vector<AnnouncedMonitor> unlisted;
};
AnnouncedPlacement placeAnnounced(const std::vector<MonitorRect>& listed);

// The id of the announced monitor that the desktop shows at exactly `rect`, given the listed
// monitors; empty when `rect` is no announced monitor's.
std::string announcedMonitorAt(const MonitorRect& rect, const std::vector<MonitorRect>& listed);

} // namespace platform::display
