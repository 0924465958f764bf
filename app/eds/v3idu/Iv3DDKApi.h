#pragma once

#include "eds/v3idu/V3DKCommon.h"

#include <virtualdisplay/ControlDevice.h>

#include <string>
#include <utility>

// The v3IDU service API: plugs virtual monitors into one of the two drivers and serves their frames.
class Iv3DDKApi {
public:
    virtual ~Iv3DDKApi() = default;
    virtual bool Initialize(const std::string& controlDevicePath, int32_t apiType) = 0;
    virtual void Destroy(bool unplug) = 0;
    virtual bool DisplayMonitorPlug(Iv3DDKApiDisplayMonitorInstance* instance) = 0;
    virtual void DisplayMonitorUnplug(Iv3DDKApiDisplayMonitorInstance* instance, bool unplug) = 0;
    virtual void MonitorUnplugMissingUponPowerResume() = 0;
    virtual void DisplayConfigurationReset() = 0;
    virtual Iv3DDKApiDisplayMonitorInstance* DisplayMonitorAssignmentEnumerate(uint32_t index, int32_t& monitorIndex,
                                                                               int32_t& assignmentId,
                                                                               std::pair<int32_t, int32_t>* value) = 0;
    // The recipient gets the device notices (the "window or service" of the system's notices).
    virtual bool PnPNotificationSubscribe(platform::virtualdisplay::Recipient recipient, bool recipientIsWindow)
    {
        (void)recipient;
        (void)recipientIsWindow;
        return false;
    }
    virtual bool OnPnPNotification(uint32_t eventType, const platform::virtualdisplay::DeviceBroadcast* eventData,
                                   bool& ownDeviceRemoval, bool& driverArrival)
    {
        (void)eventType;
        (void)eventData;
        ownDeviceRemoval = driverArrival = false;
        return false;
    }
    virtual bool IsInitializationNeeded(int32_t apiType)
    {
        (void)apiType;
        return false;
    }
};

// The process-wide instance, made at first use; never null.
Iv3DDKApi* v3IDUApiInstanceGet();
