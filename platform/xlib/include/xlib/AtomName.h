#pragma once

#include <string>

typedef struct _XDisplay Display;

namespace platform::xlib {

// The atom's name as the server knows it; empty for None or an atom the server does not know.
std::string atomName(::Display* dpy, unsigned long atom);

} // namespace platform::xlib
