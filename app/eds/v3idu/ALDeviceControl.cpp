#include "eds/v3idu/ALDeviceControl.h"

#include "eds/v3idu/V3DKCommon.h"

#include <unistd.h>

#include <cstring>

using platform::virtualdisplay::DeviceHandle;

ALDeviceBase::~ALDeviceBase() = default; // closes an open handle without logging

bool ALDeviceBase::Create(const std::string& path)
{
    if (m_handle)
        return false;
    uint32_t error = 0;
    m_handle = DeviceHandle::open(path, error);
    if (!m_handle) {
        ALDebugPrint(AL_ERROR, "ALDeviceBase::Create CreateFile failed! %s GetLastErrorReturned: %d\n", path.c_str(),
                     int(error));
        m_status = platform::virtualdisplay::errorMessage(error);
        if (m_status.empty())
            m_status = "Open error!";
        return false;
    }
    m_deviceName = path;
    m_status = "Open.";
    return true;
}

bool ALDeviceBase::Destroy()
{
    if (!m_handle) {
        ALDebugPrint(AL_ERROR, "ALDeviceBase::Destroy error already closed!\n");
        return false;
    }
    m_handle.reset();
    m_status = "Closed.";
    return true;
}

bool ALDeviceBase::request(const char* name, uint32_t code, const void* in, uint32_t inSize, void* out,
                           uint32_t outSize, uint32_t* returned, uint32_t accepted)
{
    uint32_t got = 0;
    m_lastError = m_handle ? m_handle->ioControl(code, in, inSize, out, outSize, got)
                           : uint32_t(platform::virtualdisplay::ErrorInvalidHandle);
    if (returned)
        *returned = got;
    if (m_lastError == 0 || (accepted && m_lastError == accepted))
        return true;
    ALDebugPrint(AL_ERROR, "%s DeviceIoControl failed! GetLastErrorReturned: %d\n", name, int(m_lastError));
    return false;
}

bool ALDeviceBase::persistOnClose(const char* name, bool persist)
{
    ALDebugPrint(AL_REQUEST, "%s\n", name);
    const uint32_t flag = persist ? 1 : 0;
    return request(name, IOCTL_MONITOR_PERSIST_ON_CLOSE, &flag, 4, nullptr, 0);
}

// ---- hook driver

bool ALDeviceControlHook::IoctlMonitorPlug(void* record, uint32_t size, bool& existedAlready)
{
    int32_t index = 0;
    std::memcpy(&index, static_cast<uint8_t*>(record) + 4, 4);
    ALDebugPrint(AL_REQUEST, "ALDeviceControlHook::IoctlMonitorPlug m_MonitorIndex %d\n", index);
    existedAlready = false;
    const bool ok = request("ALDeviceControlHook::IoctlMonitorPlug", IOCTL_MONITOR_PLUG, nullptr, 0, record, size,
                            nullptr, platform::virtualdisplay::ErrorAlreadyExists);
    existedAlready = ok && m_lastError == platform::virtualdisplay::ErrorAlreadyExists;
    return ok;
}

bool ALDeviceControlHook::IoctlMonitorUnplug(int32_t adapterIndex, int32_t monitorIndex)
{
    ALDebugPrint(AL_REQUEST, "ALDeviceControlHook::IoctlMonitorUnplug m_MonitorIndex %d\n", monitorIndex);
    int32_t record[3] = {adapterIndex, monitorIndex, 0};
    return request("ALDeviceControlHook::IoctlMonitorUnplug", IOCTL_MONITOR_UNPLUG, nullptr, 0, record, sizeof record);
}

bool ALDeviceControlHook::IoctlMonitorEdidSet(void* record, uint32_t size, int32_t monitorIndex)
{
    ALDebugPrint(AL_REQUEST, "ALDeviceControlHook::IoctlMonitorEdidSet m_MonitorIndex %d\n", monitorIndex);
    return request("ALDeviceControlHook::IoctlMonitorEdidSet", IOCTL_MONITOR_EDID_SET, nullptr, 0, record, size);
}

