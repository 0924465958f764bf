/*
 * Maps Windows virtual keys and UTF-16 characters to X key symbols by fixed rules, without asking
 * a display. `extended` changes the answer just for Return and Control; Shift and Alt give their
 * left-hand symbol either way.
 */
#include "VirtualKeys.h"

#include <X11/X.h>
#include <X11/keysym.h>

namespace platform::input {

// The X key of a Windows virtual key; 0 when there is none here.
unsigned long keysymOf(uint16_t vk, bool extended)
{
    // Both ranges run without gaps, so the offset carries over: 0x74 is XK_F1 + 4, which is F5.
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
    // The punctuation keys give their unshifted US symbol. X11Input also searches these entries
    // backwards, from symbol to virtual key, so each symbol must stay unique among them.
    case 0xBA: return XK_semicolon;
    case 0xBB: return XK_equal;
    case 0xBC: return XK_comma;
    case 0xBD: return XK_minus;
    case 0xBE: return XK_period;
    case 0xBF: return XK_slash;
    case 0xC0: return XK_grave;
    case 0xDB: return XK_bracketleft;
    case 0xDC: return XK_backslash;
    case 0xDD: return XK_bracketright;
    case 0xDE: return XK_apostrophe;
    default:
        if ((vk >= 0x30 && vk <= 0x39) || (vk >= 0x41 && vk <= 0x5A))
            return vk; // digits and letters share their codes
        return NoSymbol;
    }
}

// The X key symbol of a UTF-16 character (Latin-1 directly, others in the Unicode range).
unsigned long keysymOfCharacter(char16_t c)
{
    if ((c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF))
        return c;
    // The euro sign 0x20AC becomes 0x010020AC. Control characters land here too, so the result is
    // never 0.
    return 0x01000000 | c;
}

} // namespace platform::input
