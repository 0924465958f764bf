/*
 * Waits until something on a window or a part of the screen may look different, using an X
 * connection of its own. The constructor subscribes to structure, property and damage events;
 * waitForChange then turns them into one flag, which it clears when it reports a change. Damage
 * reports are armed again after each one, or later drawing would go unnoticed. An eventfd polled
 * beside the connection lets wake end a wait early.
 */
#include "X11ChangeWatch.h"

#include <xlib/XlibLock.h>

#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>

namespace platform::windows {
namespace {

// Errors on this connection (the window went while it was watched) are the watch's own news:
// swallowed here, per display, so no process-wide Xlib error handler is touched.
int swallowError(Display*, xError*, XExtCodes*, int*)
{
    // A nonzero result tells Xlib that the error offered here has been handled.
    return True;
}

class X11ChangeWatch : public ChangeWatch {
public:
    // Any early return leaves m_ok false. The object is still complete, so the destructor releases
    // whatever connect had opened.
    X11ChangeWatch(uint32_t frame, uint32_t client, bool shown)
        : m_frame(frame)
        , m_client(client)
        , m_shown(shown)
    {
        if (!connect())
            return;
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, m_frame, &attributes))
            return;
        // The border lies outside the reported size on both sides: width 800 with border 2 covers
        // 804 pixels.
        m_area = {attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
                  attributes.height + 2 * attributes.border_width};
        XSelectInput(m_display, m_frame, StructureNotifyMask);
        // State property changes are listened for on the client only when it is a window apart
        // from the frame.
        if (m_client != m_frame)
            XSelectInput(m_display, m_client, StructureNotifyMask | PropertyChangeMask);
        // False creates the atom if it does not exist yet, so the comparison also works if the
        // property is first set later.
        m_wmState = XInternAtom(m_display, "WM_STATE", False);
        m_netWmState = XInternAtom(m_display, "_NET_WM_STATE", False);
        // This level reports once when damage goes from empty to non-empty, then stays silent
        // until the damage is subtracted.
        m_damage = XDamageCreate(m_display, m_frame, XDamageReportNonEmpty);
        // Root damage also catches other windows drawing over the frame's rectangle.
        if (m_shown) {
            m_rootDamage = XDamageCreate(m_display, DefaultRootWindow(m_display), XDamageReportNonEmpty);
            m_parts = XFixesCreateRegion(m_display, nullptr, 0);
        }
        // The round trip makes sure the server has handled the subscriptions before the
        // constructor returns, so later changes are not missed.
        XSync(m_display, False);
        m_ok = true;
        m_changed = true; // what was drawn before the watch began is not known to be captured
    }

    // The root window within `area` only (the screen).
    explicit X11ChangeWatch(const Box& area)
        : m_frame(0)
        , m_client(0)
        , m_shown(true)
    {
        if (!connect())
            return;
        m_area = {area.left, area.top, area.right - area.left, area.bottom - area.top};
        const Window root = DefaultRootWindow(m_display);
        XSelectInput(m_display, root, StructureNotifyMask);
        m_rootDamage = XDamageCreate(m_display, root, XDamageReportNonEmpty);
        m_parts = XFixesCreateRegion(m_display, nullptr, 0);
        XSync(m_display, False);
        m_ok = true;
        // Makes the first waitForChange report a change at once.
        m_changed = true;
    }

    ~X11ChangeWatch() override
    {
        if (m_display) {
            xlib::XlibLock lock;
            XCloseDisplay(m_display); // frees the damage objects and the region with the connection
        }
        if (m_wake >= 0)
            close(m_wake);
    }

    bool ok() const { return m_ok; }

private:
    bool connect()
    {
        // Non-blocking mode is needed by the loop in waitForChange that reads until nothing is
        // left.
        m_wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        xlib::XlibLock lock;
        m_display = XOpenDisplay(nullptr);
        if (!m_display || m_wake < 0)
            return false;
        // The added extension record belongs to this display alone, which is what gives the error
        // hook its narrow reach.
        if (XExtCodes* codes = XAddExtension(m_display))
            XESetError(m_display, codes->extension, &swallowError);
        int error = 0;
        return XDamageQueryExtension(m_display, &m_damageEvent, &error) && XFixesQueryExtension(m_display, &m_fixesEvent, &error);
    }

public:

