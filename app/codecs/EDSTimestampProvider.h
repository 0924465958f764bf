#pragma once

#include <cstdint>

// Source of the 32-bit media time stamps (1/22050 s) that frames and audio chunks carry.
// getTimestamp is called from capture, grabber, audio and encoding threads at once.
class EDSTimestampProvider {
public:
    virtual ~EDSTimestampProvider() = default;
    virtual uint32_t getTimestamp() = 0;
};
