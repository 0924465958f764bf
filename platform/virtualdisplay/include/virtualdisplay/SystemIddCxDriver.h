#pragma once

#include "virtualdisplay/ControlDevice.h"

#include <waitable/Waitable.h>

#include <map>
#include <mutex>
#include <utility>
#include <vector>

// The control device "\\.\v3IDUIndirectCtrlReflexia" of an indirect-display driver whose monitors
// the system itself shows (an X server, a compositor): it serves the requests the service API sends,
// a subclass adds and removes the monitors, and no swap chain is ever assigned (the pictures are read
// another way), while the process still gets its swap-chain-changed event per monitor. Adding and
// removing run under the driver's lock, one at a time.
namespace platform::virtualdisplay {

class SystemIddCxDriver : public Driver, public std::enable_shared_from_this<SystemIddCxDriver> {
public:
    // Serves the path and lists its interface device (started); uninstall stops that and removes
    // every monitor still plugged.
    void install();
    void uninstall();

    uint32_t ioControl(uint32_t code, const void* in, uint32_t inSize, void* out, uint32_t outSize,
                       uint32_t& returned) final;
    std::vector<uint32_t> pluggedIndexes() const;

protected:
    // Adds monitor `index` in the first of its modes (preferred first); false when refused.
    virtual bool addMonitor(uint32_t index, const std::vector<std::pair<int, int>>& modes) = 0;
    virtual void removeMonitor(uint32_t index) = 0;

private:
    uint32_t plug(const void* in, uint32_t inSize, void* out, uint32_t outSize, uint32_t& returned);
    uint32_t unplug(uint32_t index);

    mutable std::mutex m_mutex;
    std::map<uint32_t, std::shared_ptr<waitable::Event>> m_plugged; // swap-chain-changed event per monitor
};

} // namespace platform::virtualdisplay
