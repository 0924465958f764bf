#pragma once

#include "virtualdisplay/ControlDevice.h"

#include <waitable/Waitable.h>

#include <functional>
#include <map>
#include <mutex>

// The indirect-display driver of an X server behind "\\.\v3IDUIndirectCtrlReflexia": it serves the
// requests the simulated driver serves, and a plugged monitor is real. The screen (root window) grows
// by the monitor's preferred mode and the RandR monitor "VIRTUAL-<index>" joins right of the others,
// its modes on the root window; so windows can be dragged onto it and it can be captured. Unplugging
// brings the windows on it back, removes it and gives the screen its size again. No swap chain is
// ever assigned: frames are read from the screen itself.
namespace platform::virtualdisplay {

class RandrIddCxDriver : public Driver, public std::enable_shared_from_this<RandrIddCxDriver> {
public:
    // Receives one line per change and per refusal (with its reason).
    using Log = std::function<void(const std::string&)>;
    explicit RandrIddCxDriver(Log log);
    ~RandrIddCxDriver() override;

    // Serves the path and lists its interface device (started); uninstall stops that and takes away
    // every monitor still plugged.
    void install();
    void uninstall();

    uint32_t ioControl(uint32_t code, const void* in, uint32_t inSize, void* out, uint32_t outSize,
                       uint32_t& returned) override;
    std::vector<uint32_t> pluggedIndexes() const;

private:
    struct Monitor {
        std::string name;
        int x = 0, y = 0, width = 0, height = 0;
        std::shared_ptr<waitable::Event> swapChainChanged;
    };
    uint32_t plug(const void* in, uint32_t inSize, void* out, uint32_t outSize, uint32_t& returned);
    uint32_t unplug(uint32_t index);
    void takeAway(const Monitor& m);

    Log m_log;
    mutable std::mutex m_mutex; // guards the monitors; held across the X work of a plug or unplug
    std::map<uint32_t, Monitor> m_monitors;
};

} // namespace platform::virtualdisplay
