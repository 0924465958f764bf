#pragma once

#include "input/input.h"

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace platform::input {

// What a test reads and scripts; shared by every FakeInput made over it. Events are recorded as
// "move 65535 32768", "pixel 100 200", "left down", "right up", "wheel -120", "key 0x27 down",
// "key 0x11 ext up", "unicode 0x20AC down". The layout is a US keyboard's for ASCII (VkKeyScanW's
// answers); other characters have no key.
struct FakeInputState {
    std::mutex mutex;
    std::vector<std::string> events;
    bool capsLock = false;
    bool refuseKeys = false;
    std::set<uint16_t> keysDown; // physical state; injected presses and releases change it too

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
    int keyScan(char16_t c) override;
    bool sendUnicode(char16_t c, bool pressed) override;
    bool isKeyDown(uint16_t virtualKey) override;

    // The US layout's VkKeyScanW answer for an ASCII character; 0xFFFF for others.
    static int usKeyScan(char16_t c);

private:
    std::shared_ptr<FakeInputState> m_state;
};

} // namespace platform::input
