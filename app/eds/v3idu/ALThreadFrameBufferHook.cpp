#include "eds/v3idu/ALThreadFrameBufferHook.h"

#include "eds/v3idu/ALDeviceControl.h"
#include "eds/v3idu/V3DKCommon.h"

#include <virtualdisplay/Handles.h>

#include <algorithm>
#include <cstring>
#include <exception>

using namespace std::chrono_literals;

namespace {

uint32_t word(const uint8_t* p, size_t byte)
{
    uint32_t w = 0;
    std::memcpy(&w, p + byte, 4);
    return w;
}

uint64_t quad(const uint8_t* p, size_t byte)
{
    uint64_t q = 0;
    std::memcpy(&q, p + byte, 8);
    return q;
}

} // namespace

ALThreadFrameBufferHook::ALThreadFrameBufferHook(ALDeviceControlHook& device,
                                                 std::shared_ptr<platform::waitable::Clock> clock)
    : m_device(device), m_clock(std::move(clock)), m_inactivity(m_clock->makeTimer())
{
    m_monitor.monitorEvent = std::make_shared<platform::waitable::Event>(true);
    m_monitor.frameBufferChanged = std::make_shared<platform::waitable::Event>(true);
    m_monitor.pointerPosition = std::make_shared<platform::waitable::Event>(true);
    m_monitor.pointerShape = std::make_shared<platform::waitable::Event>(false);
    m_monitor.handles[0] = platform::virtualdisplay::addHandle(m_monitor.monitorEvent);
    m_monitor.handles[1] = platform::virtualdisplay::addHandle(m_monitor.frameBufferChanged);
    m_monitor.handles[2] = platform::virtualdisplay::addHandle(m_monitor.pointerPosition);
    m_monitor.handles[3] = platform::virtualdisplay::addHandle(m_monitor.pointerShape);
}

ALThreadFrameBufferHook::~ALThreadFrameBufferHook()
{
    WaitForEnd();
    for (uint64_t h : m_monitor.handles)
        platform::virtualdisplay::closeHandle(h);
}

bool ALThreadFrameBufferHook::plug(int32_t adapterIndex, void* record, int32_t size, void* edid, int32_t edidSize)
{
    uint8_t in[40] = {};
    std::memcpy(in, &adapterIndex, 4);
    std::memcpy(in + 4, &m_monitorIndex, 4);
    std::memcpy(in + 16, &m_monitor.handles[0], 8);
    std::memcpy(in + 24, &m_monitor.handles[2], 8);
    std::memcpy(in + 32, &m_monitor.handles[3], 8);
    if (!m_device.IoctlMonitorEventsSubscribe(in, m_monitor.subscription, m_monitorIndex)) {
        ALDebugPrint(AL_ERROR, "ALMonitorHook::Plug DeviceControl.IoctlMonitorEventsSubscribe failed!\n");
        return false;
    }
    if (edid && edidSize >= 8) {
        std::memcpy(edid, &adapterIndex, 4);
        std::memcpy(static_cast<uint8_t*>(edid) + 4, &m_monitorIndex, 4);
        if (!m_device.IoctlMonitorEdidSet(edid, uint32_t(edidSize), m_monitorIndex))
            ALDebugPrint(AL_ERROR, "ALMonitorHook::Plug DeviceControl.IoctlMonitorEdidSet failed!\n");
    }
    std::memcpy(record, &adapterIndex, 4);
    std::memcpy(static_cast<uint8_t*>(record) + 4, &m_monitorIndex, 4);
    if (!m_device.IoctlMonitorPlug(record, uint32_t(size), m_existedAlready)) {
        m_device.IoctlMonitorEventUnsubscribe(in, m_monitor.subscription, m_monitorIndex);
        return false;
    }
    m_monitor.adapterIndex = adapterIndex;
    m_monitor.monitorIndex = m_monitorIndex;
    return true;
}

