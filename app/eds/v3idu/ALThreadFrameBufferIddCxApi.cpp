#include "eds/v3idu/ALThreadFrameBufferIddCxApi.h"

#include "eds/v3idu/ALDeviceControl.h"
#include "eds/v3idu/V3DKCommon.h"

#include <virtualdisplay/Handles.h>

#include <cstring>
#include <exception>

using namespace std::chrono_literals;

ALThreadFrameBufferIddCxApi::ALThreadFrameBufferIddCxApi(ALDeviceControlIddCx& device,
                                                         std::shared_ptr<platform::waitable::Clock> clock)
    : m_device(device), m_clock(std::move(clock)), m_inactivity(m_clock->makeTimer())
{
}

ALThreadFrameBufferIddCxApi::~ALThreadFrameBufferIddCxApi()
{
    WaitForEnd();
    if (m_monitor.swapChainChangedHandle)
        platform::virtualdisplay::closeHandle(m_monitor.swapChainChangedHandle);
}

bool ALThreadFrameBufferIddCxApi::Start(Iv3DDKApiDisplayMonitorInstance* instance, int32_t monitorIndex)
{
    ALDebugPrint(AL_TRACE, "ALThreadFrameBufferIddCxApi::Start m_MonitorIndex:%d\n", monitorIndex);
    m_exit.reset();
    m_unplugOnExit = true;
    m_monitorIndex = monitorIndex;
    m_instance = instance;

    void* record = nullptr;
    int32_t size = 0;
    void* edid = nullptr;
    int32_t edidSize = 0;
    if (!instance || !instance->GetMonitorDescription(&record, &size, &edid, &edidSize) || !record || size < 20) {
        ALDebugPrint(AL_ERROR, "ALThreadFrameBufferIddCxApi::PrivateInitialize m_pHardware->GetMonitorDescription failed!\n");
        ALDebugPrint(AL_ERROR, "ALThreadFrameBufferIddCxApi::Start PrivateInitialize failed! m_MonitorIndex:%d\n",
                     monitorIndex);
        m_instance = nullptr;
        return false;
    }
    std::memcpy(static_cast<uint8_t*>(record) + 4, &monitorIndex, 4);
    uint32_t reply[6] = {0, 0, 0, 0, 0, 0};
    if (!m_device.IoctlMonitorPlug(record, uint32_t(size), reply, monitorIndex)) {
        ALDebugPrint(AL_ERROR, "ALMonitorIddCx::Plug DeviceControl.IoctlMonitorPlug failed!\n");
        ALDebugPrint(AL_ERROR, "ALThreadFrameBufferIddCxApi::PrivateInitialize Monitor.Plug failed!\n");
        ALDebugPrint(AL_ERROR, "ALThreadFrameBufferIddCxApi::Start PrivateInitialize failed! m_MonitorIndex:%d\n",
                     monitorIndex);
        m_instance = nullptr;
        return false;
    }
    m_assignmentId = int32_t(reply[0]);
    m_assignmentValue = {int32_t(reply[1]), int32_t(reply[2])};
    m_monitor.monitorIndex = monitorIndex;
    if (m_monitor.swapChainChangedHandle)
        platform::virtualdisplay::closeHandle(m_monitor.swapChainChangedHandle);
    // A plug answered "exists already" may come without the event: the thread then waits without it.
    m_monitor.swapChainChangedHandle = reply[4];
    m_monitor.swapChainChanged = platform::virtualdisplay::eventHandle(reply[4]);
    if (!ALThreadBase::Start()) {
        m_instance = nullptr;
        return false;
    }
    return true;
}

void ALThreadFrameBufferIddCxApi::RequestExit(bool unplug)
{
    ALDebugPrint(AL_TRACE, "ALThreadFrameBufferIddCxApi::RequestExit m_MonitorIndex:%d\n", m_monitorIndex);
    m_unplugOnExit = unplug;
    m_exit.set();
}

void ALThreadFrameBufferIddCxApi::unsubscribe()
{
    if (m_monitor.frameAvailableHandle)
        platform::virtualdisplay::closeHandle(m_monitor.frameAvailableHandle);
    m_monitor.frameAvailableHandle = 0;
    m_monitor.frameAvailable.reset();
    m_monitor.subscribed = false;
}

bool ALThreadFrameBufferIddCxApi::assignSwapChain(ALThreadFrameBufferIddCxSwapChain& copy, uint32_t luidLow,
                                                  int32_t luidHigh)
{
    if (m_monitor.subscribed) {
        ALDebugPrint(AL_ERROR, "ALMonitorIddCx::FrameBufferEventsSubscribe failed! Already mapped\n");
        ALDebugPrint(AL_ERROR, "ALThreadFrameBufferIddCxApi::PrivateOnEventSwapchainAssign Monitor.FrameBufferEventsSubscribe failed!\n");
        return false;
    }
    if (!m_device.IoctlMonitorFrameBufferEventsSubscribe(m_monitorIndex, m_frameReply)) {
        ALDebugPrint(AL_ERROR, "ALMonitorIddCx::FrameBufferEventsSubscribe IoctlMonitorFrameBufferEventsSubscribe failed!\n");
        ALDebugPrint(AL_ERROR, "ALThreadFrameBufferIddCxApi::PrivateOnEventSwapchainAssign Monitor.FrameBufferEventsSubscribe failed!\n");
        return false;
    }
    m_monitor.frameAvailableHandle = uint32_t(m_frameReply[4]);
    m_monitor.frameAvailable = platform::virtualdisplay::eventHandle(m_monitor.frameAvailableHandle);
    m_monitor.subscribed = true;
    if (!copy.Start(luidLow, luidHigh, m_frameReply[0], m_frameReply[1])) {
        ALDebugPrint(AL_ERROR, "ALThreadFrameBufferIddCxApi::PrivateOnEventSwapchainAssign ThreadDxResource.Start failed!\n");
        return false;
    }
    return true;
}

