#include "PortalScreen.h"

#include "CastKeeper.h"
#include "X11Screen.h"
#include "screen/VirtualMonitors.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <pixels/ColorConvert.h>
#include <screencast/ScreenCast.h>
#include <screencast/StartCancel.h>

#include <windows/windows.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace platform::screen {

using screencast::ScreenCast;
using screencast::StreamFrame;

namespace {

// The first picture of a cast comes within this time of the dialog's end, or the share shows
// nothing yet (never black) and keeps asking.
constexpr int kFirstPictureMs = 5000;

} // namespace

// Without a picture yet, each later grab waits this long for one: the engine asks again at once.
constexpr int kLaterPictureMs = 100;
// Pictures that may wait behind the one a look takes: the desktop's pictures come as fast as the
// looks (30 a second), so a late look leaves a backlog that drains only slowly; two absorb it.
constexpr int kMostWaiting = 2;
// How long a capture started as a share stops (its cast's end told) waits before it counts as a new
// share: longer than the stop takes to reach the capture.
constexpr std::chrono::milliseconds kHoldAfterLoss{1000};

PortalScreen::PortalScreen()
    : m_stopped(std::make_shared<screencast::StartCancel>())
{
}

PortalScreen::~PortalScreen()
{
    // Readers that come later may take 32-bit pictures.
    if (m_convertingCast && m_convertingCast->stream())
        m_convertingCast->stream()->convertFor(0, 0);
    // A start given up (this capture stopped while the desktop's dialog waited) serves no later one.
    if (!m_cast || !m_watch || m_cast->superseded() || m_cast->loss() == ScreenCast::Loss::GivenUp)
        return;
    // Let go of while the desktop's screens change: the capture that follows takes it over. One
    // whose end was told is kept too: a capture started while the share stops is then held off
    // (see cast()) instead of asking the portal for the choice whose screen is gone.
    if (m_lossTold || m_watch->changedSinceCounted(screens()))
        CastKeeper::keep({std::move(m_cast), std::move(m_watch), m_lossTold});
}

CastScreenWatch::Look PortalScreen::screens()
{
    if (!m_x11)
        m_x11 = std::make_unique<X11Screen>();
    CastScreenWatch::Look look;
    // Read first: a change between the two readings is seen again at the next look.
    look.changedAt = m_x11->screensChangedAt();
    for (const Monitor& monitor : m_x11->monitors())
        look.names << monitor.name;
    return look;
}

ScreenCast& PortalScreen::cast()
{
    if (m_holdingTold && Clock::now() >= m_heldUntil) {
        // Still running after the hold: a share of its own, with a cast of its own.
        m_holdingTold = false;
        m_cast.reset();
        m_watch.reset();
    }
    // A new choice asked for while sharing: the dialog shows here, on the capture thread; the room
    // keeps the last picture meanwhile.
    if (!m_cast || m_cast->superseded()) {
        CastKeeper::Kept kept = CastKeeper::take();
        m_lossTold = kept.lossTold;
        if (kept.cast && kept.lossTold) {
            // Started while the share whose cast ended stops (the media starts its capture again for
            // a change of the desktop's screens that came with the end): nothing to show or tell.
            LOL_INFO << "[PortalScreen] a capture started as the share whose screen cast ended stops: it waits";
            m_holdingTold = true;
            m_heldUntil = Clock::now() + kHoldAfterLoss;
        } else if (kept.cast) {
            LOL_INFO << "[PortalScreen] the capture goes on with the screen cast it had before the desktop's "
                        "screens changed";
        }
        if (kept.cast) {
            m_cast = std::move(kept.cast);
            m_watch = std::move(kept.watch);
        } else {
            m_cast = ScreenCast::acquire(ScreenCast::desktopDialogTimeoutMs(), m_stopped);
            m_watch = std::make_shared<CastScreenWatch>();
        }
        m_waited = false;
        m_taken = 0;
    }
    return *m_cast;
}

