import QtQuick 2.12

// The passcode the room display shows: digits only, 4 of them or (pin length 0) any number up to
// 12. Return submits. The typed code leaves the field as soon as it is submitted or the view
// hides, and the field is marked secret for the diagnostic dumps.
Rectangle {
    id: view
    property int pinLength: 4
    property string errorText: ""
    property string roomName: ""
    // What the passcode does for the session (ShareStatus.passcodeNote): a resumed session's prompt
    // says what it keeps; the prompt after the room ended the session says so.
    property string note: ""
    signal submitPasscode(string str0)
    signal cancelled()

    // byItself: asked again while the person was in the session (a resumed one): for a moment Return,
    // Enter and Escape do nothing, they were meant for the view that stood there.
    function open(length, byItself) {
        pinLength = length
        codeField.clear()
        visible = true
        if (byItself === true)
            keyHold.hold()
        else
            keyHold.stop()
        // Below an open overlay (disabled) the entry waits: the overlay gives focus back on closing.
        if (enabled)
            takeFocus()
    }
    function takeFocus() {
        codeField.forceActiveFocus()
    }

    readonly property bool keysHeld: keyHold.running
    function keyTooSoon() { ctrl.shareStatus.notePressTooSoon("the passcode prompt") }
    KeyHold { id: keyHold }

    visible: false
    color: Theme.window
    onVisibleChanged: {
        if (!visible)
            codeField.clear()
    }
    onSubmitPasscode: {
        codeField.clear()
        visible = false
        ctrl.replyForAuthenticationPasscode(str0)
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: Theme.margin
        spacing: Theme.spacing + 4
        Text {
            objectName: "passcodeTitle"
            width: parent.width
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Enter the passcode")
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontTitle
            font.weight: Font.Medium
            color: Theme.text
        }
        Text {
            // The room the passcode is for, as the user chose it (its name, or the address typed).
            objectName: "passcodeRoom"
            visible: view.roomName !== ""
            width: parent.width
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Meeting room: %1").arg(view.roomName)
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontLarge
            color: Theme.text
        }
        Text {
            objectName: "passcodeNote"
            visible: view.note !== ""
            width: parent.width
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            text: view.note
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontNormal
            color: Theme.text
        }
        Text {
            objectName: "passcodeHint"
            width: parent.width
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            text: view.pinLength === 4 ? qsTr("Type the 4 digits shown on the room display.")
                                       : qsTr("Type the passcode shown on the room display.")
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontNormal
            color: Theme.secondaryText
        }
        LTextField {
            id: codeField
            objectName: "passcodeField"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 220)
            secret: true
            error: view.errorText !== ""
            maximumLength: view.pinLength === 4 ? 4 : 12
            inputMethodHints: Qt.ImhDigitsOnly
            validator: RegExpValidator { regExp: /[0-9]*/ }
            onAccepted: {
                var ready = text.length > 0 && (view.pinLength !== 4 || text.length === 4)
                if (typeof ctrl !== "undefined" && ctrl && ctrl.pressGuard)
                    ctrl.pressGuard.notePress("passcodeFieldInput", view.keysHeld ? "held" : ready ? "ready" : "greyed",
                                              !view.keysHeld && ready)
                if (view.keysHeld)
                    view.keyTooSoon()
                else if (ready)
                    view.submitPasscode(text)
            }
        }
        Text {
            objectName: "passcodeError"
            width: parent.width
            visible: view.errorText !== ""
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            text: view.errorText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontNormal
            color: Theme.error
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spacing
            // Connect comes first in the Tab order, after the entry; it shows at the end of the row.
            layoutDirection: Qt.RightToLeft
            LButton {
                id: okButton
                objectName: "passcodeOkButton"
                primary: true
                text: qsTr("Connect")
                enabled: codeField.text.length > 0 && (view.pinLength !== 4 || codeField.text.length === 4)
                keysHeld: view.keysHeld
                holdLeft: keyHold.remaining
                onPressTooSoon: view.keyTooSoon()
                onClicked: view.submitPasscode(codeField.text)
            }
            LButton {
                id: cancelButton
                objectName: "passcodeCancelButton"
                text: qsTr("Cancel")
                keysHeld: view.keysHeld
                holdLeft: keyHold.remaining
                onPressTooSoon: view.keyTooSoon()
                // The owner hides the view when it disconnects (it may ask first, the prompt staying).
                onClicked: view.cancelled()
            }
        }
    }
    Keys.onEscapePressed: if (keysHeld) keyTooSoon(); else cancelButton.clicked()
}
