#pragma once

#include "input/input.h"

#include <functional>
#include <set>
#include <utility>

namespace platform::input {

// Wayland back end: input through the desktop's remote-desktop session that also casts the shared
// screen or window (platform::screencast::ScreenCast with control). Positions are desktop pixels as
// the capture shows them (the X screen of XWayland), carried onto the cast's stream the way the
// capture fits the stream's pictures into the desktop's frame; a point on the bands beside a fitted
// window has no place on the stream: its move, presses and wheel are dropped (false), its releases
// still go. Keys and characters go as X key
// symbols, which the desktop types with its own keyboard layout. Every call answers false while no
// cast with control runs (before a share, or where the desktop did not grant control; the session
// tells the room and the user when the cast starts).
class PortalInput : public Input {
public:
    // The desktop's size in pixels (width, height); empty: the X screen's.
    using DesktopSize = std::function<std::pair<int, int>()>;
    explicit PortalInput(DesktopSize desktopSize = {});
    ~PortalInput() override;

    bool sendMouse(const MouseInput& input) override;
    bool sendKey(uint16_t virtualKey, bool extended, bool pressed) override;
    // The desktop does not tell its lock state: answered as off.
    bool isCapsLockOn() override { return false; }
    // The layout is the desktop's: no key is known here, so every character goes as its key symbol.
    int keyScan(char16_t) override { return 0xFFFF; }
    bool sendUnicode(char16_t c, bool pressed) override;
    // Keys this control holds down (the desktop's own keyboard state is not readable).
    bool isKeyDown(uint16_t virtualKey) override;

    // A desktop pixel on a stream of streamW x streamH shown in a desktop of desktopW x desktopH:
    // the same pixel where the stream covers the desktop's rectangle, else through the proportional
    // fit with bands. False on a band (or an empty size).
    static bool toStream(int px, int py, int desktopW, int desktopH, int streamW, int streamH, double* sx,
                         double* sy);

private:
    bool sendKeysym(unsigned long keysym, bool pressed);

    DesktopSize m_desktopSize;
    std::set<uint16_t> m_down;
};

} // namespace platform::input
