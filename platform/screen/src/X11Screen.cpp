// Qt before Xlib: Xlib's macros (None, Bool, Status) break Qt headers included after them.
#include <QDBusConnection>
#include <QDBusInterface>
#include <QVariant>
#include <windows/windows.h>

#include <lol/lol.h>

#include "X11Screen.h"

#include <xlib/XlibLock.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/dpms.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/scrnsaver.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

namespace platform::screen {
namespace {

// Xlib's default error handler ends the process; a failing request of ours (MIT-SHM on a remote
// server, a grab of a vanished window) must only fail that call.
std::atomic<int> g_lastError{0};

int recordError(Display*, XErrorEvent* event)
{
    g_lastError.store(event->error_code, std::memory_order_relaxed);
    return 0;
}

void installErrorHandler()
{
    static std::once_flag once;
    std::call_once(once, [] { XSetErrorHandler(recordError); });
}

} // namespace

// Opening the display and setting up the extensions on it (MIT-SHM here, the others at their first
// use) hold the Xlib lock; see XlibLock.
X11Screen::X11Screen()
{
    xlib::XlibLock lock;
    installErrorHandler();
    m_display = XOpenDisplay(nullptr);
    if (!m_display) {
        LOL_WARNING << "[X11Screen::X11Screen] Cannot open the X display; screen access is unavailable.";
        return;
    }
    m_root = DefaultRootWindow(m_display);
    int major = 0, minor = 0;
    Bool pixmaps = False;
    m_useShm = XShmQueryVersion(m_display, &major, &minor, &pixmaps) == True;
}

X11Screen::~X11Screen()
{
    if (!m_display)
        return;
    xlib::XlibLock lock;
    if (m_blocked)
        blockInput(false);
    releaseShmImage();
    releaseSharedSegments();
    if (m_cursorDisplay)
        XCloseDisplay(m_cursorDisplay);
    XCloseDisplay(m_display);
}

template <class Query>
bool X11Screen::extensionPresent(Query query)
{
    xlib::XlibLock lock; // the first query of an extension sets it up on the display
    return query();
}

XFixesCursorImage* X11Screen::currentCursor()
{
    // Xvfb (at least) refuses the image to a connection once the client that installed the cursor
    // has gone, while a newer connection may read it. The replacement is opened before the old
    // connection closes, so that it never reuses the old Display's address (the extension
    // libraries keep per-Display state keyed by it).
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!m_cursorDisplay || attempt > 0) {
            xlib::XlibLock lock;
            Display* fresh = XOpenDisplay(DisplayString(m_display));
            if (m_cursorDisplay)
                XCloseDisplay(m_cursorDisplay);
            m_cursorDisplay = fresh;
            int event = 0, error = 0, major = 6, minor = 0;
            if (!m_cursorDisplay || !XFixesQueryExtension(m_cursorDisplay, &event, &error))
                return nullptr;
            XFixesQueryVersion(m_cursorDisplay, &major, &minor);
        }
        if (XFixesCursorImage* image = XFixesGetCursorImage(m_cursorDisplay))
            return image;
    }
    return nullptr;
}

// One grabShared buffer. The server's attachment belongs to the screen (detached on its thread when
// the screen drops the buffer); the memory stays mapped until the last keeper lets go, on any thread.
struct X11Screen::SharedSegment {
    XImage* image = nullptr; // the screen's; null once detached
    XShmSegmentInfo info{};
    ~SharedSegment()
    {
        if (info.shmaddr && info.shmaddr != reinterpret_cast<char*>(-1))
            shmdt(info.shmaddr);
    }
};

void X11Screen::releaseSharedSegments()
{
    for (const auto& segment : m_shared) {
        if (!segment->image)
            continue;
        XShmDetach(m_display, &segment->info);
        segment->image->data = nullptr; // the memory is the segment's
        XDestroyImage(segment->image);
        segment->image = nullptr;
    }
    if (!m_shared.empty())
        XSync(m_display, False);
    m_shared.clear(); // kept buffers live on with their keepers
}

