#include "input/input.h"

#include <xlib/XlibLock.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace platform::input {
namespace {

// The X key of a Windows virtual key; 0 when there is none here.
KeySym keysymOf(uint16_t vk, bool extended)
{
    if (vk >= 0x70 && vk <= 0x87) // F1..F24
        return XK_F1 + (vk - 0x70);
    switch (vk) {
    case 0x03: return XK_Cancel;
    case 0x08: return XK_BackSpace;
    case 0x09: return XK_Tab;
    case 0x0C: return XK_Clear;
    case 0x0D: return extended ? XK_KP_Enter : XK_Return;
    case 0x10: return XK_Shift_L;
    case 0x11: return extended ? XK_Control_R : XK_Control_L;
    case 0x12: return XK_Alt_L;
    case 0x13: return XK_Pause;
    case 0x14: return XK_Caps_Lock;
    case 0x1B: return XK_Escape;
    case 0x20: return XK_space;
    case 0x21: return XK_Prior;
    case 0x22: return XK_Next;
    case 0x23: return XK_End;
    case 0x24: return XK_Home;
    case 0x25: return XK_Left;
    case 0x26: return XK_Up;
    case 0x27: return XK_Right;
    case 0x28: return XK_Down;
    case 0x2A: return XK_Print;
    case 0x2C: return XK_Sys_Req;
    case 0x2D: return XK_Insert;
    case 0x2E: return XK_Delete;
    case 0x5B: return XK_Super_L;
    case 0x6F: return XK_KP_Divide;
    case 0x90: return XK_Num_Lock;
    case 0x91: return XK_Scroll_Lock;
    case 0xA5: return XK_Alt_R;
    default:
        if ((vk >= 0x30 && vk <= 0x39) || (vk >= 0x41 && vk <= 0x5A))
            return vk; // digits and letters share their codes
        return NoSymbol;
    }
}

class X11Input : public Input {
public:
    // Opening, setting XTEST up and closing hold the Xlib lock (see XlibLock).
    X11Input()
    {
        xlib::XlibLock lock;
        m_display = XOpenDisplay(nullptr);
        int event = 0, error = 0, major = 0, minor = 0;
        if (m_display && !XTestQueryExtension(m_display, &event, &error, &major, &minor)) {
            XCloseDisplay(m_display);
            m_display = nullptr;
        }
    }
    ~X11Input() override { xlib::XlibLock::closeDisplay(m_display); }

    bool sendMouse(const MouseInput& input) override
    {
        if (!m_display)
            return false;
        const int screen = DefaultScreen(m_display);
        if (input.move) {
            const long width = DisplayWidth(m_display, screen), height = DisplayHeight(m_display, screen);
            const int x = static_cast<int>(input.x * (width - 1) / 65535);
            const int y = static_cast<int>(input.y * (height - 1) / 65535);
            XTestFakeMotionEvent(m_display, screen, x, y, CurrentTime);
        }
        const struct {
            bool on;
            unsigned button;
            Bool press;
        } steps[] = {{input.leftDown, 1, True},  {input.leftUp, 1, False},    {input.rightDown, 3, True},
                     {input.rightUp, 3, False},  {input.middleDown, 2, True}, {input.middleUp, 2, False}};
        for (const auto& step : steps)
            if (step.on)
                XTestFakeButtonEvent(m_display, step.button, step.press, CurrentTime);
        XFlush(m_display);
        return true;
    }

    bool sendKey(uint16_t virtualKey, bool extended, bool pressed) override
    {
        if (!m_display)
            return false;
        const KeySym sym = keysymOf(virtualKey, extended);
        const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(m_display, sym);
        if (code == 0)
            return false;
        XTestFakeKeyEvent(m_display, code, pressed ? True : False, CurrentTime);
        XFlush(m_display);
        return true;
    }

    bool isCapsLockOn() override
    {
        if (!m_display)
            return false;
        XkbStateRec state{};
        if (XkbGetState(m_display, XkbUseCoreKbd, &state) != Success)
            return false;
        return (state.locked_mods & LockMask) != 0;
    }

private:
    Display* m_display = nullptr;
};

} // namespace

std::unique_ptr<Input> make_input()
{
    return std::make_unique<X11Input>();
}

} // namespace platform::input
