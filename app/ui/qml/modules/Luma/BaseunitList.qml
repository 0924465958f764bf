import QtQuick 2.12

// The Base Units found around the user ("baseunitListModel": roles name, ip, productName, ...).
// A click, or Return on the current row, connects by name. Arrow keys move the current row.
FocusScope {
    id: list
    property var model: null
    readonly property bool hasRows: view.count > 0
    signal chosen(string name)

    Text {
        objectName: "baseunitListEmpty"
        anchors.fill: parent
        anchors.margins: Theme.spacing
        visible: view.count === 0
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        // Without a network discovery cannot run: say so, rather than "not found yet" for ever.
        text: list.model && list.model.withoutNetwork
              ? qsTr("This computer is not on a network, so no Base Unit can be found. Connect to the meeting room's network, or type the address above.")
              : qsTr("No Base Unit found nearby yet. Type the room name or the address above.")
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontNormal
        color: Theme.secondaryText
    }
    ListView {
        id: view
        objectName: "baseunitListView"
        anchors.fill: parent
        clip: true
        focus: true
        spacing: 4
        model: list.model
        keyNavigationWraps: false
        // The list itself is the Tab stop (the scope around it would hand Shift+Tab straight back);
        // an empty list is none: there is nothing in it to choose.
        activeFocusOnTab: count > 0
        // Tab into the list lands on its first row: rows that arrive while the list does not have
        // the keyboard would otherwise carry the current row down with them.
        onCountChanged: if (!activeFocus) currentIndex = 0
        onActiveFocusChanged: if (!activeFocus) currentIndex = 0
        delegate: Rectangle {
            id: row
            objectName: "baseunitRow" + index
            property string roomName: model.name !== undefined ? model.name : ""
            width: view.width
            height: rowColumn.implicitHeight + 2 * Theme.spacing
            radius: Theme.radius
            color: rowMouse.containsMouse ? "#e8eef8" : Theme.card
            border.width: ListView.isCurrentItem && view.activeFocus ? 2 : 1
            border.color: ListView.isCurrentItem && view.activeFocus ? Theme.focus : Theme.border
            Column {
                id: rowColumn
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.margins: Theme.spacing
                spacing: 2
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft // mirrored with the layout, whatever the name's script
                    text: row.roomName
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontNormal
                    font.weight: Font.Medium
                    color: Theme.text
                }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    visible: text !== ""
                    horizontalAlignment: Text.AlignLeft
                    text: [model.productName, model.ip].filter(function(part) { return part !== undefined && part !== "" }).join("  \u00b7  ")
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontSmall
                    color: Theme.secondaryText
                }
            }
            MouseArea {
                id: rowMouse
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    view.currentIndex = index
                    list.chosen(row.roomName)
                }
            }
        }
        Keys.onReturnPressed: {
            if (currentItem)
                list.chosen(currentItem.roomName)
        }
        Keys.onEnterPressed: {
            if (currentItem)
                list.chosen(currentItem.roomName)
        }
    }
}
