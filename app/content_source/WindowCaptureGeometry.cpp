// Where the captured window lies and what of it a user sees (WindowCapture).
#include "content_source/WindowCapture.h"

#include "content_source/ConfigWin.h"
#include "content_source/ShareWindowList.h"
#include "content_source/WindowQueries.h"

#include <windows/windows.h>

#include <algorithm>

namespace content_source {

// Both outputs are written only when the window exists and its geometry can be read; on false they
// keep what the caller had in them.
bool WindowCapture::getCaptureWindowBorder(int64_t window, int32_t& borderX, int32_t& borderY) const
{
    platform::windows::Geometry info;
    const auto id = static_cast<platform::windows::WindowId>(window);
    if (!m_windows->exists(id) || !m_windows->windowInfo(id, info))
        return false;
    borderX = info.borderX;
    borderY = info.borderY;
    return true;
}

// Either output may be null. The whole rectangle is filled first, so a caller wanting just that
// one leaves before the border rules. On false neither is written. The visible part follows one of
// three rules: maximized, composited or plain borders.
bool WindowCapture::getCaptureWindowPosition(int64_t window, Rect* visible, Rect* whole) const
{
    platform::windows::Geometry info;
    const auto id = static_cast<platform::windows::WindowId>(window);
    if (!m_windows->exists(id) || !m_windows->windowInfo(id, info))
        return false;
    const auto& W = info.window;
    const auto& C = info.client;
    if (whole)
        *whole = {W.left, W.top, W.right - W.left, W.bottom - W.top};
    if (!visible)
        return true;
    const auto* config = qobject_cast<const ConfigWin*>(Config::instance());
    const int32_t bx = info.borderX, by = info.borderY;
    if (info.maximized) {
        // The work area of the screen holding the client's centre, as inclusive corners.
        QRect screen(QPoint(0, 0), QPoint(-1, -1));
        if (config)
            screen = config->screenRectAt((C.left + C.right) >> 1, (C.top + C.bottom) >> 1);
        visible->x = std::max(screen.left(), C.left);
        visible->y = std::max(screen.top(), C.top);
        visible->width = std::min(C.right, screen.right()) - visible->x;
        visible->height = std::min(C.bottom, screen.bottom()) - visible->y;
        return true;
    }
    if (!config || config->isCompositionEnabled()) {
        // The side and bottom borders are invisible; the caption stays in the picture.
        const int32_t b = W.right < C.right ? bx : std::min(bx, W.right - C.right);
        // With a window bottom of 700, a client bottom of 692 and a border of 8, c is min(8, 8) =
        // 8 and the picture ends at 692. Where the client reaches past the window the difference
        // would be negative, so the full border is taken.
        const int32_t c = W.bottom < C.bottom ? by : std::min(by, W.bottom - C.bottom);
        *visible = {W.left + b, W.top, W.right - 2 * b - W.left, W.bottom - c - W.top};
        return true;
    }
    visible->x = W.left + bx;
    visible->y = W.top + by;
    // A client that starts inside the border replaces the border rule on this axis. With W.left =
    // 100 and bx = 8, a client left of 104 gives x = 104; a client left of 108 falls to the else
    // branch, with x = 108 and both borders taken off the width.
    if (W.left <= C.left && C.left < W.left + bx) {
        visible->x = std::max(W.left, C.left);
        visible->width = std::min(C.right, W.right) - visible->x;
    } else {
        visible->width = W.right - 2 * bx - W.left;
    }
    if (W.top <= C.top && C.top < W.top + by) {
        visible->y = std::max(W.top, C.top);
        visible->height = std::min(C.bottom, W.bottom) - visible->y;
    } else {
        visible->height = W.bottom - 2 * by - W.top;
    }
    return true;
}

// The window given at construction against the rectangle stored at the probe or the last move.
bool WindowCapture::hasMoved()
{
    // A failed query counts as not moved and leaves the stored rectangle alone.
    platform::windows::Geometry info;
    if (!m_windows->windowInfo(static_cast<platform::windows::WindowId>(m_window), info))
        return false;
    const Rect now{info.window.left, info.window.top, info.window.right - info.window.left,
                   info.window.bottom - info.window.top};
    // The test also stores the new rectangle, so one move or size change is reported once, to
    // whichever caller asks first. The first call reports a move when nothing is stored yet.
    std::lock_guard<std::mutex> lock(m_infoMutex);
    if (m_windowRectStored && now == m_storedWindowRect)
        return false;
    m_storedWindowRect = now;
    m_windowRectStored = true;
    return true;
}

bool WindowCapture::isInFront(int64_t window) const
{
    return helper::isForegroundWindow(window);
}

void WindowCapture::followPowerPoint()
{
    // A followed slide show that has closed gives way to the original window before a new show is
    // looked for.
    if (!m_windows->exists(static_cast<platform::windows::WindowId>(m_followed.load())))
        m_followed = m_window;
    const auto front = static_cast<int64_t>(m_windows->foreground());
    if (front == 0 || front == m_followed)
        return;
    // The window information is built only for a front window that is not followed already.
    // Another window coming to the front changes nothing here: the show stays followed while it
    // exists.
    const auto info = createShareWindowInfo(front);
    if (info && info->extraInfo && info->extraInfo->isSlideShow())
        m_followed = front;
}

} // namespace content_source
