#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace channelcontrol {

// Reassembles the control messages that arrive on channel 0 in pieces of any size and calls the
// open or close handler for each complete one. A malformed header empties the buffer and drops the
// rest of its piece; the next piece starts a fresh message. Not thread-safe: one receiving thread.
class ControlMessageReader {
public:
    using OpenHandler = std::function<void(uint8_t id, const std::string& name, uint16_t port)>;
    using CloseHandler = std::function<void(uint8_t id)>;

    void setOpenHandler(OpenHandler handler) { open_ = std::move(handler); }
    void setCloseHandler(CloseHandler handler) { close_ = std::move(handler); }
    void read(const uint8_t* data, uint16_t length);

private:
    bool process();

    OpenHandler open_;
    CloseHandler close_;
    uint8_t buffer_[52] = {};
    uint16_t used_ = 0;
};

} // namespace channelcontrol
