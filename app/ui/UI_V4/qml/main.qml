import QtQuick 2.12
import QtQuick.Window 2.12
import Luma 1.0
import ClientCore 1.0

// The main window of the large user interface.
Window {
    id: appWindow
    objectName: "appWindow"
    title: "Lumaportal"
    width: 440
    height: 640
    minimumWidth: 380
    minimumHeight: 560
    visible: !ctrl.isDefaultInvisible
    color: Theme.window
    property var roomDisplayWindow: roomDisplay

    // Automation's pause and resume ("Pause", "Resume", anything else toggles).
    function clickPauseResume(mode) {
        return mainView.pauseResume(String(mode))
    }
    // The update offer's "Install": the controller fetches the installer, checks its publisher and
    // hands it over at exit.
    function installUpdate(address) {
        ctrl.downloadAndExecute(String(address))
        return true
    }
    // A window shown at start opens What's New once per release (the controller keeps the last one).
    Component.onCompleted: {
        if (visible && ctrl.checkIfPopUpWhatsNew())
            mainView.about.open()
    }
    function showMainWindow() {
        // A minimised window comes back as it was: show() alone would leave it iconified.
        if (appWindow.visibility === Window.Minimized)
            appWindow.showNormal()
        else
            appWindow.show()
        appWindow.raise()
        appWindow.requestActivate()
        mainView.focusBack()
    }

    // The window closed goes to the tray; where the desktop shows no tray (GNOME's default) a hidden
    // window could not be reached again, and a share or the desktop's dialog would go on unseen:
    // closing quits there, asking first as Quit does.
    onClosing: {
        close.accepted = false
        if (!ctrl.systemTrayAvailable()) {
            ctrl.trayIconQuitClicked()
            return
        }
        appWindow.hide()
        mainView.windowClosing()
    }

    MainView {
        id: mainView
        objectName: "mainView"
        anchors.fill: parent
        focus: true
        compact: false
        roomDisplay: roomDisplay
        onQuitConfirmed: ctrl.appExit()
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
        // While a share goes the window shows and asks first.
        function onTrayIconQuitClicked() {
            if (ctrl.shareStatus.quitQuestion !== "") {
                appWindow.showMainWindow()
                mainView.askBeforeQuit()
                return
            }
            ctrl.appExit()
        }
        function onShowAbout() {
            appWindow.showMainWindow()
            mainView.about.open()
        }
        function onSgShowNumPasscodeUI(pinLength) { appWindow.showMainWindow() }
        // The update prompt comes later: restart at once, minimised.
        function onVersionUpdateDetected() { ctrl.restartApp(false) }
    }
}
