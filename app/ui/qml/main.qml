import QtQuick 2.12
import QtQuick.Window 2.12

// Placeholder main window of the process shell until the user interface lands.
Window {
    id: appWindow
    objectName: "appWindow"
    title: "Lumaportal"
    width: 480
    height: 320
    visible: !ctrl.startHidden
    color: "#202830"

    function showMainWindow() {
        appWindow.show()
        appWindow.raise()
        appWindow.requestActivate()
    }
    function clickPauseResume(mode) {
        statusText.text = "pause/resume: " + mode
    }

    Connections {
        target: ctrl
        function onTrayIconClicked() { appWindow.showMainWindow() }
        // Placeholder of the update prompt: restart at once, minimised.
        function onVersionUpdateDetected() { ctrl.requestRestart(false) }
    }

    Text {
        id: statusText
        objectName: "statusText"
        anchors.centerIn: parent
        color: "white"
        text: "Lumaportal"
    }
}
