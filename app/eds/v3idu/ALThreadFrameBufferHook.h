#pragma once

#include "eds/v3idu/ALThreadFrameBufferBase.h"

#include <waitable/Waitable.h>

#include <atomic>
#include <memory>

class ALDeviceControlHook;

// The monitor record of a hook-driver monitor: its indexes, the driver's event subscription, the
// four events handed to the driver and the frame-buffer mapping.
struct ALMonitorHook {
    int32_t adapterIndex = -1;
    int32_t monitorIndex = -1;
    uint8_t subscription[16] = {};
    uint8_t mapping[56] = {};
    bool mapped = false;
    std::shared_ptr<platform::waitable::Event> monitorEvent;
    std::shared_ptr<platform::waitable::Event> frameBufferChanged;
    std::shared_ptr<platform::waitable::Event> pointerPosition;
    std::shared_ptr<platform::waitable::Event> pointerShape;
    uint64_t handles[4] = {0, 0, 0, 0}; // monitor, frame buffer, pointer position, pointer shape
};

// The frame-buffer thread of one hook-driver monitor: Start finds the active adapter and plugs; the
// thread maps the frame buffer while the system shows the monitor and hands each update, with the
// union of the queued dirty rectangles, to the instance.
class ALThreadFrameBufferHook : public ALThreadFrameBufferBase {
public:
    ALThreadFrameBufferHook(ALDeviceControlHook& device, std::shared_ptr<platform::waitable::Clock> clock);
    ~ALThreadFrameBufferHook() override;

    using ALThreadFrameBufferBase::Start;
    bool Start(Iv3DDKApiDisplayMonitorInstance* instance, int32_t monitorIndex) override;
    void RequestExit(bool unplug) override;
    void Run() override;
    Iv3DDKApiDisplayMonitorInstance* MonitorInstanceGet() override { return m_instance.load(); }
    int32_t AdapterIndexGet() override { return m_adapterIndex; }
    int32_t MonitorIndexGet() override { return m_monitorIndex; }
    int32_t AssignmentIdGet() override { return m_monitorIndex + 0x4711; }

private:
    bool plug(int32_t adapterIndex, void* record, int32_t size, void* edid, int32_t edidSize);
    void map();
    void unmap(bool quiet);
    void frameBufferChanged(Iv3DDKApiDisplayMonitorInstance* instance);
    void drainMonitorEvents(Iv3DDKApiDisplayMonitorInstance* instance);
    void unsubscribe();

    ALDeviceControlHook& m_device;
    std::shared_ptr<platform::waitable::Clock> m_clock;
    platform::waitable::Event m_exit{false};
    std::unique_ptr<platform::waitable::OneShotTimer> m_inactivity;
    std::atomic<bool> m_unplugOnExit{false};
    bool m_existedAlready = false;
    std::atomic<Iv3DDKApiDisplayMonitorInstance*> m_instance{nullptr};
    int32_t m_adapterIndex = -1;
    int32_t m_monitorIndex = -1;
    ALMonitorHook m_monitor;
};
