#pragma once

#include <cstdint>

// One frame slot of the copy thread: the frame as copied into system memory.
struct ALFrameSlot {
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;
    uint64_t sharedHandle = 0;
    int32_t dirty[4] = {0, 0, 0, 0}; // left, top, right, bottom
    const uint8_t* pixels = nullptr; // while mapped
};

// At most two slots between the copy thread and the monitor thread: the front (taken next, or being
// handed over) and the back (the newest frame). Callers hold the queue lock.
class ALIScreenUpdateQueue {
public:
    virtual ~ALIScreenUpdateQueue() = default;
    // Returns the front, or null when the slot became the front. A new back replaces an older back
    // whose dirty rectangle it takes into its own.
    ALFrameSlot* PushBack(ALFrameSlot* slot);
    ALFrameSlot* Peek();
    bool PopFront(ALFrameSlot* slot);
    ALFrameSlot* Front() const { return m_front; }
    ALFrameSlot* Back() const { return m_back; }

private:
    ALFrameSlot* m_front = nullptr;
    ALFrameSlot* m_back = nullptr;
};
