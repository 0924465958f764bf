/*
 * Injects keys, buttons and motion through XTest on its own display connection. Each call checks
 * m_display first, as it stays null when the display or the extension is not there. Keys go from
 * virtual key to key symbol to the keycode that the current keyboard map gives. A character that
 * keyScan finds no key for can go through sendUnicode, which borrows an unused keycode, keeps it
 * for the object's life and empties it again in the destructor.
 */
#include "input/input.h"

#include "VirtualKeys.h"
#include "X11Input.h"

#include <xlib/XlibLock.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>

namespace platform::input {
namespace {

// The virtual key of a key whose first level types `sym`; 0 when there is none.
int virtualKeyOfBaseSymbol(KeySym sym)
{
    if (sym >= XK_a && sym <= XK_z)
        return static_cast<int>('A' + (sym - XK_a));
    if (sym >= XK_0 && sym <= XK_9)
        return static_cast<int>(sym);
    if (sym == XK_space)
        return 0x20;
    // Runs keysymOf backwards over the punctuation keys, so the pairs are kept in one table:
    // XK_semicolon finds 0xBA.
    for (int vk : {0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xDB, 0xDC, 0xDD, 0xDE})
        if (keysymOf(static_cast<uint16_t>(vk), false) == sym)
            return vk;
    return 0;
}

class X11Input : public Input {
public:
    // Opening, setting XTEST up and closing hold the Xlib lock (see XlibLock).
    X11Input()
    {
        xlib::XlibLock lock;
        m_display = XOpenDisplay(nullptr);
        int event = 0, error = 0, major = 0, minor = 0;
        // Without XTEST the connection is of no use; the null pointer then makes each later call
        // answer false, or 0xFFFF from keyScan.
        if (m_display && !XTestQueryExtension(m_display, &event, &error, &major, &minor)) {
            XCloseDisplay(m_display);
            m_display = nullptr;
        }
    }
    ~X11Input() override
    {
        // The keyboard map belongs to the X server and outlives this connection, so the keycode
        // would otherwise keep the last character typed.
        if (m_display && m_spare != 0) { // give the borrowed keycode back
            KeySym none = NoSymbol;
            XChangeKeyboardMapping(m_display, m_spare, 1, &none, 1);
            XSync(m_display, False);
        }
        xlib::XlibLock::closeDisplay(m_display);
    }

    bool sendMouse(const MouseInput& input) override
    {
        if (!m_display)
            return false;
        const int screen = DefaultScreen(m_display);
        if (input.moveToPixel) {
            XTestFakeMotionEvent(m_display, screen, input.px, input.py, CurrentTime);
        } else if (input.move) {
            // Scaling by width - 1 keeps 65535 on the last pixel: on 1920 pixels it gives 1919,
            // and 32768 gives 959.
            const long width = DisplayWidth(m_display, screen), height = DisplayHeight(m_display, screen);
            const int x = static_cast<int>(input.x * (width - 1) / 65535);
            const int y = static_cast<int>(input.y * (height - 1) / 65535);
            XTestFakeMotionEvent(m_display, screen, x, y, CurrentTime);
        }
        // X numbers the middle button 2 and the right one 3.
        const struct {
            bool on;
            unsigned button;
            Bool press;
        } steps[] = {{input.leftDown, 1, True},  {input.leftUp, 1, False},    {input.rightDown, 3, True},
                     {input.rightUp, 3, False},  {input.middleDown, 2, True}, {input.middleUp, 2, False}};
        for (const auto& step : steps)
            if (step.on)
                XTestFakeButtonEvent(m_display, step.button, step.press, CurrentTime);
        if (input.wheel != 0) {
            const unsigned button = input.wheel > 0 ? 4 : 5;
            // X has no wheel delta: each notch is a press and release of button 4 or 5. A delta of
            // 300 gives 2 notches, and one of 30 still gives 1.
            const int notches = std::max(1, std::abs(input.wheel) / 120);
            for (int i = 0; i < notches; ++i) {
                XTestFakeButtonEvent(m_display, button, True, CurrentTime);
                XTestFakeButtonEvent(m_display, button, False, CurrentTime);
            }
        }
        XFlush(m_display);
        return true;
    }

