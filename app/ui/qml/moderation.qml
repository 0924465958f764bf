import QtQuick 2.12
import QtQuick.Window 2.12
import QtQuick.Controls 1.4

// The moderator's window: the room's displays (one or two) with the sources on them, and below a
// grid of every source that shares to the room. It only talks to the moderation view model
// ("moderationAppManager") and reads "displayCount" and "meetingRoomName", which the model sets.
Window {
    id: moderationWindow
    objectName: "moderationWindow"
    title: qsTr("Moderation - ") + moderationWindow.roomName
    width: Screen.width > 0 ? Screen.width : 1280
    height: Screen.height > 0 ? Screen.height : 720
    minimumWidth: width * 0.75
    minimumHeight: height * 0.75
    visible: false
    color: "#212121"

    property string roomName: meetingRoomName
    property string displayCountText: displayCount
    property real displayWidthdivider: 1
    property int sourceListHeightMultiplier: 1
    property real handlerRectMultiplier: 0.75
    property int transitionAnimationDuration: 500
    property int fadeAnimationDuration: 500
    property bool displayOneShown: false
    property bool displayTwoShown: false
    property bool wallpaperOneShown: false
    property bool wallpaperTwoShown: false
    property string wallpaperUrl: ""
    // The display a dragged grid source would be added to (0: none).
    property int dropTarget: 0

    ListModel { id: gridModel; objectName: "gridModel" }
    ListModel { id: displayOneModel; objectName: "displayOneModel" }
    ListModel { id: displayTwoModel; objectName: "displayTwoModel" }

    function tag() { return Math.floor(Math.random() * 1000000000) }
    function displayModel(d) { return d === 1 ? displayOneModel : displayTwoModel }
    function displayItem(d) { return d === 1 ? displayOne : displayTwo }
    function reportDisplayOneSize() {
        moderationAppManager.mpUpdateDisplayResolution(Math.round(displayOne.width), Math.round(displayOne.height))
    }
    function firstVisibleGridPosition() {
        return grid.cellHeight > 0 ? Math.round(grid.contentY / grid.cellHeight) * 4 : 0
    }
    function setRows(rows) {
        sourceListHeightMultiplier = rows
        handlerRectMultiplier = rows === 1 ? 0.75 : 0.5
        grid.contentY = 0
    }
    // The shown display under a point of the window (0 for none).
    function displayAt(x, y) {
        for (let d = 1; d <= 2; ++d) {
            const item = displayItem(d)
            if (!item.visible)
                continue
            const p = item.mapFromItem(null, x, y)
            if (p.x >= 0 && p.y >= 0 && p.x < item.width && p.y < item.height)
                return d
        }
        return 0
    }
    function tileReleased(d, tileIndex, x, y) {
        const target = displayAt(x, y)
        if (target === d)
            return // back to its place
        if (target !== 0)
            moderationAppManager.mpMoveSource(d, target, tileIndex)
        else
            moderationAppManager.mpRemoveSourceFromScreen(d, tileIndex)
    }

    onClosing: {
        gridModel.clear()
        displayOneModel.clear()
        displayTwoModel.clear()
        setRows(1)
        dropTarget = 0
        dragProxy.visible = false
        moderationAppManager.close = "Moderation Window Closed"
    }

    Connections {
        target: moderationAppManager
        function onSignalNewThumbnailReady(sourceType, thumbnailId, order) {
            if (sourceType === 0) {
                if (thumbnailId >= 0 && thumbnailId < gridModel.count)
                    gridModel.setProperty(thumbnailId, "loadSource",
                                          "image://imageProviderSourceList/SourceList:" + thumbnailId + ":" + tag())
                return
            }
            const model = displayModel(sourceType)
            if (thumbnailId < 0 || thumbnailId >= model.count)
                return
            model.setProperty(thumbnailId, "loadSource", "image://imageProviderSourceList/"
                              + (sourceType === 1 ? "displayOneImage:" : "displayTwoImage:") + order + ":" + tag())
            model.setProperty(thumbnailId, "trashEnable", true)
            if (thumbnailId === 0) {
                if (sourceType === 1)
                    wallpaperOneShown = false
                else
                    wallpaperTwoShown = false
            }
        }
        function onSignalUpdateWallpaper() {
            wallpaperUrl = "image://imageProviderSourceList/WallPaper:" + tag()
        }
        function onSignalUpdateDisplayOneLayout(x, y, w, h, id) { moderationWindow.layoutTile(displayOneModel, x, y, w, h, id) }
        function onSignalUpdateDisplayTwoLayout(x, y, w, h, id) { moderationWindow.layoutTile(displayTwoModel, x, y, w, h, id) }
        function onSignalDisplayResolutionUpdate(displayWidth, displayHeight, screenNo) {
            if (screenNo === 0) {
                displayOneShown = false
                displayTwoShown = false
            } else if (screenNo === 1) {
                displayWidthdivider = displayCountText === "one" ? 1 : 2
                displayOneShown = true
                if (displayCountText === "one")
                    displayTwoShown = false
                reportDisplayOneSize()
            } else if (screenNo === 2) {
                displayWidthdivider = 2
                displayTwoShown = true
            }
        }
        function onSignalStartFadeAnimation(displayId, sourceId) {
            const model = displayModel(displayId)
            if (sourceId < 0 || sourceId >= model.count)
                return
            model.setProperty(sourceId, "startFadeAnimation", 0)
            model.setProperty(sourceId, "startFadeAnimation", 1)
        }
        function onSignalShowWallParer(displayId, showStatus) {
            if (displayId === 1)
                wallpaperOneShown = showStatus === 1
            else if (displayId === 2)
                wallpaperTwoShown = showStatus === 1
        }
        function onSignalClearSourceOnDisplay() {
            for (let i = 0; i < gridModel.count; ++i)
                gridModel.setProperty(i, "displayStatus", 0)
        }
        function onSignalSourceOnDisplay(sourceListIndex) {
            if (sourceListIndex >= 0 && sourceListIndex < gridModel.count)
                gridModel.setProperty(sourceListIndex, "displayStatus", 1)
        }
        function onSignalAddSource(sourceName) {
            gridModel.insert(0, {"loadSource": "", "sourceName": sourceName, "displayStatus": 0})
        }
        function onSignalRemoveSource(sourceListIndex) {
            if (sourceListIndex >= 0 && sourceListIndex < gridModel.count)
                gridModel.remove(sourceListIndex)
            dropTarget = 0
            moderationAppManager.mpSourceListIndexUpdated(firstVisibleGridPosition())
        }
        function onSignalAddSourceToDisplay(sourceIndex, displayId, defaultX, defaultY, defaultWidth, defaultHeight) {
            const model = displayModel(displayId)
            model.insert(Math.min(sourceIndex, model.count), {
                "loadSource": "", "displaySourceX": defaultX, "displaySourceY": defaultY,
                "displaySourceWidth": defaultWidth, "displaySourceHeight": defaultHeight,
                "displaySourceVisible": true, "sourceId": sourceIndex, "displayType": displayId,
                "startFadeAnimation": 0, "trashEnable": false, "animationDuration": 0 })
        }
        function onSignalRemoveSourceFromDisplay(sourceIndex, displayId) {
            const model = displayModel(displayId)
            if (sourceIndex >= 0 && sourceIndex < model.count)
                model.remove(sourceIndex)
        }
        function onSignalSourceListRowCount(rowCount) {
            setRows(rowCount === 2 ? 2 : 1)
            if (displayCountText === "one")
                reportDisplayOneSize()
        }
        function onSignalClearThumbnails(displayId) { moderationWindow.flags = Qt.Window }
        function onSignalSetMacClientFlags() {
            moderationWindow.flags = Qt.Window
            moderationWindow.requestActivate()
        }
    }
    function layoutTile(model, x, y, w, h, id) {
        if (id < 0 || id >= model.count)
            return
        model.setProperty(id, "animationDuration", transitionAnimationDuration)
        model.setProperty(id, "displaySourceX", x)
        model.setProperty(id, "displaySourceY", y)
        model.setProperty(id, "displaySourceWidth", w)
        model.setProperty(id, "displaySourceHeight", h)
        model.setProperty(id, "animationDuration", 0)
    }

    // Displays: above the grid handle, each frame 1/1.2 of that height, vertically centred.
    Item {
        id: displayArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: handle.y
        readonly property real frameHeight: height / 1.2
        readonly property real pairWidth: moderationWindow.width / (2 * 1.1)

        DisplayWindow {
            id: displayOne
            objectName: "displayOne"
            displayNo: 1
            model: displayOneModel
            visible: moderationWindow.displayOneShown
            height: moderationWindow.displayWidthdivider === 1 ? displayArea.frameHeight : displayArea.pairWidth / 1.8
            width: moderationWindow.displayWidthdivider === 1 ? height * 1.8 : displayArea.pairWidth
            x: moderationWindow.displayWidthdivider === 1 ? (parent.width - width) / 2 : parent.width / 2 - 20 - width
            y: (parent.height - height) / 2
            wallpaperShown: moderationWindow.wallpaperOneShown
            wallpaperSource: moderationWindow.wallpaperUrl
            dropIndicated: moderationWindow.dropTarget === 1
            fadeDuration: moderationWindow.fadeAnimationDuration
            onTileReleased: moderationWindow.tileReleased(1, tileIndex, sceneX, sceneY)
            onTileDoubleClicked: moderationAppManager.mpOnDoubleClick(tileIndex, 1)
            onTileTrashClicked: moderationAppManager.mpRemoveSourceFromScreen(1, tileIndex)
        }
        DisplayWindow {
            id: displayTwo
            objectName: "displayTwo"
            displayNo: 2
            model: displayTwoModel
            visible: moderationWindow.displayTwoShown
            width: displayArea.pairWidth
            height: width / 1.8
            x: parent.width / 2 + 20
            y: (parent.height - height) / 2
            wallpaperShown: moderationWindow.wallpaperTwoShown
            wallpaperSource: moderationWindow.wallpaperUrl
            dropIndicated: moderationWindow.dropTarget === 2
            fadeDuration: moderationWindow.fadeAnimationDuration
            onTileReleased: moderationWindow.tileReleased(2, tileIndex, sceneX, sceneY)
            onTileDoubleClicked: moderationAppManager.mpOnDoubleClick(tileIndex, 2)
            onTileTrashClicked: moderationAppManager.mpRemoveSourceFromScreen(2, tileIndex)
        }
    }

    // The grid handle: a half circle with an arrow; a click toggles one and two rows.
    Rectangle {
        id: handle
        objectName: "gridHandle"
        y: moderationWindow.height * moderationWindow.handlerRectMultiplier
        height: moderationWindow.height / 25
        width: height * 2
        radius: height
        anchors.horizontalCenter: parent.horizontalCenter
        color: "#333333"
        Image {
            anchors.centerIn: parent
            width: parent.height * 0.8
            height: width
            source: moderationWindow.sourceListHeightMultiplier === 1
                    ? (handleMouse.containsMouse ? "up_active.png" : "up.png")
                    : (handleMouse.containsMouse ? "down_active.png" : "down.png")
        }
        MouseArea {
            id: handleMouse
            anchors.fill: parent
            hoverEnabled: true
            onClicked: {
                const rows = moderationWindow.sourceListHeightMultiplier === 1 ? 2 : 1
                moderationWindow.setRows(rows)
                moderationAppManager.mpSourceListSizeUpdated(rows)
                moderationAppManager.mpSourceListIndexUpdated(moderationWindow.firstVisibleGridPosition())
                if (moderationWindow.displayCountText === "one")
                    moderationWindow.reportDisplayOneSize()
            }
        }
    }

    // The sources: 4 columns, one or two rows, scrolled only by the bar on the right.
    Item {
        id: gridArea
        anchors.left: parent.left
        anchors.right: parent.right
        y: handle.y + handle.height
        height: moderationWindow.height - y

        GridView {
            id: grid
            objectName: "sourceGrid"
            anchors.fill: parent
            anchors.rightMargin: 16
            interactive: false
            clip: true
            model: gridModel
            cellWidth: width / 4
            cellHeight: height / moderationWindow.sourceListHeightMultiplier
            delegate: Item {
                id: cell
                objectName: "gridCell" + index
                width: grid.cellWidth
                height: grid.cellHeight
                readonly property bool lit: cellMouse.containsMouse || displayStatus === 1
                Rectangle {
                    id: frame
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: cell.height * 0.04
                    height: cell.height * 0.75
                    width: Math.min(height * 1.7, cell.width - 30)
                    color: "transparent"
                    border.color: displayStatus === 1 ? "#1375D3" : "transparent"
                    border.width: 3
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: cell.lit ? 5 : 10
                        color: "#303030"
                        opacity: cell.lit ? 1 : 0.5
                        Image {
                            anchors.fill: parent
                            source: loadSource
                            cache: false
                            fillMode: Image.PreserveAspectFit
                        }
                    }
                }
                Label {
                    anchors.top: frame.bottom
                    anchors.topMargin: 4
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: frame.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: sourceName
                    color: cell.lit ? "#DDFFFFFF" : "#89FFFFFF"
                    font.pixelSize: Math.max(12, cell.height * 0.07)
                }
                MouseArea {
                    id: cellMouse
                    anchors.fill: frame
                    hoverEnabled: true
                    property bool dragging: false
                    onPressed: dragging = false
                    onPositionChanged: {
                        if (!pressed)
                            return
                        const p = mapToItem(null, mouse.x, mouse.y)
                        if (!dragging) {
                            dragging = true
                            dragProxy.source = loadSource
                            dragProxy.visible = true
                        }
                        dragProxy.x = p.x - dragProxy.width / 2
                        dragProxy.y = p.y - dragProxy.height / 2
                        const d = moderationWindow.displayAt(p.x, p.y)
                        moderationWindow.dropTarget = d !== 0 && moderationWindow.displayModel(d).count < 4 ? d : 0
                    }
                    onReleased: {
                        if (!dragging)
                            return
                        dragging = false
                        dragProxy.visible = false
                        const p = mapToItem(null, mouse.x, mouse.y)
                        const d = moderationWindow.displayAt(p.x, p.y)
                        const indicated = moderationWindow.dropTarget
                        moderationWindow.dropTarget = 0
                        if (d !== 0 && d === indicated)
                            moderationAppManager.mpAddSourceToScreen(d, index)
                    }
                }
            }
        }
        // The scroll bar: dragging it scrolls by whole rows; its release reports the view.
        Rectangle {
            id: scrollTrack
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: 12
            color: "#2A2A2A"
            visible: grid.contentHeight > grid.height
            Rectangle {
                id: scrollThumb
                objectName: "scrollThumb"
                width: parent.width
                radius: width / 2
                color: "#757575"
                height: grid.contentHeight > 0 ? parent.height * Math.min(1, grid.height / grid.contentHeight) : parent.height
                y: grid.contentHeight > grid.height
                   ? (parent.height - height) * grid.contentY / (grid.contentHeight - grid.height) : 0
                MouseArea {
                    anchors.fill: parent
                    property real startY: 0
                    property real startContentY: 0
                    onPressed: {
                        startY = mapToItem(null, mouse.x, mouse.y).y
                        startContentY = grid.contentY
                    }
                    onPositionChanged: {
                        const dy = mapToItem(null, mouse.x, mouse.y).y - startY
                        const range = grid.contentHeight - grid.height
                        const travel = scrollTrack.height - scrollThumb.height
                        if (travel > 0)
                            grid.contentY = Math.max(0, Math.min(range, startContentY + dy * range / travel))
                    }
                    onReleased: {
                        grid.contentY = Math.min(grid.contentHeight - grid.height,
                                                 Math.round(grid.contentY / grid.cellHeight) * grid.cellHeight)
                        moderationAppManager.mpSourceListIndexUpdated(moderationWindow.firstVisibleGridPosition())
                    }
                }
            }
        }
        Label {
            objectName: "noSourceText"
            anchors.centerIn: parent
            visible: gridModel.count === 0
            text: qsTr("No source available")
            color: "white"
            opacity: 0.54
            font.pixelSize: 30
        }
    }

    // What follows the pointer while a grid source is dragged.
    Image {
        id: dragProxy
        objectName: "dragProxy"
        visible: false
        width: 240
        height: 135
        z: 100
        opacity: 0.8
        cache: false
        fillMode: Image.PreserveAspectFit
    }
}
