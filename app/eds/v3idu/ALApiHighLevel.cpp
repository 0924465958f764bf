#include "eds/v3idu/ALApiHighLevel.h"

#include <cstdio>
#include <ctime>

namespace {

void banner()
{
    static const char* const lettering[] = {
        "     _                                                      \n",
        "  __| | __ _ _ __ __ _ ______ _ _ __ ___ _ __ __ _ _ __ __ _ \n",
        " / _` |/ _` | '__/ _` |_  / _` | '__/ _ \\ '__/ _` | '__/ _` |\n",
        "| (_| | (_| | | | (_| |/ / (_| | | |  __/ | | (_| | | | (_| |\n",
        " \\__,_|\\__,_|_|  \\__,_/___\\__,_|_|  \\___|_|  \\__,_|_|  \\__,_|\n",
    };
    for (const char* line : lettering)
        ALDebugPrint(AL_ALL, "%s", line);
    const std::string dashes(64, '-');
    ALDebugPrint(AL_ALL, "\n%s\n", dashes.c_str());
    ALDebugPrint(AL_ALL, "| darazarerara v3IDU Service API\n");
    ALDebugPrint(AL_ALL, "| Build: %s %s\n", __DATE__, __TIME__);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    ALDebugPrint(AL_ALL, "| Call:  %.02d.%.02d. %d  %.02d:%.02d:%.02d\n", local.tm_mon + 1, local.tm_mday,
                 local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    ALDebugPrint(AL_ALL, "%s\n", dashes.c_str());
}

} // namespace

Iv3DDKApi* v3IDUApiInstanceGet()
{
    static ALApiHighLevel* instance = [] {
        if (ALDebugLevel())
            banner();
        return new ALApiHighLevel();
    }();
    return instance;
}

ALApiHighLevel::ALApiHighLevel(std::shared_ptr<platform::waitable::Clock> clock) : m_threads(std::move(clock)) {}

ALApiHighLevel::~ALApiHighLevel()
{
    m_threads.TerminateAll(false);
}

bool ALApiHighLevel::Initialize(const std::string& controlDevicePath, int32_t apiType)
{
    if (apiType == V3DK_API_TYPE_HOOK_DRIVER) {
        if (!m_hook.Create(controlDevicePath)) {
            ALDebugPrint(AL_ERROR, "ALApiHighLevel::Initialize failed! Hook driver not available");
            return false;
        }
        m_apiType = apiType;
        return true;
    }
    if (apiType == V3DK_API_TYPE_IDDCX_DRIVER) {
        if (!m_iddcx.Create(controlDevicePath)) {
            ALDebugPrint(AL_ERROR, "ALApiHighLevel::Initialize failed! IddCx driver not available");
            return false;
        }
        m_iddcx.PnPNotificationRemovalSubscribe(m_recipient);
        m_apiType = apiType;
        return true;
    }
    ALDebugPrint(AL_ERROR, "ALApiHighLevel::Initialize failed! Unknown API Type:%d\n", apiType);
    return false;
}

void ALApiHighLevel::Destroy(bool unplug)
{
    m_threads.TerminateAll(unplug);
    m_hook.Destroy();
    m_iddcx.Destroy();
}

bool ALApiHighLevel::DisplayMonitorPlug(Iv3DDKApiDisplayMonitorInstance* instance)
{
    if (!instance)
        return false;
    uint32_t count = 3;
    if (!ALUtilRegistryValueGet(m_apiType == V3DK_API_TYPE_HOOK_DRIVER ? kKeyHookDriver : kKeyIddCxDriver,
                                "MonitorCount", count))
        count = 3;
    int32_t index = MonitorAssignmentGet(instance->MonitorIdentifierGet());
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        if (!m_threads.IsMonitorIndexFree(index))
            for (index = 0; !m_threads.IsMonitorIndexFree(index); ++index) {
            }
        if (uint32_t(index) >= count) {
            ALDebugPrint(AL_ERROR, "ALApiHighLevel::DisplayMonitorPlug failed! MenuSettings.MonitorIndex (%d) >= 3\n",
                         index);
            return false;
        }
        ALThreadFrameBufferBase* thread = m_threads.GetNextAvailable(m_hook, m_iddcx, m_apiType);
        if (!thread) {
            ALDebugPrint(AL_ERROR, "ALApiHighLevel::DisplayMonitorPlug ListFrameBufferThreads.GetNextAvailable (1) failed!\n");
            return false;
        }
        if (!thread->Start(instance, index)) {
            ALDebugPrint(AL_ERROR, "ALApiHighLevel::DisplayMonitorPlug pThreadFrameBuffer->Start failed!\n");
            return false;
        }
        m_threads.MissingRemove(index);
    }
    if (!DNSUtilRegistryValueSet(std::string(kKeyEnum) + "\\" + instance->MonitorIdentifierGet(), index))
        ALDebugPrint(AL_ERROR, "ALApiHighLevel::DisplayMonitorPlug MenuItemSaveToRegistry failed!\n");
    return true;
}

void ALApiHighLevel::DisplayMonitorUnplug(Iv3DDKApiDisplayMonitorInstance* instance, bool unplug)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_threads.TerminateByDeviceHandle(instance, unplug);
}