bool ALDeviceControlHook::IoctlMonitorEventsSubscribe(const void* in, void* subscription, int32_t monitorIndex)
{
    ALDebugPrint(AL_REQUEST, "ALDeviceControlHook::IoctlMonitorEventsSubscribe m_MonitorIndex %d\n", monitorIndex);
    return request("ALDeviceControlHook::IoctlMonitorEventsSubscribe", IOCTL_MONITOR_EVENTS_SUBSCRIBE, in, 40,
                   subscription, 16);
}

bool ALDeviceControlHook::IoctlMonitorEventUnsubscribe(const void* in, void* subscription, int32_t monitorIndex)
{
    ALDebugPrint(AL_REQUEST, "ALDeviceControlHook::IoctlMonitorEventUnsubscribe m_MonitorIndex %d\n", monitorIndex);
    uint64_t ring = 0;
    std::memcpy(&ring, static_cast<uint8_t*>(subscription) + 8, 8);
    return request("ALDeviceControlHook::IoctlMonitorEventUnsubscribe", IOCTL_MONITOR_EVENT_UNSUBSCRIBE, in, 40,
                   ring ? subscription : nullptr, ring ? 16 : 0);
}

bool ALDeviceControlHook::IoctlMonitorFrameBufferMap(const void* in, void* mapping, int32_t monitorIndex)
{
    ALDebugPrint(AL_REQUEST, "ALDeviceControlHook::IoctlMonitorFrameBufferMap m_MonitorIndex %d\n", monitorIndex);
    std::memset(mapping, 0, 56);
    return request("ALDeviceControlHook::IoctlMonitorFrameBufferMap", IOCTL_MONITOR_FRAMEBUFFER_MAP, in, 24, mapping,
                   56);
}

bool ALDeviceControlHook::IoctlMonitorFrameBufferUnmap(const void* in, void* mapping, int32_t monitorIndex)
{
    ALDebugPrint(AL_REQUEST, "ALDeviceControlHook::IoctlMonitorFrameBufferUnmap m_MonitorIndex %d\n", monitorIndex);
    uint8_t reply[56] = {};
    std::memcpy(reply + 24, static_cast<uint8_t*>(mapping) + 24, 8);
    return request("ALDeviceControlHook::IoctlMonitorFrameBufferUnmap", IOCTL_MONITOR_FRAMEBUFFER_UNMAP, in, 24, reply,
                   56);
}

bool ALDeviceControlHook::IoctlMonitorFrameBufferZeroCopyUpdate(const void* in, void* reply, int32_t monitorIndex)
{
    ALDebugPrint(AL_REQUEST, "ALDeviceControlHook::IoctlMonitorFrameBufferZeroCopyUpdate m_MonitorIndex %d\n",
                 monitorIndex);
    return request("ALDeviceControlHook::IoctlMonitorFrameBufferZeroCopyUpdate",
                   IOCTL_MONITOR_FRAMEBUFFER_ZEROCOPY_UPDATE, in, 12, reply, reply ? 32 : 0);
}

bool ALDeviceControlHook::IoctlMonitorFrameBufferZeroCopyUnmap(const void* in, int32_t monitorIndex)
{
    ALDebugPrint(AL_REQUEST, "ALDeviceControlHook::IoctlMonitorFrameBufferZeroCopyUnmap m_MonitorIndex %d\n",
                 monitorIndex);
    return request("ALDeviceControlHook::IoctlMonitorFrameBufferZeroCopyUnmap", IOCTL_MONITOR_FRAMEBUFFER_ZEROCOPY_UNMAP,
                   in, 32, nullptr, 0);
}

bool ALDeviceControlHook::IoctlHookDriverAdapterIsActive(int32_t adapterIndex, bool& active)
{
    ALDebugPrint(AL_REQUEST, "ALDeviceControlHook::IoctlHookDriverAdapterIsActive AdapterIndex:%d\n", adapterIndex);
    uint32_t reply = 0;
    active = false;
    if (!request("ALDeviceControlHook::IoctlHookDriverAdapterIsActive", IOCTL_HOOK_DRIVER_ADAPTER_IS_ACTIVE,
                 &adapterIndex, 4, &reply, 4))
        return false;
    active = reply != 0;
    return true;
}

