/*
 * Captures one output of an X11 desktop and chooses between this back end and the screen cast.
 * duplicate() picks an output, creates the damage tracking once and throws away older events.
 * acquireNextFrame() then loops over readEvents() and checkOutput(), which set m_changed and
 * m_lost, and grabs the output's rectangle into m_pixels when something changed. m_lost stays set
 * until the next successful duplicate(), so a caller has to duplicate again after losing access.
 */
#include "duplication/duplication.h"

#include "PortalDuplication.h"

#include <screen/screen.h>
#include <xlib/XlibLock.h>

#include <QRect>

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xrandr.h>

#include <poll.h>

#include <chrono>

namespace platform::duplication {
namespace {

// Its own connection for the events; the pictures come through the screen layer. Used by one thread
// at a time (open on the user's thread, then the engine's frame thread), never by two at once.
class X11Duplication : public Duplication {
public:
    // Opening, setting up the extensions and closing hold the Xlib lock (see XlibLock).
    X11Duplication()
    {
        xlib::XlibLock lock;
        m_display = XOpenDisplay(nullptr);
        if (!m_display)
            return;
        m_root = DefaultRootWindow(m_display);
        int error = 0;
        // Both extensions are needed, since the damaged parts are read through an XFixes region;
        // without them duplicate() answers false. RandR is optional.
        m_hasDamage = XDamageQueryExtension(m_display, &m_damageEvent, &error) && XFixesQueryExtension(m_display, &m_fixesEvent, &error);
        m_hasRandr = XRRQueryExtension(m_display, &m_randrEvent, &error);
    }

    ~X11Duplication() override
    {
        if (!m_display)
            return;
        // The damage object and the region go before the connection they were created on. Zero
        // means that duplicate() never got as far as creating them.
        xlib::XlibLock lock;
        if (m_damage)
            XDamageDestroy(m_display, m_damage);
        if (m_parts)
            XFixesDestroyRegion(m_display, m_parts);
        XCloseDisplay(m_display);
    }

    std::vector<Output> outputs() override
    {
        std::vector<Output> list;
        if (!m_display)
            return list;
        int count = 0;
        // Without RandR info stays null, the loop is skipped and the whole default screen becomes
        // the single output.
        XRRMonitorInfo* info = m_hasRandr ? XRRGetMonitors(m_display, m_root, True, &count) : nullptr;
        for (int i = 0; info && i < count; ++i) {
            Output o;
            if (char* name = XGetAtomName(m_display, info[i].name)) {
                o.deviceName = name;
                XFree(name);
            }
            o.left = info[i].x;
            o.top = info[i].y;
            o.right = info[i].x + info[i].width;
            o.bottom = info[i].y + info[i].height;
            list.push_back(o);
        }
        if (info)
            XRRFreeMonitors(info);
        if (list.empty()) { // the screen layer's stand-in monitor
            const int s = DefaultScreen(m_display);
            list.push_back({"screen", 0, 0, DisplayWidth(m_display, s), DisplayHeight(m_display, s), 0});
        }
        return list;
    }

    bool duplicate(const std::string& deviceName, Output& output) override
    {
        if (!m_display || !m_hasDamage)
            return false;
        bool found = false;
        for (const Output& o : outputs()) {
            if (deviceName.empty() || o.deviceName == deviceName) {
                m_output = o;
                found = true;
                break;
            }
        }
        if (!found)
            return false;
        // Created once and kept for later duplications, because the damage covers the root window
        // and not one output. The output is picked out in readEvents().
        if (!m_damage) {
            m_damage = XDamageCreate(m_display, m_root, XDamageReportNonEmpty);
            m_parts = XFixesCreateRegion(m_display, nullptr, 0);
            if (m_hasRandr)
                XRRSelectInput(m_display, m_root,
                               RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask
                                   | RRResourceChangeNotifyMask);
        }
        // What happened before this point is not a change of the duplication.
        XDamageSubtract(m_display, m_damage, None, None);
        // Waits until the server has handled the requests so far, so that the events they caused
        // are in the queue and get dropped below.
        XSync(m_display, False);
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
        }
        // XDamageReportNonEmpty sends an event only when the damage goes from empty to non-empty.
        // Damage whose event was just dropped would leave it non-empty, and no further event would
        // come; emptying it again lets the next change report itself.
        XDamageSubtract(m_display, m_damage, None, None);
        XFlush(m_display);
        m_lost = false;
        m_changed = false;
        m_duplicating = true;
        m_lastOutputCheck = std::chrono::steady_clock::now();
        // Four bytes a pixel without row padding, as stride() tells: 1920 x 1080 gives 8294400
        // bytes. The size stays right for the grabs because an output that changes its rectangle
        // ends the duplication.
        const size_t bytes = static_cast<size_t>(m_output.right - m_output.left) * (m_output.bottom - m_output.top) * 4;
        m_pixels.assign(bytes, 0);
        output = m_output;
        return true;
    }

