#pragma once

#include "input/input.h"

#include <mutex>
#include <string>
#include <vector>

namespace platform::input {

// What a test reads and scripts; shared by every FakeInput made over it. Events are recorded as
// "move 65535 32768", "left down", "right up", "key 0x27 down", "key 0x11 ext up".
struct FakeInputState {
    std::mutex mutex;
    std::vector<std::string> events;
    bool capsLock = false;
    bool refuseKeys = false;

    std::vector<std::string> take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }
};

class FakeInput : public Input {
public:
    explicit FakeInput(std::shared_ptr<FakeInputState> state);
    bool sendMouse(const MouseInput& input) override;
    bool sendKey(uint16_t virtualKey, bool extended, bool pressed) override;
    bool isCapsLockOn() override;

private:
    std::shared_ptr<FakeInputState> m_state;
};

} // namespace platform::input