bool ALDeviceControlHook::IoctlMonitorPersistOnClose(bool persist)
{
    return persistOnClose("ALDeviceControlHook::IoctlMonitorPersistOnClose", persist);
}

// ---- IddCx driver

ALDeviceControlIddCx::~ALDeviceControlIddCx()
{
    if (m_arrivalNotification && !platform::virtualdisplay::unregisterNotification(m_arrivalNotification))
        ALDebugPrint(AL_ERROR, "ALDeviceControlIddCx::~ALDeviceControlIddCx UnregisterDeviceNotification failed! "
                               "GetLastError: %d\n", 1168);
    if (m_removalNotification)
        platform::virtualdisplay::unregisterNotification(m_removalNotification);
}

bool ALDeviceControlIddCx::Create(const std::string& path)
{
    if (isOpen() || !ALDeviceBase::Create(path)) {
        ALDebugPrint(AL_ERROR, " ALDeviceControlIddCx::Create failed! IddCx driver not available");
        return false;
    }
    // The access list steps that let the driver's host duplicate handles into this process have no
    // counterpart here: the simulated driver runs in the process itself.
    if (!PrivateIoctlProcessApplicationHandleSet(uint32_t(getpid()))) {
        ALDebugPrint(AL_ERROR, "ALDeviceControlIddCx::Create PrivateIoctlProcessApplicationHandleSet failed!\n");
        return false;
    }
    return true;
}

bool ALDeviceControlIddCx::Destroy()
{
    if (m_removalNotification) {
        if (!platform::virtualdisplay::unregisterNotification(m_removalNotification))
            ALDebugPrint(AL_ERROR, "ALDeviceControlIddCx::Destroy UnregisterDeviceNotification failed! GetLastError: %d\n",
                         1168);
        m_removalNotification = 0;
    }
    if (!ALDeviceBase::Destroy()) {
        ALDebugPrint(AL_ERROR, " ALDeviceControlIddCx::Destroy failed!");
        return false;
    }
    return true;
}

bool ALDeviceControlIddCx::IoctlMonitorPlug(const void* record, uint32_t size, void* reply, int32_t monitorIndex)
{
    ALDebugPrint(AL_REQUEST, "ALDeviceControlIddCx::IoctlMonitorPlug m_MonitorIndex %d\n", monitorIndex);
    return request("ALDeviceControlIddCx::IoctlMonitorPlug", IOCTL_MONITOR_PLUG, record, size, reply, 24, nullptr,
                   platform::virtualdisplay::ErrorAlreadyExists);
}

bool ALDeviceControlIddCx::IoctlMonitorUnplug(int32_t monitorIndex)
{
    ALDebugPrint(AL_REQUEST, "ALDeviceControlIddCx::IoctlMonitorUnplug m_MonitorIndex %d\n", monitorIndex);
    return request("ALDeviceControlIddCx::IoctlMonitorUnplug", IOCTL_MONITOR_UNPLUG, &monitorIndex, 4, nullptr, 0);
}

bool ALDeviceControlIddCx::IoctlMonitorFrameBufferEventsSubscribe(int32_t monitorIndex, void* reply)
{
    ALDebugPrint(AL_REQUEST, "ALDeviceControlIddCx::IoctlMonitorFrameBufferEventsSubscribe m_MonitorIndex %d\n",
                 monitorIndex);
    std::memset(reply, 0, 24);
    return request("ALDeviceControlIddCx::IoctlMonitorFrameBufferEventsSubscribe", IOCTL_MONITOR_FRAMEBUFFER_MAP,
                   &monitorIndex, 4, reply, 24);
}

bool ALDeviceControlIddCx::IoctlMonitorSwapchainEventsRetrieve(int32_t monitorIndex, void* reply)
{
    ALDebugPrint(AL_REQUEST, "ALDeviceControlIddCx::IoctlMonitorSwpachainEventRetrieve m_MonitorIndex %d\n",
                 monitorIndex);
    std::memset(reply, 0, 16);
    return request("ALDeviceControlIddCx::IoctlMonitorSwapchainEventsRetrieve", IOCTL_MONITOR_SWAPCHAIN_EVENTS_RETRIEVE,
                   &monitorIndex, 4, reply, 16);
}