StreamFrame PortalScreen::current()
{
    return m_pointer.apply(castPicture());
}

StreamFrame PortalScreen::castPicture()
{
    m_fromCast = false;
    const ScreenCast& running = cast();
    if (m_holdingTold) {
        // Looked at again a little later (the engine asks at once).
        std::this_thread::sleep_for(std::min<Clock::duration>(std::chrono::milliseconds(50), m_heldUntil - Clock::now()));
        return {};
    }
    if (running.loss() != ScreenCast::Loss::NotLost)
        return {};
    m_fromCast = true;
    m_watch->running(CastScreenWatch::Clock::now(), [this] { return screens(); });
    // Each picture of the stream in turn, so that none the desktop sent is overtaken by the next
    // one between two looks; kMostWaiting more may wait behind it, older ones are let go of (a
    // desktop sending faster than the looks come).
    StreamFrame frame;
    if (m_cast->stream()->next(m_taken, 0, &frame, kMostWaiting)) {
        m_taken = frame.sequence;
        m_waited = true;
        return frame;
    }
    frame = m_cast->picture(m_waited ? kLaterPictureMs : kFirstPictureMs, m_stopped.get());
    m_waited = true;
    StreamFrame arrived;
    if (m_cast->stream()->next(m_taken, 0, &arrived, kMostWaiting)) {
        m_taken = arrived.sequence;
        return arrived;
    }
    return frame; // the one taken last (nothing new), or the last picture of an earlier cast
}

bool PortalScreen::cursorPosition(int* x, int* y, int* handle)
{
    *x = 0;
    *y = 0;
    *handle = 0; // drawn into the pictures: by the desktop, or here from what it tells beside them
    return true;
}

void PortalScreen::fit(const StreamFrame& frame, int width, int height, uint8_t* dst, int dstStride)
{
    for (int y = 0; y < height; ++y)
        std::memset(dst + static_cast<size_t>(y) * dstStride, 0, static_cast<size_t>(width) * 4);
    // As the stream fits a picture it converts for the encoder.
    const pixels::Fit placed = pixels::fitInto(frame.width, frame.height, width, height);
    const double scale = placed.scale;
    const int w = placed.width, h = placed.height, left = placed.left, top = placed.top;
    for (int y = 0; y < h; ++y) {
        const int sy = std::min(frame.height - 1, int(y / scale));
        const auto* from = reinterpret_cast<const uint32_t*>(frame.data() + static_cast<size_t>(sy) * frame.stride);
        auto* to = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(top + y) * dstStride) + left;
        for (int x = 0; x < w; ++x)
            to[x] = from[std::min(frame.width - 1, int(x / scale))];
    }
}

bool PortalScreen::onVirtualMonitor(const QRect& rect, StreamFrame* picture, QRect* place)
{
    const std::shared_ptr<VirtualMonitorPictures> pictures = virtualMonitorPictures();
    if (!pictures || !pictures->reading())
        return false;
    QList<QRect> listed;
    for (const Monitor& monitor : monitors())
        listed.append(monitor.geometry);
    return pictures->pictureHolding(rect, listed, picture, place);
}

// Copies `rect` of a picture whose top-left lies at `origin` on the desktop.
static void copyFrom(const StreamFrame& frame, const QPoint& origin, const QRect& rect, uint8_t* dst)
{
    const size_t row = static_cast<size_t>(rect.width()) * 4;
    const int left = rect.x() - origin.x(), top = rect.y() - origin.y();
    for (int y = 0; y < rect.height(); ++y)
        std::memcpy(dst + y * row, frame.data() + static_cast<size_t>(top + y) * frame.stride + left * 4, row);
}

