import QtQuick 2.12

// About: the client's version and build, the connected Base Unit, and What's New. Opened, it holds
// the keyboard: Close has the focus, Tab and Shift+Tab go between Settings and Close, Escape closes.
Rectangle {
    id: about
    signal closed()
    signal settingsRequested()

    function open() {
        info = ctrl.getAboutInfo()
        news.load()
        visible = true
        takeFocus()
    }
    function takeFocus() {
        closeButton.forceActiveFocus()
    }
    function close() {
        visible = false
        closed()
    }
    property var info: ({})
    // The keys that quit (shown with the tray's word for it).
    property string quitKeys: ""

    visible: false
    color: Theme.window
    z: 45

    Flickable {
        id: scroller
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 2 * Theme.margin, Theme.contentWidth)
        anchors.top: parent.top
        anchors.bottom: closeButton.top
        anchors.margins: Theme.margin
        clip: true
        contentHeight: column.implicitHeight
        Column {
            id: column
            width: scroller.width
            spacing: Theme.spacing
            Text {
                objectName: "aboutTitle"
                width: parent.width
                wrapMode: Text.WordWrap
                text: qsTr("About Lumaportal")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontTitle
                font.weight: Font.Medium
                color: Theme.text
            }
            Text {
                objectName: "aboutVersion"
                width: parent.width
                wrapMode: Text.WordWrap
                text: qsTr("Version %1").arg(about.info.clientVersion || "")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontNormal
                color: Theme.text
            }
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                visible: (about.info.clientBuildDate || "") !== ""
                text: qsTr("Built on %1").arg(about.info.clientBuildDate || "")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontSmall
                color: Theme.secondaryText
            }
            Row {
                objectName: "aboutQuitKeys"
                anchors.left: parent.left // at the start of the line, mirrored with the layout
                visible: about.quitKeys !== ""
                spacing: Theme.spacing
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTranslate("UIController", "Quit")
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontSmall
                    color: Theme.secondaryText
                }
                Rectangle {
                    width: keys.implicitWidth + 12
                    height: keys.implicitHeight + 4
                    radius: 3
                    color: Theme.card
                    border.color: Theme.border
                    Text {
                        id: keys
                        objectName: "aboutQuitKeysText"
                        anchors.centerIn: parent
                        text: about.quitKeys
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontSmall
                        color: Theme.text
                    }
                }
            }
            Text {
                objectName: "aboutBaseUnit"
                width: parent.width
                wrapMode: Text.WordWrap
                visible: (about.info.baseUnitMeetingRoomName || "") !== ""
                text: qsTr("Connected to %1 (%2, version %3)").arg(about.info.baseUnitMeetingRoomName || "")
                      .arg(about.info.baseUnitProductName || "-").arg(about.info.baseUnitVersion || "-")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontSmall
                color: Theme.secondaryText
            }
            Rectangle { width: parent.width; height: 1; color: Theme.border }
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: qsTr("What's New")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontLarge
                font.weight: Font.Medium
                color: Theme.text
            }
            WhatsNewList {
                id: news
                objectName: "whatsNewList"
                width: parent.width
            }
        }
    }
    LButton {
        id: settingsButton
        objectName: "aboutSettingsButton"
        anchors.left: scroller.left
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.margin
        text: qsTr("Settings")
        onClicked: about.settingsRequested()
    }
    LButton {
        id: closeButton
        objectName: "aboutCloseButton"
        anchors.right: scroller.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.margin
        primary: true
        text: qsTr("Close")
        onClicked: about.close()
    }
    Keys.onEscapePressed: about.close()
}
