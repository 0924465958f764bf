#pragma once

#include <cstdint>
#include <vector>

namespace lpconference {

// A room-dock device protocol as its pipeline drives it.
class Protocol {
public:
    virtual ~Protocol() = default;
    virtual void start(int32_t width, int32_t height, int32_t frameRate) = 0;
    virtual void stop() = 0;
    virtual void requestOwnership() = 0;
    // The most recent complete frame.
    virtual std::vector<uint8_t> getLatestFrame() = 0;
};

} // namespace lpconference