bool PortalScreen::grab(const QRect& rect, uint8_t* dst)
{
    StreamFrame own;
    QRect place;
    if (rect.isValid() && onVirtualMonitor(rect, &own, &place)) {
        m_fromCast = false;
        // No picture of it yet (or one of another size while the compositor resizes it): nothing.
        if (!own.data() || own.width != place.width() || own.height != place.height())
            return false;
        copyFrom(own, place.topLeft(), rect, dst);
        return true;
    }
    const StreamFrame frame = current();
    if (!frame.data() || !rect.isValid())
        return false;
    if (frame.forEncoder()) {
        // Converted for the encoder (another reader of the cast asked for it), in its frame: back to
        // 32-bit pixels where the rectangle lies inside that frame.
        if (!QRect(0, 0, frame.i420.width, frame.i420.height).contains(rect)) {
            if (!m_refusalLogged)
                LOL_WARNING << "[PortalScreen] " << rect.x() << "," << rect.y() << " " << rect.width() << "x"
                            << rect.height() << " lies outside the frame the cast's pictures are converted for ("
                            << frame.i420.width << "x" << frame.i420.height << "): not captured";
            m_refusalLogged = true;
            return false;
        }
        pixels::i420ToBgrx(frame.data(), frame.i420, rect.x(), rect.y(), rect.width(), rect.height(), dst,
                           rect.width() * 4);
        return true;
    }
    const QRect picture(0, 0, frame.width, frame.height);
    if (picture.contains(rect)) {
        copyFrom(frame, QPoint(0, 0), rect, dst);
        return true;
    }
    if (!picture.intersects(rect) && virtualMonitorPictures()) {
        // Where the driver plugs virtual monitors, a place off the cast's picture is one that is gone
        // (or another monitor's): the cast's picture is not it. Elsewhere the whole picture is fitted,
        // as the desktop's dialog chose what to show.
        if (!m_refusalLogged)
            LOL_WARNING << "[PortalScreen] " << rect.x() << "," << rect.y() << " " << rect.width() << "x"
                        << rect.height() << " is neither the desktop's screen cast (" << frame.width << "x"
                        << frame.height << ") nor a virtual monitor: not captured";
        m_refusalLogged = true;
        return false;
    }
    const int row = rect.width() * 4;
    // The desktop's picture differs from the X screen's size (a window, a scaled output): the whole
    // picture, fitted.
    fit(frame, rect.width(), rect.height(), dst, row);
    return true;
}

const uint8_t* PortalScreen::grabView(const QRect& rect, int* strideBytes)
{
    StreamFrame own;
    QRect place;
    if (onVirtualMonitor(rect, &own, &place)) {
        m_fromCast = false;
        return nullptr; // grab copies it
    }
    const StreamFrame frame = current();
    if (!frame.data() || frame.forEncoder() || rect != QRect(0, 0, frame.width, frame.height))
        return nullptr;
    m_held = frame;
    *strideBytes = frame.stride;
    return frame.data();
}

Screen::SharedGrab PortalScreen::grabShared(const QRect& rect)
{
    StreamFrame own;
    QRect place;
    if (onVirtualMonitor(rect, &own, &place)) {
        m_fromCast = false;
        return {}; // grab copies it
    }
    const StreamFrame frame = current();
    if (!frame.data() || frame.forEncoder() || rect != QRect(0, 0, frame.width, frame.height))
        return {};
    SharedGrab grab;
    grab.pixels = frame.data();
    grab.strideBytes = frame.stride;
    // The stream's picture, lent down the chain: handed out again once encoded.
    grab.keeper = frame.pixels;
    return grab;
}

