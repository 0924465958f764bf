#include "xlib/XlibLock.h"

#include <X11/Xlib.h>

namespace platform::xlib {

namespace {

// Xlib wants XInitThreads before any other of its calls; every Xlib user here takes this lock first.
std::recursive_mutex& mutexAfterXInitThreads()
{
    static std::once_flag once;
    std::call_once(once, [] { XInitThreads(); });
    static std::recursive_mutex mutex;
    return mutex;
}

} // namespace

XlibLock::XlibLock() : m_lock(mutexAfterXInitThreads()) {}

XlibLock::~XlibLock() = default;

Display* XlibLock::openDisplay(const char* name)
{
    XlibLock lock;
    return XOpenDisplay(name);
}

void XlibLock::closeDisplay(Display* display)
{
    if (!display)
        return;
    XlibLock lock;
    XCloseDisplay(display);
}

} // namespace platform::xlib
