#pragma once

#include <screencast/PipeWireStream.h>

#include <QList>
#include <QRect>

#include <memory>

// Monitors that a compositor streams apart from the desktop's own screen cast (GNOME's virtual
// monitors, which the virtual display driver plugs): on a Wayland session the screen serves a grab
// inside one of them from that monitor's own pictures. Whoever reads those streams sets the source
// (start-up, where it installs the driver); process-wide, any thread.
namespace platform::screen {

class VirtualMonitorPictures {
public:
    virtual ~VirtualMonitorPictures() = default;
    // Whether any virtual monitor is read now (grabs ask this before listing the monitors).
    virtual bool reading() const = 0;
    // The virtual monitor whose place holds all of `rect` (desktop coordinates; `listed`: the
    // monitors the desktop lists): its newest picture (sequence 0: none yet) and its place. False
    // when `rect` lies inside no monitor read now.
    virtual bool pictureHolding(const QRect& rect, const QList<QRect>& listed, screencast::StreamFrame* picture,
                                QRect* place) const = 0;
};

void setVirtualMonitorPictures(std::shared_ptr<VirtualMonitorPictures> pictures);
std::shared_ptr<VirtualMonitorPictures> virtualMonitorPictures();

} // namespace platform::screen
