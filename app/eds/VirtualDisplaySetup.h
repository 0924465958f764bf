#pragma once

#include <QString>

// The virtual display driver of this desktop, installed once at start-up before the display state is
// stored: where the X server can grow its screen, the RandR driver; elsewhere none, and a sentence
// for the user who asks for an extended desktop. An extension a killed client left behind is undone
// first. One log line says what was found.
namespace edscommon::virtualdisplaysetup {

void install();
// Takes away a virtual monitor still plugged (at exit, after the connection restored the desktop).
void uninstall();

// Whether the driver is installed; else why not (log) and what the user reads.
bool installed();
QString unavailableReason();
QString unavailableSentence();

} // namespace edscommon::virtualdisplaysetup
