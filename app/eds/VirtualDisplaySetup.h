#pragma once

#include <QString>

#include <memory>

namespace platform::virtualdisplay {
class VirtualStreamSink;
}
namespace edscommon {
class VirtualMonitorStreams;
}

// The virtual display driver of this desktop, installed once at start-up before the display state is
// stored: where the X server can grow its screen, the RandR driver; on GNOME's Wayland desktop the
// screen-cast driver, whose streams a capture back end takes (setVirtualStreamSink; by default
// VirtualMonitorStreams, reading them over PipeWire);
// elsewhere none, and a sentence for the user who asks for an extended desktop. An extension a killed
// client left behind is undone first. One log line says what was found.
namespace edscommon::virtualdisplaysetup {

// The capture back end that takes the PipeWire stream of each virtual monitor GNOME's compositor
// makes; set before install (a test's own), else install makes the PipeWire reader.
void setVirtualStreamSink(std::shared_ptr<platform::virtualdisplay::VirtualStreamSink> sink);

void install();
// The PipeWire reader of GNOME's virtual monitors when it is the sink (null elsewhere): where the
// desktop's grabs of a virtual monitor read from.
std::shared_ptr<VirtualMonitorStreams> virtualMonitorStreams();
// Takes away a virtual monitor still plugged (at exit, after the connection restored the desktop).
void uninstall();

// Whether the driver is installed; else why not (log) and what the user reads.
bool installed();
// install() ran (and no uninstall since) and this desktop offers no virtual display: the Windows
// drivers it stands in for are not looked for.
bool foundNone();
QString unavailableReason();
QString unavailableSentence();
// Whether the desktop that offers none is a Wayland one (its sentence differs).
bool unavailableOnWayland();
// Why the driver last refused to add a monitor (empty when it never did).
QString lastRefusal();

} // namespace edscommon::virtualdisplaysetup
