import QtQuick 2.12
import ContentSourcePreviewItem 1.0

// What to share: the screens and the windows, each with its preview. With `combinedModel` (the
// compact window) one grid lists both, headed by the screen of the desktop list when the combined
// list leaves a single screen out; otherwise screens and windows have a grid each. Arrow keys move
// between the tiles (down from the last row of one grid into the next), Tab between grids and
// buttons, Return chooses. While open, the lists follow the screens and windows that come, go or
// change their titles (the other tiles stay where they are; while the pointer rests on the tiles
// nothing moves under it: new tiles are added at the end and gone ones wait, marked "Gone"; the
// controller shares nothing for them and says so), and the source shared now is marked. A window
// that closes has its tile marked or removed at once (the controller's sourceWindowGone), not at the
// next look. When the tile under the keyboard's ring goes, the ring rests on the title, where Return
// chooses nothing: it never lands on another source by itself.
// Each tile is named "screenTile<id>" or "windowTile<id>" for automation.
Rectangle {
    id: picker
    property var combinedModel: null
    property var desktopModel: null
    property var windowModel: null
    property bool sharing: false
    // What is shared now ("Desktop" or "Window", and its id); marked while sharing.
    property string sharedType: ""
    property string sharedID: ""
    // Screens are named by their number when there are several.
    readonly property int screenCount: desktopModel ? desktopModel.count : 0
    signal chosen(string sourceType, string sourceID)
    signal cancelled()

    // For automation: the tiles marked gone, by their names.
    property string goneTiles: ""
    function listGone() {
        var names = []
        for (var model of [combinedModel, desktopModel, windowModel]) {
            for (var i = 0; model && i < model.count; ++i) {
                var row = model.get(i)
                if (row.sourceGone)
                    names.push((row.sourceType === "Desktop" ? "screenTile" : "windowTile") + row.sourceID)
            }
        }
        goneTiles = names.join(" ")
    }
    Connections {
        target: picker.windowModel
        function onDataChanged() { picker.listGone() }
        function onCountChanged() { picker.listGone() }
    }
    Connections {
        target: picker.desktopModel
        function onDataChanged() { picker.listGone() }
        function onCountChanged() { picker.listGone() }
    }
    Connections {
        target: picker.combinedModel
        function onDataChanged() { picker.listGone() }
        function onCountChanged() { picker.listGone() }
    }

    // The compact list's screens and windows (it also holds a filler that draws nothing).
    property int combinedScreens: 0
    property int combinedWindows: 0
    function countCombined() {
        var screens = 0, windows = 0
        for (var i = 0; combinedModel && i < combinedModel.count; ++i) {
            var type = combinedModel.get(i).sourceType
            if (type === "Desktop")
                ++screens
            else if (type === "Window")
                ++windows
        }
        combinedScreens = screens
        combinedWindows = windows
    }
    Connections {
        target: picker.combinedModel
        function onCountChanged() { picker.countCombined() }
    }

    function open() {
        ctrl.updateContentSourceList(false)
        visible = true
        if (screenGrid.visible)
            screenGrid.forceActiveFocus()
        else
            firstGrid.forceActiveFocus()
    }
    function close() {
        visible = false
    }
    // The source under the ring is going from its grid: the ring goes to the title, before the grid
    // moves its current tile onto the one that slides into the place.
    function ringGone(grid) {
        if (grid.activeFocus)
            heading.forceActiveFocus()
    }
    Connections {
        target: ctrl
        // A window closed or hidden: the lists are looked at now.
        function onSourceWindowGone() { if (picker.visible) ctrl.refreshContentSourceList(pointerOnTiles.hovered) }
    }
    // The arrows within a grid; from its last row down into the next grid, from its first row up
    // into the one before (its last row).
    function stepDown(grid, next) {
        var before = grid.currentIndex
        grid.moveCurrentIndexDown()
        if (grid.currentIndex === before && next) {
            next.currentIndex = 0
            next.forceActiveFocus()
        }
    }
    function stepUp(grid, previous) {
        var before = grid.currentIndex
        grid.moveCurrentIndexUp()
        if (grid.currentIndex === before && previous) {
            previous.currentIndex = previous.count - 1
            previous.forceActiveFocus()
        }
    }
    // The lists fill after the picker opened: while the keyboard waits on a grid without tiles, it
    // moves to the first grid that has some.
    function settleFocus() {
        var grids = [screenGrid, firstGrid, secondGrid]
        if (!grids.some(function(grid) { return grid.activeFocus && (grid.count === 0 || !grid.visible) }))
            return
        for (var i = 0; i < grids.length; ++i) {
            if (grids[i].visible && grids[i].count > 0) {
                grids[i].forceActiveFocus()
                return
            }
        }
    }

    visible: false
    color: Theme.window
    z: 40

    // Where the ring rests when its tile went: Return and Space choose nothing; Tab goes on to the
    // tiles (it is in the Tab chain only while it holds the focus, as the session's card).
    Rectangle {
        id: heading
        objectName: "sourcePickerHeading"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.margin - 6
        height: title.implicitHeight + 12
        radius: Theme.radius
        color: "transparent"
        border.width: activeFocus ? 3 : 0
        border.color: Theme.focus
        activeFocusOnTab: activeFocus
        Keys.onPressed: {
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)
                event.accepted = true // chooses nothing
        }
        Accessible.role: Accessible.Heading
        Accessible.name: title.text
        Text {
            id: title
            objectName: "sourcePickerTitle"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.margins: 6
            wrapMode: Text.WordWrap
            text: picker.sharing ? qsTr("Switch to another screen or window") : qsTr("Choose what to share")
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontLarge
            font.weight: Font.Medium
            color: Theme.text
        }
    }

    Component {
        id: sourceDelegate
        Rectangle {
            id: cell
            property string sourceType: model.sourceType !== undefined ? model.sourceType : ""
            property string sourceID: model.sourceID !== undefined ? model.sourceID : ""
            property bool sharedNow: picker.sharing && sourceType !== "" && sourceType === picker.sharedType
                                     && sourceID === picker.sharedID
            // Its screen or window went while the pointer rested on the tiles: marked, dimmed.
            property bool gone: model.sourceGone === true
            // The keyboard's ring is on it: Return chooses it.
            readonly property bool ringed: GridView.isCurrentItem && GridView.view.activeFocus
            objectName: sourceType === "Desktop" ? "screenTile" + sourceID
                                                 : (sourceType === "Window" ? "windowTile" + sourceID : "")
            width: GridView.view.cellWidth - 8
            height: GridView.view.cellHeight - 8
            visible: cell.sourceType !== "Invisible" // the filler that starts the windows on a new row
            radius: Theme.radius
            color: Theme.card
            border.width: ringed ? 3 : (sharedNow ? 2 : 1)
            border.color: ringed ? Theme.focus : (sharedNow ? Theme.accent : Theme.border)
            ContentSourcePreviewItem {
                id: preview
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 6
                height: parent.height - name.height - 18
                thumbnail: model.thumbnailImage
                icon: model.iconImage
                iconSize: Qt.size(24, 24)
                opacity: cell.gone ? 0.3 : 1.0
            }
            Text {
                id: name
                objectName: "sourceTileName"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 6
                height: Theme.fontSmall * 2 + 6
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                // A screen's own name is the system's (often "screen" or a connector): it is named
                // in the user's language instead.
                text: cell.sourceType === "Desktop"
                      ? (picker.screenCount > 1 ? qsTr("Screen %1").arg(index + 1) : qsTr("Whole screen"))
                      : (model.sourceName !== undefined ? model.sourceName : "")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontSmall
                color: cell.gone ? Theme.secondaryText : Theme.text
            }
            Rectangle {
                objectName: "goneBadge"
                visible: cell.gone
                anchors.centerIn: preview
                width: goneText.implicitWidth + 16
                height: goneText.implicitHeight + 8
                radius: Theme.radius
                color: Theme.text
                Text {
                    id: goneText
                    anchors.centerIn: parent
                    // A screen unplugged or a window closed while the pointer rested on the tiles.
                    text: qsTr("Gone")
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontNormal
                    font.weight: Font.Medium
                    color: Theme.card
                }
            }
            Rectangle {
                objectName: "sharedNowBadge"
                visible: cell.sharedNow && !cell.gone
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.margins: 6
                width: badgeText.implicitWidth + 12
                height: badgeText.implicitHeight + 4
                radius: Theme.radius
                color: Theme.accent
                Text {
                    id: badgeText
                    anchors.centerIn: parent
                    text: qsTr("Shared now")
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontSmall
                    font.weight: Font.Medium
                    color: Theme.accentText
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: picker.chosen(cell.sourceType, cell.sourceID)
            }
        }
    }

    Flickable {
        id: scroller
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: heading.bottom
        anchors.bottom: buttons.top
        anchors.margins: Theme.margin
        anchors.topMargin: Theme.spacing
        clip: true
        contentHeight: grids.implicitHeight
        HoverHandler {
            id: pointerOnTiles
        }
        Column {
            id: grids
            width: scroller.width
            spacing: Theme.spacing
            Text {
                visible: picker.combinedModel === null
                width: parent.width
                wrapMode: Text.WordWrap
                text: qsTr("Screens")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontNormal
                font.weight: Font.Medium
                color: Theme.secondaryText
            }
            GridView {
                id: screenGrid
                objectName: "screenGrid"
                visible: picker.combinedModel !== null && picker.combinedScreens === 0 && count > 0
                width: parent.width
                height: visible ? Math.ceil(count / Math.max(1, Math.floor(width / cellWidth))) * cellHeight : 0
                interactive: false
                keyNavigationEnabled: true // not bound to `interactive`: the arrows move between tiles
                // Mirrored, a grid keeps its right edge where it was when its width changes, as if it
                // scrolled sideways; these never do, so their tiles would slide off the window.
                onWidthChanged: contentX = originX
                cellWidth: Math.floor(width / 2)
                cellHeight: Math.round(cellWidth * 0.62) + 8
                model: picker.combinedModel !== null ? picker.desktopModel : null
                delegate: sourceDelegate
                Keys.onDownPressed: picker.stepDown(screenGrid, firstGrid.count > 0 ? firstGrid : null)
                activeFocusOnTab: count > 0
                onCountChanged: picker.settleFocus()
                onVisibleChanged: picker.settleFocus()
                Keys.onReturnPressed: if (currentItem) picker.chosen(currentItem.sourceType, currentItem.sourceID)
                Keys.onEnterPressed: if (currentItem) picker.chosen(currentItem.sourceType, currentItem.sourceID)
            }
            Text {
                objectName: "sourcePickerEmpty"
                visible: picker.combinedModel !== null && picker.combinedWindows === 0
                width: parent.width
                wrapMode: Text.WordWrap
                // While sharing, Share is not there to fall back on.
                text: picker.sharing ? qsTr("No window to share.")
                                     : qsTr("There is no window to choose. Share shows your whole screen.")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontNormal
                color: Theme.secondaryText
            }
            GridView {
                id: firstGrid
                objectName: picker.combinedModel !== null ? "sourceGrid" : "desktopGrid"
                width: parent.width
                height: Math.max(cellHeight, Math.ceil(count / Math.max(1, Math.floor(width / cellWidth))) * cellHeight)
                interactive: false
                keyNavigationEnabled: true // not bound to `interactive`: the arrows move between tiles
                onWidthChanged: contentX = originX // kept at the start when mirrored (as screenGrid)
                cellWidth: Math.floor(width / 2)
                cellHeight: Math.round(cellWidth * 0.62) + 8
                model: picker.combinedModel !== null ? picker.combinedModel : picker.desktopModel
                delegate: sourceDelegate
                keyNavigationWraps: false
                Keys.onDownPressed: picker.stepDown(firstGrid, secondGrid.visible && secondGrid.count > 0 ? secondGrid : null)
                Keys.onUpPressed: picker.stepUp(firstGrid, screenGrid.visible && screenGrid.count > 0 ? screenGrid : null)
                activeFocusOnTab: count > 0
                onCountChanged: picker.settleFocus()
                Keys.onReturnPressed: if (currentItem) picker.chosen(currentItem.sourceType, currentItem.sourceID)
                Keys.onEnterPressed: if (currentItem) picker.chosen(currentItem.sourceType, currentItem.sourceID)
            }
            Text {
                visible: picker.combinedModel === null
                width: parent.width
                wrapMode: Text.WordWrap
                text: qsTr("Windows")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontNormal
                font.weight: Font.Medium
                color: Theme.secondaryText
            }
            Text {
                visible: picker.combinedModel === null && secondGrid.count === 0
                width: parent.width
                wrapMode: Text.WordWrap
                text: qsTr("No window to share.")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontSmall
                color: Theme.secondaryText
            }
            GridView {
                id: secondGrid
                objectName: "windowGrid"
                visible: picker.combinedModel === null
                width: parent.width
                height: visible ? Math.ceil(count / Math.max(1, Math.floor(width / cellWidth))) * cellHeight : 0
                interactive: false
                keyNavigationEnabled: true // not bound to `interactive`: the arrows move between tiles
                onWidthChanged: contentX = originX // kept at the start when mirrored (as screenGrid)
                cellWidth: Math.floor(width / 2)
                cellHeight: Math.round(cellWidth * 0.62) + 8
                model: picker.combinedModel === null ? picker.windowModel : null
                delegate: sourceDelegate
                Keys.onUpPressed: picker.stepUp(secondGrid, firstGrid.count > 0 ? firstGrid : null)
                activeFocusOnTab: count > 0
                onCountChanged: picker.settleFocus()
                Keys.onReturnPressed: if (currentItem) picker.chosen(currentItem.sourceType, currentItem.sourceID)
                Keys.onEnterPressed: if (currentItem) picker.chosen(currentItem.sourceType, currentItem.sourceID)
                onCurrentItemChanged: if (activeFocus && currentItem) scroller.contentY = Math.max(0, Math.min(y + currentItem.y, scroller.contentHeight - scroller.height))
            }
        }
    }
    Row {
        id: buttons
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.margin
        spacing: Theme.spacing
        LButton {
            id: cancelButton
            objectName: "sourcePickerCancelButton"
            text: qsTr("Cancel")
            onClicked: {
                picker.close()
                picker.cancelled()
            }
        }
    }
    // The ring's tile going (its source gone, the pointer away from the tiles): the ring to the title.
    Connections {
        target: screenGrid.model
        function onRowGoing(row) { if (row === screenGrid.currentIndex) picker.ringGone(screenGrid) }
    }
    Connections {
        target: firstGrid.model
        function onRowGoing(row) { if (row === firstGrid.currentIndex) picker.ringGone(firstGrid) }
    }
    Connections {
        target: secondGrid.model
        function onRowGoing(row) { if (row === secondGrid.currentIndex) picker.ringGone(secondGrid) }
    }
    Timer {
        interval: 1000
        repeat: true
        running: picker.visible
        onTriggered: ctrl.refreshContentSourceList(pointerOnTiles.hovered)
    }
    Keys.onEscapePressed: cancelButton.clicked()
}
