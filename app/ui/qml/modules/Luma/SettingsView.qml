import QtQuick 2.12
import QtQuick.Window 2.12

// The user's settings: usage statistics, automatic connection, calendars of every account, the
// moderation of the room, the host-flow layout of the room display and the window variant (the
// client starts again in the other one). Each switch writes at once. Opened, it holds the keyboard:
// Close has the focus, Tab walks the controls (the page scrolls to the one with focus), Escape
// closes.
Rectangle {
    id: settings
    objectName: "preferenceView"
    // The variant this window runs in; the stored one may differ until the client starts again.
    property bool runningLarge: true
    signal closed()
    // A window variant other than the stored one was chosen ("LARGE" or "MINI"); MainView stores it
    // and starts the client again, after asking when that ends a connection.
    signal uiVersionChosen(string version)

    function open() {
        statistics.on = featureSettings.isUsageStatisticsAllowed()
        statistics.enabled = !featureSettings.isUsageStatisticsDisabledByAdmin()
        autoConnect.on = ctrl.isAutoConnectionAllowed()
        autoConnect.visible = !ctrl.isAppFromButton
        calendars.on = featureSettings.isCalendarReadMultiAccount()
        calendars.visible = featureSettings.isCalendarIntegrationEnabled()
        moderation.visible = ctrl.moderationSupported()
        moderation.on = ctrl.moderationEnabled()
        layouts.current = ctrl.getLastUsedHostFlowLayout()
        showStoredVariant()
        visible = true
        takeFocus()
    }
    function takeFocus() {
        closeButton.forceActiveFocus()
    }
    function showStoredVariant() {
        variant.large = ctrl.getUIVersion() === "LARGE"
    }
    function chooseVariant(version) {
        if ((version === "LARGE") !== variant.large)
            uiVersionChosen(version)
    }
    // Keeps the control with the keyboard focus in sight.
    property Item focusedItem: Window.activeFocusItem
    onFocusedItemChanged: {
        var item = focusedItem
        if (!visible || !item)
            return
        var inside = false
        for (var p = item.parent; p; p = p.parent)
            if (p === column)
                inside = true
        if (!inside)
            return
        var top = item.mapToItem(column, 0, 0).y
        if (top < scroller.contentY)
            scroller.contentY = top
        else if (top + item.height > scroller.contentY + scroller.height)
            scroller.contentY = Math.min(top + item.height - scroller.height, scroller.contentHeight - scroller.height)
    }
    function close() {
        visible = false
        closed()
    }

    visible: false
    color: Theme.window
    z: 46

    // The host-flow layout: the choice is kept and sent to the room display at once. Near the
    // root, so automation reaches it by name.
    QtObject {
        id: layouts
        objectName: "hostFlowLayoutView"
        property string current: ""
        // The layout used when the user never chose one.
        function applyDefaultLayout() {
            choose("SideBySide")
        }
        function choose(name) {
            current = name
            ctrl.setLastUsedHostFlowLayout(name)
            var halves = name === "SideBySide"
            ctrl.setHostFlowLayout({
                "layout1": { "z": 0, "rect": halves ? Qt.rect(0, 0, 0.5, 1) : Qt.rect(0, 0, 1, 1) },
                "layout2": { "z": 1, "rect": halves ? Qt.rect(0.5, 0, 0.5, 1) : Qt.rect(0.7, 0.7, 0.3, 0.3) }
            })
        }
    }

    Flickable {
        id: scroller
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 2 * Theme.margin, Theme.contentWidth)
        anchors.top: parent.top
        anchors.bottom: closeButton.top
        anchors.margins: Theme.margin
        clip: true
        contentHeight: column.implicitHeight
        Column {
            id: column
            width: scroller.width
            spacing: Theme.spacing
            Text {
                objectName: "settingsTitle"
                width: parent.width
                wrapMode: Text.WordWrap
                text: qsTr("Settings")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontTitle
                font.weight: Font.Medium
                color: Theme.text
            }
            LSwitch {
                id: statistics
                objectName: "usageStatisticsSwitch"
                text: qsTr("Send anonymous usage statistics")
                onToggled: featureSettings.setAllowUsageStatistics(on)
            }
            LSwitch {
                id: autoConnect
                objectName: "autoConnectionSwitch"
                text: qsTr("Connect automatically to the room I am in")
                onToggled: ctrl.setResponseForAutoConnection(on)
            }
            LSwitch {
                id: calendars
                objectName: "calendarAccountsSwitch"
                text: qsTr("Show the meetings of all my calendar accounts")
                onToggled: {
                    featureSettings.setCalendarReadMultiAccount(on)
                    ctrl.applyCalendarSettings()
                }
            }
            LSwitch {
                id: moderation
                objectName: "moderationSwitch"
                text: qsTr("Moderate the room display")
                onToggled: ctrl.setModerationEnabled(on)
            }
            Column {
                objectName: "hostFlowLayoutChoice"
                width: parent.width
                spacing: 6
                Text {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: qsTr("Meeting layout on the room display")
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontNormal
                    font.weight: Font.Medium
                    color: Theme.text
                }
                Row {
                    spacing: Theme.spacing
                    LButton {
                        objectName: "layoutSideBySide"
                        text: qsTr("Side by side")
                        primary: layouts.current === "SideBySide"
                        onClicked: layouts.choose("SideBySide")
                    }
                    LButton {
                        objectName: "layoutPictureInPicture"
                        text: qsTr("Picture in picture")
                        primary: layouts.current === "PictureInPicture"
                        onClicked: layouts.choose("PictureInPicture")
                    }
                }
            }
            Column {
                id: variant
                objectName: "uiVariantChoice"
                property bool large: true
                width: parent.width
                spacing: 6
                Text {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: qsTr("Window size (the client starts again)")
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontNormal
                    font.weight: Font.Medium
                    color: Theme.text
                }
                Row {
                    spacing: Theme.spacing
                    LButton {
                        objectName: "uiVariantLarge"
                        text: qsTr("Large")
                        primary: variant.large
                        onClicked: settings.chooseVariant("LARGE")
                    }
                    LButton {
                        objectName: "uiVariantMini"
                        text: qsTr("Small")
                        primary: !variant.large
                        onClicked: settings.chooseVariant("MINI")
                    }
                }
                Text {
                    objectName: "uiVariantNextStart"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    visible: variant.large !== settings.runningLarge
                    text: qsTr("The new window size shows when the client starts the next time.")
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontSmall
                    color: Theme.secondaryText
                }
            }
        }
    }
    LButton {
        id: closeButton
        objectName: "settingsCloseButton"
        anchors.right: scroller.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.margin
        primary: true
        text: qsTr("Close")
        onClicked: settings.close()
    }
    Keys.onEscapePressed: settings.close()
}
