#pragma once

#include "connection/ShareOff.h"

#include <QString>

// What the person is told of a share that went off the room's display: nothing for their own stop;
// a refusal (with the room's code) for a share that was never shown; an end (with its
// IClientCore::ShareEnd reason) for a share that was shown, or was on its way when the session
// ended or this client had to take it back.
class ShareOffVerdict {
public:
    enum Kind { Nothing, Refused, Ended };

    static ShareOffVerdict of(const client::ShareOff& off);

    Kind kind = Nothing;
    int refusalCode = 0;   // Refused: the room's code; 1000 when it named none
    int endReason = 0;     // Ended: an IClientCore::ShareEnd
    QString roomReason;    // Ended or Refused, taken off by the room: its own words, maybe empty
};