bool ALThreadFrameBufferHook::Start(Iv3DDKApiDisplayMonitorInstance* instance, int32_t monitorIndex)
{
    ALDebugPrint(AL_TRACE, "ALThreadFrameBufferHook::Start m_MonitorIndex:%d\n", monitorIndex);
    m_exit.reset();
    m_monitorIndex = monitorIndex;
    m_unplugOnExit = true;
    m_adapterIndex = -1;
    m_instance = instance;
    for (int attempt = 0; attempt < 100; ++attempt) {
        int32_t adapter = 0;
        bool active = false;
        bool found = false;
        for (;; ++adapter) {
            if (!m_device.IoctlHookDriverAdapterIsActive(adapter, active)) {
                ALDebugPrint(AL_ERROR, "ALThreadFrameBufferHook::PrivateInitialize IoctlHookDriverAdapterIsActive "
                                       "failed! No active adapter found\n");
                break;
            }
            if (active) {
                found = true;
                break;
            }
        }
        if (found) {
            m_existedAlready = false;
            void* record = nullptr;
            int32_t size = 0;
            void* edid = nullptr;
            int32_t edidSize = 0;
            if (!instance || !instance->GetMonitorDescription(&record, &size, &edid, &edidSize) || !record || size < 20) {
                ALDebugPrint(AL_ERROR, "ALThreadFrameBufferHook::PrivateInitialize m_pHardware->GetMonitorDescription failed!\n");
            } else if (!plug(adapter, record, size, edid, edidSize)) {
                ALDebugPrint(AL_ERROR, "ALThreadFrameBufferHook::PrivateInitialize FrameBuffer.DesktopAttach failed!\n");
            } else {
                m_adapterIndex = adapter;
                if (ALThreadBase::Start())
                    return true;
                m_instance = nullptr;
                return false;
            }
        }
        ALDebugPrint(AL_TRACE, "ALThreadFrameBufferHook::Start PrivateInitialize failed! m_MonitorIndex:%d\n",
                     monitorIndex);
        m_clock->sleep(100ms);
    }
    m_instance = nullptr;
    return false;
}

void ALThreadFrameBufferHook::RequestExit(bool unplug)
{
    ALDebugPrint(AL_TRACE, "ALThreadFrameBufferHook::RequestExit m_MonitorIndex:%d\n", m_monitorIndex);
    m_unplugOnExit = unplug;
    m_exit.set();
}

void ALThreadFrameBufferHook::map()
{
    if (m_monitor.mapped) {
        ALDebugPrint(AL_ERROR, "ALMonitorHook::Map failed! Already mapped\n");
        return;
    }
    uint8_t in[24] = {};
    std::memcpy(in, &m_monitor.adapterIndex, 4);
    std::memcpy(in + 4, &m_monitor.monitorIndex, 4);
    std::memcpy(in + 16, &m_monitor.handles[1], 8);
    if (!m_device.IoctlMonitorFrameBufferMap(in, m_monitor.mapping, m_monitorIndex)) {
        ALDebugPrint(AL_ERROR, "ALMonitorHook::Map IoctlMonitorFrameBufferMap failed!\n");
        return;
    }
    m_monitor.mapped = true;
    m_monitor.frameBufferChanged->set(); // the first update runs at once
}

void ALThreadFrameBufferHook::unmap(bool quiet)
{
    if (!m_monitor.mapped) {
        if (!quiet)
            ALDebugPrint(AL_ERROR, "ALMonitorHook::Unmap failed! Already unmapped\n");
        return;
    }
    m_monitor.mapped = false;
    uint8_t in[24] = {};
    std::memcpy(in, &m_monitor.adapterIndex, 4);
    std::memcpy(in + 4, &m_monitor.monitorIndex, 4);
    std::memcpy(in + 16, &m_monitor.handles[1], 8);
    if (!m_device.IoctlMonitorFrameBufferUnmap(in, m_monitor.mapping, m_monitorIndex))
        ALDebugPrint(AL_ERROR, "ALMonitorHook::Unmap IoctlMonitorFrameBufferUnmap failed!\n");
}

