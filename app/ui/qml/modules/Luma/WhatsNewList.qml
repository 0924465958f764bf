import QtQuick 2.12

// The What's New page: one entry per feature of the file the controller chose, in file order;
// entries meant for Windows only are left out here. A file that does not parse shows one entry
// with the parser's message.
Column {
    id: page
    property var entries: []
    spacing: Theme.spacing

    function load() {
        var text = ctrl.getJSONStringOfWhatsNew()
        var list = []
        if (text !== "") {
            try {
                var page = JSON.parse(text)
                var features = page.features || []
                for (var i = 0; i < features.length; ++i) {
                    if (features[i].windowsOnly === true)
                        continue
                    list.push({ "title": features[i].title || "", "description": features[i].description || "" })
                }
            } catch (error) {
                list.push({ "title": "JSON Parse Error", "description": String(error) })
            }
        }
        entries = list
    }
    Component.onCompleted: load()

    Text {
        visible: page.entries.length === 0
        width: page.width
        wrapMode: Text.WordWrap
        text: qsTr("No news for this version.")
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontNormal
        color: Theme.secondaryText
    }
    Repeater {
        model: page.entries
        delegate: Row {
            width: page.width
            spacing: Theme.spacing
            Rectangle {
                width: 8
                height: 8
                radius: 4
                y: 6
                color: Theme.accent
            }
            Column {
                width: parent.width - 8 - Theme.spacing
                spacing: 2
                Text {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: modelData.title
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontNormal
                    font.weight: Font.Medium
                    color: Theme.text
                }
                Text {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    textFormat: Text.StyledText
                    text: modelData.description
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontSmall
                    color: Theme.secondaryText
                    linkColor: Theme.accent
                    onLinkActivated: {
                        if (link.indexOf("https://") === 0)
                            Qt.openUrlExternally(link)
                    }
                }
            }
        }
    }
}