XImage* X11Screen::createShmImage(int width, int height, XShmSegmentInfo* info)
{
    const int screen = DefaultScreen(m_display);
    XImage* image = XShmCreateImage(m_display, DefaultVisual(m_display, screen), DefaultDepth(m_display, screen),
                                    ZPixmap, nullptr, info, width, height);
    if (!image)
        return nullptr;
    info->shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * height, IPC_CREAT | 0600);
    if (info->shmid < 0) {
        XDestroyImage(image);
        *info = XShmSegmentInfo{};
        return nullptr;
    }
    info->shmaddr = image->data = static_cast<char*>(shmat(info->shmid, nullptr, 0));
    info->readOnly = False;
    g_lastError.store(0);
    const bool attached = info->shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(m_display, info) &&
                          (XSync(m_display, False), g_lastError.load() == 0);
    // Marked for removal at once: the segment goes away with the last detach, also after a crash.
    shmctl(info->shmid, IPC_RMID, nullptr);
    if (!attached) {
        if (info->shmaddr != reinterpret_cast<char*>(-1))
            shmdt(info->shmaddr);
        image->data = nullptr;
        XDestroyImage(image);
        *info = XShmSegmentInfo{};
        return nullptr;
    }
    return image;
}

std::unique_ptr<platform::windows::ChangeWatch> X11Screen::watchChanges(const QRect& rect)
{
    if (!m_display || !rect.isValid())
        return nullptr;
    return platform::windows::watch_screen_changes({rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1});
}

X11Screen::SharedGrab X11Screen::grabShared(const QRect& rect)
{
    if (!m_display || !rect.isValid() || !m_useShm || !rootReadable())
        return {};
    const int sw = DisplayWidth(m_display, DefaultScreen(m_display));
    const int sh = DisplayHeight(m_display, DefaultScreen(m_display));
    if (!QRect(0, 0, sw, sh).contains(rect))
        return {};
    // Buffers of another size are dropped (their keepers still hold their memory).
    if (!m_shared.empty() &&
        (m_shared.front()->image->width != rect.width() || m_shared.front()->image->height != rect.height()))
        releaseSharedSegments();
    std::shared_ptr<SharedSegment> segment;
    for (const auto& candidate : m_shared)
        if (candidate.use_count() == 1) {
            segment = candidate;
            break;
        }
    if (!segment) {
        if (int(m_shared.size()) >= kSharedBuffers)
            return {};
        auto created = std::make_shared<SharedSegment>();
        created->image = createShmImage(rect.width(), rect.height(), &created->info);
        if (!created->image)
            return {};
        m_shared.push_back(created);
        segment = created;
    }
    g_lastError.store(0);
    if (!grabbed(XShmGetImage(m_display, m_root, segment->image, rect.x(), rect.y(), AllPlanes) &&
                     g_lastError.load() == 0 && segment->image->bits_per_pixel == 32,
                 "XShmGetImage"))
        return {};
    SharedGrab grab;
    grab.pixels = reinterpret_cast<const uint8_t*>(segment->image->data);
    grab.strideBytes = segment->image->bytes_per_line;
    grab.keeper = segment;
    return grab;
}

void X11Screen::releaseShmImage()
{
    if (!m_shmImage)
        return;
    XShmDetach(m_display, &m_shmInfo);
    XSync(m_display, False);
    XDestroyImage(m_shmImage); // frees the XImage only: data belongs to the segment
    shmdt(m_shmInfo.shmaddr);
    m_shmImage = nullptr;
    m_shmInfo = XShmSegmentInfo{};
}

bool X11Screen::ensureShmImage(int width, int height)
{
    if (m_shmImage && m_shmImage->width == width && m_shmImage->height == height)
        return true;
    releaseShmImage();
    const int screen = DefaultScreen(m_display);
    XImage* image = XShmCreateImage(m_display, DefaultVisual(m_display, screen), DefaultDepth(m_display, screen),
                                    ZPixmap, nullptr, &m_shmInfo, width, height);
    if (!image)
        return false;
    m_shmInfo.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * height, IPC_CREAT | 0600);
    if (m_shmInfo.shmid < 0) {
        XDestroyImage(image);
        return false;
    }
    m_shmInfo.shmaddr = image->data = static_cast<char*>(shmat(m_shmInfo.shmid, nullptr, 0));
    m_shmInfo.readOnly = False;
    g_lastError.store(0);
    const bool attached = XShmAttach(m_display, &m_shmInfo) && (XSync(m_display, False), g_lastError.load() == 0);
    // Marked for removal at once: the segment goes away with the last detach, also after a crash.
    shmctl(m_shmInfo.shmid, IPC_RMID, nullptr);
    if (!attached || m_shmInfo.shmaddr == reinterpret_cast<char*>(-1)) {
        if (m_shmInfo.shmaddr != reinterpret_cast<char*>(-1))
            shmdt(m_shmInfo.shmaddr);
        image->data = nullptr;
        XDestroyImage(image);
        m_shmInfo = XShmSegmentInfo{};
        m_useShm = false;
        LOL_WARNING << "[X11Screen::ensureShmImage] MIT-SHM attach failed; using XGetImage.";
        return false;
    }
    m_shmImage = image;
    return true;
}

