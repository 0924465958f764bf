import QtQuick 2.12

// The moment after a change the person did not make: the room's answer, a take-off, a session
// resumed or ended, a dialog that opened or closed by itself. A key pressed then was meant for what
// stood there before, so the controls that read `running` press nothing on it (one log line); a
// pointer's click is aimed at what shows and is not held. hold() starts the moment again.
Timer {
    interval: Theme.keySettleMs
    function hold() { restart() }
}
