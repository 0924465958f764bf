#pragma once

#include "eds/v3idu/ALThreadFrameBufferBase.h"
#include "eds/v3idu/ALThreadFrameBufferIddCxSwapChain.h"

#include <waitable/Waitable.h>

#include <atomic>
#include <memory>

class ALDeviceControlIddCx;

// The frame-buffer thread of one IddCx monitor: Start plugs it; the thread follows the swap-chain
// assignments, hands the newest frame to the instance on each frame event, reports inactivity 150 ms
// after the last frame and idleness after 10 s without events, and unplugs on exit when asked to.
class ALThreadFrameBufferIddCxApi : public ALThreadFrameBufferBase {
public:
    ALThreadFrameBufferIddCxApi(ALDeviceControlIddCx& device, std::shared_ptr<platform::waitable::Clock> clock);
    ~ALThreadFrameBufferIddCxApi() override;

    using ALThreadFrameBufferBase::Start;
    bool Start(Iv3DDKApiDisplayMonitorInstance* instance, int32_t monitorIndex) override;
    void RequestExit(bool unplug) override;
    void Run() override;
    Iv3DDKApiDisplayMonitorInstance* MonitorInstanceGet() override { return m_instance.load(); }
    int32_t AdapterIndexGet() override { return 0; }
    int32_t MonitorIndexGet() override { return m_monitorIndex; }
    int32_t AssignmentIdGet() override { return m_assignmentId; }
    std::pair<int32_t, int32_t> AssignmentValueGet() override { return m_assignmentValue; }

private:
    bool assignSwapChain(ALThreadFrameBufferIddCxSwapChain& copy, uint32_t luidLow, int32_t luidHigh);
    void unsubscribe();

    ALDeviceControlIddCx& m_device;
    std::shared_ptr<platform::waitable::Clock> m_clock;
    platform::waitable::Event m_exit{false};
    std::unique_ptr<platform::waitable::OneShotTimer> m_inactivity;
    std::atomic<bool> m_unplugOnExit{false};
    std::atomic<Iv3DDKApiDisplayMonitorInstance*> m_instance{nullptr};
    int32_t m_monitorIndex = -1;
    int32_t m_assignmentId = 0;
    std::pair<int32_t, int32_t> m_assignmentValue{0, 0};
    ALMonitorIddCx m_monitor;
    int32_t m_frameReply[6] = {0, 0, 0, 0, 0, 0};
};
