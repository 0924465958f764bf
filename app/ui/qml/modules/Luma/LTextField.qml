import QtQuick 2.12

// A one-line text entry with a placeholder. `secret` hides the typed text and keeps it out of the
// diagnostic dumps (the dump records no property of an item marked secret).
FocusScope {
    id: field
    property alias text: input.text
    property alias placeholderText: placeholder.text
    property alias validator: input.validator
    property alias maximumLength: input.maximumLength
    property alias inputMethodHints: input.inputMethodHints
    property bool secret: false
    property bool error: false
    signal accepted()

    implicitWidth: 240
    implicitHeight: Theme.buttonHeight + 2

    function clear() { input.text = "" }

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius
        color: Theme.card
        border.width: input.activeFocus ? 2 : 1
        border.color: field.error ? Theme.error : (input.activeFocus ? Theme.accent : Theme.border)
    }
    TextInput {
        id: input
        objectName: field.objectName !== "" ? field.objectName + "Input" : ""
        property bool secret: field.secret
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        verticalAlignment: TextInput.AlignVCenter
        focus: true
        // The entry, not the scope around it, is the Tab stop: Shift+Tab from inside a scope that is
        // a stop itself would land on the scope and hand the focus straight back to the entry.
        activeFocusOnTab: true
        clip: true
        echoMode: field.secret ? TextInput.Password : TextInput.Normal
        passwordCharacter: "\u25cf"
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontLarge
        color: Theme.text
        selectByMouse: true
        onAccepted: field.accepted()
    }
    Text {
        id: placeholder
        anchors.fill: input
        verticalAlignment: Text.AlignVCenter
        visible: input.text.length === 0
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontNormal
        color: Theme.secondaryText
        elide: Text.ElideRight
    }
}
