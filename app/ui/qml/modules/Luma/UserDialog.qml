import QtQuick 2.12

// A message that waits for an answer, over the whole window: a title, a text and one or two
// buttons. It holds the keyboard while open: the right button is the default (it has the focus,
// Return presses it), Tab and Shift+Tab stay on its buttons, Escape takes the left one, or closes.
// What lies below takes no keys meanwhile (MainView disables it). rightBtnClicked carries the
// dialog's kind, so automation can answer it by object name.
FocusScope {
    id: dialog
    property string kind: ""
    property alias title: titleText.text
    property alias text: bodyText.text
    property string leftText: ""
    property string rightText: qsTr("OK")
    signal rightBtnClicked(string text)
    signal leftBtnClicked()

    function open(dialogKind, dialogTitle, dialogText, left, right) {
        kind = dialogKind
        titleText.text = dialogTitle
        bodyText.text = dialogText
        leftText = left
        rightText = right !== "" ? right : qsTr("OK")
        visible = true
        takeFocus()
    }
    // The default button gets the keyboard (also when something below tried to take it).
    function takeFocus() {
        rightButton.forceActiveFocus()
    }
    function close() {
        visible = false
    }

    visible: false
    anchors.fill: parent
    z: 80
    onRightBtnClicked: close()
    onLeftBtnClicked: close()

    Rectangle {
        anchors.fill: parent
        color: Theme.overlay
    }
    MouseArea { anchors.fill: parent } // modal: nothing below takes clicks

    Rectangle {
        id: box
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.margin, 520)
        height: content.implicitHeight + 2 * Theme.margin
        radius: Theme.radius
        color: Theme.card
        Column {
            id: content
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Theme.margin
            spacing: Theme.spacing
            Text {
                id: titleText
                objectName: "userDialogTitle"
                width: parent.width
                wrapMode: Text.WordWrap
                visible: text !== ""
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontLarge
                font.weight: Font.Medium
                color: Theme.text
            }
            Text {
                id: bodyText
                objectName: "userDialogText"
                width: parent.width
                wrapMode: Text.WordWrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontNormal
                color: Theme.text
            }
            Flow {
                width: parent.width
                layoutDirection: Qt.RightToLeft
                spacing: Theme.spacing
                LButton {
                    id: rightButton
                    objectName: "userDialogRightButton"
                    primary: true
                    text: dialog.rightText
                    onClicked: dialog.rightBtnClicked(dialog.kind)
                }
                LButton {
                    id: leftButton
                    objectName: "userDialogLeftButton"
                    visible: dialog.leftText !== ""
                    text: dialog.leftText
                    onClicked: dialog.leftBtnClicked()
                }
            }
        }
    }
    Keys.onEscapePressed: {
        if (leftButton.visible)
            dialog.leftBtnClicked()
        else
            dialog.close()
    }
    // Return anywhere in the dialog (a button without focus cannot have it) presses the default.
    Keys.onReturnPressed: rightButton.clicked()
    Keys.onEnterPressed: rightButton.clicked()
}
