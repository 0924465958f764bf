#pragma once

#include "upserver/touch/TouchEvents.h"

#include <QRect>

namespace lptouch {

// Maps a touch on the shared display's picture onto the whole virtual desktop. Rectangles are
// desktop pixels; an empty display rectangle (the display is not in the list) or a desktop one pixel
// wide or high has no mapping: such touches are dropped, logged once.
class ExtendedDesktopProcessor : public ProcessorElement<TouchEvent&, TouchEvent&> {
public:
    void process(TouchEvent& event) override;
    void setRects(const QRect& desktopRect, const QRect& displayRect);
    QRect desktopRect() const { return m_desktopRect; }
    QRect displayRect() const { return m_displayRect; }

private:
    QRect m_desktopRect;
    QRect m_displayRect;
    bool m_dropLogged = false;
};

} // namespace lptouch
