import QtQuick 2.12

// The moment after a prompt or a view came by itself (a notice, the resumed session's passcode
// prompt, the rating window): a key or a click then was meant for what stood there before, so the
// controls that read `running` press nothing on it (one log line). They show it: greyed out, with a bar that runs down (`remaining`,
// from 1 to 0 in a few steps) until they take keys and clicks; nothing looks ready that is not.
// hold() starts the moment.
Item {
    id: keyHold
    readonly property bool running: whole.running
    // The part of the moment still to come, 1 down to 0 (steps, not a frame per refresh).
    property real remaining: 0
    readonly property int steps: 6
    // Theme's moment, or a longer one the controller was given (ctrl.keyHoldMs).
    readonly property int length: typeof ctrl !== "undefined" && ctrl && ctrl.keyHoldMs > Theme.keySettleMs
                                  ? ctrl.keyHoldMs : Theme.keySettleMs
    function hold() {
        remaining = 1
        whole.restart()
        step.restart()
    }
    function stop() {
        whole.stop()
        step.stop()
        remaining = 0
    }
    visible: false
    Timer {
        id: whole
        interval: keyHold.length
        onTriggered: keyHold.stop()
    }
    Timer {
        id: step
        interval: keyHold.length / keyHold.steps
        repeat: true
        onTriggered: keyHold.remaining = Math.max(0, keyHold.remaining - 1 / keyHold.steps)
    }
}