void ALThreadFrameBufferHook::drainMonitorEvents(Iv3DDKApiDisplayMonitorInstance* instance)
{
    auto* ring = reinterpret_cast<uint8_t*>(uintptr_t(quad(m_monitor.subscription, 8)));
    if (!ring)
        return;
    for (;;) {
        const uint32_t producer = word(ring, 0);
        const uint32_t consumer = word(ring, 4);
        const uint32_t count = word(ring, 8);
        const uint32_t size = word(ring, 12);
        if (consumer == producer || count == 0)
            break;
        ALDebugPrint(AL_EVENT_BUFFER, "ALMonitorHook::CircularBufferMonitorEventsRetrieve\n");
        ALDebugPrint(AL_EVENT_COUNTERS, "EVT Producer:%d Consumer:%d    CountElements:%d CountByteElement:%d\n",
                     int(producer), int(consumer), int(count), int(size));
        const uint8_t* e = ring + 20 + size_t(consumer % count) * std::max<uint32_t>(size, 12);
        const int32_t type = int32_t(word(e, 0));
        const int32_t v1 = int32_t(word(e, 4));
        const int32_t v2 = int32_t(word(e, 8));
        const uint32_t next = (consumer + 1) % count;
        std::memcpy(ring + 4, &next, 4);
        if (type == 0 && v1) {
            ALDebugPrint(AL_TRACE, "ALThreadFrameBufferHook::Run V3DK_MONITOR_EVENT_TYPE_VIDPN_VISIBILITY TRUE m_MonitorIndex:%d\n",
                         m_monitorIndex);
            map();
            instance->OnMonitorVisibilityChanged(true);
        } else if (type == 0) {
            ALDebugPrint(AL_TRACE, "ALThreadFrameBufferHook::Run V3DK_MONITOR_EVENT_TYPE_VIDPN_VISIBILITY FALSE m_MonitorIndex:%d\n",
                         m_monitorIndex);
            unmap(false);
            instance->OnMonitorVisibilityChanged(false);
        } else if (type == 1) {
            ALDebugPrint(AL_TRACE, "ALThreadFrameBufferHook::Run V3DK_MONITOR_EVENT_TYPE_POWER MonitorIndex:%d PowerState:%d PowerAction:%d\n",
                         m_monitorIndex, v1, v2);
        } else {
            ALDebugPrint(AL_TRACE, "V3DKThreadDesktopExtension::Run unexpected event type %d\n", type);
        }
    }
}

