#pragma once

#include <cstdint>

class EDSFrameUpdateImage;

// A record owning one decoded picture with bookkeeping values nobody in this system reads.
class EDSFrameUpdate {
public:
    EDSFrameUpdate();
    virtual ~EDSFrameUpdate();
    EDSFrameUpdate(const EDSFrameUpdate&) = delete;
    EDSFrameUpdate& operator=(const EDSFrameUpdate&) = delete;

    EDSFrameUpdateImage* image() const { return mvImage; }
    int serial() const { return mvSerial; }

private:
    uint32_t mvWord0 = 0;
    EDSFrameUpdateImage* mvImage;
    uint32_t mvWord1 = 0;
    int mvA = -1, mvB = -1;
    bool mvFlag0 = false;
    int mvValue = 0;
    bool mvFlag1 = false;
    int mvCounters[5] = {0, 0, 0, 0, 0};
    int mvSerial;
};
