#pragma once

#include "virtualdisplay/SystemIddCxDriver.h"

#include <functional>
#include <string>

// The indirect-display driver of an X server: a plugged monitor is real. The screen (root window)
// grows by the monitor's preferred mode and the RandR monitor "VIRTUAL-<index>" joins right of the
// others, its modes on the root window; so windows can be dragged onto it and it can be captured.
// Unplugging brings the windows on it back, removes it and gives the screen its size again.
namespace platform::virtualdisplay {

class RandrIddCxDriver : public SystemIddCxDriver {
public:
    // Receives one line per change and per refusal (with its reason).
    using Log = std::function<void(const std::string&)>;
    explicit RandrIddCxDriver(Log log);
    // Monitors still plugged stay: the X work belongs to uninstall, not to the end of the process
    // (the restore mark undoes them at the next start).
    ~RandrIddCxDriver() override = default;

protected:
    bool addMonitor(uint32_t index, const std::vector<std::pair<int, int>>& modes) override;
    void removeMonitor(uint32_t index) override;

private:
    struct Placed {
        std::string name;
        int x = 0, y = 0, width = 0, height = 0;
    };
    Log m_log;
    std::map<uint32_t, Placed> m_placed; // under the driver's lock
};

} // namespace platform::virtualdisplay
