#pragma once

#include "virtualdisplay/ControlDevice.h"

#include <waitable/Waitable.h>

#include <array>
#include <map>
#include <mutex>

// A scriptable hook display driver behind "\\.\v3IDUHookCtrlTolvi": adapters that are active or not,
// monitors plugged by adapter and monitor index, their event ring (visibility and power events) and a
// mapped frame buffer with its ring of dirty rectangles, all in this process's memory.
namespace platform::virtualdisplay {

class SimulatedHookDriver : public Driver, public std::enable_shared_from_this<SimulatedHookDriver> {
public:
    static constexpr const char* kPath = "\\\\.\\v3IDUHookCtrlTolvi";
    static constexpr uint32_t kDirtyCapacity = 8;

    // One flag per adapter: whether it is active.
    explicit SimulatedHookDriver(std::vector<bool> adapters = {true});
    ~SimulatedHookDriver() override;
    void install();
    void uninstall();

    uint32_t ioControl(uint32_t code, const void* in, uint32_t inSize, void* out, uint32_t outSize,
                       uint32_t& returned) override;

    using Request = RecordedRequest;
    std::vector<Request> requests() const;
    // Plugged monitors as (adapter index, monitor index).
    std::vector<std::pair<int32_t, int32_t>> plugged() const;
    // The monitor exists already (a later plug answers 183).
    void preplug(int32_t adapterIndex, int32_t monitorIndex, int width, int height);
    bool mapped(int32_t monitorIndex) const;

    // Appends a visibility (type 0) or power (type 1) event and signals the monitor event.
    bool pushMonitorEvent(int32_t monitorIndex, int32_t type, int32_t value1, int32_t value2 = 0);
    // Draws into the mapped frame buffer and queues the dirty rectangles (more than the ring holds
    // sets its overflow flag), then signals the frame-buffer event.
    bool drawFrame(int32_t monitorIndex, const std::vector<uint8_t>& bgra,
                   const std::vector<std::array<int32_t, 4>>& rects);

private:
    struct Monitor {
        int32_t adapter = 0;
        int width = 0, height = 0;
        bool plugged = false;
        std::vector<uint8_t> eventRing;
        std::vector<uint8_t> dirtyRing;
        std::vector<uint8_t> frameBuffer;
        std::shared_ptr<waitable::Event> monitorEvent;
        std::shared_ptr<waitable::Event> frameBufferEvent;
        bool mapped = false;
    };
    Monitor& monitor(int32_t index);

    std::vector<bool> m_adapters;
    mutable std::mutex m_mutex;
    std::map<int32_t, Monitor> m_monitors;
    std::vector<Request> m_requests;
};

} // namespace platform::virtualdisplay
