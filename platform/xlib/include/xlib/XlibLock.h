#pragma once

#include <mutex>

typedef struct _XDisplay Display;

namespace platform::xlib {

// Xlib's extension libraries (libXext and those built on it: RandR, MIT-SHM, XTEST, DAMAGE, DPMS,
// the screen saver; XFIXES alike) keep process-wide lists of the displays they were used on. Opening
// a display, the first use of an extension on it and closing it change those lists, and libXext does
// part of that (the generic-event set-up every extension goes through) without any lock: two threads
// doing it at once, each on a display of its own, corrupt the heap, with XInitThreads or without.
// Every such step in this program holds this one lock; requests on a display whose extensions are
// already set up need none. Recursive, so that helpers holding it may call each other.
class XlibLock {
public:
    // Calls XInitThreads once, before any other Xlib call of the process, then locks.
    XlibLock();
    ~XlibLock();
    XlibLock(const XlibLock&) = delete;
    XlibLock& operator=(const XlibLock&) = delete;

    // XOpenDisplay (null: $DISPLAY) and XCloseDisplay under the lock; closing null does nothing.
    static Display* openDisplay(const char* name = nullptr);
    static void closeDisplay(Display* display);

private:
    std::unique_lock<std::recursive_mutex> m_lock;
};

} // namespace platform::xlib
