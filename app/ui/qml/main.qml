import QtQuick 2.12
import QtQuick.Window 2.12
import Luma 1.0
import ClientCore 1.0
import com.velto.Feedback 1.0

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
    // Quit was asked while the feedback mail was being prepared: quit once it is handed over.
    property bool quitAfterFeedback: false

    function clickPauseResume(mode) {
        return mainView.pauseResume(String(mode))
    }
    // The update offer's "Install": the controller fetches the installer, checks its publisher and
    // hands it over at exit.
    function installUpdate(address) {
        ctrl.downloadAndExecute(String(address))
        return true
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

    // A window shown at start opens What's New once per release (the controller keeps the last one).
    Component.onCompleted: {
        Theme.compact = true
        if (visible && ctrl.checkIfPopUpWhatsNew())
            mainView.about.open()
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
    // Quit: at once, or once the feedback mail being prepared is handed over.
    function quit() {
        if (feedback.feebackState === Feedback.IDLE) {
            ctrl.appExit()
            return
        }
        appWindow.hide()
        roomDisplay.hide()
        appWindow.quitAfterFeedback = true
        feedbackQuitTimer.start()
    }

    MainView {
        id: mainView
        objectName: "mainView"
        anchors.fill: parent
        focus: true
        compact: true
        roomDisplay: roomDisplay
        onQuitConfirmed: appWindow.quit()
    }
    RoomDisplayWindow {
        id: roomDisplay
    }
    // Feedback by mail with the zipped logs (started through automation; no link in About).
    Feedback {
        id: feedback
        objectName: "feedback"
        onStateChanged: {
            if (currentState === Feedback.SENDING && appWindow.visible)
                mainView.userDialog.open("feedbackPreparing", "",
                                         qsTr("Preparing EMail Feedback, please hold on for few seconds."), "", qsTr("OK"))
        }
        onLaunchComplete: {
            if (mainView.userDialog.visible && mainView.userDialog.kind === "feedbackPreparing") {
                mainView.userDialog.withdraw("feedbackPreparing")
                if (!isSuccess)
                    Qt.openUrlExternally(feedback.supportPage)
            }
            if (appWindow.quitAfterFeedback)
                ctrl.appExit()
        }
    }
    Timer {
        id: feedbackQuitTimer
        interval: 5000
        onTriggered: ctrl.appExit()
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
            appWindow.quit()
        }
        function onShowAbout() {
            appWindow.showMainWindow()
            mainView.about.open()
        }
        function onSgShowNumPasscodeUI(pinLength) { appWindow.showMainWindow() }
        function onVersionUpdateDetected() { ctrl.restartApp(false) }
    }
}
