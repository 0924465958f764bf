#pragma once

#include "upserver/pipeline/UPFrameSlots.h"

#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::windows {
class ChangeWatch;
}

class EDSScreenGrabberImage;
class UPCapturingElement;

// Fills the element's queued items with the grab rectangle, one by one, resting after each grab by
// the element's load factor (time spent waiting for items counts towards it). With the element's
// frame-rate control on it also grabs at most once per frame interval of the maximum frame rate,
// and a grab goes on down the chain only when the picture changed since the last one that went on
// (or the element forces one, or the encoder still refines the last picture); otherwise the item
// goes straight back to the pool. Where the desktop tells of its changes (X11: XDamage) an unchanged
// screen is not grabbed at all: the thread waits for the news, and grabs only after a change, for a
// forced frame or while the encoder refines. Where the desktop lends its own buffers the items
// borrow the pictures, and the last picture passed on is kept by holding its buffer, not by a copy.
class UPCapturingThread : public QThread {
public:
    UPCapturingThread(uint32_t index, UPCapturingElement* element, int left, int top, int width, int height,
                      bool layered);
    ~UPCapturingThread() override;

    void startCapturing();
    void stopCapturing();

protected:
    void run() override;

private:
    // Rests until `until` or a stop request, whichever comes first.
    void restUntil(std::chrono::steady_clock::time_point until);
    // Compares with the last picture and keeps the new one when it differs.
    bool pictureChanged(const EDSScreenGrabberImage* picture);
    // Whether a grab is wanted now without news of a change.
    bool grabWithoutChange();
    // Whether the encoder still refines the last picture passed on (and has encoded it already).
    bool encoderRefines();

    const uint32_t mvIndex;
    std::atomic<bool> mvStopRequested{false};
    std::mutex mvRestMutex;
    std::condition_variable mvRestCondition;
    UPCapturingElement* mvElement;
    const int mvLeft, mvTop, mvWidth, mvHeight;
    const bool mvLayered;
    const float mvLoadFactor;
    // Capturing thread only.
    UPFrameSlots mvSlots;
    std::vector<uint8_t> mvLastPicture;        // a copy of the last picture, when it was not lent
    std::shared_ptr<const void> mvLastKeeper;  // or the desktop's buffer that holds it
    const uint8_t* mvLastShown = nullptr;      // and its pixels there
    size_t mvLastBytes = 0;
    int mvLastWidth = -1, mvLastHeight = -1;
    // The desktop's news of changes; made by the thread, woken by stopCapturing.
    std::mutex mvWatchMutex;
    std::shared_ptr<platform::windows::ChangeWatch> mvWatch;
    uint32_t mvLastForwarded = 0;
};
