#pragma once

#include "eds/v3idu/ALThreadFrameBufferBase.h"

#include <waitable/Waitable.h>

#include <memory>
#include <utility>
#include <vector>

class ALDeviceControlHook;
class ALDeviceControlIddCx;

// The frame-buffer threads of the API (owned, in creation order) and the monitors left plugged when
// their thread ended without unplugging. No lock of its own: callers hold the API lock.
class ALListFrameBufferThreads {
public:
    explicit ALListFrameBufferThreads(std::shared_ptr<platform::waitable::Clock> clock);
    ~ALListFrameBufferThreads();

    ALThreadFrameBufferBase* GetNextAvailable(ALDeviceControlHook& hook, ALDeviceControlIddCx& iddcx, int32_t apiType);
    bool IsMonitorIndexFree(int32_t monitorIndex) const;
    void TerminateByDeviceHandle(Iv3DDKApiDisplayMonitorInstance* instance, bool unplug);
    void TerminateAll(bool unplug);
    bool MonitorUnplugMissingUponPowerResume(ALDeviceControlHook& hook, ALDeviceControlIddCx& iddcx, int32_t apiType);
    bool MonitorConnectionPersistSet(ALDeviceControlHook& hook, ALDeviceControlIddCx& iddcx, int32_t apiType,
                                     bool persist);
    Iv3DDKApiDisplayMonitorInstance* HardwareClientCustomInstanceEnumerate(uint32_t position, int32_t& monitorIndex,
                                                                          int32_t& assignmentId,
                                                                          std::pair<int32_t, int32_t>* value);

    void MissingAdd(int32_t adapterIndex, int32_t monitorIndex);
    void MissingRemove(int32_t monitorIndex);
    const std::vector<std::pair<int32_t, int32_t>>& Missing() const { return m_missing; }
    size_t Count() const { return m_threads.size(); }

private:
    void Stop(ALThreadFrameBufferBase& thread, bool unplug);

    std::shared_ptr<platform::waitable::Clock> m_clock;
    std::vector<std::unique_ptr<ALThreadFrameBufferBase>> m_threads;
    std::vector<std::pair<int32_t, int32_t>> m_missing;
};
