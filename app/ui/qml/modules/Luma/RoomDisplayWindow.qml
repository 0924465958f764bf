import QtQuick 2.12
import QtQuick.Window 2.13

// "Room Display": what the room's display shows, as the Base Unit sends it. Every
// contentViewUpdated reloads the picture under a new address (the provider answers any id with the
// newest picture; the cache is off). The window keeps the picture's aspect ratio, 16:9 until the
// first picture. Closing it stops the view.
Window {
    id: roomDisplay
    objectName: "roomDisplayWindow"
    title: qsTr("Room Display")
    property int frameCounter: 0
    property real aspect: picture.status === Image.Ready && picture.sourceSize.height > 0
                          ? picture.sourceSize.width / picture.sourceSize.height : 1280 / 720
    property bool receiving: false

    width: 960
    height: Math.round(width / aspect)
    minimumWidth: 320
    minimumHeight: 180
    color: "#000000"
    visible: false
    // A window of its own: it shows whether or not the main window does.
    transientParent: null

    function showView() {
        opacity = 1.0
        show()
        raise()
        requestActivate()
    }
    function reset() {
        receiving = false
        frameCounter = 0
    }

    onClosing: {
        ctrl.stopContentView()
        reset()
    }

    Image {
        id: picture
        objectName: "roomDisplayImage"
        anchors.fill: parent
        visible: roomDisplay.receiving
        cache: false
        asynchronous: false
        fillMode: Image.PreserveAspectFit
        source: roomDisplay.receiving ? "image://contentViewImageProvider/" + roomDisplay.frameCounter : ""
    }
    Image {
        id: placeholder
        objectName: "roomDisplayPlaceholder"
        anchors.fill: parent
        visible: !roomDisplay.receiving
        fillMode: Image.PreserveAspectFit
        source: "qrc:/images/hlv_thumbnail.png"
    }
    Connections {
        target: ctrl
        function onContentViewUpdated() {
            roomDisplay.receiving = true
            roomDisplay.frameCounter += 1
        }
        function onContentViewStopped(reason) {
            roomDisplay.hide()
            roomDisplay.reset()
        }
        function onContentViewMaximumAmountReached(reason) {
            roomDisplay.hide()
            roomDisplay.reset()
        }
        function onShowContentViewWindow() { roomDisplay.showView() }
        function onHideContentViewWindow() {
            roomDisplay.hide()
            roomDisplay.reset()
        }
    }
}
