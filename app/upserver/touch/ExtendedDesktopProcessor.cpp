/*
 * Moves a touch's position from the shared display's picture to the whole desktop and passes the
 * same event object on. The rectangles given last to setRects() decide the mapping; before the
 * first call both are empty, so touches are dropped.
 */
#include "upserver/touch/ExtendedDesktopProcessor.h"

#include <lol/lol.h>

#include <algorithm>

namespace lptouch {
namespace {
uint16_t toPosition(double value)
{
    // Cuts off the fraction, then clamps while still 64 bits wide: 65540 becomes 65535, where a
    // bare cast to 16 bits would wrap to 4.
    return static_cast<uint16_t>(std::clamp(static_cast<int64_t>(value), int64_t(0), int64_t(65535)));
}
} // namespace

void ExtendedDesktopProcessor::setRects(const QRect& desktopRect, const QRect& displayRect)
{
    m_desktopRect = desktopRect;
    m_displayRect = displayRect;
    // Another geometry without a mapping is logged again.
    m_dropLogged = false;
}

// Double precision: in single precision the right edge of a right-hand display (65535) lands on
// 65534. Results outside the desktop are clamped to its edge.
void ExtendedDesktopProcessor::process(TouchEvent& event)
{
    const QRect& D = m_desktopRect;
    const QRect& S = m_displayRect;
    if (S.width() < 1 || S.height() < 1 || D.width() < 2 || D.height() < 2) {
        if (!m_dropLogged)
            LOL_WARNING << "[lptouch::ExtendedDesktopProcessor::process] no mapping onto the desktop ("
                        << D.width() << "x" << D.height() << ", display " << S.width() << "x" << S.height()
                        << "), touches are dropped";
        m_dropLogged = true;
        return;
    }
    const int32_t product = static_cast<int32_t>(event.x) * (S.width() - 1);
    // A touch at 0 on a 1920 pixel wide display that starts at 1920 on a 3840 pixel wide desktop
    // gives 1920 * 65535 / 3839, cut to 32776.
    const double x = (product / 65535.0 + S.x() - D.x()) * 65535.0 / (D.width() - 1);
    const double y = ((S.height() - 1) * double(event.y) / 65535.0 + S.y() - D.y()) * 65535.0 / (D.height() - 1);
    event.x = toPosition(x);
    event.y = toPosition(y);
    forward(event);
}

} // namespace lptouch
