import QtQuick 2.12
import QtQuick.Window 2.12

// The moderation window: the room's displays with their wallpaper, bound to the moderation view
// model ("moderationAppManager") and its root-context values "displayCount" and "meetingRoomName".
Window {
    id: moderationWindow
    objectName: "moderationWindow"
    title: qsTr("Moderation")
    width: 1280
    height: 720
    visible: false
    color: "#202020"

    property string displayCountText: displayCount
    property string roomName: meetingRoomName
    property bool wallpaperOneShown: false
    property bool wallpaperTwoShown: false
    property int wallpaperRevision: 0

    Connections {
        target: moderationAppManager
        function onSignalShowWallParer(displayId, showStatus) {
            if (displayId === 1)
                moderationWindow.wallpaperOneShown = showStatus !== 0
            else if (displayId === 2)
                moderationWindow.wallpaperTwoShown = showStatus !== 0
        }
        function onSignalUpdateWallpaper() {
            moderationWindow.wallpaperRevision += 1
        }
    }

    Text {
        objectName: "meetingRoomNameText"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        color: "white"
        text: moderationWindow.roomName
    }

    Row {
        anchors.centerIn: parent
        spacing: 20
        Repeater {
            model: moderationWindow.displayCountText === "two" ? 2 : (moderationWindow.displayCountText === "one" ? 1 : 0)
            Rectangle {
                width: 480
                height: 270
                color: "black"
                Image {
                    anchors.fill: parent
                    cache: false
                    visible: index === 0 ? moderationWindow.wallpaperOneShown : moderationWindow.wallpaperTwoShown
                    // Asked only once a wallpaper arrived (the provider has none before).
                    source: moderationWindow.wallpaperRevision > 0
                            ? "image://imageProviderSourceList/WallPaper:" + moderationWindow.wallpaperRevision : ""
                }
            }
        }
    }
}
