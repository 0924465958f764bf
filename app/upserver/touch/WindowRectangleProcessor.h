#pragma once

#include "upserver/touch/TouchEvents.h"

#include <QRect>

#include <functional>

namespace lptouch {

// Maps a touch on the picture of a shared window onto the whole virtual desktop, through the
// window's client area. Touches are dropped while the window is not in front, when its client area
// cannot be read, when they fall on the bars around the window's picture, and (logged once) when the
// virtual desktop is one pixel wide or high.
class WindowRectangleProcessor : public ProcessorElement<TouchEvent&, TouchEvent&> {
public:
    // Left, top, right, bottom of the virtual desktop (platform_utils::getPrimaryScreenGeometry).
    using VirtualDesktop = std::function<QRect()>;

    explicit WindowRectangleProcessor(VirtualDesktop virtualDesktop = {});
    void process(TouchEvent& event) override;

    void setWindow(uint64_t window) { m_window = window; }
    uint64_t window() const { return m_window; }
    void setPictureSize(int32_t width, int32_t height);
    int32_t pictureWidth() const { return m_pictureWidth; }
    int32_t pictureHeight() const { return m_pictureHeight; }

private:
    VirtualDesktop m_virtualDesktop;
    uint64_t m_window = 0;
    int32_t m_pictureWidth = 0;
    int32_t m_pictureHeight = 0;
    bool m_dropLogged = false;
};

} // namespace lptouch
