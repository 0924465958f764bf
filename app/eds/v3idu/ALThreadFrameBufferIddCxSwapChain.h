#pragma once

#include "eds/v3idu/ALIScreenUpdateQueue.h"
#include "eds/v3idu/ALThreadBase.h"

#include <virtualdisplay/Direct3D.h>
#include <waitable/Waitable.h>

#include <atomic>
#include <memory>
#include <mutex>

class ALDeviceControlIddCx;
class Iv3DDKApiDisplayMonitorInstance;

// The monitor record of an IddCx monitor, shared by its monitor thread and its copy thread.
struct ALMonitorIddCx {
    int32_t monitorIndex = -1;
    platform::waitable::Event frameBufferChanged{true}; // set by the copy thread after it queued a frame
    std::shared_ptr<platform::waitable::Event> swapChainChanged; // the driver's, may be absent
    uint64_t swapChainChangedHandle = 0;
    std::shared_ptr<platform::waitable::Event> frameAvailable; // while subscribed
    uint64_t frameAvailableHandle = 0;
    bool subscribed = false;
};

// Copies each new frame of an IddCx monitor from the driver's shared texture into one of three staging
// textures and queues it; the monitor thread takes the newest with Extract. The thread runs between a
// swap-chain assignment and the next unassignment (or the monitor thread's end).
class ALThreadFrameBufferIddCxSwapChain : public ALThreadBase, public ALIScreenUpdateQueue {
public:
    ALThreadFrameBufferIddCxSwapChain(ALMonitorIddCx& monitor, ALDeviceControlIddCx& device);
    ~ALThreadFrameBufferIddCxSwapChain() override;

    using ALThreadBase::Start;
    bool Start(uint32_t luidLow, int32_t luidHigh, int32_t width, int32_t height);
    // Sets the exit event and waits for the thread's end.
    void Stop();
    bool Extract(const int32_t frame[4], Iv3DDKApiDisplayMonitorInstance* instance);
    void Run() override;

    // Which slot (1 to 3) the copy thread wrote last; 0 before the first frame.
    int LastWrittenSlot() const { return m_lastWritten; }

private:
    struct Slot {
        ALFrameSlot frame;
        std::unique_ptr<platform::virtualdisplay::StagingTexture> staging;
    };
    Slot* slotOf(ALFrameSlot* frame);
    void release();

    ALMonitorIddCx& m_monitor;
    ALDeviceControlIddCx& m_device;
    platform::waitable::Event m_exit{true};
    std::unique_ptr<platform::virtualdisplay::Device> m_dx;
    Slot m_slots[3];
    ALFrameSlot* m_current = nullptr;
    std::mutex m_queueLock;
    std::mutex m_resourceLock; // the Direct3D objects: released by the copy thread, used by Extract
    std::atomic<int> m_lastWritten{0};
};
