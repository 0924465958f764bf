#pragma once

#include <cstdint>
#include <memory>

// Local keyboard and mouse input injected as if the user made it, shaped after what the client's
// keyboard and mouse control sends: keys by Windows virtual-key code, mouse positions normalised to
// 0..65535 over the whole virtual desktop. X11: XTest; Wayland: the remote-desktop portal
// (PortalInput); the fake records what it was asked.
namespace platform::input {

struct MouseInput {
    bool move = false;          // go to (x, y) first
    uint16_t x = 0, y = 0;      // 0..65535 over the virtual desktop
    bool moveToPixel = false;   // go to the root pixel (px, py) first (instead of x, y)
    int32_t px = 0, py = 0;
    int32_t wheel = 0;          // wheel delta after the buttons; 120 a notch, positive away from the user
    bool leftDown = false, leftUp = false;
    bool rightDown = false, rightUp = false;
    bool middleDown = false, middleUp = false;
};

// Used by the thread that made it.
class Input {
public:
    virtual ~Input() = default;
    // Moves, then presses and releases the buttons in the order left, right, middle. X11: the root
    // pixel of a normalised value v over a side of n pixels is v x (n - 1) / 65535.
    virtual bool sendMouse(const MouseInput& input) = 0;
    // One key press or release. `extended` picks the right-hand or keypad variant where a key has two
    // (Control, Return). False when no key of the keyboard produces the virtual key.
    virtual bool sendKey(uint16_t virtualKey, bool extended, bool pressed) = 0;
    virtual bool isCapsLockOn() = 0;
    // The key of the current layout that types `c`, shaped as VkKeyScanW answers: virtual key in the
    // low byte, the modifiers it needs in the high byte (1 Shift, 2 Control, 4 Alt); 0xFFFF when no
    // key types it.
    virtual int keyScan(char16_t c) = 0;
    // Types a character no key of the layout has (X11: a spare keycode is given that character).
    virtual bool sendUnicode(char16_t c, bool pressed) = 0;
    // Whether the key (either side for Shift, Control and Alt) is down now, injected presses included.
    virtual bool isKeyDown(uint16_t virtualKey) = 0;
};

// Where the capture goes through the desktop's ScreenCast portal (a Wayland desktop), the portal's
// remote-desktop session (PortalInput); else XTest on $DISPLAY, whose calls answer false when no
// display opens or XTest is missing. Logs the choice once.
std::unique_ptr<Input> make_input();

} // namespace platform::input
