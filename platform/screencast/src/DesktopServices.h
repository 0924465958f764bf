#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace platform::screencast {

// One of the desktop's screen-sharing services on the session bus.
struct DesktopService {
    QString busName;
    QString program; // as the person or the log knows it ("xdg-desktop-portal-wlr")
    bool backEnd = false; // the back end that casts (else xdg-desktop-portal itself)
};

// xdg-desktop-portal and the back end that casts on this desktop, as the portal itself picks it
// (version 1.16): the first `.portal` file in `folder` (by name) whose Interfaces hold ScreenCast
// and whose UseIn names one of the desktops of `currentDesktop` (XDG_CURRENT_DESKTOP: a list split
// by ':', in any case), trying those desktops in turn; where none does, the first that casts at all
// (the portal falls back to it). A back end installed for another desktop (GNOME's, on sway) is
// never asked: it casts nothing here.
QList<DesktopService> screenSharingServices(const QString& folder, const QString& currentDesktop);
// The same for this process: XDG_DESKTOP_PORTAL_DIR (else the system's folder) and
// XDG_CURRENT_DESKTOP, read once.
const QList<DesktopService>& screenSharingServices();

// What the kernel tells of a process at one moment (/proc).
struct ProcessLook {
    bool seen = false;      // its entry could be read
    bool working = false;   // a thread of it runs or waits for a processor (R), or for the disk (D)
    uint64_t ranNs = 0;     // the time its threads have run so far
    bool runsChild = false; // it runs a program of its own (the wlr portal's chooser, its dialog)
};
ProcessLook lookAtProcess(qint64 pid);
// Between two looks the process worked: a thread of it ran or waited for a processor at either
// look, or its threads ran at least 2 ms meanwhile (an idle one that answers nothing runs not at
// all: stopped, or blocked on something that does not come).
bool workedBetween(const ProcessLook& before, const ProcessLook& after);

} // namespace platform::screencast
