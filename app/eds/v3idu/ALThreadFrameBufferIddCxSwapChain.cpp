#include "eds/v3idu/ALThreadFrameBufferIddCxSwapChain.h"

#include "eds/v3idu/ALDeviceControl.h"
#include "eds/v3idu/V3DKCommon.h"

#include <vector>

#include <virtualdisplay/Handles.h>

#include <cstring>
#include <exception>

using platform::virtualdisplay::Device;

ALThreadFrameBufferIddCxSwapChain::ALThreadFrameBufferIddCxSwapChain(ALMonitorIddCx& monitor,
                                                                     ALDeviceControlIddCx& device)
    : m_monitor(monitor), m_device(device)
{
    if (!m_exit.valid())
        ALDebugPrint(AL_ERROR, "ALThreadFrameBufferIddCxSwapChain::ALThreadFrameBufferIddCxSwapChain CreateEvent failed!\n");
}

ALThreadFrameBufferIddCxSwapChain::~ALThreadFrameBufferIddCxSwapChain()
{
    Stop();
}

ALThreadFrameBufferIddCxSwapChain::Slot* ALThreadFrameBufferIddCxSwapChain::slotOf(ALFrameSlot* frame)
{
    for (Slot& s : m_slots)
        if (&s.frame == frame)
            return &s;
    return nullptr;
}

void ALThreadFrameBufferIddCxSwapChain::release()
{
    std::lock_guard<std::mutex> lock(m_resourceLock);
    for (Slot& s : m_slots)
        s.staging.reset();
    m_dx.reset();
}

bool ALThreadFrameBufferIddCxSwapChain::Start(uint32_t luidLow, int32_t luidHigh, int32_t width, int32_t height)
{
    m_exit.reset();
    std::unique_lock<std::mutex> resources(m_resourceLock);
    m_dx = Device::create({luidLow, luidHigh});
    if (!m_dx) {
        ALDebugPrint(AL_ERROR, "DXDevice::Initialize Adapter not found!");
        ALDebugPrint(AL_ERROR, "DXResourceManager::Initialize m_DXDevice.Initialize failed!\n");
        ALDebugPrint(AL_ERROR, "ALThreadFrameBufferIddCxSwapChain::Start m_ResourceManager.Initialize failed!\n");
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        m_slots[i].frame.width = width;
        m_slots[i].frame.height = height;
        m_slots[i].staging = m_dx->createStaging(width, height);
        if (!m_slots[i].staging) {
            ALDebugPrint(AL_ERROR, "DXResourceManager::CreateResourceInSystemMemory CreateTexture2D failed! 0x%x\n",
                         0x80070057u);
            ALDebugPrint(AL_ERROR,
                         "ALThreadFrameBufferIddCxSwapChain::Start m_ResourceManager.CreateResourceInSystemMemory (%d) failed!\n",
                         i + 1);
            resources.unlock();
            release();
            return false;
        }
    }
    resources.unlock();
    if (!ALThreadBase::Start()) {
        ALDebugPrint(AL_ERROR, "ALThreadFrameBufferIddCxSwapChain::Start ALThreadBase::Start() failed!\n");
        release();
        return false;
    }
    return true;
}

void ALThreadFrameBufferIddCxSwapChain::Stop()
{
    m_exit.set();
    WaitForEnd();
}