void ALThreadFrameBufferHook::frameBufferChanged(Iv3DDKApiDisplayMonitorInstance* instance)
{
    if (!m_monitor.mapped)
        return;
    const uint8_t* mapping = m_monitor.mapping;
    const int32_t width = int32_t(word(mapping, 0));
    const int32_t height = int32_t(word(mapping, 4));
    int32_t rect[4] = {0, 0, width, height};
    int32_t flags = 0;
    auto* ring = reinterpret_cast<uint8_t*>(uintptr_t(quad(mapping, 32)));
    if (ring) {
        const uint32_t count = word(ring, 8);
        if (word(ring, 16) == 1) {
            // Overflowed: the driver lost rectangles, so the whole frame is new.
            const uint32_t zero = 0;
            std::memcpy(ring + 16, &zero, 4);
            std::memcpy(ring + 4, ring, 4);
        } else {
            bool first = true;
            while (count && word(ring, 4) != word(ring, 0)) {
                const uint32_t consumer = word(ring, 4);
                const uint8_t* e = ring + 20 + size_t(consumer % count) * 36;
                const uint32_t f = word(e, 0);
                const int32_t l = int32_t(word(e, 20)), t = int32_t(word(e, 24)), r = int32_t(word(e, 28)),
                              b = int32_t(word(e, 32));
                if (first) {
                    rect[0] = l, rect[1] = t, rect[2] = r, rect[3] = b;
                    first = false;
                } else {
                    rect[0] = std::max(0, std::min(rect[0], l));
                    rect[1] = std::max(0, std::min(rect[1], t));
                    rect[2] = std::min(width, std::max(rect[2], r));
                    rect[3] = std::min(height, std::max(rect[3], b));
                }
                if (f & 2)
                    flags |= 2;
                else if (f & 4)
                    flags |= 4;
                const uint32_t next = (consumer + 1) % count;
                std::memcpy(ring + 4, &next, 4);
            }
        }
    }
    ALDebugPrint(AL_TRACE, "ALThreadFrameBufferHook::Run FRAMEBUFFER UPDATE %d %d %d %d AERO:%s\n", rect[0], rect[1],
                 rect[2], rect[3], word(mapping, 52) ? "ON" : "OFF");
    uint64_t address = quad(mapping, 24);
    int32_t pitch = int32_t(word(mapping, 16));
    uint8_t zeroCopy[32] = {};
    const bool zero = (flags & 6) != 0;
    uint8_t in[12] = {};
    std::memcpy(in, &m_monitor.adapterIndex, 4);
    std::memcpy(in + 4, &m_monitor.monitorIndex, 4);
    if (zero && m_device.IoctlMonitorFrameBufferZeroCopyUpdate(in, zeroCopy, m_monitorIndex)) {
        address = quad(zeroCopy, 0);
        pitch = int32_t(word(zeroCopy, 8));
    }
    if (address && (rect[0] || rect[1] || rect[2] || rect[3])) {
        int32_t frame[4];
        std::memcpy(frame, mapping, 16);
        const bool pointer = word(m_monitor.subscription, 0) == 1;
        if (!instance->FrameBufferUpdate(frame, int64_t(address), pitch, int32_t(word(zeroCopy, 16)),
                                         int32_t(word(zeroCopy, 20)), int32_t(word(zeroCopy, 24)), rect, flags,
                                         pointer ? reinterpret_cast<const void*>(uintptr_t(quad(mapping, 40))) : nullptr))
            ALDebugPrint(AL_ERROR, "ALThreadFrameBufferHook::PrivateOnEventFrameBufferChanged FrameBufferUpdate failed!\n");
    }
    if (zero) {
        uint8_t unmapIn[32] = {};
        std::memcpy(unmapIn, in, 8);
        std::memcpy(unmapIn + 16, zeroCopy + 16, 8);
        if (!m_device.IoctlMonitorFrameBufferZeroCopyUnmap(unmapIn, m_monitorIndex))
            ALDebugPrint(AL_ERROR, "ALThreadFrameBufferHook::PrivateOnEventFrameBufferChanged FrameBuffer.ZeroCopyUnmap failed!\n");
    }
}

void ALThreadFrameBufferHook::unsubscribe()
{
    uint8_t in[40] = {};
    std::memcpy(in, &m_monitor.adapterIndex, 4);
    std::memcpy(in + 4, &m_monitor.monitorIndex, 4);
    std::memcpy(in + 16, &m_monitor.handles[0], 8);
    std::memcpy(in + 24, &m_monitor.handles[2], 8);
    std::memcpy(in + 32, &m_monitor.handles[3], 8);
    m_device.IoctlMonitorEventUnsubscribe(in, m_monitor.subscription, m_monitorIndex);
}

