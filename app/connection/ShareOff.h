#pragma once

#include <QMetaType>
#include <QString>

namespace client {

// Why the content share went off the room's display, as the connection saw it (one report per
// share, when its on-display state goes back to not on display): the client core tells from it
// whether the person's own stop ended it, the room refused it, or it ended unasked.
struct ShareOff {
    enum Cause : int {
        AskedByPerson = 0,   // this client took it back at the person's request (Stop, the Button)
        ScreenLocked = 1,    // this client took it back: the screen was locked
        DesktopSwitched = 2, // this client took it back: the input desktop is no longer the person's
        TakenOffByRoom = 3,  // the room took it off its display (its own words in roomReason)
        Reported = 4,        // the room or the session reported it not on display (see code)
        ConnectionLost = 5,  // the session ended
        ComputerSleeps = 6,  // this client took it back: the computer goes to sleep
        PictureLost = 7,     // this client took it back: its picture no longer reached the room
    };
    int stateBefore = 0;  // the on-display state it left (BaseUnitConnection::OnDisplayState)
    int cause = Reported;
    int code = 0;         // Protocol::ErrorCodes of the report (0 without one); for ConnectionLost
                          // the session's end code (client::kSessionEndedByRoom: the room ended it)
    QString roomReason;   // TakenOffByRoom: the room's reason ("Sharing not allowed"), maybe empty
};

// "asked by the person", "screen locked", ... (log lines).
inline const char* shareOffCauseName(int cause)
{
    switch (cause) {
    case ShareOff::AskedByPerson:
        return "asked by the person";
    case ShareOff::ScreenLocked:
        return "screen locked";
    case ShareOff::DesktopSwitched:
        return "desktop switched away";
    case ShareOff::TakenOffByRoom:
        return "taken off by the room";
    case ShareOff::ConnectionLost:
        return "connection lost";
    case ShareOff::ComputerSleeps:
        return "the computer goes to sleep";
    case ShareOff::PictureLost:
        return "its picture no longer reached the room";
    default:
        return "reported not on display";
    }
}

} // namespace client

Q_DECLARE_METATYPE(client::ShareOff)
