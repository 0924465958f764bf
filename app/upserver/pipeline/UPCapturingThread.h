#pragma once

#include <QThread>

#include <atomic>
#include <cstdint>

class UPCapturingElement;

// Fills the element's queued items with the grab rectangle, one by one, pacing itself by the
// element's load factor (time spent waiting for items counts towards the pause).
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
    const uint32_t mvIndex;
    std::atomic<bool> mvStopRequested{false};
    UPCapturingElement* mvElement;
    const int mvLeft, mvTop, mvWidth, mvHeight;
    const bool mvLayered;
    const float mvLoadFactor;
};
