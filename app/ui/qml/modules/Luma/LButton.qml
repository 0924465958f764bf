import QtQuick 2.12

// A push button for mouse and keyboard: Return, Enter or Space press it while it has focus (a key
// held down presses it once: its repeats are no presses); Tab reaches it. `primary` fills it with the
// accent colour.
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
    signal clicked()

    implicitWidth: Math.max(96, label.implicitWidth + 2 * Theme.margin)
    implicitHeight: Theme.buttonHeight
    radius: Theme.radius
    activeFocusOnTab: true
    opacity: enabled ? 1.0 : 0.45
    color: {
        if (primary)
            return mouse.pressed ? Theme.accentPressed : Theme.accent
        return mouse.pressed ? "#e3e8ef" : Theme.card
    }
    border.width: activeFocus ? 3 : 1
    border.color: activeFocus ? Theme.focus : (primary ? Theme.accent : (danger ? Theme.error : Theme.border))

    Accessible.role: Accessible.Button
    Accessible.name: label.text
    Accessible.onPressAction: button.clicked()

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
    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: button.enabled
        cursorShape: Qt.PointingHandCursor
        onClicked: {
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
            button.pressedByKey = true
            button.clicked()
            button.pressedByKey = false
        }
    }
}
