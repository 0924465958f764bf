import QtQuick 2.12

// A labelled on/off switch for mouse and keyboard (Space or Return flips it while it has focus).
Rectangle {
    id: row
    property alias text: label.text
    property bool on: false
    signal toggled(bool on)
    width: parent ? parent.width : 0
    height: Math.max(label.implicitHeight, 24) + 2 * 8
    color: "transparent"
    opacity: enabled ? 1.0 : 0.5
    activeFocusOnTab: true
    border.width: activeFocus ? 2 : 0
    border.color: Theme.focus
    Accessible.role: Accessible.CheckBox
    Accessible.name: label.text
    Accessible.checked: row.on
    function flip() {
        if (!enabled)
            return
        row.on = !row.on
        row.toggled(row.on)
    }
    Keys.onSpacePressed: flip()
    Keys.onReturnPressed: flip()
    Text {
        id: label
        anchors.left: parent.left
        anchors.right: track.left
        anchors.rightMargin: Theme.spacing
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.WordWrap
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontNormal
        color: Theme.text
    }
    Rectangle {
        id: track
        objectName: "switchTrack"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 22
        radius: 11
        color: row.on ? Theme.accent : Theme.border
        Rectangle {
            // "On" is at the end of the track: the right, or the left in a mirrored layout. Anchors
            // mirror with the layout; an x of its own would not.
            objectName: "switchKnob"
            anchors.left: row.on ? undefined : parent.left
            anchors.right: row.on ? parent.right : undefined
            anchors.margins: 3
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            radius: 8
            color: Theme.card
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: row.flip()
    }
}