void ALThreadFrameBufferIddCxSwapChain::Run()
{
    // There is no multimedia class scheduler here: the thread runs time-critical instead.
    if (!Device::registerMultimediaThread("Distribution"))
    {
        ALDebugPrint(AL_ERROR, "DXSwapchain::DeviceSet AvSetMmThreadCharacteristics failed!\n");
        ALThreadTimeCriticalSet();
    }
    Slot* write = &m_slots[0];
    const std::shared_ptr<platform::waitable::Event> frameAvailable = m_monitor.frameAvailable;
    for (;;) {
        uint8_t reply[24];
        bool newFrame = false;
        if (!m_device.IoctlMonitorFrameBufferDirectXAcquire(m_monitor.monitorIndex, reply, newFrame)) {
            ALDebugPrint(AL_ERROR, "ALMonitorIddCx::FrameBufferResourceAcquire IoctlMonitorFrameBufferDirectXAcquire failed!\n");
            ALDebugPrint(AL_ERROR, "ALThreadFrameBufferIddCxSwapChain::PrivateResourceAcquire m_MonitorIddCx.FrameBufferResourceAcquire failed!\n");
            ALDebugPrint(AL_ERROR, "ALThreadFrameBufferIddCxSwapChain::Run PrivateResourceAcquire failed!\n");
            break;
        }
        if (!newFrame) {
            std::vector<platform::waitable::Waitable*> objects{&m_exit};
            if (frameAvailable)
                objects.push_back(frameAvailable.get());
            const int r = platform::waitable::systemClock()->waitAny(objects, std::chrono::milliseconds(-1));
            if (r == 0) {
                ALDebugPrint(AL_SWAPCHAIN, "ALThreadFrameBufferIddCxSwapChain::Run request exit...(2)\n");
                m_exit.reset();
                break;
            }
            if (r == 1)
                continue;
            ALDebugPrint(AL_ERROR, "ALThreadFrameBufferIddCxSwapChain::Run failed! unexpected:%d\n", r);
            break;
        }
        uint32_t handle = 0;
        std::memcpy(&handle, reply, 4);
        write->frame.sharedHandle = handle;
        std::memcpy(write->frame.dirty, reply + 8, 16);
        ALDebugPrint(AL_SWAPCHAIN, "ALThreadFrameBufferIddCxSwapChain::Run FRAMEBUFFER ACQUIRE\n");
        if (m_exit.isSet()) {
            ALDebugPrint(AL_SWAPCHAIN, "ALThreadFrameBufferIddCxSwapChain::Run request exit...(1)\n");
            platform::virtualdisplay::closeHandle(handle);
            m_exit.reset();
            break;
        }
        bool copied = false;
        try {
            const uint32_t hr = m_dx->copyFromShared(handle, *write->staging);
            if (hr)
                ALDebugPrint(AL_ERROR, "ALThreadFrameBufferIddCxSwapChain::PrivateResourceCopy m_ResourceManager.CopyFromSharedResource failed! 0x%x\n", hr);
            copied = hr == 0;
        } catch (const std::exception&) {
            ALDebugPrint(AL_ERROR, "%s failed! C++ EXCEPTION\n", "ALThreadFrameBufferIddCxSwapChain::PrivateResourceCopy");
        }
        platform::virtualdisplay::closeHandle(handle);
        write->frame.sharedHandle = 0;
        if (!copied) {
            ALDebugPrint(AL_ERROR, "ALThreadFrameBufferIddCxSwapChain::Run PrivateResourceCopy failed!\n");
            break;
        }
        ALFrameSlot* front = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_queueLock);
            front = PushBack(&write->frame);
        }
        m_lastWritten = int(write - m_slots) + 1;
        Slot* next = nullptr;
        for (Slot& s : m_slots)
            if (&s.frame != front && &s != write) {
                next = &s;
                break;
            }
        m_monitor.frameBufferChanged.set();
        write = next;
    }
    release();
}

bool ALThreadFrameBufferIddCxSwapChain::Extract(const int32_t frame[4], Iv3DDKApiDisplayMonitorInstance* instance)
{
    ALDebugPrint(AL_SWAPCHAIN, "ALThreadFrameBufferIddCxSwapChain::Extract FRAMEBUFFER UPDATE\n");
    Slot* slot = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        if (m_current && !PopFront(m_current)) {
            ALDebugPrint(AL_ERROR, "ALThreadFrameBufferIddCxSwapChain::Extract m_ScreenUpdateQueue.PopFront failed!\n");
            return false;
        }
        ALFrameSlot* front = Peek();
        if (!front) {
            ALDebugPrint(AL_ERROR, "ALThreadFrameBufferIddCxSwapChain::Extract m_ScreenUpdateQueue.Peek failed!\n");
            m_current = nullptr;
            return false;
        }
        m_current = front;
        slot = slotOf(front);
    }
    // The slot is the front: the copy thread does not write it until the next Extract pops it.
    std::lock_guard<std::mutex> resources(m_resourceLock);
    if (!slot || !slot->staging || !m_dx) {
        ALDebugPrint(AL_ERROR, "DXResourceManager::ResourceMap failed! Invalid parameters\n");
        ALDebugPrint(AL_ERROR, "ALThreadFrameBufferIddCxSwapChain::Extract PrivateMap failed!\n");
        return false;
    }
    const uint8_t* pixels = nullptr;
    int pitch = 0;
    if (const uint32_t hr = m_dx->map(*slot->staging, &pixels, &pitch)) {
        ALDebugPrint(AL_ERROR, "DXResourceManager::ResourceMap Map failed! 0x%x\n", hr);
        ALDebugPrint(AL_ERROR, "ALThreadFrameBufferIddCxSwapChain::Extract PrivateMap failed!\n");
        return false;
    }
    slot->frame.pixels = pixels;
    slot->frame.pitch = pitch;
    bool result = true;
    const int32_t* d = slot->frame.dirty;
    if (pixels && (d[0] || d[1] || d[2] || d[3]) && instance) {
        if (!instance->FrameBufferUpdate(frame, int64_t(reinterpret_cast<intptr_t>(pixels)), pitch, 0, 0, 0, d, 2,
                                         nullptr)) {
            ALDebugPrint(AL_ERROR, "ALThreadFrameBufferIddCxSwapChain::Extract pHardware->FrameBufferUpdate failed!\n");
            result = false;
        }
    }
    m_dx->unmap(*slot->staging);
    slot->frame.pixels = nullptr;
    slot->frame.pitch = 0;
    {
        // A newer frame queued behind this one while the event was already set would wait for the
        // next frame of the driver (a still desktop never shows its last change): signal it again.
        std::lock_guard<std::mutex> lock(m_queueLock);
        if (Back())
            m_monitor.frameBufferChanged.set();
    }
    return result;
}