    // Meant for one waiting thread, as the flag and the event queue have no lock. Events are read
    // before the time is checked, so even a timeout of 0 reports a change that is already queued.
    Wait waitForChange(int timeoutMs) override
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            // Must come before poll: Xlib may already hold events in its own queue, and the socket
            // would not show those as readable.
            readEvents();
            if (m_changed) {
                m_changed = false;
                return Wait::Changed;
            }
            // Events that do not matter send the loop round with the time that remains: after 30
            // of 100 ms, poll gets 70. Less than a full millisecond rounds down to 0 and ends the
            // wait.
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0)
                return Wait::Unchanged;
            pollfd fds[2] = {{ConnectionNumber(m_display), POLLIN, 0}, {m_wake, POLLIN, 0}};
            poll(fds, 2, static_cast<int>(left));
            if (fds[1].revents & POLLIN) {
                uint64_t count = 0;
                // Empties the counter, so several wakes before this point end one wait, not
                // several.
                while (read(m_wake, &count, sizeof count) == sizeof count) {
                }
                return Wait::Woken;
            }
        }
    }

    // Touches only the eventfd and no Xlib state, so another thread can call it while
    // waitForChange blocks. A wake sent between waits is kept for a later poll.
    void wake() override
    {
        const uint64_t one = 1;
        if (m_wake >= 0)
            (void)!write(m_wake, &one, sizeof one);
    }

private:
    void readEvents()
    {
        bool subtract = false;
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            switch (event.type) {
            case ConfigureNotify:
                // A move or resize of the frame shifts the area that root damage is tested
                // against. For the screen watch m_frame is 0, so its area stays fixed.
                if (event.xconfigure.window == m_frame)
                    m_area = {event.xconfigure.x, event.xconfigure.y,
                              event.xconfigure.width + 2 * event.xconfigure.border_width,
                              event.xconfigure.height + 2 * event.xconfigure.border_width};
                m_changed = true;
                break;
            case MapNotify:
            case UnmapNotify:
            case DestroyNotify:
            case ReparentNotify:
                m_changed = true;
                break;
            case PropertyNotify:
                // Other properties are ignored, and the |= keeps a change found earlier in the
                // same batch.
                m_changed |= event.xproperty.atom == m_wmState || event.xproperty.atom == m_netWmState;
                break;
            default:
                // The extension's event number is known only at run time, so it cannot be a case
                // label.
                if (event.type != m_damageEvent + XDamageNotify)
                    break;
                const auto* damage = reinterpret_cast<XDamageNotifyEvent*>(&event);
                if (damage->damage == m_damage) {
                    m_changed = true;
                    subtract = true;
                } else if (damage->damage == m_rootDamage) {
                    // Root damage is taken here for each event, because its rectangles decide
                    // whether it counts.
                    m_changed |= rootChangeInArea();
                }
                break;
            }
        }
        // Damage reports again only once it was emptied; one subtraction for all events read.
        if (subtract)
            XDamageSubtract(m_display, m_damage, None, None);
        // A subtraction is only queued by Xlib. It has to reach the server before poll sleeps on
        // the socket, or no further damage would be reported.
        if (subtract || m_changed)
            XFlush(m_display);
    }

    // Takes the root's damage and tells whether any of it lies on the window's rectangle.
    bool rootChangeInArea()
    {
        // Moves the damage into m_parts and so arms the next report, even if nothing turns out to
        // lie inside.
        XDamageSubtract(m_display, m_rootDamage, None, m_parts);
        int count = 0;
        XRectangle* rects = XFixesFetchRegion(m_display, m_parts, &count);
        bool inside = false;
        // Rectangles that merely touch do not count. For an area from 100 to 300, a part starting
        // at 300 is outside, while one from 290 to 310 is inside.
        for (int i = 0; i < count && !inside; ++i)
            inside = rects[i].x < m_area.x + m_area.width && m_area.x < rects[i].x + rects[i].width
                && rects[i].y < m_area.y + m_area.height && m_area.y < rects[i].y + rects[i].height;
        if (rects)
            XFree(rects);
        return inside;
    }

    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };

    const Window m_frame;  // 0 when the watch is the screen's
    const Window m_client;
    const bool m_shown;
    Display* m_display = nullptr;
    int m_wake = -1;
    bool m_ok = false;
    bool m_changed = false;
    int m_damageEvent = 0, m_fixesEvent = 0;
    Damage m_damage = 0, m_rootDamage = 0;
    XserverRegion m_parts = 0;
    Atom m_wmState = 0, m_netWmState = 0;
    Area m_area; // the frame on the root window
};

} // namespace

// Gives null if the display, the eventfd or one of the two extensions is not available.
std::unique_ptr<ChangeWatch> makeX11ScreenWatch(const Box& area)
{
    auto watch = std::make_unique<X11ChangeWatch>(area);
    if (!watch->ok())
        return nullptr;
    return watch;
}

// frame should be a direct child of the root, since its position is compared with root
// coordinates. Null also means that its attributes could not be read.
std::unique_ptr<ChangeWatch> makeX11ChangeWatch(uint32_t frame, uint32_t client, bool shown)
{
    auto watch = std::make_unique<X11ChangeWatch>(frame, client, shown);
    if (!watch->ok())
        return nullptr;
    return watch;
}

std::unique_ptr<ChangeWatch> watch_screen_changes(const Box& area)
{
    return makeX11ScreenWatch(area);
}

} // namespace platform::windows