bool X11Screen::grab(const QRect& rect, uint8_t* dst)
{
    if (!m_display || !rect.isValid())
        return false;
    if (!rootReadable())
        return grabbed(false, "XGetImage");
    const int sw = DisplayWidth(m_display, DefaultScreen(m_display));
    const int sh = DisplayHeight(m_display, DefaultScreen(m_display));
    if (!QRect(0, 0, sw, sh).contains(rect))
        return false;
    XImage* image = nullptr;
    bool owned = false;
    if (m_useShm && ensureShmImage(rect.width(), rect.height())) {
        g_lastError.store(0);
        if (!grabbed(XShmGetImage(m_display, m_root, m_shmImage, rect.x(), rect.y(), AllPlanes) &&
                         g_lastError.load() == 0,
                     "XShmGetImage"))
            return false;
        image = m_shmImage;
    } else {
        g_lastError.store(0);
        image = XGetImage(m_display, m_root, rect.x(), rect.y(), static_cast<unsigned>(rect.width()),
                          static_cast<unsigned>(rect.height()), AllPlanes, ZPixmap);
        owned = true;
        if (!grabbed(image != nullptr, "XGetImage"))
            return false;
    }
    bool ok = image->bits_per_pixel == 32;
    if (ok) {
        const size_t row = static_cast<size_t>(rect.width()) * 4;
        for (int y = 0; y < rect.height(); ++y)
            std::memcpy(dst + y * row, image->data + static_cast<size_t>(y) * image->bytes_per_line, row);
    }
    if (owned)
        XDestroyImage(image);
    return ok;
}

const uint8_t* X11Screen::grabView(const QRect& rect, int* strideBytes)
{
    if (!m_display || !rect.isValid() || !m_useShm || !rootReadable())
        return nullptr;
    const int sw = DisplayWidth(m_display, DefaultScreen(m_display));
    const int sh = DisplayHeight(m_display, DefaultScreen(m_display));
    if (!QRect(0, 0, sw, sh).contains(rect) || !ensureShmImage(rect.width(), rect.height()))
        return nullptr;
    g_lastError.store(0);
    if (!grabbed(XShmGetImage(m_display, m_root, m_shmImage, rect.x(), rect.y(), AllPlanes) &&
                     g_lastError.load() == 0 && m_shmImage->bits_per_pixel == 32,
                 "XShmGetImage"))
        return nullptr;
    *strideBytes = m_shmImage->bytes_per_line;
    return reinterpret_cast<const uint8_t*>(m_shmImage->data);
}

bool X11Screen::grabbed(bool ok, const char* how)
{
    if (ok) {
        ++m_grabsOk;
        m_grabsFailed = 0;
        return true;
    }
    ++m_grabsFailed;
    if (!m_failureLogged) {
        m_failureLogged = true;
        const int code = g_lastError.load();
        char text[128] = "no image";
        if (code != 0)
            XGetErrorText(m_display, code, text, sizeof(text));
        LOL_WARNING << "[X11Screen::grab] " << how << " of the root window failed: " << text << " (X error " << code
                    << (m_grabsOk == 0 ? "); the server does not let this client read the screen (an X server of a "
                                         "Wayland desktop refuses it)"
                                       : ")");
    }
    return false;
}

bool X11Screen::rootReadable()
{
    if (!m_display)
        return false;
    if (m_rootReadable < 0) {
        g_lastError.store(0);
        XImage* probe = XGetImage(m_display, m_root, 0, 0, 1, 1, AllPlanes, ZPixmap);
        XSync(m_display, False);
        m_rootReadable = probe && g_lastError.load() == 0 ? 1 : 0;
        if (probe)
            XDestroyImage(probe);
        if (!m_rootReadable)
            grabbed(false, "XGetImage");
    }
    return m_rootReadable == 1;
}