void ALThreadFrameBufferHook::Run()
{
    ALDebugPrint(AL_TRACE, "ALThreadFrameBufferHook::Run m_MonitorIndex:%d\n", m_monitorIndex);
    Iv3DDKApiDisplayMonitorInstance* instance = m_instance.load();
    uint32_t pointerEmulation = 0;
    ALUtilRegistryValueGet(kKeyService, "HardwarePointerEmulationDisable", pointerEmulation);
    std::memset(m_monitor.mapping, 0, sizeof m_monitor.mapping);
    ALThreadTimeCriticalSet();
    if (m_existedAlready) {
        m_monitor.pointerShape->set();
        map();
    }
    bool toggle = false;
    for (;;) {
        std::vector<platform::waitable::Waitable*> objects{&m_exit, m_monitor.monitorEvent.get(),
                                                           m_monitor.pointerShape.get(), m_inactivity.get()};
        if (toggle) {
            objects.push_back(m_monitor.pointerPosition.get());
            objects.push_back(m_monitor.frameBufferChanged.get());
        } else {
            objects.push_back(m_monitor.frameBufferChanged.get());
            objects.push_back(m_monitor.pointerPosition.get());
        }
        const int r = m_clock->waitAny(objects, 10000ms);
        if (r == platform::waitable::WaitTimeout) {
            ALDebugPrint(AL_TRACE, "ALThreadFrameBufferHook::Run WAIT_TIMEOUT m_MonitorIndex:%d\n", m_monitorIndex);
            instance->OnIdleTimeout();
            continue;
        }
        if (r < 0) {
            ALDebugPrint(AL_ERROR | AL_TRACE, "ALThreadFrameBufferHook::Run WaitForMultipleObjects unexpected result\n");
            continue;
        }
        platform::waitable::Waitable* hit = objects[size_t(r)];
        if (hit == &m_exit)
            break;
        if (hit == m_monitor.monitorEvent.get()) {
            ALDebugPrint(AL_TRACE, "ALThreadFrameBufferHook::Run V3DK_MONITOR_EVENT m_MonitorIndex:%d\n", m_monitorIndex);
            ALDebugPrint(AL_REQUEST, "ALMonitorHook::EventMonitorReset\n");
            m_monitor.monitorEvent->reset();
            drainMonitorEvents(instance);
        } else if (hit == m_monitor.pointerShape.get()) {
            ALDebugPrint(AL_TRACE, "ALThreadFrameBufferHook::Run POINTER SHAPE m_MonitorIndex:%d\n", m_monitorIndex);
            ALDebugPrint(AL_REQUEST, "ALMonitorHook::EventPointerShapeChangedReset\n");
            m_monitor.pointerShape->reset();
        } else if (hit == m_monitor.pointerPosition.get()) {
            ALDebugPrint(AL_TRACE, "ALThreadFrameBufferHook::Run POINTER POSITION m_MonitorIndex:%d\n", m_monitorIndex);
            ALDebugPrint(AL_REQUEST, "ALMonitorHook::EventPointerPositionChangedReset\n");
            m_monitor.pointerPosition->reset();
        } else if (hit == m_inactivity.get()) {
            instance->OnFrameBufferInactive(1);
        } else {
            ALDebugPrint(AL_TRACE, "ALThreadFrameBufferHook::Run FRAMEBUFFER UPDATE m_MonitorIndex:%d\n", m_monitorIndex);
            ALDebugPrint(AL_REQUEST, "ALMonitorHook::EventFramebufferChangedReset\n");
            m_monitor.frameBufferChanged->reset();
            try {
                frameBufferChanged(instance);
            } catch (const std::exception&) {
                ALDebugPrint(AL_ERROR, "%s failed! C++ EXCEPTION\n", "ALThreadFrameBufferHook::PrivateOnEventFrameBufferChanged");
                m_clock->sleep(750ms);
            }
            m_inactivity->fireIn(150ms);
            toggle = true;
        }
    }
    ALDebugPrint(AL_TRACE, "ALThreadFrameBufferHook::Run request exit... m_MonitorIndex:%d\n", m_monitorIndex);
    instance->OnMonitorExit();
    delete instance;
    unmap(true);
    if (m_unplugOnExit) {
        unsubscribe();
        m_device.IoctlMonitorUnplug(m_monitor.adapterIndex, m_monitor.monitorIndex);
    }
    m_instance = nullptr;
    ALDebugPrint(AL_TRACE, "ALThreadFrameBufferHook::Run exit... MonitorIndex:%d\n", m_monitorIndex);
}