void ALThreadFrameBufferIddCxApi::Run()
{
    ALDebugPrint(AL_TRACE, "ALThreadFrameBufferIddCxApi::Run m_MonitorIndex:%d\n", m_monitorIndex);
    Iv3DDKApiDisplayMonitorInstance* instance = m_instance.load();
    {
        ALThreadTimeCriticalSet();
        ALThreadFrameBufferIddCxSwapChain copy(m_monitor, m_device);
        std::vector<platform::waitable::Waitable*> objects{&m_exit};
        enum What { Exit, SwapChain, FrameBuffer, Inactivity };
        std::vector<What> meaning{Exit};
        if (m_monitor.swapChainChanged) {
            objects.push_back(m_monitor.swapChainChanged.get());
            meaning.push_back(SwapChain);
        }
        objects.push_back(&m_monitor.frameBufferChanged);
        meaning.push_back(FrameBuffer);
        objects.push_back(m_inactivity.get());
        meaning.push_back(Inactivity);

        for (;;) {
            const int r = m_clock->waitAny(objects, 10000ms);
            if (r == platform::waitable::WaitTimeout) {
                ALDebugPrint(AL_TRACE, "ALThreadFrameBufferIddCxApi::Run WAIT_TIMEOUT MonitorIndex:%d\n", m_monitorIndex);
                instance->OnIdleTimeout();
                continue;
            }
            if (r < 0 || r >= int(meaning.size())) {
                ALDebugPrint(AL_ERROR | AL_TRACE,
                             "ALThreadFrameBufferIddCxApi::Run WaitForMultipleObjects unexpected result:%d. MonitorIndex:%d\n",
                             r, m_monitorIndex);
                continue;
            }
            const What what = meaning[size_t(r)];
            if (what == Exit)
                break;
            if (what == SwapChain) {
                ALDebugPrint(AL_TRACE, "ALThreadFrameBufferIddCxApi::Run V3DK_MONITOR_EVENT MonitorIndex:%d\n",
                             m_monitorIndex);
                ALDebugPrint(AL_REQUEST, "ALMonitorIddCx::EventSwapchainChangedReset\n");
                m_monitor.swapChainChanged->reset();
                for (;;) {
                    uint32_t reply[4];
                    m_device.IoctlMonitorSwapchainEventsRetrieve(m_monitorIndex, reply);
                    if (reply[1] == 0)
                        break;
                    if (reply[0] == 0) {
                        ALDebugPrint(AL_TRACE, "   V3DK_MONITOR_EVENT_TYPE_IDDCX_SWAPCHAIN_ASSIGNED\n");
                        assignSwapChain(copy, reply[2], int32_t(reply[3]));
                        instance->OnMonitorVisibilityChanged(true);
                    } else if (reply[0] == 1) {
                        ALDebugPrint(AL_TRACE, "   V3DK_MONITOR_EVENT_TYPE_IDDCX_SWAPCHAIN_UNASSIGNED\n");
                        copy.Stop();
                        unsubscribe();
                        instance->OnMonitorVisibilityChanged(false);
                    }
                }
            } else if (what == FrameBuffer) {
                ALDebugPrint(AL_TRACE, "ALThreadFrameBufferIddCxApi::Run FRAMEBUFFER UPDATE MonitorIndex:%d\n",
                             m_monitorIndex);
                ALDebugPrint(AL_REQUEST, "ALMonitorIddCx::EventFramebufferChangedReset\n");
                m_monitor.frameBufferChanged.reset();
                try {
                    if (!copy.Extract(m_frameReply, instance))
                        ALDebugPrint(AL_ERROR, "ALThreadFrameBufferIddCxApi::PrivateOnEventFrameBufferChanged ThreadDxResource.Extract failed!\n");
                } catch (const std::exception&) {
                    ALDebugPrint(AL_ERROR, "%s failed! C++ EXCEPTION\n",
                                 "ALThreadFrameBufferIddCxApi::PrivateOnEventFrameBufferChanged");
                    m_clock->sleep(750ms);
                }
                m_inactivity->fireIn(150ms);
            } else {
                ALDebugPrint(AL_TRACE, "ALThreadFrameBufferIddCxApi::Run INACTIVITY MonitorIndex:%d\n", m_monitorIndex);
                instance->OnFrameBufferInactive(1);
            }
        }
        ALDebugPrint(AL_TRACE, "ALThreadFrameBufferIddCxApi::Run request exit... MonitorIndex:%d\n", m_monitorIndex);
        copy.Stop();
        instance->OnMonitorExit();
        delete instance;
        unsubscribe();
        if (m_unplugOnExit)
            m_device.IoctlMonitorUnplug(m_monitorIndex);
        m_instance = nullptr;
        ALDebugPrint(AL_TRACE, "ALThreadFrameBufferIddCxApi::Run exit... MonitorIndex:%d\n", m_monitorIndex);
    }
}