CaptureLoss X11Screen::captureLoss()
{
    // A server that refuses the root's pixels does so for good (XWayland). A screen that was read
    // before may come back (a mode change); the engine decides how long it waits.
    if (m_rootReadable == 0)
        return CaptureLoss::Unreadable;
    return m_grabsOk == 0 && m_grabsFailed >= 3 ? CaptureLoss::Unreadable : CaptureLoss::NotLost;
}

int X11Screen::handleFor(const XFixesCursorImage* image)
{
    // A server may report a new serial for an unchanged shape (after the client that installed
    // it has gone, every fresh connection gets one), so the handle follows the pixels.
    uint64_t hash = 1469598103934665603ULL;
    auto mix = [&hash](uint64_t v) {
        hash ^= v;
        hash *= 1099511628211ULL;
    };
    mix(image->width);
    mix(image->height);
    mix(image->xhot);
    mix(image->yhot);
    for (size_t i = 0; i < static_cast<size_t>(image->width) * image->height; ++i)
        mix(image->pixels[i] & 0xFFFFFFFFu);
    auto it = m_handles.find(hash);
    if (it != m_handles.end())
        return it->second;
    int handle = static_cast<int>(image->cursor_serial & 0x7fffffff);
    if (handle == 0)
        handle = 1;
    if (m_handles.size() > 256) // shapes come and go; keep the table small
        m_handles.clear();
    m_handles.emplace(hash, handle);
    return handle;
}

bool X11Screen::cursorPosition(int* x, int* y, int* handle)
{
    if (!m_display)
        return false;
    Window root = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    if (!XQueryPointer(m_display, m_root, &root, &child, &rx, &ry, &wx, &wy, &mask))
        return false;
    *x = rx;
    *y = ry;
    XFixesCursorImage* image = currentCursor();
    if (!image)
        return false;
    *handle = handleFor(image);
    XFree(image);
    return true;
}

bool X11Screen::cursorImage(int handle, CursorImage* out)
{
    if (!m_display)
        return false;
    XFixesCursorImage* image = currentCursor();
    if (!image)
        return false;
    const bool match = handleFor(image) == handle;
    if (match) {
        out->width = image->width;
        out->height = image->height;
        out->hotX = image->xhot;
        out->hotY = image->yhot;
        out->argb.resize(static_cast<size_t>(image->width) * image->height);
        for (size_t i = 0; i < out->argb.size(); ++i)
            out->argb[i] = static_cast<uint32_t>(image->pixels[i]);
    }
    XFree(image);
    return match;
}

bool X11Screen::isLocked()
{
    // logind's view of this session; no system bus (containers, CI) means no lock screen.
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return false;
    QDBusInterface session(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1/session/auto"),
                           QStringLiteral("org.freedesktop.login1.Session"), bus);
    if (!session.isValid())
        return false;
    session.setTimeout(500);
    return session.property("LockedHint").toBool();
}

bool X11Screen::screenSaverActive()
{
    if (!m_display)
        return false;
    if (!extensionPresent([this] {
            int event = 0, error = 0;
            return XScreenSaverQueryExtension(m_display, &event, &error) == True;
        }))
        return false;
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    if (!info)
        return false;
    const bool on = XScreenSaverQueryInfo(m_display, m_root, info) && info->state == ScreenSaverOn;
    XFree(info);
    return on;
}