    int keyScan(char16_t c) override
    {
        if (!m_display)
            return 0xFFFF;
        const KeySym sym = keysymOfCharacter(c);
        const KeyCode code = XKeysymToKeycode(m_display, sym);
        // The spare keycode carries whatever sendUnicode typed last; reporting it as a key of the
        // layout would be wrong once it is remapped.
        if (code == 0 || code == m_spare)
            return 0xFFFF;
        // Only the plain and the Shift level of the first group count. A symbol found solely on
        // another level, such as one typed with AltGr, answers 0xFFFF and is left to sendUnicode.
        int level = -1;
        for (int l = 0; l < 2 && level < 0; ++l)
            if (XkbKeycodeToKeysym(m_display, code, 0, l) == sym)
                level = l;
        // The virtual key comes from the key's unshifted symbol, not from `c`: on a US layout '!'
        // is level 1 of the key whose base is '1', giving 0x100 | 0x31 = 0x131.
        const int vk = virtualKeyOfBaseSymbol(XkbKeycodeToKeysym(m_display, code, 0, 0));
        if (level < 0 || vk == 0)
            return 0xFFFF;
        return (level == 1 ? 0x100 : 0) | vk;
    }

    bool sendUnicode(char16_t c, bool pressed) override
    {
        if (!m_display)
            return false;
        if (pressed) {
            if (m_spare == 0)
                m_spare = findSpareKeycode();
            if (m_spare == 0)
                return false;
            // Both levels get the character, so a held Shift does not change what is typed.
            KeySym syms[2] = {keysymOfCharacter(c), keysymOfCharacter(c)};
            XChangeKeyboardMapping(m_display, m_spare, 2, syms, 1);
            // The server must have the new mapping before the key event that relies on it.
            XSync(m_display, False);
        } else if (m_spare == 0) {
            return false;
        }
        XTestFakeKeyEvent(m_display, m_spare, pressed ? True : False, CurrentTime);
        XFlush(m_display);
        return true;
    }

    bool isKeyDown(uint16_t virtualKey) override
    {
        if (!m_display)
            return false;
        char keys[32] = {};
        XQueryKeymap(m_display, keys);
        // Tries the left-hand key, then the right-hand one. Shift and Alt are set here because
        // keysymOf knows just their left side.
        for (bool extended : {false, true}) {
            KeySym sym = keysymOf(virtualKey, extended);
            if (virtualKey == 0x10)
                sym = extended ? XK_Shift_R : XK_Shift_L;
            else if (virtualKey == 0x12)
                sym = extended ? XK_Alt_R : XK_Alt_L;
            const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(m_display, sym);
            // The server's answer holds one bit per keycode: keycode 38 is bit 6 of byte 4.
            if (code != 0 && (keys[code / 8] & (1 << (code % 8))))
                return true;
        }
        return false;
    }

    bool sendKey(uint16_t virtualKey, bool extended, bool pressed) override
    {
        if (!m_display)
            return false;
        const KeySym sym = keysymOf(virtualKey, extended);
        // 0 is never a valid keycode, so it stands for both a virtual key without a symbol and a
        // symbol the keyboard lacks.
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
        // Locked modifiers tell that Caps Lock is switched on, not that its key is being held.
        return (state.locked_mods & LockMask) != 0;
    }

private:
    // A keycode without any symbol, highest first; 0 when every keycode is used.
    KeyCode findSpareKeycode()
    {
        int minCode = 0, maxCode = 0;
        XDisplayKeycodes(m_display, &minCode, &maxCode);
        int perCode = 0;
        KeySym* map = XGetKeyboardMapping(m_display, static_cast<KeyCode>(minCode), maxCode - minCode + 1, &perCode);
        if (!map)
            return 0;
        KeyCode found = 0;
        // The map holds perCode symbols for each keycode, starting at minCode; a keycode is free
        // only if its whole row is NoSymbol.
        for (int code = maxCode; code >= minCode && found == 0; --code) {
            bool empty = true;
            for (int i = 0; i < perCode; ++i)
                if (map[(code - minCode) * perCode + i] != NoSymbol)
                    empty = false;
            if (empty)
                found = static_cast<KeyCode>(code);
        }
        XFree(map);
        return found;
    }

    Display* m_display = nullptr;
    // 0 until the first sendUnicode press that finds a free keycode; a failed search is repeated
    // at the next press.
    KeyCode m_spare = 0;
};

} // namespace

std::unique_ptr<Input> makeX11Input()
{
    return std::make_unique<X11Input>();
}

} // namespace platform::input
