/*
 * Finds the pixel of the shared window under a touch and turns it into a position on the virtual
 * desktop. process() first checks that the window is in front and has a client area, then compares
 * the aspect ratios of picture and window to find the bars, and at last scales by the desktop's
 * size. setWindow() and setPictureSize() must both have been called, since a picture size of 0
 * drops the touch.
 */
#include "upserver/touch/WindowRectangleProcessor.h"

#include "content_source/WindowQueries.h"

#include <lol/lol.h>
#include <platform_utils/SystemQueries.h>

#include <algorithm>

namespace lptouch {
namespace {
uint16_t toPosition(double value)
{
    return static_cast<uint16_t>(std::clamp(static_cast<int64_t>(value), int64_t(0), int64_t(65535)));
}
} // namespace

WindowRectangleProcessor::WindowRectangleProcessor(VirtualDesktop virtualDesktop)
    : m_virtualDesktop(virtualDesktop ? std::move(virtualDesktop) : [] { return platform_utils::getPrimaryScreenGeometry(); })
{
}

void WindowRectangleProcessor::setPictureSize(int32_t width, int32_t height)
{
    m_pictureWidth = width;
    m_pictureHeight = height;
}

// Double precision as in the desktop mapping; positions left or above the desktop are clamped.
void WindowRectangleProcessor::process(TouchEvent& event)
{
    const auto window = static_cast<int64_t>(m_window);
    content_source::Rect W;
    if (!content_source::helper::isForegroundWindow(window) || !content_source::helper::getWindowClientRect(window, W))
        return;
    if (W.width == 0 || W.height == 0 || m_pictureWidth == 0 || m_pictureHeight == 0)
        return;
    const double x = event.x, y = event.y;
    // A 1600 x 800 picture (f = 2) of an 801 x 801 client area (g = 1) shows the window on 32767.5
    // of the 65535 units, with a bar of 16383.75 on each side.
    const double f = double(m_pictureWidth) / m_pictureHeight;
    const double g = double(W.width) / W.height;
    double rx, ry;
    if (f > g) { // bars left and right
        const double shown = g * 65535.0 / f;
        const double m = (65535.0 - shown) * 0.5;
        if (x < m || x > 65535.0 - m)
            return;
        // In that example x = 16384 lies 0.25 units past the left bar: 0.25 * 800 / 32767.5 - 1 is
        // about -0.99.
        rx = (x - m) * (W.width - 1) / shown - 1;
        ry = y * (W.height - 1) / 65535.0 - 1;
    } else if (f < g) { // bars above and below
        const double shown = f * 65535.0 / g;
        const double m = (65535.0 - shown) * 0.5;
        if (y < m || y > 65535.0 - m)
            return;
        ry = (y - m) * (W.height - 1) / shown - 1;
        rx = (W.width - 1) * x / 65535.0 - 1;
    } else {
        rx = x * (W.width - 1) / 65535.0 - 1;
        ry = y * (W.height - 1) / 65535.0 - 1;
    }
    // Asked for at each touch that gets this far, so a changed desktop counts at once.
    const QRect V = m_virtualDesktop();
    if (V.right() < V.left() || V.bottom() < V.top())
        return;
    // QRect's right() is left() + width() - 1, so equal edges mean one pixel, and the divisions
    // below would be by zero.
    if (V.right() == V.left() || V.bottom() == V.top()) {
        if (!m_dropLogged)
            LOL_WARNING << "[lptouch::WindowRectangleProcessor::process] the virtual desktop is one pixel wide or "
                           "high, touches are dropped";
        // No setter resets this, so the warning comes once in the processor's life.
        m_dropLogged = true;
        return;
    }
    // A window at the left edge of a 1921 pixel wide desktop, touched at x = 0, gives rx = -1 and
    // about -34 here, which is clamped to 0.
    event.x = toPosition((W.x + rx - V.left()) * 65535.0 / (V.right() - V.left()));
    event.y = toPosition((W.y + ry - V.top()) * 65535.0 / (V.bottom() - V.top()));
    forward(event);
}

} // namespace lptouch