bool X11Screen::blockInput(bool block)
{
    if (!m_display)
        return false;
    if (!block) {
        XUngrabKeyboard(m_display, CurrentTime);
        XUngrabPointer(m_display, CurrentTime);
        XSync(m_display, False);
        m_blocked = false;
        return true;
    }
    // Another client may hold a short grab of its own (a tool moving the pointer, a menu being
    // closed): try again for up to half a second before giving up.
    const auto retrying = [](auto grab) {
        int result = grab();
        for (int attempt = 0; attempt < 10 && (result == AlreadyGrabbed || result == GrabFrozen); ++attempt) {
            ::usleep(50 * 1000);
            result = grab();
        }
        return result;
    };
    const int keyboard = retrying(
        [&] { return XGrabKeyboard(m_display, m_root, False, GrabModeAsync, GrabModeAsync, CurrentTime); });
    if (keyboard != GrabSuccess)
        return false;
    const int pointer = retrying([&] {
        return XGrabPointer(m_display, m_root, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                            GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    });
    if (pointer != GrabSuccess) {
        XUngrabKeyboard(m_display, CurrentTime);
        XSync(m_display, False);
        return false;
    }
    XSync(m_display, False);
    m_blocked = true;
    return true;
}

QList<Monitor> X11Screen::monitors()
{
    QList<Monitor> list;
    if (!m_display)
        return list;
    const bool randr = extensionPresent([this] {
        int event = 0, error = 0;
        return XRRQueryExtension(m_display, &event, &error) == True;
    });
    int count = 0;
    XRRMonitorInfo* info = randr ? XRRGetMonitors(m_display, m_root, True, &count) : nullptr;
    for (int i = 0; info && i < count; ++i) {
        Monitor m;
        if (char* name = XGetAtomName(m_display, info[i].name)) {
            m.name = QString::fromLocal8Bit(name);
            XFree(name);
        }
        m.geometry = QRect(info[i].x, info[i].y, info[i].width, info[i].height);
        m.primary = info[i].primary;
        m.modes.append(m.geometry.size());
        list.append(m);
    }
    if (info)
        XRRFreeMonitors(info);
    if (list.isEmpty()) {
        Monitor m;
        m.name = QStringLiteral("screen");
        const int s = DefaultScreen(m_display);
        m.geometry = QRect(0, 0, DisplayWidth(m_display, s), DisplayHeight(m_display, s));
        m.primary = true;
        m.modes.append(m.geometry.size());
        list.append(m);
    }
    bool anyPrimary = false;
    for (const Monitor& m : list)
        anyPrimary = anyPrimary || m.primary;
    if (!anyPrimary)
        list[0].primary = true; // X servers without a primary output: the first one leads
    return list;
}

unsigned long X11Screen::screensChangedAt()
{
    if (!m_display || !extensionPresent([this] {
            int event = 0, error = 0;
            return XRRQueryExtension(m_display, &event, &error) == True;
        }))
        return 0;
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(m_display, m_root);
    if (!resources)
        return 0;
    const unsigned long at = resources->configTimestamp;
    XRRFreeScreenResources(resources);
    return at;
}

template <class Requests>
bool X11Screen::synced(Requests requests)
{
    g_lastError.store(0);
    const bool sent = requests();
    XSync(m_display, False);
    return sent && g_lastError.load() == 0;
}

bool X11Screen::hasDpms()
{
    return m_display && extensionPresent([this] {
               int event = 0, error = 0;
               return DPMSQueryExtension(m_display, &event, &error) == True;
           }) && DPMSCapable(m_display);
}


bool X11Screen::setPowerOffActive(bool active)
{
    if (!hasDpms())
        return false;
    return synced([&] { return (active ? DPMSEnable(m_display) : DPMSDisable(m_display)) != 0; });
}

bool X11Screen::setPowerOffTimeout(int seconds)
{
    if (!hasDpms() || seconds < 0 || seconds > 65535)
        return false;
    CARD16 standby = 0, suspend = 0, off = 0;
    if (!DPMSGetTimeouts(m_display, &standby, &suspend, &off))
        return false;
    // The server refuses timeouts out of order (standby <= suspend <= off where set): the earlier
    // stages come no later than the new power-off.
    const auto clamp = [seconds](CARD16 v) { return v > seconds ? static_cast<CARD16>(seconds) : v; };
    return synced([&] {
        return DPMSSetTimeouts(m_display, clamp(standby), clamp(suspend), static_cast<CARD16>(seconds)) != 0;
    });
}

bool X11Screen::forceMonitorPower(bool on)
{
    if (!hasDpms())
        return false;
    CARD16 level = 0;
    BOOL enabled = False;
    if (!DPMSInfo(m_display, &level, &enabled))
        return false;
    if (!enabled) // monitors are never powered off while DPMS is off; forcing needs it on
        return on;
    return synced([&] { return DPMSForceLevel(m_display, on ? DPMSModeOn : DPMSModeOff) != 0; });
}

} // namespace platform::screen
