#include "xlib/AtomName.h"

#include <X11/Xlib.h>

namespace platform::xlib {

std::string atomName(::Display* dpy, unsigned long atom)
{
    char* name = atom ? XGetAtomName(dpy, Atom(atom)) : nullptr;
    std::string out = name ? name : "";
    if (name)
        XFree(name);
    return out;
}

} // namespace platform::xlib
