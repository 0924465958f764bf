import QtQuick 2.12
import ContentSourcePreviewItem 1.0

// A picker page as the user interface shows one: a grid of previews of the shareable windows.
Rectangle {
    width: 1000
    height: 620
    color: "#2b2b2b"
    GridView {
        objectName: "grid"
        anchors.fill: parent
        anchors.margins: 10
        cellWidth: 245
        cellHeight: 200
        model: windowSourceListModel
        delegate: Column {
            width: 235
            spacing: 4
            ContentSourcePreviewItem {
                width: 235
                height: 160
                thumbnail: thumbnailImage
                icon: iconImage
                iconSize: Qt.size(32, 32)
            }
            Text {
                width: 235
                text: sourceName
                color: "white"
                elide: Text.ElideRight
            }
        }
    }
}