Screen::SharedGrab PortalScreen::grabForEncoder(const QRect& rect)
{
    StreamFrame own;
    QRect place;
    if (!rect.isValid())
        return {};
    if (onVirtualMonitor(rect, &own, &place)) {
        m_fromCast = false;
        return virtualMonitorForEncoder(own, rect == place);
    }
    // (A 32-bit picture gets the pointer drawn on a copy, which the caller's 32-bit grab then takes.)
    const StreamFrame frame = current();
    if (m_fromCast && m_cast->stream() && (m_convertingCast != m_cast || m_convertingFor != rect.size())) {
        if (m_convertingCast && m_convertingCast != m_cast && m_convertingCast->stream())
            m_convertingCast->stream()->convertFor(0, 0);
        m_cast->stream()->convertFor(rect.width(), rect.height());
        m_convertingCast = m_cast;
        m_convertingFor = rect.size();
    }
    // Until the stream's pictures come converted (the first ones of a cast), the caller grabs 32-bit
    // pixels: the same picture again.
    if (!frame.data() || !frame.forEncoder() || frame.i420 != pixels::I420Layout::padded16(rect.width(), rect.height()))
        return {};
    SharedGrab grab;
    grab.pixels = frame.data();
    grab.strideBytes = frame.i420.yStride;
    grab.keeper = frame.pixels;
    grab.i420 = frame.i420;
    return grab;
}

Screen::SharedGrab PortalScreen::virtualMonitorForEncoder(const StreamFrame& own, bool whole)
{
    // Its stream is read newest first, the picture in place in the compositor's buffer (the extended
    // desktop's own capture reads it so too): converted here, once a picture, so that the encoder
    // reads the converted one and the buffer is read once. Only a grab of the whole monitor.
    if (!whole || !own.data() || own.forEncoder() || own.sequence == 0)
        return {};
    const bool same = !m_virtualSource.owner_before(own.pixels) && !own.pixels.owner_before(m_virtualSource) &&
                      m_virtualSequence == own.sequence && m_virtualPicture.pixels;
    if (same)
        return m_virtualPicture;
    const pixels::I420Layout layout = pixels::I420Layout::padded16(own.width, own.height);
    std::shared_ptr<std::vector<uint8_t>> planes = m_virtualPictures.take(layout.bytes);
    if (!pixels::toI420(own.data(), own.stride, own.width, own.height, pixels::PixelOrder::Bgrx, planes->data(), layout))
        return {};
    m_virtualPicture = SharedGrab();
    m_virtualPicture.pixels = planes->data();
    m_virtualPicture.strideBytes = layout.yStride;
    m_virtualPicture.i420 = layout;
    m_virtualPicture.keeper = std::move(planes);
    m_virtualSource = own.pixels;
    m_virtualSequence = own.sequence;
    return m_virtualPicture;
}

CaptureLoss PortalScreen::captureLoss()
{
    if (!m_cast || m_holdingTold)
        return CaptureLoss::NotLost;
    CaptureLoss loss = CaptureLoss::NotLost;
    switch (m_cast->loss()) {
    case ScreenCast::Loss::NotLost:
        return CaptureLoss::NotLost;
    case ScreenCast::Loss::Cancelled:
        loss = CaptureLoss::Cancelled;
        break;
    case ScreenCast::Loss::Ended:
        loss = CaptureLoss::Ended;
        // A window's cast outlives its screen (the window moves to another) and ends with the window:
        // the portal tells no more (a window closed and its share stopped from the desktop's own
        // controls close the session alike), and a closed window is what ends it as a rule.
        if (m_cast->sourceKind() == QLatin1String("window")) {
            loss = CaptureLoss::WindowClosed;
            // A closed window cannot be shared again: Share would show the dialog, and the window
            // says nothing more of it.
            if (!m_lossTold)
                m_cast->forgetItsChoice();
        }
        if (m_cast->sourceKind() == QLatin1String("screen")) {
            switch (m_watch->end(CastScreenWatch::Clock::now(), [this] { return screens(); })) {
            case CastScreenWatch::End::Undecided:
                return CaptureLoss::NotLost; // may yet be its screen going
            case CastScreenWatch::End::ScreenGone:
                if (!m_lossTold) {
                    LOL_WARNING << "[PortalScreen] the screen cast ended as one of the desktop's screens went: "
                                   "the shared screen is gone ("
                                << m_cast->lossReason() << ")";
                    ScreenCast::forgetKeptChoice();
                }
                loss = CaptureLoss::ScreenGone;
                break;
            case CastScreenWatch::End::Ended:
                break;
            }
        }
        break;
    case ScreenCast::Loss::NoPortal:
    case ScreenCast::Loss::Refused:
    case ScreenCast::Loss::Failed:
        loss = CaptureLoss::Unreadable;
        break;
    case ScreenCast::Loss::Unanswered:
        loss = CaptureLoss::Unanswered;
        break;
    case ScreenCast::Loss::TimedOut:
        loss = CaptureLoss::TimedOut;
        break;
    case ScreenCast::Loss::GivenUp:
        return CaptureLoss::NotLost; // the thread that grabs is being stopped: nothing to tell
    }
    m_lossTold = true;
    return loss;
}

