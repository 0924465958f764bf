/*
 * Runs an openbox window manager on the caller's X display for the lifetime of the object. The
 * constructor blocks until openbox has really managed a window, so windows mapped afterwards are
 * not lost to its startup; a failure is left in m_error. The destructor ends the process.
 */
#include "testsupport/Openbox.h"

#include "testsupport/EventLoop.h"
#include "testsupport/Process.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <X11/Xlib.h>

namespace testsupport {

Openbox::Openbox(Display* dpy)
{
    if (findProgram("openbox").empty() || findProgram("wmctrl").empty()) {
        m_error = "openbox and wmctrl are needed (scripts/install-deps)";
        return;
    }
    m_process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Taken from the caller's connection, so openbox joins that display whatever DISPLAY the
    // environment holds.
    env.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(DisplayString(dpy)));
    m_process->setProcessEnvironment(env);
    m_process->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    // openbox drops the windows mapped while it starts, after it already answers wmctrl: it runs once
    // it manages a probe window (sets its WM_STATE).
    const Atom wmState = XInternAtom(dpy, "WM_STATE", False);
    const bool managing = spinUntil(
        [&] {
            // Each round maps a fresh probe, because one dropped during startup would stay
            // unmanaged however long it was watched. With 500 per probe out of 15000, about thirty
            // get a try.
            const Window probe = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 10, 10, 0, 0, 0);
            XMapWindow(dpy, probe);
            XSync(dpy, False);
            const bool managed = spinUntil(
                [&] {
                    Atom type = None;
                    int format = 0;
                    unsigned long items = 0, after = 0;
                    unsigned char* data = nullptr;
                    const bool has = XGetWindowProperty(dpy, probe, wmState, 0, 2, False, AnyPropertyType, &type,
                                                        &format, &items, &after, &data) == Success
                        && items > 0;
                    if (data)
                        XFree(data);
                    return has;
                },
                500);
            XDestroyWindow(dpy, probe);
            XSync(dpy, False);
            return managed;
        },
        15000);
    if (!managing)
        m_error = "openbox did not take over the screen";
}

Openbox::~Openbox()
{
    // Null when the constructor returned early because a program was missing.
    if (!m_process)
        return;
    m_process->terminate();
    m_process->waitForFinished(3000);
}

} // namespace testsupport
