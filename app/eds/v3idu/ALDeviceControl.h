#pragma once

#include <virtualdisplay/ControlDevice.h>

#include <cstdint>
#include <memory>
#include <string>

// The control devices of the two v3IDU drivers and the requests the service API sends them. Every
// request logs its trace at level 32, is sent synchronously and answers true on success; a failure is
// logged at level 1 with the system's error number.

enum : uint32_t {
    IOCTL_MONITOR_PLUG = 0x224082,
    IOCTL_MONITOR_UNPLUG = 0x224086,
    IOCTL_MONITOR_EDID_SET = 0x22408A,
    IOCTL_MONITOR_EVENTS_SUBSCRIBE = 0x224142,
    IOCTL_MONITOR_EVENT_UNSUBSCRIBE = 0x224146,
    IOCTL_MONITOR_FRAMEBUFFER_MAP = 0x22414A, // the IddCx driver: frame-buffer events subscription
    IOCTL_MONITOR_FRAMEBUFFER_UNMAP = 0x22414E,
    IOCTL_MONITOR_FRAMEBUFFER_ZEROCOPY_UNMAP = 0x224156,
    IOCTL_MONITOR_FRAMEBUFFER_ZEROCOPY_UPDATE = 0x22415A,
    IOCTL_HOOK_DRIVER_ADAPTER_IS_ACTIVE = 0x224202,
    PRIVATE_IOCTL_PROCESS_APPLICATION_HANDLE_SET = 0x226042,
    IOCTL_MONITOR_SWAPCHAIN_EVENTS_RETRIEVE = 0x226046,
    IOCTL_MONITOR_FRAMEBUFFER_DIRECTX_ACQUIRE = 0x22604A,
    IOCTL_MONITOR_PERSIST_ON_CLOSE = 0x22604E,
};

constexpr const char* kIddCxInterfaceClass = "{017F0AC2-A4DE-4694-ABAD-ACC3E0A159D3}";

class ALDeviceBase {
public:
    virtual ~ALDeviceBase();
    virtual bool Create(const std::string& path);
    bool Destroy();

    bool isOpen() const { return m_handle != nullptr; }
    // The handle's value as device notices name it; all bits set when closed.
    uint64_t handleValue() const { return m_handle ? m_handle->value() : ~uint64_t(0); }
    const std::string& deviceName() const { return m_deviceName; }
    const std::string& status() const { return m_status; }
    uint32_t lastError() const { return m_lastError; }

protected:
    // Sends one request; `name` ("ALDeviceControlHook::IoctlMonitorPlug") is logged on failure. Errors in
    // `accepted` count as success (left in lastError()).
    bool request(const char* name, uint32_t code, const void* in, uint32_t inSize, void* out, uint32_t outSize,
                 uint32_t* returned = nullptr, uint32_t accepted = 0);
    // IoctlMonitorPersistOnClose of either driver: 1 when set, else 0.
    bool persistOnClose(const char* name, bool persist);

    std::unique_ptr<platform::virtualdisplay::DeviceHandle> m_handle;
    std::string m_deviceName;
    std::string m_status;
    uint32_t m_lastError = 0;
};

class ALDeviceControlHook : public ALDeviceBase {
public:
    // The plug record goes as reply buffer with words 0 and 1 already set by the caller.
    bool IoctlMonitorPlug(void* record, uint32_t size, bool& existedAlready);
    bool IoctlMonitorUnplug(int32_t adapterIndex, int32_t monitorIndex);
    bool IoctlMonitorEdidSet(void* record, uint32_t size, int32_t monitorIndex);
    // in: 40 bytes; out: the 16-byte subscription.
    bool IoctlMonitorEventsSubscribe(const void* in, void* subscription, int32_t monitorIndex);
    bool IoctlMonitorEventUnsubscribe(const void* in, void* subscription, int32_t monitorIndex);
    bool IoctlMonitorFrameBufferMap(const void* in, void* mapping, int32_t monitorIndex);
    bool IoctlMonitorFrameBufferUnmap(const void* in, void* mapping, int32_t monitorIndex);
    bool IoctlMonitorFrameBufferZeroCopyUpdate(const void* in, void* reply, int32_t monitorIndex);
    bool IoctlMonitorFrameBufferZeroCopyUnmap(const void* in, int32_t monitorIndex);
    bool IoctlHookDriverAdapterIsActive(int32_t adapterIndex, bool& active);
    bool IoctlMonitorPersistOnClose(bool persist);
};

class ALDeviceControlIddCx : public ALDeviceBase {
public:
    ~ALDeviceControlIddCx() override;
    bool Create(const std::string& path) override;
    bool Destroy();

    // record: the plug record with word 1 set; reply: 24 bytes.
    bool IoctlMonitorPlug(const void* record, uint32_t size, void* reply, int32_t monitorIndex);
    bool IoctlMonitorUnplug(int32_t monitorIndex);
    bool IoctlMonitorFrameBufferEventsSubscribe(int32_t monitorIndex, void* reply);
    bool IoctlMonitorSwapchainEventsRetrieve(int32_t monitorIndex, void* reply);
    // newFrame false: the driver had nothing new (not a failure).
    bool IoctlMonitorFrameBufferDirectXAcquire(int32_t monitorIndex, void* reply, bool& newFrame);
    bool IoctlMonitorPersistOnClose(bool persist);
    bool PrivateIoctlProcessApplicationHandleSet(uint32_t processId);

    // Notifications: removal of this device's handle and arrivals of the driver's interface class.
    bool PnPNotificationRemovalSubscribe(const platform::virtualdisplay::Recipient& recipient);
    bool PnPNotificationArrivalSubscribe(const platform::virtualdisplay::Recipient& recipient);

private:
    uint64_t m_removalNotification = 0;
    uint64_t m_arrivalNotification = 0;
};

// The present devices of the IddCx driver's interface class.
class ALDriverDeviceEnumerator {
public:
    ALDriverDeviceEnumerator();
    bool Enumerate(uint32_t memberIndex, bool& started);
    bool SymbolicLinkNameGet(uint32_t memberIndex, std::string& path);
    // Whether one of them is started.
    bool AnyStarted();

private:
    std::vector<platform::virtualdisplay::InterfaceDevice> m_devices;
};
