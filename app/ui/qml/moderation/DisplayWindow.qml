import QtQuick 2.12

// One room display of the moderation window: black, the wallpaper when shown, the tiles of its
// sources, and a "+" with a blue veil while a dragged grid source hovers over it and may be added.
Rectangle {
    id: display
    property int displayNo: 1
    property alias model: tiles.model
    property bool wallpaperShown: false
    property string wallpaperSource: ""
    property bool dropIndicated: false
    property int fadeDuration: 500

    signal tileReleased(int tileIndex, real sceneX, real sceneY)
    signal tileDoubleClicked(int tileIndex)
    signal tileTrashClicked(int tileIndex)

    color: "black"
    clip: false

    Image {
        objectName: "wallpaper" + display.displayNo
        anchors.fill: parent
        visible: display.wallpaperShown && display.wallpaperSource !== ""
        source: display.wallpaperSource
        cache: false
        fillMode: Image.PreserveAspectCrop
    }
    Repeater {
        id: tiles
        delegate: DisplaySourceImage {
            displayNo: display.displayNo
            tileIndex: index
            fracX: displaySourceX
            fracY: displaySourceY
            fracWidth: displaySourceWidth
            fracHeight: displaySourceHeight
            visible: displaySourceVisible
            source: loadSource
            trashEnabled: trashEnable
            fade: startFadeAnimation
            animationDuration: model.animationDuration
            fadeDuration: display.fadeDuration
            onReleased: display.tileReleased(tileIndex, sceneX, sceneY)
            onDoubleClicked: display.tileDoubleClicked(tileIndex)
            onTrashClicked: display.tileTrashClicked(tileIndex)
        }
    }
    Rectangle {
        anchors.fill: parent
        color: "#1375D3"
        opacity: 0.38
        visible: display.dropIndicated
        z: 20
    }
    Image {
        objectName: "plusIcon" + display.displayNo
        anchors.centerIn: parent
        source: "plus_icon.png"
        visible: display.dropIndicated
        z: 21
    }
}
