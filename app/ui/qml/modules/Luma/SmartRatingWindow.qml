import QtQuick 2.12

// Asks for a rating after a long share, when the connection has ended: one to five stars, or not
// now. The controller decides when (showRatingView); the stars are stored as "UserRating".
Rectangle {
    id: rating
    objectName: "ratingWindow"
    property int hovered: 0
    signal closed()

    // It comes by itself (after a long share, the connection ended): for a moment a key rates
    // nothing and closes nothing, it was meant for what stood there before.
    function open() {
        hovered = 0
        visible = true
        keyHold.hold()
        ctrl.sendTrackEvent("User rating - Shown", {})
        takeFocus()
    }
    function takeFocus() {
        if (star1)
            star1.forceActiveFocus()
    }
    function rate(stars) {
        ctrl.setUserRating(stars)
        ctrl.sendTrackEvent("User rating - Submitted", { "rating": stars })
        close()
    }
    function close() {
        visible = false
        closed()
    }

    readonly property bool keysHeld: keyHold.running
    // A key or a click on a star while they are held (dimmed): nothing rated, one log line.
    function ratePressed(stars) {
        if (keysHeld)
            ctrl.shareStatus.notePressTooSoon("the rating window")
        else
            rate(stars)
    }
    KeyHold { id: keyHold }

    visible: false
    color: Theme.overlay
    z: 47
    MouseArea { anchors.fill: parent }

    Connections {
        target: ctrl
        function onShowRatingView() { rating.open() }
    }

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.margin, 380)
        height: column.implicitHeight + 2 * Theme.margin
        radius: Theme.radius
        color: Theme.card
        border.color: Theme.border
        Column {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Theme.margin
            spacing: Theme.spacing
            Text {
                objectName: "ratingQuestion"
                width: parent.width
                wrapMode: Text.WordWrap
                text: qsTr("How well did sharing work for you?")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontLarge
                font.weight: Font.Medium
                color: Theme.text
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6
                Repeater {
                    model: 5
                    Rectangle {
                        id: star
                        objectName: "ratingStar" + (index + 1)
                        property int stars: index + 1
                        width: 44
                        height: 44
                        radius: Theme.radius
                        color: "transparent"
                        // Not ready for keys and clicks while they are held: dimmed as a greyed-out button.
                        opacity: rating.keysHeld ? 0.45 : 1.0
                        activeFocusOnTab: true
                        border.width: activeFocus ? 2 : 0
                        border.color: Theme.focus
                        Accessible.role: Accessible.Button
                        Accessible.name: qsTr("%1 of 5 stars").arg(star.stars)
                        Accessible.onPressAction: rating.rate(star.stars)
                        Keys.onSpacePressed: rating.ratePressed(star.stars)
                        Keys.onReturnPressed: rating.ratePressed(star.stars)
                        onActiveFocusChanged: if (activeFocus) rating.hovered = star.stars
                        Component.onCompleted: if (index === 0) star1 = star
                        Text {
                            anchors.centerIn: parent
                            text: "\u2605"
                            font.pixelSize: 32
                            color: star.stars <= rating.hovered ? Theme.focus : Theme.border
                        }
                        MouseArea {
                            anchors.fill: parent
                            hoverEnabled: true
                            onEntered: rating.hovered = star.stars
                            onClicked: rating.ratePressed(star.stars)
                        }
                    }
                }
            }
            LButton {
                objectName: "ratingNotNow"
                anchors.right: parent.right
                text: qsTr("Not now")
                keysHeld: rating.keysHeld
                holdLeft: keyHold.remaining
                onPressTooSoon: ctrl.shareStatus.notePressTooSoon("the rating window")
                onClicked: rating.close()
            }
        }
    }
    property Item star1: null
    Keys.onEscapePressed: if (keysHeld) ctrl.shareStatus.notePressTooSoon("the rating window"); else rating.close()
}