bool PortalScreen::pictureAwaited(std::shared_ptr<ScreenCast>* cast, uint64_t* taken) const
{
    if (!m_fromCast || !m_cast || m_cast->superseded() || !m_cast->stream() ||
        m_cast->loss() != ScreenCast::Loss::NotLost)
        return false;
    *cast = m_cast;
    *taken = m_taken;
    return true;
}

// Waits for the cast's next picture after the screen's last grab; where that grab was not served
// from the cast, it only waits out its time (the caller then looks as it would without news).
class CastPictureWatch : public platform::windows::ChangeWatch {
public:
    CastPictureWatch(const PortalScreen* screen, std::shared_ptr<screencast::StartCancel> stopped)
        : m_screen(screen)
        , m_stopped(std::move(stopped))
    {
    }

    Wait waitForChange(int timeoutMs) override
    {
        if (m_woken.exchange(false))
            return Wait::Woken;
        std::shared_ptr<ScreenCast> cast;
        uint64_t taken = 0;
        if (!m_screen->pictureAwaited(&cast, &taken)) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait_for(lock, std::chrono::milliseconds(std::max(0, timeoutMs)), [this] { return m_woken.load(); });
            return m_woken.exchange(false) ? Wait::Woken : Wait::Unchanged;
        }
        {
            // A wake() from now on has the stream's wait look at the flag again.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_waitingOn = cast;
        }
        const bool came = cast->stream()->waitForPicture(taken, timeoutMs, &m_woken);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_waitingOn.reset();
        }
        if (m_woken.exchange(false))
            return Wait::Woken;
        return came ? Wait::Changed : Wait::Unchanged;
    }

    void wake() override
    {
        m_woken = true;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_waitingOn)
            m_waitingOn->stream()->wakeWaiters();
        m_wake.notify_all();
    }

    // Touches the screen's token only: the watch may be stopped while its screen goes.
    void stopWaits() override
    {
        m_stopped->cancel();
        wake();
    }

private:
    const PortalScreen* m_screen;
    std::shared_ptr<screencast::StartCancel> m_stopped;
    std::atomic<bool> m_woken{false};
    std::mutex m_mutex; // a leaf: held only around m_waitingOn and the wake
    std::condition_variable m_wake;
    std::shared_ptr<ScreenCast> m_waitingOn;
};

std::unique_ptr<platform::windows::ChangeWatch> PortalScreen::watchPictures()
{
    return std::make_unique<CastPictureWatch>(this, m_stopped);
}

QList<Monitor> PortalScreen::monitors()
{
    // The X server of the desktop (XWayland) knows its outputs, as the display layer does.
    if (!m_x11)
        m_x11 = std::make_unique<X11Screen>();
    const QList<Monitor> outputs = m_x11->monitors();
    if (!outputs.isEmpty())
        return outputs;
    const StreamFrame frame = m_cast ? m_cast->picture(0) : StreamFrame{};
    if (!frame.data())
        return {};
    Monitor m;
    m.name = QStringLiteral("screen");
    m.geometry = QRect(0, 0, frame.width, frame.height);
    m.primary = true;
    m.modes.append(m.geometry.size());
    return {m};
}

} // namespace platform::screen
