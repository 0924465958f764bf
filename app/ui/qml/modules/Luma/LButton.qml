import QtQuick 2.12

// A push button for mouse and keyboard: Return, Enter or Space press it while it has focus (a key
// held down presses it once: its repeats are no presses); Tab reaches it. `primary` fills it with the
// accent colour. `pressable` false greys it out in its place without disabling it (below).
Rectangle {
    id: button
    property alias text: label.text
    property bool primary: false
    property bool danger: false
    // Where the pointer's click that is being told landed (window coordinates); null for a press
    // of a key or a call by automation.
    property var clickPoint: null
    // The press being told is a key's.
    property bool pressedByKey: false
    // False: shown greyed out, and neither a click nor a key presses it, yet it keeps the keyboard
    // focus it has. A disabled item hands its focus on, and the next one Qt Quick finds is a control
    // the person did not choose (Disconnect, below Stop): a second Return there would act on it.
    // Tab passes it by; `enabled` stays for what no one may reach at all.
    property bool pressable: true
    // True for the moment after its prompt came by itself (KeyHold): neither a key nor a click then
    // presses it (pressTooSoon), since either was meant for what stood there before. It shows it:
    // greyed out as `pressable` false, with a bar along its foot that runs down (`holdLeft`, the part
    // of the moment to come) until it takes keys and clicks.
    property bool keysHeld: false
    property real holdLeft: 0
    // The same for the moment after the person's own press changed the view (ctrl.pressGuard): the
    // control a second press would reach (the focused one after a key, the one under the click) is
    // drawn not ready until the guard's reach is past or a navigation key ended it. Drawn ready, it
    // takes the press.
    readonly property var pressGuard: typeof ctrl !== "undefined" && ctrl ? ctrl.pressGuard : null
    // The same moment after a change the person did not make, which the view holds for this
    // control (`viewHoldMs` long from when it began): drawn not ready alike, and neither a key nor a
    // click presses it (pressTooSoon).
    property bool viewHolds: false
    property int viewHoldMs: 0
    readonly property bool guardHolds: viewHolds || (pressGuard !== null && pressGuard.holding
                                       && (pressGuard.heldByKey ? button.activeFocus : button.underPoint(pressGuard.heldAt)))
    // Not ready for this moment, whichever hold it is.
    readonly property bool drawnHeld: keysHeld || guardHolds
    property real guardLeft: 0
    function underPoint(at) {
        if (!at || !visible)
            return false
        var local = mapFromGlobal(at.x, at.y)
        return local.x >= 0 && local.y >= 0 && local.x < width && local.y < height
    }
    onGuardHoldsChanged: {
        guardRun.stop()
        if (guardHolds) {
            guardRun.duration = Math.max(1, viewHolds ? viewHoldMs : pressGuard.holdLeftMs())
            guardRun.start()
        } else {
            guardLeft = 0
        }
    }
    NumberAnimation {
        id: guardRun
        target: button
        property: "guardLeft"
        from: 1
        to: 0
    }
    // The press that reached it told in the log with what it showed and whether it acted
    // (ctrl.pressGuard.notePress): the client's own account of each press.
    function notePress(shown, acted) {
        if (pressGuard)
            pressGuard.notePress(objectName, shown, acted)
    }
    // A press that reached it drawn not ready: the view's hold tells its own line, the guard's its.
    function noteHeld() {
        if (viewHolds)
            pressTooSoon()
        else if (pressGuard)
            pressGuard.noteHeldPress(objectName)
    }
    // A pointer's click counts only where this says so (null: every click): one that does not
    // presses nothing and takes no focus (pressTooSoon). It was made within the view's hold by the
    // desktop's stamps, while the control showed not ready (a busy window may handle it after the
    // hold's end was drawn).
    property var clickCounts: null
    signal clicked()
    // A key pressed it while it is greyed out: nothing happens (its text says why); the view logs it.
    signal pressRefused()
    // A key or a click pressed it while it is held: nothing happens; the view logs it.
    signal pressTooSoon()

    implicitWidth: Math.max(96, label.implicitWidth + 2 * Theme.margin)
    implicitHeight: Theme.buttonHeight
    radius: Theme.radius
    // (Qt Quick refuses to take it from the item that has the focus: that one keeps it until it leaves.)
    activeFocusOnTab: pressable || activeFocus
    opacity: enabled ? 1.0 : 0.45
    color: {
        if (primary)
            return mouse.pressed && !button.drawnHeld ? Theme.accentPressed : Theme.accent
        return mouse.pressed && !button.drawnHeld ? "#e3e8ef" : Theme.card
    }
    border.width: activeFocus ? 3 : 1
    border.color: activeFocus ? Theme.focus : (primary ? Theme.accent : (danger ? Theme.error : Theme.border))

    Accessible.role: Accessible.Button
    Accessible.name: label.text
    Accessible.onPressAction: if (button.pressable) button.clicked()

    Text {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 12)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontNormal
        font.weight: Font.Medium
        color: button.primary ? Theme.accentText : (button.danger ? Theme.error : Theme.text)
    }
    // Greyed out: a veil of the window's colour dims it as a disabled one looks, under a focus ring
    // kept at full strength (the person sees where the keyboard is).
    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        visible: !button.pressable || button.drawnHeld
        color: Theme.window
        opacity: 0.55
    }
    Rectangle {
        objectName: "holdBar"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        // Inside the focus ring, dark: it reads apart from the ring and the veil.
        anchors.margins: 6
        height: 3
        radius: 1
        width: (parent.width - 12) * Math.max(0, Math.min(1, button.keysHeld ? button.holdLeft : button.guardLeft))
        visible: button.drawnHeld && button.pressable
        color: Theme.text
    }
    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        visible: (!button.pressable || button.drawnHeld) && button.activeFocus
        color: "transparent"
        border.width: 3
        border.color: Theme.focus
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: button.enabled && button.pressable
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            if (button.guardHolds && !button.keysHeld) {
                button.notePress("not ready", false)
                button.noteHeld()
                return
            }
            if (button.keysHeld || (button.clickCounts && !button.clickCounts())) {
                button.notePress(button.keysHeld ? "held" : "not ready", false)
                button.pressTooSoon()
                return
            }
            button.notePress("ready", true)
            button.forceActiveFocus()
            button.clickPoint = mapToItem(null, mouse.x, mouse.y)
            button.clicked()
            button.clickPoint = null
        }
    }
    Keys.onPressed: {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            if (!button.enabled || event.isAutoRepeat)
                return
            if (!button.pressable) {
                button.notePress("greyed", false)
                button.pressRefused()
                return
            }
            if (button.guardHolds && !button.keysHeld) {
                button.notePress("not ready", false)
                button.noteHeld()
                return
            }
            if (button.keysHeld) {
                button.notePress("held", false)
                button.pressTooSoon()
                return
            }
            button.notePress("ready", true)
            button.pressedByKey = true
            button.clicked()
            button.pressedByKey = false
        }
    }
}