void ALApiHighLevel::MonitorUnplugMissingUponPowerResume()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_threads.MonitorUnplugMissingUponPowerResume(m_hook, m_iddcx, m_apiType);
}

void ALApiHighLevel::DisplayConfigurationReset()
{
    // The machine scope is read-only: each deletion is refused and logged, nothing is removed.
    DNSUtilRegistryKeyDelete("SYSTEM\\CurrentControlSet\\Control\\GraphicsDrivers", "Connectivity");
    DNSUtilRegistryKeyDelete("SYSTEM\\CurrentControlSet\\Control\\GraphicsDrivers", "Configuration");
    DNSUtilRegistryKeyDelete("System\\CurrentControlSet\\Control\\class\\", "Enum");
}

Iv3DDKApiDisplayMonitorInstance* ALApiHighLevel::DisplayMonitorAssignmentEnumerate(uint32_t index,
                                                                                   int32_t& monitorIndex,
                                                                                   int32_t& assignmentId,
                                                                                   std::pair<int32_t, int32_t>* value)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    monitorIndex = -1;
    assignmentId = -1;
    Iv3DDKApiDisplayMonitorInstance* instance =
        m_threads.HardwareClientCustomInstanceEnumerate(index, monitorIndex, assignmentId, value);
    if (!instance)
        ALDebugPrint(AL_ERROR,
                     "ALApiHighLevel::DisplayMonitorAssignmentEnumerate HardwareClientCustomInstanceEnumerate failed! EnumIdx:%d\n",
                     int(index));
    return instance;
}

bool ALApiHighLevel::PnPNotificationSubscribe(platform::virtualdisplay::Recipient recipient, bool recipientIsWindow)
{
    if (!m_iddcx.PnPNotificationArrivalSubscribe(recipient)) {
        ALDebugPrint(AL_ERROR,
                     "ALApiHighLevel::PnPNotificationSubscribe m_DeviceControlIddCxDriver.PnPNotificationArrivalSubscribe failed!\n");
        return false;
    }
    m_recipient = std::move(recipient);
    m_recipientIsWindow = recipientIsWindow;
    return true;
}

bool ALApiHighLevel::OnPnPNotification(uint32_t eventType, const platform::virtualdisplay::DeviceBroadcast* eventData,
                                       bool& ownDeviceRemoval, bool& driverArrival)
{
    using namespace platform::virtualdisplay;
    ownDeviceRemoval = false;
    driverArrival = false;
    if (m_apiType == V3DK_API_TYPE_HOOK_DRIVER) {
        ALDebugPrint(AL_ERROR, "ALApiHighLevel::OnPnPNotification failed! Unsupported in V3DK_API_TYPE_HOOK_DRIVER...\n");
        return false;
    }
    if (!eventData) {
        ALDebugPrint(AL_ERROR, "ALApiHighLevel::OnPnPNotification failed! NULL == lpEventData\n");
        return false;
    }
    switch (eventType) {
    case DeviceArrival:
        ALDebugPrint(AL_NOTIFICATION, "DBT_DEVICEARRIVAL\n");
        if (eventData->deviceType == BroadcastDeviceInterface) {
            ALDebugPrint(AL_NOTIFICATION, "  %s\n", eventData->name.c_str());
            driverArrival = ALDriverDeviceEnumerator().AnyStarted();
        }
        break;
    case DeviceQueryRemove:
    case DeviceRemovePending:
        ALDebugPrint(AL_NOTIFICATION, "%s\n",
                     eventType == DeviceQueryRemove ? "DBT_DEVICEQUERYREMOVE" : "DBT_DEVICEREMOVEPENDING");
        if (eventData->deviceType == BroadcastHandle) {
            ownDeviceRemoval = eventData->handle == m_iddcx.handleValue();
            if (!ownDeviceRemoval)
                ALDebugPrint(AL_ERROR, "ALDeviceControlIddCx::OnPnPNotificationDeviceRemoval failed! 0x%llx != 0x%llx (own)",
                             static_cast<unsigned long long>(eventData->handle),
                             static_cast<unsigned long long>(m_iddcx.handleValue()));
        }
        break;
    case DeviceQueryRemoveFailed:
        ALDebugPrint(AL_ERROR | AL_NOTIFICATION, "DBT_DEVICEQUERYREMOVEFAILED\n");
        break;
    case DeviceRemoveComplete:
        ALDebugPrint(AL_NOTIFICATION, "DBT_DEVICEREMOVECOMPLETE\n");
        break;
    default:
        ALDebugPrint(AL_NOTIFICATION, "UNKNOWN EventType:0x%x\n", eventType);
        break;
    }
    return true;
}

bool ALApiHighLevel::IsInitializationNeeded(int32_t apiType)
{
    if (apiType == V3DK_API_TYPE_IDDCX_DRIVER)
        return false;
    bool active = false;
    for (int32_t adapter = 0; m_hook.IoctlHookDriverAdapterIsActive(adapter, active); ++adapter)
        if (active)
            return false;
    ALDebugPrint(AL_ERROR, "ALApiHighLevel::IsInitializationNeeded IoctlHookDriverAdapterIsActive failed! No active adapter found\n");
    return true;
}

std::vector<std::pair<int32_t, int32_t>> ALApiHighLevel::MissingMonitors()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_threads.Missing();
}
