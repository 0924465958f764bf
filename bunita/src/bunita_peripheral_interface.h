#pragma once

#include <bunita/src/device_init_info.h>
#include <bunita/src/peripheral/device_claimer.h>

#include <functional>
#include <vector>

namespace bunita {

// What the host tells the engine about its audio devices, and how it answers claims.
class BunitaPeripheralInterface {
public:
    using ClaimCallback = peripheral::DeviceClaimer::ClaimCallback;

    virtual ~BunitaPeripheralInterface() = default;
    virtual void start(ClaimCallback requestClaim, ClaimCallback releaseClaim) = 0;
    virtual void stop() = 0;
    virtual void onClaimGranted(const peripheral::DeviceClaim& grant) = 0;
    virtual void addDevice(const DeviceInfo& device) = 0;
    virtual void removeDevice(const std::function<bool(const DeviceInfo&)>& predicate) = 0;
    virtual void onDeviceUpdated(const DeviceInfo& device) = 0;
    virtual void onPopulateDeviceList(const std::vector<DeviceInfo>& devices) = 0;
    virtual void suspendAudioProcessing(bool suspend) = 0;
    virtual void setFallbackAudioDevice(const std::string& name) = 0;
    virtual DeviceInfo getPreferredDevice(DeviceType type) = 0;
    virtual void setDeviceChangedCallback(std::function<void()> callback) = 0;
    virtual void clearDeviceChangedCallback() = 0;
    virtual DeviceInfo getActiveDevice(DeviceType type) = 0;
    virtual void setFlexibleMeetingRoomMode(bool enabled) = 0;
};

} // namespace bunita
