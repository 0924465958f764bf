import QtQuick 2.12

// One source tile on a room display, placed at its fractional rectangle of the display. It can be
// dragged (the display decides on release what the drop means), double-clicked for full screen, and
// offers a trash and a full-screen button while hovered once it shows a thumbnail.
Item {
    id: tile
    property int displayNo: 1
    property int tileIndex: 0
    property real fracX: 0
    property real fracY: 0
    property real fracWidth: 1
    property real fracHeight: 1
    property string source: ""
    property bool trashEnabled: false
    property int fade: 0
    property int animationDuration: 0
    property int fadeDuration: 500
    // Offset while dragged; the tile returns to its place when it is reset.
    property real dragX: 0
    property real dragY: 0
    property real pressX: 0
    property real pressY: 0
    property bool dragging: false

    signal released(int tileIndex, real sceneX, real sceneY)
    signal doubleClicked(int tileIndex)
    signal trashClicked(int tileIndex)

    objectName: "tile" + displayNo + "_" + tileIndex
    x: fracX * parent.width + dragX
    y: fracY * parent.height + dragY
    width: fracWidth * parent.width
    height: fracHeight * parent.height
    z: dragging ? 10 : 1

    Behavior on x { enabled: !tile.dragging; NumberAnimation { duration: tile.animationDuration } }
    Behavior on y { enabled: !tile.dragging; NumberAnimation { duration: tile.animationDuration } }
    Behavior on width { NumberAnimation { duration: tile.animationDuration } }
    Behavior on height { NumberAnimation { duration: tile.animationDuration } }

    onFadeChanged: {
        if (fade !== 1)
            return
        fadeAnimation.to = tile.opacity > 0.3 ? 0.3 : 1
        fadeAnimation.restart()
    }
    NumberAnimation { id: fadeAnimation; target: tile; property: "opacity"; duration: tile.fadeDuration }

    Rectangle {
        anchors.fill: parent
        color: "#303030"
        border.color: "#1375D3"
        border.width: mouse.containsMouse || tile.dragging ? 2 : 0
    }
    Image {
        anchors.fill: parent
        anchors.margins: 1
        source: tile.source
        cache: false
        asynchronous: false
        fillMode: Image.PreserveAspectFit
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onPressed: {
            tile.pressX = mouse.x
            tile.pressY = mouse.y
        }
        onPositionChanged: {
            if (!pressed)
                return
            const dx = mouse.x - tile.pressX
            const dy = mouse.y - tile.pressY
            if (!tile.dragging && Math.abs(dx) + Math.abs(dy) < 8)
                return
            tile.dragging = true
            tile.dragX += dx
            tile.dragY += dy
        }
        onReleased: {
            if (!tile.dragging)
                return
            const centre = tile.mapToItem(null, tile.width / 2, tile.height / 2)
            tile.dragging = false
            tile.dragX = 0
            tile.dragY = 0
            tile.released(tile.tileIndex, centre.x, centre.y)
        }
        onDoubleClicked: tile.doubleClicked(tile.tileIndex)
    }

    Row {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 6
        spacing: 6
        visible: tile.trashEnabled && mouse.containsMouse && !tile.dragging
        Image {
            objectName: "trashButton"
            source: "trash-icon_border.png"
            width: 32
            height: 32
            MouseArea { anchors.fill: parent; onClicked: tile.trashClicked(tile.tileIndex) }
        }
        Image {
            objectName: "fullscreenButton"
            source: "fullscreen.png"
            width: 32
            height: 32
            MouseArea { anchors.fill: parent; onClicked: tile.doubleClicked(tile.tileIndex) }
        }
    }
}
