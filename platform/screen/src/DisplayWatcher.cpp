/*
 * Turns RandR events, read on an X connection of its own, into displaysChanged(): a socket
 * notifier runs the handler when the connection has data, and one run emits the signal at most
 * once. Without a display or RandR no notifier is made, so the watcher stays inactive.
 */
#include <QSocketNotifier>

#include "screen/DisplayWatcher.h"

#include <xlib/XlibLock.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace platform::screen {

struct DisplayWatcher::Private {
    Display* display = nullptr;
    int eventBase = 0;
    QSocketNotifier* notifier = nullptr;
};

// Opening, setting RandR up and closing hold the Xlib lock (see XlibLock).
DisplayWatcher::DisplayWatcher(QObject* parent) : QObject(parent), d(new Private)
{
    xlib::XlibLock lock;
    d->display = XOpenDisplay(nullptr);
    int errorBase = 0;
    if (!d->display || !XRRQueryExtension(d->display, &d->eventBase, &errorBase)) {
        if (d->display)
            XCloseDisplay(d->display);
        d->display = nullptr;
        return;
    }
    XRRSelectInput(d->display, DefaultRootWindow(d->display),
                   RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
    // No later call sends the buffered selection before the notifier first fires, which waits for
    // the events selected here.
    XFlush(d->display);
    d->notifier = new QSocketNotifier(ConnectionNumber(d->display), QSocketNotifier::Read, this);
    connect(d->notifier, &QSocketNotifier::activated, this, [this] {
        bool changed = false;
        // Emptied completely: events Xlib has already queued no longer make the socket readable.
        while (XPending(d->display)) {
            XEvent event;
            XNextEvent(d->display, &event);
            // Output and CRTC changes both arrive as RRNotify.
            if (event.type == d->eventBase + RRScreenChangeNotify || event.type == d->eventBase + RRNotify)
                changed = true;
        }
        if (changed)
            emit displaysChanged();
    });
}

DisplayWatcher::~DisplayWatcher()
{
    delete d->notifier;
    xlib::XlibLock::closeDisplay(d->display);
}

bool DisplayWatcher::isActive() const
{
    return d->display != nullptr;
}

} // namespace platform::screen
