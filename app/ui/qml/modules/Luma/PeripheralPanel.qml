import QtQuick 2.12

// The room's camera, speaker and microphone while the room dock is in use: which of them the room
// offers, the room device's name, and per device what the room reports: used by this laptop as host
// (green), muted (red; "muted" while this laptop is not the host), used while another laptop holds
// the room (grey), used with no host known (inUse) or not used. "Claim host" asks the room for the
// host role. Fed by the controller's peripheral signals only.
Rectangle {
    id: panel
    property bool cameraVisible: false
    property bool speakerVisible: false
    property bool microphoneVisible: false
    property string modelName: ""
    property string cameraColor: "white"
    property string speakerColor: "white"
    property string microphoneColor: "white"
    // What each device's row says (automation reads them here: the rows are made by a Repeater).
    readonly property string cameraStateText: stateText(cameraColor)
    readonly property string speakerStateText: stateText(speakerColor)
    readonly property string microphoneStateText: stateText(microphoneColor)
    property alias claimButton: claimButton

    function dotColor(state) {
        switch (state) {
        case "green": return Theme.success
        case "red":
        case "muted": return Theme.error
        case "grey": return "#8a94a3"
        case "inUse": return "#5b8def"
        default: return Theme.card
        }
    }
    function stateText(state) {
        switch (state) {
        case "green":
        case "inUse": return qsTr("In use")
        case "red":
        case "muted": return qsTr("Muted")
        case "grey": return qsTr("In use by the room's host")
        default: return qsTr("Not in use")
        }
    }

    visible: cameraVisible || speakerVisible || microphoneVisible
    implicitHeight: visible ? column.implicitHeight + 2 * Theme.spacing : 0
    radius: Theme.radius
    color: Theme.card
    border.color: Theme.border

    Connections {
        target: ctrl
        function onShowPeripheralInfoView(isCameraVisible, isSpeakerVisible, isMicrophoneVisible) {
            panel.cameraVisible = isCameraVisible
            panel.speakerVisible = isSpeakerVisible
            panel.microphoneVisible = isMicrophoneVisible
        }
        function onPeripheralModelName(name) { panel.modelName = name }
        function onRoomDockCameraStatus(color) { panel.cameraColor = color }
        function onRoomDockSpeakerStatus(color) { panel.speakerColor = color }
        function onRoomDockMicrophoneStatus(color) { panel.microphoneColor = color }
    }

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: Theme.spacing
        spacing: 6
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            text: qsTr("Room devices")
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontNormal
            font.weight: Font.Medium
            color: Theme.text
        }
        Text {
            objectName: "peripheralModelName"
            width: parent.width
            visible: panel.modelName !== ""
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft // the device's name keeps to the start of the line, mirrored too
            text: panel.modelName
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontSmall
            color: Theme.secondaryText
        }
        Repeater {
            model: [
                { key: "camera", label: qsTr("Camera"), shown: panel.cameraVisible, state: panel.cameraColor },
                { key: "speaker", label: qsTr("Speaker"), shown: panel.speakerVisible, state: panel.speakerColor },
                { key: "microphone", label: qsTr("Microphone"), shown: panel.microphoneVisible, state: panel.microphoneColor }
            ]
            Row {
                objectName: modelData.key + "Row"
                visible: modelData.shown
                spacing: Theme.spacing
                Rectangle {
                    objectName: modelData.key + "Dot"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 14
                    radius: 7
                    color: panel.dotColor(modelData.state)
                    border.color: Theme.secondaryText
                }
                Text {
                    id: deviceLabel
                    width: 110
                    wrapMode: Text.WordWrap
                    text: modelData.label
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontNormal
                    color: Theme.text
                }
                Text {
                    objectName: modelData.key + "State"
                    // The rest of the row; a long state wraps.
                    width: column.width - 14 - deviceLabel.width - 2 * parent.spacing
                    anchors.verticalCenter: parent.verticalCenter
                    wrapMode: Text.WordWrap
                    text: panel[modelData.key + "StateText"]
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontSmall
                    color: Theme.secondaryText
                }
            }
        }
        LButton {
            id: claimButton
            objectName: "claimHostButton"
            // Offered while this laptop does not hold the room (no device of ours is green or red).
            visible: [panel.cameraColor, panel.speakerColor, panel.microphoneColor].every(
                         function(state) { return state !== "green" && state !== "red" })
            text: qsTr("Claim host")
            onClicked: ctrl.requestToClaimHostRole(false)
            // Pressed from the keyboard it hides once the room answers: the view moves the focus to
            // the session's card (never on to Share, whose action the person did not aim at).
        }
    }
}
