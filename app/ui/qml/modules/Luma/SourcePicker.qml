import QtQuick 2.12
import ContentSourcePreviewItem 1.0

// What to share: the screens and the windows, each with its preview. With `combinedModel` (the
// compact window) one grid lists both, headed by the screen of the desktop list when the combined
// list leaves a single screen out; otherwise screens and windows have a grid each. Arrow keys move
// between the tiles (down from the last row of one grid into the next), Tab between grids and
// buttons, Return chooses. While open, the picker keeps what the person saw: tiles never move. A
// screen or window that goes (closed, unplugged, hidden) keeps its tile in its place, marked "Gone";
// it shares nothing, whatever the desktop says of it later, and choosing it says why. A window that
// opens meanwhile is added after the others; titles change in place. The source shared now is
// marked. A window that closes has its tile marked at once (the controller's sourceWindowGone), not
// at the next look. After any tile changed, a click or key on a tile within the press guard's reach
// (ctrl.pressGuard, by the desktop's stamps) acts on nothing, and the tiles are drawn not ready for
// that moment (greyed, a bar running down); a navigation key ends it.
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
    onGoneTilesChanged: if (goneTiles !== "") tilesChanged()
    // The tiles changed a moment ago (a tile marked gone, one added): drawn not ready, and a press on
    // a tile made within the guard's reach of `changedAt` (the desktop's clock) acts on nothing.
    property bool tilesHeld: false
    property real tilesLeft: 0
    property double changedAt: -1
    // The lists the picker opened with are in (a change before that is the opening's own fill).
    property bool filled: false
    function tilesChanged() {
        if (!visible || !filled)
            return
        changedAt = ctrl.pressGuard.stampNow()
        tilesHeld = true
        tilesLeft = 1
        tilesRun.restart()
    }
    function endTilesHold() {
        tilesRun.stop()
        tilesHeld = false
        tilesLeft = 0
        changedAt = -1
    }
    NumberAnimation {
        id: tilesRun
        target: picker
        property: "tilesLeft"
        from: 1
        to: 0
        duration: ctrl.pressGuard.reachMs
        onFinished: picker.tilesHeld = false
    }
    Connections {
        target: ctrl.pressGuard
        function onNavigated() { if (picker.visible) picker.endTilesHold() }
    }
    // A tile chosen by a click or a key: nothing while the tiles are held, nothing but the reason for
    // a tile marked gone.
    function choose(tile) {
        if (!tile)
            return
        if (tile.guardHolds) { // a press of the other kind (a click on the ringed tile): drawn not ready
            ctrl.pressGuard.notePress(tile.objectName, "not ready", false)
            ctrl.pressGuard.noteHeldPress(tile.objectName)
            return
        }
        if (tilesHeld || ctrl.pressGuard.pressedWithin(changedAt)) {
            ctrl.pressGuard.notePress(tile.objectName, "not ready", false) // drawn so at the press
            ctrl.shareStatus.notePressTooSoon("A tile of the picker (the tiles changed a moment ago)")
            return
        }
        ctrl.pressGuard.notePress(tile.objectName, tile.gone ? "gone" : "ready", !tile.gone)
        if (tile.gone) { // as a choice that found its source gone: the picker closes, the notice says why
            close()
            ctrl.tellGoneChoice(tile.sourceType, tile.sourceID)
            return
        }
        chosen(tile.sourceType, tile.sourceID)
    }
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
        function onCountChanged() { picker.listGone(); picker.tilesChanged() }
    }
    Connections {
        target: picker.desktopModel
        function onDataChanged() { picker.listGone() }
        function onCountChanged() { picker.listGone(); picker.tilesChanged() }
    }
    Connections {
        target: picker.combinedModel
        function onDataChanged() { picker.listGone() }
        function onCountChanged() { picker.listGone(); picker.tilesChanged() }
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
        filled = false
        endTilesHold()
        ctrl.updateContentSourceList(false)
        visible = true
        if (screenGrid.visible)
            screenGrid.forceActiveFocus()
        else
            firstGrid.forceActiveFocus()
    }
    function close() {
        visible = false
        endTilesHold()
    }
    // The source under the ring is going from its grid: the ring goes to the title, before the grid
    // moves its current tile onto the one that slides into the place.
    function ringGone(grid) {
        if (grid.activeFocus)
            heading.forceActiveFocus()
    }
    Connections {
        target: ctrl
        // A window closed or hidden: the lists are looked at now (held: its tile stays, marked).
        function onSourceWindowGone() { if (picker.visible) ctrl.refreshContentSourceList(true) }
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
            // Its screen or window went while the picker was open: marked, dimmed.
            property bool gone: model.sourceGone === true
            // The keyboard's ring is on it: Return chooses it.
            readonly property bool ringed: GridView.isCurrentItem && GridView.view.activeFocus
            // Drawn not ready for the moment after the person's own press changed the view
            // (ctrl.pressGuard), as LButton's guardHolds: the ringed tile after a key (Return on
            // Choose opened the picker: a second Return does nothing), the one under the click.
            readonly property bool guardHolds: ctrl.pressGuard.holding
                                               && (ctrl.pressGuard.heldByKey ? ringed : underPoint(ctrl.pressGuard.heldAt))
            readonly property bool drawnHeld: picker.tilesHeld || guardHolds
            property real guardLeft: 0
            function underPoint(at) {
                if (!at || !visible)
                    return false
                var local = mapFromGlobal(at.x, at.y)
                return local.x >= 0 && local.y >= 0 && local.x < width && local.y < height
            }
            onGuardHoldsChanged: {
                guardRun.stop()
                if (guardHolds) {
                    guardRun.duration = Math.max(1, ctrl.pressGuard.holdLeftMs())
                    guardRun.start()
                } else {
                    guardLeft = 0
                }
            }
            NumberAnimation {
                id: guardRun
                target: cell
                property: "guardLeft"
                from: 1
                to: 0
            }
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
                    // A screen unplugged or a window closed or hidden while the picker was open.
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
            // Drawn not ready while the tiles changed a moment ago, or for the guard's moment (as
            // LButton's holds).
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                visible: cell.drawnHeld
                color: Theme.window
                opacity: 0.55
            }
            Rectangle {
                objectName: "tileHoldBar"
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.margins: 6
                height: 3
                radius: 1
                width: (parent.width - 12) * Math.max(0, Math.min(1, picker.tilesHeld ? picker.tilesLeft : cell.guardLeft))
                visible: cell.drawnHeld
                color: Theme.text
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: picker.choose(cell)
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
                Keys.onReturnPressed: picker.choose(currentItem)
                Keys.onEnterPressed: picker.choose(currentItem)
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
                Keys.onReturnPressed: picker.choose(currentItem)
                Keys.onEnterPressed: picker.choose(currentItem)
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
                Keys.onReturnPressed: picker.choose(currentItem)
                Keys.onEnterPressed: picker.choose(currentItem)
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
        onTriggered: {
            picker.filled = true
            ctrl.refreshContentSourceList(true)
        }
    }
    Keys.onEscapePressed: cancelButton.clicked()
}