    Acquire acquireNextFrame(int timeoutMs, FrameInfo& info) override
    {
        if (!m_duplicating)
            return Acquire::Error;
        if (m_lost)
            return Acquire::AccessLost;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            // Events are read before the time is checked, so a timeout of 0 still reports a change
            // that is already waiting. Loss is tested before change: when both are found, no frame
            // is handed out.
            readEvents();
            checkOutput();
            if (m_lost)
                return Acquire::AccessLost;
            if (m_changed)
                break;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0)
                return Acquire::Timeout;
            pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
            // Sleeps until the server sends something, but at most 250 ms, so that checkOutput()
            // gets its turn on a still desktop. A timeout of 1000 ms is thus waited out in slices.
            poll(&fd, 1, static_cast<int>(std::min<long long>(left, kOutputCheckMs)));
        }
        // Cleared before the grab: damage that arrives during it is read by the next call and
        // gives another frame, so no change is missed.
        m_changed = false;
        if (!m_screen)
            m_screen = screen::make_screen();
        const QRect rect(m_output.left, m_output.top, m_output.right - m_output.left, m_output.bottom - m_output.top);
        if (!m_screen->grab(rect, m_pixels.data()))
            return Acquire::Error;
        Window rootReturn, childReturn;
        int x = 0, y = 0, wx = 0, wy = 0;
        unsigned mask = 0;
        // False when the pointer is on another X screen than m_root; then it counts as not visible
        // either. x and y are root coordinates like rect, so they compare directly.
        info.pointerUpdated = XQueryPointer(m_display, m_root, &rootReturn, &childReturn, &x, &y, &wx, &wy, &mask);
        info.pointerVisible = info.pointerUpdated && rect.contains(x, y);
        return Acquire::Frame;
    }

    void releaseFrame() override {}
    const uint8_t* data() const override { return m_pixels.data(); }
    int32_t width() const override { return m_output.right - m_output.left; }
    int32_t height() const override { return m_output.bottom - m_output.top; }
    int32_t stride() const override { return width() * 4; }

private:
    static constexpr long long kOutputCheckMs = 250;

    // RandR sends no event when the monitors are redefined (xrandr --setmonitor): the output is
    // looked up again every 250 ms; gone or moved, it ends the duplication like a RandR event.
    void checkOutput()
    {
        const auto now = std::chrono::steady_clock::now();
        if (now - m_lastOutputCheck < std::chrono::milliseconds(kOutputCheckMs))
            return;
        m_lastOutputCheck = now;
        bool same = false;
        // Name and all four edges must match. An output that went from left 0 to left 1920 keeps
        // its name but counts as moved, as m_pixels and the grab rectangle belong to the old
        // place.
        for (const Output& o : outputs())
            same |= o.deviceName == m_output.deviceName && o.left == m_output.left && o.top == m_output.top
                && o.right == m_output.right && o.bottom == m_output.bottom;
        if (!same)
            m_lost = true;
    }

    // Damage inside the output marks a change; any RandR event ends the duplication.
    void readEvents()
    {
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            // An extension's events are numbered upwards from the base the server gave it, so this
            // range covers every RandR event.
            if (m_hasRandr && event.type >= m_randrEvent && event.type < m_randrEvent + RRNumberEvents) {
                m_lost = true;
            } else if (event.type == m_damageEvent + XDamageNotify) {
                // Moves the collected damage into m_parts and empties it, which also arms the next
                // event. One event can therefore stand for many rectangles.
                XDamageSubtract(m_display, m_damage, None, m_parts);
                int count = 0;
                XRectangle* rects = XFixesFetchRegion(m_display, m_parts, &count);
                for (int i = 0; i < count; ++i) {
                    const QRect r(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
                    // Adds up over rectangles and events: damage at x 100 to 149 does not touch an
                    // output starting at 1920, but it must not wipe out an earlier hit either.
                    m_changed |= r.intersects(QRect(m_output.left, m_output.top, m_output.right - m_output.left,
                                                    m_output.bottom - m_output.top));
                }
                if (rects)
                    XFree(rects);
            }
        }
    }

    Display* m_display = nullptr;
    Window m_root = 0;
    bool m_hasDamage = false;
    bool m_hasRandr = false;
    int m_damageEvent = 0, m_fixesEvent = 0, m_randrEvent = 0;
    Damage m_damage = 0;
    // Scratch region that takes over the damage in readEvents().
    XserverRegion m_parts = 0;
    std::unique_ptr<screen::Screen> m_screen;
    Output m_output;
    bool m_duplicating = false;
    bool m_lost = false;
    bool m_changed = false;
    std::chrono::steady_clock::time_point m_lastOutputCheck;
    std::vector<uint8_t> m_pixels;
};

} // namespace

std::unique_ptr<Duplication> make_duplication()
{
    // The screen layer's choice of the session (logged there once).
    if (screen::capturesThroughPortal())
        return std::make_unique<PortalDuplication>();
    return std::make_unique<X11Duplication>();
}

} // namespace platform::duplication
