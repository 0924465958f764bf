import QtQuick 2.12
import QtQuick.Window 2.12

// Placeholder main window of the process shell until the user interface lands.
Window {
    id: appWindow
    objectName: "appWindow"
    title: "Lumaportal"
    width: 480
    height: 320
    visible: !ctrl.startHidden
    color: "#202830"

    function showMainWindow() {
        appWindow.show()
        appWindow.raise()
        appWindow.requestActivate()
    }
    function clickPauseResume(mode) {
        statusText.text = "pause/resume: " + mode
    }

    Connections {
        target: ctrl
        function onTrayIconClicked() { appWindow.showMainWindow() }
        // Placeholder of the update prompt: restart at once, minimised.
        function onVersionUpdateDetected() { ctrl.requestRestart(false) }
    }

    // Placeholder passcode entry, shown when the Base Unit asks for its passcode on the network
    // path. Automation answers it with POST uiAction/passcodeView/submitPasscode?str0=<code>.
    Connections {
        target: ctrl
        function onSgShowNumPasscodeUI(pinLength) {
            passcodeField.text = ""
            passcodeView.visible = true
            passcodeField.forceActiveFocus()
        }
    }
    Rectangle {
        id: passcodeView
        objectName: "passcodeView"
        // A signal with a typed argument, so the automation's string argument reaches it.
        signal submitPasscode(string str0)
        onSubmitPasscode: {
            visible = false
            passcodeField.text = ""
            ctrl.replyForAuthenticationPasscode(str0)
        }
        visible: false
        z: 1
        anchors.fill: parent
        color: "#202830"
        Column {
            anchors.centerIn: parent
            spacing: 12
            Text {
                color: "white"
                text: qsTr("Enter the passcode shown on the room display")
            }
            Rectangle {
                width: 200
                height: 36
                color: "white"
                TextInput {
                    id: passcodeField
                    objectName: "passcodeField"
                    anchors.fill: parent
                    anchors.margins: 8
                    echoMode: TextInput.Password
                    inputMethodHints: Qt.ImhDigitsOnly
                    validator: RegExpValidator { regExp: /[0-9]{0,12}/ }
                    onAccepted: passcodeView.submitPasscode(text)
                }
            }
        }
    }

    Text {
        id: statusText
        objectName: "statusText"
        anchors.centerIn: parent
        color: "white"
        text: "Lumaportal"
    }
}
