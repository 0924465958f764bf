import QtQuick 2.12
import ContentSourcePreviewItem 1.0

// What to share: the screens and the windows, each with its preview. With `combinedModel` (the
// compact window) one grid lists both, headed by the screen of the desktop list when the combined
// list leaves a single screen out; otherwise screens and windows have a grid each. Arrow keys move
// within a grid, Tab between grids and buttons, Return chooses. While open, the lists follow the
// screens and windows that come and go, except while the pointer rests on the tiles: nothing moves
// under it. Each tile is named "screenTile<id>" or "windowTile<id>" for automation.
Rectangle {
    id: picker
    property var combinedModel: null
    property var desktopModel: null
    property var windowModel: null
    property bool sharing: false
    signal chosen(string sourceType, string sourceID)
    signal cancelled()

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

    visible: false
    color: Theme.window
    z: 40

    Text {
        id: heading
        objectName: "sourcePickerTitle"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.margin
        wrapMode: Text.WordWrap
        text: picker.sharing ? qsTr("Switch to another screen or window") : qsTr("Choose what to share")
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontLarge
        font.weight: Font.Medium
        color: Theme.text
    }

    Component {
        id: sourceDelegate
        Rectangle {
            id: cell
            property string sourceType: model.sourceType !== undefined ? model.sourceType : ""
            property string sourceID: model.sourceID !== undefined ? model.sourceID : ""
            objectName: sourceType === "Desktop" ? "screenTile" + sourceID
                                                 : (sourceType === "Window" ? "windowTile" + sourceID : "")
            width: GridView.view.cellWidth - 8
            height: GridView.view.cellHeight - 8
            visible: cell.sourceType !== "Invisible" // the filler that starts the windows on a new row
            radius: Theme.radius
            color: Theme.card
            border.width: GridView.isCurrentItem && GridView.view.activeFocus ? 3 : 1
            border.color: GridView.isCurrentItem && GridView.view.activeFocus ? Theme.focus : Theme.border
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
            }
            Text {
                id: name
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 6
                height: Theme.fontSmall * 2 + 6
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                text: model.sourceName !== undefined ? model.sourceName : ""
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontSmall
                color: Theme.text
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
                cellWidth: Math.floor(width / 2)
                cellHeight: Math.round(cellWidth * 0.62) + 8
                model: picker.combinedModel !== null ? picker.desktopModel : null
                delegate: sourceDelegate
                KeyNavigation.tab: firstGrid.count > 0 ? firstGrid : cancelButton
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
                cellWidth: Math.floor(width / 2)
                cellHeight: Math.round(cellWidth * 0.62) + 8
                model: picker.combinedModel !== null ? picker.combinedModel : picker.desktopModel
                delegate: sourceDelegate
                keyNavigationWraps: false
                KeyNavigation.tab: secondGrid.visible && secondGrid.count > 0 ? secondGrid : cancelButton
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
                cellWidth: Math.floor(width / 2)
                cellHeight: Math.round(cellWidth * 0.62) + 8
                model: picker.combinedModel === null ? picker.windowModel : null
                delegate: sourceDelegate
                KeyNavigation.tab: cancelButton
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
            KeyNavigation.tab: screenGrid.visible ? screenGrid : firstGrid
        }
    }
    Timer {
        interval: 1000
        repeat: true
        running: picker.visible && !pointerOnTiles.hovered
        onTriggered: ctrl.refreshContentSourceList()
    }
    Keys.onEscapePressed: cancelButton.clicked()
}