bool ALDeviceControlIddCx::IoctlMonitorFrameBufferDirectXAcquire(int32_t monitorIndex, void* reply, bool& newFrame)
{
    ALDebugPrint(AL_REQUEST, "ALDeviceControlIddCx::IoctlMonitorFrameBufferDirectXAcquire MonitorIndex %d\n",
                 monitorIndex);
    std::memset(reply, 0, 24);
    uint32_t returned = 0;
    newFrame = false;
    if (!request("ALDeviceControlIddCx::IoctlMonitorFrameBufferDirectXAcquire",
                 IOCTL_MONITOR_FRAMEBUFFER_DIRECTX_ACQUIRE, &monitorIndex, 4, reply, 24, &returned))
        return false;
    newFrame = returned != 0;
    return true;
}

bool ALDeviceControlIddCx::IoctlMonitorPersistOnClose(bool persist)
{
    return persistOnClose("ALDeviceControlIddCx::IoctlMonitorPersistOnClose", persist);
}

bool ALDeviceControlIddCx::PrivateIoctlProcessApplicationHandleSet(uint32_t processId)
{
    ALDebugPrint(AL_REQUEST, "ALDeviceControlIddCx::PrivateIoctlProcessApplicationHandleSet m_MonitorIndex %d\n", 0);
    return request("ALDeviceControlIddCx::PrivateIoctlProcessApplicationHandleSet",
                   PRIVATE_IOCTL_PROCESS_APPLICATION_HANDLE_SET, &processId, 4, nullptr, 0);
}

bool ALDeviceControlIddCx::PnPNotificationRemovalSubscribe(const platform::virtualdisplay::Recipient& recipient)
{
    if (m_removalNotification) {
        ALDebugPrint(AL_ERROR, "ALDeviceControlIddCx::PnPNotificationRemovalSubscribe already subscribed!");
        return false;
    }
    m_removalNotification = platform::virtualdisplay::registerHandleNotification(handleValue(), recipient);
    if (!m_removalNotification) {
        ALDebugPrint(AL_ERROR, "ALDeviceControlIddCx::PnPNotificationRemovalSubscribe RegisterDeviceNotification failed %d",
                     6);
        return false;
    }
    return true;
}

bool ALDeviceControlIddCx::PnPNotificationArrivalSubscribe(const platform::virtualdisplay::Recipient& recipient)
{
    if (m_arrivalNotification) {
        ALDebugPrint(AL_ERROR, "ALDeviceControlIddCx::PnPNotificationArrivalSubscribe already subscribed!");
        return false;
    }
    m_arrivalNotification = platform::virtualdisplay::registerInterfaceNotification(kIddCxInterfaceClass, recipient);
    if (!m_arrivalNotification) {
        ALDebugPrint(AL_ERROR,
                     "ALDeviceControlIddCx::PnPNotificationArrivalSubscribe RegisterDeviceNotification failed! %d\n", 6);
        return false;
    }
    return true;
}

// ---- interface enumeration

ALDriverDeviceEnumerator::ALDriverDeviceEnumerator()
    : m_devices(platform::virtualdisplay::interfaceDevices(kIddCxInterfaceClass))
{
}

bool ALDriverDeviceEnumerator::Enumerate(uint32_t memberIndex, bool& started)
{
    started = false;
    if (memberIndex >= m_devices.size()) {
        ALDebugPrint(AL_ERROR, "ALDriverDeviceEnumerator::Enumerate no more items... %d\n", int(memberIndex));
        return false;
    }
    started = m_devices[memberIndex].started;
    return true;
}

bool ALDriverDeviceEnumerator::SymbolicLinkNameGet(uint32_t memberIndex, std::string& path)
{
    if (memberIndex >= m_devices.size())
        return false;
    path = m_devices[memberIndex].path;
    return true;
}

bool ALDriverDeviceEnumerator::AnyStarted()
{
    bool started = false;
    for (uint32_t i = 0; Enumerate(i, started); ++i)
        if (started)
            return true;
    return false;
}
