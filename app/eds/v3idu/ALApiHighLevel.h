#pragma once

#include "eds/v3idu/ALDeviceControl.h"
#include "eds/v3idu/ALListFrameBufferThreads.h"
#include "eds/v3idu/Iv3DDKApi.h"

#include <waitable/Waitable.h>

#include <mutex>

class ALApiHighLevel : public Iv3DDKApi {
public:
    explicit ALApiHighLevel(std::shared_ptr<platform::waitable::Clock> clock = platform::waitable::systemClock());
    ~ALApiHighLevel() override;

    bool Initialize(const std::string& controlDevicePath, int32_t apiType) override;
    void Destroy(bool unplug) override;
    bool DisplayMonitorPlug(Iv3DDKApiDisplayMonitorInstance* instance) override;
    void DisplayMonitorUnplug(Iv3DDKApiDisplayMonitorInstance* instance, bool unplug) override;
    void MonitorUnplugMissingUponPowerResume() override;
    void DisplayConfigurationReset() override;
    Iv3DDKApiDisplayMonitorInstance* DisplayMonitorAssignmentEnumerate(uint32_t index, int32_t& monitorIndex,
                                                                       int32_t& assignmentId,
                                                                       std::pair<int32_t, int32_t>* value) override;
    bool PnPNotificationSubscribe(platform::virtualdisplay::Recipient recipient, bool recipientIsWindow) override;
    bool OnPnPNotification(uint32_t eventType, const platform::virtualdisplay::DeviceBroadcast* eventData,
                           bool& ownDeviceRemoval, bool& driverArrival) override;
    bool IsInitializationNeeded(int32_t apiType) override;

    // For inspection: the monitors left plugged (adapter index, monitor index).
    std::vector<std::pair<int32_t, int32_t>> MissingMonitors();
    int32_t ApiType() const { return m_apiType; }

private:
    int32_t m_apiType = 0;
    ALDeviceControlHook m_hook;
    ALDeviceControlIddCx m_iddcx;
    ALListFrameBufferThreads m_threads;
    platform::virtualdisplay::Recipient m_recipient;
    bool m_recipientIsWindow = false;
    std::recursive_mutex m_lock;
};
