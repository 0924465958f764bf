import QtQuick 2.12
import QtQuick.Window 2.12
import Luma 1.0

// The main window of the compact user interface: smaller, with one list of screens and windows.
Window {
    id: appWindow
    objectName: "appWindow"
    title: "Lumaportal"
    width: 360
    height: 500
    minimumWidth: 320
    minimumHeight: 440
    visible: !ctrl.isDefaultInvisible
    color: Theme.window
    property var roomDisplayWindow: roomDisplay

    function clickPauseResume(mode) {
        return mainView.pauseResume(String(mode))
    }
    function showMainWindow() {
        appWindow.show()
        appWindow.raise()
        appWindow.requestActivate()
        mainView.focusCurrentView()
    }

    Component.onCompleted: Theme.compact = true
    onClosing: {
        close.accepted = false
        appWindow.hide()
    }

    MainView {
        id: mainView
        objectName: "mainView"
        anchors.fill: parent
        focus: true
        compact: true
        roomDisplay: roomDisplay
    }
    RoomDisplayWindow {
        id: roomDisplay
    }
    Connections {
        target: ctrl
        function onTrayIconClicked() {
            appWindow.showMainWindow()
            if (!ctrl.isAppFromButton)
                ctrl.checkForWhatsNewUpdate()
        }
        function onTrayIconQuitClicked() { ctrl.appExit() }
        function onShowAbout() {
            appWindow.showMainWindow()
            mainView.about.open()
        }
        function onSgShowNumPasscodeUI(pinLength) { appWindow.showMainWindow() }
        function onVersionUpdateDetected() { ctrl.restartApp(false) }
    }
}
